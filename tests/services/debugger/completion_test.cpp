// What Tab completes at the prompt, the line typed up to the cursor: the
// word it replaces, the names it may become and the start they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/debugger/commands.hpp"
#include "services/debugger/completion.hpp"
#include "support/case_names.hpp"

namespace debugger_completion_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// One line typed up to the cursor and the completion expected for it; the vectors are compared
// whole, so the order of the names counts.
struct CompletionCase {
    const char* name;
    std::string line;
    // Characters at the end of the line that a candidate takes the place of: 3 for "bp IRQ,
    // w@(fra", where the word starts after the parenthesis.
    std::size_t replaced;
    std::vector<std::string> candidates;
    // Compared without regard to case but spelled as in the first candidate: FrameEnd and FRAMES
    // give "Frame".
    std::string common;
};

class DebuggerCompletion : public ::testing::TestWithParam<CompletionCase> {
protected:
    // Two names alike but for case in their first five letters, and one that stands alone. A
    // failed parse ends the test before its body runs.
    void SetUp() override {
        std::string error;
        std::vector<std::string> repeats;
        ASSERT_TRUE(debugger::parse_symbols("FRAMES $0040\nFrameEnd $8100\nIRQ $820C\n", debugger::known_symbols(),
                                            error, repeats));
    }
    // The table outlives each test, so names left in it would turn up in later ones.
    void TearDown() override { debugger::known_symbols() = debugger::SymbolTable{}; }
};

TEST_P(DebuggerCompletion, OffersTheNamesTheWordCanBecome) {
    // Only the line is passed; symbols come from the table SetUp filled.
    const debugger::Completion completion = debugger::complete_word(GetParam().line);
    EXPECT_EQ(completion.replaced, GetParam().replaced);
    EXPECT_EQ(completion.candidates, GetParam().candidates);
    EXPECT_EQ(completion.common, GetParam().common);
}

// Commands are expected in the order of the full list, not by alphabet: statesave comes before
// stateload. A new command must be added to the empty line's case too.
INSTANTIATE_TEST_SUITE_P(
    Lines, DebuggerCompletion,
    ::testing::Values(
        CompletionCase{"FirstWordIsACommand", "bpl", 3, {"bplist"}, "bplist"},
        CompletionCase{"FirstWordInCapitals", "STA", 3, {"statesave", "stateload"}, "state"},
        CompletionCase{"CommandsSharingAStart", "wp", 2, {"wpset", "wpclear", "wplist"}, "wp"},
        CompletionCase{"WordAfterACommandIsARegisterOrASymbol", "bp fr", 2, {"FrameEnd", "FRAMES"}, "Frame"},
        CompletionCase{"SymbolTypedInAnotherCaseTakesItsOwn", "m irq", 3, {"IRQ"}, "IRQ"},
        CompletionCase{"RegisterInsideAnAssignment", "r A=1,p", 1, {"PC"}, "PC"},
        CompletionCase{"NameInsideAnExpression", "bp IRQ, w@(fra", 3, {"FrameEnd", "FRAMES"}, "Frame"},
        CompletionCase{"WordAfterHelpIsACommandOrTheExpressions", "help ex", 2, {"expressions"}, "expressions"},
        CompletionCase{"NothingStartsSo", "frob", 4, {}, ""},
        CompletionCase{"EmptyLineOffersEveryCommand",
                       "",
                       0,
                       {"go", "step", "over", "out", "frame", "bpset", "bpclear", "bplist", "wpset",
                        "wpclear", "wplist", "regs", "dump", "poke", "dasm", "display", "undisplay",
                        "fill", "save", "load", "search", "bank", "history", "trace", "cdl", "cheat", "symbols",
                        "statesave", "stateload", "reset", "help", "quit"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace debugger_completion_test
