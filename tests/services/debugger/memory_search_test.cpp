// The memory search over a small memory: which addresses each test keeps,
// with the values it saw, and how an undo goes back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "services/debugger/memory_search.hpp"
#include "support/case_names.hpp"

namespace memory_search_test {
namespace {

using namespace torvex;
using debugger::SearchTest;
using test_support::PrintTo;

using Memory = std::array<uint8_t, 6>;

// Memory at the snapshot, then when narrowed.
constexpr Memory BEFORE = {0x10, 0x20, 0x30, 0x40, 0xFF, 0x00};
// Between the two arrays, addresses 0 and 3 stay the same, 1 and 5 grow, and 2 and 4 fall. Read as
// words the picture shifts: address 3 goes from $40FF to $4000, so it falls although its own byte
// is unchanged. A new value here changes the expected lists of nearly every case below.
constexpr Memory AFTER = {0x10, 0x21, 0x2F, 0x40, 0x00, 0x01};

struct NarrowingCase {
    const char* name;
    int width;
    SearchTest test;
    // Changed, Unchanged, Increased and Decreased compare with the snapshot, so their cases pass 0
    // here.
    uint32_t number;
    // Ascending, since the test compares the whole vector, order included.
    std::vector<uint16_t> kept;
};

class SearchNarrowing : public ::testing::TestWithParam<NarrowingCase> {
protected:
    // The search is reached through free functions and outlives a test, so it is dropped here even
    // when an expectation failed.
    void TearDown() override { debugger::reset_search(); }
};

TEST_P(SearchNarrowing, KeepsTheAddressesWhoseValueCompares) {
    const NarrowingCase& c = GetParam();
    debugger::start_search(BEFORE, 0, BEFORE.size(), c.width);
    EXPECT_EQ(debugger::narrow_search(AFTER, c.test, c.number), c.kept.size());
    std::vector<uint16_t> kept;
    for (const debugger::SearchCandidate& candidate : debugger::search_candidates()) {
        kept.push_back(candidate.address);
        // Works out the expected value from the arrays themselves, high byte first: address 1 of
        // BEFORE gives $20 << 8 | $30 = $2030. Reading one byte further stays inside the array
        // because a word candidate's address is at most 4 here.
        const auto at = [&](const Memory& memory) {
            return c.width == 1 ? memory[candidate.address]
                                : static_cast<uint16_t>(memory[candidate.address] << 8 | memory[candidate.address + 1]);
        };
        // A single narrowing has run, so the candidate must still hold the snapshot's value beside
        // the one just read.
        EXPECT_EQ(candidate.before, at(BEFORE)) << candidate.address;
        EXPECT_EQ(candidate.value, at(AFTER)) << candidate.address;
    }
    EXPECT_EQ(kept, c.kept);
}

// Less than $20 keeps $10, $00 and $01, at 0, 4 and 5; less or equal to $21 adds address 1, which
// holds just that. The words of AFTER are $1021, $212F, $2F40, $4000 and $0001, so $2140 matches
// none although both of its bytes occur, while $2F40 is found at address 2.
INSTANTIATE_TEST_SUITE_P(
    Tests, SearchNarrowing,
    ::testing::Values(NarrowingCase{"EqualKeepsTheValue", 1, SearchTest::Equal, 0x40, {3}},
                      NarrowingCase{"NotEqualKeepsTheOthers", 1, SearchTest::NotEqual, 0x40, {0, 1, 2, 4, 5}},
                      NarrowingCase{"LessKeepsTheSmaller", 1, SearchTest::Less, 0x20, {0, 4, 5}},
                      NarrowingCase{"GreaterKeepsTheLarger", 1, SearchTest::Greater, 0x21, {2, 3}},
                      NarrowingCase{"LessOrEqualKeepsTheValueToo", 1, SearchTest::LessOrEqual, 0x21, {0, 1, 4, 5}},
                      NarrowingCase{"GreaterOrEqualKeepsTheValueToo", 1, SearchTest::GreaterOrEqual, 0x2F, {2, 3}},
                      NarrowingCase{"ChangedKeepsWhatChanged", 1, SearchTest::Changed, 0, {1, 2, 4, 5}},
                      NarrowingCase{"UnchangedKeepsWhatDidNot", 1, SearchTest::Unchanged, 0, {0, 3}},
                      NarrowingCase{"IncreasedKeepsWhatGrew", 1, SearchTest::Increased, 0, {1, 5}},
                      NarrowingCase{"DecreasedKeepsWhatShrank", 1, SearchTest::Decreased, 0, {2, 4}},
                      // $2030 -> $212F grew, $FF00 -> $0001 fell: as wholes.
                      NarrowingCase{"WordsAreBigEndianFromEveryAddress", 2, SearchTest::Increased, 0, {0, 1}},
                      NarrowingCase{"WordsDecreaseAsWholes", 2, SearchTest::Decreased, 0, {2, 3, 4}},
                      NarrowingCase{"WordsCompareWithAWordValue", 2, SearchTest::Equal, 0x2140, {}},
                      NarrowingCase{"WordsCompareWithTheirValue", 2, SearchTest::Equal, 0x2F40, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemorySearch, TakesTheValuesThatLieWholeInTheRange) {
    EXPECT_EQ(debugger::start_search(BEFORE, 1, 4, 1), 4u);
    EXPECT_EQ(debugger::search_candidates().front().address, 1);
    // Bytes 1 to 4 hold words at 1, 2 and 3 only; one at 4 would need byte 5, outside the range.
    // The new start replaces the search before it without a reset.
    EXPECT_EQ(debugger::start_search(BEFORE, 1, 4, 2), 3u);
    EXPECT_EQ(debugger::search_candidates().back().address, 3);
    EXPECT_EQ(debugger::search_candidates().back().value, 0x40FF);
    debugger::reset_search();
    EXPECT_FALSE(debugger::search_started());
}

TEST(MemorySearch, UndoGoesBackOneNarrowingAtATime) {
    debugger::start_search(BEFORE, 0, BEFORE.size(), 1);
    debugger::narrow_search(AFTER, SearchTest::Changed, 0);
    // The candidates go from six to four (1, 2, 4 and 5 changed) and then to one, address 1 with
    // $21. The undos below retrace 4 and 6, and a third fails because the start itself is no
    // narrowing.
    debugger::narrow_search(AFTER, SearchTest::Equal, 0x21);
    ASSERT_EQ(debugger::search_candidates().size(), 1u);
    EXPECT_TRUE(debugger::undo_search());
    EXPECT_EQ(debugger::search_candidates().size(), 4u);
    EXPECT_TRUE(debugger::undo_search());
    EXPECT_EQ(debugger::search_candidates().size(), BEFORE.size());
    EXPECT_FALSE(debugger::undo_search());
    debugger::reset_search();
}

// The oldest narrowings are forgotten past the bound.
TEST(MemorySearch, KeepsABoundedNumberOfNarrowingsToUndo) {
    debugger::start_search(BEFORE, 0, BEFORE.size(), 1);
    // From the second round on, nothing more is dropped, as the memory is the same AFTER; the
    // count below relies on such a narrowing taking an undo step too. The three extra rounds are
    // the ones that must be forgotten.
    for (std::size_t i = 0; i < debugger::MOST_SEARCH_UNDONE + 3; ++i)
        debugger::narrow_search(AFTER, SearchTest::Unchanged, 0);
    std::size_t undone = 0;
    while (debugger::undo_search()) ++undone;
    EXPECT_EQ(undone, debugger::MOST_SEARCH_UNDONE);
    debugger::reset_search();
}

TEST(MemorySearch, NamesItsTests) {
    for (const char* word : {"==", "!=", "<", ">", "<=", ">="}) {
        // An assertion, since the next line dereferences the result.
        ASSERT_TRUE(debugger::search_test_named(word)) << word;
        EXPECT_TRUE(debugger::search_test_takes_value(*debugger::search_test_named(word))) << word;
    }
    for (const char* word : {"changed", "unchanged", "increased", "decreased"}) {
        ASSERT_TRUE(debugger::search_test_named(word)) << word;
        EXPECT_FALSE(debugger::search_test_takes_value(*debugger::search_test_named(word))) << word;
    }
    EXPECT_FALSE(debugger::search_test_named("="));
    EXPECT_FALSE(debugger::search_test_named("bigger"));
}

}  // namespace
}  // namespace memory_search_test
