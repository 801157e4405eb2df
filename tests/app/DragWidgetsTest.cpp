/*
 * Drives the drag, swipe, follow and toggle widgets with simulated pointer input and stepped
 * frames, then checks what they did to the scene. A test builds its nodes, sets the widget's
 * fields, sends input through the event system or calls the drag hooks directly, steps the driver
 * so that per-frame code runs, and reads back transforms, active flags or recorded callbacks. The
 * formation tests also share static state of the window and the player data, which their SetUp
 * fills again before each test. Nodes whose widget acts on activation are kept inactive until its
 * fields are set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "src/app/DragWidgets.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/HeroData.h"
#include "engine/res/Templates.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "tests/app/WidgetFixture.h"

namespace Devozaz::test {
namespace {

using eng::ui::EventSystem;

class DragWidgetsTest : public WidgetShellTest {
protected:
    // A touchable 100 × 100 widget at the centre of the screen.
    eng::ui::Node Touchable(const std::string& name) {
        eng::ui::Node n = Root(name);
        n.Widget(100, 100).Touchable();
        return n;
    }
    // Half of 1280 × 720. Presses and moves are given relative to this point, so they start on a
    // Touchable node.
    static constexpr eng::Vec2 kCentre{640, 360};
};

// ---- line-up drag

class DragAvataTest : public DragWidgetsTest {
protected:
    // The order counts: hero 11 is in the player data and the template is registered before the
    // window is instantiated and opened with him in the line-up.
    void SetUp() override {
        DragWidgetsTest::SetUp();
        NetData::playerData = std::make_shared<PlayerData>();
        auto hero = std::make_shared<HeroData>(11, 1, 1, 0, 0);
        hero->have = true;
        NetData::playerData->heroList.Set(11, hero);
        RegisterFightChangeTemplate();
        window = eng::Templates::Instantiate(GameUIFightChange::TemplateName);
        // Hero 11 stands at index 3 of the six places, which is why the holder, the slot marks and
        // unitList are all read at index 3.
        GameUIFightChange::ButtonOpen(BattleType::Normal, {0, 0, 0, 11, 0, 0}, nullptr, {});
        // The holder of site 3 with a model in it.
        eng::GameObject* holder = GameUIFightChange::instance()->avataMyList[3].Get();
        eng::GameObject::Create("role_1001", holder->Self());
        drag = holder->GetComponent<Drag_Avata>();
        eng::GameObject* camObj = Root("Camera3d").go();
        camera = camObj->AddComponent<eng::Camera>();
        GameUIFightChange::camera3d = camera;
        // Switched on beforehand so that finding ButtonOut inactive later can be put down to the
        // drag.
        SlotMark("ButtonOut")->SetActive(true);
    }
    // The window was not made through Root, so this fixture destroys it itself, before the base
    // TearDown runs.
    void TearDown() override {
        eng::Object::DestroyImmediate(window.Get());
        DragWidgetsTest::TearDown();
    }
    eng::GameObject* SlotMark(const char* name) const {
        return GameUIFightChange::instance()->peoplePassNameList[3]->FindChild(name);
    }
    // Whether the formation window hid the slot's co-op buttons, and whether it placed the hero:
    // dropped over no site, he leaves the line-up (in the co-op room the slots are redrawn).
    bool Hidden() const { return !SlotMark("ButtonOut")->activeSelf(); }
    // In a normal battle the drop changes unitList[3] from 11 to 0. In the co-op room the sign is
    // the slot's Sprite going inactive, which only means something after Team() has switched it
    // on.
    bool Placed() const {
        if (GameUIFightChange::type == Drag_Avata::kMultiplayer) return !SlotMark("Sprite")->activeSelf();
        return GameUIFightChange::instance()->unitList[3] == 0;
    }
    // Replaces the team data and switches Sprite back on, so Placed() reads false again before
    // each co-op attempt.
    void Team(bool leader) {
        NetData::playerData->teamData = std::make_shared<TeamData>();
        NetData::playerData->teamData->isLeader = leader;
        SlotMark("Sprite")->SetActive(true);
    }
    eng::Ref<eng::GameObject> window;
    Drag_Avata* drag = nullptr;
    eng::Camera* camera = nullptr;
};

TEST_F(DragAvataTest, TheModelFollowsThePointerAndIsPlacedOnRelease) {
    drag->OnDragPress();
    EXPECT_TRUE(drag->isPress);
    EXPECT_TRUE(Hidden());
    // The press alone leaves hero 11 in unitList[3]; it is the release that empties the slot.
    EXPECT_FALSE(Placed());
    eng::Input::SetMousePosition(kCentre);
    driver.Step();
    EXPECT_EQ(drag->transform().position(), eng::Vec3(0, 0, 14)); // depth 14 in front of the camera
    drag->OnDragRelease();
    EXPECT_FALSE(drag->isPress);
    EXPECT_TRUE(Placed());
}

TEST_F(DragAvataTest, OnlyTheLeaderRearrangesTheCoopRoom) {
    // The window was opened for a normal battle, so the type is changed afterwards. Placed() reads
    // the same field and switches to its co-op sign.
    GameUIFightChange::type = Drag_Avata::kMultiplayer;
    Team(false);
    drag->OnDragPress();
    drag->OnDragRelease();
    EXPECT_FALSE(drag->isPress);
    EXPECT_FALSE(Hidden());
    EXPECT_FALSE(Placed());
    Team(true);
    drag->OnDragPress();
    EXPECT_TRUE(drag->isPress);
    drag->OnDragRelease();
    EXPECT_TRUE(Placed());
}

// The children are destroyed immediately because the loop ends only when ChildCount() falls to 0.
// The holder and its Drag_Avata remain, so the press still reaches the component and has to be
// refused there.
TEST_F(DragAvataTest, AnEmptySlotDragsNothing) {
    while (drag->gameObject()->ChildCount() > 0) eng::Object::DestroyImmediate(drag->gameObject()->GetChild(0));
    drag->OnDragPress();
    EXPECT_FALSE(drag->isPress);
    EXPECT_FALSE(Hidden());
}

TEST_F(DragAvataTest, WithoutTheFormationCameraTheModelStaysPut) {
    GameUIFightChange::camera3d = nullptr;
    const eng::Vec3 before = drag->transform().position();
    drag->OnDragPress();
    // The pointer goes 200 pixels off centre so that a model still following it would end up
    // somewhere else.
    eng::Input::SetMousePosition(kCentre + eng::Vec2(200, 0));
    driver.Step();
    EXPECT_EQ(drag->transform().position(), before);
}

// ---- swipes and turning

TEST_F(DragWidgetsTest, SwipeFiresOneActionPerPress) {
    eng::ui::Node n = Touchable("Swipe");
    auto* swipe = n.Add<Drag_Event>();
    int left = 0, right = 0;
    swipe->onLeftClick.Add(eng::ui::Callback([&] { ++left; }));
    swipe->onRightClick.Add(eng::ui::Callback([&] { ++right; }));
    EventSystem::Press(kCentre);
    // 60 pixels are too short to count as a swipe, while the 110 below are enough. A pointer
    // moving right fires onLeftClick.
    EventSystem::Move(kCentre + eng::Vec2(60, 0));
    EXPECT_EQ(left, 0);
    EventSystem::Move(kCentre + eng::Vec2(110, 0));
    EXPECT_EQ(left, 1);
    EventSystem::Move(kCentre + eng::Vec2(400, 0));
    // This ends 300 pixels on the other side of the press point, far enough for the opposite
    // swipe, had this press not fired already.
    EventSystem::Move(kCentre + eng::Vec2(-300, 0));
    EventSystem::Release(kCentre);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    EventSystem::Press(kCentre);
    // The new press arms the swipe again, and 101 pixels to the left are enough to fire
    // onRightClick.
    EventSystem::Move(kCentre + eng::Vec2(-101, 0));
    EventSystem::Release(kCentre);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 1);
}

TEST_F(DragWidgetsTest, DragRotateTurnsTheModelOneDegreePerPixel) {
    eng::ui::Node n = Touchable("Turn");
    eng::GameObject* model = Root("Model").go();
    n.Add<DragRotate>()->obj = model->Self();
    EventSystem::DragObject(n.go(), {30, 0}, 3);
    // 30 pixels to the right give a yaw of -30 degrees, so the turn has the opposite sign to the
    // drag. The touched node and the turned model are separate objects, joined only by obj.
    EXPECT_NEAR(model->transform().localEulerAngles().y, -30.0f, 1e-3f);
}

TEST_F(DragWidgetsTest, ScaleDragTagsItsNode) {
    eng::ui::Node n = Root("Map");
    n.Add<ScaleDrag>();
    driver.Step();
    EXPECT_EQ(n.go()->tag(), "HomeScale");
}

TEST_F(DragWidgetsTest, CameraRigTrailsItsTarget) {
    eng::GameObject* player = Root("Player").go();
    player->transform().SetPosition({2, 0, 0});
    eng::ui::Node rig = Root("Rig");
    auto* control = rig.Add<CameraControl>();
    control->player = player->Self();
    control->smooth = 6; // a tenth of the way per frame at 60 frames a second
    driver.Step();
    // The first frame puts the rig right on its target; a tenth of the way from the origin would
    // give 0.2, not 2.
    EXPECT_EQ(rig.go()->transform().position(), eng::Vec3(2, 0, 0));
    player->transform().SetPosition({12, 0, 0});
    driver.Step();
    // The gap is 12 - 2 = 10 and the step is 6 / 60 = 0.1 of it, so x becomes 2 + 1 = 3.
    EXPECT_NEAR(rig.go()->transform().position().x, 3.0f, 1e-4f);
}

// ---- a widget over a world object

class RecordingFollow : public MyFollow {
public:
    // Holds the visibility passed to each OnUpdate call, so tests can check how often it ran as
    // well as what it was told.
    std::vector<bool> updates;

protected:
    void OnUpdate(bool v) override { updates.push_back(v); }
};

class MyFollowTest : public DragWidgetsTest {
protected:
    void SetUp() override {
        DragWidgetsTest::SetUp();
        eng::GameObject* g = Root("GameCamera").go();
        gameCam = g->AddComponent<eng::Camera>();
        // Each camera draws one layer, 8 for the target and 5 for the plate. MyFollow picks its
        // two cameras by these layers, so masks and node layers must be changed together.
        gameCam->cullingMask = 1 << 8;
        eng::GameObject* u = Root("UICamera").go();
        uiCam = u->AddComponent<eng::Camera>();
        uiCam->orthographic = true;
        uiCam->orthographicSize = 360; // one unit per pixel
        uiCam->cullingMask = 1 << 5;
        uiCam->depth = 1;
        target = Root("Hero").Layer(8).go();
        target->transform().SetPosition({0, 0, 10});
    }
    // The target is set while the plate is inactive, because a MyFollow activated without one
    // switches its node off at once, as the Lonely node below shows.
    RecordingFollow* Follow(bool disableIfInvisible = true) {
        eng::ui::Node plate = Root("Plate");
        plate.Layer(5).Active(false);
        follow = plate.Add<RecordingFollow>();
        follow->target = target->Self();
        follow->disableIfInvisible = disableIfInvisible;
        plate.Active(true);
        return follow;
    }
    eng::Camera* gameCam = nullptr;
    eng::Camera* uiCam = nullptr;
    eng::GameObject* target = nullptr;
    RecordingFollow* follow = nullptr;
};

TEST_F(MyFollowTest, SitsOverItsTargetOnWholePixels) {
    target->transform().SetPosition({1.3f, 0.7f, 10});
    Follow();
    driver.Step();
    EXPECT_EQ(follow->gameCamera.Get(), gameCam); // found by the target's layer
    EXPECT_EQ(follow->uiCamera.Get(), uiCam);     // and by its own
    // Repeats the expected path: world to viewport through the game camera, viewport to world
    // through the UI camera, then x and y rounded down and z set to 0.
    eng::Vec3 v = gameCam->WorldToViewportPoint(target->transform().position());
    eng::Vec3 w = uiCam->ViewportToWorldPoint(v);
    EXPECT_EQ(follow->transform().localPosition(), eng::Vec3(std::floor(w.x), std::floor(w.y), 0));
    EXPECT_TRUE(follow->mIsVisible);
    EXPECT_EQ(follow->updates, std::vector<bool>{true});
}

TEST_F(MyFollowTest, AVisibleFollowerHidesWhenItsTargetLeavesOverTheTop) {
    Follow();
    driver.Step();
    ASSERT_TRUE(follow->mIsVisible);
    target->transform().SetPosition({0, 6, 10}); // just above the top edge
    driver.Step();
    EXPECT_FALSE(follow->gameObject()->activeSelf());
    EXPECT_FALSE(follow->mIsVisible);
}

// Leaving the view hides only a follower that has been visible before. One that never was stays
// active and gets OnUpdate(false) on each of the three frames, so it can still notice the target
// arriving at y = 0.
TEST_F(MyFollowTest, ANeverVisibleFollowerStaysActiveAndKeepsChecking) {
    target->transform().SetPosition({0, 6, 10});
    Follow();
    driver.Step(3);
    EXPECT_TRUE(follow->gameObject()->activeSelf());
    EXPECT_EQ(follow->updates, (std::vector<bool>{false, false, false}));
    target->transform().SetPosition({0, 0, 10});
    driver.Step();
    EXPECT_TRUE(follow->mIsVisible);
}

TEST_F(MyFollowTest, BehindTheCameraOrWithoutATargetItHides) {
    Follow();
    driver.Step();
    target->transform().SetPosition({0, 0, -5});
    driver.Step();
    EXPECT_FALSE(follow->gameObject()->activeSelf());

    eng::ui::Node lonely = Root("Lonely");
    lonely.Active(false);
    lonely.Add<MyFollow>();
    // No frame is stepped here: activation alone has to switch the node off.
    lonely.Active(true);
    EXPECT_FALSE(lonely.go()->activeSelf());
}

TEST_F(MyFollowTest, WithoutHidingItStaysVisibleOffScreen) {
    // At this depth y = 6 is already past the top edge, so 30 is well outside the view.
    target->transform().SetPosition({0, 30, 10});
    Follow(false);
    driver.Step();
    EXPECT_TRUE(follow->mIsVisible);
    EXPECT_TRUE(follow->gameObject()->activeSelf());
}

// ---- check box and toggle groups

TEST_F(DragWidgetsTest, CheckBoxFlipsItsMarkAndCallsBack) {
    eng::ui::Node box = Touchable("Box");
    box.Child("check");
    auto* check = box.Add<CheckBoxControl>();
    std::vector<bool> states;
    check->callBack = [&](eng::GameObject* node, bool on) {
        EXPECT_EQ(node, box.go());
        states.push_back(on);
    };
    driver.Step();
    EXPECT_FALSE(check->isCheck());
    EXPECT_FALSE(driver.IsActive("Box/check"));
    driver.Click("Box");
    driver.Click("Box");
    // The callback gets the state after the flip: the box starts unchecked, so two clicks report
    // true, then false.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(DragWidgetsTest, CheckBoxWithoutItsMarkSaysSo) {
    eng::LogCapture log;
    // No child named "check" is added, so the first frame has to log the message; the capture must
    // exist before that.
    Touchable("Box").Add<CheckBoxControl>();
    driver.Step();
    EXPECT_TRUE(log.Contains("check CheckBox`s check!"));
}

TEST_F(DragWidgetsTest, ToggleObjectsAppliesTheStateAtOnceAndOnEveryChange) {
    eng::GameObject* on1 = Root("On1").go();
    eng::GameObject* off1 = Root("Off1").go();
    eng::ui::Node t = Touchable("Toggle");
    // Both lists must be filled before activation, which applies the toggle's state with no click
    // or frame in between.
    t.Active(false);
    t.Toggle(0, true);
    auto* objects = t.Add<ToggleObjects>();
    objects->activeObjects = {on1->Self()};
    objects->deActiveObjects = {off1->Self()};
    t.Active(true);
    EXPECT_TRUE(on1->activeSelf());
    EXPECT_FALSE(off1->activeSelf());
    driver.Click("Toggle");
    EXPECT_FALSE(on1->activeSelf());
    EXPECT_TRUE(off1->activeSelf());
}

} // namespace
} // namespace Devozaz::test
