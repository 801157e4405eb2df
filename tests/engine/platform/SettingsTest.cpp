/*
 * Tests the key and value store, first in memory and then over a SQLite file in a temporary
 * folder. Many file tests write through one store, close or kill it, and open the same path again
 * to see what was really kept. Others start from damaged or unusable files and check that opening
 * still yields a working store. Child processes and a SQLite file layer that counts syncs cover
 * durability and the cost of a write, which ordinary reads would not reveal.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <sqlite3.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::Settings;
using Kind = Settings::Kind;

// Gives the tests of one fixture a common database path, so that reopening File() reaches what an
// earlier store wrote.
class SettingsFile : public TempDirTest {
protected:
    std::filesystem::path File() const { return dir / Settings::kFileName; }
};

TEST(SettingsKinds, EachKeyHoldsOneKindAndOtherKindsReadEmpty) {
    auto s = Settings::InMemory();
    s->SetInt("i", 7);
    s->SetFloat("f", 1.5f);
    s->SetString("t", "text");
    // Each row gives what all the getters should return for one key. A getter of another kind
    // reads its empty value, 0, 0.0 or "", and does not convert.
    struct Row {
        const char* key;
        Kind kind;
        int32_t i;
        float f;
        const char* t;
    } rows[] = {
        {"i", Kind::Int, 7, 0.0f, ""},
        {"f", Kind::Float, 0, 1.5f, ""},
        {"t", Kind::String, 0, 0.0f, "text"},
        {"missing", Kind::None, 0, 0.0f, ""},
        {"I", Kind::None, 0, 0.0f, ""}, // keys are exact, case included
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(s->KindOf(r.key), r.kind);
        // HasKey and KindOf must agree: a key exists exactly when its kind is not None.
        EXPECT_EQ(s->HasKey(r.key), r.kind != Kind::None);
        EXPECT_EQ(s->GetInt(r.key), r.i);
        EXPECT_EQ(s->GetFloat(r.key), r.f);
        EXPECT_EQ(s->GetString(r.key), r.t);
        // One read for both: none only for a missing key, otherwise what GetInt reads.
        EXPECT_EQ(s->FindInt(r.key), r.kind == Kind::None ? std::nullopt : std::optional<int32_t>(r.i));
    }
}

TEST(SettingsKinds, AWriteReplacesTheKind) {
    auto s = Settings::InMemory();
    s->SetInt("type", 3);
    s->SetString("type", "1.2.3");
    // Reads 0, not 1: the text "1.2.3" is not parsed as a number, and the earlier 3 is gone.
    EXPECT_EQ(s->GetInt("type"), 0);
    EXPECT_EQ(s->GetString("type"), "1.2.3");
    EXPECT_TRUE(s->HasKey("type"));
    s->SetFloat("type", 2.0f);
    EXPECT_EQ(s->GetString("type"), "");
    EXPECT_EQ(s->GetFloat("type"), 2.0f);
}

TEST(SettingsKinds, KeysAreDataNeverSql) {
    auto s = Settings::InMemory();
    // If this key were pasted into a statement, its quote would end the literal and the DELETE
    // would empty the table, taking "keep" with it.
    const std::string hostile = "x'); DELETE FROM settings; --";
    s->SetInt("keep", 1);
    s->SetString(hostile, "v");
    EXPECT_EQ(s->GetString(hostile), "v");
    EXPECT_EQ(s->GetInt("keep"), 1);
    s->DeleteKey(hostile);
    EXPECT_FALSE(s->HasKey(hostile));
    EXPECT_TRUE(s->HasKey("keep"));
}

TEST_F(SettingsFile, ValuesSurviveReopening) {
    // The 8 bytes are a, zero, b, 0xFF, a space and a character of three bytes in UTF-8. The zero
    // would cut a C string short, and 0xFF is not valid UTF-8, so the value survives only if
    // handled as counted bytes.
    const std::string bytes("a\0b\xFF 金", 8);
    {
        auto s = Settings::Open(File());
        ASSERT_TRUE(s->IsPersistent());
        s->SetInt("min", std::numeric_limits<int32_t>::min());
        // The conversion wraps modulo 2 to the 32nd, so 4294967295 is stored as -1.
        s->SetInt("wrapped", static_cast<int32_t>(4294967295u));
        // SQLite turns a NaN bound as a double into NULL, so this value would be lost if stored
        // that way.
        s->SetFloat("nan", std::nanf(""));
        s->SetFloat("negzero", -0.0f);
        s->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        s->SetString("bytes", bytes);
        s->SetString("empty", "");
        s->SetInt("gone", 1);
        s->DeleteKey("gone");
    }
    auto s = Settings::Open(File());
    EXPECT_EQ(s->GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s->GetInt("wrapped"), -1);
    EXPECT_TRUE(std::isnan(s->GetFloat("nan")));
    // Compared by bits because -0.0f == 0.0f is true; 0x80000000 is the sign bit alone.
    EXPECT_EQ(std::bit_cast<uint32_t>(s->GetFloat("negzero")), 0x80000000u);
    EXPECT_EQ(s->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s->GetString("bytes"), bytes);
    // GetString gives "" for a missing key too, so only the kind shows that the empty string was
    // stored.
    EXPECT_EQ(s->KindOf("empty"), Kind::String);
    EXPECT_FALSE(s->HasKey("gone"));
}

TEST_F(SettingsFile, AKilledProcessLosesNothingItWrote) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Never closed: the store is leaked and the process killed outright.
        Settings* s = Settings::Open(File()).release();
        for (int i = 0; i < 20; ++i)
            s->SetInt("k" + std::to_string(i), i);
        s->SetString("last", "written");
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to flush
        // anything.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child died by the signal; an ordinary exit, such as the fallback _exit(1),
    // would fail here.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = Settings::Open(File());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(s->GetInt("k" + std::to_string(i)), i);
    EXPECT_EQ(s->GetString("last"), "written");
}

// The parent ends the child at a moment of its own choosing, while the child goes on writing
// batches large enough to keep the store's log being copied into the file behind it.
TEST_F(SettingsFile, EveryReportedWriteSurvivesTheProcessBeingEndedAndABatchIsWhole) {
    // The child sends a batch's number through this pipe after the batch has ended, which tells
    // the parent what must be found in the file later.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        Settings* s = Settings::Open(File()).release();
        const std::string big(64 * 1024, 'x');
        for (int32_t i = 0;; ++i) {
            {
                // The batch ends with this inner scope, before its number is written to the pipe.
                // Reporting from inside the scope would promise data that is not yet committed.
                Settings::Transaction batch(*s);
                s->SetString("text" + std::to_string(i), big);
                s->SetInt("a" + std::to_string(i), i);
                s->SetInt("b" + std::to_string(i), i);
            }
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent must drop its copy of the write end; otherwise read would block forever, instead
    // of reporting the end, if the child exited early.
    close(pipeFds[1]);
    int32_t reported = -1;
    // Stops at number 300 or at a short read. The child does not wait for the parent, so it may
    // already be some batches further on, and the last number read is a lower bound.
    for (int32_t got = 0; reported < 300 && read(pipeFds[0], &got, sizeof got) == sizeof got;) reported = got;
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Rules out a child that stopped early, which would leave too little written for the test to
    // mean anything. Numbers 0 to 300 are 301 batches, close to 19 MB of text.
    ASSERT_GE(reported, 300);

    auto s = Settings::Open(File());
    for (int32_t i = 0; i <= reported; ++i) {
        ASSERT_EQ(s->GetInt("a" + std::to_string(i)), i) << i;
        ASSERT_EQ(s->GetString("text" + std::to_string(i)).size(), 64u * 1024u) << i;
    }
    // The batch the child was in when it ended is there whole or not at all.
    for (int32_t i = reported + 1; i < reported + 4; ++i) {
        const bool a = s->HasKey("a" + std::to_string(i));
        EXPECT_EQ(s->HasKey("b" + std::to_string(i)), a) << i;
        EXPECT_EQ(s->HasKey("text" + std::to_string(i)), a) << i;
    }
}

// A file layer over the default one that counts the syncs asked on one thread (the one that
// writes, standing for the frame thread); installed as the default while a test runs.
class SyncsOnThread {
public:
    SyncsOnThread() {
        base = sqlite3_vfs_find(nullptr);
        // Copying the base keeps its other entries, such as deleting and checking files; the lines
        // below replace what has to differ.
        layer = *base;
        layer.zName = "syncs-on-thread";
        // SQLite reserves this many bytes per file, so the size must cover the wrapper and the
        // base layer's own object behind it.
        layer.szOsFile = static_cast<int>(sizeof(Wrapped)) + base->szOsFile;
        layer.xOpen = &Open;
        // Open is a static function and finds its way back to this object through this pointer.
        layer.pAppData = this;
        sqlite3_vfs_register(&layer, 1);
    }
    ~SyncsOnThread() {
        // The old layer becomes the default again before this one is removed, so that later opens
        // use it.
        sqlite3_vfs_register(base, 1);
        sqlite3_vfs_unregister(&layer);
    }
    // SQLite holds the address of the layer member and open files hold the owner's address, so a
    // copy would not be the registered one.
    SyncsOnThread(const SyncsOnThread&) = delete;
    SyncsOnThread& operator=(const SyncsOnThread&) = delete;

    int Count() const { return syncs.load(); }

private:
    struct Wrapped {
        // Must stay the first member, because SQLite passes a sqlite3_file pointer that is cast to
        // Wrapped.
        sqlite3_file head;
        SyncsOnThread* owner;
        // The base file starts right behind the wrapper, in the extra bytes requested through
        // szOsFile.
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<Wrapped*>(f)->Real(); }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<SyncsOnThread*>(vfs->pAppData);
        auto* w = reinterpret_cast<Wrapped*>(file);
        w->owner = self;
        // SQLite calls xClose when pMethods is set, even after a failed open. It is therefore
        // cleared first and set below only if the base layer set its own.
        w->head.pMethods = nullptr;
        int rc = self->base->xOpen(self->base, name, w->Real(), flags, outFlags);
        if (w->Real()->pMethods) w->head.pMethods = &methods;
        return rc;
    }
    static int Sync(sqlite3_file* f, int flags) {
        auto* w = reinterpret_cast<Wrapped*>(f);
        // A sync on another thread still goes through to the file but is not counted.
        if (std::this_thread::get_id() == w->owner->writer) ++w->owner->syncs;
        return w->Real()->pMethods->xSync(w->Real(), flags);
    }
    static int Close(sqlite3_file* f) {
        int rc = R(f)->pMethods->xClose(R(f));
        f->pMethods = nullptr;
        return rc;
    }
    // Everything else goes to the file underneath as it is.
    static inline const sqlite3_io_methods methods = {
        3,
        &Close,
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xWrite(R(f), b, n, o); },
        [](sqlite3_file* f, sqlite3_int64 n) { return R(f)->pMethods->xTruncate(R(f), n); },
        &Sync,
        [](sqlite3_file* f, sqlite3_int64* n) { return R(f)->pMethods->xFileSize(R(f), n); },
        [](sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); },
        [](sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); },
        [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); },
        [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
        [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
        [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
            // The table is declared as version 3, so SQLite may call the shared memory entries,
            // starting with this one, and the fetch entries at its end. The layer underneath has
            // to provide them.
            return R(f)->pMethods->xShmMap(R(f), pg, sz, ext, p);
        },
        [](sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); },
        [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
        [](sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return R(f)->pMethods->xFetch(R(f), o, n, p); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); },
    };

    sqlite3_vfs* base = nullptr;
    sqlite3_vfs layer{};
    // Taken when the object is constructed, so it must be created on the thread whose syncs are to
    // be counted.
    std::thread::id writer = std::this_thread::get_id();
    std::atomic<int> syncs{0};
};

// The last close of a store removes its log; the first write after opening it again starts a new
// one, which must not sync on the writing thread.
TEST_F(SettingsFile, TheFirstWriteOfANewLogDoesNotSyncOnTheWritingThread) {
    { Settings::Open(File())->SetInt("first", 1); }
    // Created after the first store has closed and before the next opens, so the layer sees just
    // the reopened stores, and it is destroyed after both of them.
    SyncsOnThread syncs;
    {
        auto s = Settings::Open(File());
        // Opening may itself sync on this thread, so the write is measured against the count taken
        // here.
        const int afterOpen = syncs.Count();
        s->SetInt("again", 2);
        EXPECT_EQ(syncs.Count(), afterOpen);
    }
    auto s = Settings::Open(File());
    EXPECT_EQ(s->GetInt("first"), 1);
    EXPECT_EQ(s->GetInt("again"), 2);
}

TEST_F(SettingsFile, AnOpenHandleDoesNotHideWrites) {
    auto writer = Settings::Open(File());
    writer->SetInt("SaveQuality", 1);
    // The writer is still open, so the value has to be visible to a second connection without
    // waiting for a close.
    auto reader = Settings::Open(File());
    EXPECT_EQ(reader->GetInt("SaveQuality"), 1);
}

TEST_F(SettingsFile, DeleteAllEmptiesTheFile) {
    {
        auto s = Settings::Open(File());
        s->SetInt("a", 1);
        s->SetString("b", "x");
        s->DeleteAll();
        // Written after DeleteAll to show that the same store remains usable and that the deletion
        // does not reach later writes.
        s->SetInt("after", 2);
    }
    auto s = Settings::Open(File());
    EXPECT_FALSE(s->HasKey("a"));
    EXPECT_FALSE(s->HasKey("b"));
    EXPECT_EQ(s->GetInt("after"), 2);
}

std::string Reproducer(const char* name) {
    std::ifstream in(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "tests/fuzz/crashes/settings" / name, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened reads as empty, so this fails the test instead of letting it
    // run on with no damage to find.
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

// The bytes of a database made by other hands with the given statements.
std::string DatabaseOf(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    // Closing comes before reading, so that the bytes are complete. The file is removed
    // afterwards, which lets the next call use the same path without its CREATE TABLE meeting an
    // existing table.
    sqlite3_close(db);
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    return bytes;
}

TEST_F(SettingsFile, ADamagedFileIsMovedAsideAndTheStoreStartsAnew) {
    const std::filesystem::path made = dir / "made.db";
    const std::pair<const char*, std::string> cases[] = {
        {"not a database", std::string(4096, 'z')},
        // A database whose header and first read are sound, with a damaged page behind them.
        {"a damaged page the first read does not reach", Reproducer("damaged-page-past-the-first-read")},
        // Reads pass; every write fails on the column's constraint.
        {"a settings table with a column of its own", Reproducer("table-with-a-column-of-its-own")},
        // A key written twice would read its first value.
        {"a settings table whose keys are not unique",
         DatabaseOf(made, "CREATE TABLE settings (key TEXT, kind INTEGER, value); INSERT INTO settings VALUES ('x', 1, 4)")},
        {"a trigger on the settings table",
         DatabaseOf(made, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                          "CREATE TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM settings; END")},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Clears the file set aside by the previous case, so that finding one below proves this
        // case moved its own.
        std::filesystem::remove(dir / "settings.db.broken");
        ASSERT_TRUE(eng::Files::WriteAtomic(File(), bytes));
        // Has to exist before Open, which is where the damage is noticed and logged.
        eng::LogCapture log;
        auto s = Settings::Open(File());
        EXPECT_TRUE(s->IsPersistent());
        EXPECT_TRUE(log.Contains("damaged"));
        EXPECT_TRUE(eng::Files::Exists(dir / "settings.db.broken"));
        // Shows that the old table is gone: the table with repeated keys would still read 4 for x,
        // and the trigger would delete the row at once and leave 0.
        s->SetInt("x", 5);
        // Closes the store, so the next line reads 5 from the file through a new one.
        s.reset();
        EXPECT_EQ(Settings::Open(File())->GetInt("x"), 5);
        std::filesystem::remove(File());
    }
}

TEST_F(SettingsFile, AStoreWhoseTableIsSpelledOtherwiseKeepsItsSettings) {
    // The table has the expected columns and constraints, but with a line break and extra spaces
    // in its text. Comparing that text exactly would treat a sound file as damaged and lose x,
    // which must still read 4.
    ASSERT_TRUE(eng::Files::WriteAtomic(
        File(), DatabaseOf(dir / "made.db", "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,\n  kind INTEGER NOT NULL,"
                                            " value)  WITHOUT ROWID; INSERT INTO settings VALUES ('x', 1, 4)")));
    eng::LogCapture log;
    auto s = Settings::Open(File());
    EXPECT_FALSE(log.Contains("damaged"));
    EXPECT_EQ(s->GetInt("x"), 4);
}

TEST_F(SettingsFile, AnUnusableFileLeavesAWorkingStoreInMemory) {
    // SQLite cannot open a folder as a database, so the store falls back to memory and still takes
    // writes.
    std::filesystem::create_directories(File()); // a folder where the file should be
    eng::LogCapture log;
    auto s = Settings::Open(File());
    EXPECT_FALSE(s->IsPersistent());
    EXPECT_TRUE(log.Contains("kept in memory"));
    s->SetString("k", "v");
    EXPECT_EQ(s->GetString("k"), "v");
}

TEST_F(SettingsFile, CurrentStoreIsSwitchedByOpening) {
    // With no store set, Current still returns a usable one, held in memory.
    Settings::SetCurrent(nullptr);
    Settings::Current().SetInt("early", 1);
    EXPECT_FALSE(Settings::Current().IsPersistent());
    Settings& opened = Settings::OpenCurrent(File());
    EXPECT_EQ(&opened, &Settings::Current());
    EXPECT_TRUE(opened.IsPersistent());
    // Opening switches to the file's store without copying over what was set before it.
    EXPECT_FALSE(opened.HasKey("early"));
    // The current store is shared by the whole process, so the one on this test's file is dropped
    // before the test ends.
    Settings::SetCurrent(nullptr);
}

} // namespace
