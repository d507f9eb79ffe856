/*
 * Holds one search at a time as state of the file: the width of its values, the current candidates
 * and the lists they replaced. Starting fills the list, a narrowing swaps in a filtered copy and
 * stacks the old one, and undoing takes that one back. Memory is passed in at each step and read
 * with the width set at the start.
 */
#include "services/debugger/memory_search.hpp"

#include <deque>
#include <utility>

namespace torvex {

namespace debugger {

namespace {

struct NamedTest {
    std::string_view name;
    SearchTest test;
};

constexpr NamedTest TESTS[] = {
    {"==", SearchTest::Equal},
    {"!=", SearchTest::NotEqual},
    {"<", SearchTest::Less},
    {">", SearchTest::Greater},
    {"<=", SearchTest::LessOrEqual},
    {">=", SearchTest::GreaterOrEqual},
    {"changed", SearchTest::Changed},
    {"unchanged", SearchTest::Unchanged},
    {"increased", SearchTest::Increased},
    {"decreased", SearchTest::Decreased},
};

// Kept apart from the list, since a search narrowed to nothing is still running and can be undone.
bool started = false;
int width = 1;
std::vector<SearchCandidate> candidates;
std::deque<std::vector<SearchCandidate>> undone;

uint16_t value_at(std::span<const uint8_t> memory, uint16_t address) {
    if (width == 1) return memory[address];
    // The bytes 0x12, 0x34 give 0x1234. The second index isn't wrapped, so start_search must leave
    // out a lone last byte.
    return static_cast<uint16_t>(memory[address] << 8 | memory[address + 1u]);
}

// Comparisons are unsigned: a byte that goes from 0x00 to 0xFF has increased.
bool passes(SearchTest test, uint32_t now, uint32_t before, uint32_t number) {
    switch (test) {
        case SearchTest::Equal: return now == number;
        case SearchTest::NotEqual: return now != number;
        case SearchTest::Less: return now < number;
        case SearchTest::Greater: return now > number;
        case SearchTest::LessOrEqual: return now <= number;
        case SearchTest::GreaterOrEqual: return now >= number;
        case SearchTest::Changed: return now != before;
        case SearchTest::Unchanged: return now == before;
        case SearchTest::Increased: return now > before;
        case SearchTest::Decreased: return now < before;
    }
    return false;
}

}  // namespace

std::optional<SearchTest> search_test_named(std::string_view word) {
    for (const NamedTest& named : TESTS) {
        if (named.name == word) return named.test;
    }
    return std::nullopt;
}

bool search_test_takes_value(SearchTest test) {
    return test != SearchTest::Changed && test != SearchTest::Unchanged && test != SearchTest::Increased &&
           test != SearchTest::Decreased;
}

std::size_t start_search(std::span<const uint8_t> memory, uint32_t start, uint32_t length, int bytes) {
    // The reset puts the width back to 1, so it comes before the new width is set, which value_at
    // needs in the loop.
    reset_search();
    started = true;
    width = bytes;
    // The 32-bit counter can pass 0xFFFF and so end the loop. With a width of 2, four bytes from
    // 0x100 give the addresses 0x100 to 0x102.
    for (uint32_t address = start; address + bytes <= start + length; ++address) {
        const uint16_t value = value_at(memory, static_cast<uint16_t>(address));
        candidates.push_back({static_cast<uint16_t>(address), value, value});
    }
    return candidates.size();
}

bool search_started() { return started; }

int search_width() { return width; }

std::size_t narrow_search(std::span<const uint8_t> memory, SearchTest test, uint32_t number) {
    std::vector<SearchCandidate> kept;
    for (const SearchCandidate& candidate : candidates) {
        const uint16_t now = value_at(memory, candidate.address);
        // The value read now is kept whatever the test, so a later "changed" compares with this
        // narrowing and not with the start.
        if (passes(test, now, candidate.value, number)) kept.push_back({candidate.address, candidate.value, now});
    }
    undone.push_back(std::exchange(candidates, std::move(kept)));
    if (undone.size() > MOST_SEARCH_UNDONE) undone.pop_front();
    return candidates.size();
}

bool undo_search() {
    if (undone.empty()) return false;
    // The older values come back too, so the next comparison is with the snapshot before the
    // undone narrowing.
    candidates = std::move(undone.back());
    undone.pop_back();
    return true;
}

const std::vector<SearchCandidate>& search_candidates() { return candidates; }

void reset_search() {
    started = false;
    width = 1;
    candidates.clear();
    undone.clear();
}

}  // namespace debugger

}  // namespace torvex
