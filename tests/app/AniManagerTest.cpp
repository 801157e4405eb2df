/*
 * Drives one animator through AniManager and reads back what it played. The steps build on each
 * other: the stun set halfway is what holds back the hurt that follows it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "src/app/AniManager.h"
#include "tests/app/UiFixture.h"

namespace Devozaz::test {
namespace {

TEST_F(UiAppTest, AnimationActions) {
    AniManager* ani = AniManager::instance();
    auto* a = eng::GameObject::Create("Hero")->AddComponent<eng::Animator>();
    ani->DoAct(a, Act::none);
    EXPECT_TRUE(a->played().empty());
    ani->DoAct(a, Act::attack);
    EXPECT_EQ(a->currentState(), "attack");

    ani->BreakAct(a, Act::hurt);
    ani->BreakAct(a, Act::hurt);
    EXPECT_EQ(a->PlayCount("hurt"), 2); // restarts even while playing
    ani->DoAct(a, Act::stun, true);
    ani->BreakAct(a, Act::hurt);
    EXPECT_EQ(a->PlayCount("hurt"), 2); // stunned: kept in the stunned pose

    ani->DoAct(a, Act::speed, 1.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.0f);
    // BreakAct leaves the count at 0 on the disabled animator, while DoAct right after it still
    // plays the skill. The test has not lifted the stun by then either.
    a->SetEnabled(false);
    ani->BreakAct(a, Act::skill);
    EXPECT_EQ(a->PlayCount("skill"), 0);
    ani->DoAct(a, Act::skill);
    EXPECT_EQ(a->PlayCount("skill"), 1);
    ani->ChangeSpeed(a, 2.0f);
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    ani->DoAct(nullptr, Act::attack); // no animator: nothing
}

} // namespace
} // namespace Devozaz::test
