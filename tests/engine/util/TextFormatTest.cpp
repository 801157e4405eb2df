/*
 * Checks text formatting with numbered placeholders, and the separate number-to-text functions
 * beneath or beside it. Two parameterised suites split the patterns: those that fill completely,
 * where Format and TryFormat must agree, and broken ones, where Format keeps the faulty part as
 * text and TryFormat returns nothing. The last tests cover the variadic call, a number formatted
 * without a pattern, and FormatFloat. The two number paths round differently: placeholders round a
 * half away from zero, while FormatFloat follows printf.
 */
#include "engine/util/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include "tests/support/CaseName.h"

namespace {

using eng::FormatArg;

// One pattern that must fill completely, with its arguments and the resulting text.
struct FormatCase {
    const char* pattern;
    // The C++ type of each argument matters, since floats and doubles keep different numbers of
    // digits. The double 1.005 is stored slightly below its written value; cut to 15 digits it is
    // 1.005 again, and the half then rounds away from zero to 1.01.
    std::vector<FormatArg> args;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the pattern in failure messages
// instead of the raw bytes of the struct. It must stay in the same namespace as the type.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.pattern << '"'; }

class TextFormatFills : public testing::TestWithParam<FormatCase> {};

// Runs each case through both entry points. The lenient and the strict call must give the same
// text when nothing in the pattern is broken.
TEST_P(TextFormatFills, AndReportsComplete) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(eng::Format(c.pattern, c.args), c.expected);
    auto strict = eng::TryFormat(c.pattern, c.args);
    // Stops the test here when TryFormat refused, because dereferencing an empty optional below
    // would be undefined.
    ASSERT_TRUE(strict.has_value());
    EXPECT_EQ(*strict, c.expected);
}

// Doubled braces stand for one literal brace, so {{{0}}} with 7 reads as an open brace, the item
// and a close brace: {7}. Width counts characters and not bytes: 金 takes three bytes in UTF-8, yet
// in a width of 3 it still gets two spaces. A negative width pads on the right. Text ignores a
// number format, even an invalid one, which is why {0:bad} fills here but is refused for a number
// in the broken cases. The index goes into the case name because patterns repeat and GoogleTest
// needs unique names.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, TextFormatFills,
    testing::Values(FormatCase{"{0}", {5}, "5"}, FormatCase{"{0} and {1}", {"a", 2}, "a and 2"},
                    FormatCase{"{1}{0}{1}", {"x", "y"}, "yxy"}, FormatCase{"no items", {}, "no items"},
                    FormatCase{"金币{0}个", {5}, "金币5个"}, FormatCase{"{{0}}", {}, "{0}"},
                    FormatCase{"{{{0}}}", {7}, "{7}"}, FormatCase{"{0 }", {5}, "5"},
                    FormatCase{"[{0,5}]", {42}, "[   42]"}, FormatCase{"[{0,-5}]", {42}, "[42   ]"},
                    FormatCase{"[{0,3}]", {"金"}, "[  金]"}, FormatCase{"{0}", {true}, "True"},
                    FormatCase{"{0:0.00}", {"text"}, "text"}, FormatCase{"{0:bad}", {"text"}, "text"}),
                         [](const auto& info) { return ::testsupport::CaseName(info.index, info.param.pattern); });

// Numbers use the invariant culture; floats carry 7 significant digits, doubles 15, then round
// half away from zero.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TextFormatFills,
    testing::Values(
        // "0.##": at most two decimals, trailing zeros and a lone point dropped.
        FormatCase{"{0:0.##}", {1500 * 0.01f}, "15"}, FormatCase{"{0:0.##}", {1550 * 0.01f}, "15.5"},
        FormatCase{"{0:0.##}", {1234 * 0.01f}, "12.34"}, FormatCase{"{0:0.##}", {5 * 0.01f}, "0.05"},
        FormatCase{"{0:0.##}", {0.0f}, "0"}, FormatCase{"{0:0.##}", {-1.5}, "-1.5"},
        FormatCase{"{0:0.##}", {1.005}, "1.01"}, FormatCase{"{0:0.##}", {12}, "12"},
        FormatCase{"{0:0.##}%", {33.333f}, "33.33%"},
        // "0.00": exactly two decimals.
        FormatCase{"{0:0.00}", {3}, "3.00"}, FormatCase{"{0:0.00}", {1.235}, "1.24"},
        FormatCase{"{0:0.00}", {-0.001}, "0.00"}, FormatCase{"{0:0.0}", {0.95f}, "1.0"},
        // Groups of three.
        FormatCase{"{0:0,00}", {1000}, "1,000"}, FormatCase{"{0:0,00}", {12345}, "12,345"},
        FormatCase{"{0:0,00}", {-1234567}, "-1,234,567"}, FormatCase{"{0:#,##0}", {0}, "0"},
        FormatCase{"{0:#,##0.00}", {1234.5}, "1,234.50"}, FormatCase{"{0:N0}", {1234567}, "1,234,567"},
        FormatCase{"{0:N2}", {1234.5}, "1,234.50"}, FormatCase{"{0:N}", {0.125}, "0.13"},
        FormatCase{"{0:N0}", {2.5}, "3"}, FormatCase{"{0:n0}", {-2.5}, "-3"},
        FormatCase{"{0:F1}", {0.05}, "0.1"}, FormatCase{"{0:F0}", {7}, "7"}, FormatCase{"{0:D3}", {7}, "007"},
        FormatCase{"{0:D3}", {-7}, "-007"}, FormatCase{"{0:D}", {1234}, "1234"}, FormatCase{"{0:G}", {1.5}, "1.5"},
        // Optional digits, scaling, literals and sections.
        FormatCase{"{0:#}", {0}, ""}, FormatCase{"{0:#.##}", {0.5}, ".5"}, FormatCase{"{0:00}", {5}, "05"},
        FormatCase{"{0:0%}", {0.25}, "25%"}, FormatCase{"{0:0.0%}", {0.125}, "12.5%"},
        FormatCase{"{0:0,}", {12345}, "12"}, FormatCase{"{0:0 'pts'}", {3}, "3 pts"},
        FormatCase{"{0:#\\#0}", {123}, "12#3"}, FormatCase{"{0:0;(0);zero}", {-5}, "(5)"},
        FormatCase{"{0:0;(0);zero}", {0}, "zero"}, FormatCase{"{0:0;(0);zero}", {5}, "5"},
        FormatCase{"{0:0.0;-0.0;nil}", {0.01}, "nil"}, FormatCase{"{0:0;minus}", {-5}, "minus"},
        FormatCase{"{0:.00}", {1.5}, "1.50"}, FormatCase{"{0:.00}", {0.5}, ".50"},
        // Defaults without a format.
        FormatCase{"{0}", {0.1f}, "0.1"}, FormatCase{"{0}", {1.0 / 3}, "0.333333333333333"},
        FormatCase{"{0}", {1.0f / 3}, "0.3333333"}, FormatCase{"{0}", {1e15}, "1E+15"},
        FormatCase{"{0}", {-0.0}, "0"}, FormatCase{"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        FormatCase{"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
        FormatCase{"{0}", {std::nan("")}, "NaN"},
        FormatCase{"{0:0.00}", {-std::numeric_limits<double>::infinity()}, "-Infinity"}),
    [](const auto& info) { return ::testsupport::CaseName(info.index, info.param.pattern); });

// The same shape as FormatCase but a type of its own, so that each suite takes only its own kind
// of case.
struct BrokenCase {
    const char* pattern;
    std::vector<FormatArg> args;
    // The output of Format, in which the faulty placeholder stays as written and the sound ones
    // are still filled.
    const char* expected;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << '"' << c.pattern << '"'; }

class TextFormatKeepsBroken : public testing::TestWithParam<BrokenCase> {};

// Checks both sides of a fault: Format still returns readable text, while TryFormat reports that
// the pattern did not fill completely.
TEST_P(TextFormatKeepsBroken, AsTextAndTryFormatRefuses) {
    const BrokenCase& c = GetParam();
    EXPECT_EQ(eng::Format(c.pattern, c.args), c.expected);
    EXPECT_FALSE(eng::TryFormat(c.pattern, c.args).has_value());
}

// The faults include unclosed or stray braces, indexes that are not numbers or lie past the
// arguments, oversized indexes, widths and precisions, and formats that do not suit the value. D2
// is refused for 1.5 because D takes whole numbers. In {0:{1}} with 1 and 2, the outer item is
// kept as text but the inner one is filled with 2, giving {0:2}.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormatKeepsBroken,
    testing::Values(BrokenCase{"{", {1}, "{"}, BrokenCase{"x{", {1}, "x{"}, BrokenCase{"{x}", {1}, "{x}"},
                    BrokenCase{"{5}", {1}, "{5}"}, BrokenCase{"{1}", {}, "{1}"}, BrokenCase{"{0:bad}", {5}, "{0:bad}"},
                    BrokenCase{"a}b", {}, "a}b"}, BrokenCase{"{0", {1}, "{0"}, BrokenCase{"{-1}", {1}, "{-1}"},
                    BrokenCase{"{ 0}", {1}, "{ 0}"}, BrokenCase{"{}", {1}, "{}"},
                    BrokenCase{"{0:D2}", {1.5}, "{0:D2}"}, BrokenCase{"{0:N100}", {1}, "{0:N100}"},
                    BrokenCase{"{0:X}", {255}, "{0:X}"}, BrokenCase{"{99999999999}", {1}, "{99999999999}"},
                    BrokenCase{"{0,100000}", {1}, "{0,100000}"}, BrokenCase{"{0:0'open}", {1}, "{0:0'open}"},
                    BrokenCase{"{0:{1}}", {1, 2}, "{0:2}"},
                    // Later items still fill after a broken one.
                    BrokenCase{"{x} {0} {2}", {1}, "{x} 1 {2}"}, BrokenCase{"}{0}{", {"a"}, "}a{"}),
                         [](const auto& info) { return ::testsupport::CaseName(info.index, info.param.pattern); });

// Arguments passed directly must act like the list form, with mixed types in one call. Escaped
// braces are reduced even when there are no arguments.
TEST(TextFormat, VariadicMatchesList) {
    EXPECT_EQ(eng::Format("{0}-{1}-{2}", 1, "x", 2.5f), "1-x-2.5");
    EXPECT_EQ(eng::Format("{0}", std::string("s")), "s");
    EXPECT_EQ(eng::Format("{{}}"), "{}");
}

// FormatNumber takes the bare format without braces and returns an optional. An empty format gives
// the default form, and an unknown one gives no value instead of keeping the text as Format does.
TEST(TextFormatNumber, StandsAloneAndRefusesUnknown) {
    EXPECT_EQ(eng::FormatNumber(0.5f, "0.00"), "0.50");
    EXPECT_EQ(eng::FormatNumber(1234, ""), "1234");
    EXPECT_FALSE(eng::FormatNumber(1, "bad").has_value());
}

// What the log lines, stored positions, readouts and traces have always written: printf's
// rounding of the exact binary value (a tie goes to even), "-0" kept, and the float's own
// shortest digits, not its widened double's.
TEST(FormatFloat, WritesAsPrintfAndTheShortestReadBack) {
    using eng::FloatStyle;
    const float inf = std::numeric_limits<float>::infinity();
    // Each row names the printf conversion or the shortest form it stands for. At two decimals
    // 0.125f is an exact tie and goes to the even 0.12, where the placeholder format N gives 0.13.
    // 12.345f is stored slightly above its written value, so it is no tie and gives 12.35. Without
    // a style the shortest text that reads back as the same value is written, so the double 1.0 /
    // 3 shows 16 digits here against 15 through a placeholder.
    struct Case {
        const char* name;
        // Filled while the table is being built, so every call to FormatFloat has already run
        // before the first comparison.
        std::string got;
        const char* want;
    } cases[] = {
        {"%g of a float", eng::FormatFloat(1.1f, FloatStyle::General), "1.1"},
        {"%g drops trailing zeros", eng::FormatFloat(100000.0f, FloatStyle::General), "100000"},
        {"%g turns to exponent at 10^6", eng::FormatFloat(1000000.0f, FloatStyle::General), "1e+06"},
        {"%g small", eng::FormatFloat(0.00001f, FloatStyle::General), "1e-05"},
        {"%g negative zero", eng::FormatFloat(-0.0f, FloatStyle::General), "-0"},
        {"%.15g", eng::FormatFloat(0.1 + 0.2, FloatStyle::General, 15), "0.3"},
        {"%.15g large", eng::FormatFloat(1e21, FloatStyle::General, 15), "1e+21"},
        {"%.2f rounds the float's binary value", eng::FormatFloat(12.345f, FloatStyle::Fixed, 2), "12.35"},
        {"%.2f exact tie to even", eng::FormatFloat(0.125f, FloatStyle::Fixed, 2), "0.12"},
        {"%.2f carries", eng::FormatFloat(99.999f, FloatStyle::Fixed, 2), "100.00"},
        {"%.2f small negative", eng::FormatFloat(-0.001f, FloatStyle::Fixed, 2), "-0.00"},
        {"%.2f of a double", eng::FormatFloat(1536.0 / 1024.0, FloatStyle::Fixed, 2), "1.50"},
        {"%.2f of a huge float, whole", eng::FormatFloat(1e20f, FloatStyle::Fixed, 2), "100000002004087734272.00"},
        {"%.1f tie to even", eng::FormatFloat(2.25f, FloatStyle::Fixed, 1), "2.2"},
        {"%.1f whole", eng::FormatFloat(-3.0f, FloatStyle::Fixed, 1), "-3.0"},
        {"%.0f tie to even", eng::FormatFloat(0.5f, FloatStyle::Fixed, 0), "0"},
        {"%.0f rounds", eng::FormatFloat(359.6f, FloatStyle::Fixed, 0), "360"},
        {"%.0f negative zero", eng::FormatFloat(-0.4f, FloatStyle::Fixed, 0), "-0"},
        {"%.6e", eng::FormatFloat(0.1, FloatStyle::Exponent, 6), "1.000000e-01"},
        {"shortest float", eng::FormatFloat(0.1f), "0.1"},
        {"shortest float small", eng::FormatFloat(1e-5f), "1e-05"},
        {"shortest float largest", eng::FormatFloat(std::numeric_limits<float>::max()), "3.4028235e+38"},
        {"shortest float whole", eng::FormatFloat(16777216.0f), "16777216"},
        {"shortest float negative zero", eng::FormatFloat(-0.0f), "-0"},
        {"shortest double", eng::FormatFloat(1.0 / 3), "0.3333333333333333"},
        {"shortest double large", eng::FormatFloat(1e100), "1e+100"},
        {"infinity", eng::FormatFloat(inf), "inf"},
        {"infinity fixed", eng::FormatFloat(-inf, FloatStyle::Fixed, 2), "-inf"},
        {"nan", eng::FormatFloat(std::numeric_limits<double>::quiet_NaN(), FloatStyle::General), "nan"},
    };
    // Non-fatal checks let the remaining rows run after a mismatch, and the name tells which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
}

} // namespace
