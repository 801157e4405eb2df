// The version check and the resource update against the sandbox's directory, version and resource
// servers: which lists and bundles a device fetches, what it stores, and how bad replies end.
#include "src/net/NetData.h"
#include "src/update/VersionManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/HttpPump.h"
#include "engine/net/NetWait.h"
#include "src/app/HideManager.h"
#include "src/app/SaveManager.h"
#include "src/battle/BattleManager.h"
#include "src/config/XmlManager.h"
#include "tests/update/StartUpFixture.h"

#include "src/app/DevozazTools.h"

namespace Devozaz::test {
namespace {

// Publishes versions into the sandbox's tree, boots a client, steps it until the version check
// ends, then compares what the servers were asked with what the settings and the download cache
// hold. RunVersionCheck returns true for a stopped check as well as a finished one;
// VersionManager::existing() tells them apart, being null after success and still present with
// failed() set after a stop. Boot renews the world and the start-up's shared values but keeps
// settings, cache and request logs, so table tests clear whichever of these would carry over from
// the case before.
class VersionCheckTest : public StartUpTest {
protected:
    // Any word other than "about" selects the label. A missing panel or label gives a marker text,
    // so a comparison fails readably instead of dereferencing null.
    static std::string Panel(const char* what) {
        LogoPanel* p = LogoPanel::instance();
        if (!p) return "<no panel>";
        auto* l = std::string_view(what) == "about" ? p->about.Get() : p->label.Get();
        return l ? l->text() : "<no label>";
    }
};

// The small package with nothing in its settings takes the whole list of the server's version,
// although it is already at 1.9.0 and a patch list would have nothing to offer.
TEST_F(VersionCheckTest, FirstStartOfASmallPackageFetchesTheFullList) {
    PublishBase();
    Boot();
    ASSERT_TRUE(RunVersionCheck());
    EXPECT_EQ(ListPaths(), (std::vector<std::string>{"1900000/Android/Version"}));
    // Icon_l1 and Map_Create are 100 bytes each and travel in the package; only the two sources
    // above the builder's 256000 byte limit have to be downloaded.
    std::vector<std::string> bundles = BundlePaths();
    std::sort(bundles.begin(), bundles.end());
    EXPECT_EQ(bundles, (std::vector<std::string>{"1900000/Android/model_big.bundle", "1900000/Android/model_two.bundle"}));
    EXPECT_EQ(SaveManager::LoadInt("isInit"), 1);
    EXPECT_EQ(SaveManager::LoadString("type"), "1.9.0");
    // Versions are stored as folder numbers: 1.9.0 is 1 * 1000000 + 9 * 100000 + 0 = 1900000. Each
    // fetched bundle has one entry under its own name and another under the name with _SV.
    EXPECT_EQ(SaveManager::LoadInt("model_big"), 1900000);
    EXPECT_EQ(SaveManager::LoadInt("model_big_SV"), 1900000);
    EXPECT_TRUE(eng::res::DownloadCache::Current().IsVersionCached(
        box->Resources().RootUrl() + "1900000/Android/model_big.bundle", 1900000));
    ASSERT_NE(LogoPanel::instance(), nullptr);
    EXPECT_EQ(LogoPanel::instance()->nowState, LogoPanel::StateDone);
    // The end of start-up started the occluder manager with its transparent shader.
    ASSERT_NE(HideManager::existing(), nullptr);
    ASSERT_NE(HideManager::existing()->useShader, nullptr);
    EXPECT_EQ(HideManager::existing()->useShader->name(), "Transparent/Diffuse");

    // The finished update initialised the battle manager with the other managers.
    ASSERT_NE(BattleManager::existing(), nullptr);
    EXPECT_NE(BattleManager::buffControl, nullptr);
    ASSERT_NE(XmlManager::instance(), nullptr);
    EXPECT_TRUE(XmlManager::instance()->HasEvent(XmlManager::EVENT_XML_DONE)) << "it reads its tuning at the table load";

    // The directory was asked with its four keys; the version server with the form's three fields.
    auto dirRequests = box->Directory().Requests();
    ASSERT_EQ(dirRequests.size(), 1u);
    EXPECT_EQ(dirRequests[0].params, (std::map<std::string, std::string>{
                                         {"ForceLoginServerEnum", "1"}, {"platEnum", "1"}, {"MyRunTime", "2"}, {"versionCode", "0"}}));
    auto versionRequests = box->Version().Requests();
    ASSERT_EQ(versionRequests.size(), 1u);
    // The form's "type" is not the settings key of that name: the settings keep the version under
    // "type", while the form sends it as "version".
    EXPECT_EQ(versionRequests[0].params.at("type"), "1");
    EXPECT_EQ(versionRequests[0].params.at("version"), "1.9.0");
    EXPECT_TRUE(versionRequests[0].params.contains("packageName"));

    // The next start of the same device fetches nothing.
    box->Resources().ClearRequests();
    // Settings and cache survive this second Boot, so it finds isInit at 1 and the stored version
    // equal to the server's.
    Boot();
    ASSERT_TRUE(RunVersionCheck());
    EXPECT_TRUE(ListPaths().empty());
    EXPECT_TRUE(BundlePaths().empty());
}

TEST_F(VersionCheckTest, ThePatchListsOfEveryVersionBetweenAreFetchedInOrder) {
    // With the small package switched off, the stored version decides where the update begins;
    // otherwise the unset isInit would lead to the full list.
    WriteConfig(false);
    PublishBase();
    // These two versions are not newer than the device's 1.9.2, so their patch lists must stay
    // unasked.
    Publish("1.9.1", "1.9.0");
    Publish("1.9.2", "1.9.0");
    Source("model_big", 300000, "changed in 1.9.3");
    Publish("1.9.3", "1.9.0");
    Source("model_new", 260000);
    Publish("1.9.4", "1.9.0");
    Source("model_big", 300000, "changed again in 1.9.5");
    Publish("1.9.5", "1.9.0");
    // The lists start one above the stored version and end at the server's: 1.9.2 to 1.9.5 gives
    // the folders 1900003, 1900004 and 1900005.
    SaveManager::Save("type", "1.9.2");
    Boot();
    ASSERT_TRUE(RunVersionCheck());
    EXPECT_EQ(ListPaths(), (std::vector<std::string>{"1900003/Android/Update", "1900004/Android/Update",
                                                      "1900005/Android/Update"}));
    // A bundle of several lists comes once, in its newest version (lists name what changed
    // against the base, so the manifest and the new bundle are listed again in 1.9.5). They are
    // fetched side by side, so the server sees them in any order.
    std::vector<std::string> bundles = BundlePaths();
    std::sort(bundles.begin(), bundles.end());
    EXPECT_EQ(bundles, (std::vector<std::string>{"1900005/Android/android.bundle", "1900005/Android/model_big.bundle",
                                                 "1900005/Android/model_new.bundle"}));
    // model_big changed in 1.9.3 and again in 1.9.5, yet only the later copy is fetched, and its
    // folder number is what gets stored.
    EXPECT_EQ(SaveManager::LoadInt("model_big"), 1900005);
    EXPECT_EQ(SaveManager::LoadInt("model_new"), 1900005);
    EXPECT_EQ(SaveManager::LoadString("type"), "1.9.5");
}

// The version stored on the device, the one the version server answers with, and the exact list
// paths expected, in order. An empty vector means that no list may be asked for.
struct LineCase {
    const char* device;
    const char* server;
    std::vector<std::string> lists;
};

// Patch lists chain within one first and second number only; another line takes the server
// version's full list instead of fetching nothing.
TEST_F(VersionCheckTest, AnotherLineTakesTheServersFullList) {
    WriteConfig(false);
    PublishBase();
    Source("model_big", 300000, "1.9.5");
    Publish("1.9.5", "1.9.0");
    Source("model_big", 300000, "2.0.0");
    // Published without a base, this version stands alone and brings its own full list.
    Publish("2.0.0");
    // 1.10.0 maps to 1 * 1000000 + 10 * 100000 + 0 = 2000000, the same folder as 2.0.0, which is
    // why both rows expect one path. The step down from 2.0.0 to 1.9.5 also takes a full list,
    // while 1.9.7 to 1.9.5 stays within the line and fetches nothing.
    const LineCase cases[] = {
        {"1.9.5", "2.0.0", {"2000000/Android/Version"}},
        {"1.9.5", "1.10.0", {"2000000/Android/Version"}},
        {"2.0.0", "1.9.5", {"1900005/Android/Version"}},
        {"1.9.0", "1.9.5", {"1900001/Android/Update", "1900002/Android/Update", "1900003/Android/Update",
                            "1900004/Android/Update", "1900005/Android/Update"}},
        {"1.9.7", "1.9.5", {}},
        {"1.9.5", "1.9.5", {}},
    };
    // The folders 1900001 to 1900004 hold empty patch lists.
    for (int p = 1; p <= 4; ++p) WriteTree("190000" + std::to_string(p) + "/Android/Update", "");
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " -> " + c.server);
        // Without this the version stored by the case before, and its bundle entries, would remain
        // beside the new starting version.
        eng::Settings::Current().DeleteAll();
        SaveManager::Save("type", c.device);
        box->Version().SetReply({{"version", c.server}});
        box->Resources().ClearRequests();
        Boot();
        ASSERT_TRUE(RunVersionCheck());
        EXPECT_EQ(ListPaths(), c.lists);
        EXPECT_EQ(GameData::version, c.server);
        // The server's version is stored even where no list was fetched, so a device at 1.9.7 ends
        // at 1.9.5.
        EXPECT_EQ(SaveManager::LoadString("type"), c.server);
    }
}

// One bad answer per case. A directory or version left empty keeps that service answering
// normally, so the start-up gets as far as the step under test. A server other than "directory" or
// "version" is read as a path on the resource server.
struct BadCase {
    const char* title;
    nlohmann::json directory;
    nlohmann::json version;
    const char* updateList; // the text of 1900001's patch list; null: as published
    const char* server;     // the service that should have been asked MaxAttempts times
};

TEST_F(VersionCheckTest, BadRepliesEndInAStoppedStartUp) {
    WriteConfig(false);
    PublishBase();
    Source("model_big", 300000, "1.9.1");
    Publish("1.9.1", "1.9.0");
    // Kept so that cases without a list text of their own get the published list back after a case
    // has overwritten it.
    const std::string published = ReadTree("1900001/Android/Update");
    const BadCase cases[] = {
        {"directory reply not JSON", {{"raw", "hello"}}, {}, nullptr, "directory"},
        {"directory reply without url", {{"raw", "{\"address\": \"x\"}"}}, {}, nullptr, "directory"},
        {"directory failing", {{"status", 500}}, {}, nullptr, "directory"},
        {"version reply not JSON", {}, {{"raw", "<html>"}}, nullptr, "version"},
        {"version reply an array", {}, {{"raw", "[1, 2]"}}, nullptr, "version"},
        {"version reply without url", {}, {{"url", ""}}, nullptr, "version"},
        {"version not three numbers", {}, {{"version", "1.9"}}, nullptr, "version"},
        // Addresses from the replies are web addresses with a host, nothing else.
        {"directory url of another scheme", {{"url", "ftp://login.example/qoro"}}, {}, nullptr, "directory"},
        {"directory url without a host", {{"url", "http:///qoro"}}, {}, nullptr, "directory"},
        {"directory url a bare name", {{"url", "login.example"}}, {}, nullptr, "directory"},
        {"version url a file", {}, {{"url", "file:///etc/"}}, nullptr, "version"},
        {"version url without a host", {}, {{"url", "https://:8080/"}}, nullptr, "version"},
        {"version url with blanks", {}, {{"url", "http://res example/"}}, nullptr, "version"},
        {"version notice of another scheme", {}, {{"notice", "javascript:alert(1)"}}, nullptr, "version"},
        {"list not whole records", {}, {}, "model_big,1,1900001", "1900001/Android/Update"},
        {"list size not a number", {}, {}, "model_big,big,1900001,0", "1900001/Android/Update"},
        {"list version not a number", {}, {}, "model_big,1,v1,0", "1900001/Android/Update"},
        {"list name leaves the folder", {}, {}, "../../Version,1,1900001,0", "1900001/Android/Update"},
        {"list name absolute", {}, {}, "/etc/passwd,1,1900001,0", "1900001/Android/Update"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.title);
        // With no stored version the device counts as 1.9.0, so 1900001's patch list is the one
        // list it needs.
        eng::Settings::Current().DeleteAll();
        box->Directory().SetReply(c.directory);
        box->Version().SetReply(c.version);
        WriteTree("1900001/Android/Update", c.updateList ? c.updateList : published);
        // The three request logs are emptied so that the counts below belong to this case alone.
        box->Directory().ClearRequests();
        box->Version().ClearRequests();
        box->Resources().ClearRequests();
        // Has to exist before Boot to catch the lines of this start only.
        eng::LogCapture log;
        Boot();
        ASSERT_TRUE(RunVersionCheck());
        VersionManager* vm = VersionManager::existing();
        // RunVersionCheck also succeeds when the manager has removed itself, so its presence is
        // what shows that the start-up did not go on.
        ASSERT_NE(vm, nullptr) << "start-up went on";
        EXPECT_TRUE(vm->failed());
        EXPECT_TRUE(log.Contains("start-up stopped")) << vm->failure();
        EXPECT_EQ(Panel("about"), DevozazTools::GetLanguage(VersionManager::ConnectErrorText));
        EXPECT_NE(Panel("about"), std::to_string(VersionManager::ConnectErrorText)) << "the package's table has it";
        EXPECT_FALSE(Logo::manifestLoadOK);
        size_t asked = std::string_view(c.server) == "directory" ? box->Directory().Requests().size()
                       : std::string_view(c.server) == "version" ? box->Version().Requests().size()
                                                                 : box->Resources().RequestsFor(c.server).size();
        // An exact count: fewer would mean giving up early, more would mean retrying past the
        // limit.
        EXPECT_EQ(asked, static_cast<size_t>(VersionManager::MaxAttempts));
        // A refused list must not lead to a single bundle request, not even for the records that
        // could be read.
        EXPECT_TRUE(BundlePaths().empty());
        // Nothing more is asked however long the client runs.
        auto total = [this] {
            return box->Directory().Requests().size() + box->Version().Requests().size() + ResourcePaths().size();
        };
        const size_t before = total();
        // Retry delays run on the game clock, so thirty seconds of it would bring out a late
        // retry. Driver() is needed here because Boot replaced the fixture's first driver.
        Driver().Advance(30.0f);
        EXPECT_EQ(total(), before);
    }
}

struct WrongFileCase {
    const char* title;
    std::string served; // what the server sends the first time
};

// A bundle that is not what its list entry says is a failed download, tried again.
TEST_F(VersionCheckTest, ABundleThatDiffersFromItsListEntryIsFetchedAgain) {
    WriteConfig(false);
    PublishBase();
    Source("model_big", 300000, "1.9.1");
    Publish("1.9.1", "1.9.0");
    const std::string path = "1900001/Android/model_big.bundle";
    const std::string good = ReadTree(path);
    // The file keeps its length and has one byte in the middle changed; XOR with a non-zero value
    // can't leave a byte as it was. The size check passes, so only the checksum can refuse it.
    std::string sameSize = good;
    sameSize[sameSize.size() / 2] ^= 0x5a;
    const WrongFileCase cases[] = {
        {"a different size", good.substr(0, good.size() - 10)},
        {"the same size, other bytes", sameSize},
    };
    for (const WrongFileCase& c : cases) {
        SCOPED_TRACE(c.title);
        eng::Settings::Current().DeleteAll();
        // The case before ended with the good bundle in the cache, where it would be found and not
        // fetched again.
        eng::res::DownloadCache::Current().ClearCache();
        WriteTree(path, c.served);
        box->Resources().ClearRequests();
        eng::LogCapture log;
        Boot();
        // Stops at the logged refusal rather than at the end of the check, which leaves time to
        // put the good file in place before the client tries again.
        ASSERT_TRUE(RunUntil([&] { return log.Contains("UDD: "); }));
        EXPECT_FALSE(eng::res::DownloadCache::Current().IsVersionCached(box->Resources().RootUrl() + path, 1900001));
        WriteTree(path, good);
        // Carries on with the same start; there is no new Boot, so the second request is the
        // client's own retry.
        ASSERT_TRUE(RunVersionCheck());
        ASSERT_EQ(VersionManager::existing(), nullptr);
        // Exactly two: the refused transfer and the good one.
        EXPECT_EQ(box->Resources().RequestsFor("model_big.bundle").size(), 2u);
        EXPECT_EQ(SaveManager::LoadInt("model_big"), 1900001);
        EXPECT_TRUE(eng::res::DownloadCache::Current().IsVersionCached(box->Resources().RootUrl() + path, 1900001));
    }
}

// The kind of break, and the package setting that decides whether the bundle is reached through
// the full list or through the patch list.
struct FaultCase {
    const char* title;
    sandbox::ResourceFault::Kind kind;
    bool smallPackage; // full update (first start) or patch update
};

TEST_F(VersionCheckTest, AnInterruptedDownloadResumesAndCompletes) {
    PublishBase();
    Source("model_big", 300000, "1.9.1");
    Publish("1.9.1", "1.9.0");
    const FaultCase cases[] = {
        {"full update, connection dropped", sandbox::ResourceFault::Kind::Drop, true},
        {"full update, no data for 20 seconds", sandbox::ResourceFault::Kind::Stall, true},
        {"patch update, connection dropped", sandbox::ResourceFault::Kind::Drop, false},
        {"patch update, no data for 20 seconds", sandbox::ResourceFault::Kind::Stall, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.title);
        // WriteConfig also resets Config, so the Boot below works with this case's package
        // setting.
        WriteConfig(c.smallPackage);
        eng::Settings::Current().DeleteAll();
        eng::res::DownloadCache::Current().ClearCache();
        box->Resources().ClearRequests();
        // Keeps a fault of the case before from hitting this one.
        box->Resources().ClearFaults();
        sandbox::ResourceFault fault;
        fault.path = "model_big.bundle";
        fault.kind = c.kind;
        // The test does not sit through these 20 seconds: RunUntil lets the game clock run freely
        // during a stall and releases it once the client has asked again or has nothing out.
        fault.stallMs = 20000;
        // Only the first transfer is hit, so the retry can be served.
        fault.times = 1;
        box->Resources().AddFault(fault);
        Boot();
        ASSERT_TRUE(RunVersionCheck());
        ASSERT_EQ(VersionManager::existing(), nullptr) << "start-up stopped";
        auto tries = box->Resources().RequestsFor("model_big.bundle");
        ASSERT_GE(tries.size(), 2u);
        EXPECT_EQ(tries[0].outcome, c.kind == sandbox::ResourceFault::Kind::Drop ? "dropped" : "stalled");
        // The interrupted file was asked for again and came whole.
        bool again = false;
        // The search starts after the broken try and compares the whole path, so a copy of
        // model_big from another version's folder would not count.
        for (size_t i = 1; i < tries.size(); ++i) again = again || (tries[i].path == tries[0].path && tries[i].outcome == "served");
        EXPECT_TRUE(again);
        EXPECT_EQ(SaveManager::LoadString("type"), "1.9.1");
    }
}

// A batch is recorded once it holds enough bytes, not only enough entries: a killed update of
// large bundles fetches again at most one batch of bytes.
TEST_F(VersionCheckTest, KeptBundlesAreRecordedOnceTheyFillABatchsBytes) {
    PublishBase();
    // 10 << 20 is 10485760 bytes, so any two of the bundles come to 20971520 by the list.
    const int32_t tenMegabytes = 10 << 20;
    std::string list;
    for (const char* name : {"big_a", "big_b", "big_c"}) {
        if (!list.empty()) list += ",";
        list += std::string(name) + "," + std::to_string(tenMegabytes) + ",1900000,1";
    }
    WriteTree("1900000/Android/Version", list);
    FetchStandIn fetches;
    Boot();
    // Waits until the three are under way together, since Finish returns false for a bundle that
    // is not running.
    ASSERT_TRUE(RunUntil([&] { return fetches.Running("big_a") && fetches.Running("big_b") && fetches.Running("big_c"); }));
    ASSERT_TRUE(fetches.Finish("big_a") && fetches.Finish("big_b"));
    // More than a batch's bytes are kept while big_c is still on its way (moving, so it is not
    // given up as stalled, which would end the pass): those two are recorded.
    const auto onItsWay = fetches.Running("big_c");
    ASSERT_TRUE(RunUntil([&] {
        // Adds 0.001 per look and falls back to 0.1 after reaching about 0.9, so the progress
        // keeps changing without ever looking complete.
        onItsWay->progress = onItsWay->progress < 0.9f ? onItsWay->progress + 0.001f : 0.1f;
        // The second condition ends the wait as soon as big_c's fetch is dropped or replaced, so
        // the next check can name the cause instead of running into the time limit.
        return SaveManager::LoadInt("big_b_SV") == 1900000 || fetches.Running("big_c") != onItsWay;
    }));
    EXPECT_EQ(fetches.Running("big_c"), onItsWay) << "big_c was given up before the two were recorded";
    EXPECT_EQ(SaveManager::LoadInt("big_a_SV"), 1900000);
    EXPECT_EQ(SaveManager::LoadInt("big_b_SV"), 1900000);
    EXPECT_NE(SaveManager::LoadInt("big_c_SV"), 1900000);
    ASSERT_TRUE(fetches.Finish("big_c"));
    // With no further bundle to come, the last one must still be recorded.
    ASSERT_TRUE(RunUntil([] { return SaveManager::LoadInt("big_c_SV") == 1900000; }));
}

// Each transfer that ends starts the next bundle in the poll that ended it, so a full update of
// many small bundles is fetched between two frames, not a few bundles a frame; every bundle is
// still checked, kept and recorded only once its batch is on disk.
TEST_F(VersionCheckTest, ManySmallBundlesAreFetchedBetweenTwoFrames) {
    PublishBase();
    constexpr int kBundles = 40;
    std::string list;
    for (int i = 0; i < kBundles; ++i) {
        const std::string name = "small_" + std::to_string(i);
        // A real bundle file holding 2048 equal letters. The letters repeat after 26 bundles, but
        // the name is part of the bytes, so small_0 and small_26 still differ.
        const std::vector<uint8_t> bytes = BundleBytes({name, {}, {{name, std::string(2048, char('a' + i % 26))}}});
        WriteTree("1900000/Android/" + name + ".bundle", std::string(bytes.begin(), bytes.end()));
        if (!list.empty()) list += ",";
        // The real cache does the fetching here, so the size and checksum must be those of the
        // file just written.
        list += name + "," + std::to_string(bytes.size()) + ",1900000," + std::to_string(eng::res::Crc32(bytes));
    }
    WriteTree("1900000/Android/Version", list);
    auto asked = [this] {
        const std::vector<std::string> bundles = BundlePaths();
        // Counts requests for the small bundles only, leaving other bundle paths out.
        return std::count_if(bundles.begin(), bundles.end(), [](const std::string& p) { return p.find("/small_") != std::string::npos; });
    };
    Boot();
    // Between frames, everything in flight is let finish: the transfers, their checks and writes
    // and the syncs. Frames are counted from the one that started the first bundle.
    int frames = 0;
    bool started = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Steps by hand instead of through RunUntil, which may step frames while transfers are out and
    // so would blur the count. If the time runs out, the loop just ends and the checks below fail.
    while (SaveManager::LoadInt("small_" + std::to_string(kBundles - 1) + "_SV") != 1900000 &&
           std::chrono::steady_clock::now() < limit) {
        Driver().Step();
        started = started || asked() > 0;
        // Adds 0 until the first request was seen and 1 from that very frame on.
        frames += started;
        // Drains the transfers and awaited work before the next Step, so a counted frame is one
        // the client itself needed, not one spent waiting for the network.
        while ((eng::net::HttpPump::Pending() > 0 || eng::net::NetWait::Awaited()) && std::chrono::steady_clock::now() < limit)
            eng::res::DownloadCache::Current().Poll(std::chrono::milliseconds(20));
    }
    // One request per bundle: none left out and none repeated.
    EXPECT_EQ(asked(), kBundles);
    EXPECT_LE(frames, 2) << "the frame that started them, and the one that recorded them";
    for (int i = 0; i < kBundles; ++i) {
        const std::string name = "small_" + std::to_string(i);
        EXPECT_EQ(SaveManager::LoadInt(name), 1900000) << name;
        EXPECT_TRUE(eng::res::DownloadCache::Current().IsVersionCached(
            box->Resources().RootUrl() + "1900000/Android/" + name + ".bundle", 1900000))
            << name;
    }
}

TEST_F(VersionCheckTest, StoredVersionsAreRepairedBeforeTheRequest) {
    WriteConfig(false);
    PublishBase();
    // Pairs of the stored text and the version the request must carry. 1.8.7 is well formed but
    // older than the base, 1.9 has only two numbers, and 1.9.0 passes unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"", "1.9.0"}, {"1.8.7", "1.9.0"}, {"1.9", "1.9.0"}, {"garbage", "1.9.0"}, {"1.9.0", "1.9.0"},
    };
    for (const auto& [stored, sent] : cases) {
        SCOPED_TRACE(stored);
        eng::Settings::Current().DeleteAll();
        // The first case leaves the key unset, as on a new device, rather than storing an empty
        // text.
        if (*stored) SaveManager::Save("type", stored);
        box->Version().ClearRequests();
        Boot();
        ASSERT_TRUE(RunVersionCheck());
        auto requests = box->Version().Requests();
        // A single request shows that the repair came first, not after a try with the bad version.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].params.at("version"), sent);
        // Also holds for the good 1.9.0: the settings were emptied above, and a finished check
        // without the small package does not set isInit to 1.
        EXPECT_EQ(SaveManager::LoadInt("isInit"), 0) << "a reset marks the small package incomplete";
    }
}

TEST_F(VersionCheckTest, TheVersionReplyIsStored) {
    WriteConfig(false);
    PublishBase();
    // The id may come as a number, a text or null. The null comes last on purpose of the check:
    // Boot does not clear NetData, so a "12" left from the round before would show.
    const std::pair<nlohmann::json, const char*> ids[] = {{12, "12"}, {"12", "12"}, {nullptr, ""}};
    for (const auto& [id, stored] : ids) {
        SCOPED_TRACE(id.dump());
        // Only the named fields are set; the resource server's address still comes from the
        // sandbox's usual reply, as the DownServer check shows.
        box->Version().SetReply({{"table_version_id", id}, {"notice", "http://n/"}, {"pay", "http://p/"},
                                 {"server_stop_desc", "soon"}, {"server_announe_is_can_close", 1}});
        Boot();
        ASSERT_TRUE(RunVersionCheck());
        EXPECT_EQ(NetData::table_version_id, stored);
        EXPECT_EQ(NetData::noticeUrl, "http://n/");
        EXPECT_EQ(NetData::payUrl, "http://p/");
        EXPECT_EQ(NetData::server_notice_desc, "soon");
        EXPECT_EQ(NetData::server_announe_is_can_close, 1);
        EXPECT_EQ(DownloadData::DownServer, box->Resources().RootUrl());
        EXPECT_EQ(NetData::basicUrl, box->Version().BaseUrl());
    }
}

TEST_F(VersionCheckTest, AnInterruptedFirstDownloadRunsAgainAtTheSameVersion) {
    PublishBase();
    // Builds the state of a download cut short: the version already matches the server's, isInit
    // says the package is incomplete, and model_big carries a mark although the cache is empty.
    SaveManager::Save("type", "1.9.0");
    SaveManager::Save("isInit", 0);
    SaveManager::Save("model_big_SV", 1900000);
    Boot();
    ASSERT_TRUE(RunVersionCheck());
    // Equal versions alone would fetch nothing; isInit at 0 is what brings the full list back.
    EXPECT_EQ(ListPaths(), (std::vector<std::string>{"1900000/Android/Version"}));
    EXPECT_EQ(BundlePaths().size(), 2u) << "a version mark without the cached file is not taken";
    EXPECT_EQ(SaveManager::LoadInt("isInit"), 1);
}

TEST_F(VersionCheckTest, TheStoredLanguageTableWinsUnlessTheTableVersionIsNegative) {
    WriteConfig(false);
    PublishBase();
    // The row has the id -1 and a name of its own, so reading it back tells which table was
    // loaded.
    const std::string stored = R"(<?xml version="1.0" encoding="utf-8"?><root><language id="-1" name="stored"/></root>)";
    const std::pair<int32_t, const char*> cases[] = {{0, "stored"}, {-1, ""}};
    for (const auto& [tableVersion, expected] : cases) {
        SCOPED_TRACE(tableVersion);
        // Saved anew in each round, as the settings are not cleared between the two starts.
        SaveManager::Save("language", 1900001);
        SaveManager::Save("language.xml", stored);
        SaveManager::Save("tableversion", tableVersion);
        Boot();
        ASSERT_TRUE(RunVersionCheck());
        auto value = XmlManager::GetValue(XmlType::language, -1, "name", false);
        // GetValue may return no value when the row is absent, so that is turned into an empty
        // text before comparing.
        EXPECT_EQ(value ? std::string(*value) : std::string(), expected);
    }
}

} // namespace
} // namespace Devozaz::test
