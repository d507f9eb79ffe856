/*
 * Reads the translations and the player's texts straight from the source tree by scanning for
 * fixed markers, not by parsing the whole syntax. Each scan finds a marker, then hands the
 * position after it to joined_literals, which collects the quoted text and moves the position on
 * for the next search.
 */
#include "support/catalogue.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace test_support {

namespace {

std::string source_file(const std::string& path) {
    std::ifstream in(std::string(TORVEX_SOURCE_DIR) + "/" + path, std::ios::binary);
    // Does not stop the test: the failure is recorded and the caller goes on with an empty text,
    // hence an empty map.
    EXPECT_TRUE(in) << path << " cannot be read";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The C string literals that follow one another from AT on, across blanks
// and line ends, joined and unescaped (the escapes the texts use: \n, \t,
// \" and \\); AT ends after the last.
std::string joined_literals(const std::string& text, std::size_t& at) {
    std::string joined;
    for (;;) {
        const std::size_t open = text.find_first_not_of(" \t\n", at);
        // With no literal at AT the result is empty and AT stays where it was.
        if (open == std::string::npos || text[open] != '"') return joined;
        std::size_t i = open + 1;
        for (; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] != '\\') {
                joined += text[i];
                continue;
            }
            // Stepping over the escaped character here keeps an escaped quote from ending the
            // literal.
            switch (text[++i]) {
                case 'n': joined += '\n'; break;
                case 't': joined += '\t'; break;
                case '"': joined += '"'; break;
                case '\\': joined += '\\'; break;
                default: ADD_FAILURE() << "an escape the texts do not use: \\" << text[i];
            }
        }
        at = i + 1;
    }
}

}  // namespace

std::map<std::string, std::string> catalogue(const std::string& language) {
    const std::string text = source_file("po/" + language + ".po");
    std::map<std::string, std::string> entries;
    // The line end in the marker keeps out commented entries such as "#~ msgid". Both markers are
    // 7 characters long, hence the steps of 7.
    for (std::size_t at = text.find("\nmsgid "); at != std::string::npos; at = text.find("\nmsgid ", at)) {
        at += 7;
        const std::string spanish = joined_literals(text, at);
        const std::size_t translation = text.find("msgstr ", at);
        if (translation == std::string::npos) break;
        at = translation + 7;
        // The header is the entry whose msgid is empty.
        if (!spanish.empty()) entries[spanish] = joined_literals(text, at);
    }
    return entries;
}

// The catalogue is read once, at the first call. An entry left untranslated gives an empty string,
// just as an unknown one does.
std::string english(const char* spanish) {
    static const std::map<std::string, std::string> entries = catalogue("en");
    const auto entry = entries.find(spanish);
    return entry == entries.end() ? std::string() : entry->second;
}

std::map<std::string, std::string> player_texts() {
    const std::string text = source_file("src/common/console_texts.hpp");
    static const std::regex declaration(R"(PlayerText (TEXT_\w+)\{)");
    std::map<std::string, std::string> texts;
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
        // Just past the opening brace, where the text's first literal is expected.
        std::size_t at = static_cast<std::size_t>(it->position() + it->length());
        texts[(*it)[1]] = joined_literals(text, at);
    }
    return texts;
}

}  // namespace test_support
