// The listing: its lines, its ORG lines where the address space wraps, data
// where the assembler cannot place an instruction, or where a code/data map
// has no opcode, labels and names from symbols, the whole of a memory
// image listed and assembled again to the same bytes, and the lines handed
// over one by one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "disasm_helpers.hpp"
#include "support/case_names.hpp"
#include "tools/disasm/listing.hpp"

namespace disasm_test {
namespace {

using test_support::PrintTo;

// The lines of a listing, put together.
std::string listing_text(std::span<const uint8_t> image, uint16_t start, long count, uint64_t available,
                         const disasm::ListingGuide& guide = {}) {
    // The callback accepts each line, so write_listing can only stop at its own end: COUNT entries
    // made, or AVAILABLE bytes used up. The check on its result does not end the test, so the text
    // gathered so far still gets compared by the caller.
    std::string text;
    const auto take = [&text](std::string_view line) {
        text += line;
        return true;
    };
    const bool written = disasm::write_listing(image, start, count, available, take, guide);
    EXPECT_TRUE(written);
    return text;
}

// Bytes to put into an image from ADDRESS on. They have to end at or before $FFFF, because
// image_of does not wrap them; a case that runs over the end gives two placements, one up to $FFFF
// and one from $0000.
struct Placement {
    uint16_t address;
    std::vector<uint8_t> bytes;
};

// A zeroed image with the bytes of PLACEMENTS.
std::vector<uint8_t> image_of(const std::vector<Placement>& placements) {
    std::vector<uint8_t> image(0x10000, 0);
    for (const Placement& placement : placements) {
        // Copies without a bounds check, in the order given, so a later placement overwrites an
        // earlier one where they overlap.
        std::copy(placement.bytes.begin(), placement.bytes.end(), image.begin() + placement.address);
    }
    return image;
}

// COUNT counts entries, not lines: an ORG line is free, and an instruction split across $FFFF
// counts once although it takes two FCB lines. AVAILABLE is the number of bytes, from START on,
// that the listing may use; it can end the listing before COUNT does.
struct ListingCase {
    const char* name;
    std::vector<Placement> memory;
    uint16_t start;
    long count;
    uint64_t available;
    std::string listing;
};

// In InstructionAcrossTheEndAsData, $B6 at $FFFF takes its operand from $0000 and $0001, so the
// next entry starts at $0002 and a count of 2 ends there. In the short branch case the target is
// $FFF2 + $20 = $10012, shown as $0012. The two cases with 3 bytes available ask for 5 entries and
// get 2: the $B6 at $C002 has no operand bytes left and becomes data, while a one-byte CLRA there
// still fits.
const ListingCase listing_cases[] = {
    {"OneInstruction", {{0x8003, {0x96, 0x12}}}, 0x8003, 1, disasm::WHOLE_MEMORY,
     "    ORG   $8003\n"
     "    LDA   <$12        ; 8003: 96 12\n"},
    {"NotImplemented", {{0x8000, {0x01, 0x12}}}, 0x8000, 2, disasm::WHOLE_MEMORY,
     "    ORG   $8000\n"
     "    FCB   $01         ; 8000: 01  not implemented\n"
     "    NOP               ; 8001: 12\n"},
    {"TextWiderThanItsColumn", {{0x8000, {0x34, 0xFF}}}, 0x8000, 1, disasm::WHOLE_MEMORY,
     "    ORG   $8000\n"
     "    PSHS  CC,A,B,DP,X,Y,U,PC ; 8000: 34 FF\n"},
    {"NoInstructions", {}, 0x8000, 0, disasm::WHOLE_MEMORY, "    ORG   $8000\n"},
    {"WrapsWithAnOrg", {{0xFFFE, {0x12, 0x5F}}, {0x0000, {0x4F}}}, 0xFFFE, 3, disasm::WHOLE_MEMORY,
     "    ORG   $FFFE\n"
     "    NOP               ; FFFE: 12\n"
     "    CLRB              ; FFFF: 5F\n"
     "    ORG   $0000\n"
     "    CLRA              ; 0000: 4F\n"},
    {"InstructionAcrossTheEndAsData", {{0xFFFF, {0xB6}}, {0x0000, {0x12, 0x34, 0x4F}}}, 0xFFFF, 2, disasm::WHOLE_MEMORY,
     "    ORG   $FFFF\n"
     "    FCB   $B6         ; FFFF: B6 12 34  LDA   $1234 (across $FFFF)\n"
     "    ORG   $0000\n"
     "    FCB   $12,$34     ; 0000: 12 34\n"
     "    CLRA              ; 0002: 4F\n"},
    {"ShortBranchAcrossTheEndAsData", {{0xFFF0, {0x20, 0x20}}}, 0xFFF0, 1, disasm::WHOLE_MEMORY,
     "    ORG   $FFF0\n"
     "    FCB   $20,$20     ; FFF0: 20 20  BRA   $0012 (across $FFFF)\n"},
    {"CutShortByTheEndOfTheFile", {{0xC000, {0x86, 0x2A, 0xB6, 0x12}}}, 0xC000, 5, 3,
     "    ORG   $C000\n"
     "    LDA   #$2A        ; C000: 86 2A\n"
     "    FCB   $B6         ; C002: B6  cut short by the end of the file\n"},
    {"EndsWithTheFile", {{0xC000, {0x86, 0x2A, 0x4F}}}, 0xC000, 5, 3,
     "    ORG   $C000\n"
     "    LDA   #$2A        ; C000: 86 2A\n"
     "    CLRA              ; C002: 4F\n"},
};

class DisassemblyListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(DisassemblyListing, LinesAsDocumented) {
    const ListingCase& c = GetParam();
    const std::vector<uint8_t> image = image_of(c.memory);
    // Compares the whole text at once, so spacing, comment columns and line ends are part of what
    // is checked.
    EXPECT_EQ(listing_text(image, c.start, c.count, c.available), c.listing);
}

// Case names become test names, so they have to be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Listings, DisassemblyListing, ::testing::ValuesIn(listing_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A case for a listing with a guide. SYMBOLS is the text handed to parse_symbols, one name and
// address to a line; left empty, the listing gets no symbol table at all. The start is $8000 for
// each case, so the memory is placed there.
struct GuidedCase {
    const char* name;
    std::vector<Placement> memory;
    std::vector<uint16_t> opcodes;  // the map's opcode addresses; none: no map
    std::string symbols;
    long count;
    std::string listing;
};

// In the first case ten bytes, $8001-$800A, lie between two opcodes and come out as rows of eight
// and two; each row counts as an entry, which makes 4 with NOP and CLRA. In the second, the label
// at $8003 cuts the data short after one byte, and label lines are not counted. In the third,
// COUNTER lies outside the listed lines and needs an EQU, while LIMIT gets none: its value turns
// up only as an immediate, which stays a number.
const GuidedCase guided_cases[] = {
    {"DataUpToTheNextOpcode", {{0x8000, {0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x4F}}},
     {0x8000, 0x800B}, "", 4,
     "    ORG   $8000\n"
     "    NOP               ; 8000: 12\n"
     "    FCB   $FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF ; 8001: FF FF FF FF FF FF FF FF\n"
     "    FCB   $FF,$FF     ; 8009: FF FF\n"
     "    CLRA              ; 800B: 4F\n"},
    {"LabelsWhereTheirLinesStartDataSplitForThem", {{0x8000, {0x20, 0x01, 0xFF, 0xAA, 0xBB}}}, {0x8000},
     "START $8000\nTABLE $8003\n", 3,
     "    ORG   $8000\n"
     "START\n"
     "    BRA   TABLE       ; 8000: 20 01\n"
     "    FCB   $FF         ; 8002: FF\n"
     "TABLE\n"
     "    FCB   $AA,$BB,$00,$00,$00,$00,$00,$00 ; 8003: AA BB 00 00 00 00 00 00\n"},
    {"NamesNotListedDefinedFirstImmediatesKept", {{0x8000, {0xB6, 0x00, 0x40, 0x8E, 0x12, 0x34}}}, {},
     "COUNTER $0040\nLIMIT $1234\n", 2,
     "COUNTER EQU   $0040\n"
     "    ORG   $8000\n"
     "    LDA   >COUNTER    ; 8000: B6 00 40\n"
     "    LDX   #$1234      ; 8003: 8E 12 34\n"},
};

class GuidedListing : public ::testing::TestWithParam<GuidedCase> {};

TEST_P(GuidedListing, ListsCodeWhereTheMapSaysAndNamesWhatTheSymbolsName) {
    const GuidedCase& c = GetParam();
    const std::vector<uint8_t> image = image_of(c.memory);
    // Starts out cleared, so that only the addresses set by the loop below carry the opcode mark.
    torvex::trace::CodeMap map{};
    for (const uint16_t at : c.opcodes) map[at] = torvex::trace::MAP_OPCODE;
    torvex::debugger::SymbolTable symbols;
    std::string error;
    std::vector<std::string> repeats;
    // Stops the test here if the case's own symbol text is wrong, rather than letting it show up
    // as a difference in the listing.
    ASSERT_TRUE(torvex::debugger::parse_symbols(c.symbols, symbols, error, repeats)) << error;
    // The guide only points at the map and the symbols, so both have to outlive the listing call.
    // A null map means no map was given, which is not the same as a map without opcodes: the third
    // case is still listed as code.
    const disasm::ListingGuide guide{c.opcodes.empty() ? nullptr : &map, c.symbols.empty() ? nullptr : &symbols};
    const std::string listing = listing_text(image, 0x8000, c.count, disasm::WHOLE_MEMORY, guide);
    EXPECT_EQ(listing, c.listing);
    // A name used as an operand but never defined would pass a plain text comparison if the
    // expected text had the same gap; assembling the listing catches it.
    EXPECT_EQ(error_text(assemble_text(listing)), "");
}

INSTANTIATE_TEST_SUITE_P(Guides, GuidedListing, ::testing::ValuesIn(guided_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// START decides where the listing meets the end of the address space: not before the last byte
// from $0000, after 16,384 bytes from $C000, and after only 13 from $FFF3. SEED gives each case
// other bytes.
struct WholeImageCase {
    const char* name;
    uint16_t start;
    uint32_t seed;
};

const WholeImageCase whole_image_cases[] = {
    {"FromZero", 0x0000, 1},
    {"AcrossTheEnd", 0xC000, 2},
    {"NearTheEnd", 0xFFF3, 3},
};

class DisassemblyWholeImage : public ::testing::TestWithParam<WholeImageCase> {};

// Bytes of every kind, instructions and data: the listing of all 65,536
// assembles to the image again.
TEST_P(DisassemblyWholeImage, AssemblesBackToTheImage) {
    const WholeImageCase& c = GetParam();
    std::vector<uint8_t> image(0x10000);
    uint32_t state = c.seed;
    for (uint8_t& byte : image) {
        // The multiplication wraps modulo 2^32, so the bytes are the same on each run and a
        // failure can be repeated. With seed 1 the first state is $41C67EA6, and bits 16 to 23
        // give the byte $C6.
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    // The bytes available, not the count, end this listing: an entry takes at least one byte, so
    // 65,536 entries are enough even if each were a single byte. With exactly 65,536 bytes
    // available no address is listed twice, and an instruction reaching past the last of them is
    // cut short to data.
    const std::string listing = listing_text(image, c.start, 0x10000, 0x10000);
    const Program again = assemble_text(listing);
    ASSERT_EQ(error_text(again), "");
    for (uint32_t address = 0; address < 0x10000; ++address) {
        // Checked before the value, since an address the listing left out might hold a matching
        // byte by chance. The ASSERT forms stop at the first bad address instead of reporting
        // thousands.
        ASSERT_TRUE(again.assembled(address)) << hex_word(address);
        ASSERT_EQ(again.memory[address], image[address]) << hex_word(address);
    }
}

INSTANTIATE_TEST_SUITE_P(Images, DisassemblyWholeImage, ::testing::ValuesIn(whole_image_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each line is handed over as it is made: a count far beyond the address
// space goes round it again and again, and the first line that cannot be
// written is the last one made.
TEST(DisassemblyListingStream, GoesRoundTheAddressSpaceUntilALineCannotBeWritten) {
    constexpr std::size_t WRITABLE = 50'000;
    const std::vector<uint8_t> image(0x10000, 0);  // NEG <$00 at every even address
    std::vector<std::string> lines;
    // Keeps its own copy of each line, then refuses once the 50,000th is stored. If write_listing
    // went on after the refusal, there would be more lines than WRITABLE and the size check below
    // would fail.
    const auto write = [&lines](std::string_view line) {
        lines.emplace_back(line);
        return lines.size() < WRITABLE;
    };
    EXPECT_FALSE(disasm::write_listing(image, 0x8000, 1L << 30, disasm::WHOLE_MEMORY, write));
    ASSERT_EQ(lines.size(), WRITABLE);
    // $8000-$FFFE; after an ORG $0000, $0000-$FFFE; after another, $0000 on.
    EXPECT_EQ(lines[0], "    ORG   $8000\n");
    EXPECT_EQ(lines[16384], "    NEG   <$00        ; FFFE: 00 00\n");
    EXPECT_EQ(lines[16385], "    ORG   $0000\n");
    EXPECT_EQ(lines[16386], "    NEG   <$00        ; 0000: 00 00\n");
    EXPECT_EQ(lines[32770], "    NEG   <$00        ; 8000: 00 00\n");
    EXPECT_EQ(lines[49153], "    NEG   <$00        ; FFFE: 00 00\n");
    EXPECT_EQ(lines[49154], "    ORG   $0000\n");
    EXPECT_EQ(lines[49155], "    NEG   <$00        ; 0000: 00 00\n");
}

}  // namespace
}  // namespace disasm_test
