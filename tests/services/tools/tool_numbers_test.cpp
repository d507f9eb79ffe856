// The numbers of the tools' command lines: an address is hexadecimal with or
// without its mark; a number as the assembler's sources write one is
// decimal unless "$" or "0x" marks it hexadecimal.
#include <gtest/gtest.h>

#include <optional>

#include "services/tools/numbers.hpp"
#include "support/case_names.hpp"

namespace tool_numbers_test {
namespace {

using test_support::PrintTo;

// An address of nullopt means that the text must be refused.
struct AddressCase {
    const char* name;
    const char* text;
    std::optional<uint16_t> address;
};

class ToolAddress : public ::testing::TestWithParam<AddressCase> {};

// An optional holding 0 is not equal to an empty one, so the text "0" and a refused text are told
// apart.
TEST_P(ToolAddress, IsHexadecimalWithOrWithoutItsMark) {
    EXPECT_EQ(tools::parse_address(GetParam().text), GetParam().address);
}

// "10000" is 0x10000, one more than 16 bits hold, and must be refused and not cut down to 0.
// "$00012" has five digits too and is accepted, so the limit is on the value and not on the number
// of digits. The whole text has to be used up: a blank before it, a sign or a letter after it
// refuses it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToolAddress,
    ::testing::Values(AddressCase{"BareDigits", "8000", 0x8000}, AddressCase{"Dollar", "$8000", 0x8000},
                      AddressCase{"ZeroX", "0x8000", 0x8000}, AddressCase{"ZeroCapitalX", "0X8000", 0x8000},
                      AddressCase{"LetterDigitsOfEitherCase", "fFfF", 0xFFFF}, AddressCase{"Zero", "0", 0},
                      AddressCase{"LeadingZeros", "$00012", 0x12},
                      AddressCase{"BeyondTheAddressSpace", "10000", std::nullopt},
                      AddressCase{"Empty", "", std::nullopt}, AddressCase{"DollarAlone", "$", std::nullopt},
                      AddressCase{"ZeroXAlone", "0x", std::nullopt}, AddressCase{"TwoMarks", "$0x80", std::nullopt},
                      AddressCase{"Negative", "-1", std::nullopt}, AddressCase{"Signed", "$+1", std::nullopt},
                      AddressCase{"Blank", " 8000", std::nullopt}, AddressCase{"Tail", "8000h", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// most is the largest value accepted, itself included.
struct SourceNumberCase {
    const char* name;
    const char* text;
    uint32_t most;
    std::optional<uint32_t> value;
};

class ToolSourceNumber : public ::testing::TestWithParam<SourceNumberCase> {};

TEST_P(ToolSourceNumber, IsDecimalUnlessMarkedHexadecimal) {
    EXPECT_EQ(tools::parse_source_number(GetParam().text, GetParam().most), GetParam().value);
}

// The same digits give 100 when bare and 256 after "$" or "0x". 0x10000 passes where it is the
// most itself, while 256 is one above 0xFF and is refused. "FF" is refused without a mark, as
// letters are not decimal digits, although its hexadecimal value would be within the limit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToolSourceNumber,
    ::testing::Values(SourceNumberCase{"BareDigitsAreDecimal", "100", 0xFFFF, 100},
                      SourceNumberCase{"Dollar", "$100", 0xFFFF, 0x100},
                      SourceNumberCase{"ZeroX", "0x100", 0xFFFF, 0x100},
                      SourceNumberCase{"TheMostItself", "0x10000", 0x10000, 0x10000},
                      SourceNumberCase{"BeyondTheMost", "256", 0xFF, std::nullopt},
                      SourceNumberCase{"BareLetterDigits", "FF", 0xFF, std::nullopt},
                      SourceNumberCase{"DollarAlone", "$", 0xFF, std::nullopt},
                      SourceNumberCase{"Negative", "-1", 0xFF, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tool_numbers_test
