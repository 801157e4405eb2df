// Scene loads: progress over frames, single versus additive, survivors and the loaded notice.
#include <gtest/gtest.h>

#include "engine/backend/TestDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/core/Probe.h"

namespace eng::test {
namespace {

// Loads scenes through SceneManager one driver step at a time, then checks which objects remain,
// which scene is active and which probe callbacks ran. The fixture registers one builder under
// several names, and the builder puts a root, a child and a probe into the scene it is handed. A
// builder receives nothing but the Scene, so the journal its probe writes to reaches it through
// this pointer. SetUp must therefore set the pointer before a load gets as far as building.
Journal* sceneJournal = nullptr;

// Each scene has one root named after it, carrying a probe.
void Build(Scene& scene) {
    auto root = GameObject::Create(scene.name() + "Root");
    GameObject::Create("Child", root);
    root->AddComponent<Probe>(scene.name(), sceneJournal);
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        sceneJournal = &journal;
        for (const char* n : {"Login", "Main", "Extra"})
            Scenes::Register(n, Build);
    }
    // Runs before the fixture's members are destroyed, so the pointer never outlasts the journal
    // it points to.
    void TearDown() override { sceneJournal = nullptr; }

    // Loads and steps until done; returns the frames it took.
    int Load(const std::string& name, LoadMode mode) {
        // A refused load gives a null operation: the expectation fails, the loop is skipped and 0
        // is returned. It can't be an ASSERT, which needs a function returning void. The cap of
        // 100 frames keeps a load that never finishes from hanging the run.
        auto op = SceneManager::LoadSceneAsync(name, mode);
        EXPECT_TRUE(op);
        int frames = 0;
        while (op && !op->isDone() && frames < 100) {
            driver.Step();
            ++frames;
        }
        return frames;
    }

    Journal journal; // outlives the driver
    TestDriver driver;
};

TEST_F(SceneTest, LoadSpreadsOverFramesWithRisingProgress) {
    auto op = SceneManager::LoadSceneAsync("Login");
    ASSERT_TRUE(op);
    // One sample is taken before the first step and one after each step, so the last one belongs
    // to the finished load.
    std::vector<float> progress{op->progress()};
    while (!op->isDone()) {
        // Nothing of the scene may be visible while the load is pending; the root has to appear in
        // the same step that sets isDone.
        EXPECT_FALSE(driver.Find("LoginRoot"));
        driver.Step();
        progress.push_back(op->progress());
    }
    // Three samples mean at least two steps, so a load that completes in a single frame fails
    // here.
    ASSERT_GE(progress.size(), 3u);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(driver.Find("LoginRoot/Child"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Login");
    // The new scene's components start in the frame that built it.
    EXPECT_EQ(journal, (Journal{"Login.Awake", "Login.OnEnable", "Login.Start", "Login.Update", "Login.LateUpdate"}));
}

// One row per load mode: what must hold after Login has been loaded singly and Main is then loaded
// with the given mode.
struct ModeCase {
    const char* name;
    LoadMode mode;
    bool firstKept;
    std::string active;
    std::vector<std::string> loaded;
};

class SceneModes : public SceneTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SceneModes, OldRootsGoOrStayAndSurvivorsAlwaysStay) {
    const ModeCase& c = GetParam();
    Load("Login", LoadMode::Single);
    auto survivor = GameObject::Create("GameControl");
    auto survivorChild = GameObject::Create("Child", survivor);
    survivor->AddComponent<Probe>("Survivor", &journal);
    GameObject::DontDestroyOnLoad(survivor);
    auto loose = GameObject::Create("Loose"); // created outside a build: joins the active scene
    EXPECT_EQ(loose->sceneName(), "Login");
    // Drops the entries of the setup, so the checks below see just what the second load caused.
    journal.clear();

    Load("Main", c.mode);
    EXPECT_EQ(static_cast<bool>(driver.Find("LoginRoot")), c.firstKept);
    // The handle itself turns false once its object is destroyed, so no lookup by name is needed.
    EXPECT_EQ(static_cast<bool>(loose), c.firstKept);
    EXPECT_TRUE(driver.Find("MainRoot"));
    EXPECT_TRUE(survivor);
    EXPECT_TRUE(survivorChild);
    // An additive load leaves the earlier scene active: Main is loaded in both cases, but in the
    // additive one the active name is still Login.
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.active);
    EXPECT_EQ(SceneManager::LoadedSceneNames(), c.loaded);
    EXPECT_EQ(driver.Find("MainRoot")->sceneName(), "Main");
    EXPECT_EQ(survivor->sceneName(), "DontDestroyOnLoad");
    bool loginDestroyed = std::find(journal.begin(), journal.end(), "Login.OnDestroy") != journal.end();
    EXPECT_EQ(loginDestroyed, !c.firstKept);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Survivor.OnDestroy"), 0);
    // The child isn't counted as a root, and neither the survivor nor the loose object has moved
    // into Main.
    EXPECT_EQ(SceneManager::GetSceneByName("Main").GetRootGameObjects().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneModes,
                         ::testing::Values(ModeCase{"Single", LoadMode::Single, false, "Main", {"Main"}},
                                           ModeCase{"Additive", LoadMode::Additive, true, "Login", {"Login", "Main"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts frames on a survivor while scenes come and go.
Routine CountFrames(int* frames) {
    while (true) {
        // Waiting comes before counting, so the frame the routine starts in adds nothing and the
        // count equals the number of steps taken since.
        co_await NextFrame();
        ++*frames;
    }
}

TEST_F(SceneTest, SurvivorRoutinesRunThroughLoads) {
    auto survivor = GameObject::Create("GameControl");
    auto* host = survivor->AddComponent<Host>();
    GameObject::DontDestroyOnLoad(survivor);
    int frames = 0;
    host->StartRoutine(CountFrames(&frames));
    // Load returns its number of steps, so a step in which the routine wasn't resumed, or was
    // resumed twice, breaks the equality. The sum doesn't depend on which operand is evaluated
    // first.
    int took = Load("Login", LoadMode::Single) + Load("Main", LoadMode::Single);
    EXPECT_EQ(frames, took);
}

TEST_F(SceneTest, LoadedNoticeTellsEachListenerOnce) {
    std::vector<std::string> heard;
    int id = SceneManager::sceneLoaded.AddListener([&heard](const Scene& s, LoadMode m) {
        heard.push_back(s.name() + (m == LoadMode::Single ? "/single" : "/additive"));
    });
    int selfRemoving = 0;
    int selfId = 0;
    // The id exists only after AddListener returns, so the lambda captures the variable by
    // reference and reads it when called. It removes itself while the notice is being sent, which
    // must not disturb the other listener.
    selfId = SceneManager::sceneLoaded.AddListener([&selfRemoving, &selfId](const Scene&, LoadMode) {
        ++selfRemoving;
        SceneManager::sceneLoaded.RemoveListener(selfId);
    });
    Load("Login", LoadMode::Single);
    Load("Extra", LoadMode::Additive);
    SceneManager::sceneLoaded.RemoveListener(id);
    Load("Main", LoadMode::Single);
    EXPECT_EQ(heard, (std::vector<std::string>{"Login/single", "Extra/additive"}));
    // Three loads follow, yet the count stays at 1 because the first notice removed the listener.
    EXPECT_EQ(selfRemoving, 1);
}

TEST_F(SceneTest, QueuedLoadsCompleteInOrder) {
    auto first = SceneManager::LoadSceneAsync("Login");
    auto second = SceneManager::LoadSceneAsync("Extra", LoadMode::Additive);
    while (!first->isDone())
        driver.Step();
    // Both loads were requested before any step, so the second has to wait for the first instead
    // of finishing alongside it.
    EXPECT_FALSE(second->isDone());
    while (!second->isDone())
        driver.Step();
    EXPECT_TRUE(driver.Find("LoginRoot"));
    EXPECT_TRUE(driver.Find("ExtraRoot"));
}

TEST_F(SceneTest, UnknownSceneGivesNoOperation) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded"));
    // Gives a load that was queued despite the null result time to show up in the active name.
    driver.Step(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

TEST_F(SceneTest, FailingBuilderIsLoggedAndTheLoadStillEnds) {
    Scenes::Register("Broken", [](Scene&) {
        // Created before the throw, to show that objects already built stay in the scene when its
        // builder fails.
        GameObject::Create("Half");
        throw std::runtime_error("missing template");
    });
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Broken");
    // A fixed number of steps instead of a loop on isDone: a load stuck after the exception fails
    // the test and doesn't hang it.
    driver.Step(5);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(log.Contains("Building scene 'Broken' failed: missing template"));
    EXPECT_EQ(driver.Find("Half")->sceneName(), "Broken");
    Scenes::Unregister("Broken");
    EXPECT_FALSE(Scenes::Has("Broken"));
}

} // namespace
} // namespace eng::test
