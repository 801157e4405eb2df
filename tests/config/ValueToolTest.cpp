/*
 * Pins down the results of the static ValueTool helpers: version numbers, shortened amounts, clock
 * texts, interval division, random draws and screen scaling. Tables pair inputs with expected
 * results, and SCOPED_TRACE names the row that fails. Helpers that read language texts or the
 * screen run in fixtures that reset this shared state before and after a test. The random tests
 * seed the shared generator, record its raw draws, then seed it again and check that the helpers
 * consume the same ones.
 */
#include "src/config/ValueTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/ResetClient.h"

namespace Devozaz {
namespace {

// The number is major * 1000000 + minor * 100000 + third part, so 1.9.0 gives 1000000 + 900000. A
// minor part of 10 carries into the major's place, which makes 1.10.3 equal to 2.0.3. The last row
// sums to 2195300647 and wraps to -2099666649.
TEST(ValueToolCacheVersion, Table) {
    const std::pair<const char*, int32_t> cases[] = {
        {"1.9.0", 1900000},
        {"1.10.3", 2000003},
        {"2.0.3", 2000003},
        {"0.0.0", 0},
        {"1.9.0.7", 1900000}, // parts after the third are ignored
        {" 1. 9 .0", 1900000},
        {"2147.483.647", static_cast<int32_t>(2147u * 1000000u + 483u * 100000u + 647u)}, // wraps in 32 bits
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ValueTool::GetCacheVersion(text), want);
    }
}

// Too few parts, an empty part, stray letters and a part too large for 32 bits throw rather than
// yield a partial number.
TEST(ValueToolCacheVersion, MalformedVersionsFail) {
    for (const char* text : {"", "1", "1.9", "1.9.", "1.x.0", "a.b.c", "1.9.0x", "1.99999999999.0", "1..0"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ValueTool::GetCacheVersion(text), ValueToolError);
    }
}

class ValueToolTexts : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        test::SetLanguageTexts({{-40671, "W"}, {-40672, "Y"}});
    }
    void TearDown() override { testsupport::ResetClient(); }
};

// The units start at 100000 and 100000000 and drop the remainder: 123456 / 10000 gives 12W, and
// 99999999 stays 9999W instead of rounding up to 1Y. The negative amount is printed in full.
TEST_F(ValueToolTexts, CutNum) {
    const std::pair<int64_t, const char*> cases[] = {
        {99999, "99999"},         {100000, "10W"},       {250000000, "2Y"}, {99999999, "9999W"},
        {100000000, "1Y"},        {-5000000, "-5000000"}, {0, "0"},          {123456, "12W"},
    };
    for (const auto& [num, want] : cases) {
        SCOPED_TRACE(num);
        EXPECT_EQ(ValueTool::CutNum(num), want);
    }
}

// Minutes do not fold into hours, so 6000 seconds read 100:00. A negative time reads as zero.
TEST(ValueToolTime, FormatTime) {
    const std::pair<int32_t, const char*> cases[] = {
        {-5, "00:00"}, {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {599, "09:59"},
        {600, "10:00"}, {6000, "100:00"}, {609, "10:09"},
    };
    for (const auto& [s, want] : cases) {
        SCOPED_TRACE(s);
        EXPECT_EQ(ValueTool::GetFormatTime(s), want);
    }
}

// Two digits are a minimum width, not a limit: 360000 / 3600 gives 100 hours.
TEST(ValueToolTime, FormatTimeBig) {
    const std::pair<int32_t, const char*> cases[] = {
        {-1, "00:00:00"}, {3661, "01:01:01"}, {36000, "10:00:00"}, {35999, "09:59:59"},
        {360000, "100:00:00"}, {4200, "01:10:00"}, {3609, "01:00:09"},
    };
    for (const auto& [s, want] : cases) {
        SCOPED_TRACE(s);
        EXPECT_EQ(ValueTool::GetFormatTimeBig(s), want);
    }
}

TEST(ValueToolIntervals, PreLastSplitsIntoWholeIntervalsAndARest) {
    struct Case {
        int32_t pre, sum, intervals, rest;
    };
    const Case cases[] = {
        {300, 1000, 3, 100}, {300, -1000, -3, -100}, {300, 299, 0, 299}, {300, 900, 3, 0}, {-300, 1000, -3, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pre) + " " + std::to_string(c.sum));
        // PreLast takes the sum by reference and leaves the rest in it. Division truncates toward
        // zero, so -1000 by 300 gives -3 and leaves -100.
        int32_t sum = c.sum;
        EXPECT_EQ(ValueTool::PreLast(c.pre, sum), c.intervals);
        EXPECT_EQ(sum, c.rest);
    }
    // A zero interval throws before the caller's sum is changed.
    int32_t sum = 5;
    EXPECT_THROW(ValueTool::PreLast(0, sum), ValueToolError);
    EXPECT_EQ(sum, 5);
}

// Client-side battles draw from the same generator, so each helper takes exactly its draws, in
// their order.
TEST(ValueToolRandom, DrawsComeFromTheSharedGeneratorInOrder) {
    eng::Random::Seed(11);
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(ValueTool::RandomRange(0.0f));
        EXPECT_TRUE(ValueTool::RandomRange(1.0f));
    }

    eng::Random::Seed(12);
    const float u = eng::Random::Range(0.0f, 1.0f);
    const float next = eng::Random::Range(0.0f, 1.0f);
    // Seeding again replays u and next, so the thresholds can sit right at the draws: u itself
    // must fail, and the next float above the second draw must pass.
    eng::Random::Seed(12);
    EXPECT_FALSE(ValueTool::RandomRange(u)) << "true only below t";
    EXPECT_TRUE(ValueTool::RandomRange(std::nextafter(next, 2.0f)));

    // The draws are the radius, then x within that radius, then the sign of y. The size of y
    // follows from the other two, as the point lies at distance r.
    eng::Random::Seed(13);
    const float r = eng::Random::Range(2.0f, 5.0f);
    const float x = eng::Random::Range(-r, r);
    const bool negative = eng::Random::Range(0.0f, 1.0f) >= 0.5f;
    const float after = eng::Random::Value();
    eng::Random::Seed(13);
    const eng::Vec2 p = ValueTool::RandomCircleRange(2.0f, 5.0f);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y < 0.0f, negative);
    EXPECT_NEAR(std::hypot(p.x, p.y), r, 1e-4f);
    EXPECT_EQ(eng::Random::Value(), after) << "three draws, no more";

    // The tolerance covers float rounding at the edges of the ring, and the flags show that both
    // halves are reached.
    bool above = false, below = false;
    for (int i = 0; i < 200; ++i) {
        const eng::Vec2 q = ValueTool::RandomCircleRange(2.0f, 5.0f);
        const float d = std::hypot(q.x, q.y);
        EXPECT_GE(d, 2.0f - 1e-4f);
        EXPECT_LE(d, 5.0f + 1e-4f);
        (q.y < 0.0f ? below : above) = true;
    }
    EXPECT_TRUE(above && below);
}

class ValueToolScreen : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Device::Reset();
    }
    void TearDown() override {
        eng::Device::Reset();
    }
};

TEST_F(ValueToolScreen, UICorrectScalesByTheScreenShapeWithinItsLimit) {
    eng::Device::SetResolution(1280, 960, true); // 4:3: the factor is 960 * 16 / (1280 * 9) = 4/3
    struct Case {
        float f;
        float scale;
    };
    // Below 1/f the factor alone, else the factor times f.
    const Case cases[] = {{0.5f, 4.0f / 3.0f}, {1.0f, 4.0f / 3.0f}, {2.0f, 8.0f / 3.0f}, {0.8f, 4.0f / 3.0f * 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        eng::Transform tf(nullptr);
        // Unequal x and y show that the correction multiplies the existing scale instead of
        // replacing it.
        tf.SetLocalScale({1.0f, 2.0f, 1.0f});
        ValueTool::UICorrect(tf, c.f);
        EXPECT_FLOAT_EQ(tf.localScale().x, c.scale);
        EXPECT_FLOAT_EQ(tf.localScale().y, 2.0f * c.scale);
    }
    EXPECT_FLOAT_EQ(ValueTool::correctValue, 4.0f / 3.0f);

    // Computed once for the run: a later change of screen keeps it.
    eng::Device::SetResolution(1280, 720, true);
    eng::Transform tf(nullptr);
    ValueTool::UICorrect(tf, 1.0f);
    EXPECT_FLOAT_EQ(tf.localScale().x, 4.0f / 3.0f);
}

TEST_F(ValueToolScreen, UICorrectLeavesA16To9ScreenAsItIs) {
    eng::Device::SetResolution(1920, 1080, true);
    eng::Transform tf(nullptr);
    ValueTool::UICorrect(tf, 1.0f);
    EXPECT_FLOAT_EQ(ValueTool::correctValue, 1.0f);
    EXPECT_FLOAT_EQ(tf.localScale().x, 1.0f);
}

} // namespace
} // namespace Devozaz
