// The debugger's expressions over a machine with known registers and memory,
// and the symbols files they take names from.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cpu/cpu.hpp"
#include "cpu/flags.hpp"
#include "services/debugger/expression.hpp"
#include "services/debugger/registers.hpp"
#include "services/debugger/symbols.hpp"
#include "support/case_names.hpp"

namespace debugger_expression_test {
namespace {

using namespace torvex;

using test_support::PrintTo;

// Parses the three names the evaluation, error and nesting tests share. BEEF is also a valid
// hexadecimal number, so its address $0042 shows which reading wins. The check is an EXPECT
// because a googletest ASSERT returns without a value, which a function returning a table cannot
// do.
debugger::SymbolTable known_symbols() {
    debugger::SymbolTable table;
    std::string error;
    std::vector<std::string> repeats;
    EXPECT_TRUE(debugger::parse_symbols("MAIN $8000\nloop $8010\nBEEF $0042\n", table, error, repeats)) << error;
    return table;
}

// A = $12, B = $34, X = $1000, PC = $8010, DP = $02; the carry and zero
// flags set in the interpreter's own places; $1000..$1001 hold $AB $CD.
void set_up_machine() {
    // The reset comes first so that the values set below it are the ones left standing. cpu and
    // mem are globals that outlive a test, so the fixtures rebuild this state before their cases
    // run.
    cpu_init();
    cpu.a.v = 0x12;
    cpu.b.v = 0x34;
    cpu.x.v = 0x1000;
    cpu.y.v = 0x2000;
    cpu.u.v = 0x3000;
    cpu.s.v = 0x4000;
    cpu.pc.v = 0x8010;
    cpu.dp.v = 0x02;
    // cc_unpack reads this byte, so the flags have to be in it before the call. The byte is then
    // overwritten with CC_I alone, and an expression that took CC straight from it would miss Z
    // and C.
    cpu.cc.v = CC_I | CC_Z | CC_C;
    cc_unpack();
    cpu.cc.v = CC_I;  // the flag bits of the byte itself are stale outside the interpreter
    // Two different bytes let a word read show its order: $ABCD with the high byte first, $CDAB
    // the other way round.
    mem[0x1000] = 0xAB;
    mem[0x1001] = 0xCD;
}

struct ValueCase {
    const char* name;
    const char* text;
    // All 32 bits are compared: 0-1 is expected as $FFFFFFFF, not cut to the 16 bits of an
    // address.
    uint32_t value;
};

class DebuggerExpression : public ::testing::TestWithParam<ValueCase> {
protected:
    void SetUp() override { set_up_machine(); }
};

TEST_P(DebuggerExpression, HasItsValue) {
    // An ASSERT on ok ends the case before the value of a failed evaluation is compared, and its
    // message gives the column and error that explain the failure.
    const debugger::Evaluation result = debugger::evaluate(GetParam().text, known_symbols());
    ASSERT_TRUE(result.ok) << result.column << ": " << result.error;
    EXPECT_EQ(result.value, GetParam().value);
}

// Precedence cases use numbers that differ under the other grouping. F0 | 0F ^ FF is F0 | F0 = F0,
// where | first would give FF ^ FF = 0. 1 << 1 + 1 shifts by 2 to give 4, where the shift first
// gives 3. 1 || 0 && 0 is 1, where || first gives 0. 1 < 2 == 1 compares 1 with 1, where == first
// gives 1 < 0. b@X+1 adds 1 to the byte $AB, while b@(X+1) reads the next byte, $CD.
INSTANTIATE_TEST_SUITE_P(
    Texts, DebuggerExpression,
    ::testing::Values(
        ValueCase{"BareHexadecimal", "8000", 0x8000}, ValueCase{"DollarHexadecimal", "$ff", 0xFF},
        ValueCase{"ZeroXHexadecimal", "0x1F", 0x1F}, ValueCase{"HashDecimal", "#100", 100},
        ValueCase{"Symbol", "MAIN", 0x8000}, ValueCase{"SymbolsAreCaseSensitive", "loop", 0x8010},
        ValueCase{"SymbolBeforeBareHexadecimal", "BEEF", 0x42}, ValueCase{"RegisterA", "A", 0x12},
        ValueCase{"RegisterInLowerCase", "b", 0x34}, ValueCase{"RegisterD", "D", 0x1234},
        ValueCase{"RegisterX", "X", 0x1000}, ValueCase{"RegisterY", "Y", 0x2000}, ValueCase{"RegisterU", "U", 0x3000},
        ValueCase{"RegisterS", "S", 0x4000}, ValueCase{"RegisterPC", "PC", 0x8010}, ValueCase{"RegisterDP", "DP", 2},
        ValueCase{"RegisterCCWithTheFlagsPacked", "CC", CC_I | CC_Z | CC_C}, ValueCase{"CarryFlag", "C", 1},
        ValueCase{"ZeroFlag", "Z", 1}, ValueCase{"NegativeFlagClear", "N", 0}, ValueCase{"IrqMaskFlag", "I", 1},
        ValueCase{"ByteAt", "b@X", 0xAB}, ValueCase{"WordAtIsBigEndian", "w@$1000", 0xABCD},
        ValueCase{"ByteAtTakesAUnaryOperand", "b@X+1", 0xAC}, ValueCase{"ByteAtParenthesised", "b@(X+1)", 0xCD},
        ValueCase{"ProductBeforeSum", "2+3*4", 14}, ValueCase{"Parentheses", "(2+3)*4", 20},
        ValueCase{"Division", "#100/#7", 14}, ValueCase{"Remainder", "#100%#7", 2},
        ValueCase{"SubtractionWraps", "0-1", 0xFFFFFFFF}, ValueCase{"Negation", "-1", 0xFFFFFFFF},
        ValueCase{"Complement", "~0 & FF", 0xFF}, ValueCase{"BitwiseOrXor", "F0 | 0F ^ FF", 0xF0},
        ValueCase{"Shifts", "1 << 4 >> 2", 4}, ValueCase{"SumBeforeShift", "1 << 1 + 1", 4},
        ValueCase{"Equal", "A == $12", 1}, ValueCase{"NotEqual", "A != $12", 0}, ValueCase{"Less", "A < B", 1},
        ValueCase{"LessOrEqual", "B <= $34", 1}, ValueCase{"Greater", "A > B", 0},
        ValueCase{"GreaterOrEqual", "A >= $13", 0}, ValueCase{"ComparisonBeforeAnd", "A == 12 && B == 34", 1},
        ValueCase{"AndBeforeOr", "1 || 0 && 0", 1}, ValueCase{"Not", "!Z", 0},
        ValueCase{"OrderBeforeEquality", "1 < 2 == 1", 1}, ValueCase{"BlanksAnywhere", "  ( A + 1 ) ", 0x13}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    const char* text;
    // Counted from 1. An error at the end of the text is placed one past its last character, so "1
    // +", three characters long, reports 4.
    std::size_t column;
    const char* error;
};

class DebuggerExpressionError : public ::testing::TestWithParam<ErrorCase> {
protected:
    void SetUp() override { set_up_machine(); }
};

TEST_P(DebuggerExpressionError, IsReportedWhereItIs) {
    // Only ok, column and error are looked at; what value holds after a failure is left open.
    const debugger::Evaluation result = debugger::evaluate(GetParam().text, known_symbols());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.column, GetParam().column);
    EXPECT_EQ(result.error, GetParam().error);
}

// The column is where the offending part starts. Division by zero points at the divisor, column 5
// of "4 / (A - A)", not at the operator in column 3. A bad number is reported at its # and not at
// the first wrong digit. "A = 1" is a complete expression A followed by text that cannot continue
// it, hence column 3. $100000000 is the first value that does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(Texts, DebuggerExpressionError,
                         ::testing::Values(ErrorCase{"Empty", "", 1, "value expected"},
                                           ErrorCase{"MissingOperand", "1 +", 4, "value expected"},
                                           ErrorCase{"UnknownName", "A + nowhere", 5, "unknown name"},
                                           ErrorCase{"DecimalWithHexDigits", "#12AB", 1, "bad number"},
                                           ErrorCase{"UnclosedParenthesis", "(1 + 2", 7, "')' expected"},
                                           ErrorCase{"DivisionByZero", "4 / (A - A)", 5, "division by zero"},
                                           ErrorCase{"RemainderByZero", "4 % 0", 5, "division by zero"},
                                           ErrorCase{"TrailingText", "1 2", 3, "unexpected text"},
                                           ErrorCase{"LoneEquals", "A = 1", 3, "unexpected text"},
                                           ErrorCase{"TooLarge", "$100000000", 1, "number too large"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Parentheses and unary operators (b@ and w@ among them) nest 256 levels at
// most: deeper is an error at the one past the bound, which no text of any
// length turns into a stack overflow.
struct NestingCase {
    const char* name;
    // An owned string, unlike the other cases' const char*, because these texts are built at run
    // time and a pointer into a temporary would dangle once the case is made.
    std::string text;
    // Real columns start at 1, which leaves 0 free for this use.
    std::size_t column;  // 0 when the text is taken
};

// The part may be longer than one character, so times counts nesting levels and not characters:
// "b@" taken 257 times is 514 characters.
std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

class DebuggerExpressionNesting : public ::testing::TestWithParam<NestingCase> {
protected:
    void SetUp() override { set_up_machine(); }
};

TEST_P(DebuggerExpressionNesting, StopsAtTheBoundWithTheColumnPastIt) {
    const debugger::Evaluation result = debugger::evaluate(GetParam().text, known_symbols());
    // Texts exactly at the bound must evaluate, so a limit one too strict fails here just as one
    // too loose fails below.
    if (GetParam().column == 0) {
        EXPECT_TRUE(result.ok) << result.column << ": " << result.error;
        return;
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.column, GetParam().column);
    EXPECT_EQ(result.error, "expression nested too deeply (more than 256 levels of parentheses and unary operators)");
}

// The column is that of the 257th level. With one character a level it is 257; with b@ the first
// 256 levels fill 512 characters, so it is 513. In the mixed text 128 times "(w@" makes 256 levels
// in 384 characters, and the next parenthesis stands at 385. "-~!+" 64 times is exactly 256
// operators. The 15000 parentheses are never closed, yet the depth is reported and not the missing
// ')', because the bound is met first.
INSTANTIATE_TEST_SUITE_P(
    Texts, DebuggerExpressionNesting,
    ::testing::Values(NestingCase{"ParenthesesAtTheBound", repeated("(", 256) + "1" + repeated(")", 256), 0},
                      NestingCase{"ParenthesesPastIt", repeated("(", 257) + "1" + repeated(")", 257), 257},
                      NestingCase{"UnaryOperatorsAtTheBound", repeated("-~!+", 64) + "1", 0},
                      NestingCase{"MemoryReadsPastIt", repeated("b@", 257) + "0", 513},
                      NestingCase{"MixedPastIt", repeated("(w@", 128) + "(-1" + repeated(")", 129), 385},
                      NestingCase{"FifteenThousandParentheses", repeated("(", 15000), 257},
                      NestingCase{"TwoMillionNots", repeated("!", 2000000) + "0", 257},
                      NestingCase{"TwoMillionByteReads", repeated("b@", 2000000) + "0", 513}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes value to the register named reg, then evaluates check as an expression, which must give
// expected. The effect can thus be looked for in other registers than the one written.
struct RegisterWriteCase {
    const char* name;
    const char* reg;
    uint32_t value;
    const char* check;
    uint32_t expected;
};

class DebuggerRegisterWrite : public ::testing::TestWithParam<RegisterWriteCase> {
protected:
    void SetUp() override { set_up_machine(); }
};

TEST_P(DebuggerRegisterWrite, ShowsInTheRegistersAfterwards) {
    const auto which = debugger::register_named(GetParam().reg);
    // The optional is dereferenced on the next line, which is undefined when it is empty, so an
    // unknown name has to end the case here.
    ASSERT_TRUE(which.has_value());
    debugger::write_register(*which, GetParam().value);
    // An empty symbol table leaves the names in check to registers and flags alone.
    const debugger::Evaluation result = debugger::evaluate(GetParam().check, debugger::SymbolTable{});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, DebuggerRegisterWrite,
    ::testing::Values(RegisterWriteCase{"DSplitsIntoAAndB", "D", 0xBEEF, "A << 8 | B", 0xBEEF},
                      RegisterWriteCase{"AIsCutToEightBits", "A", 0x1FF, "A", 0xFF},
                      RegisterWriteCase{"XIsCutToSixteenBits", "X", 0x12345, "X", 0x2345},
                      RegisterWriteCase{"CCSetsTheInterpretersFlags", "CC", CC_N | CC_V, "N && V && !Z && !C", 1},
                      RegisterWriteCase{"AFlagAloneChangesOnlyItself", "N", 1, "CC", CC_I | CC_N | CC_Z | CC_C},
                      RegisterWriteCase{"AFlagCleared", "C", 0, "CC", CC_I | CC_Z},
                      RegisterWriteCase{"ControlFlagE", "e", 1, "CC & $80", 0x80}),
    [](const auto& info) { return std::string(info.param.name); });

struct SymbolsCase {
    const char* name;
    const char* text;
    bool ok;
    const char* error;
};

class DebuggerSymbolsFile : public ::testing::TestWithParam<SymbolsCase> {};

TEST_P(DebuggerSymbolsFile, IsTakenOrRefusedAtItsLine) {
    debugger::SymbolTable table;
    std::string error;
    std::vector<std::string> repeats;
    EXPECT_EQ(debugger::parse_symbols(GetParam().text, table, error, repeats), GetParam().ok);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(table.by_name.empty(), !GetParam().ok);
}

// $FFFF is the highest address taken and $10000 the first refused. Line numbers in the errors
// start at 1.
INSTANTIATE_TEST_SUITE_P(Files, DebuggerSymbolsFile,
                         ::testing::Values(SymbolsCase{"AssemblerOutput", "A1 $8000\nB2 $FFFF\n", true, ""},
                                           SymbolsCase{"BlankLinesAndNoFinalNewline", "\nA1 $0001", true, ""},
                                           SymbolsCase{"NoDollar", "A1 $8000\nB2 8000\n", false,
                                                       "line 2: not NAME $HHHH"},
                                           SymbolsCase{"TooLarge", "A1 $10000\n", false, "line 1: not NAME $HHHH"},
                                           SymbolsCase{"NameAlone", "A1\n", false, "line 1: not NAME $HHHH"},
                                           SymbolsCase{"ExtraWord", "A1 $1 x\n", false, "line 1: not NAME $HHHH"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DebuggerSymbols, NameAnAddressByTheirFirstNameInOrder) {
    debugger::SymbolTable table;
    std::string error;
    std::vector<std::string> repeats;
    // alpha comes second in the text but first in alphabetical order, so the answer shows that
    // order decides and not the position in the file.
    ASSERT_TRUE(debugger::parse_symbols("zeta $8000\nalpha $8000\nother $9000\n", table, error, repeats));
    // symbol_at answers with a pointer, null when no symbol has exactly that address, so it is
    // checked before being dereferenced.
    ASSERT_NE(debugger::symbol_at(table, 0x8000), nullptr);
    EXPECT_EQ(*debugger::symbol_at(table, 0x8000), "alpha");
    EXPECT_EQ(debugger::symbol_at(table, 0x8001), nullptr);
    // Two names for one address are no repeat; only a name given twice is.
    EXPECT_TRUE(repeats.empty());
}

TEST(DebuggerSymbols, ANameGivenAgainKeepsItsFirstAddressAndIsToldByItsLine) {
    debugger::SymbolTable table;
    std::string error;
    std::vector<std::string> repeats;
    // A repeated name does not refuse the file: parsing still succeeds and the repeat is told
    // through its own list, apart from error.
    ASSERT_TRUE(debugger::parse_symbols("MAIN $8000\nloop $8010\nMAIN $9000\n", table, error, repeats));
    EXPECT_EQ(debugger::symbol_value(table, "MAIN"), 0x8000);
    EXPECT_EQ(repeats, std::vector<std::string>{"line 3: MAIN is named again; the first, $8000, is kept"});
}

// Names are one name in either case: the first line's spelling and address
// are kept, and each name is found however it is written.
TEST(DebuggerSymbols, NamesDifferingOnlyInCaseAreOneNameAsFirstSpelt) {
    debugger::SymbolTable table;
    std::string error;
    std::vector<std::string> repeats;
    ASSERT_TRUE(debugger::parse_symbols("Main $8000\nMAIN $9000\n", table, error, repeats));
    for (const char* written : {"Main", "MAIN", "main"}) EXPECT_EQ(debugger::symbol_value(table, written), 0x8000);
    ASSERT_NE(debugger::symbol_at(table, 0x8000), nullptr);
    EXPECT_EQ(*debugger::symbol_at(table, 0x8000), "Main");
    // The dropped second line must not leave its address behind in the lookup by address either.
    EXPECT_EQ(debugger::symbol_at(table, 0x9000), nullptr);
    // The message quotes the spelling on the repeating line and adds the kept one in brackets,
    // since here the two differ.
    EXPECT_EQ(repeats, std::vector<std::string>{"line 2: MAIN is named again (as Main); the first, $8000, is kept"});
}

// A file of nothing but repeats tells of ten, then counts the rest.
TEST(DebuggerSymbols, NamesGivenAgainAreToldTenAtMost) {
    std::string text = "A $0000\n";
    // Gives the addresses $1001 to $1012: the decimal digits are simply read as hexadecimal, which
    // keeps them four digits long and unlike the first, $0000.
    for (int i = 1; i <= 12; ++i) text += "A $" + std::to_string(1000 + i) + "\n";
    debugger::SymbolTable table;
    std::string error;
    std::vector<std::string> repeats;
    ASSERT_TRUE(debugger::parse_symbols(text, table, error, repeats));
    ASSERT_EQ(repeats.size(), 11u);
    EXPECT_EQ(repeats[9], "line 11: A is named again; the first, $0000, is kept");
    EXPECT_EQ(repeats[10], "and 2 more lines name a symbol again");
}

}  // namespace
}  // namespace debugger_expression_test
