// The screen fade's ramps out, in and in-out, and two fades started in one frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Overlay.h"
#include "src/app/ScreenFade.h"
#include "tests/app/UiFixture.h"

namespace Devozaz::test {
namespace {

// AddFade puts the component on the holder and a finished fade removes it again, so Fade()
// returning null is how the tests see that a fade has ended.
class ScreenFadeTest : public UiAppTest {
protected:
    // Runs frames until `seconds` of game time passed, recording the alpha after each frame.
    ScreenFade* Fade() { return holder->GetComponent<ScreenFade>(); }
    eng::Ref<eng::GameObject> holder = eng::GameObject::Create("FadeHolder");
};

TEST_F(ScreenFadeTest, OutStartsAtSixTenthsAndClearsInHalfASecond) {
    driver.SetFrameDelta(0.1f);
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::Out, 0.5f, eng::Color::Black());
    ASSERT_NE(Fade(), nullptr);
    EXPECT_FLOAT_EQ(Fade()->alpha, 1.0f); // fully opaque until the ramp starts
    driver.Step();                         // ramp starts and takes its first step
    // One frame of 0.1 s is a fifth of the 0.5 s ramp, so alpha is 0.6 - 0.12 = 0.48.
    EXPECT_NEAR(Fade()->alpha, 0.6f - 0.6f * 0.2f, 1e-4f);
    std::vector<float> seen;
    // Alpha then falls by 0.12 a frame: 0.48, 0.36, 0.24, 0.12, 0. The limit of 20 ends the loop
    // if the fade never goes.
    while (Fade() && seen.size() < 20) {
        seen.push_back(Fade()->alpha);
        driver.Step();
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);
    EXPECT_EQ(Fade(), nullptr); // removed itself
    EXPECT_LE(seen.size(), 7u);
}

TEST_F(ScreenFadeTest, InOutRisesHoldsAndFalls) {
    driver.SetFrameDelta(0.05f);
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::InOut, 0.4f, 0.2f, 0.3f, eng::Color::White());
    // Full opacity is due at 0.4 s and still held at 0.55 s. The three times add up to 0.9 s, so
    // the fade is gone by 1.05 s.
    driver.Advance(0.4f);
    EXPECT_NEAR(Fade()->alpha, 1.0f, 1e-4f);
    driver.Advance(0.15f);
    EXPECT_FLOAT_EQ(Fade()->alpha, 1.0f); // holding
    driver.Advance(0.5f);
    EXPECT_EQ(Fade(), nullptr);
}

TEST_F(ScreenFadeTest, InReachesFullOpacityThenVanishes) {
    driver.SetFrameDelta(0.05f);
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::In, 0.2f, eng::Color::Red());
    driver.Advance(0.25f);
    // The ramp is over at 0.2 s, but the component stays for a while at full opacity, so the
    // screen doesn't flash clear at once.
    ASSERT_NE(Fade(), nullptr);
    EXPECT_FLOAT_EQ(Fade()->alpha, 1.0f);
    driver.Advance(0.2f);
    EXPECT_EQ(Fade(), nullptr);
}

TEST_F(ScreenFadeTest, ZeroTimeReachesTheEndInTheFirstFrame) {
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::In, 0.0f, eng::Color::Black());
    driver.Step();
    // A time of zero must not spoil the ramp's arithmetic: alpha lands on exactly 1 and the
    // component is still there to be read.
    EXPECT_FLOAT_EQ(Fade()->alpha, 1.0f);
}

TEST_F(ScreenFadeTest, TwoFadesStartedTogetherDrawInTheSecondColour) {
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::Out, 0.5f, eng::Color::Red());
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::Out, 0.5f, eng::Color::Blue());
    // Both fades draw, giving two commands, and both use blue: the colour of the later call
    // replaces that of the earlier one.
    driver.Step();
    eng::OverlayPass pass = eng::OverlayPass::Run();
    ASSERT_EQ(pass.commands().size(), 2u);
    for (const auto& c : pass.commands()) {
        EXPECT_EQ(c.color.b, 1.0f);
        EXPECT_EQ(c.color.r, 0.0f);
        ASSERT_TRUE(c.texture);
        EXPECT_EQ(c.texture->width(), 16);
        EXPECT_EQ(c.texture->filterMode(), eng::FilterMode::Point);
    }
}

} // namespace
} // namespace Devozaz::test
