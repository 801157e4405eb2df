/*
 * Checks small effect components that animate sprites, textures, transforms and particles, by
 * stepping frames or advancing time and comparing the result with values worked out by hand. Some
 * components act once on activation, so their node stays inactive until the fields are set;
 * several of these then remove themselves, which is checked one frame later. Others work every
 * frame, so tests sample them after a known number of frames or seconds. Layout and screen-size
 * checks run once for each row of a parameter table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/res/Atlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "src/app/EffectWidgets.h"
#include "tests/app/WidgetFixture.h"
#include "tests/support/CaseName.h"

namespace Devozaz::test {
namespace {

class EffectWidgetsTest : public WidgetShellTest {
protected:
    // Each call makes a new Material, so two renderers in one test never start out sharing one and
    // a change seen on one cannot come from the other.
    eng::Renderer* WithRenderer(eng::GameObject* o) {
        auto* r = o->AddComponent<eng::Renderer>();
        r->SetSharedMaterial(std::make_shared<eng::Material>());
        return r;
    }
};

TEST_F(EffectWidgetsTest, SpriteSheetRunsItsFramesInNumericOrder) {
    auto atlas = std::make_shared<eng::ui::Atlas>("Fx");
    // Added out of order on purpose. Sorting as plain text would put fire_10 before fire_2, and
    // smoke_1 must be dropped because it lacks the "fire_" prefix.
    for (const char* n : {"fire_10", "fire_2", "fire_1", "smoke_1"}) atlas->AddSprite(n, 10, 10);
    eng::ui::Node fx = Root("Fx");
    fx.Sprite("none", atlas);
    auto* seq = fx.Add<SpriteSheetSequence>();
    seq->sprite = "fire_";
    driver.Step();
    EXPECT_EQ(seq->nameList, (std::vector<std::string>{"fire_1", "fire_2", "fire_10"}));
    EXPECT_EQ(seq->max, 3);
    std::vector<std::string> shown;
    for (int i = 0; i < 13; ++i) {
        driver.Step();
        shown.push_back(fx.Get<eng::ui::Sprite>()->spriteName());
    }
    // After the first change each frame holds for two frames, in the order 1, 2, 10, 1, ...
    size_t start = 0;
    while (shown[start] == "none") ++start;
    // The sprite may still show "none" in the first sample, but no longer than that.
    ASSERT_LE(start, 1u);
    const std::vector<std::string> order{"fire_1", "fire_2", "fire_10"};
    // Comparison begins at whichever frame is seen first, not necessarily fire_1. An unknown name
    // gives index 3, which wraps to fire_1 and fails the first comparison.
    size_t at = std::find(order.begin(), order.end(), shown[start]) - order.begin();
    // Takes the samples in pairs. With 13 of them, a start of 0 or 1 both give six pairs, two full
    // rounds of the three frames; the bound keeps i + 1 inside the vector.
    for (size_t i = start; i + 1 < shown.size(); i += 2) {
        EXPECT_EQ(shown[i], order[at % 3]) << i;
        EXPECT_EQ(shown[i + 1], order[at % 3]) << i;
        ++at;
    }
}

TEST_F(EffectWidgetsTest, SpriteSheetWithoutMatchingFramesLeavesTheSprite) {
    auto atlas = std::make_shared<eng::ui::Atlas>("Fx");
    atlas->AddSprite("smoke_1", 10, 10);
    eng::ui::Node fx = Root("Fx");
    fx.Sprite("smoke_1", atlas);
    fx.Add<SpriteSheetSequence>()->sprite = "fire_";
    driver.Step(6);
    EXPECT_EQ(fx.Get<eng::ui::Sprite>()->spriteName(), "smoke_1");
}

// A scale of 0.25 by 0.5 means four columns and two rows. Cell n lies at column n % 4 and row n /
// 4, so cell 5 has the offset (0.25, 0.5).
TEST_F(EffectWidgetsTest, TextureSheetRunsAlongTheRowsThenDown) {
    eng::GameObject* o = Root("Sheet").go();
    auto* r = WithRenderer(o);
    auto* seq = o->AddComponent<TextureSequence>();
    driver.Step();
    EXPECT_EQ(r->material()->GetTextureScale("_MainTex"), eng::Vec2(0.25f, 0.5f));
    // Starts at cell 1, since cell 0 is current after the first frame. Nine entries run through
    // cell 7, wrap to (0, 0) and go one further.
    const std::vector<eng::Vec2> cells{{0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {0, 0.5f}, {0.25f, 0.5f},
                                       {0.5f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0.25f, 0}};
    for (const eng::Vec2& cell : cells) {
        driver.Step(2);
        EXPECT_EQ(r->material()->GetTextureOffset("_MainTex"), cell);
    }
    // A delta of 0 stops the sequence; at two frames a cell, the ten frames below would otherwise
    // move it on by five.
    seq->delta = 0;
    eng::Vec2 held = r->material()->GetTextureOffset("_MainTex");
    driver.Step(10);
    EXPECT_EQ(r->material()->GetTextureOffset("_MainTex"), held);
}

// Expected local positions of four children, 90 degrees apart on a ring of radius 10. Child 0 is
// at the top both ways; the flag decides whether child 1 goes to the right, (10, 0), or to the
// left, (-10, 0).
struct CircleCase {
    bool rightOrLeftWay;
    std::vector<eng::Vec2> at;
};

class MakeCircleTest : public EffectWidgetsTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(MakeCircleTest, PlacesTheChildrenOnARing) {
    eng::ui::Node ring = Root("Ring");
    for (int i = 0; i < 4; ++i) ring.Child(std::to_string(i));
    ring.Add<MakeCircle>()->rightOrLeftWay = GetParam().rightOrLeftWay;
    driver.Step();
    for (int i = 0; i < 4; ++i) {
        eng::Vec3 p = ring.go()->GetChild(i)->transform().localPosition();
        EXPECT_NEAR(p.x, GetParam().at[i].x, 1e-4f) << i;
        EXPECT_NEAR(p.y, GetParam().at[i].y, 1e-4f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, MakeCircleTest,
                         ::testing::Values(CircleCase{true, {{0, 10}, {10, 0}, {0, -10}, {-10, 0}}},
                                           CircleCase{false, {{0, 10}, {-10, 0}, {0, -10}, {10, 0}}}),
                         [](const auto& info) { return ::testsupport::CaseName(info.param.rightOrLeftWay ? "RightWay" : "LeftWay"); });

// Both divisors equal 1.77 divided by the aspect ratio: 1.77 / (1280 / 720) = 0.995625 and 1.77 /
// (1024 / 768) = 1.3275. A narrower screen therefore gets smaller particles.
struct EffectSizeCase {
    int width, height;
    float divisor;
};

class ChangeEffectSizeTest : public EffectWidgetsTest, public ::testing::WithParamInterface<EffectSizeCase> {};

TEST_P(ChangeEffectSizeTest, ScalesParticlesToTheScreenAndRemovesItself) {
    eng::Device::SetResolution(GetParam().width, GetParam().height, true);
    eng::ui::Node fx = Root("Fx");
    fx.Active(false);
    auto* top = fx.Add<eng::ParticleSystem>();
    top->startSize = 2.0f;
    auto* deep = fx.Child("Spark").Add<eng::ParticleSystem>();
    fx.Add<ChangeEffectSize>();
    fx.Active(true);
    // Sizes are already changed on activation, before any frame. On the 1024 × 768 screen 2
    // becomes about 1.507, and the child, left at its default of 1, about 0.753.
    EXPECT_NEAR(top->startSize, 2.0f / GetParam().divisor, 1e-5f);
    EXPECT_NEAR(deep->startSize, 1.0f / GetParam().divisor, 1e-5f);
    driver.Step();
    EXPECT_EQ(fx.Get<ChangeEffectSize>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, ChangeEffectSizeTest,
                         ::testing::Values(EffectSizeCase{1280, 720, 0.995625f}, EffectSizeCase{1024, 768, 1.3275f}),
                         [](const auto& info) { return ::testsupport::CaseName("Screen", info.param.width, info.param.height); });

TEST_F(EffectWidgetsTest, RenderQueueFixesApplyOnceAndGo) {
    eng::ui::Node fx = Root("Fx");
    fx.Active(false);
    auto* own = WithRenderer(fx.go());
    // Two levels down, so the queue has to reach deeper descendants and not just direct children.
    auto* below = WithRenderer(fx.Child("Part").Child("Leaf").go());
    fx.Add<ChangeRenderQueueAll>()->queue = 3300;
    fx.Active(true);
    EXPECT_EQ(own->material()->renderQueue, 3300);
    EXPECT_EQ(below->material()->renderQueue, 3300);

    eng::ui::Node single = Root("Single");
    single.Active(false);
    auto* r = WithRenderer(single.go());
    single.Add<ChangeRenderQueue>()->queue = 3010;
    single.Active(true);
    EXPECT_EQ(r->material()->renderQueue, 3010);
    driver.Step();
    EXPECT_EQ(fx.Get<ChangeRenderQueueAll>(), nullptr);
    EXPECT_EQ(single.Get<ChangeRenderQueue>(), nullptr);
}

// The fade is linear over three seconds, so 1.5 seconds leave an alpha of 0.5. Begin() also
// activates the node, and calling it halfway puts alpha back to 1 and starts the time again.
TEST_F(EffectWidgetsTest, AlphaTweenFadesOverItsDurationAndRestartsOnBegin) {
    eng::ui::Node tip = Root("Tip");
    auto* fade = tip.Add<AlphaTween>();
    ASSERT_TRUE(fade->canvasGroup);
    tip.Active(false);
    fade->Begin();
    EXPECT_TRUE(tip.go()->activeSelf());
    driver.Advance(1.5f);
    EXPECT_NEAR(fade->canvasGroup->alpha(), 0.5f, 0.02f);
    fade->Begin();
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 1.0f);
    driver.Advance(1.5f);
    EXPECT_NEAR(fade->canvasGroup->alpha(), 0.5f, 0.02f);
    // 1.5 + 2.0 seconds pass the three-second end. After that alpha keeps its last value and the
    // node stays active, so hiding it is left to the caller.
    driver.Advance(2.0f);
    EXPECT_TRUE(fade->isOver);
    float last = fade->canvasGroup->alpha();
    EXPECT_LT(last, 0.02f);
    driver.Step(5);
    EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), last);
    EXPECT_TRUE(tip.go()->activeSelf());
}

TEST_F(EffectWidgetsTest, SpinnersTurnAtTheirRate) {
    eng::ui::Node spin = Root("Spin");
    spin.Add<AutoRotate>()->speed = {0, 90, 0};
    eng::ui::Node busy = Root("Busy");
    busy.Add<sdk::AutoRotate>();
    driver.Advance(0.5f);
    // 90 degrees a second for half a second give 45.
    EXPECT_NEAR(spin.go()->transform().eulerAngles().y, 45.0f, 0.5f);
    float z = busy.go()->transform().eulerAngles().z;
    // -135 degrees in half a second is a rate of -270 a second. Adding 720 before fmod makes the
    // angle positive, so -135 and 225 both come out as 225.
    EXPECT_NEAR(std::fmod(z + 720.0f, 360.0f), 225.0f, 0.5f); // -135 degrees
}

// The node starts with a tilt of 20 degrees and has a z speed of 30, which would add 5 degrees in
// ten frames. With worldY set, x and z must both end at 0 all the same.
TEST_F(EffectWidgetsTest, AutoRotateInWorldYawKeepsTheModelUpright) {
    eng::ui::Node spin = Root("Spin");
    spin.go()->transform().SetLocalEulerAngles({20, 0, 0});
    auto* r = spin.Add<AutoRotate>();
    r->speed = {0, 0, 30};
    r->worldY = true;
    driver.Step(10);
    eng::Vec3 e = spin.go()->transform().eulerAngles();
    EXPECT_NEAR(std::fmod(std::fabs(e.x), 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(std::fabs(e.z), 360.0f), 0.0f, 1e-3f);
}

TEST_F(EffectWidgetsTest, RandomPlacementStaysInItsRange) {
    for (int i = 0; i < 20; ++i) {
        eng::ui::Node o = Root("R");
        // The ranges have to be set before activation, when the random values are applied.
        o.Active(false);
        auto* p = o.Add<RandomPosition>();
        p->start = {-1, 2, 0};
        p->end = {1, 3, 0};
        auto* rot = o.Add<RandomRotation>();
        rot->start = {0, 0, 0};
        rot->end = {0, 90, 0};
        o.Active(true);
    }
    driver.Step();
    // The nodes were not kept, so they are found again among the scene's roots by their shared
    // name. Both ends of the range have z = 0, so z must be exactly 0.
    for (eng::GameObject* o : eng::World::Current().RootObjects()) {
        if (o->name() != "R") continue;
        eng::Vec3 p = o->transform().localPosition();
        EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y >= 2 && p.y <= 3 && p.z == 0) << p.x << "," << p.y;
        float yaw = o->transform().localEulerAngles().y;
        EXPECT_TRUE(yaw >= 0 && yaw <= 90) << yaw;
    }
}

// Movement is linear: half of the one second gives half of 20. Showing the node again must put it
// back at the start at once, before any frame, and running 0.1 seconds over must not carry it past
// the end.
TEST_F(EffectWidgetsTest, TweenMoveStartsOverEachTimeItIsShown) {
    eng::ui::Node o = Root("Arrow");
    o.Active(false);
    auto* move = o.Add<TweenMove>();
    move->start = {0, 0, 0};
    move->end = {0, 20, 0};
    move->time = 1.0f;
    o.Active(true);
    driver.Advance(0.5f);
    EXPECT_NEAR(o.go()->transform().localPosition().y, 10.0f, 0.5f);
    o.Active(false);
    o.Active(true);
    EXPECT_EQ(o.go()->transform().localPosition(), eng::Vec3(0, 0, 0));
    driver.Advance(1.1f);
    EXPECT_NEAR(o.go()->transform().localPosition().y, 20.0f, 1e-3f);
}

// x and y are speeds in texture widths and heights per second, so after one second the offset
// equals them, sign included.
TEST_F(EffectWidgetsTest, FlowUVScrollsTheTexture) {
    eng::ui::Node o = Root("Water");
    o.Active(false);
    auto* r = WithRenderer(o.go());
    auto* flow = o.Add<FlowUV>();
    flow->x = 0.6f;
    flow->y = -0.3f;
    o.Active(true);
    driver.Advance(1.0f);
    eng::Vec2 off = r->material()->mainTextureOffset();
    EXPECT_NEAR(off.x, 0.6f, 1e-3f);
    EXPECT_NEAR(off.y, -0.3f, 1e-3f);
}

} // namespace
} // namespace Devozaz::test
