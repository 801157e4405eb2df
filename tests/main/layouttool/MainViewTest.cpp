// The main city's layout tool over a small city that is already loaded: the markers it places
// from the two constant rows, the lists F1 and F2 print in the rows' own format, a way point added
// by a click only where the agent can walk, and choosing, replacing and deleting a marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "src/main/layouttool/MainView.h"
#include "tests/app/UiFixture.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {
namespace {

// Runs the layout tool in a headless scene, feeding it through table rows, key presses, mouse
// clicks and direct calls. Each test loads the two rows, builds the city, then opens the tool, in
// that order, because the markers already stand when Open returns. After that the tests read the
// markers as the children of All, in order, and read the printed lists from the two input fields.
// The steps inside the helpers matter: the tool sees input only when frames run.
constexpr const char* kWays = "1,0,1|5,0,5|10,0,2";
// Fields are split by @: character id, position, angle and an optional fourth number. The second
// entry carries that fourth number so the test can show that F2 prints the entry without it.
constexpr const char* kNpcs = "2006@1,0,2@90|1002@-8,0,6@45@2.5";

class MainViewTest : public UiAppTest {
protected:
    void SetUp() override {
        UiAppTest::SetUp();
        // The two radii differ so that the shadow sizes tell the characters apart: the shadow is
        // 2.5 times the radius, giving 2.5 for 2006 and 2.0 for 1002.
        LoadTable(XmlType::NPCTemplate, {{1002, {{"name_i18n", "-50902"}, {"radius", "0.8"}}},
                                         {2006, {{"name_i18n", "-50906"}, {"radius", "1"}}}});
        SetLanguageTexts({{-50902, "Smith"}, {-50906, "Gate"}});
    }
    // Row 34 holds the way points and row 38 the characters.
    void Rows(const std::string& ways, const std::string& npcs) {
        LoadTable(XmlType::constantTemplate, {{34, {{"value", ways}}}, {38, {{"value", npcs}}}});
    }
    // A city already there: "Terrain" with a box to click on everywhere, a walkable middle and the
    // start point "Site" at the origin.
    void City(bool site = true) {
        eng::Ref<eng::GameObject> terrain = eng::GameObject::Create("Terrain");
        // The box is 1 high and centred at -0.5, so its top face lies at y 0 and a click lands at
        // the height of the markers.
        auto* box = terrain->AddComponent<eng::BoxCollider>();
        box->center = {0, -0.5f, 0};
        box->size = {100, 1, 100};
        // Much smaller than the 100 by 100 box, so a click can hit the terrain and still be
        // outside the area where the agent walks.
        terrain->AddComponent<eng::NavArea>()->size = {20, 20};
        if (site) eng::GameObject::Create("Site");
    }
    // Gives null when no MainView object exists after three frames, so callers assert on the
    // result before using it.
    MainView* Open() {
        MainView::BuildScene();
        driver.Step(3);
        eng::Ref<eng::GameObject> o = eng::GameObject::Find("MainView");
        return o ? o->GetComponent<MainView>() : nullptr;
    }
    void Press(std::initializer_list<eng::KeyCode> keys) {
        // All keys go down before the first step, so keys passed together reach the tool in the
        // same frame.
        for (eng::KeyCode k : keys) eng::Input::PressKey(k);
        driver.Step(2);
    }
    // Looks straight down from high over the origin, so every point of the city is in view.
    void LookDown(MainView* tool) {
        // Call this before ClickAt, which projects its world point through the main camera.
        tool->transform().SetPosition({0, 60, 0});
        tool->transform().SetEulerAngles({90, 0, 0});
    }
    // Position, press and release each get their own frame, so the button goes down with the mouse
    // already in place and goes up in a later frame.
    void ClickAt(eng::Vec3 world) {
        const eng::Vec3 s = eng::Camera::main()->WorldToScreenPoint(world);
        eng::Input::SetMousePosition({s.x, s.y});
        driver.Step();
        eng::Input::SetMouseButton(0, true);
        driver.Step();
        eng::Input::SetMouseButton(0, false);
        driver.Step();
    }
    static std::vector<std::string> Markers(MainView* tool) {
        std::vector<std::string> names;
        // Child order is also the order in which F1 and F2 print, so comparing names checks order
        // as well as number.
        for (int i = 0; i < tool->All->ChildCount(); ++i) names.emplace_back(tool->All->GetChild(i)->name());
        return names;
    }
    void ExpectNoMarkers() {
        City();
        MainView* tool = Open();
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(Markers(tool).empty());
        // The buttons come from the character templates of SetUp, not from the rows, so there are
        // two even without a marker.
        EXPECT_EQ(tool->NpcList->ChildCount(), 2);
        Press({eng::KeyCode::F1});
        EXPECT_TRUE(tool->Ways->gameObject()->activeSelf());
        EXPECT_EQ(tool->Ways->value(), "");
    }
    static eng::Color SphereColour(eng::GameObject* marker) {
        // The chain has no null checks: the marker must have a child "Sphere" with a renderer.
        return marker->FindChild("Sphere")->GetComponent<eng::Renderer>()->material()->GetColor("_Color");
    }
};

TEST_F(MainViewTest, F1AndF2PrintBothListsInTheRowsOwnFormat) {
    Rows(kWays, kNpcs);
    City();
    MainView* tool = Open();
    ASSERT_NE(tool, nullptr);
    // Way points come first, then characters, each group in the order of its row.
    EXPECT_EQ(Markers(tool), (std::vector<std::string>{"Way", "Way", "Way", "2006", "1002"}));
    EXPECT_FALSE(tool->Load->activeSelf()) << "a city already there needs no map";
    eng::GameObject* gate = tool->All->FindChild("2006");
    EXPECT_NEAR(gate->FindChild("Shadow")->transform().localScale().x, 2.5f, 1e-5f);
    EXPECT_EQ(gate->FindChild("Name")->GetComponent<eng::TextMesh>()->text, "Gate");
    EXPECT_EQ(tool->NpcList->ChildCount(), 2) << "a button per character template";

    Press({eng::KeyCode::F1});
    EXPECT_TRUE(tool->Ways->gameObject()->activeSelf());
    // Each number is printed with one decimal, so "1,0,1" comes back as "1.0,0.0,1.0".
    EXPECT_EQ(tool->Ways->value(), "1.0,0.0,1.0|5.0,0.0,5.0|10.0,0.0,2.0");
    Press({eng::KeyCode::F2});
    EXPECT_TRUE(tool->Npcs->gameObject()->activeSelf());
    EXPECT_EQ(tool->Npcs->value(), "2006@1.0,0.0,2.0@90.0|1002@-8.0,0.0,6.0@45.0");
    // Both at once toggle only the way points.
    Press({eng::KeyCode::F1, eng::KeyCode::F2});
    // Both lists were open before this press. F1 closed the way points, and the characters stayed
    // open because F2 was not acted on.
    EXPECT_FALSE(tool->Ways->gameObject()->activeSelf());
    EXPECT_TRUE(tool->Npcs->gameObject()->activeSelf());
    EXPECT_EQ(tool->pos->text(), "(0.0,0.0,0.0,0)");
}

TEST_F(MainViewTest, EmptyRowsPlaceNoMarkerAndStillMakeTheButtons) {
    Rows("", "");
    ExpectNoMarkers();
}

TEST_F(MainViewTest, MissingRowsCountAsEmpty) {
    // The table is loaded but has neither row 34 nor row 38, which differs from rows that are
    // there with an empty value.
    LoadTable(XmlType::constantTemplate, {{1, {{"value", "x"}}}});
    eng::LogCapture log;
    ExpectNoMarkers();
    EXPECT_TRUE(log.Contains("constant row 34 is missing"));
}

TEST_F(MainViewTest, WithoutASiteTheAgentStartsAtTheOriginAndSaysSo) {
    Rows(kWays, "");
    City(false);
    eng::LogCapture log;
    MainView* tool = Open();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(log.Contains("no Site"));
    EXPECT_EQ(tool->Agent->transform().position(), eng::Vec3(0, 0, 0));
    // The tool starts 10 along z from the agent.
    EXPECT_EQ(tool->transform().position(), eng::Vec3(0, 0, 10));
}

TEST_F(MainViewTest, AClickWithCHeldAddsAWayPointOnlyWhereTheAgentCanWalk) {
    Rows(kWays, "");
    City();
    MainView* tool = Open();
    ASSERT_NE(tool, nullptr);
    LookDown(tool);
    // Held down through both clicks, unlike Press, so the only difference between them is the
    // place.
    eng::Input::SetKey(eng::KeyCode::C, true);
    ClickAt({25, 0, 0}); // on the terrain, off the walkable middle
    EXPECT_EQ(Markers(tool).size(), 3u);
    ClickAt({3, 0, 4});
    eng::Input::SetKey(eng::KeyCode::C, false);
    driver.Step();
    ASSERT_EQ(Markers(tool).size(), 4u);
    Press({eng::KeyCode::F1});
    // The new way point goes to the end of the list, and the earlier ones keep their places.
    EXPECT_EQ(tool->Ways->value(), "1.0,0.0,1.0|5.0,0.0,5.0|10.0,0.0,2.0|3.0,0.0,4.0");
}

TEST_F(MainViewTest, AChosenMarkerTurnsTakesAnotherCharacterAndGoesWithX) {
    Rows("", kNpcs);
    City();
    MainView* tool = Open();
    ASSERT_NE(tool, nullptr);
    LookDown(tool);
    // A character button with nothing chosen does nothing.
    tool->CreateNpc(tool->NpcList->FindChild("1002"));
    EXPECT_EQ(Markers(tool), (std::vector<std::string>{"2006", "1002"}));

    ClickAt({1, 0, 2});
    ASSERT_EQ(tool->Choose.Get(), tool->All->FindChild("2006"));
    EXPECT_EQ(SphereColour(tool->Choose.Get()), MainView::fColor);
    EXPECT_TRUE(tool->Npc->activeSelf());
    // The slider covers a full turn from 0 to 1: 90 / 360 = 0.25.
    EXPECT_NEAR(tool->npcRotation->value(), 0.25f, 1e-4f) << "90 degrees";
    tool->ChangeRotate(0.5f);
    // The replacement takes over the place in the list, the position and the angle just set: 0.5
    // of a turn is printed below as 180.0.
    tool->CreateNpc(tool->NpcList->FindChild("1002"));
    EXPECT_EQ(Markers(tool), (std::vector<std::string>{"1002", "1002"}));
    // Radius 0.8 times 2.5.
    EXPECT_NEAR(tool->Choose->FindChild("Shadow")->transform().localScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(tool->Choose->FindChild("Name")->GetComponent<eng::TextMesh>()->text, "Smith");
    Press({eng::KeyCode::F2});
    EXPECT_EQ(tool->Npcs->value(), "1002@1.0,0.0,2.0@180.0|1002@-8.0,0.0,6.0@45.0");

    // Kept aside because Escape empties Choose, while the marker itself stays and its colour is
    // still to be checked.
    eng::GameObject* chosen = tool->Choose.Get();
    Press({eng::KeyCode::Escape});
    EXPECT_FALSE(tool->Choose);
    EXPECT_EQ(SphereColour(chosen), MainView::nColor);
    EXPECT_FALSE(tool->Npc->activeSelf());
    Press({eng::KeyCode::X}); // nothing chosen: nothing goes
    EXPECT_EQ(Markers(tool).size(), 2u);

    ClickAt({-8, 0, 6});
    ASSERT_TRUE(tool->Choose);
    Press({eng::KeyCode::X});
    // Only the chosen marker goes. Both have the same name here, so the count is what shows that
    // the other one stayed.
    EXPECT_EQ(Markers(tool), (std::vector<std::string>{"1002"}));
    EXPECT_FALSE(tool->Npc->activeSelf());
}

} // namespace
} // namespace Devozaz::test
