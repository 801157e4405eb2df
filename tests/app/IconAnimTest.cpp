#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/app/HierarchyDebug.h"
#include "src/app/IconAnim.h"
#include "tests/app/WidgetFixture.h"

namespace Devozaz::test {
namespace {

class IconAnimTest : public WidgetShellTest {
protected:
    void SetUp() override {
        WidgetShellTest::SetUp();
        eng::ui::Node icon = Root("Icon");
        icon.Sprite("icon");
        sprite = icon.Get<eng::ui::Sprite>();
        anim = icon.Add<IconAnim>();
    }
    int AlphaTweens() const {
        return static_cast<int>(anim->gameObject()->GetComponents<eng::ui::TweenAlpha>().size());
    }
    eng::ui::Sprite* sprite = nullptr;
    IconAnim* anim = nullptr;
};

TEST_F(IconAnimTest, PulseSwingsBetweenFullAndHalfOpacity) {
    anim->PlayAlpha(0.5f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    driver.Advance(0.25f);
    EXPECT_NEAR(sprite->alpha(), 0.75f, 0.03f);
    driver.Advance(0.3f);
    EXPECT_LT(sprite->alpha(), 0.6f); // on its way back up from half
    driver.Advance(0.5f);
    EXPECT_GT(sprite->alpha(), 0.9f);
    EXPECT_EQ(AlphaTweens(), 1);
}

TEST_F(IconAnimTest, StopDuringTheFadeDownEndsAtFullOpacity) {
    anim->PlayAlpha(0.5f);
    driver.Advance(0.25f);
    anim->StopAlpha();
    driver.Advance(0.1f);
    EXPECT_LT(sprite->alpha(), 0.75f); // the running half cycle goes on
    driver.Advance(0.3f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    driver.Advance(1.0f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
}

TEST_F(IconAnimTest, ScaleThrobKeepsAnExistingTweensDuration) {
    auto* existing = anim->gameObject()->AddComponent<eng::ui::TweenScale>();
    existing->duration = 2.0f;
    existing->SetEnabled(false);
    anim->PlayScale(0.5f, 1.2f);
    EXPECT_FLOAT_EQ(anim->useTime, 0.5f);
    EXPECT_EQ(anim->gameObject()->GetComponents<eng::ui::TweenScale>().size(), 1u);
    EXPECT_FLOAT_EQ(existing->duration, 2.0f);
    EXPECT_EQ(existing->from, eng::Vec3(1.2f, 1.2f, 1.2f));
    EXPECT_EQ(existing->style, eng::ui::TweenStyle::PingPong);
    driver.Advance(1.0f);
    EXPECT_NEAR(anim->transform().localScale().x, 1.1f, 0.02f); // half way through a 2 s swing
    anim->StopScale();
    EXPECT_EQ(anim->transform().localScale(), eng::Vec3::One());
    EXPECT_FALSE(existing->enabled());
    driver.Step(5);
    EXPECT_EQ(anim->transform().localScale(), eng::Vec3::One());
}

TEST_F(IconAnimTest, RockingStaysWithinPlusMinusR) {
    anim->PlayRotate(0.3f, 10.0f);
    float lo = 1000, hi = -1000;
    for (int i = 0; i < 60; ++i) {
        driver.Step();
        float z = anim->transform().localEulerAngles().z;
        if (z > 180) z -= 360;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    EXPECT_NEAR(lo, -10.0f, 0.5f);
    EXPECT_NEAR(hi, 10.0f, 0.5f);
    anim->StopRotate();
    EXPECT_EQ(anim->transform().localRotation(), eng::Quat::Identity());
    EXPECT_FALSE(anim->gameObject()->GetComponent<eng::ui::TweenRotation>()->enabled());
}

class FlipTest : public WidgetShellTest {
protected:
    void SetUp() override {
        WidgetShellTest::SetUp();
        eng::ui::Node card = Root("Card");
        front = card.Child("Front").go();
        back = card.Child("Back").go();
        flip = card.Add<TweenFlipCARDS>();
        flip->positive = front->Self();
        flip->reverse = back->Self();
        flip->endCallBack = [this] { ++ended; };
        driver.Step();
    }
    float Yaw(eng::GameObject* o) {
        float y = o->transform().localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    eng::GameObject* front = nullptr;
    eng::GameObject* back = nullptr;
    TweenFlipCARDS* flip = nullptr;
    int ended = 0;
};

TEST_F(FlipTest, TurnsTheFrontAwayThenTheBackIn) {
    EXPECT_TRUE(front->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    EXPECT_NEAR(Yaw(back), 90.0f, 1e-3f);
    flip->play();
    driver.Advance(0.25f);
    EXPECT_NEAR(Yaw(front), 45.0f, 3.0f);
    driver.Advance(0.3f);
    EXPECT_FALSE(front->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(ended, 0);
    driver.Advance(0.5f);
    EXPECT_NEAR(Yaw(back), 0.0f, 0.5f);
    EXPECT_EQ(ended, 1);
}

TEST_F(FlipTest, PlayingAgainRestartsAndEndsOnce) {
    flip->play();
    driver.Advance(0.2f);
    flip->play();
    EXPECT_TRUE(front->activeSelf());
    driver.Advance(0.9f); // past when the first flip would have ended
    EXPECT_EQ(ended, 0);
    driver.Advance(0.2f);
    EXPECT_EQ(ended, 1);
    driver.Advance(2.0f);
    EXPECT_EQ(ended, 1);
    flip->del();
    EXPECT_EQ(front->GetComponent<eng::ui::TweenRotation>(), nullptr);
    EXPECT_EQ(back->GetComponent<eng::ui::TweenRotation>(), nullptr);
}

TEST_F(WidgetShellTest, RemoveUiFindsUnusedTexturesAndSpritePaths) {
    eng::ui::Node root = Root("Window");
    auto* tool = root.Add<RemoveUI>();
    eng::ui::Node panel = root.Child("Panel");
    panel.Child("Icon").Sprite("gold");
    panel.Child("Frame").Sprite("frame");
    root.Child("Hidden").Active(false).Child("Gold2").Sprite("gold");
    auto tex = [](const char* n) { return std::make_shared<eng::Texture2D>(2, 2, n); };
    auto gold = tex("gold");
    tool->allTexture = {gold, tex("frame"), gold, tex("unused")};
    tool->begin = true;
    tool->spriteName = "gold";
    tool->find = true;
    eng::LogCapture log;
    driver.Step();
    // Two sprites name "gold": both of its slots go; "frame" goes; "unused" stays.
    ASSERT_EQ(tool->allTexture.size(), 4u);
    EXPECT_EQ(tool->allTexture[0], nullptr);
    EXPECT_EQ(tool->allTexture[1], nullptr);
    EXPECT_EQ(tool->allTexture[2], nullptr);
    ASSERT_NE(tool->allTexture[3], nullptr);
    EXPECT_EQ(tool->allTexture[3]->name(), "unused");
    EXPECT_TRUE(log.Contains("Window/Panel/Icon"));
    EXPECT_TRUE(log.Contains("Window/Hidden/Gold2"));
    EXPECT_FALSE(tool->begin);
    EXPECT_FALSE(tool->find);

    // One sprite empties one slot only.
    tool->allTexture = {gold, gold};
    eng::Object::DestroyImmediate(driver.Find("Window/Hidden").Get());
    tool->begin = true;
    driver.Step();
    EXPECT_EQ(tool->allTexture[0], nullptr);
    EXPECT_EQ(tool->allTexture[1], gold);
}

} // namespace
} // namespace Devozaz::test
