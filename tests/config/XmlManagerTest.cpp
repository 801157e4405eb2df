/*
 * Drives XmlManager through whole table loads: download, storing the archive, parsing, and the
 * final event or failure message. The fixture replaces the network with FakeDownload, steered by a
 * shared FakeServer, and records the start screen's calls in ScreenRecorder. A test fills the
 * server's body, calls Init, steps frames, then compares the event count, stored tables, saved
 * version and archive file. One test uses a real loopback HTTP server instead, and the last ones
 * cover the lists derived from the tables and the shipped sample.
 */
#include "src/config/XmlManager.h"

#include "engine/core/Log.h"
#include "engine/net/NetWait.h"
#include "engine/platform/Files.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/HeroData.h"
#include "src/net/NetData.h"
#include "src/update/DownloadData.h"
#include "tests/app/AppFixture.h"
#include "tests/config/TableFixtures.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/LoopbackWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace Devozaz::test {
namespace {

// A download that takes a few frames and then ends as told.
struct FakeServer {
    // One entry per download started, in order, so its size also counts the attempts.
    std::vector<std::string> urls;
    std::string body;
    bool fail = false;
    // A download is done once its polls exceed this number: with 2, the third poll completes it.
    int frames = 2;
};

// Refers to the fixture's FakeServer instead of copying it, so a change to the server also affects
// a download under way, and the server must outlive it.
class FakeDownload : public XmlDownload {
public:
    FakeDownload(FakeServer& s) : server(s) {}
    void Poll() override { ++polls; }
    bool IsDone() const override { return polls > server.frames; }
    bool Succeeded() const override { return IsDone() && !server.fail; }
    uint64_t BytesReceived() const override { return uint64_t(polls) * 1024; }
    // Matches BytesReceived at the poll that completes the download: with 2 frames, 3 * 1024 of 3
    // * 1024.
    uint64_t BytesExpected() const override { return uint64_t(server.frames + 1) * 1024; }
    std::string Error() const override { return server.fail ? "404" : ""; }
    std::string TakeBody() override { return server.body; }

private:
    FakeServer& server;
    int polls = 0;
};

// The start screen's side of the load, as a trace.
struct ScreenRecorder : XmlLoadScreen {
    // Calls in the order made, as plain text, so a test can compare a whole sequence. Fractions
    // are cut off: a bar of 0.5 reads "bar 50".
    std::vector<std::string> calls;
    void SetState(int32_t s) override { calls.push_back("state " + std::to_string(s)); }
    void SetBar(float f) override { calls.push_back("bar " + std::to_string(int(f * 100))); }
    void HideVersion() override { calls.push_back("hide version"); }
    void SetAbout(const std::string& t) override { calls.push_back("about " + t); }
    void SetLabel(const std::string& t) override { calls.push_back("label " + t); }
    void SetPrograss(float now, float max) override {
        calls.push_back("progress " + std::to_string(int(now)) + "/" + std::to_string(int(max)));
    }
    void ShowLoadFailure(const std::string& t) override { calls.push_back("failure " + t); }
    size_t Failures() const {
        return size_t(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("failure "); }));
    }
};

class XmlManagerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        XmlManager::SetLoadScreen(&screen);
        // Set before any Init, so that no test reaches for the network by accident. The test that
        // wants real HTTP clears it again.
        XmlManager::SetDownloadFactory(
            [this](const std::string& url) {
                server.urls.push_back(url);
                return std::make_unique<FakeDownload>(server);
            });
        GameControl* gc = MakeRoot();
        gc->StopRoutine("StartUp"); // the start-up road is not under test here
        manager = XmlManager::instance();
        ASSERT_NE(manager, nullptr);
        manager->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &XmlManagerTest::OnDone));
        // The version the client is asked to load; it becomes the archive's name on the server,
        // 7.zip.
        NetData::table_version_id = "7";
    }
    void TearDown() override {
        XmlManager::SetLoadScreen(nullptr); // the screen goes with the fixture, before the client
        AppTest::TearDown();
    }

    void OnDone(const eng::Objs&) { ++done; }

    // Steps until done holds, at most frames frames. The frames that pass while the archive is
    // written beside them do not count (however busy the disk), and between them the loop waits
    // for the write as an unpaced client does; at most a minute of them.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // Here done is the predicate passed in, which hides the fixture's event counter of the
        // same name. The index advances only in the else branch, so frames spent waiting for the
        // write are free.
        for (int i = 0; i < frames && !done();) {
            if (eng::net::NetWait::Awaited() && std::chrono::steady_clock::now() < limit)
                eng::net::NetWait::Wait(std::chrono::milliseconds(50));
            else
                ++i;
            driver.Step();
        }
        // Asked once more, because the last permitted frame may be the one that fulfils it.
        return done();
    }
    // Runs the load until nothing is left to do.
    void RunLoad() { StepUntil([] { return false; }, 400); }
    bool ArchiveStored() const { return eng::Files::IsFile(XmlManager::ArchivePath()); }
    std::string StoredVersion() const { return eng::Settings::Current().GetString("tableversion"); }

    FakeServer server;
    ScreenRecorder screen;
    XmlManager* manager = nullptr;
    int done = 0;
};

// Runs one load per row on the same manager, so whatever a row leaves behind must be undone before
// the next.
TEST_F(XmlManagerTest, ArchivesEndAsTheirContentsSay) {
    // Both language tables are in the archive, yet a complete load counts 90, since just the
    // configured one is stored.
    Entries all = AllKinds({"language_zh-hk", "language_en-ww"});
    std::vector<uint8_t> cutStream = Zip(Raw(all));
    cutStream.resize(cutStream.size() / 2);
    // Built without the end marker, so that the bytes appended next are read as a further entry.
    std::vector<uint8_t> longPrefix = Raw({{"itemTemplate", "<r/>"}}, false);
    longPrefix.insert(longPrefix.end(), {0x81, 0x81, 0x81, 0x81, 0x81, 0x01});
    // Large tables are parsed beside the frames, ahead of their turn.
    const std::string large = LargeTable("itemTemplate", 12000);
    // Without before With replaces a table. With alone adds a second one of the same kind, as the
    // duplicate row does.
    const Entries withLarge = With(Without(all, "itemTemplate"), "itemTemplate", large);
    // The large table comes before the broken entry, so its parse may still be running when the
    // error is met. Both earlier tables must still be counted, hence 2 stored.
    std::vector<uint8_t> largeThenCut = Raw({{"gemTemplate", "<r/>"}, {"itemTemplate", large}}, false);
    largeThenCut.insert(largeThenCut.end(), {0x05, 'a', 'b'});
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* config; // Config.txt, or null for the default language (3)
        bool complete;
        // Expected nowCount. It counts tables as they are stored, not distinct kinds, so a
        // duplicate gives 91 and fails the check against 90. A table that cannot be parsed gives
        // 89, as the others are still stored.
        int stored;
        // Log text that names the cause, or null when the load is complete.
        const char* line;
    } cases[] = {
        {"all ninety kinds", Zip(Raw(all)), nullptr, true, 90, nullptr},
        {"an unknown entry besides", Zip(Raw(With(all, "retiredTemplate", "<r/>"))), nullptr, true, 90, nullptr},
        {"several languages, English configured", Zip(Raw(all)), "{\"languageEnum\":2}", true, 90, nullptr},
        {"one kind missing", Zip(Raw(Without(all, "heroShopTemplate"))), nullptr, false, 89, "表格数量不一致"},
        {"one kind twice", Zip(Raw(With(all, "gemTemplate", OneRowTable("gemTemplate", "x")))), nullptr, false, 91,
         "表格数量不一致"},
        {"a build language without its table", Zip(Raw(all)), "{\"languageEnum\":0}", false, 89, "表格数量不一致"},
        {"a broken zlib stream", cutStream, nullptr, false, 0, "compressed stream"},
        {"no end marker", Zip(Raw(all, false)), nullptr, false, 90, "no end marker"},
        {"a length prefix of six bytes", Zip(longPrefix), nullptr, false, 1, "longer than five bytes"},
        {"a length past the end", Zip({0x05, 'a', 'b'}), nullptr, false, 0, "runs past the end"},
        {"a table that is not well-formed",
         Zip(Raw(With(Without(all, "suitTemplate"), "suitTemplate", "<r><suitTemplate id='1'></r>"))), nullptr, false,
         89, "table suitTemplate not stored"},
        {"a large table among them", Zip(Raw(withLarge)), nullptr, true, 90, nullptr},
        {"a large table that breaks the rules",
         Zip(Raw(With(Without(all, "itemTemplate"), "itemTemplate", LargeTable("itemTemplate", 12000, 11990)))),
         nullptr, false, 89, "table itemTemplate not stored"},
        {"a large table, then a length past the end", Zip(largeThenCut), nullptr, false, 2, "runs past the end"},
        {"a row id that is no integer",
         Zip(Raw(With(Without(all, "suitTemplate"), "suitTemplate", "<r><suitTemplate id='x1'/></r>"))), nullptr,
         false, 89, "table suitTemplate not stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Together with the older version id below, this forces a fresh download. If "7" were
        // still saved from a complete row, Init would take the stored archive and ignore this
        // row's body.
        XmlManager::xmlData().Clear();
        eng::Settings::Current().SetString("tableversion", "6");
        // A row without a config must get the default language, not the file left by the row
        // before.
        std::filesystem::remove(dir / "package" / "Config.txt");
        if (c.config) {
            WriteConfig(c.config);
        }
        // Comes after the file is in place, so that this row's language applies.
        Config::Reset();
        server.body.assign(c.file.begin(), c.file.end());
        done = 0;
        screen.calls.clear();
        eng::LogCapture log;

        manager->Init();
        RunLoad();

        EXPECT_EQ(done, c.complete ? 1 : 0);
        // A load that cannot finish says so on the start screen, which offers to try again.
        EXPECT_EQ(screen.Failures(), c.complete ? 0u : 1u);
        EXPECT_EQ(XmlManager::loadFinish, c.complete);
        // Never the new id unless complete; the old one went when its file was replaced.
        EXPECT_EQ(StoredVersion(), c.complete ? "7" : "");
        EXPECT_EQ(ArchiveStored(), c.complete);
        EXPECT_EQ(manager->nowCount, c.stored);
        // Set whether or not the load was complete; loadFinish is the one that tells the two
        // apart.
        EXPECT_TRUE(manager->isLoaded);
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
            // The count mismatch is logged in addition to the specific cause, whatever ended the
            // load early.
            EXPECT_TRUE(log.Contains("表格数量不一致"));
        } else {
            EXPECT_FALSE(log.Contains("表格数量不一致"));
        }
    }
}

TEST_F(XmlManagerTest, OnlyTheConfiguredLanguageIsStored) {
    WriteConfig("{\"languageEnum\":2}");
    Config::Reset();
    // The value of the row read below shows which of the three language tables was kept.
    std::vector<uint8_t> file = Zip(Raw(AllKinds({"language_zh-hk", "language_en-ww", "language"})));
    server.body.assign(file.begin(), file.end());
    manager->Init();
    RunLoad();
    ASSERT_EQ(done, 1);
    EXPECT_EQ(XmlManager::GetValue(XmlType::language, -40700, "name"), "language_en-ww");
}

TEST_F(XmlManagerTest, ALoadedVersionIsReusedWithinInit) {
    std::vector<uint8_t> file = Zip(Raw(AllKinds()));
    server.body.assign(file.begin(), file.end());
    manager->Init();
    RunLoad();
    ASSERT_EQ(done, 1);
    ASSERT_EQ(server.urls.size(), 1u);
    // The address is compared after the second Init: the same pointer means the table was not
    // replaced.
    const Table* before = XmlManager::GetTable(XmlType::itemTemplate);

    manager->Init();
    EXPECT_EQ(done, 2); // raised before Init returned
    EXPECT_TRUE(XmlManager::loadFinish);
    // Further frames would bring out a late download or a second event.
    RunLoad();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(server.urls.size(), 1u);                               // no download
    EXPECT_EQ(XmlManager::GetTable(XmlType::itemTemplate), before); // no parse
}

TEST_F(XmlManagerTest, AStoredArchiveOfThisVersionIsParsedWithoutADownload) {
    std::vector<uint8_t> file = Zip(Raw(AllKinds()));
    // The file and the saved version id are both needed for the archive to be reused.
    ASSERT_TRUE(eng::Files::WriteAtomic(XmlManager::ArchivePath(), file));
    eng::Settings::Current().SetString("tableversion", "7");
    manager->Init();
    // The tables are not in memory yet, so the event waits for the parse, unlike a repeated Init
    // of a loaded version.
    EXPECT_EQ(done, 0);
    RunLoad();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(server.urls.empty());
    EXPECT_EQ(XmlManager::xmlData().Count(), 90);
    EXPECT_EQ(StoredVersion(), "7");
}

TEST_F(XmlManagerTest, ANewVersionDropsAllButTheLanguageBeforeParsing) {
    // Two old tables, one that must survive the change of version and one that must go.
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::language, "<r><language id='-1' name='old'/></r>").ok());
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::itemTemplate, "<r><itemTemplate id='1'/></r>").ok());
    eng::Settings::Current().SetString("tableversion", "6");
    ASSERT_TRUE(eng::Files::WriteAtomic(XmlManager::ArchivePath(), std::string_view("old archive")));
    Entries e = AllKinds();
    // If itemTemplate came first, it would be stored again in the very frame that dropped the old
    // one, and the wait below would never see it missing.
    std::rotate(e.begin(), e.begin() + 5, e.end()); // begin with a kind other than itemTemplate
    std::vector<uint8_t> file = Zip(Raw(e));
    server.body.assign(file.begin(), file.end());

    manager->Init();
    ASSERT_TRUE(StepUntil([&] { return XmlManager::xmlData().Get(XmlType::itemTemplate) == nullptr; }, 10));
    // The old tables went before the first new one came: a small archive inflates with its
    // read, and its first table is stored in the frame that dropped them.
    EXPECT_EQ(XmlManager::xmlData().Count(), 2);
    // The two tables are the old language and the first new one.
    EXPECT_NE(XmlManager::xmlData().Get(*XmlTypeFromName(e.front().first)), nullptr);
    EXPECT_EQ(XmlManager::GetValue(XmlType::language, -1, "name"), "old");
    EXPECT_EQ(eng::Files::ReadAll(XmlManager::ArchivePath()), file);
    EXPECT_EQ(server.urls.at(0), DownloadData::DownServer + "/XML/7.zip");
    EXPECT_FALSE(eng::Settings::Current().HasKey("tableversion")); // no longer names the file
    RunLoad();
    EXPECT_EQ(done, 1);
    // The old language table stays until the archive's own replaces it.
    EXPECT_EQ(XmlManager::GetValue(XmlType::language, -40700, "name"), "language_zh-hk");
}

TEST_F(XmlManagerTest, AFailedDownloadIsRetriedAFewTimesAndTouchesNothing) {
    Debuger::EnableLog = true;
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::itemTemplate, "<r><itemTemplate id='1'/></r>").ok());
    ASSERT_TRUE(eng::Files::WriteAtomic(XmlManager::ArchivePath(), std::string_view("old archive")));
    server.fail = true;
    eng::LogCapture log;
    manager->Init();
    // Runs two retry delays past the permitted attempts, so that one attempt too many would show
    // in the count.
    driver.Advance(XmlManager::RetryDelay * (XmlManager::MaxAttempts + 2));
    EXPECT_EQ(server.urls.size(), size_t(XmlManager::MaxAttempts));
    EXPECT_EQ(log.Count("没有找到版本更新文件！ 404 url: " + DownloadData::DownServer + "/XML/7.zip"),
              size_t(XmlManager::MaxAttempts));
    EXPECT_TRUE(log.Contains("could not be fetched"));
    EXPECT_EQ(done, 0);
    // The archive and the tables in memory are replaced only after a download has succeeded.
    EXPECT_EQ(eng::Files::ReadText(XmlManager::ArchivePath()), "old archive");
    EXPECT_NE(XmlManager::GetTable(XmlType::itemTemplate), nullptr);
    EXPECT_EQ(screen.calls.back(), "failure -40872") << "the player is told, once the attempts are spent";
    EXPECT_EQ(screen.Failures(), 1u);

    // Trying again once the server has the archive loads it.
    server.fail = false;
    std::vector<uint8_t> file = Zip(Raw(AllKinds({"language_zh-hk"})));
    server.body.assign(file.begin(), file.end());
    // A new Init starts with fresh attempts. The failure count below stays at 1, as this load adds
    // none.
    manager->Init();
    RunLoad();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(screen.Failures(), 1u);
}

TEST_F(XmlManagerTest, ThePressedIdNamesOneFileOnTheServer) {
    NetData::table_version_id = "../admin?x=1";
    server.fail = true;
    manager->Init();
    driver.Step(5);
    ASSERT_FALSE(server.urls.empty());
    // The slash, question mark and equals sign are percent-encoded, so the id stays a single path
    // segment and cannot open a folder or a query. The dots remain as they are.
    EXPECT_EQ(server.urls[0], DownloadData::DownServer + "/XML/..%2Fadmin%3Fx%3D1.zip");
}

TEST_F(XmlManagerTest, TheStartScreenFollowsTheLoad) {
    // Two known kinds around an unknown entry: enough to show the order of the calls, though the
    // load ends incomplete.
    std::vector<uint8_t> file = Zip(Raw({{"itemTemplate", "<r/>"}, {"other", "<r/>"}, {"gemTemplate", "<r/>"}}));
    server.body.assign(file.begin(), file.end());
    // The first poll reports 1024 of 2048 bytes, which the screen shows as "progress 1/2", and the
    // second completes the download.
    server.frames = 1;
    manager->Init();
    RunLoad();
    // State 5 covers the download and state 6 the parse. The second "progress 1/90" belongs to the
    // unknown entry, which is reported but not counted. The failure text differs from that of a
    // failed download, because the archive did arrive.
    std::vector<std::string> expected = {
        "bar 0", "hide version", "state 5", "progress 1/2", "state 6", "about -40700", "label 0%", "bar 0", "bar 0",
        "progress 1/90", "progress 1/90", "progress 2/90", "failure -40873",
    };
    EXPECT_EQ(screen.calls, expected);
}

// The start screen hears of every table as it is stored, also through large tables that span
// frames: one table more a frame at most, up to all ninety, and then the load is done.
TEST_F(XmlManagerTest, TheProgressFollowsEveryTableThroughLargeOnes) {
    // The two tables are taken out and put back large and side by side in the middle, so that
    // small ones wait both before and behind them.
    Entries e = Without(Without(AllKinds(), "itemTemplate"), "gemTemplate");
    e.insert(e.begin() + 30, {"itemTemplate", LargeTable("itemTemplate", 12000)});
    e.insert(e.begin() + 31, {"gemTemplate", LargeTable("gemTemplate", 12000)});
    std::vector<uint8_t> file = Zip(Raw(e));
    server.body.assign(file.begin(), file.end());
    manager->Init();
    RunLoad();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(XmlManager::GetTable(XmlType::gemTemplate)->size(), 12000u);
    std::vector<int> counts;
    bool parsing = false;
    for (const std::string& call : screen.calls) {
        // Progress calls before state 6 report the download in kilobytes and must not be mixed
        // with table counts.
        parsing = parsing || call == "state 6";
        if (parsing && call.starts_with("progress ")) {
            // Skips the nine characters of "progress "; stoi then stops at the slash, so "progress
            // 12/90" gives 12.
            counts.push_back(std::stoi(call.substr(9)));
        }
    }
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.front(), 1);
    EXPECT_EQ(counts.back(), 90);
    // A repeated count is fine, since a large table can span frames, but a jump of two would mean
    // that a table was stored unreported.
    for (size_t i = 1; i < counts.size(); ++i) {
        EXPECT_TRUE(counts[i] == counts[i - 1] || counts[i] == counts[i - 1] + 1) << i;
    }
}

TEST_F(XmlManagerTest, PressingAgainDuringALoadStartsOver) {
    std::vector<uint8_t> file = Zip(Raw(AllKinds()));
    server.body.assign(file.begin(), file.end());
    manager->Init();
    driver.Step(20); // part way through the parse
    manager->Init();
    RunLoad();
    // The abandoned load raises no event, and its partial count is not carried into the new one,
    // which ends at exactly 90.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(manager->nowCount, 90);
    EXPECT_TRUE(XmlManager::loadFinish);
}

TEST_F(XmlManagerTest, ALoadCutOffAfterTheDownloadIsNotTakenForTheOldVersion) {
    // Version 6 was loaded completely before; version 7 is downloaded and its parse cut off.
    eng::Settings::Current().SetString("tableversion", "6");
    ASSERT_TRUE(eng::Files::WriteAtomic(XmlManager::ArchivePath(), std::string_view("archive of 6")));
    // The second language table makes this archive's bytes differ from those of version 6, so the
    // comparison at the end can tell them apart.
    std::vector<uint8_t> seven = Zip(Raw(AllKinds({"language_zh-hk", "language_en-ww"})));
    server.body.assign(seven.begin(), seven.end());
    manager->Init();
    // Enough frames for the three polls of the download, so that archive 7 replaces the file, but
    // too few to finish the parse.
    driver.Step(10);
    // The player goes back to a server of version 6: its archive must be fetched again.
    NetData::table_version_id = "6";
    std::vector<uint8_t> six = Zip(Raw(AllKinds()));
    server.body.assign(six.begin(), six.end());
    manager->Init();
    RunLoad();
    // Had the saved id "6" survived the replacement, the second Init would have parsed the file of
    // version 7 as version 6, with no second request.
    ASSERT_EQ(server.urls.size(), 2u);
    EXPECT_EQ(server.urls[1], DownloadData::DownServer + "/XML/6.zip");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(StoredVersion(), "6");
    EXPECT_EQ(eng::Files::ReadAll(XmlManager::ArchivePath()), six);
}

TEST_F(XmlManagerTest, TheArchiveComesOverHttpFromTheResourceRoot) {
    std::vector<uint8_t> file = Zip(Raw(AllKinds()));
    httplib::Server http;
    std::vector<std::string> paths;
    std::mutex mutex;
    // Accepts repeated leading slashes: the root set below ends in one and the manager adds
    // "/XML/", so the path arrives as "//XML/7.zip".
    http.Get(R"(/+XML/(.+))", [&](const httplib::Request& req, httplib::Response& res) {
        {
            // The handler runs on the server's side, not in the test's thread.
            std::lock_guard lock(mutex);
            paths.push_back(req.path);
        }
        if (req.matches[1] == "7.zip") {
            res.set_content(std::string(file.begin(), file.end()), "application/octet-stream");
        } else {
            res.status = 404;
        }
    });
    std::thread thread;
    int port = testsupport::StartLoopbackHttp(http, thread);
    ASSERT_GT(port, 0);
    std::string savedRoot = DownloadData::DownServer;
    DownloadData::DownServer = "http://127.0.0.1:" + std::to_string(port) + "/";
    // Without a factory the manager uses its own HTTP download.
    XmlManager::SetDownloadFactory(nullptr);

    manager->Init();
    // Frames until the load is done, bounded by the clock: the transfer runs on a real socket.
    testsupport::StepUntilLoopback(driver, [&] { return done != 0; }, std::chrono::seconds(10));
    // The root is shared by later tests, and the thread must be joined before a failing ASSERT can
    // leave the function, because destroying a joinable std::thread ends the process. After the
    // join, paths can be read without the lock.
    DownloadData::DownServer = savedRoot;
    http.stop();
    thread.join();
    ASSERT_EQ(done, 1);
    EXPECT_EQ(paths, std::vector<std::string>{"//XML/7.zip"});
    EXPECT_EQ(eng::Files::ReadAll(XmlManager::ArchivePath()), file);
    EXPECT_EQ(StoredVersion(), "7");
}

TEST_F(XmlManagerTest, InitValueDerivesTheSharedLists) {
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::constantTemplate,
                                     "<r><constantTemplate id='14' value='2,3,4'/>"
                                     "<constantTemplate id='49' value='100,0,500,25'/>"
                                     "<constantTemplate id='1' value='10001,10003'/>"
                                     "<constantTemplate id='141' value='10,20,30'/></r>")
                    .ok());
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::suitTemplate,
                                     "<r><suitTemplate id='1' heroId='10001@10101'/><suitTemplate id='2' "
                                     "heroId='10003'/></r>")
                    .ok());
    XmlManager::InitValue();
    // The value "2,3,4" of constant 14 gets a 1 in front and two more behind it.
    EXPECT_EQ(ValueToolAttr::unlockStar, (std::vector<int32_t>{1, 2, 3, 4, 1, 1}));
    EXPECT_EQ(ValueToolAttr::AttrCoefficient.size(), 4u);
    // Constant 49 lists the coefficients in attribute order, in units of 0.0001: 100 becomes 0.01
    // for hp and 500 becomes 0.05 for attack.
    EXPECT_EQ(ValueToolAttr::AttrCoefficient.Get(AttributeType::hp), 100 * 0.0001f);
    EXPECT_EQ(ValueToolAttr::AttrCoefficient.Get(AttributeType::hpRadio), 0.0f);
    EXPECT_EQ(ValueToolAttr::AttrCoefficient.Get(AttributeType::attack), 500 * 0.0001f);
    EXPECT_EQ(ValueToolAttr::AttrCoefficient.Get(AttributeType::attackRadio), 25 * 0.0001f);
    EXPECT_EQ(HeroBase::mainHero, (std::vector<int32_t>{10001, 10003}));
    EXPECT_EQ(HeroBase::needPart, (std::vector<int32_t>{10, 20, 30}));
    // Takes the hero before the "@" of each suit, so "10001@10101" gives 10001.
    EXPECT_EQ(HeroBase::suitHeroId, (std::vector<int32_t>{10001, 10003}));
}

TEST_F(XmlManagerTest, TheShippedSampleIsACompleteArchive) {
    // Every table under assets/tables, packed the way the tool packs them.
    Entries e;
    for (const std::string& name : eng::Files::List(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets/tables")) {
        auto text = eng::Files::ReadText(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets/tables" / name);
        ASSERT_TRUE(text) << name;
        // Drops the four characters of the file extension, leaving the entry name that the loader
        // matches to a kind.
        e.emplace_back(name.substr(0, name.size() - 4), *text);
    }
    std::vector<uint8_t> file = Zip(Raw(e));
    server.body.assign(file.begin(), file.end());
    manager->Init();
    RunLoad();
    // A single event already proves that the kinds are complete, since a missing or doubled one
    // would fail the count.
    ASSERT_EQ(done, 1);
    EXPECT_EQ(ValueToolAttr::unlockStar, (std::vector<int32_t>{1, 2, 3, 4, 1, 1}));
    EXPECT_EQ(ValueToolAttr::AttrCoefficient.size(), 28u);
    // Every language id a table names has its text.
    for (std::string_view kind : kXmlTypeNames) {
        const Table* t = XmlManager::GetTable(*XmlTypeFromName(kind));
        // Stops the test here, as the loops below dereference the table.
        ASSERT_NE(t, nullptr) << kind;
        EXPECT_FALSE(t->empty()) << kind;
        for (auto [id, row] : *t) {
            for (auto [column, value] : row) {
                // Columns with this suffix hold a language id as text, and stoi throws if one is
                // not a number.
                if (column.ends_with("_i18n")) {
                    EXPECT_TRUE(XmlManager::GetValue(XmlType::language, std::stoi(std::string(value)), "name", false))
                        << kind << " " << id << " " << column;
                }
            }
        }
    }
    // The online reward's steps carry the wait and the drop bag the welfare icon reads.
    for (auto [id, row] : *XmlManager::GetTable(XmlType::onlineRewardTemplate)) {
        EXPECT_TRUE(row.Get("onlineTime")) << id;
        std::optional<std::string_view> bag = row.Get("dropBagId");
        ASSERT_TRUE(bag) << id;
        // The bag must exist as a row of its own table, so that no reward step points at nothing.
        EXPECT_TRUE(XmlManager::GetRow(XmlType::dropFixedTemplate, std::stoi(std::string(*bag)), false)) << id;
    }
}

} // namespace
} // namespace Devozaz::test
