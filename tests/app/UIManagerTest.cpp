/*
 * Checks which windows the UI manager opens, hides and closes, and what this does to the camera,
 * the network and the back key. Windows come from the fixture's Window helper as TestWindow
 * objects, which count their own openings, closings and clearings. A test sets GameData::gameState
 * first where the outcome depends on it, then acts through the manager or a window's buttons.
 * Reports to the server are read back as received frames through Sent(), which the tests call once
 * Connect() has been made.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "src/app/GameUIDontClick.h"
#include "src/net/NetWorkManager.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "tests/app/UiFixture.h"

namespace Devozaz::test {
namespace {

// The windows a refresh is checked against. BagPanel is a default of none of the states tested, so
// it shows what happens to an ordinary window.
const std::vector<std::string> kWindows{"LoginPanel",    "MessageJump",        "LoadPanel",   "MainPanel",
                                        "MainChatPanel", "MainNamePanel",      "MessageRun",  "BattlePopInfoPanel",
                                        "BattlePanel",   "ConnectPanel",       "BagPanel"};

struct RefreshCase {
    const char* label;
    // Kept as a number and cast to GameState at the call, so that the table can list states by
    // value, including those expected to open no window.
    int state;
    std::set<std::string> openBefore;
    std::set<std::string> openAfter;
};

class RefreshUITest : public UiAppTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshUITest, OpensTheStateDefaultsAndClosesTheRest) {
    const RefreshCase& c = GetParam();
    std::map<std::string, TestWindow*> w;
    // Windows that start closed are created too, so the test can see one being opened, or a closed
    // one being closed again.
    for (const auto& name : kWindows) w[name] = Window(name, c.openBefore.contains(name));

    manager->RefreshUI(static_cast<GameState>(c.state));

    for (const auto& name : kWindows) {
        EXPECT_EQ(w[name]->IsShow(), c.openAfter.contains(name)) << name;
        // A default window is opened again even when it was open; a closed one is not closed again.
        bool wasOpen = c.openBefore.contains(name), isOpen = c.openAfter.contains(name);
        // ConnectPanel is left out because it is spared and not opened: where it is expected open,
        // it was open before. States 0 and 6 close it like the others.
        if (isOpen && name != "ConnectPanel") {
            EXPECT_EQ(w[name]->opened, 1) << name;
        }
        // For example, state 3 starts with all eleven windows open and keeps two, so nine must
        // show one closing and the two none.
        EXPECT_EQ(w[name]->closed, wasOpen && !isOpen ? 1 : 0) << name;
    }
}

// Must stay below kWindows: objects at namespace scope in one source file are initialised in the
// order they are defined.
const std::set<std::string> kAll(kWindows.begin(), kWindows.end());

INSTANTIATE_TEST_SUITE_P(
    States, RefreshUITest,
    ::testing::Values(
        RefreshCase{"LoadSparesConnectPanel", 3, kAll, {"LoadPanel", "ConnectPanel"}},
        RefreshCase{"ZeroClosesConnectPanelToo", 0, kAll, {}},
        RefreshCase{"UnionClosesEverything", 6, {"MainPanel", "ConnectPanel"}, {}},
        RefreshCase{"LoginFromNothing", 2, {}, {"LoginPanel", "MessageJump"}},
        RefreshCase{"MainWithMainOpen", 4, {"MainPanel", "BagPanel"},
                    {"MainPanel", "MainChatPanel", "MainNamePanel", "MessageJump", "MessageRun"}},
        RefreshCase{"BattleKeepsConnect", 5, {"ConnectPanel", "MainPanel"},
                    {"BattlePopInfoPanel", "BattlePanel", "MessageJump", "MessageRun", "ConnectPanel"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiAppTest, RefreshUIOpensAnOpenDefaultWindowAgain) {
    TestWindow* main = Window("MainPanel", true);
    manager->RefreshUI(GameState::Main);
    manager->RefreshUI(GameState::Main);
    // Starting open does not count as an opening, so the two openings come from the two refreshes.
    EXPECT_EQ(main->opened, 2);
    EXPECT_EQ(main->closed, 0);
}

TEST_F(UiAppTest, RefreshUIRestoresHiddenWindowsAndForgetsMasks) {
    TestWindow* bag = Window("BagPanel", true);
    manager->UIHide({});
    EXPECT_FALSE(bag->IsShow());
    // A left-over name, planted to show that a refresh empties the list even when the window it
    // names does not exist here.
    manager->saveMaskUI = {"X"};
    manager->RefreshUI(GameState::Load);
    EXPECT_TRUE(manager->saveMaskUI.empty());
    // Shown again by UIShow, then closed as a non-default window.
    EXPECT_EQ(bag->closed, 1);
    EXPECT_FALSE(bag->IsShow());
}

struct ReportCase {
    const char* label;
    GameState state;
    bool connected;
    const char* name;
    bool reported;
};

class OpenReportTest : public UiAppTest, public ::testing::WithParamInterface<ReportCase> {};

// A report needs a play state (Main or Battle here), a connection and a window name that is not
// exempt. The cases break one condition at a time; the three exempt names are tried while
// connected and in a play state, so the name alone decides.
TEST_P(OpenReportTest, SendsTheWindowNameExactlyWhenAsked) {
    const ReportCase& c = GetParam();
    GameData::gameState = c.state;
    if (c.connected) Connect();
    eng::LogCapture log;
    TestWindow* w = Window(c.name, false);
    w->ButtonOpen();
    // Disconnected, the report is not made at all: no send on a missing socket, no lost connection.
    EXPECT_FALSE(log.Contains("send without a socket"));
    // Connecting only now gives Sent() a socket to read. It would also bring out a report that had
    // been queued while offline instead of being left out.
    if (!c.connected) Connect();
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    if (!c.reported) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    // The single frame carries the window's name as its string field, under message id 10011.
    EXPECT_EQ(sent[0].id, 10011);
    EXPECT_EQ(StringField(sent[0].bytes), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenReportTest,
    ::testing::Values(ReportCase{"MainConnected", GameState::Main, true, "GameUIBag", true},
                      ReportCase{"BattleConnected", GameState::Battle, true, "BattlePanel", true},
                      ReportCase{"GuidePanelNotReported", GameState::Main, true, "GuidePanel", false},
                      ReportCase{"BlockerNotReported", GameState::Main, true, "PublicDontClickPanel", false},
                      ReportCase{"ChatStripNotReported", GameState::Battle, true, "MainChatPanel", false},
                      ReportCase{"Disconnected", GameState::Main, false, "GameUIBag", false},
                      ReportCase{"LoginState", GameState::Login, true, "GameUIBag", false},
                      ReportCase{"LoadState", GameState::Load, true, "GameUIBag", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiAppTest, ClosingAWindowSendsNothingAndClearsItsData) {
    GameData::gameState = GameState::Main;
    TestWindow* w = Window("GameUIBag", true);
    Connect();
    // Opening this window in the same state would be reported; closing is not. It clears the
    // window's data once.
    w->ButtonClose();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(w->cleared, 1);
}

TEST_F(UiAppTest, WithoutAConnectionManagerTheWindowOpensAndNothingIsSent) {
    GameData::gameState = GameState::Main;
    // The window registry's data managers made one; a client may run without it.
    if (NetWorkManager* net = NetWorkManager::existing()) eng::Object::DestroyImmediate(net);
    ASSERT_EQ(NetWorkManager::existing(), nullptr);
    eng::LogCapture log;
    TestWindow* w = Window("GameUIBag", false);
    w->ButtonOpen();
    EXPECT_TRUE(w->IsShow());
    // No connection to report on: the report is not made, and no manager is made to carry it.
    EXPECT_EQ(NetWorkManager::existing(), nullptr);
    EXPECT_FALSE(log.Contains("dropped"));
    // Making a connection afterwards shows that the opening left nothing behind to be sent later.
    Connect();
    EXPECT_TRUE(Sent().empty());
}

class CameraMaskTest : public UiAppTest, public ::testing::WithParamInterface<bool> {};

// Each full-screen window adds its own reason to keep the camera off. Closing HeroPanel removes
// one, BagPanel still holds the other, and the camera returns when the last is gone.
TEST_P(CameraMaskTest, TwoFullScreenWindowsKeepTheCameraOffUntilBothClose) {
    GameData::saveQuility = GetParam();
    GameData::gameState = GameState::Main;
    eng::Camera* cam = MainCamera();
    auto* bloom = cam->GetComponent<eng::BloomEffect>();
    TestWindow* a = Window("HeroPanel", false, true);
    TestWindow* b = Window("BagPanel", false, true);

    a->ButtonOpen();
    b->ButtonOpen();
    // A culling mask of 0 draws no layer at all. The camera object itself stays, so its old view
    // can be put back by restoring the mask.
    EXPECT_EQ(cam->cullingMask, 0);
    EXPECT_FALSE(bloom->enabled());
    EXPECT_FALSE(manager->IsCameraToggle());

    a->ButtonClose();
    EXPECT_EQ(cam->cullingMask, 0);
    EXPECT_FALSE(bloom->enabled());

    b->ButtonClose();
    // The returning camera draws every layer but the UI one. Bloom comes back only when
    // saveQuility is off, which is why the test runs with both values.
    EXPECT_EQ(cam->cullingMask, ~GameData::LAYERMASK_UI);
    EXPECT_EQ(bloom->enabled(), !GameData::saveQuility);
    EXPECT_TRUE(manager->IsCameraToggle());
}

INSTANTIATE_TEST_SUITE_P(Quality, CameraMaskTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LowQuality" : "HighQuality"; });

TEST_F(UiAppTest, CameraToggleChangesNothingInLogoAndLoad) {
    eng::Camera* cam = MainCamera();
    for (GameState s : {GameState::Logo, GameState::Load}) {
        GameData::gameState = s;
        // A recognisable value, so that any write to the mask would show. In these two states the
        // call must also leave no name in saveMaskUI, or a later window closing would find a mask
        // that was never applied.
        cam->cullingMask = 12345;
        manager->CameraToggle("HeroPanel", false);
        EXPECT_TRUE(manager->saveMaskUI.empty());
        EXPECT_EQ(cam->cullingMask, 12345);
    }
}

TEST_F(UiAppTest, FullScreenWindowHidesTheMainCityWindowsWhileItMasks) {
    GameData::gameState = GameState::Main;
    MainCamera();
    TestWindow* main = Window("MainPanel", true);
    TestWindow* names = Window("MainNamePanel", true);
    TestWindow* hero = Window("HeroPanel", false, true);
    // HeroPanel is created as a full-screen window. Opening it hides the two city windows, and
    // closing it brings them back without a call from the test.
    hero->ButtonOpen();
    EXPECT_FALSE(main->IsShow());
    EXPECT_FALSE(names->IsShow());
    hero->ButtonClose();
    EXPECT_TRUE(main->IsShow());
    EXPECT_TRUE(names->IsShow());
}

TEST_F(UiAppTest, PopUpBlursTheCityAndHidesItsWindows) {
    GameData::gameState = GameState::Main;
    eng::Camera* cam = MainCamera();
    auto* blur = cam->GetComponent<eng::BlurEffect>();
    TestWindow* main = Window("MainPanel", true);
    TestWindow* pop = Window("TipPanel", true);
    // The argument works the opposite way to what one may expect: false turns the blur on and
    // hides the city windows, true undoes both.
    pop->Xuhua(false);
    EXPECT_TRUE(blur->enabled());
    EXPECT_FALSE(main->IsShow());
    pop->Xuhua(true);
    EXPECT_FALSE(blur->enabled());
    EXPECT_TRUE(main->IsShow());
}

TEST_F(UiAppTest, BlockerSitsOneDepthBelowTheTopmostActiveBlockingWindow) {
    eng::Ref<eng::GameObject> b = eng::GameObject::Create("PublicDontClickPanel");
    auto* panel = b->AddComponent<eng::ui::Panel>();
    auto* blocker = b->AddComponent<GameUIDontClick>();
    EXPECT_FALSE(blocker->IsShow()); // closes itself when made

    TestWindow* shallow = Window("RewardPanel", false, false, 3);
    // If inactive windows counted, this one would put the blocker at depth 6. Only RewardPanel at
    // depth 3 is active, so the blocker goes to 3 - 1 = 2, just behind the window it guards.
    Window("TipsPanel", false, false, 7); // inactive: does not count
    shallow->ButtonOpen();
    EXPECT_TRUE(blocker->IsShow());
    EXPECT_EQ(panel->depth(), 2);
    EXPECT_EQ(panel->startingRenderQueue(), 200);
    EXPECT_FLOAT_EQ(b->transform().localPosition().z, -800.0f);
    // The names passed are windows to leave out of the question. With RewardPanel left out, the
    // blocker is the one still showing.
    EXPECT_FALSE(manager->IsUIOpen({"RewardPanel"})); // the blocker itself does not count

    shallow->ButtonClose();
    EXPECT_FALSE(blocker->IsShow());
}

TEST_F(UiAppTest, ReconnectPairReopensTheHiddenWindows) {
    TestWindow* bag = Window("BagPanel", true);
    TestWindow* connect = Window("ConnectPanel", true);
    // The list names windows to spare, so ConnectPanel stays while the bag is hidden and
    // remembered in reConnectSaveUI.
    manager->UIReConnectHide({"ConnectPanel"});
    EXPECT_FALSE(bag->IsShow());
    EXPECT_TRUE(connect->IsShow());
    manager->UIReConnectShow();
    EXPECT_TRUE(bag->IsShow());
    // The bag comes back through a real opening, which its counter records, and not just by being
    // made visible. The saved list is emptied, so the same windows are not reopened by a later
    // reconnect.
    EXPECT_EQ(bag->opened, 1);
    EXPECT_TRUE(manager->reConnectSaveUI.empty());
}

struct BackKeyCase {
    const char* label;
    GameState state;
    bool messageBox;
    bool exits;
};

class BackKeyTest : public UiAppTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, ExitsOnlyWithTheMessageBoxInAPlayState) {
    const BackKeyCase& c = GetParam();
    GameData::gameState = c.state;
    // The box is created but left closed: for the exit road it is enough that it exists.
    if (c.messageBox) Window("MessageBox", false);
    driver.Step(); // the start road makes the client's SDK manager
    SDKManagerAdapter* sdk = SDKManagerAdapter::Current();
    ASSERT_NE(sdk, nullptr);
    // Planted as a marker. When the key does not lead to an exit the SDK drops this reference, so
    // its survival tells the two roads apart.
    sdk->escBox = eng::GameObject::Create("ExitBox");
    // Started after the first frame, so that the counts cover the key press and not the start-up.
    eng::LogCapture log;
    eng::Input::PressKey(eng::KeyCode::Escape);
    driver.Step();
    // The exit road starts at the SDK; otherwise the SDK forgets its exit box.
    EXPECT_EQ(log.Count("QvSDK Call Exit!"), c.exits ? 1u : 0u);
    EXPECT_EQ(static_cast<bool>(sdk->escBox), c.exits);
    driver.Step(); // the key is down in one frame only
    EXPECT_EQ(log.Count("QvSDK Call Exit!"), c.exits ? 1u : 0u);
}

// Logo and Load refuse the exit although the box exists, and NoMessageBox refuses it in a state
// that otherwise allows it, so each condition is tested alone.
INSTANTIATE_TEST_SUITE_P(Cases, BackKeyTest,
                         ::testing::Values(BackKeyCase{"Main", GameState::Main, true, true},
                                           BackKeyCase{"Login", GameState::Login, true, true},
                                           BackKeyCase{"Battle", GameState::Battle, true, true},
                                           BackKeyCase{"Logo", GameState::Logo, true, false},
                                           BackKeyCase{"Load", GameState::Load, true, false},
                                           BackKeyCase{"NoMessageBox", GameState::Main, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace Devozaz::test
