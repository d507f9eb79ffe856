// The memory search: as a cheat finder does, it takes a snapshot of a range
// of memory and keeps, at each narrowing, the addresses whose value compares
// as asked, against a number or against the snapshot before, until the few
// left are the variable looked for. A 16-bit value is big-endian and may
// start at any address, as the processor reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace torvex {

namespace debugger {

// The first six compare the value now with a number; the last four with the
// value at the snapshot before.
enum class SearchTest {
    Equal,
    NotEqual,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    Changed,
    Unchanged,
    Increased,
    Decreased
};

// The test named by WORD (== != < > <= >= changed unchanged increased
// decreased), or none.
std::optional<SearchTest> search_test_named(std::string_view word);
// Whether the test compares with a number.
bool search_test_takes_value(SearchTest test);

// An address still searched, with its value at the snapshot before the
// last one and at the last one.
struct SearchCandidate {
    uint16_t address = 0;
    uint16_t before = 0;
    uint16_t value = 0;
};

// The narrowings kept to be undone, the oldest forgotten past it.
constexpr std::size_t MOST_SEARCH_UNDONE = 32;

// Begins a search of the values of WIDTH bytes (1 or 2) that lie whole in
// the LENGTH bytes of MEMORY from START (START + LENGTH at most MEMORY's
// size), forgetting the one before: the number of candidates.
std::size_t start_search(std::span<const uint8_t> memory, uint32_t start, uint32_t length, int width);
bool search_started();
int search_width();
// Keeps the candidates whose value in MEMORY passes TEST (with NUMBER for
// the tests that take one), each then with that value: those left.
std::size_t narrow_search(std::span<const uint8_t> memory, SearchTest test, uint32_t number);
// Goes back to the candidates before the last narrowing: false when there
// is none to undo.
bool undo_search();
const std::vector<SearchCandidate>& search_candidates();
void reset_search();

}  // namespace debugger

}  // namespace torvex
