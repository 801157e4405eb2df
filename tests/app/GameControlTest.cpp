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
#include "src/sdk/SdkBridge.h"
#include "tests/app/AppFixture.h"

namespace Devozaz::test {
namespace {

using GameControlTest = AppTest;

struct ScreenCase {
    int width, height;
    bool scaled;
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
        eng::Device::Reset();
        eng::Device::SetCurrentResolution(c.width, c.height);
        GameControl* gc = MakeRoot();
        EXPECT_EQ(gc->resolutionHeight, 720);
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
    driver.SetRealTimeGap(10);
    driver.Step();
    EXPECT_EQ(eng::Device::ResolutionRequests().size(), 2u);
}

struct QualityCase {
    const char* name;
    std::optional<int32_t> stored;
    bool low;
};

TEST_F(GameControlTest, SaveQualityPicksLevelAndFrameRate) {
    const QualityCase cases[] = {
        {"absent", std::nullopt, false}, {"0", 0, false}, {"1", 1, true}, {"2", 2, true}};
    GameControl* gc = MakeRoot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Settings::Current().DeleteAll();
        if (c.stored) SaveManager::Save("SaveQuality", *c.stored);
        gc->SetQuality();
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
    const std::pair<std::optional<int32_t>, bool> cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {0, true}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "absent");
        if (stored) SaveManager::Save("ShowPlayer", *stored);
        gc->SetPlayer();
        EXPECT_EQ(GameData::showPlayer, shown);
        EXPECT_EQ(players->activeSelf(), shown);
        EXPECT_EQ(pets->activeSelf(), shown);
    }
}

TEST_F(GameControlTest, StartUpRunsOneFrameAfterWaking) {
    eng::NativeBridge::Current().SetResult(std::string(SdkBridge::ActivityClass), "GetVersionName", "2.1.0");
    GameControl* gc = MakeRoot();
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
    ASSERT_EQ(order.size(), std::size(expected));
    for (size_t i = 0; i < order.size(); ++i) EXPECT_NE(order[i].find(expected[i]), std::string::npos) << order[i];
    EXPECT_EQ(eng::NativeBridge::Current().CountCalls("Init"), 1u);
    const eng::AnalyticsRecord* start = eng::Analytics::Last(eng::AnalyticsRecord::Kind::Start);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Param("channel"), "1_Android");
}

struct VersionNameCase {
    const char* name;
    std::optional<std::string> answer; // none: the platform call fails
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
        GameControl::managerList().clear();
        GameData::VERSION_PACKAGE = "unset";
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
    std::vector<std::string> calls;
    const auto picture = std::make_shared<eng::Texture2D>(2, 2, "picture");
    Services().addDown = [&](const std::string& name, std::function<void(std::any)> done) {
        calls.push_back("addDown " + name);
        done(std::any(picture));
    };
    Services().clearBundle = [&](const std::string& name, bool deep) {
        calls.push_back("clear " + name + (deep ? " deep" : ""));
    };

    GameControl* gc = MakeRoot();
    // The loading window, closed until the loading state opens it.
    RegisterLoadPanelTemplate();
    eng::Ref<eng::GameObject> panelObject = eng::Templates::Instantiate(LoadPanel::TemplateName, gc->gameObject()->Self());
    ASSERT_TRUE(panelObject);
    panelObject->SetName(LoadPanel::TemplateName);
    LoadPanel* panel = LoadPanel::instance();
    ASSERT_NE(panel, nullptr);
    panel->ButtonClose();
    GameData::gameLastState = GameState::Login;
    gc->LoadScene(GameState::Battle);
    EXPECT_EQ(GameData::gameNextState, GameState::Battle);
    EXPECT_EQ(GameData::gameLastState, GameState::Login); // a battle returns to where it came from
    ASSERT_EQ(Load::nowBack.rfind("Icon_l", 0), 0u);
    const int n = std::stoi(Load::nowBack.substr(6));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"addDown " + Load::nowBack, "clear " + Load::nowBack}));
    // The loading window shows the picture and is open; the screen fades out to black in half a second.
    ASSERT_TRUE(panel->back);
    EXPECT_EQ(panel->back->mainTexture(), picture);
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(ScreenFade::fadeType, ScreenFade::FadeType::Out);
    EXPECT_FLOAT_EQ(ScreenFade::fadeTime1, 0.5f);
    driver.Advance(0.4f);
    EXPECT_TRUE(scenes.built.empty());
    driver.Advance(0.2f);
    driver.Step(2);
    EXPECT_EQ(scenes.built, (std::vector<std::string>{"Load"}));

    gc->LoadScene(GameState::Main);
    EXPECT_EQ(GameData::gameLastState, GameState::Main);
    EXPECT_EQ(GameData::gameNextState, GameState::Main);
}

TEST_F(GameControlTest, LoadStateWithoutALoadingPictureStillLoads) {
    SceneRecorder scenes;
    Services().addDown = [&](const std::string&, std::function<void(std::any)> done) { done(std::any()); };
    GameControl* gc = MakeRoot();
    RegisterLoadPanelTemplate();
    ASSERT_TRUE(eng::Templates::Instantiate(LoadPanel::TemplateName, gc->gameObject()->Self()));
    LoadPanel* panel = LoadPanel::instance();
    ASSERT_NE(panel, nullptr);
    gc->LoadScene(GameState::Login);
    driver.Advance(1.0f);
    // Without a picture the window shows none, and a loading tip.
    ASSERT_TRUE(panel->back);
    EXPECT_EQ(panel->back->mainTexture(), nullptr);
    ASSERT_TRUE(panel->label);
    EXPECT_EQ(panel->label->text().rfind("-200", 0), 0u);
    EXPECT_EQ(scenes.built, (std::vector<std::string>{"Load"}));
}

struct AdditiveCase {
    const char* name;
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
        std::vector<std::string> cleared;
        Services().clearBundle = [&](const std::string& name, bool deep) {
            cleared.push_back(name + (deep ? " deep" : ""));
        };
        Load::nowBack = "Icon_l3";
        GameControl* gc = MakeRoot();
        eng::Object::DontDestroyOnLoad(gc->gameObject()); // survives the single load of A
        gc->LoadScene("A", c.asn);
        EXPECT_EQ(gc->nowScene, "A");
        ASSERT_NE(gc->ao, nullptr);
        EXPECT_FLOAT_EQ(gc->GetScenePencent(), gc->ao->progress() + 0.2f);
        fresh.Advance(1.0f);
        EXPECT_EQ(scenes.built, c.built);
        EXPECT_EQ(gc->ao, nullptr);
        EXPECT_FLOAT_EQ(gc->GetScenePencent(), 0.0f);
        EXPECT_EQ(cleared, (std::vector<std::string>{"A", "Icon_l3 deep"}));
    }
}

TEST_F(GameControlTest, BackToLoginLoadsTheLoginScenePairOnceDownloadsEnd) {
    SceneRecorder scenes;
    eng::Scenes::Register("Map_Create", [&](eng::Scene&) { scenes.built.push_back("Map_Create"); });
    eng::Scenes::Register("Login", [&](eng::Scene&) { scenes.built.push_back("Login"); });
    std::vector<std::string> asked;
    std::function<void()> finished;
    Services().addDown = [&](const std::string& name, std::function<void(std::any)> done) {
        asked.push_back(name);
        EXPECT_FALSE(done);
    };
    Services().addFinishEvent = [&](std::function<void()> f) { finished = std::move(f); };
    GameControl* gc = MakeRoot();
    eng::Object::DontDestroyOnLoad(gc->gameObject());
    gc->BackToLogin();
    EXPECT_EQ(asked, (std::vector<std::string>{"Map_Create"}));
    driver.Step(3);
    EXPECT_TRUE(scenes.built.empty());
    ASSERT_TRUE(finished);
    finished();
    driver.Advance(1.0f);
    EXPECT_EQ(scenes.built, (std::vector<std::string>{"Map_Create", "Login"}));
    eng::Scenes::Unregister("Map_Create");
    eng::Scenes::Unregister("Login");
}

TEST_F(GameControlTest, LogSwitchFollowsTheTestFlag) {
    for (bool isTest : {false, true}) {
        SCOPED_TRACE(isTest);
        eng::TestDriver fresh;
        Config::Reset();
        WriteConfig(std::string("{\"isTest\": ") + (isTest ? "true" : "false") + "}");
        MakeRoot();
        EXPECT_EQ(Debuger::EnableLog, isTest);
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
