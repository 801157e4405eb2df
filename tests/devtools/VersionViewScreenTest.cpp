// The version tool's screen driven through its widgets on a stand-in share: the history it starts
// with, a scan, a save and a scan after it, the search field, the way back to login, the windows it
// closes, and that no build without the developer switch has the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scenes.h"
#include "engine/util/Text.h"
#include "src/app/GameControl.h"
#include "src/app/UIBase.h"
#include "src/app/UIManager.h"
#include "src/devtools/MD5.h"
#include "src/devtools/VersionViewScreen.h"
#include "tests/devtools/DevWorldFixture.h"

namespace Devozaz {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kMiB = 1048576;

// A registered window that closes by hiding its object.
class StandInWindow : public UIBase<StandInWindow> {
public:
    void ButtonOpen() override { RootShow(true); }
    void ButtonClose() override { RootShow(false); }
    void ClearData() override {}
};

// Each test gets a share, a CRC list and a history under the temp folder, then works the screen
// through Open, Click and Text. The files have to exist before Open, because the screen loads the
// history as it starts.
class VersionViewScreenTest : public devtest::DevWorldTest {
protected:
    void SetUp() override {
        DevWorldTest::SetUp();
        // Files saved in a test are stamped 19 from this version, while the history below carries
        // 18, so the two can be told apart.
        GameData::version = "1.9.0";
        // The share's paths start with two slashes; the stand-in lives under the temp folder.
        VersionViewScreen::defaultSearchPath = (root / "share").string().substr(1) + "/";
        VersionViewScreen::defaultCRCPath = (root / "crc").string() + "/";
        folder = root / "share" / "Android";
        // Sizes in whole MiB keep the summaries easy to follow: 1 for small alone, and 3 for both
        // files after a save.
        Write(folder / "big.unity3d", std::string(2 * kMiB, 'b'));
        Write(folder / "small.unity3d", std::string(kMiB, 's'));
        // The CRC list names bundles without their extension; its numbers come back as the last
        // field of the history and full-list records.
        Write(root / "crc" / "Android" / "CRC", "big,11\nsmall,22\n");
        // The history knows big as it is and small with other content and size.
        std::string bigMd5 = MD5::getMd5Hash(folder / "big.unity3d").value_or("");
        // A history record has five fields: file name, MD5, size in bytes, version and CRC. One
        // line holds several records end to end.
        Write(folder / "Android", "big.unity3d," + bigMd5 + ",2097152,18,11,small.unity3d," +
                                      std::string(32, '0') + ",1000,18,22\n");
        ASSERT_TRUE(RegisterVersionViewScene());
    }
    void TearDown() override {
        // Scenes are registered through static calls, not on the fixture, so the entry is taken
        // out here before the base class clears up.
        eng::Scenes::Unregister(VersionViewScreen::SceneName);
        DevWorldTest::TearDown();
    }

    // A failed ASSERT_TRUE only leaves this helper; the calling test runs on and fails later at
    // whatever needed the file.
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(eng::Files::WriteAtomic(file, text)) << file;
    }
    // The marker text makes an absent file differ from an empty one in a comparison.
    std::string Read(const fs::path& file) { return eng::Files::ReadText(file).value_or("<missing>"); }

    // Loads the scene and lets the screen start.
    VersionViewScreen* Open() {
        eng::SceneManager::LoadScene(VersionViewScreen::SceneName);
        // The load needs frames to finish, and ten are allowed before giving up. If the screen is
        // not there afterwards the result is null, so callers check it first.
        driver.StepUntil([] { return eng::SceneManager::ActiveSceneName() == VersionViewScreen::SceneName; }, 10);
        driver.Step(2);
        eng::Ref<eng::GameObject> screen = driver.Find("VersionView");
        return screen ? screen->GetComponent<VersionViewScreen>() : nullptr;
    }
    // Steps one frame even when the click did not land, so a caller can read the labels straight
    // after. The result is false for a hidden button.
    bool Click(std::string_view child) {
        bool clicked = driver.Click("VersionView/" + std::string(child));
        driver.Step();
        return clicked;
    }
    std::string Text(std::string_view child) const { return driver.LabelText("VersionView/" + std::string(child)); }

    // The root object of the start scene, woken, kept across scene loads, its start-up held.
    GameControl* MakeRoot() {
        eng::Ref<eng::GameObject> object = eng::GameObject::Create("GameControl");
        auto* gc = object->AddComponent<GameControl>();
        // Stopped before any frame runs, so that the start-up does not carry on into the test's
        // own scene loads.
        gc->StopAllRoutines();
        eng::Object::DontDestroyOnLoad(object.Get());
        return gc;
    }

    fs::path folder;
};

// The history holds 2097152 + 1000 = 2098152 bytes, shown as 2 because the total is cut down to
// whole MiB.
const char* const kHistorySummary = "当前版本 文件总数:2 总大小:2    xml数量:0    资源包数量:2";

TEST_F(VersionViewScreenTest, StartsOnAndroidsHistoryAndThePlatformButtonsSwitch) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Text("Info"), kHistorySummary);
    EXPECT_EQ(Text("nowText"), "big.unity3d\nsmall.unity3d\n");
    EXPECT_EQ(Text("newText"), "");
    EXPECT_FALSE(driver.IsActive("VersionView/Add"));
    EXPECT_EQ(driver.Find("VersionView/SearchPath")->GetComponent<eng::ui::InputField>()->value(),
              VersionViewScreen::defaultSearchPath);

    ASSERT_TRUE(Click("IOS")); // no history in that folder
    // The labels must be emptied, not left with Android's text, when the chosen platform has
    // nothing to show.
    EXPECT_EQ(Text("Info"), "");
    EXPECT_EQ(Text("nowText"), "");
    ASSERT_TRUE(Click("Android"));
    EXPECT_EQ(Text("Info"), kHistorySummary);
}

TEST_F(VersionViewScreenTest, ScanSaveAndScanAgain) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Click("Scan"));
    // big has the MD5 and size that the history records and is left out; small differs and is
    // listed.
    EXPECT_EQ(Text("newText"), "small.unity3d\n");
    // The scan adds its own line below the history's and counts just what it found: one file of 1
    // MiB.
    EXPECT_EQ(Text("Info"), std::string(kHistorySummary) +
                                "\n<color=green>最新版本 文件总数:1 总大小:1    xml数量:0    资源包数量:1</color>");
    // Save sits under Add, so it can be pressed only while its parent is active as well.
    EXPECT_TRUE(driver.IsActiveInHierarchy("VersionView/Add/Save"));

    ASSERT_TRUE(Click("Add/Save"));
    std::vector<std::string> lines = eng::Split(Read(folder / "Android"), '\n', true);
    ASSERT_EQ(lines.size(), 3u) << "the old line, the changed files, the merged set";
    EXPECT_TRUE(eng::StartsWith(lines[1], "small.unity3d,")) << lines[1];
    // The merged line now gives small its real size, the stamp 19 of version 1.9.0 and the CRC 22.
    EXPECT_NE(lines[2].find(",1048576,19,22"), std::string::npos) << lines[2];
    // The full list drops the extension and the MD5 and gives sizes in KiB: 2097152 / 1024 = 2048
    // and 1048576 / 1024 = 1024. big keeps version 18 since it did not change.
    EXPECT_EQ(Read(folder / "Version"), "big,2048,18,11,small,1024,19,22\n");
    EXPECT_FALSE(driver.IsActive("VersionView/Add"));
    EXPECT_EQ(Text("Info"), "当前版本 文件总数:2 总大小:3    xml数量:0    资源包数量:2");
    EXPECT_EQ(Text("newText"), "");

    // This scan compares with the history that Save has just written and shown again, so small no
    // longer counts as changed.
    ASSERT_TRUE(Click("Scan"));
    EXPECT_EQ(Text("newText"), VersionView::kNothingNew);
    EXPECT_FALSE(driver.IsActive("VersionView/Add"));
}

TEST_F(VersionViewScreenTest, AnotherSearchPathWithdrawsTheSaveOffer) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Click("Scan"));
    ASSERT_TRUE(driver.IsActive("VersionView/Add"));

    fs::path other = root / "other";
    Write(other / "Android" / "fresh.unity3d", "f");
    // One backspace for each character of the prefilled path, so that the typed path replaces it
    // instead of being added to it.
    std::string erase(VersionViewScreen::defaultSearchPath.size(), '\b');
    ASSERT_TRUE(driver.Type("VersionView/SearchPath", erase + other.string().substr(1) + "/"));
    driver.Step();
    EXPECT_FALSE(driver.IsActive("VersionView/Add")) << "the scan's findings belong to the first folder";
    EXPECT_FALSE(Click("Add/Save"));
    EXPECT_FALSE(fs::exists(folder / "Version"));

    // Pressing the button loads the history again, this time from the typed path.
    ASSERT_TRUE(Click("Android"));
    EXPECT_EQ(Text("Info"), "") << "the other folder has no history";
    ASSERT_TRUE(Click("Scan"));
    EXPECT_EQ(Text("newText"), "fresh.unity3d\n");
}

TEST_F(VersionViewScreenTest, BackReturnsToTheLoginScenePair) {
    std::vector<std::string> built;
    eng::Scenes::Register("Map_Create", [&built](eng::Scene&) { built.push_back("Map_Create"); });
    eng::Scenes::Register("Login", [&built](eng::Scene&) { built.push_back("Login"); });
    // No download layer: the road to login goes straight to the scene loads.
    MakeRoot();
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Click("Back"));
    driver.StepUntil([] { return eng::SceneManager::IsLoaded("Login"); }, 20);
    EXPECT_EQ(built, (std::vector<std::string>{"Map_Create", "Login"}));
    // Login is loaded beside Map_Create, which stays the active scene.
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Map_Create");
    EXPECT_FALSE(driver.Find("VersionView")) << "the tool's scene is gone";
    eng::Scenes::Unregister("Map_Create");
    eng::Scenes::Unregister("Login");
}

TEST_F(VersionViewScreenTest, OpeningClosesTheOpenRegisteredWindows) {
    MakeRoot();
    ASSERT_NE(UIManager::instance(), nullptr);
    eng::Ref<eng::GameObject> window = eng::GameObject::Create("MainPanel");
    // The window has to survive the scene load in Open; otherwise the check below could not tell
    // closing from destruction.
    eng::Object::DontDestroyOnLoad(window.Get());
    window->AddComponent<StandInWindow>();
    ASSERT_TRUE(window->activeSelf());
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(VersionViewScreenTest, OnlyATestBuildHasTheScene) {
    // The order matters: the second round must also lose the entry made by SetUp and the first
    // round, and it leaves the switch off for the checks below.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        SetTestBuild(on);
        EXPECT_EQ(RegisterVersionViewScene(), on);
        EXPECT_EQ(eng::Scenes::Has(VersionViewScreen::SceneName), on);
    }
    eng::LogCapture log;
    EXPECT_EQ(eng::SceneManager::LoadSceneAsync(VersionViewScreen::SceneName), nullptr);

    // The screen itself, built by hand in such a build, stays shut and reads nothing.
    VersionViewScreen::BuildScene();
    driver.Step(2);
    eng::Ref<eng::GameObject> screen = driver.Find("VersionView");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->activeSelf());
    // An empty nowHash shows that the history on disk was not loaded, although SetUp wrote one.
    EXPECT_TRUE(screen->GetComponent<VersionViewScreen>()->view.nowHash.empty());
    EXPECT_TRUE(log.Contains("developer tools are off"));
}

} // namespace
} // namespace Devozaz
