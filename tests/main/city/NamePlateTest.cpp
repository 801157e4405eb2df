// The name-plate window: a plate per anchor, coloured by the unit's kind, with its icon, kept over
// its anchor, hidden while the anchor is unseen and freed when it goes.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DragWidgets.h"
#include "src/app/GameData.h"
#include "src/main/city/GameUIName.h"
#include "src/main/city/InputControl.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "tests/app/UiFixture.h"

namespace Devozaz::test {
namespace {

// The fixture opens a live plate window under its own UI camera. Tests send it requests through
// the manager's ShowName event and then read the window's nameList directly. Plates react to their
// anchors during driver.Step(), so a test that moves, disables or destroys an anchor steps once
// before checking the result.
class NamePlateTest : public UiAppTest {
protected:
    void SetUp() override {
        UiAppTest::SetUp();
        eng::Ref<eng::GameObject> cam = eng::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // The two culling masks are complements: this camera skips the UI layer and the one below
        // draws nothing else.
        cam->AddComponent<eng::Camera>()->cullingMask = ~GameData::LAYERMASK_UI;
        eng::Ref<eng::GameObject> ui = eng::GameObject::Create("UICamera");
        ui->SetLayer(GameData::LAYER_UI);
        auto* uiCam = ui->AddComponent<eng::Camera>();
        uiCam->orthographic = true;
        uiCam->orthographicSize = 360;
        uiCam->cullingMask = GameData::LAYERMASK_UI;
        uiCam->depth = 1;
        GameUIName::RegisterTemplates();
        eng::Ref<eng::GameObject> w = eng::Templates::Instantiate(GameUIName::TemplateName, ui);
        // The window closes itself during this step, so opening it any earlier would be undone.
        // The order is instantiate, step, then ButtonOpen.
        driver.Step();
        window = w->GetComponent<GameUIName>();
        ASSERT_FALSE(window->IsShow()) << "the window closes itself when it starts";
        window->ButtonOpen();
    }

    eng::Ref<eng::GameObject> Anchor(const std::string& name, eng::Vec3 at = {0, 0, 10}) {
        eng::Ref<eng::GameObject> a = eng::GameObject::Create(name);
        a->transform().SetPosition(at);
        return a;
    }
    // std::any keeps the exact type it is given, so callers wrap names as std::string("Name"); a
    // bare literal would be stored as a const char*. Taking the name as std::any also lets a test
    // pass an empty one or a nullptr.
    void Raise(const eng::Ref<eng::GameObject>& anchor, std::any name, int32_t kind, const std::string& icon = "") {
        manager->DoEvent(UIManager::MessageInfo::ShowName, {anchor, std::move(name), kind, icon});
    }
    // Freed plates stay in nameList as inactive objects, so the activeSelf check must come before
    // the target is compared. The result is null when no active plate follows the anchor.
    eng::GameObject* PlateOf(const eng::Ref<eng::GameObject>& anchor) const {
        for (const auto& p : window->nameList)
            if (p && p->activeSelf() && p->GetComponent<MyFollow>()->target == anchor) return p.Get();
        return nullptr;
    }
    static eng::ui::Label* LabelOf(eng::GameObject* plate) { return plate->FindChild("Label")->GetComponent<eng::ui::Label>(); }
    static eng::ui::Sprite* IconOf(eng::GameObject* plate) { return plate->FindChild("Icon")->GetComponent<eng::ui::Sprite>(); }
    // This counts active plate roots, so a plate whose label is hidden because its anchor is
    // unseen still counts.
    size_t ShownPlates() const {
        size_t n = 0;
        for (const auto& p : window->nameList) n += p && p->activeSelf() ? 1 : 0;
        return n;
    }

    GameUIName* window = nullptr;
};

// Channels run from 0 to 255 and are scaled to 0..1 with full alpha: Rgb(0, 191, 255) gives about
// (0, 0.749, 1, 1).
eng::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

TEST_F(NamePlateTest, ColoursFollowTheKindAndOtherKindsKeepThePlatesColour) {
    struct Case {
        int32_t kind;
        eng::Color colour;
    };
    // The order matters: kind 3 comes last, so its colour is the one the later request with kind 7
    // has to leave in place.
    const Case cases[] = {{0, Rgb(0, 191, 255)}, {1, Rgb(124, 252, 0)}, {2, Rgb(250, 250, 210)}, {3, Rgb(220, 20, 60)}};
    eng::Ref<eng::GameObject> a = Anchor("a");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Raise(a, std::string("Name"), c.kind);
        ASSERT_NE(PlateOf(a), nullptr);
        EXPECT_EQ(LabelOf(PlateOf(a))->gradientBottom(), c.colour);
    }
    Raise(a, std::string("Other"), 7);
    EXPECT_EQ(LabelOf(PlateOf(a))->gradientBottom(), Rgb(220, 20, 60)) << "kind 7 left the last colour";
    EXPECT_EQ(LabelOf(PlateOf(a))->text(), "Other");
}

TEST_F(NamePlateTest, ASecondRequestForAnAnchorUpdatesItsPlateEvenWithAFreePlateBeforeIt) {
    eng::Ref<eng::GameObject> gone = Anchor("gone");
    eng::Ref<eng::GameObject> a = Anchor("a");
    Raise(gone, std::string("Gone"), 1);
    Raise(a, std::string("First"), 2, "title1");
    driver.Step();
    eng::Object::DestroyImmediate(gone.Get());
    // This step lets the first plate notice that its anchor is gone and turn inactive, leaving a
    // free plate at index 0 and the plate for "a" at index 1.
    driver.Step();
    ASSERT_EQ(window->nameList.size(), 2u);
    ASSERT_FALSE(window->nameList[0]->activeSelf()) << "the first plate is free now";

    // Taking the first free plate without first looking for the anchor's own would use index 0 and
    // show two plates. The name, kind and icon all differ from the first request, so a stale value
    // in any of them shows up.
    Raise(a, std::string("Second"), 0, "");
    driver.Step();
    EXPECT_EQ(ShownPlates(), 1u) << "one plate for the anchor, not a second one";
    eng::GameObject* plate = PlateOf(a);
    ASSERT_EQ(plate, window->nameList[1].Get());
    EXPECT_EQ(LabelOf(plate)->text(), "Second");
    EXPECT_EQ(LabelOf(plate)->gradientBottom(), Rgb(0, 191, 255));
    EXPECT_FALSE(IconOf(plate)->enabled()) << "the empty icon disables the sprite";
}

TEST_F(NamePlateTest, ANullNameChangesNothing) {
    eng::Ref<eng::GameObject> a = Anchor("a");
    Raise(a, std::string("Kept"), 1);
    // Three forms of a missing name follow: an any with no value, an any holding nullptr, and an
    // argument list that ends after the anchor. Kind 3 differs from the first request's kind 1, so
    // a colour applied before the name is checked would be caught below.
    Raise(a, std::any(), 3);
    Raise(a, std::any(nullptr), 3);
    manager->DoEvent(UIManager::MessageInfo::ShowName, {a});
    ASSERT_EQ(window->nameList.size(), 1u);
    EXPECT_EQ(LabelOf(PlateOf(a))->text(), "Kept");
    EXPECT_EQ(LabelOf(PlateOf(a))->gradientBottom(), Rgb(124, 252, 0));
}

TEST_F(NamePlateTest, AnIconIsShownAtEightTenthsAndAnEmptyOneDisablesAReusedPlatesSprite) {
    eng::Ref<eng::GameObject> a = Anchor("a");
    Raise(a, std::string("A"), 2, "title1");
    eng::GameObject* plate = PlateOf(a);
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(IconOf(plate)->enabled());
    EXPECT_EQ(IconOf(plate)->spriteName(), "title1");
    EXPECT_EQ(plate->FindChild("Icon")->transform().localScale(), eng::Vec3::One() * 0.8f);
    // Freeing a plate deactivates it and does not destroy it, so the raw plate pointer stays
    // usable after its anchor has gone.
    eng::Object::DestroyImmediate(a.Get());
    driver.Step();
    eng::Ref<eng::GameObject> b = Anchor("b");
    Raise(b, std::string("B"), 2, "");
    EXPECT_EQ(PlateOf(b), plate) << "the freed plate is reused";
    EXPECT_FALSE(IconOf(plate)->enabled());
}

TEST_F(NamePlateTest, APlateHidesWhileItsAnchorIsUnseenAndIsFreedWhenItGoes) {
    eng::Ref<eng::GameObject> a = Anchor("a");
    Raise(a, std::string("A"), 2);
    eng::GameObject* plate = PlateOf(a);
    driver.Step();
    EXPECT_TRUE(plate->FindChild("Label")->activeSelf());
    // The first position is behind the main camera. The second is in front but 40 up at a distance
    // of 10, about 76 degrees above the view axis, so it is out of view vertically.
    for (eng::Vec3 away : {eng::Vec3{0, 0, -10}, eng::Vec3{0, 40, 10}}) {
        a->transform().SetPosition(away);
        driver.Step();
        // Only the label is hidden while the plate's root stays active; an inactive root would
        // mark the plate as free.
        EXPECT_TRUE(plate->activeSelf()) << "still following";
        EXPECT_FALSE(plate->FindChild("Label")->activeSelf());
    }
    // The anchor goes back into view first, so being inactive is the only reason left for the
    // label to hide.
    a->transform().SetPosition({0, 0, 10});
    a->SetActive(false);
    driver.Step();
    EXPECT_FALSE(plate->FindChild("Label")->activeSelf()) << "an inactive anchor is unseen";
    a->SetActive(true);
    driver.Step();
    EXPECT_TRUE(plate->FindChild("Label")->activeSelf());
    eng::Object::DestroyImmediate(a.Get());
    driver.Step();
    EXPECT_FALSE(plate->activeSelf());
}

TEST_F(NamePlateTest, WhileTheWindowIsClosedRequestsMakeNoPlate) {
    window->ButtonClose();
    eng::Ref<eng::GameObject> a = Anchor("a");
    Raise(a, std::string("A"), 2);
    // The whole list must be empty, which also rules out a plate that was created but left hidden.
    EXPECT_TRUE(window->nameList.empty());
    window->ButtonOpen();
    Raise(a, std::string("A"), 2);
    EXPECT_EQ(window->nameList.size(), 1u);
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

// The city builds the avatar before the main state opens the plates' window: the window, once
// open, gives the avatar its plate with the role's name.
TEST_F(NamePlateTest, TheAvatarBuiltBeforeTheWindowOpensGetsThePlateOfTheRolesName) {
    // SetUp leaves the window open, so it is closed here to get the order this test needs.
    window->ButtonClose();
    auto player = std::make_shared<PlayerData>();
    player->name = "Wanderer";
    NetData::playerData = player;
    eng::Ref<eng::GameObject> avatar = eng::GameObject::Create("Avatar");
    eng::Ref<eng::GameObject> life = eng::GameObject::Create("life", avatar);
    // The plate follows this child and not the avatar itself, so the child is placed in front of
    // the main camera and used for the lookups below.
    life->transform().SetPosition({0, 2, 10});
    avatar->AddComponent<InputControl>();
    ASSERT_EQ(InputControl::instance, avatar->GetComponent<InputControl>());
    InputControl::instance->ShowName(); // asked while the window is closed: no plate yet
    EXPECT_EQ(PlateOf(life), nullptr);

    // The test sends no further request after this, so the plate must come from opening the window
    // and the step that follows.
    window->ButtonOpen();
    driver.Step();
    eng::GameObject* plate = PlateOf(life);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(LabelOf(plate)->text(), "Wanderer");
    eng::Object::DestroyImmediate(avatar.Get());
    // playerData is static and outlives the fixture, so it is cleared to keep this role out of
    // later tests.
    NetData::playerData.reset();
}

} // namespace
} // namespace Devozaz::test
