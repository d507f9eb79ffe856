// The English catalogue holds every text the window and the core show, and
// nothing else; each translation keeps its Spanish's conversions.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/catalogue.hpp"

namespace {

// Lists the printf conversions in the order they stand, each with its flags, width and length:
// "%-5d of %lu%%" gives "%-5d", "%lu" and "%%".
std::vector<std::string> conversions(const std::string& format) {
    static const std::regex conversion(R"(%[-+ #0-9.]*(hh|h|ll|l|j|z|t)?[diouxXcs%])");
    std::vector<std::string> found;
    for (std::sregex_iterator it(format.begin(), format.end(), conversion), end; it != end; ++it) {
        found.push_back(it->str());
    }
    return found;
}

TEST(EnglishCatalogue, TranslatesEveryPlayerText) {
    const auto entries = test_support::catalogue("en");
    const auto texts = test_support::player_texts();
    // Without this an empty list would pass, since the loop would have nothing to check.
    ASSERT_GT(texts.size(), 50u) << "console_texts.hpp was not read";
    for (const auto& [name, spanish] : texts) {
        const auto entry = entries.find(spanish);
        if (entry == entries.end()) {
            ADD_FAILURE() << name << " has no entry in po/en.po";
            // There is no entry to look into, so go on and report the other texts too.
            continue;
        }
        EXPECT_FALSE(entry->second.empty()) << name << " is not translated";
        EXPECT_NE(entry->second, spanish) << name << " is translated as the Spanish itself";
        // Order counts as well as kind, because printf takes its arguments in turn: "%s %d"
        // translated as "%d %s" fails.
        EXPECT_EQ(conversions(entry->second), conversions(spanish)) << name << ": " << entry->second;
    }
}

TEST(EnglishCatalogue, HoldsNoTextThatIsNoLongerAPlayerText) {
    const auto texts = test_support::player_texts();
    for (const auto& [spanish, translation] : test_support::catalogue("en")) {
        bool known = false;
        // Each text is a pair of name and Spanish; the catalogue is keyed by the Spanish.
        for (const auto& text : texts) known = known || text.second == spanish;
        EXPECT_TRUE(known) << "po/en.po translates a text console_texts.hpp does not have:\n" << spanish;
    }
}

}  // namespace
