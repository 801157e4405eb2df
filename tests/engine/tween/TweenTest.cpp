/*
 * Checks tweens by stepping a test driver a fixed tenth of a second at a time and reading the
 * object's transform between steps. The fixture holds the driver and one object that carries the
 * tweens, so Tween::Count and Tween::Stop on that object report or end what still runs. The last
 * test samples the easing curves directly, with no driver.
 */
#include <gtest/gtest.h>

#include "engine/backend/TestDriver.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace eng {
namespace {

class TweenTest : public ::testing::Test {
protected:
    TestDriver driver{0.1f};
    Ref<GameObject> obj = GameObject::Create("Thing");
};

TEST_F(TweenTest, MoveReachesItsTargetAfterDelayAndCompletesOnce) {
    int done = 0;
    Tween::MoveTo(obj.Get(), {10, 0, 0}, 1.0f).Ease(EaseType::Linear).Delay(0.5f).OnComplete([&] { ++done; });
    // Five steps of 0.1 s only use up the 0.5 s delay, so x is still 0. Five more are half of the
    // 1 s move, hence 5.
    driver.Step(5);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 0.0f);
    driver.Step(5);
    EXPECT_NEAR(obj->transform().position().x, 5.0f, 1e-3f);
    driver.Step(10);
    EXPECT_FLOAT_EQ(obj->transform().position().x, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::Count(obj.Get()), 0);
}

TEST_F(TweenTest, PingPongLoopsEndAtTheStart) {
    Tween::ScaleTo(obj.Get(), {2, 2, 2}, 0.5f).Ease(EaseType::Linear).Loops(LoopType::PingPong, 2);
    driver.Step(5);
    EXPECT_NEAR(obj->transform().localScale().x, 2.0f, 1e-3f);
    // Two legs of 0.5 s end at 1.0 s. The eleventh step in all goes past that, so rounding in the
    // summed time cannot leave the tween running.
    driver.Step(6);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1.0f);
    EXPECT_EQ(Tween::Count(obj.Get()), 0);
}

TEST_F(TweenTest, PunchAndShakeComeBackToRest) {
    Random::Seed(7);
    obj->transform().SetLocalPosition({1, 1, 0});
    Tween::PunchPosition(obj.Get(), {5, 0, 0}, 1.0f);
    Tween::ShakeScale(obj.Get(), {0.5f, 0.5f, 0.5f}, 1.0f);
    driver.Step(3);
    EXPECT_NE(obj->transform().localPosition().x, 1.0f);
    driver.Step(10);
    // Exact equality on purpose: the end must restore the resting values, not just come near them.
    EXPECT_EQ(obj->transform().localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(obj->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, ValueAndStopAll) {
    float last = -1;
    Tween::ValueTo(obj.Get(), 0.0f, 100.0f, 1.0f, [&](float v) { last = v; }).Ease(EaseType::Linear);
    Tween::RotateBy(obj.Get(), {0, 90, 0}, 1.0f).Local();
    driver.Step(3);
    EXPECT_NEAR(last, 30.0f, 1e-3f);
    // Ends both tweens on the object. Ten more steps would otherwise have carried the value on to
    // 100.
    Tween::Stop(obj.Get());
    driver.Step(10);
    EXPECT_NEAR(last, 30.0f, 1e-3f);
    EXPECT_EQ(Tween::Count(obj.Get()), 0);
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    // Walks the enum by number, so a curve declared after Spring would not be covered.
    for (int i = 0; i <= static_cast<int>(EaseType::Spring); ++i) {
        auto e = static_cast<EaseType>(i);
        EXPECT_NEAR(Ease(e, 0.0f), 0.0f, 1e-4f) << EaseName(e);
        EXPECT_NEAR(Ease(e, 1.0f), 1.0f, 1e-4f) << EaseName(e);
    }
    EXPECT_EQ(ParseEase("outback"), EaseType::OutBack);
    EXPECT_GT(Ease(EaseType::OutBack, 0.7f), 1.0f);
}

} // namespace
} // namespace eng
