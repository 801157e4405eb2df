// The start of the road inside the client: the intro, the start gate with its five conditions and
// the application-update box, and what the start screen shows stage by stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/backend/UiDriver.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Panel.h"
#include "src/app/LogoPanel.h"
#include "src/app/top/LogoScenes.h"
#include "src/app/Movie.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKManager.h"
#include "src/update/DownloadManager.h"
#include "src/update/VersionManager.h"
#include "tests/support/LanguageTexts.h"
#include "tests/update/UpdateFixture.h"

namespace Devozaz::test {
namespace {

constexpr const char* kPanel = "UI Root/Camera/LogoPanel";

// The tests turn on one Logo component and step frames by hand. Fresh builds the world, Meet
// supplies one condition as the real managers would report it, and the gate's flags are read after
// the step. The flags on Logo and the states on GameData are static, so they outlive a world and
// have to be reset for the next one.
class GateTest : public ClientState {
protected:
    void SetUp() override {
        ClientState::SetUp();
        WriteConfig(true);
        RegisterRoadScenes(0.0f);
        Fresh(0);
    }
    void TearDown() override {
        // The driver goes before the templates and the base fixture's state, so no frame can run
        // against a world that is half taken down.
        ui.reset();
        for (const std::string& n : templates) eng::Templates::Unregister(n);
        ClientState::TearDown();
    }

    // A new world with the start gate, whose window list has `windows` templates.
    void Fresh(int windows) {
        // The old driver is destroyed first. A plain assignment from make_unique would construct
        // the new one while the old one still existed.
        ui.reset();
        ui = std::make_unique<eng::UiDriver>();
        GameControl::managerList().clear();
        CustomBundle::UnloadAll(false);
        // Texts that show the id they came from and what was filled in.
        SetLanguageTexts({{-40762, "-40762"}, {-40763, "-40763|{0}|{1}"}, {-41106, "-41106|{0}"},
                          {-41283, "-41283|{0}"}, {-41284, "-41284|{0}"}});
        // These are static and still hold what the previous world left. With manifestLoadOK still
        // true, the manifest condition would count as met before the test supplied it.
        Logo::manifestLoadOK = Logo::isCheckUpdate = false;
        Logo::sdkInitOK = true; // the gate's creation must clear it
        GameData::gameState = GameData::gameNextState = static_cast<GameState>(0);
        QuietRoot();
        loader = DownloadManager::instance();
        loader->Init();
        eng::Ref<eng::GameObject> uiRoot = eng::GameObject::Create("UI Root");
        camera = eng::GameObject::Create("Camera", uiRoot);
        BuildLogoPanel(camera);
        gate = uiRoot->AddComponent<Logo>();
        // AllUI holds template names, not objects, and the depths run 0, 1, 2, 0 and so on. With
        // windows at 0 the list stays empty, so the window condition has nothing to wait for.
        for (int i = 0; i < windows; ++i) gate->AllUI.push_back(Window("W" + std::to_string(i), i % 3));
        gate->uiCamera = camera;
    }
    // Registers a template that is a bare panel of the given depth and returns its name, so the
    // call can stand inside a list of windows. A name used twice is registered again but
    // remembered once, which keeps TearDown to one Unregister per name.
    std::string Window(const std::string& name, int depth) {
        if (std::find(templates.begin(), templates.end(), name) == templates.end()) templates.push_back(name);
        eng::ui::RegisterTemplate(name, [depth](eng::ui::Node& root) { root.Panel(depth); });
        return name;
    }
    // Reports one condition by its name. A name without a branch does nothing, which is what
    // "windows" relies on.
    void Meet(const std::string& condition) {
        if (condition == "version") VersionManager::instance()->DoEvent(VersionManager::EVENT_VERSIONOK, {});
        if (condition == "sdk") SDKManager::instance()->OnInitCallBack("success");
        // No address and both flags false is the answer that there is no update. It settles the
        // check without opening a box.
        if (condition == "update check") SDKManager::instance()->ShowUpdate("", "", false, false, "");
        if (condition == "manifest") Logo::manifestLoadOK = true;
        // "windows": the list is as long as it takes to be made by that frame
    }

    std::unique_ptr<eng::UiDriver> ui;
    FetchStandIn fetches;
    DownloadManager* loader = nullptr;
    // Not owned. Fresh replaces it, and the component removes itself once the login scene is
    // reached, so after that it must be looked up through the driver and not through this pointer.
    Logo* gate = nullptr;
    eng::Ref<eng::GameObject> camera;
    std::vector<std::string> templates;
};

TEST_F(GateTest, OpensOnlyOnceAllFiveConditionsHoldInAnyOrder) {
    std::array<std::string, 5> order{"manifest", "sdk", "update check", "version", "windows"};
    // next_permutation stops at the last order in sorting sequence, so the loop covers the whole
    // set only when it starts from the sorted one.
    std::sort(order.begin(), order.end());
    int orders = 0;
    do {
        std::string joined;
        for (const auto& c : order) joined += c + ", ";
        SCOPED_TRACE(joined);
        // The 1-based frame in which the window list must be finished. If "windows" stands at
        // index 2, this gives 3, and with five windows made per frame the list gets 15 names, the
        // last of them made in frame 3.
        const int windowsAt = static_cast<int>(std::find(order.begin(), order.end(), "windows") - order.begin()) + 1;
        Fresh(Logo::PerFrame * windowsAt);
        fetches.started.clear();
        gate->SetEnabled(true);
        EXPECT_FALSE(Logo::sdkInitOK);
        for (int frame = 1; frame <= 5; ++frame) {
            Meet(order[static_cast<size_t>(frame - 1)]);
            ui->Step();
            // The gate has to stay shut after four conditions and open in the very frame that
            // brings the fifth, not one later.
            ASSERT_EQ(gate->isAllOK, frame == 5) << "frame " << frame;
        }
        // Opening only requests the next state. gameState itself follows once the map has arrived
        // and the scenes are loaded, which is why it is waited for below.
        EXPECT_EQ(GameData::gameNextState, GameState::Login);
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    // Five conditions have 5! = 120 orders. The count guards against a loop that ended early.
    EXPECT_EQ(orders, 120);

    // Once open it asks for the login map and loads the login pair when the loader is idle.
    EXPECT_EQ(fetches.StartedNames(), (std::vector<std::string>{"map_create"}));
    ASSERT_TRUE(fetches.Finish("map_create"));
    ASSERT_TRUE(ui->StepUntil([] { return GameData::gameState == GameState::Login; }, 60));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Map_Create");
    EXPECT_TRUE(eng::SceneManager::IsLoaded("Login"));
    EXPECT_EQ(ui->Find("UI Root")->GetComponent<Logo>(), nullptr) << "the gate removed itself";
    EXPECT_TRUE(ui->Find(kPanel)) << "the start screen lives on";
}

TEST_F(GateTest, WindowsAreMadeFivePerFrameUnderTheUiCamera) {
    eng::LogCapture log;
    // Seven entries need two frames. The first takes A, Missing, B, A and C, the second D and E.
    // The missing template still uses up one of the five places, so index is 5 while four names
    // were made.
    gate->AllUI = {Window("A", 2), "Missing", Window("B", 0), Window("A", 2), Window("C", 1), Window("D", 0),
                   Window("E", 0)};
    gate->SetEnabled(true);
    ui->Step();
    EXPECT_EQ(gate->index, 5);
    EXPECT_FALSE(gate->uiOK);
    EXPECT_EQ(gate->tempN, (std::vector<std::string>{"A", "B", "A", "C"})) << "a missing template is skipped";
    // The second A stands at position 3 of the list and the first at position 0.
    EXPECT_TRUE(log.Contains("3-0 A")) << "a name made twice is logged";
    ui->Step();
    EXPECT_TRUE(gate->uiOK);
    EXPECT_EQ(gate->tempN.size(), 6u);
    eng::GameObject* c = camera->FindChild("C");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->transform().localPosition().z, -400.0f);
    EXPECT_EQ(camera->ChildCount(), 7) << "the start screen and six windows";
}

TEST_F(GateTest, AnOptionalUpdateBoxLetsTheGateOpenWhenClosed) {
    gate->SetEnabled(true);
    LogoPanel::instance()->ButtonOpen();
    // "update check" is left out here because the ShowUpdate call below takes its place. The
    // window list is empty, so the box alone holds the gate.
    for (const char* c : {"version", "sdk", "manifest"}) Meet(c);
    QvSDKData::Instance().tUpdateUrl = "https://store.example/app";
    // The first flag says whether the update is forced, the second whether there is one. Optional
    // means false, true; the forced test passes true, true.
    SDKManager::instance()->ShowUpdate("https://store.example/app", "What is new", false, true, "Update");
    ui->Step(3);
    EXPECT_TRUE(ui->IsActive(std::string(kPanel) + "/NeedDown"));
    EXPECT_EQ(ui->LabelText(std::string(kPanel) + "/NeedDown/Scroll/Label"), "What is new");
    EXPECT_FALSE(ui->IsActive(std::string(kPanel) + "/NeedDown/Wait"));
    EXPECT_TRUE(ui->IsActive(std::string(kPanel) + "/NeedDown/Close"));
    EXPECT_FALSE(gate->isAllOK);

    ASSERT_TRUE(ui->Click(std::string(kPanel) + "/NeedDown/Go"));
    const eng::NativeCall* open = eng::NativeBridge::Current().LastCall("OpenURL");
    // Stops the test here if the button made no native call, since the next check reads through
    // the pointer.
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->args, (std::vector<std::string>{"https://store.example/app"}));
    EXPECT_TRUE(ui->IsActive(std::string(kPanel) + "/NeedDown")) << "the box stays";

    ASSERT_TRUE(ui->Click(std::string(kPanel) + "/NeedDown/Close"));
    // The gate looks at its conditions frame by frame, so closing the box takes effect with the
    // next step.
    ui->Step();
    EXPECT_FALSE(ui->IsActive(std::string(kPanel) + "/NeedDown"));
    EXPECT_TRUE(gate->isAllOK);
}

TEST_F(GateTest, AForcedUpdateKeepsTheGateClosed) {
    gate->SetEnabled(true);
    LogoPanel::instance()->ButtonOpen();
    for (const char* c : {"version", "sdk", "manifest"}) Meet(c);
    SDKManager::instance()->ShowUpdate("https://store.example/app", "Required", true, true, "Update");
    // A minute of frames shows that no timeout lets the player past a forced update.
    ui->Advance(60.0f);
    EXPECT_TRUE(ui->IsActive(std::string(kPanel) + "/NeedDown"));
    EXPECT_FALSE(ui->IsActive(std::string(kPanel) + "/NeedDown/Close"));
    EXPECT_FALSE(gate->isAllOK);
    EXPECT_NE(GameData::gameNextState, GameState::Login);
}

TEST_F(GateTest, WithoutAnSdkServerTheStartScreenSaysTheSdkIsOffline) {
    // The package names no SDK server and the build none either.
    ASSERT_TRUE(QvSDKData::Instance().config.sdkBaseUrl.empty());
    eng::LogCapture log;
    gate->SetEnabled(true);
    // With these three and an empty window list, the SDK's start is the one condition left open,
    // so a shut gate below can be put down to it.
    for (const char* c : {"version", "update check", "manifest"}) Meet(c);
    // As at the start: the SDK starts before the language table is in.
    XmlManager::xmlData().Clear();
    SDKManager* sdk = SDKManager::instance();
    sdk->Init();
    ui->Advance(10.0f);
    EXPECT_TRUE(log.Contains("the account SDK is offline"));
    EXPECT_FALSE(Logo::sdkInitOK) << "no made-up answer to its own start";
    EXPECT_FALSE(sdk->isInit);
    EXPECT_FALSE(gate->isAllOK);
    EXPECT_TRUE(ui->IsActive(std::string(kPanel) + "/ErrorBox"));
    EXPECT_EQ(ui->LabelText(std::string(kPanel) + "/ErrorBox/Label"), "") << "the language table is not in yet";
    SetLanguageTexts({{LogoPanel::SdkOfflineText, "SDK offline"}});
    // The box is already open with an empty label. Reading the texts again has to fill it in
    // place, without the error being raised a second time.
    LogoPanel::instance()->ReadTexts();
    EXPECT_EQ(ui->LabelText(std::string(kPanel) + "/ErrorBox/Label"), "SDK offline");
    EXPECT_FALSE(ui->IsActive(std::string(kPanel) + "/ErrorBox/Retry")) << "only a package with a server mends it";
}

// ---- the start screen ------------------------------------------------------------------------

class StartScreenTest : public GateTest {
protected:
    // Makes sure the panel is active, so that stepping updates it. The gate is not enabled in
    // these tests, which leaves the stage and progress to the test itself.
    LogoPanel* Open() {
        LogoPanel* p = LogoPanel::instance();
        p->gameObject()->SetActive(true);
        return p;
    }
    std::string About() const { return ui->LabelText(std::string(kPanel) + "/About"); }
    std::string Percent() const { return ui->LabelText(std::string(kPanel) + "/Update/Percent"); }
};

TEST_F(StartScreenTest, ShowsItsFirstLines) {
    EXPECT_EQ(About(), "-40762");
    EXPECT_EQ(Percent(), "?");
    EXPECT_EQ(ui->LabelText(std::string(kPanel) + "/Version"), "-40763|1.9.0|???");
    EXPECT_FLOAT_EQ(LogoPanel::instance()->BarFill(), 0.0f);
}

TEST_F(StartScreenTest, StagesShowMegabytesOfTheirProgress) {
    LogoPanel* p = Open();
    VersionManager* vm = VersionManager::instance();
    // 30 MB known done and 5 MB of the current file received, out of 70 MB.
    p->nowState = LogoPanel::StateFullDownload;
    // SetPrograss counts in kilobytes while nowUd.size is in bytes. Here 30 MB are done and half
    // of a 10 MB file is added, so 35 of 70 MB gives a fill of 0.5.
    p->SetPrograss(30 * 1024, 70 * 1024);
    vm->nowUd.size = 10 * 1048576;
    vm->downloadProgress = 0.5f;
    ui->Step();
    EXPECT_FLOAT_EQ(p->BarFill(), 0.5f);
    EXPECT_EQ(Percent(), "50.00%");
    EXPECT_EQ(About(), "-41106|35.00MB/70.00");
    // The effect moves with the bar: x is 0 at half full and 512 when full, as the end of this
    // test checks.
    EXPECT_FLOAT_EQ(p->effect->transform().localPosition().x, 0.0f);

    // Later stages show the bar as it was before the frame's change.
    struct Case {
        int32_t state;
        const char* about;
    };
    const Case cases[] = {{LogoPanel::StatePatchDownload, "-41106|14.00MB/70.00"},
                          {LogoPanel::StateTableDownload, "-41283|14.00MB/70.00MB"},
                          {LogoPanel::StateTableParse, "-41284|"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        p->nowState = c.state;
        // Sets the fill the frame starts from, so a case does not depend on the one before. The
        // labels are written from this 0.2, giving 20.00% and 0.2 * 70 = 14.00 MB, and then the
        // bar moves on to 42 / 70 = 0.6.
        p->SetBar(0.2f);
        p->SetPrograss(42 * 1024, 70 * 1024);
        ui->Step();
        EXPECT_EQ(About(), c.about);
        EXPECT_EQ(Percent(), "20.00%");
        EXPECT_FLOAT_EQ(p->BarFill(), 0.6f);
    }

    // No total: an empty bar, never a division by zero.
    p->SetPrograss(0, 0);
    // The total is raised to 1, so the fill becomes 0 / 1 = 0.
    EXPECT_FLOAT_EQ(p->maxf, 1.0f);
    ui->Step();
    EXPECT_FLOAT_EQ(p->BarFill(), 0.0f);

    p->nowState = LogoPanel::StateDone;
    // Sets the labels, bar and effect at once. No frame is stepped before the checks.
    p->SetProcessOk();
    EXPECT_EQ(About(), "");
    EXPECT_EQ(Percent(), "100.00%");
    EXPECT_FLOAT_EQ(p->effect->transform().localPosition().x, 512.0f);
}

TEST_F(StartScreenTest, BackgroundsCycleAndReleaseTheOldPicture) {
    LogoPanel* p = Open();
    p->ButtonOpen();
    // The fetch is called icon_l1 but the picture it delivers is named Icon_l1, so the check below
    // shows that the panel took the delivered texture.
    ASSERT_TRUE(fetches.Finish("icon_l1", {"Icon_l1", {}, {}, true}));
    ui->Step(2);
    ASSERT_TRUE(p->bgTex->mainTexture());
    EXPECT_EQ(p->bgTex->mainTexture()->name(), "Icon_l1");
    for (int i = 0; i < 3; ++i) {
        p->DownBack();
        ui->Advance(1.0f);
        // There are three pictures and the number wraps: i = 0 wants icon_l2, i = 1 wants icon_l3
        // and i = 2 wants icon_l1 again.
        std::string want = "icon_l" + std::to_string(i == 2 ? 1 : i + 2);
        ASSERT_TRUE(fetches.Finish(want, {want, {}, {}, true})) << want;
        ui->Step(2);
    }
    EXPECT_EQ(fetches.StartedNames(), (std::vector<std::string>{"icon_l1", "icon_l2", "icon_l3", "icon_l1"}));
    EXPECT_EQ(p->tIndex, 1);
    EXPECT_EQ(p->bgTex->mainTexture()->name(), "icon_l1");
    EXPECT_EQ(loader->saveList.size(), 1u) << "each earlier picture was released";

    // A picture that fails to arrive leaves the current one.
    p->DownBack();
    ui->Advance(1.0f);
    ASSERT_TRUE(fetches.Fail("icon_l2"));
    ui->Step(2);
    EXPECT_EQ(p->bgTex->mainTexture()->name(), "icon_l1");
}

// ---- the intro -------------------------------------------------------------------------------

class IntroTest : public ClientState {
protected:
    void SetUp() override {
        ClientState::SetUp();
        // The Logo scene is replaced by a single marker object, so the intro can be tested for
        // when it loads the next scene without running the gate.
        eng::Scenes::Register("Logo", [](eng::Scene&) { eng::GameObject::Create("StartScene"); });
    }
    void TearDown() override {
        // Scene registrations outlast the fixture. Registering the road's scenes again keeps the
        // marker scene from reaching later tests.
        RegisterRoadScenes(0.0f);
        ClientState::TearDown();
    }
    bool StartSceneUp() const { return static_cast<bool>(driver.Find("StartScene")); }
};

TEST_F(IntroTest, TheStartSceneFollowsTheEndOfTheVideo) {
    Movie::BuildScene(2.0f);
    driver.Advance(1.5f);
    EXPECT_FALSE(StartSceneUp());
    EXPECT_TRUE(driver.StepUntil([this] { return StartSceneUp(); }, 60));
    // Rules out a start scene that came before the two seconds of video were over.
    EXPECT_GE(eng::Time::realtimeSinceStartup(), 2.0f);
    EXPECT_FALSE(driver.Find("Movie")) << "the intro scene is gone";
}

TEST_F(IntroTest, WithoutAVideoTheStartSceneComesAtOnce) {
    Movie::BuildScene(0.0f);
    EXPECT_TRUE(driver.StepUntil([this] { return StartSceneUp(); }, 10));
}

TEST_F(IntroTest, APlayerThatNeverEndsIsGivenUp) {
    eng::LogCapture log;
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("Movie");
    // The object stays inactive while it is put together, so Movie does not wake before scrMedia
    // is set.
    o->SetActive(false);
    auto* player = o->AddComponent<VideoPlayer>();
    player->length = 1.0f;
    // The player is never started, so it cannot report an end even though its length is one
    // second.
    player->playOnAwake = false;
    o->AddComponent<Movie>()->scrMedia = eng::Ref<VideoPlayer>(player);
    o->SetActive(true);
    // Up to MaxWait the intro must still be waiting. The two further seconds carry it past the
    // limit, where it logs the fact and loads the start scene anyway.
    driver.Advance(Movie::MaxWait);
    EXPECT_FALSE(StartSceneUp());
    driver.Advance(2.0f);
    EXPECT_TRUE(driver.StepUntil([this] { return StartSceneUp(); }, 10));
    EXPECT_TRUE(log.Contains("did not report its end"));
}

TEST_F(IntroTest, TheScreenStaysOnAndTurnsOnlyBetweenLandscapes) {
    // Both settings begin at values the intro must change, so the checks cannot pass on what was
    // there before.
    eng::Device::SetSleepTimeout(30);
    ScreenBehaviour::runInBackground = false;
    Movie::BuildScene(1.0f);
    driver.Step();
    EXPECT_EQ(eng::Device::SleepTimeout(), eng::Device::kNeverSleep);
    EXPECT_TRUE(ScreenBehaviour::runInBackground);
    using O = ScreenBehaviour::Orientation;
    EXPECT_FALSE(ScreenBehaviour::Rotates(O::Portrait));
    EXPECT_FALSE(ScreenBehaviour::Rotates(O::PortraitUpsideDown));
    EXPECT_TRUE(ScreenBehaviour::Rotates(O::LandscapeLeft));
    EXPECT_TRUE(ScreenBehaviour::Rotates(O::LandscapeRight));
}

} // namespace
} // namespace Devozaz::test
