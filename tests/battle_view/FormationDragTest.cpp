// The formation window's line-up drag: a model follows the pointer and is placed on release, only
// the co-op room's leader rearranges, and an empty slot or a missing formation camera moves nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/battle_view/formation/Drag_Avata.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "tests/app/WidgetFixture.h"

namespace Devozaz::test {
namespace {

class DragAvataTest : public WidgetShellTest {
protected:
    void SetUp() override {
        WidgetShellTest::SetUp();
        NetData::playerData = std::make_shared<PlayerData>();
        auto hero = std::make_shared<HeroData>(11, 1, 1, 0, 0);
        hero->have = true;
        NetData::playerData->heroList.Set(11, hero);
        RegisterFightChangeTemplate();
        window = eng::Templates::Instantiate(GameUIFightChange::TemplateName);
        GameUIFightChange::ButtonOpen(BattleType::Normal, {0, 0, 0, 11, 0, 0}, nullptr, {});
        // The holder of site 3 with a model in it.
        eng::GameObject* holder = GameUIFightChange::instance()->avataMyList[3].Get();
        eng::GameObject::Create("role_1001", holder->Self());
        drag = holder->GetComponent<Drag_Avata>();
        eng::GameObject* camObj = Root("Camera3d").go();
        camera = camObj->AddComponent<eng::Camera>();
        GameUIFightChange::camera3d = camera;
        SlotMark("ButtonOut")->SetActive(true);
    }
    void TearDown() override {
        eng::Object::DestroyImmediate(window.Get());
        WidgetShellTest::TearDown();
    }
    eng::GameObject* SlotMark(const char* name) const {
        return GameUIFightChange::instance()->peoplePassNameList[3]->FindChild(name);
    }
    // Whether the formation window hid the slot's co-op buttons, and whether it placed the hero:
    // dropped over no site, he leaves the line-up (in the co-op room the slots are redrawn).
    bool Hidden() const { return !SlotMark("ButtonOut")->activeSelf(); }
    bool Placed() const {
        if (GameUIFightChange::type == Drag_Avata::kMultiplayer) return !SlotMark("Sprite")->activeSelf();
        return GameUIFightChange::instance()->unitList[3] == 0;
    }
    void Team(bool leader) {
        NetData::playerData->teamData = std::make_shared<TeamData>();
        NetData::playerData->teamData->isLeader = leader;
        SlotMark("Sprite")->SetActive(true);
    }
    eng::Ref<eng::GameObject> window;
    Drag_Avata* drag = nullptr;
    eng::Camera* camera = nullptr;
    static constexpr eng::Vec2 kCentre{640, 360};
};

TEST_F(DragAvataTest, TheModelFollowsThePointerAndIsPlacedOnRelease) {
    drag->OnDragPress();
    EXPECT_TRUE(drag->isPress);
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(Placed());
    eng::Input::SetMousePosition(kCentre);
    driver.Step();
    EXPECT_EQ(drag->transform().position(), eng::Vec3(0, 0, 14)); // depth 14 in front of the camera
    drag->OnDragRelease();
    EXPECT_FALSE(drag->isPress);
    EXPECT_TRUE(Placed());
}

TEST_F(DragAvataTest, OnlyTheLeaderRearrangesTheCoopRoom) {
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
    eng::Input::SetMousePosition(kCentre + eng::Vec2(200, 0));
    driver.Step();
    EXPECT_EQ(drag->transform().position(), before);
}

} // namespace
} // namespace Devozaz::test
