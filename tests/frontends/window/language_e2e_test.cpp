// The window's texts in the player's language: Spanish, byte for byte, in
// the C locale and in a Spanish one; English where the locale's messages
// or LANGUAGE say English (gettext reads LANGUAGE only outside the C
// locale). The locales besides C and C.UTF-8 are made for the test with
// localedef, into a folder of its own (LOCPATH).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/console_texts.hpp"
#include "frontends/window/program_texts.hpp"
#include "services/formatted_text.hpp"
#include "support/case_names.hpp"
#include "support/catalogue.hpp"
#include "support/x_session.hpp"

namespace program_e2e {

using namespace torvex;
using test_support::formatted;

namespace {

struct LanguageCase {
    const char* name;
    std::vector<std::string> locale;
    bool english;
    const char* made = nullptr;  // the locale localedef makes for it, if any
};

using test_support::PrintTo;

const char NO_ROM_FOLDER[] = "/nonexistent/torvex-roms";

// The text as the language has it.
std::string text(PlayerText player, bool english) {
    return english ? test_support::english(player.spanish) : player.spanish;
}

class ProgramLanguageTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        options.environment = GetParam().locale;
        if (const char* name = GetParam().made) {
            const std::string command = std::string("localedef -i ") + name + " -f UTF-8 " +
                                        (locales.path() / (std::string(name) + ".UTF-8")).string() + " 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << "localedef failed: install the package locales";
            options.environment.push_back("LOCPATH=" + locales.path().string());
        }
    }

    std::string text(PlayerText player) const { return program_e2e::text(player, GetParam().english); }

    TempFolder locales;
    StartOptions options;
};

TEST_P(ProgramLanguageTest, HelpIsInTheLanguage) {
    TempFolder work;
    const ProcessEnd end = run_without_display_apart({"--help"}, work.path(), {}, options);
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.output, text(TEXT_HELP));
}

TEST_P(ProgramLanguageTest, BannerAndStartUpErrorAreInTheLanguage) {
    TempFolder work;
    const ProcessEnd end = run_without_display_apart({"-dir", NO_ROM_FOLDER}, work.path(), {}, options);
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.status, 255);
    EXPECT_EQ(end.output, text(TEXT_BANNER) + "\n" + TEXT_PROGRESS + text(TEXT_ROM_NOT_FOUND) + "\n");
    EXPECT_EQ(end.errors, formatted(text(TEXT_ROM_FOLDER_SEARCHED).c_str(), NO_ROM_FOLDER));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ProgramLanguageTest,
    ::testing::Values(LanguageCase{"CLocaleIsSpanish", {"LANG=C"}, false},
                      LanguageCase{"CUtf8LocaleIsSpanish", {"LANG=C.UTF-8"}, false},
                      LanguageCase{"SpanishLocaleIsSpanish", {"LANG=es_ES.UTF-8"}, false, "es_ES"},
                      LanguageCase{"EnglishLocaleIsEnglish", {"LANG=en_US.UTF-8"}, true, "en_US"},
                      LanguageCase{"EnglishMessagesAloneAreEnglish", {"LANG=C.UTF-8", "LC_MESSAGES=en_US.UTF-8"},
                                   true, "en_US"},
                      LanguageCase{"LanguageEnglishIsEnglish", {"LANGUAGE=en", "LC_ALL=C.UTF-8"}, true},
                      LanguageCase{"LanguageEnglishInTheCLocaleIsSpanish", {"LANGUAGE=en", "LC_ALL=C"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The Spanish farewell is the window's other tests'.
TEST(ProgramLanguageWindowTest, FarewellIsEnglishInEnglish) {
    XSession x;
    ASSERT_TRUE(x.server_ready());
    StartOptions english;
    english.environment = {"LANGUAGE=en", "LC_ALL=C.UTF-8"};
    ASSERT_TRUE(x.start_program({"-dir", TORVEX_BOARDTEST_ROM_DIR}, {}, english))
        << "no window; the program wrote:\n"
        << x.program_output();
    ASSERT_TRUE(x.tap("Escape"));
    const ProcessEnd end = x.wait_for_exit();
    ASSERT_TRUE(end.exited) << "the program did not end after Esc";
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.output, text(TEXT_BANNER, true) + "\n" + TEXT_PROGRESS + std::string(18, '.') + "\n" +
                              text(TEXT_FAREWELL_AUTHOR, true) + "\n" + text(TEXT_FAREWELL_THANKS, true) + "\n" +
                              text(TEXT_FAREWELL_FREE, true) + "\n");
}

}  // namespace
}  // namespace program_e2e
