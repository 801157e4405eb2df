// The platform manifest: dependencies of every level, in load order, each once.
#include <gtest/gtest.h>

#include "engine/res/BundleManifest.h"

using eng::res::BundleManifest;
using List = std::vector<std::string>;

namespace {

BundleManifest Sample() {
    BundleManifest m;
    // map -> login -> common; map -> font; login -> font (a diamond); ui -> ui (itself)
    m.Add("Map_Create.bundle", {"atlas_login.bundle", "font.bundle"});
    m.Add("atlas_login.bundle", {"Atlas_Common.bundle", "font.bundle"});
    m.Add("atlas_common.bundle", {});
    m.Add("font.bundle", {});
    m.Add("ring_a.bundle", {"ring_b.bundle"});
    m.Add("ring_b.bundle", {"ring_c.bundle"});
    m.Add("ring_c.bundle", {"ring_a.bundle"});
    m.Add("self.bundle", {"self.bundle", "ghost.bundle"});
    return m;
}

TEST(BundleManifestTest, DependenciesOfEveryLevelComeBeforeTheirUsersEachOnce) {
    BundleManifest m = Sample();
    struct Case {
        const char* bundle;
        List all;
    } cases[] = {
        {"map_create.bundle", {"atlas_common.bundle", "font.bundle", "atlas_login.bundle"}},
        {"MAP_CREATE.BUNDLE", {"atlas_common.bundle", "font.bundle", "atlas_login.bundle"}},
        {"atlas_login.bundle", {"atlas_common.bundle", "font.bundle"}},
        {"font.bundle", {}},
        {"unknown.bundle", {}},
        // A cycle is cut where it closes; the bundle never depends on itself.
        {"ring_a.bundle", {"ring_c.bundle", "ring_b.bundle"}},
        {"ring_b.bundle", {"ring_a.bundle", "ring_c.bundle"}},
        // An unlisted dependency counts, with no dependencies of its own.
        {"self.bundle", {"ghost.bundle"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.GetAllDependencies(c.bundle), c.all) << c.bundle;
    EXPECT_EQ(m.GetDirectDependencies("map_create.bundle"), (List{"atlas_login.bundle", "font.bundle"}));
    EXPECT_TRUE(m.Has("Atlas_Common.Bundle"));
    EXPECT_EQ(m.GetAllAssetBundles().front(), "atlas_common.bundle");
}

TEST(BundleManifestTest, EncodesAndRefusesDamagedBytes) {
    BundleManifest m = Sample();
    std::vector<uint8_t> bytes = m.Encode();
    auto back = BundleManifest::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);

    std::string error;
    for (size_t cut : {size_t{0}, size_t{5}, bytes.size() / 2, bytes.size() - 1}) {
        std::vector<uint8_t> shorter(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut));
        EXPECT_FALSE(BundleManifest::Decode(shorter, &error)) << cut;
    }
    auto padded = bytes;
    padded.push_back(0);
    EXPECT_FALSE(BundleManifest::Decode(padded, &error));
    auto huge = bytes;
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF; // entry count far beyond the data
    EXPECT_FALSE(BundleManifest::Decode(huge, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
