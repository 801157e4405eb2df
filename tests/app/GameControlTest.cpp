/*
 * Checks the game's root component: screen and quality settings, the start-up sequence, and scene
 * changes with their bundles and loading window. MakeRoot wakes a GameControl at once, whereas its
 * StartUp work waits for the driver's next step, so what a test may expect depends on whether it
 * has stepped yet. Scene changes are followed through SceneRecorder, which notes the order in
 * which scenes are built, and through the loader's saveList, which shows the bundles still held.
 * Much of the state is static, in GameData, Load and the engine's services, so several
 * table-driven tests reset it for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "engine/scene/Scenes.h"
#include "src/app/LoadPanel.h"
#include "src/app/SaveManager.h"
#include "src/app/ScreenFade.h"
#include "engine/res/Bundle.h"
#include "src/sdk/SdkBridge.h"
#include "src/update/DownloadManager.h"
#include "tests/app/AppFixture.h"
#include "tests/support/InstantBundles.h"

namespace Devozaz::test {
namespace {

using GameControlTest = AppTest;

struct ScreenCase {
    int width, height;
    // Set when the short side is above 720 lines; at exactly 720 no request is made.
    bool scaled;
    // The long side scaled to 720 lines: 2340x1080 gives 720 * 2340 / 1080 = 1560. It is worked
    // out even where nothing is requested, as 800x480 gives 1200.
    int renderWidth;
};

TEST_F(GameControlTest, RendersAtSevenHundredTwentyLinesOnTallerScreens) {
    const ScreenCase cases[] = {
        {1920, 1080, true, 1280}, {2340, 1080, true, 1560}, {2560, 1600, true, 1152},
        {2048, 1536, true, 960},  {1080, 1920, true, 1280}, // a portrait report counts as landscape
        {1280, 720, false, 1280}, {800, 480, false, 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        eng::TestDriver fresh;
        // Requests made for an earlier size would otherwise count towards the single one expected
        // here.
        eng::Device::Reset();
        eng::Device::SetCurrentResolution(c.width, c.height);
        GameControl* gc = MakeRoot();
        EXPECT_EQ(gc->resolutionHeight, 720);
        // The longer side is taken as the width whichever way round the device reports it.
        EXPECT_EQ(gc->screenWidth, std::max(c.width, c.height));
        EXPECT_EQ(gc->screenHeight, std::min(c.width, c.height));
        EXPECT_EQ(gc->resolutionWidth, c.renderWidth);
        if (c.scaled) {
            ASSERT_EQ(eng::Device::ResolutionRequests().size(), 1u);
            EXPECT_EQ(eng::Device::RenderResolution(), (eng::Resolution{c.renderWidth, 720, true}));
        } else {
            EXPECT_TRUE(eng::Device::ResolutionRequests().empty());
        }
        EXPECT_EQ(GameControl::instance(), gc);
        EXPECT_EQ(eng::Device::SleepTimeout(), eng::Device::kNeverSleep);
    }
}

TEST_F(GameControlTest, ResolutionIsAppliedAgainWhenTheApplicationComesBack) {
    eng::Device::SetCurrentResolution(1920, 1080);
    MakeRoot();
    // The long gap in real time before the next frame stands for the application having been away.
    // The first of the two requests came from waking the root.
    driver.SetRealTimeGap(10);
    driver.Step();
    EXPECT_EQ(eng::Device::ResolutionRequests().size(), 2u);
}

struct QualityCase {
    const char* name;
    // Empty means that nothing is stored, which gives the same result as a stored 0.
    std::optional<int32_t> stored;
    bool low;
};

TEST_F(GameControlTest, SaveQualityPicksLevelAndFrameRate) {
    const QualityCase cases[] = {
        {"absent", std::nullopt, false}, {"0", 0, false}, {"1", 1, true}, {"2", 2, true}};
    GameControl* gc = MakeRoot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case stored; the case without a value depends on it.
        eng::Settings::Current().DeleteAll();
        if (c.stored) SaveManager::Save("SaveQuality", *c.stored);
        // Reads the stored value anew on each call, so one root serves for all the cases.
        gc->SetQuality();
        // A stored 2 counts as low just as 1 does. Low means quality level 0 at 30 frames a
        // second, otherwise level 2 at 45.
        EXPECT_EQ(GameData::saveQuility, c.low);
        EXPECT_EQ(eng::Device::QualityLevel(), c.low ? 0 : 2);
        EXPECT_EQ(eng::Device::TargetFrameRate(), c.low ? 30 : 45);
    }
}

TEST_F(GameControlTest, ShowPlayerHidesOtherPlayersAndPets) {
    GameControl* gc = MakeRoot();
    eng::Ref<eng::GameObject> others = eng::GameObject::Create("Others");
    eng::Ref<eng::GameObject> players = eng::GameObject::Create("Players", others);
    eng::Ref<eng::GameObject> pets = eng::GameObject::Create("Pets", others);
    // The order matters: the store is not cleared in between, so the case without a value has to
    // come first. The final 0 shows that hidden objects come back.
    const std::pair<std::optional<int32_t>, bool> cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {0, true}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "absent");
        if (stored) SaveManager::Save("ShowPlayer", *stored);
        gc->SetPlayer();
        EXPECT_EQ(GameData::showPlayer, shown);
        // The two children are switched themselves, not their parent Others.
        EXPECT_EQ(players->activeSelf(), shown);
        EXPECT_EQ(pets->activeSelf(), shown);
    }
}

TEST_F(GameControlTest, StartUpRunsOneFrameAfterWaking) {
    // Must be set before the driver steps, as StartUp asks the platform for the name on that first
    // frame.
    eng::NativeBridge::Current().SetResult(std::string(SdkBridge::ActivityClass), "GetVersionName", "2.1.0");
    GameControl* gc = MakeRoot();
    // Waking alone has not run StartUp yet; the value changes with the step below.
    EXPECT_EQ(GameData::platformType, 0);
    driver.Step();
    EXPECT_EQ(GameData::platformType, 1);
    EXPECT_EQ(GameData::VERSION_PACKAGE, "2.1.0");
    EXPECT_EQ(gc->gameObject()->sceneName(), "DontDestroyOnLoad");
    // The start-up order of the managers that exist so far.
    std::vector<std::string> order;
    for (const auto& r : GameControl::managerList()) order.push_back(r.type->name());
    const char* expected[] = {"VersionManager", "SDKManager",  "NetWorkManager",  "AudioManager",
                              "TimeManager",    "SaveManager", "InstanceManager", "DownloadManager"};
    // Has to be an ASSERT, since the loop below indexes expected by the size of order.
    ASSERT_EQ(order.size(), std::size(expected));
    // The type's name may carry more than the class name, so it is searched rather than compared.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_NE(order[i].find(expected[i]), std::string::npos) << order[i];
    EXPECT_EQ(eng::NativeBridge::Current().CountCalls("Init"), 1u);
    const eng::AnalyticsRecord* start = eng::Analytics::Last(eng::AnalyticsRecord::Kind::Start);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Param("channel"), "1_Android");
}

struct VersionNameCase {
    const char* name;
    std::optional<std::string> answer; // none: the platform call fails
    // 1.9.0 is the build's own version. It stands unless the platform answers with three parts, so
    // "2.1" is refused and "1.9.4" is taken.
    std::string expected;
};

// The platform may not name the version (or name it badly); start-up goes on with the build's own.
TEST_F(GameControlTest, VersionNameFromThePlatformMayBeMissing) {
    const VersionNameCase cases[] = {
        {"fails", std::nullopt, "1.9.0"},
        {"empty", std::string(), "1.9.0"},
        {"not a version", std::string("beta"), "1.9.0"},
        {"two parts", std::string("2.1"), "1.9.0"},
        {"good", std::string("1.9.4"), "1.9.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TestDriver fresh;
        // The list is static and would still hold the managers of the previous case.
        GameControl::managerList().clear();
        // A marker that no case expects. Four cases in a row expect 1.9.0, so a value left over
        // from the one before could otherwise pass for a result.
        GameData::VERSION_PACKAGE = "unset";
        // Drops the answer or failure set for the previous case.
        eng::NativeBridge::Current().Reset();
        if (c.answer)
            eng::NativeBridge::Current().SetResult(std::string(SdkBridge::ActivityClass), "GetVersionName", *c.answer);
        else
            eng::NativeBridge::Current().SetFailure(std::string(SdkBridge::ActivityClass), "GetVersionName");
        MakeRoot();
        EXPECT_NO_THROW(fresh.Step(3));
        EXPECT_EQ(GameData::VERSION_PACKAGE, c.expected);
        EXPECT_EQ(GameData::platformType, 1);
    }
}

// Registers small scenes named Load, A, B and C, each of which notes its name when it is built,
// and unregisters them on destruction. The builders hold this object's address, so it must not be
// copied or moved and has to outlive the loads it records.
class SceneRecorder {
public:
    SceneRecorder() {
        for (const char* name : {"Load", "A", "B", "C"})
            eng::Scenes::Register(name, [this, n = std::string(name)](eng::Scene&) {
                built.push_back(n);
                eng::GameObject::Create(n + "Root");
            });
    }
    ~SceneRecorder() {
        for (const char* name : {"Load", "A", "B", "C"}) eng::Scenes::Unregister(name);
    }
    std::vector<std::string> built;
};

TEST_F(GameControlTest, LoadStateGoesThroughTheLoadingScene) {
    SceneRecorder scenes;
    testsupport::InstantBundles bundles;
    // The loading picture may be any of these seven, so each one gets a bundle.
    for (int i = 1; i <= 7; ++i) {
        const std::string name = "Icon_l" + std::to_string(i);
        bundles.Put({name, {}, {{eng::res::AssetKind::Texture, name,
                                 eng::res::BundleFile::EncodeTexture(eng::Texture2D(2, 2, name))}}});
    }

    GameControl* gc = MakeRoot();
    DownloadManager* loader = DownloadManager::instance();
    ASSERT_NE(loader, nullptr);
    loader->Init();
    // The loading window, closed until the loading state opens it.
    RegisterLoadPanelTemplate();
    eng::Ref<eng::GameObject> panelObject = eng::Templates::Instantiate(LoadPanel::TemplateName, gc->gameObject()->Self());
    ASSERT_TRUE(panelObject);
    panelObject->SetName(LoadPanel::TemplateName);
    LoadPanel* panel = LoadPanel::instance();
    ASSERT_NE(panel, nullptr);
    panel->ButtonClose();
    // Set to something other than Battle and Main, so the checks below can tell a state that was
    // kept from one that was overwritten.
    GameData::gameLastState = GameState::Login;
    gc->LoadScene(GameState::Battle);
    EXPECT_EQ(GameData::gameNextState, GameState::Battle);
    EXPECT_EQ(GameData::gameLastState, GameState::Login); // a battle returns to where it came from
    // Guards the line below, where std::stoi would throw on a name without a number. The prefix is
    // six characters long, so "Icon_l3" yields 3.
    ASSERT_EQ(Load::nowBack.rfind("Icon_l", 0), 0u);
    const int n = std::stoi(Load::nowBack.substr(6));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 7);
    // The picture's bundle is fetched and let go once the window has its picture.
    EXPECT_EQ(bundles.fetched, (std::vector<std::string>{eng::ToLower(Load::nowBack)}));
    EXPECT_FALSE(loader->saveList.contains(Load::nowBack));
    // The loading window shows the picture and is open; the screen fades out to black in half a second.
    ASSERT_TRUE(panel->back);
    ASSERT_NE(panel->back->mainTexture(), nullptr);
    EXPECT_EQ(panel->back->mainTexture()->name(), Load::nowBack);
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(ScreenFade::fadeType, ScreenFade::FadeType::Out);
    EXPECT_FLOAT_EQ(ScreenFade::fadeTime1, 0.5f);
    // 0.4 s is still inside the half-second fade, so nothing may be built. A further 0.2 s passes
    // its end, and the two steps leave time for the asynchronous load.
    driver.Advance(0.4f);
    EXPECT_TRUE(scenes.built.empty());
    driver.Advance(0.2f);
    driver.Step(2);
    EXPECT_EQ(scenes.built, (std::vector<std::string>{"Load"}));

    // Unlike a battle, Main becomes the state to return to as well as the next one.
    gc->LoadScene(GameState::Main);
    EXPECT_EQ(GameData::gameLastState, GameState::Main);
    EXPECT_EQ(GameData::gameNextState, GameState::Main);
}

TEST_F(GameControlTest, LoadStateWithoutALoadingPictureStillLoads) {
    SceneRecorder scenes;
    testsupport::InstantBundles bundles; // no picture on the shelf: its fetch fails
    GameControl* gc = MakeRoot();
    ASSERT_NE(DownloadManager::instance(), nullptr);
    DownloadManager::instance()->Init();
    RegisterLoadPanelTemplate();
    ASSERT_TRUE(eng::Templates::Instantiate(LoadPanel::TemplateName, gc->gameObject()->Self()));
    LoadPanel* panel = LoadPanel::instance();
    ASSERT_NE(panel, nullptr);
    gc->LoadScene(GameState::Login);
    // Long enough for the fade and for the load of the loading scene behind it.
    driver.Advance(1.0f);
    // Without a picture the window shows none, and a loading tip.
    ASSERT_TRUE(panel->back);
    EXPECT_EQ(panel->back->mainTexture(), nullptr);
    ASSERT_TRUE(panel->label);
    EXPECT_EQ(panel->label->text().rfind("-200", 0), 0u);
    EXPECT_EQ(scenes.built, (std::vector<std::string>{"Load"}));
    // One attempt only: the failed fetch is not repeated.
    EXPECT_EQ(bundles.fetched.size(), 1u);
}

struct AdditiveCase {
    const char* name;
    // Scenes to add on top of A, in this order; empty names are skipped.
    std::vector<std::string> asn;
    std::vector<std::string> built;
};

TEST_F(GameControlTest, LoadSceneAddsEachNamedScene) {
    const AdditiveCase cases[] = {
        {"none", {}, {"A"}},
        {"empty names", {"", ""}, {"A"}},
        {"two, one empty", {"B", "", "C"}, {"A", "B", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TestDriver fresh;
        SceneRecorder scenes;
        testsupport::InstantBundles bundles;
        bundles.Put({"A", {}, {{eng::res::AssetKind::Text, "A", eng::res::BundleFile::EncodeText("scene")}}});
        bundles.Put({"Icon_l3", {}, {{eng::res::AssetKind::Texture, "Icon_l3",
                                      eng::res::BundleFile::EncodeTexture(eng::Texture2D(2, 2, "Icon_l3"))}}});
        // Set by hand, because this LoadScene overload is called directly, without the loading
        // state that would have picked a picture.
        Load::nowBack = "Icon_l3";
        GameControl* gc = MakeRoot();
        eng::Object::DontDestroyOnLoad(gc->gameObject()); // survives the single load of A
        DownloadManager* loader = DownloadManager::instance();
        ASSERT_NE(loader, nullptr);
        loader->Init();
        // The scene's bundle and the loading picture's, held by the loader.
        loader->AddDown("A");
        loader->AddDown("Icon_l3");
        ASSERT_TRUE(loader->saveList.contains("A") && loader->saveList.contains("Icon_l3"));
        // These pointers keep both bundles alive after the loader drops them, so that isLoaded can
        // still be asked at the end.
        const std::shared_ptr<eng::res::Bundle> scene = loader->saveList["A"];
        const std::shared_ptr<eng::res::Bundle> back = loader->saveList["Icon_l3"];
        // The count is global, so the check below works from this baseline. Its + 1 is A's one
        // text asset, which outlives its bundle; the picture's asset does not.
        const size_t loose = eng::res::Bundle::LooseAssetCount();
        gc->LoadScene("A", c.asn);
        EXPECT_EQ(gc->nowScene, "A");
        ASSERT_NE(gc->ao, nullptr);
        // The reported progress is the operation's own plus 0.2, so 0.5 reads as 0.7. Once ao is
        // null again it falls back to 0.
        EXPECT_FLOAT_EQ(gc->GetScenePencent(), gc->ao->progress() + 0.2f);
        fresh.Advance(1.0f);
        EXPECT_EQ(scenes.built, c.built);
        EXPECT_EQ(gc->ao, nullptr);
        EXPECT_FLOAT_EQ(gc->GetScenePencent(), 0.0f);
        // Both are let go: the scene's keeping its objects until unused, the picture's with them.
        EXPECT_FALSE(loader->saveList.contains("A"));
        EXPECT_FALSE(loader->saveList.contains("Icon_l3"));
        EXPECT_FALSE(scene->isLoaded());
        EXPECT_FALSE(back->isLoaded());
        EXPECT_EQ(eng::res::Bundle::LooseAssetCount(), loose + 1);
    }
}

TEST_F(GameControlTest, BackToLoginLoadsTheLoginScenePairOnceDownloadsEnd) {
    SceneRecorder scenes;
    // SceneRecorder registers only its own four names, so these two are added here and must be
    // unregistered by hand below; their builders refer to locals of this test.
    eng::Scenes::Register("Map_Create", [&](eng::Scene&) { scenes.built.push_back("Map_Create"); });
    eng::Scenes::Register("Login", [&](eng::Scene&) { scenes.built.push_back("Login"); });
    testsupport::InstantBundles bundles;
    // Keeps this download unfinished until End is called.
    bundles.Hold("Map_Create");
    GameControl* gc = MakeRoot();
    eng::Object::DontDestroyOnLoad(gc->gameObject());
    DownloadManager* loader = DownloadManager::instance();
    ASSERT_NE(loader, nullptr);
    loader->Init();
    gc->BackToLogin();
    EXPECT_EQ(bundles.fetched, (std::vector<std::string>{"map_create"}));
    driver.Step(3);
    // While the download is pending, stepping must not start the scene load.
    EXPECT_TRUE(scenes.built.empty());
    bundles.End("Map_Create");
    driver.Step(2);
    driver.Advance(1.0f);
    // The map comes first and Login second.
    EXPECT_EQ(scenes.built, (std::vector<std::string>{"Map_Create", "Login"}));
    eng::Scenes::Unregister("Map_Create");
    eng::Scenes::Unregister("Login");
}

TEST_F(GameControlTest, LogSwitchFollowsTheTestFlag) {
    for (bool isTest : {false, true}) {
        SCOPED_TRACE(isTest);
        eng::TestDriver fresh;
        Config::Reset();
        // The flag has to be in place before the root wakes, because the switch is checked without
        // a step in between.
        WriteConfig(std::string("{\"isTest\": ") + (isTest ? "true" : "false") + "}");
        MakeRoot();
        EXPECT_EQ(Debuger::EnableLog, isTest);
        // Opened after the root has woken, so lines logged while waking are not counted.
        eng::LogCapture log;
        Debuger::LogError("visible only in test builds");
        Debuger::Log("this one too");
        EXPECT_EQ(log.Lines().size(), isTest ? 2u : 0u);
    }
}

TEST_F(GameControlTest, QuittingTellsTheAnalyticsService) {
    MakeRoot();
    eng::World::Current().BroadcastApplicationQuit();
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::ProcessEnd), 1u);
}

} // namespace
} // namespace Devozaz::test
