// Rotation conversions and the seeded generator.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace eng {
namespace {

TEST(Quat, EulerRoundTripsAndRotates) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 350, 200}, {89, 10, 0}, {0, 0, 270}};
    for (Vec3 e : cases) {
        Quat q = Quat::FromEuler(e);
        Quat back = Quat::FromEuler(q.ToEuler());
        // The angle between the two rotations is compared, not the Euler numbers, because
        // different triples can name the same turn: 350 about y equals -10.
        EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    Vec3 v = Quat::FromEuler({0, 90, 0}) * Vec3{0, 0, 1};
    EXPECT_NEAR(v.x, 1, 1e-5f);
    EXPECT_NEAR(v.z, 0, 1e-5f);
    // z is applied before x: (90 about x) after (90 about z) sends +x to +z.
    Vec3 w = Quat::FromEuler({90, 0, 90}) * Vec3{1, 0, 0};
    EXPECT_NEAR(w.z, 1, 1e-5f);
}

TEST(Vec, Basics) {
    EXPECT_FLOAT_EQ(Vec3::Distance({0, 0, 0}, {3, 4, 0}), 5);
    // The factor 2 is held to 1, so the result is the end point and not {20, 20, 20}.
    EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {10, 10, 10}, 2), (Vec3{10, 10, 10}));
    EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vec3{3, 0, 0}));
    EXPECT_EQ(Vec2(1, 2) * 2 + Vec2(1, 1), Vec2(3, 5));
    EXPECT_TRUE(Rect(0, 0, 10, 10).Contains({5, 5}));
    // The right edge counts as outside: x = 10 fails although x = 5 passes.
    EXPECT_FALSE(Rect(0, 0, 10, 10).Contains({10, 5}));
}

TEST(Random, SameSeedSameSequence) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i)
        a.push_back(Random::Range(0, 1000));
    Random::Seed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), a[static_cast<size_t>(i)]);
}

TEST(Random, RangesStayInBounds) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(1, 8); // the loading backgrounds 1..7
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 8);
        seen.insert(v);
        float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        // The float form is allowed to return its upper bound, while the int form above must stay
        // below 8.
        float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The span here is 2^32 - 1, which a signed 32-bit int cannot hold, so subtracting the bounds
    // as int would overflow.
    int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

} // namespace
} // namespace eng
