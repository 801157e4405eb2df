// The bundle loader: how many fetches run, what waits for what, who is called back with what, and
// that every batch ends (failures included) with the completion event.
#include "src/update/DownloadManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "src/app/SaveManager.h"
#include "tests/update/UpdateFixture.h"

namespace Devozaz::test {
namespace {

class LoaderTest : public ClientState {
protected:
    void SetUp() override {
        ClientState::SetUp();
        // Turns the small-package switch on; WhereABundleComesFrom sets it for each of its cases.
        WriteConfig(true);
        QuietRoot();
        loader = DownloadManager::instance();
        ASSERT_NE(loader, nullptr);
        loader->Init();
        loader->AddEvent(DownloadManager::EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &LoaderTest::OnComplete));
    }

    // A request whose handler records "name:ok" or "name:null".
    void Request(const std::string& name) {
        // name is captured by value because the handler may run frames later, when the caller's
        // string is gone.
        loader->AddDown(name, [this, name](const std::any& obj) { calls.push_back(name + (obj.has_value() ? ":ok" : ":null")); });
    }
    // The manifest works with lower-case file names, so {"Map", {"AtlasA"}} is entered as
    // "map.bundle" needing "atlasa.bundle". The new manifest replaces the one before.
    void UseManifest(const std::map<std::string, std::vector<std::string>>& deps) {
        auto m = std::make_shared<eng::res::BundleManifest>();
        for (const auto& [bundle, list] : deps) {
            std::vector<std::string> files;
            for (const auto& d : list) files.push_back(eng::ToLower(d) + ".bundle");
            m->Add(eng::ToLower(bundle) + ".bundle", files);
        }
        loader->bundleManifest = m;
    }
public:
    // Public because each TEST_F body is a class derived from this one, and such a class may not
    // form &LoaderTest::OnComplete from a protected member.
    void OnComplete(const eng::Objs&) { ++completed; }

protected:

    FetchStandIn fetches;
    DownloadManager* loader = nullptr;
    std::vector<std::string> calls;
    int completed = 0;
};

// Requests are written in the caller's spelling, while the steps that end a fetch use the
// lower-case name it was started under.
struct LoaderStep {
    // Finish delivers a bundle without assets, so handlers get nothing; FinishWithAsset adds an
    // asset named like the bundle. Frame and ClearAll ignore the name.
    enum Op { Request, Finish, FinishWithAsset, Fail, Frame, ClearAll };
    Op op;
    std::string name;
};

struct LoaderCase {
    const char* title;
    std::map<std::string, std::vector<std::string>> manifest; // empty: no manifest loaded
    std::vector<LoaderStep> steps;
    std::vector<std::string> started;    // fetches started, in order
    std::vector<std::string> calls;      // handler calls, in order
    // Counts the fetches that failed, not the bundles that suffered: one failed dependency gives 1
    // even though the bundle waiting on it is finished empty too.
    size_t errors;                       // errorList entries
    int completed;                       // completion events raised
};

using S = LoaderStep;

// A bundle that provides the template named like it.
BundleSpec Model(const std::string& name) {
    BundleSpec spec;
    spec.name = name;
    spec.templates = {name};
    return spec;
}

// In the first case a, b and c take the three places and d starts after b has ended. In the third
// the last request is answered inside AddDown, as no frame follows it, and "ICON" finds what
// "Icon" loaded without a second fetch. In the failed dependency case Map is never fetched, so
// only atlas and other appear as started, yet its handler still runs and the batch still
// completes. Clearing is the exception: no handler runs and no completion event is raised.
const LoaderCase kCases[] = {
    {"three fetches at once, the fourth queued until one ends",
     {},
     {{S::Request, "a"}, {S::Request, "b"}, {S::Request, "c"}, {S::Request, "d"}, {S::Frame, ""},
      {S::Finish, "b"}, {S::Frame, ""}, {S::Frame, ""}, {S::Finish, "a"}, {S::Finish, "c"}, {S::Frame, ""},
      {S::Finish, "d"}, {S::Frame, ""}},
     {"a", "b", "c", "d"},
     {"b:null", "a:null", "c:null", "d:null"},
     0,
     1},
    {"dependencies first: the bundle starts once all of them are loaded",
     {{"Map", {"AtlasA", "AtlasB"}}},
     {{S::Request, "Map"}, {S::Frame, ""}, {S::Finish, "atlasa"}, {S::Frame, ""}, {S::Finish, "atlasb"},
      {S::Frame, ""}, {S::Frame, ""}, {S::FinishWithAsset, "map"}, {S::Frame, ""}},
     {"atlasa", "atlasb", "map"},
     {"Map:ok"},
     0,
     1},
    {"a held name answers at once, a running one chains",
     {},
     {{S::Request, "Icon"}, {S::Request, "Icon"}, {S::Frame, ""}, {S::FinishWithAsset, "icon"}, {S::Frame, ""},
      {S::Request, "ICON"}},
     {"icon"},
     {"Icon:ok", "Icon:ok", "ICON:ok"},
     0,
     1},
    {"a failed fetch calls back with nothing and is recorded",
     {},
     {{S::Request, "gone"}, {S::Frame, ""}, {S::Fail, "gone"}, {S::Frame, ""}},
     {"gone"},
     {"gone:null"},
     1,
     1},
    {"a failed dependency finishes the bundle waiting on it",
     {{"Map", {"Atlas"}}},
     {{S::Request, "Map"}, {S::Request, "Other"}, {S::Frame, ""}, {S::Fail, "atlas"}, {S::Frame, ""},
      {S::Finish, "other"}, {S::Frame, ""}},
     {"atlas", "other"},
     {"Map:null", "Other:null"},
     1,
     1},
    {"clearing everything while fetches run calls nobody back",
     {},
     {{S::Request, "a"}, {S::Request, "b"}, {S::Frame, ""}, {S::ClearAll, ""}, {S::Frame, ""}, {S::Frame, ""}},
     {"a", "b"},
     {},
     0,
     0},
};

TEST_F(LoaderTest, Rules) {
    for (const LoaderCase& c : kCases) {
        SCOPED_TRACE(c.title);
        // Each case starts from an empty loader.
        loader->Clear(nullptr, false);
        // The cases share one loader, so whatever a case could leave behind is emptied before the
        // next, the fixture's own records included.
        loader->bundleManifest.reset();
        loader->errorList.clear();
        loader->mainAssetsList.clear();
        loader->AddEvent(DownloadManager::EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &LoaderTest::OnComplete));
        fetches.started.clear();
        calls.clear();
        completed = 0;
        // An empty map leaves the loader with no manifest at all, which is not the same as a
        // manifest without entries.
        if (!c.manifest.empty()) UseManifest(c.manifest);
        for (const LoaderStep& s : c.steps) {
            switch (s.op) {
            case S::Request: Request(s.name); break;
            case S::Finish: EXPECT_TRUE(fetches.Finish(s.name)) << s.name; break;
            // The asset carries the lower-case name, so an ":ok" for "Icon" also shows that the
            // asset is found whatever the case of the request.
            case S::FinishWithAsset: EXPECT_TRUE(fetches.Finish(s.name, {s.name, {}, {{s.name, "text"}}})) << s.name; break;
            case S::Fail: EXPECT_TRUE(fetches.Fail(s.name)) << s.name; break;
            case S::Frame: driver.Step(); break;
            case S::ClearAll: loader->Clear(nullptr, true); break;
            }
            // Checked after every step and not just at the end, because a fourth running fetch
            // could come and go within a case.
            EXPECT_LE(loader->downloadingList.size(), 3u);
        }
        EXPECT_EQ(fetches.StartedNames(), c.started);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(loader->errorList.size(), c.errors);
        EXPECT_EQ(completed, c.completed);
        EXPECT_FALSE(loader->isDownloading());
        EXPECT_TRUE(loader->downloadList.empty());
        EXPECT_TRUE(loader->downloadingList.empty());
        // Cancelled counts as ended for the case that clears the loader while a and b are still
        // running.
        for (const auto& e : fetches.started) EXPECT_TRUE(e->done || e->cancelled) << e->address << " left running";
    }
}

TEST_F(LoaderTest, ProgressCountsDependenciesAndRunningFetches) {
    UseManifest({{"Map", {"Atlas"}}});
    // With nothing requested the progress reads as finished, not as zero.
    EXPECT_FLOAT_EQ(loader->GetCurrentPercent(), 1.0f);
    Request("Map");
    // The dependency is counted as soon as Map is requested, before any frame has run: Map and
    // Atlas make 2.
    EXPECT_EQ(loader->totalDownCount, 2);
    driver.Step();
    fetches.Running("atlas")->progress = 0.5f;
    driver.Step();
    // Map queued, the dependency half done: (2 - 1 - 0.5) / 2.
    EXPECT_FLOAT_EQ(loader->GetCurrentPercent(), 0.25f);
    fetches.Finish("atlas");
    // These frames let the loader take in the dependency and start the fetch of map, which the
    // next line ends.
    driver.Step(3);
    fetches.Finish("map");
    driver.Step(2);
    EXPECT_FLOAT_EQ(loader->GetCurrentPercent(), 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Map:null"})) << "the bundle has no asset named like it";
}

TEST_F(LoaderTest, AHandlerThatThrowsStopsItsChainButNotTheBatch) {
    eng::LogCapture log;
    loader->AddDown("a", [](const std::any&) { throw std::runtime_error("boom"); });
    // This second handler sits behind the throwing one on the same bundle. No "a:null" is expected
    // below, so the exception ends the chain of a while b and the completion event go on.
    Request("a");
    Request("b");
    driver.Step();
    fetches.Finish("a");
    fetches.Finish("b");
    driver.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:null"}));
    EXPECT_TRUE(log.Contains("downloca call back error :boom"));
    EXPECT_EQ(completed, 1);
}

TEST_F(LoaderTest, TheManifestBundleSetsTheGateFlagLoadedOrNot) {
    eng::res::BundleManifest m;
    m.Add("map.bundle", {"atlas.bundle"});
    loader->DownloadBundleManifest();
    driver.Step();
    ASSERT_TRUE(fetches.Finish("android", {"Android", {}, {}, false, &m}));
    driver.Step(2);
    EXPECT_TRUE(Logo::manifestLoadOK);
    ASSERT_NE(loader->bundleManifest, nullptr);
    EXPECT_EQ(loader->bundleManifest->GetAllDependencies("map.bundle"), (std::vector<std::string>{"atlas.bundle"}));
    // The manifest bundle is not kept among the loaded bundles once its manifest has been taken
    // out.
    EXPECT_FALSE(loader->saveList.contains("Android"));

    // A failed manifest fetch still lets start-up go on, without dependencies.
    loader->Clear(nullptr, false);
    // Without these two resets the checks after the failed fetch would pass on what the first half
    // left behind.
    loader->bundleManifest.reset();
    Logo::manifestLoadOK = false;
    eng::LogCapture log;
    loader->DownloadBundleManifest();
    driver.Step();
    ASSERT_TRUE(fetches.Fail("android"));
    driver.Step(2);
    EXPECT_TRUE(Logo::manifestLoadOK);
    EXPECT_EQ(loader->bundleManifest, nullptr);
    EXPECT_TRUE(loader->errorList.empty()) << "the manifest's failure is not a bundle error";
}

// One row sets up the device and states where the fetch must go; online is the expected outcome,
// not an input.
struct SourceCase {
    const char* title;
    bool smallPackage;
    std::optional<int32_t> stored; // the setting under the lower-case name
    int32_t deviceCache;           // GameData::cacheVersion
    bool online;
    // The version the fetch must carry: the stored one when it goes to the server, 1900000 when it
    // goes to the package.
    int32_t cacheVersion;
};

// The limit lies between the third and fourth cases: 1900005 - 1890006 = 9999 still uses the
// server, while 1900005 - 1890005 = 10000 falls back to the package.
TEST_F(LoaderTest, WhereABundleComesFrom) {
    const SourceCase cases[] = {
        {"nothing stored: the package", true, std::nullopt, 1900005, false, 1900000},
        {"stored in the same line: the server", true, 1900003, 1900005, true, 1900003},
        {"stored 9999 behind: the server", true, 1890006, 1900005, true, 1890006},
        {"stored 10000 behind: the package", true, 1890005, 1900005, false, 1900000},
        {"small-package switch off: always the package", false, 1900003, 1900005, false, 1900000},
    };
    DownloadData::DownServer = "http://res.example/";
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.title);
        WriteConfig(c.smallPackage);
        eng::Settings::Current().DeleteAll();
        // Saved under the lower-case name although the request says "Icon_b7", so the loader has
        // to lower-case the name before it looks the setting up.
        if (c.stored) SaveManager::Save("icon_b7", *c.stored);
        GameData::cacheVersion = c.deviceCache;
        fetches.started.clear();
        loader->AddDown("Icon_b7");
        // No frame has run yet: with a free place AddDown starts the fetch itself.
        ASSERT_EQ(fetches.started.size(), 1u);
        const auto& e = *fetches.started[0];
        std::string expected = c.online ? "http://res.example/" + std::to_string(*c.stored) + "/Android/icon_b7.bundle"
                                        : eng::Paths::PackageDir().string() + "/Android/icon_b7.bundle";
        EXPECT_EQ(e.address, expected);
        EXPECT_EQ(e.version, c.cacheVersion);
        // With the switch off the loader also removes the stored setting. A setting that is merely
        // too old stays.
        EXPECT_EQ(eng::Settings::Current().HasKey("icon_b7"), c.smallPackage && c.stored.has_value());
        fetches.Finish("icon_b7");
        driver.Step(2);
        // A bundle still held would be answered at once and start no fetch, so the next case would
        // find started empty.
        loader->Clear("Icon_b7", true);
    }
}

TEST_F(LoaderTest, ModelsAreReleasedInBatchesOfSixteen) {
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
        names.push_back("role_" + std::to_string(i));
        // The registry is shared by the whole program, so the names are taken out again at the end
        // of the test.
        eng::Templates::Register(names.back(), [](eng::GameObject&) {});
    }
    for (const std::string& n : names) loader->AddDown(n);
    // Three fetches run at once, so sixteen models need several rounds. Finish is tried for each
    // name in every round and its result ignored, as most of them are not running then. The bound
    // of 20 turns a loader that gets stuck into a failed check instead of an endless loop.
    for (int round = 0; round < 20 && loader->saveMod.size() < names.size(); ++round) {
        for (const std::string& n : names) fetches.Finish(n, Model(n));
        driver.Step();
    }
    ASSERT_EQ(loader->saveMod.size(), 16u);
    EXPECT_EQ(loader->saveInstance->ChildCount(), 16);
    // One user each, then given back: fifteen unused templates stay, the sixteenth releases all.
    for (const std::string& n : names) EXPECT_TRUE(loader->GetDownloadedTransform(n));
    // A template without users is only put on the waiting list, so saveMod still has all sixteen
    // after fifteen calls.
    for (int i = 0; i < 15; ++i) loader->RemoveRef(names[static_cast<size_t>(i)]);
    EXPECT_EQ(loader->saveMod.size(), 16u);
    EXPECT_EQ(loader->modNeedUnLoad.size(), 15u);
    loader->RemoveRef(names[15]);
    EXPECT_TRUE(loader->saveMod.empty());
    EXPECT_TRUE(loader->modNeedUnLoad.empty());
    EXPECT_TRUE(loader->modRefCachedCount.empty());
    // The loader's own lists are empty straight after the last RemoveRef; the child objects are
    // counted after a frame has run.
    driver.Step();
    EXPECT_EQ(loader->saveInstance->ChildCount(), 0);
    for (const std::string& n : names) eng::Templates::Unregister(n);
}

TEST_F(LoaderTest, ModelReferencesComeBackToTheSameTemplate) {
    eng::Templates::Register("Pet_cat", [](eng::GameObject&) {});
    // This request has no handler and adds no user: the count checked below is 1, from the later
    // request alone.
    loader->AddDown("Pet_cat");
    driver.Step();
    fetches.Finish("pet_cat", Model("Pet_cat"));
    driver.Step(2);
    // A second request is answered at once with the same copy and counts a user.
    std::any first, second;
    loader->AddDown("Pet_cat", [&](const std::any& o) { first = o; });
    loader->AddDown("pet_CAT", [&](const std::any& o) { second = o; });
    ASSERT_TRUE(first.has_value());
    // Equal references mean both callers share one object; the template is found whatever the case
    // of the name.
    EXPECT_EQ(std::any_cast<eng::Ref<eng::GameObject>>(first), std::any_cast<eng::Ref<eng::GameObject>>(second));
    EXPECT_EQ(loader->modRefCachedCount["Pet_cat"], 1);
    EXPECT_EQ(loader->modRefCachedCount["pet_CAT"], 1) << "counts are kept by exact name";
    eng::Templates::Unregister("Pet_cat");
}

// Unloading goes by refCount alone. The vector still has a pointer to b0, yet the record is
// dropped once its count is 0. The eleventh name is what pushes the list over the limit of 10, and
// removing b0 brings it back to 10.
TEST(CustomBundleTest, TheLimitUnloadsTheOldestUnheldRecords) {
    // The records are static and outlive a test, so the list is emptied before anything is
    // counted.
    CustomBundle::UnloadAll(false);
    CustomBundle::CACHEMAX = 10;
    std::vector<CustomBundle::Record> held;
    for (int i = 0; i < 10; ++i) held.push_back(CustomBundle::GetCustomBundle("b" + std::to_string(i)));
    held[0]->refCount = 0; // the oldest is held by nobody
    CustomBundle::GetCustomBundle("b10");
    EXPECT_EQ(CustomBundle::bundleNameList().size(), 10u);
    EXPECT_EQ(CustomBundle::Find("b0"), nullptr);
    EXPECT_NE(CustomBundle::Find("B1"), nullptr) << "names ignore case";

    // Eleven records, all held: none goes, and the log says so.
    eng::LogCapture log;
    CustomBundle::GetCustomBundle("b11");
    // b1 to b11 remain. The limit gives way instead of a record still in use being dropped, and
    // b10 counts as in use although its result was not kept.
    EXPECT_EQ(CustomBundle::bundleNameList().size(), 11u);
    EXPECT_TRUE(log.Contains("bundle cache count exceeds its maximum 10"));
    CustomBundle::UnloadAll(false);
}

TEST(CustomBundleTest, UnloadGivesBackEveryDependencyReference) {
    CustomBundle::UnloadAll(false);
    auto atlas = CustomBundle::GetCustomBundle("atlas");
    auto map = CustomBundle::GetCustomBundle("Map", {atlas});
    // Names are stored in lower case and listed in the order they were created.
    EXPECT_EQ(CustomBundle::bundleNameList(), (std::vector<std::string>{"atlas", "map"}));
    map->Unload(false);
    EXPECT_EQ(map->refCount, 0);
    // atlas is never unloaded by name: its count falls because map gives back the reference it had
    // on it.
    EXPECT_EQ(atlas->refCount, 0);
    EXPECT_TRUE(map->dependences.empty());
    // Records whose count is 0 go here. The local pointers atlas and map do not keep them listed.
    CustomBundle::UnLoadNoRef();
    EXPECT_TRUE(CustomBundle::sharedBundleList().empty());
    EXPECT_TRUE(CustomBundle::bundleNameList().empty());
}

} // namespace
} // namespace Devozaz::test
