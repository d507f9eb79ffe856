// The packing of the rewind's deltas where there is no LZ4 (the web page's
// build): every kind of run comes back byte for byte, within the bound, and
// a delta of zeros packs into a few bytes.
#include "services/state/zero_runs.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zero_runs_test {
namespace {

using namespace torvex;
using Bytes = std::vector<uint8_t>;

// The bytes come from a function, so the large inputs are built when their test runs and not when
// the cases are registered.
struct RunsCase {
    const char* name;
    std::function<Bytes()> bytes;
};

// Sets bytes 0, n, 2n and so on, which leaves n - 1 zeros between them. The value 1 + i % 255 lies
// between 1 and 255, so a set byte is never zero itself.
Bytes every_nth_set(std::size_t size, std::size_t n) {
    Bytes bytes(size, 0);
    for (std::size_t i = 0; i < size; i += n) bytes[i] = static_cast<uint8_t>(1 + i % 255);
    return bytes;
}

class ZeroRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(ZeroRunsTest, UnpacksToTheSameBytesWithinTheBound) {
    const Bytes in = GetParam().bytes();
    // The packer is given no capacity, just the pointer, so the buffer has to be as large as the
    // bound from the start.
    Bytes packed(zero_runs_bound(in.size()));
    const std::size_t size = pack_zero_runs(in.data(), in.size(), packed.data());
    EXPECT_LE(size, zero_runs_bound(in.size()));
    // Filled with 0xAA, so a zero that the unpacker forgets to write does not pass for a right
    // one.
    Bytes out(in.size(), 0xAA);
    unpack_zero_runs(packed.data(), size, out.data(), out.size());
    EXPECT_EQ(out, in);
}

// A step of ZERO_RUN_LEAST leaves one zero too few for a run, and a step one larger leaves exactly
// enough. In the last case 149,999 zeros lie between the two set bytes.
INSTANTIATE_TEST_SUITE_P(
    Runs, ZeroRunsTest,
    ::testing::Values(RunsCase{"Nothing", [] { return Bytes{}; }},
                      RunsCase{"AStatesWorthOfZeros", [] { return Bytes(65589, 0); }},
                      RunsCase{"NoZeros", [] { return Bytes(70000, 0x5A); }},
                      RunsCase{"ZerosShorterThanARun", [] { return every_nth_set(70000, ZERO_RUN_LEAST); }},
                      RunsCase{"ZerosJustARun", [] { return every_nth_set(70000, ZERO_RUN_LEAST + 1); }},
                      RunsCase{"OneByteAlone", [] { return every_nth_set(65589, 40000); }},
                      RunsCase{"EndingInAShortRunOfZeros", [] { return Bytes{1, 2, 3, 0, 0}; }},
                      RunsCase{"StartingWithZeros", [] { return Bytes{0, 0, 0, 0, 0, 0, 7}; }},
                      RunsCase{"ZerosLongerThanACount", [] { return every_nth_set(200000, 150000); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZeroRuns, PackAStateOfZerosIntoAFewBytes) {
    const Bytes zeros(65589, 0);
    Bytes packed(zero_runs_bound(zeros.size()));
    // 65,589 zeros must fit in 8 bytes, so the length of a run has to be stored as a number.
    EXPECT_LE(pack_zero_runs(zeros.data(), zeros.size(), packed.data()), 8u);
}

}  // namespace
}  // namespace zero_runs_test
