// The update test screen: what it shows, the packaged version it sets, the wipe of settings and
// bundle cache, the entry into the start scene, and that it stays shut without the developer switch.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/res/DownloadCache.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "src/app/GameData.h"
#include "src/devtools/DeveloperSwitch.h"
#include "src/devtools/UpdateTest.h"
#include "tests/devtools/DevWorldFixture.h"

namespace Devozaz {
namespace {

// Drives the update test screen through its buttons and labels in a fresh client world, and reads
// the result from the settings store, the cache folder, the game's version fields and the active
// scene. Each test starts with a package that says test and one cached bundle on disk, so a wipe
// has something to remove. Tests store a version under the key "type" before opening the screen
// when they need a saved one. The last two tests close the developer switch in different ways and
// check that both the screen and the wipe respect it.
class UpdateTestScreenTest : public devtest::DevWorldTest {
protected:
    void SetUp() override {
        // The base goes first: it creates root, under which the cache folder is placed, and resets
        // the client, which must not happen after the template and cache are set.
        DevWorldTest::SetUp();
        UpdateTest::RegisterTemplate();
        eng::res::DownloadCache::SetCurrent(std::make_unique<eng::res::DownloadCache>(root / "cache"));
        ASSERT_TRUE(eng::Files::MakeDirs(root / "cache" / "entry"));
        ASSERT_TRUE(eng::Files::WriteAtomic(root / "cache" / "entry" / "bundle.unity3d", "bytes"));
    }
    void TearDown() override {
        // The cache is dropped before the base deletes the folder it works in.
        eng::res::DownloadCache::SetCurrent(nullptr);
        DevWorldTest::TearDown();
    }
    eng::Ref<eng::GameObject> Open() {
        eng::Ref<eng::GameObject> screen = eng::Templates::Instantiate(UpdateTest::kTemplateName);
        // One step lets the new screen run its start-up before a test reads labels or clicks.
        driver.Step();
        return screen;
    }
};

TEST_F(UpdateTestScreenTest, ShowsTheSavedVersionOrThePackagedOne) {
    {
        eng::Ref<eng::GameObject> screen = Open();
        // With nothing saved the label stays empty, while the input falls back to the version the
        // package was built with.
        EXPECT_EQ(driver.LabelText("UpdateTest/curVersion"), "");
        EXPECT_EQ(screen->GetComponent<UpdateTest>()->packageVersion->value(), DEVOZAZ_VERSION_PACKAGE);
        // Destroyed at once, so the label path below can only find the second screen.
        eng::Object::DestroyImmediate(screen);
    }
    eng::Settings::Current().SetString("type", "1.9.5");
    eng::Ref<eng::GameObject> screen = Open();
    EXPECT_EQ(driver.LabelText("UpdateTest/curVersion"), "1.9.5");
    EXPECT_EQ(screen->GetComponent<UpdateTest>()->packageVersion->value(), "1.9.5");
}

TEST_F(UpdateTestScreenTest, SaveSetsTheVersionsAndClearWipesSettingsAndCache) {
    eng::Settings::Current().SetString("type", "1.9.5");
    eng::Settings::Current().SetInt("OpenAudio", 1);
    eng::Ref<eng::GameObject> screen = Open();
    screen->GetComponent<UpdateTest>()->packageVersion->SetValue("2.0.0");
    ASSERT_TRUE(driver.Click("UpdateTest/saveBtn"));
    driver.Step();
    EXPECT_EQ(GameData::VERSION_PACKAGE, "2.0.0");
    EXPECT_EQ(GameData::version, "2.0.0");

    ASSERT_TRUE(driver.Click("UpdateTest/clearBtn"));
    driver.Step();
    EXPECT_FALSE(eng::Settings::Current().HasKey("type"));
    EXPECT_FALSE(eng::Settings::Current().HasKey("OpenAudio"));
    EXPECT_TRUE(eng::Files::List(root / "cache").empty());
}

TEST_F(UpdateTestScreenTest, EnterLoadsTheStartScene) {
    eng::Scenes::Register("Logo", [](eng::Scene&) {});
    eng::Ref<eng::GameObject> screen = Open();
    screen->GetComponent<UpdateTest>()->packageVersion->SetValue("1.8.0");
    ASSERT_TRUE(driver.Click("UpdateTest/enterGameBtn"));
    // The scene need not be active right after the click, so the driver steps until it is; the
    // limit ends the wait and leaves the failure to the next line.
    driver.StepUntil([] { return eng::SceneManager::ActiveSceneName() == "Logo"; }, 10);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Logo");
    EXPECT_EQ(GameData::version, "1.8.0");
    eng::Scenes::Unregister("Logo");
}

TEST_F(UpdateTestScreenTest, WithoutTheDeveloperSwitchTheScreenStaysShut) {
    SetTestBuild(false);
    eng::Settings::Current().SetString("type", "1.9.5");
    eng::Ref<eng::GameObject> screen = Open();
    EXPECT_FALSE(screen->activeSelf());
    // Even a click that reaches the button binds to nothing.
    EXPECT_FALSE(screen->GetComponent<UpdateTest>()->packageVersion);
    // Forced active, so that the click is refused for want of a binding and not merely because the
    // screen is hidden.
    screen->SetActive(true);
    driver.Click("UpdateTest/clearBtn");
    driver.Step();
    EXPECT_TRUE(eng::Settings::Current().HasKey("type"));
    EXPECT_FALSE(eng::Files::List(root / "cache").empty());
}

// A missing or broken Config.txt gives the test flag's default, which must not open the tools or
// the wipe; nor does a release build, whatever the package says.
TEST_F(UpdateTestScreenTest, OnlyABuildWithTheToolsAndAPackageThatSaysTestOpenThem) {
    struct Case {
        const char* title;
        const char* config; // null: no Config.txt
        bool open;
    };
    const Case cases[] = {
        {"no Config.txt", nullptr, false},
        {"a file that is no JSON", "{\"isTest\": tru", false},
        {"an empty object", "{}", false},
        {"the flag of the wrong kind", R"({"isTest": "yes"})", false},
        {"not a test build", R"({"isTest": false})", false},
        {"a test build", R"({"isTest": true})", true},
    };
    ASSERT_TRUE(DeveloperToolsBuilt()) << "the dev preset builds the tools";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // SetUp has already written a package that says test; without the removal the "no
        // Config.txt" case would read that file and open the tools.
        std::filesystem::remove(root / "package" / "Config.txt");
        if (c.config) std::ofstream(root / "package" / "Config.txt", std::ios::binary) << c.config;
        Config::Reset();
        // Stored anew each round, so that a missing key at the end can only come from this round's
        // wipe.
        eng::Settings::Current().SetString("type", "1.9.5");
        EXPECT_EQ(DeveloperToolsAllowed(true, &Config::Instance()), c.open);
        // A release build refuses even the package that says test.
        EXPECT_FALSE(DeveloperToolsAllowed(false, &Config::Instance()));

        eng::Ref<eng::GameObject> screen = Open();
        EXPECT_EQ(screen->activeSelf(), c.open);
        // The wipe asks for itself too.
        screen->GetComponent<UpdateTest>()->OnClearBtn();
        // The handler was called directly, past any button binding, so the key survives a closed
        // case only if the handler checks the switch itself.
        EXPECT_EQ(eng::Settings::Current().HasKey("type"), !c.open);
        eng::Object::Destroy(screen.Get());
        driver.Step();
    }
}

} // namespace
} // namespace Devozaz
