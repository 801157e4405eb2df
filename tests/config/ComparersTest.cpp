/*
 * Checks the comparer objects that stand in for both the hash and the equality of a
 * std::unordered_map. Each test asks Equals and GetHashCode directly first, then uses the comparer
 * in a real map, where a mistake in either would split or merge keys.
 */
#include "src/config/comparers/EnumComparers.h"
#include "src/config/comparers/LowerStringComparer.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

namespace Devozaz {
namespace {

enum class Kind8 : uint8_t { A = 1, B = 2 };
enum class Kind32 : int32_t { Hp = 1, Attack = 2 };

TEST(EnumComparers, CompareByNumberAndHashToTheNumber) {
    AttributeTypeComparer c;
    EXPECT_TRUE(c.Equals(Kind32::Hp, Kind32::Hp));
    EXPECT_FALSE(c.Equals(Kind32::Hp, Kind32::Attack));
    EXPECT_EQ(c.GetHashCode(Kind32::Attack), 2);
    EXPECT_EQ(c.GetHashCode(static_cast<Kind32>(-7)), -7);
    EXPECT_EQ(XmlTypeComparer().GetHashCode(Kind8::B), 2);

    // A value outside the members is still a key of its own.
    std::unordered_map<Kind32, float, AttributeTypeComparer, AttributeTypeComparer> attrs;
    attrs[Kind32::Hp] = 1.5f;
    attrs[static_cast<Kind32>(999)] = 2.5f;
    // Finds the entry made above instead of adding one: 1.5 + 1.0 gives 2.5 and the size stays 2.
    attrs[Kind32::Hp] += 1.0f;
    EXPECT_EQ(attrs.size(), 2u);
    EXPECT_FLOAT_EQ(attrs[Kind32::Hp], 2.5f);
    EXPECT_FLOAT_EQ(attrs[static_cast<Kind32>(999)], 2.5f);
    // count does not insert, whereas operator[] would add the very key that is asked about.
    EXPECT_EQ(attrs.count(Kind32::Attack), 0u);
}

TEST(LowerStringComparer, BundleNamesIgnoreLetterCaseOnly) {
    LowerStringComparer c;
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"Map_MainCity", "map_maincity", true}, {"ICON_L1", "icon_l1", true}, {"", "", true},
        {"Icon_l1", "Icon_l2", false},          {"abc", "abcd", false},       {"a_b", "a-b", false},
        {"Ä", "ä", false}, // outside A-Z bytes must match exactly
        {"[", "{", false},  // 0x5B and 0x7B differ by 32 but are not letters
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.a) + " / " + k.b);
        EXPECT_EQ(c.Equals(k.a, k.b), k.equal);
        // Equal names must share a hash or a map could miss them; unequal ones may collide, so
        // their hashes are not compared.
        if (k.equal) {
            EXPECT_EQ(c.GetHashCode(k.a), c.GetHashCode(k.b));
        }
    }

    std::unordered_map<std::string, int, LowerStringComparer, LowerStringComparer> bundles;
    bundles["Map_Create"] = 1;
    bundles["MAP_CREATE"] = 2;
    bundles["Map_Create2"] = 3;
    EXPECT_EQ(bundles.size(), 2u);
    EXPECT_EQ(bundles["map_create"], 2);
}

} // namespace
} // namespace Devozaz
