// The versioned download cache against an in-process HTTP server on loopback and local files:
// keyed by (address, version), checked before anything is kept, never half-written.
#include <gtest/gtest.h>

#include "tests/support/LoopbackHttp.h"
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/backend/TestDriver.h"
#include "engine/platform/Files.h"
#include "engine/res/Bundle.h"
#include "engine/res/DownloadCache.h"
#include "engine/util/Md5.h"
#include "tests/engine/res/ResFixtures.h"

using namespace eng;
using namespace eng::res;
using namespace std::chrono_literals;

namespace {

// Each test gets its own temporary folder and its own server running on serverThread. Tests drive
// a DownloadCache from the test's thread and compare what it reports with the files on disk and
// with hits.
class DownloadCacheTest : public restest::TempDirTest {
protected:
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    // Atomic because handlers raise it on the server's side while the test reads it. Just the
    // icon_l1 handler counts, so requests for other paths leave it unchanged.
    std::atomic<int> hits{0};
    std::vector<uint8_t> bundle = restest::TextBundle("icon_l1", "picture one");
    // Copied from bundle, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::string bundleText{bundle.begin(), bundle.end()};

    // The base comes first because it creates dir. The handlers are in place before the server
    // starts, so no request can arrive ahead of them.
    void SetUp() override {
        TempDirTest::SetUp();
        server.Get("/1900000/Android/icon_l1.bundle", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(bundleText, "application/octet-stream");
        });
        // This answers with success and a body that is no bundle, so a fetch of it can fail only
        // through the check of the content, not through the HTTP status.
        server.Get("/garbage.bundle", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200, 'x'), "application/octet-stream");
        });
        server.Get("/missing.bundle", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        port = testsupport::StartLoopbackHttp(server, serverThread);
        ASSERT_GT(port, 0);
    }
    // The order matters. stop ends the server's loop so that join can return, and a std::thread
    // still joinable at its destruction would end the process. The folder goes last.
    void TearDown() override {
        server.stop();
        serverThread.join();
        TempDirTest::TearDown();
    }

    // Usable only once SetUp has run, as the port is not known before the server listens.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // A folder of its own below dir, so that the package files some tests write beside it are not
    // counted by FilesBelow(CacheRoot()).
    std::filesystem::path CacheRoot() const { return dir / "cache"; }

    // Polls as the frame loop would, waiting on the sockets between polls; bounded.
    static void Finish(DownloadCache& cache, const std::shared_ptr<CacheRequest>& r) {
        // The steady clock is not moved by changes to the system time. If the ten seconds run out,
        // the assertion below fails, but it returns from this helper alone and the calling test
        // carries on with an unfinished request.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!r->isDone() && std::chrono::steady_clock::now() < deadline)
            cache.Poll(20ms);
        ASSERT_TRUE(r->isDone()) << r->address();
    }
};

TEST_F(DownloadCacheTest, EntriesAreKeyedByAddressAndVersion) {
    DownloadCache cache(CacheRoot());
    const std::string address = Url("/1900000/Android/icon_l1.bundle");
    EXPECT_FALSE(cache.IsVersionCached(address, 1900000));

    auto first = cache.Fetch(address, 1900000);
    // With an empty cache, a request that is finished already must not claim to come from the
    // cache. The two are tested together because being done early is not ruled out by itself.
    EXPECT_FALSE(first->isDone() && first->fromCache());
    Finish(cache, first);
    ASSERT_TRUE(first->succeeded()) << first->error();
    EXPECT_FALSE(first->fromCache());
    EXPECT_EQ(first->bundle()->LoadText("icon_l1")->text(), "picture one");
    EXPECT_FLOAT_EQ(first->progress(), 1.0f);
    EXPECT_EQ(hits, 1);

    EXPECT_TRUE(cache.IsVersionCached(address, 1900000));
    EXPECT_FALSE(cache.IsVersionCached(address, 1900001)) << "another version is another entry";
    EXPECT_FALSE(cache.IsVersionCached(Url("/other.bundle"), 1900000)) << "another address is another entry";

    // The kept entry serves the same key without the network, at once.
    auto again = cache.Fetch(address, 1900000);
    // Nothing has polled since Fetch returned, so a kept entry must complete within the call
    // itself. The unchanged hits below shows that the server was not asked.
    EXPECT_TRUE(again->isDone());
    EXPECT_TRUE(again->succeeded());
    EXPECT_TRUE(again->fromCache());
    EXPECT_EQ(hits, 1);

    // A new version of the same address is fetched again and kept beside the old one.
    auto newer = cache.Fetch(address, 1900001);
    Finish(cache, newer);
    EXPECT_TRUE(newer->succeeded());
    // The address and the bytes served are the same for both versions, so the rise from 1 to 2
    // comes from the version number alone.
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(cache.IsVersionCached(address, 1900000));
    EXPECT_TRUE(cache.IsVersionCached(address, 1900001));

    // Entries outlive the cache object: a new one over the same folder still holds them.
    DownloadCache reopened(CacheRoot());
    // The second cache has fetched nothing itself, so it can know of the entry only from the
    // folder.
    EXPECT_TRUE(reopened.IsVersionCached(address, 1900001));

    EXPECT_TRUE(cache.ClearCache());
    EXPECT_FALSE(cache.IsVersionCached(address, 1900000));
    EXPECT_TRUE(FilesBelow(CacheRoot()).empty());
}

// A failed fetch must give no bundle, an error that names the cause, a progress short of 1 and an
// empty cache folder. A FetchCheck lists size, checksum and digest; a checksum of 0 or a digest
// left out is not compared, which lets a case break one of them at a time.
TEST_F(DownloadCacheTest, AFetchThatFailsItsCheckFailsAndLeavesNothing) {
    const std::string address = Url("/1900000/Android/icon_l1.bundle");
    const int64_t size = static_cast<int64_t>(bundle.size());
    struct Case {
        const char* what;
        std::string address;
        FetchCheck check;
        const char* errorPart;
    } cases[] = {
        {"listed size larger than the file", address, {size + 1, 0, {}}, "size"},
        {"listed size smaller than the file", address, {size - 1, 0, {}}, ""},
        {"checksum differs", address, {size, Crc32(bundle) ^ 1u, {}}, "checksum"},
        {"digest differs", address, {size, 0, std::string(32, '0')}, "digest"},
        {"not a bundle", Url("/garbage.bundle"), {}, "bundle"},
        {"server has no such file", Url("/missing.bundle"), {}, "404"},
    };
    for (const Case& c : cases) {
        // Every case uses version 7 over the same folder. That works because each one has to leave
        // the folder empty, so nothing can carry over into the next.
        DownloadCache cache(CacheRoot());
        auto r = cache.Fetch(c.address, 7, c.check);
        Finish(cache, r);
        EXPECT_FALSE(r->succeeded()) << c.what;
        EXPECT_FALSE(r->bundle()) << c.what;
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << c.what << ": " << r->error();
        // Progress has to stay below 1 on failure, so that a full bar cannot be taken for a file
        // that arrived.
        EXPECT_LT(r->progress(), 1.0f) << c.what;
        EXPECT_FALSE(cache.IsVersionCached(c.address, 7)) << c.what;
        EXPECT_TRUE(FilesBelow(CacheRoot()).empty()) << c.what << ": nothing, not even a temporary file";
    }

    // The same file with the true size and digests passes and is kept.
    DownloadCache cache(CacheRoot());
    // Same address and version as the failures above: a refused fetch must not bar a later good
    // one. This is also the case where all three values are compared and match.
    auto ok = cache.Fetch(address, 7, {size, Crc32(bundle), Md5::Of(bundle)});
    Finish(cache, ok);
    EXPECT_TRUE(ok->succeeded()) << ok->error();
    EXPECT_TRUE(cache.IsVersionCached(address, 7));
}

TEST_F(DownloadCacheTest, ADamagedEntryIsDroppedAndFetchedAgain) {
    DownloadCache cache(CacheRoot());
    const std::string address = Url("/1900000/Android/icon_l1.bundle");
    Finish(cache, cache.Fetch(address, 3));
    ASSERT_TRUE(cache.IsVersionCached(address, 3));
    // The entry is replaced behind the cache's back while the file stays in place. IsVersionCached
    // held a moment ago, so Fetch has to look at the content before it serves it.
    ASSERT_TRUE(Files::WriteAtomic(cache.EntryPath(address, 3), std::string_view("damaged on disk")));

    auto r = cache.Fetch(address, 3);
    Finish(cache, r);
    EXPECT_TRUE(r->succeeded()) << r->error();
    EXPECT_FALSE(r->fromCache());
    // One download for the first fetch and one to replace the damaged entry.
    EXPECT_EQ(hits, 2);
    // An entry is the downloaded file byte for byte, with nothing added by the cache.
    EXPECT_EQ(Files::ReadAll(cache.EntryPath(address, 3)), bundle);

    // An entry that no longer matches what the list gives is fetched again too.
    auto listed = cache.Fetch(address, 3, {static_cast<int64_t>(bundle.size()), Crc32(bundle), {}});
    EXPECT_TRUE(listed->isDone() && listed->fromCache());
    // The list now asks for 5 bytes more than the file has. The kept entry fails that check and is
    // dropped, then the server sends the same short file, which fails too, so the version ends up
    // with no entry.
    auto changedList = cache.Fetch(address, 3, {static_cast<int64_t>(bundle.size()) + 5, 0, {}});
    Finish(cache, changedList);
    EXPECT_FALSE(changedList->succeeded());
    EXPECT_FALSE(cache.IsVersionCached(address, 3)) << "the mismatching entry is gone";
}

TEST_F(DownloadCacheTest, LocalAddressesAreReadAndUnsafeOnesRefused) {
    DownloadCache cache(CacheRoot());
    std::filesystem::create_directories(dir / "package" / "Android");
    auto file = dir / "package" / "Android" / "icon_l1.bundle";
    ASSERT_TRUE(Files::WriteAtomic(file, bundle));

    for (const std::string& address : {file.string(), "file://" + file.string()}) {
        auto r = cache.Fetch(address, 1900000);
        // Neither Finish nor Poll has run: a local file is read and loaded inside Fetch, and just
        // the copy into the cache comes later.
        EXPECT_TRUE(r->isDone()) << address;
        EXPECT_TRUE(r->succeeded()) << address << ": " << r->error();
        EXPECT_EQ(r->bundle()->LoadText("icon_l1")->text(), "picture one") << address;
        // Its copy is written on the cache's thread, whole or not at all.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!cache.IsVersionCached(address, 1900000) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        // Compared after the wait, so an entry that became visible before it was completely
        // written would be caught here.
        EXPECT_EQ(Files::ReadAll(cache.EntryPath(address, 1900000)), bundle) << address;
        auto again = cache.Fetch(address, 1900000);
        EXPECT_TRUE(again->isDone() && again->succeeded() && again->fromCache()) << address;
    }
    EXPECT_EQ(FilesBelow(CacheRoot()).size(), 2u) << "two copies, no temporary file";
    // The first address leads to the very file that was just read, so it is refused for the .. in
    // it and not because the file is missing.
    const std::string refused[] = {
        (dir / "package" / "Android" / ".." / ".." / "package" / "Android" / "icon_l1.bundle").string(),
        "package/Android/icon_l1.bundle", // relative: depends on the working folder
        "ftp://127.0.0.1/icon_l1.bundle",
        "",
    };
    for (const std::string& address : refused) {
        auto r = cache.Fetch(address, 1);
        EXPECT_TRUE(r->isDone()) << address;
        EXPECT_FALSE(r->succeeded()) << address;
        EXPECT_FALSE(r->error().empty()) << address;
        EXPECT_FALSE(cache.IsVersionCached(address, 1)) << address;
    }
    // An absolute path of an accepted form with no file behind it fails as a finished request like
    // the others, and does not throw.
    auto missing = cache.Fetch((dir / "nothing.bundle").string(), 1);
    EXPECT_FALSE(missing->succeeded());
}

// A packaged file is checked and loaded at once, whether or not its copy can be kept; one that
// fails its check is not copied.
TEST_F(DownloadCacheTest, APackagedFileIsServedAtOnceAndOnlyAGoodOneCopied) {
    std::filesystem::create_directories(dir / "package");
    const auto good = dir / "package" / "icon_l1.bundle";
    const auto garbage = dir / "package" / "garbage.bundle";
    ASSERT_TRUE(Files::WriteAtomic(good, bundle));
    ASSERT_TRUE(Files::WriteAtomic(garbage, std::string_view("not a bundle at all")));
    const int64_t size = static_cast<int64_t>(bundle.size());
    struct Case {
        const char* what;
        std::filesystem::path file;
        FetchCheck check;
        bool succeeds;
    } cases[] = {
        {"a good file", good, {size, Crc32(bundle), Md5::Of(bundle)}, true},
        {"listed with another size", good, {size + 1, 0, {}}, false},
        {"listed with another checksum", good, {size, Crc32(bundle) ^ 1u, {}}, false},
        {"not a bundle", garbage, {}, false},
    };
    DownloadCache cache(CacheRoot());
    int32_t version = 0;
    for (const Case& c : cases) {
        // A new version for each case gives it an entry of its own. With one shared version, the
        // two wrong listings of the good file would meet the copy kept by the first case.
        ++version;
        auto r = cache.Fetch(c.file.string(), version, c.check);
        ASSERT_TRUE(r->isDone()) << c.what;
        EXPECT_EQ(r->succeeded(), c.succeeds) << c.what << ": " << r->error();
        EXPECT_EQ(r->bundle() != nullptr, c.succeeds) << c.what;
        auto deadline = std::chrono::steady_clock::now() + 10s;
        // Waits just where a copy is due. A case that must fail would never see its entry appear
        // and would use up the full ten seconds.
        while (c.succeeds && !cache.IsVersionCached(c.file.string(), version) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        EXPECT_EQ(cache.IsVersionCached(c.file.string(), version), c.succeeds) << c.what;
    }
    cache.Poll();
    // Four fetches ran and one passed its check, so one file remains.
    EXPECT_EQ(FilesBelow(CacheRoot()).size(), 1u) << "one copy, no temporary file";

    // A cache that cannot keep the copy still serves the file.
    ASSERT_TRUE(Files::WriteAtomic(dir / "blocked", std::string_view("a file where the folder would be")));
    // The root is a regular file, so no entry can be created below it. Failing to keep a copy must
    // not turn a good packaged file into a failed request.
    DownloadCache blocked(dir / "blocked");
    auto r = blocked.Fetch(good.string(), 4);
    EXPECT_TRUE(r->isDone() && r->succeeded()) << r->error();
}

// Neither Finish nor cache.Poll is used here. Asking the request for its state has to drive the
// transfer, with driver.Step making a new frame each time round, or a routine that waits on the
// request alone would wait forever.
TEST_F(DownloadCacheTest, RequestsMoveOnOncePerFrameWithoutAnyoneElsePolling) {
    TestDriver driver;
    DownloadCache cache(CacheRoot());
    auto r = cache.Fetch(Url("/1900000/Android/icon_l1.bundle"), 1);
    // Only the request is asked, as a routine waiting on it would do each frame.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    int frames = 0;
    while (!r->isDone() && std::chrono::steady_clock::now() < deadline) {
        (void)r->progress();
        driver.Step();
        ++frames;
        // Gives the server's thread a chance to run, as this loop does not sleep on the sockets
        // the way Poll with a timeout does.
        std::this_thread::yield();
    }
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->succeeded()) << r->error();
    // The download must not have completed inside Fetch, or the loop would prove nothing about
    // frames.
    EXPECT_GT(frames, 0);
}

TEST_F(DownloadCacheTest, BatchedFetchesRunTogetherAndOneSyncMakesThemDurable) {
    DownloadCache cache(CacheRoot());
    const std::string address = Url("/1900000/Android/icon_l1.bundle");
    std::vector<std::shared_ptr<CacheRequest>> requests;
    for (int32_t version = 1; version <= 6; ++version)
        requests.push_back(cache.Fetch(address, version, {static_cast<int64_t>(bundle.size()), Crc32(bundle), {}},
                                       Durability::Batched));
    requests.push_back(cache.Fetch(Url("/garbage.bundle"), 1, {}, Durability::Batched));
    // Waiting on one request polls the whole cache, so the others move on as well and later calls
    // may find their request already done.
    for (const auto& r : requests) Finish(cache, r);
    for (int32_t version = 1; version <= 6; ++version) {
        // Versions start at 1 and the vector at 0, so version 6 is at index 5. The garbage request
        // was pushed after them and is reached through back().
        const auto& r = requests[static_cast<size_t>(version - 1)];
        EXPECT_TRUE(r->succeeded()) << r->error();
        EXPECT_EQ(r->bundle()->LoadText("icon_l1")->text(), "picture one");
        // The entry can be found before any sync was asked for. Batched puts off the flush to
        // disk, not the placing of the file.
        EXPECT_TRUE(cache.IsVersionCached(address, version)) << "in place once done";
    }
    EXPECT_FALSE(requests.back()->succeeded()) << "a batched fetch is checked like any other";
    EXPECT_FALSE(cache.IsVersionCached(Url("/garbage.bundle"), 1));
    // Six versions of one address mean six downloads; the garbage request has another handler,
    // which does not count.
    EXPECT_EQ(hits, 6);

    std::shared_ptr<CacheSync> sync = cache.SyncKept();
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!sync->isDone() && std::chrono::steady_clock::now() < deadline) cache.Poll(5ms);
    ASSERT_TRUE(sync->isDone());
    EXPECT_TRUE(sync->succeeded()) << sync->error();
}

TEST_F(DownloadCacheTest, ABatchWhoseFileWentBeforeItsSyncFails) {
    DownloadCache cache(CacheRoot());
    const std::string address = Url("/1900000/Android/icon_l1.bundle");
    auto kept = cache.Fetch(address, 1, {}, Durability::Batched);
    auto gone = cache.Fetch(address, 2, {}, Durability::Batched);
    Finish(cache, kept);
    Finish(cache, gone);
    ASSERT_TRUE(kept->succeeded() && gone->succeeded());
    // Removed after the fetch succeeded and before the sync starts. The sync has to open each file
    // of its batch again, so the loss shows up there as an error.
    std::filesystem::remove(cache.EntryPath(address, 2));
    std::shared_ptr<CacheSync> sync = cache.SyncKept();
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!sync->isDone() && std::chrono::steady_clock::now() < deadline) cache.Poll(5ms);
    ASSERT_TRUE(sync->isDone());
    // Not reported durable: the caller records nothing of the batch and fetches it again.
    EXPECT_FALSE(sync->succeeded());
    EXPECT_NE(sync->error().find("cannot open"), std::string::npos) << sync->error();
}

TEST_F(DownloadCacheTest, BatchesSyncedAtOnceAnswerEachForItsOwnFiles) {
    DownloadCache cache(CacheRoot());
    const std::string address = Url("/1900000/Android/icon_l1.bundle");
    auto first = cache.Fetch(address, 1, {}, Durability::Batched);
    Finish(cache, first);
    ASSERT_TRUE(first->succeeded()) << first->error();
    // Deliberately not waited for here, so that two syncs can be under way together and a result
    // credited to the wrong batch would show.
    std::shared_ptr<CacheSync> early = cache.SyncKept();
    // The next batch is kept and asked to sync while the first may still wait for the disk.
    auto kept = cache.Fetch(address, 2, {}, Durability::Batched);
    auto gone = cache.Fetch(address, 3, {}, Durability::Batched);
    Finish(cache, kept);
    Finish(cache, gone);
    ASSERT_TRUE(kept->succeeded() && gone->succeeded());
    // Version 3 belongs to the second batch. Its loss must fail late and leave early alone, which
    // covers version 1.
    std::filesystem::remove(cache.EntryPath(address, 3));
    std::shared_ptr<CacheSync> late = cache.SyncKept();
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!(early->isDone() && late->isDone()) && std::chrono::steady_clock::now() < deadline) cache.Poll(5ms);
    ASSERT_TRUE(early->isDone() && late->isDone());
    EXPECT_TRUE(early->succeeded()) << "the later batch's lost file is not the earlier batch's: " << early->error();
    EXPECT_FALSE(late->succeeded()) << "a batch with a lost file is not reported durable";
    // A failed sync does not take away the rest of its batch: version 2 is still in place, just
    // not confirmed as durable.
    EXPECT_TRUE(cache.IsVersionCached(address, 1) && cache.IsVersionCached(address, 2));
}

// A transfer's end is told in the poll that ends it, before its file is checked; a sync asked for
// right then covers that file: it is done only once the file's check and write are over.
TEST_F(DownloadCacheTest, ASyncAskedForAsTransfersEndWaitsForTheirFiles) {
    // Large enough that its digest and write take a while on the cache's threads.
    const std::vector<uint8_t> large = restest::TextBundle("large", std::string(size_t{8} << 20, 'z'));
    server.Get("/large.bundle", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(large.begin(), large.end()), "application/octet-stream");
    });
    DownloadCache cache(CacheRoot());
    const FetchCheck check{static_cast<int64_t>(large.size()), 0, Md5::Of(large)};
    std::vector<std::shared_ptr<CacheRequest>> requests;
    // Stays empty until the second transfer ends, which is why the loop below tests the pointer
    // before it asks isDone.
    std::shared_ptr<CacheSync> sync;
    int ended = 0;
    for (int32_t version = 1; version <= 2; ++version) {
        requests.push_back(cache.Fetch(Url("/large.bundle"), version, check, Durability::Batched));
        // Called from within Poll, so ended and sync are touched on the test's thread alone and
        // need no lock. Asking on the second end puts SyncKept at the moment when both files have
        // arrived and their check may still be running.
        requests.back()->OnTransferred([&] {
            if (++ended == 2) sync = cache.SyncKept();
        });
    }
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!(sync && sync->isDone()) && std::chrono::steady_clock::now() < deadline) cache.Poll(5ms);
    ASSERT_TRUE(sync && sync->isDone());
    EXPECT_TRUE(sync->succeeded()) << sync->error();
    for (const auto& r : requests) {
        // The loop above stopped on the sync alone and never looked at the requests. If the sync
        // had finished too early, one of them could still be open here.
        EXPECT_TRUE(r->isDone()) << "a sync done before the file it covers was kept";
        EXPECT_TRUE(r->succeeded()) << r->error();
        EXPECT_TRUE(cache.IsVersionCached(Url("/large.bundle"), r->version()));
    }
}

TEST_F(DownloadCacheTest, CancelledAndAbandonedFetchesKeepNothing) {
    const std::string address = Url("/1900000/Android/icon_l1.bundle");
    // Declared outside the block so that it outlives the cache and can be asked for its state
    // afterwards.
    std::shared_ptr<CacheRequest> abandoned;
    {
        DownloadCache cache(CacheRoot());
        auto r = cache.Fetch(address, 1);
        // Cancelled before any poll. The request must be finished on return, with the reason
        // already set.
        cache.Cancel(r);
        EXPECT_TRUE(r->isDone());
        EXPECT_EQ(r->error(), "cancelled");
        // Lets time pass in which a transfer that had not really stopped could still deliver its
        // file and have it kept.
        cache.Poll(50ms);
        EXPECT_FALSE(cache.IsVersionCached(address, 1));
        // A fresh version, fetched and left unfinished as the block ends, so the cache's
        // destructor is what has to end it.
        abandoned = cache.Fetch(address, 2);
    }
    EXPECT_TRUE(abandoned->isDone()) << "a cache that goes away ends its fetches";
    EXPECT_EQ(abandoned->error(), "cancelled");
    // Looked at after the cache has gone, so neither the cancelled fetch nor the one cut off may
    // leave a partial file behind.
    EXPECT_TRUE(FilesBelow(CacheRoot()).empty());
}

} // namespace
