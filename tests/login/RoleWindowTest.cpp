// The role window's select view over the role scene: preselection, stepping between roles, the
// drag that steps, the way back to login; and the role list reply itself.
#include "tests/login/LoginFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "src/login/RoleScene.h"
#include "src/net/ReceiveParse.h"
#include "tests/support/CaseName.h"

namespace Devozaz::test {
namespace {

// The role in slot i has id 700 + i and level 2 + i, which lets the tests go from a slot to an id
// and back: id 702 is slot 2 at level 4.
json Roles(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(json{{"name", "R" + std::to_string(i)}, {"id", 700 + i}, {"rid", 10001}, {"level", 2 + i}});
    return list;
}

class RoleWindowTest : public LoginRoad {
protected:
    // Brings the road to the role window with the given number of roles. The last role's id is
    // stored under the account's key before the login scene opens, so it is there when the window
    // preselects; 0 leaves the setting alone.
    void ToSelect(int roles, int lastPerson = 0) {
        json scenario = RoadScenario();
        scenario["roles"]["accounts"] = json{{"device-under-test", Roles(roles)}};
        Serve(scenario);
        if (lastPerson != 0) eng::Settings::Current().SetInt("lastPersondevice-under-test", lastPerson);
        OpenLoginScene();
        VisitorLogin();
        EnterServer();
        // No role: the window opens on the create view.
        ASSERT_TRUE(WaitShown(roles > 0 ? "RoleListPanel/Select" : "RoleListPanel/Creat"));
        window = GameUIRoleList::instance();
    }
    std::string HeadName(int i) {
        return driver.LabelText("UI Root/Camera/RoleListPanel/Select/Right/" + std::to_string(i) + "/Head/Name");
    }
    GameUIRoleList* window = nullptr;
};

TEST_F(RoleWindowTest, TheRoleEnteredLastIsPreselectedWhereverItStands) {
    // Id 702 is slot 2 of three, so a preselection that simply took the first slot would fail.
    // Slot 3 has no role and offers Add.
    ToSelect(3, 702);
    EXPECT_EQ(window->targetSelect, 2);
    EXPECT_EQ(HeadName(2), "[00FF00]R2");
    EXPECT_EQ(HeadName(0), "R0");
    EXPECT_TRUE(Shown("RoleListPanel/Select/Right/2/effect"));
    EXPECT_FALSE(Shown("RoleListPanel/Select/Right/0/effect"));
    EXPECT_TRUE(Shown("RoleListPanel/Select/Right/3/Add"));
    // Slot 1 has level 2 + 1 = 3; the colour tag covers only the "Lv." part.
    EXPECT_EQ(driver.LabelText("UI Root/Camera/RoleListPanel/Select/Right/1/Head/Level"), "[FE9000]Lv.[-]3");
}

TEST_F(RoleWindowTest, AnUnknownLastRoleChoosesTheFirstSlot) {
    // A stored id that no role has, such as that of a role since gone, must fall back to slot 0.
    ToSelect(2, 12345);
    EXPECT_EQ(window->targetSelect, 0);
}

struct StepCase {
    int roles;
    int from;
    bool right;
    int to;
};

class RoleStepTest : public RoleWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(RoleStepTest, WrapsOverTheFilledSlots) {
    const StepCase& c = GetParam();
    // The starting slot is reached through the stored last role: from 2 becomes id 702, which
    // preselects slot 2.
    ToSelect(c.roles, 700 + c.from);
    ASSERT_EQ(window->targetSelect, c.from);
    c.right ? window->ButtonSelectRight() : window->ButtonSelectLeft();
    EXPECT_EQ(window->targetSelect, c.to);
}

// Stepping wraps at the number of roles, not at the four slots: with three roles, right from 2
// gives 0 and left from 0 gives 2. A single role steps onto itself.
INSTANTIATE_TEST_SUITE_P(Steps, RoleStepTest,
                         ::testing::Values(StepCase{1, 0, true, 0}, StepCase{1, 0, false, 0}, StepCase{3, 0, false, 2},
                                           StepCase{3, 2, true, 0}, StepCase{3, 1, true, 2}, StepCase{4, 3, true, 0}),
                         [](const auto& info) { return ::testsupport::CaseName("Roles", info.param.roles, "From", info.param.from, info.param.right ? "Right" : "Left"); });

TEST_F(RoleWindowTest, ADragStepsOncePerPressAndOnlyBeyondAHundred) {
    ToSelect(3, 700);
    auto* drag = driver.Find("UI Root/Camera/RoleListPanel/Drag")->GetComponent<RoleList_Drag>();
    ASSERT_NE(drag, nullptr);
    // A press starts a new sum, and the x parts of the drags add up: 100 alone does nothing, then
    // 0.1 makes 100.1 and steps from 0 back to 2.
    drag->OnPress(true);
    drag->OnDrag({100.0f, 0});
    EXPECT_EQ(window->targetSelect, 0) << "exactly 100 does not step";
    drag->OnDrag({0.1f, 40});
    EXPECT_EQ(window->targetSelect, 2) << "beyond 100 to the right steps back";
    drag->OnDrag({500.0f, 0});
    EXPECT_EQ(window->targetSelect, 2) << "one step per press";
    drag->OnPress(false);
    drag->OnPress(true);
    // Had the sum survived the release, 600.1 - 101 would still count as a drag to the right and
    // give slot 1. Starting from zero, -101 steps forward from 2 to 0.
    drag->OnDrag({-101.0f, 0});
    EXPECT_EQ(window->targetSelect, 0);
}

TEST_F(RoleWindowTest, ChoosingAnEmptySlotOpensTheCreateView) {
    ToSelect(2, 700);
    // Two roles fill slots 0 and 1, so slot 3 is an empty one. isFromCreat is set on the way to
    // the create view and must be down again after Back.
    ASSERT_TRUE(Click("RoleListPanel/Select/Right/3"));
    ASSERT_TRUE(WaitShown("RoleListPanel/Creat"));
    EXPECT_TRUE(window->isFromCreat);
    // Back: the select view with the roles again.
    ASSERT_TRUE(WaitShown("RoleListPanel/Creat/ButtonBack"));
    ASSERT_TRUE(Click("RoleListPanel/Creat/ButtonBack"));
    ASSERT_TRUE(WaitShown("RoleListPanel/Select"));
    EXPECT_FALSE(window->isFromCreat);
    EXPECT_TRUE(Shown("RoleListPanel/Select/Right/1/Head"));
}

TEST_F(RoleWindowTest, BackToLoginClosesTheConnectionSilently) {
    ToSelect(1, 700);
    ASSERT_TRUE(Click("RoleListPanel/Select/ButtonExit"));
    driver.Step(3);
    EXPECT_FALSE(Shown("RoleListPanel"));
    EXPECT_TRUE(Shown("LoginPanel"));
    // The roles are dropped along with the connection, so that another login does not begin with
    // this account's list.
    EXPECT_TRUE(RoleListManager::Instance().list.empty());
    EXPECT_FALSE(net->IsConnected());
    EXPECT_FALSE(Shown("MessageBox")) << "no disconnect box";
}

TEST_F(RoleWindowTest, EnteringWithNoRoleChosenTips) {
    // Without roles the window opens on the create view, so Back is the way to a select view where
    // nothing is chosen.
    ToSelect(0);
    ASSERT_TRUE(WaitShown("RoleListPanel/Creat/ButtonBack"));
    ASSERT_TRUE(Click("RoleListPanel/Creat/ButtonBack"));
    ASSERT_TRUE(WaitShown("RoleListPanel/Select"));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shown("RoleListPanel/Select/Right/" + std::to_string(i) + "/Add"));
    ASSERT_TRUE(Click("RoleListPanel/Select/ButtonEnter"));
    EXPECT_TRUE(Tipped(-20098));
    EXPECT_EQ(Count(10002), 0u);
}

// ---- the reply

std::shared_ptr<ReceiveParse> Parse(const std::vector<uint8_t>& body) {
    // Frames the body as message 20001 and reads it back, so LoadData gets its input in the form
    // of a received message.
    return ReceiveParse::FromFrame(sandbox::FrameBytes::Frame(20001, body));
}

TEST(RoleListReply, ReadsRolesCountryAndName) {
    // The body opens with the role count in one byte. Each role then has its name, a level byte,
    // the id, another int, a counted list of three ints and a country byte; the suggested country
    // and name follow the last role. The bodyID expected below, 12, is the second int of the list.
    std::vector<uint8_t> b{2};
    for (int i = 0; i < 2; ++i) {
        sandbox::FrameBytes::String(b, "R" + std::to_string(i));
        b.push_back(static_cast<uint8_t>(5 + i));
        sandbox::FrameBytes::Int(b, 900 + i);
        sandbox::FrameBytes::Int(b, 0);
        b.push_back(3);
        for (int l : {11, 12, 13}) sandbox::FrameBytes::Int(b, l);
        b.push_back(3);
    }
    b.push_back(4);
    sandbox::FrameBytes::String(b, "Suggested");
    RoleListManager m;
    m.LoadData(*Parse(b));
    ASSERT_EQ(m.list.size(), 2u);
    EXPECT_EQ(m.list[1]->name, "R1");
    EXPECT_EQ(m.list[1]->id, 901);
    EXPECT_EQ(m.list[1]->level, 6);
    EXPECT_EQ(m.list[1]->bodyID, 12);
    EXPECT_EQ(m.list[1]->country, CountryType::Wu);
    EXPECT_EQ(m.country, CountryType::Qun);
    EXPECT_EQ(m.nickName, "Suggested");
}

TEST(RoleListReply, ACountBeyondTheBodyIsRefusedAndLeavesNoRoles) {
    RoleListManager m;
    m.list.push_back(std::make_shared<ShowData>(1, 0, 1, 0, "old", 0, 0, nullptr));
    // Announces 200 roles with only three bytes behind the count. The read has to stop with an
    // exception, and neither the old role nor a half-read one may stay in the list.
    std::vector<uint8_t> b{200, 0, 1, 'x'};
    EXPECT_THROW(m.LoadData(*Parse(b)), FrameReadError);
    EXPECT_TRUE(m.list.empty());
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

// The hero on its pedestal, as the close camera of each view shows it: its whole body in the
// window's frame (between the button columns, above the name row) at about half the screen's
// height, and no other pedestal's hero beside it.
class RoleModelFrameTest : public RoleWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoleModelFrameTest, TheHeroStandsInTheWindowsFrame) {
    // The parameter is the number of roles: 0 opens the create view and 1 the select view, each
    // with its own close camera.
    ToSelect(GetParam());
    driver.Step(90); // the camera's move to the hero
    eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    int inView = 0;
    for (eng::Collider* c : eng::Collider::All()) {
        auto* body = dynamic_cast<eng::CapsuleCollider*>(c);
        if (!body || !body->gameObject()->activeInHierarchy()) continue;
        const float r = body->WorldRadius();
        // Top and Bottom are moved out by the radius to take in the capsule's round ends. In
        // viewport coordinates both axes run from 0 to 1 and y grows upwards, so head.y - feet.y
        // is the share of the screen's height the hero takes up.
        const eng::Vec3 head = camera->WorldToViewportPoint(body->Top() + eng::Vec3{0, r, 0});
        const eng::Vec3 feet = camera->WorldToViewportPoint(body->Bottom() - eng::Vec3{0, r, 0});
        if (head.z <= 0 || head.x < 0 || head.x > 1) continue; // behind or beside the view
        ++inView;
        SCOPED_TRACE(body->gameObject()->name());
        EXPECT_GE(feet.y, 0.2f) << "above the name row";
        EXPECT_LE(head.y, 0.9f);
        EXPECT_GE(head.y - feet.y, 0.3f);
        EXPECT_LE(head.y - feet.y, 0.6f);
        EXPECT_GE(head.x, 0.3f);
        EXPECT_LE(head.x, 0.7f);
    }
    // Without this count the test would pass with no hero in view at all, since the checks above
    // run only for those found.
    EXPECT_EQ(inView, 1);
}

INSTANTIATE_TEST_SUITE_P(Views, RoleModelFrameTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Create" : "Select");
                         });

} // namespace
} // namespace Devozaz::test
