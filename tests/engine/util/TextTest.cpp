/*
 * Checks the engine's text helpers against literal inputs and expected results: counting, cutting
 * and validating UTF-8, ASCII case folding, splitting, trimming and number parsing. Malformed
 * bytes count as replacement characters, and text that is no number in range yields an empty
 * optional. The tests share no state, so they run alone or in any order.
 */
#include "engine/util/Text.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace {

TEST(TextUtf8, CountsAndCutsByCodePoint) {
    struct Case {
        // A std::string because one case holds a NUL: a C string would end after its first letter
        // and give length 1, not 3.
        std::string text;
        size_t length;
        bool valid;
    } cases[] = {
        {"abc", 3, true},
        {"金币", 2, true},
        {"\xF0\x9F\x98\x80", 1, true},         // outside the basic plane
        {"\xEF\xBF\xBD", 1, true},             // a real replacement character
        {"\xFF", 1, false},                    // never a UTF-8 byte
        {"\x80z", 2, false},                   // stray continuation
        {"\xE9\x87", 1, false},                // cut short: one replacement for the whole prefix
        {"\xC0\xAF", 2, false},                // overlong '/'
        {"\xED\xA0\x80", 3, false},            // surrogate
        {"\xF4\x90\x80\x80", 4, false},        // beyond U+10FFFF
        {std::string("a\0b", 3), 3, true},
        {"", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(eng::Utf8Length(c.text), c.length);
        EXPECT_EQ(eng::IsValidUtf8(c.text), c.valid);
    }
    // Start and count are code points, not bytes: start 1, count 2 takes the three bytes of 金 and
    // the one of b. Without a count the cut runs to the end, and a start past the end gives an
    // empty string.
    EXPECT_EQ(eng::Utf8Substring("a金b币", 1, 2), "金b");
    EXPECT_EQ(eng::Utf8Substring("a金b币", 3), "币");
    EXPECT_EQ(eng::Utf8Substring("a金", 5, 2), "");
    EXPECT_EQ(eng::Utf8Encode(eng::Utf8Decode("a金\xF0\x9F\x98\x80")), "a金\xF0\x9F\x98\x80");
    // A surrogate and a value beyond the last code point each become EF BF BD, so the output stays
    // valid UTF-8.
    EXPECT_EQ(eng::Utf8Encode({0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Long texts are scanned for ASCII in blocks: a unit at any offset, in or across a block, decides.
TEST(TextUtf8, ValidityHoldsAtEveryOffsetOfALongText) {
    struct Case {
        const char* unit;
        bool valid;
    } cases[] = {
        {"\xE9\x87\x91", true}, // 金
        {"\xFF", false},
        {"\x80", false},
        {"\xE9\x87", false}, // cut short by the ASCII behind it
    };
    for (const Case& c : cases)
        for (size_t at = 0; at <= 150; ++at) {
            // The unit sits among 150 ASCII letters in total, so only its offset changes; at 150
            // nothing follows it.
            std::string text(at, 'a');
            text += c.unit;
            text += std::string(150 - at, 'b');
            SCOPED_TRACE(testing::Message() << c.unit << " at " << at);
            EXPECT_EQ(eng::IsValidUtf8(text), c.valid);
            // At the very end too, where no block is whole.
            EXPECT_EQ(eng::IsValidUtf8(std::string(at, 'a') + c.unit), c.valid);
        }
}

TEST(TextIgnoreCase, FoldsAsciiOnly) {
    EXPECT_TRUE(eng::EqualsIgnoreCase("UI_Main.Pkg", "ui_main.pkg"));
    EXPECT_FALSE(eng::EqualsIgnoreCase("ab", "abc"));
    // The second bytes, 89 and A9, differ just by bit 0x20, as ASCII upper and lower case do, so
    // folding that bit in non-letters would wrongly match them.
    EXPECT_FALSE(eng::EqualsIgnoreCase("\xC3\x89", "\xC3\xA9")); // É and é differ: no Unicode folding
    // Holds only after folding: as raw bytes, B (0x42) sorts before a (0x61).
    EXPECT_LT(eng::CompareIgnoreCase("a", "B"), 0);
    EXPECT_GT(eng::CompareIgnoreCase("b", "A"), 0);
    EXPECT_LT(eng::CompareIgnoreCase("ab", "ABC"), 0);
    EXPECT_EQ(eng::CompareIgnoreCase("Hero", "hERO"), 0);
    EXPECT_EQ(eng::HashIgnoreCase("Hero_01"), eng::HashIgnoreCase("HERO_01"));
    EXPECT_EQ(eng::ToLower("MiXeD 金 Case"), "mixed 金 case");

    // Finding by string_view needs hash and equality that both accept it, since it doesn't convert
    // implicitly to the std::string key.
    std::unordered_map<std::string, int, eng::IgnoreCaseHash, eng::IgnoreCaseEqual> bundles;
    bundles["Ui_Main"] = 3;
    EXPECT_EQ(bundles.count("ui_main"), 1u);
    EXPECT_EQ(bundles.find(std::string_view("UI_MAIN"))->second, 3);
}

TEST(TextSplit, KeepsEmptyPiecesUnlessAsked) {
    using V = std::vector<std::string>;
    // Kept empties mean one piece more than there are separators, so an empty text still gives one
    // piece.
    EXPECT_EQ(eng::Split("a,b,,c", ','), (V{"a", "b", "", "c"}));
    EXPECT_EQ(eng::Split("", ','), (V{""}));
    EXPECT_EQ(eng::Split(",", ','), (V{"", ""}));
    EXPECT_EQ(eng::Split("a,b,,c,", ',', true), (V{"a", "b", "c"}));
    EXPECT_EQ(eng::Split("", ',', true), V{});
    EXPECT_EQ(eng::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(eng::Trim("   "), "");
}

TEST(TextParse, IntegersNeverThrow) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"42", 42}, {" -7 ", -7}, {"+3", 3}, {"007", 7}, {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
        {"12a", std::nullopt}, {"1 2", std::nullopt}, {"+-1", std::nullopt}, {"0x10", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::ParseInt(c.text), c.value) << '"' << c.text << '"';
    // The lowest value has no positive counterpart in 64 bits, so parsing the digits first and
    // negating afterwards would overflow.
    EXPECT_EQ(eng::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(eng::ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(TextParse, FloatsNeverThrow) {
    struct Case {
        const char* text;
        // Compared exactly, which works because the finite values here are exact in binary.
        std::optional<float> value;
    } cases[] = {
        {"1.5", 1.5f}, {"-0.25", -0.25f}, {".5", 0.5f}, {"5.", 5.0f}, {"1e3", 1000.0f}, {" 2 ", 2.0f},
        {"+7", 7.0f}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"-Infinity", std::nullopt},
        {"1e40", std::nullopt}, {"abc", std::nullopt}, {"1.5x", std::nullopt}, {"", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::ParseFloat(c.text), c.value) << '"' << c.text << '"';
    // Too large for a float, whose maximum is about 3.4e38, yet in range for a double.
    EXPECT_EQ(eng::ParseDouble("1e40"), 1e40);
    EXPECT_EQ(eng::ParseDouble("0.1"), 0.1);
}

} // namespace
