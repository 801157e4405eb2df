#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

#include <bit>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <sqlite3.h>

namespace eng {

struct Settings::Statements {
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    // A transaction's ends, prepared once: a text run each time is parsed each time.
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;

    ~Statements() {
        sqlite3_finalize(put);
        sqlite3_finalize(get);
        sqlite3_finalize(erase);
        sqlite3_finalize(eraseAll);
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
    }
};

// Copies the write-ahead log into the database file on a thread of its own, with a connection of
// its own, whenever the log has grown past kPages; the copy is where the disk syncs happen, so no
// write of the frame thread waits for the disk. A copy never blocks the writer.
class Settings::Checkpointer {
public:
    static constexpr int kPages = 1000;

    explicit Checkpointer(std::string file) : file(std::move(file)), thread([this] { Loop(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_one();
        thread.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Called by SQLite after each commit on the writing connection.
    static int OnCommit(void* self, sqlite3*, const char*, int pages) {
        if (pages >= kPages) static_cast<Checkpointer*>(self)->Wake();
        return SQLITE_OK;
    }

private:
    void Wake() {
        {
            std::lock_guard lock(mutex);
            due = true;
        }
        wake.notify_one();
    }
    void Loop() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db); // the log then waits for the store's close
            db = nullptr;
        }
        // The copy syncs the log before it writes the file and the file once it is done.
        if (db) sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return due || stop; });
            if (stop) break;
            due = false;
            lock.unlock();
            if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
        sqlite3_close_v2(db);
    }

    std::string file;
    std::mutex mutex;
    std::condition_variable wake;
    bool due = false;
    bool stop = false;
    std::thread thread; // last: starts once the rest is made
};

namespace {

constexpr const char* kTable =
    "settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// Resets a statement and clears its bindings whatever path leaves the scope.
class Use {
public:
    explicit Use(sqlite3_stmt* s) : s(s) {}
    ~Use() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* s;
};

void BindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_text64(s, 1, key.data() ? key.data() : "", key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

struct Opened {
    sqlite3* db = nullptr;
    std::unique_ptr<Settings::Statements> statements;
    int error = SQLITE_OK;
    std::string message;
};

Opened Fail(sqlite3* db, int code, std::string_view step) {
    Opened result;
    result.error = code == SQLITE_OK ? SQLITE_ERROR : code;
    result.message = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    sqlite3_close_v2(db);
    return result;
}

// A file that opens but is not a sound store of ours: moved aside like one that does not open.
Opened Damaged(sqlite3* db, std::string message) {
    sqlite3_close_v2(db);
    Opened result;
    result.error = SQLITE_CORRUPT;
    result.message = std::move(message);
    return result;
}

std::string WithoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') out += c;
    return out;
}

// The file's settings table is the one the store makes, and nothing is attached to it. A table
// of that name made otherwise passes the first read yet fails the store: a column or constraint
// of its own refuses every write, and without the key's uniqueness a key written twice reads its
// first value.
bool TableIsOurs(sqlite3* db) {
    const std::string ours = WithoutSpaces(std::string("CREATE TABLE ") + kTable);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE tbl_name = 'settings' COLLATE NOCASE", -1, &s,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return false;
    }
    int objects = 0;
    bool same = true;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        same = same && type && std::string_view(type) == "table" && sql && WithoutSpaces(sql) == ours;
        ++objects;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE && objects == 1 && same;
}

bool IntegrityOk(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW;
    if (ok) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        ok = text && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(check);
    return ok;
}

// Opens the database, switches it to a write-ahead log that commits without syncing and prepares
// the statements.
Opened OpenDatabase(const std::string& name, bool inMemory) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK)
        return Fail(db, rc, "open");
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, 2000);
    if (!inMemory) {
        // A commit is written to the log (in the system's file cache, which outlives the process)
        // and returns. NORMAL would still sync the log's header on this connection whenever a
        // commit starts the log anew (a new file, or the log reused after a whole copy); the
        // checkpointer syncs the log before it copies anything into the file, header included,
        // so this connection never needs to sync. Closing switches back to NORMAL for the last copy.
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return Fail(db, rc, "journal mode");
        rc = sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return Fail(db, rc, "synchronous");
    }
    rc = sqlite3_exec(db, (std::string("CREATE TABLE IF NOT EXISTS ") + kTable).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return Fail(db, rc, "schema");
    if (!inMemory && !TableIsOurs(db))
        return Damaged(db, "schema: the settings table is not the store's");

    auto statements = std::make_unique<Settings::Statements>();
    struct {
        sqlite3_stmt** target;
        const char* sql;
    } prepared[] = {
        {&statements->put, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&statements->get, "SELECT kind, value FROM settings WHERE key = ?1"},
        {&statements->erase, "DELETE FROM settings WHERE key = ?1"},
        {&statements->eraseAll, "DELETE FROM settings"},
        {&statements->begin, "BEGIN IMMEDIATE"},
        {&statements->commit, "COMMIT"},
    };
    for (auto& p : prepared) {
        rc = sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.target, nullptr);
        if (rc != SQLITE_OK) {
            statements.reset();
            return Fail(db, rc, "prepare");
        }
    }
    // Reading once proves the file is a database of ours before anything relies on it.
    {
        Use use(statements->get);
        BindKey(statements->get, "");
        rc = sqlite3_step(statements->get);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            statements.reset();
            return Fail(db, rc, "read");
        }
    }
    // A damaged page that read does not reach would refuse every later write, and all settings
    // would be lost without the file being moved aside: check the whole file (it is small).
    if (!inMemory && !IntegrityOk(db)) {
        statements.reset();
        return Damaged(db, "integrity check: the file is damaged");
    }
    Opened result;
    result.db = db;
    result.statements = std::move(statements);
    return result;
}

bool IsDamaged(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR; }

void MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path broken = file;
    broken += ".broken";
    std::filesystem::rename(file, broken, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
}

std::unique_ptr<Settings>& CurrentSlot() {
    static std::unique_ptr<Settings> current;
    return current;
}

} // namespace

Settings::Settings(sqlite3* db, std::filesystem::path file, bool persistent, std::unique_ptr<Statements> statements)
    : db(db), file(std::move(file)), persistent(persistent), statements(std::move(statements)) {
    if (persistent) {
        // The hook takes the place of SQLite's own copying, which would sync on the committing thread.
        checkpointer = std::make_unique<Checkpointer>(this->file.string());
        sqlite3_wal_hook(db, &Checkpointer::OnCommit, checkpointer.get());
    }
}

Settings::~Settings() {
    while (transactionDepth > 0) {
        transactionDepth = 0;
        Exec("COMMIT");
    }
    sqlite3_wal_hook(db, nullptr, nullptr);
    checkpointer.reset();
    statements.reset();
    if (persistent) Exec("PRAGMA synchronous=NORMAL");
    sqlite3_close_v2(db); // the last connection copies the log into the file and syncs it
}

namespace {

void Failed(sqlite3* db, const char* sql) {
    std::string message = "settings store: ";
    message.append(sql).append(" failed: ").append(sqlite3_errmsg(db));
    Log::Error(message);
}

void RollBackIfOpen(sqlite3* db) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// A prepared statement that returns no rows; a failure is handled as Exec's.
void Step(sqlite3* db, sqlite3_stmt* statement, const char* sql) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) Failed(db, sql);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) RollBackIfOpen(db);
}

} // namespace

Settings::Transaction::Transaction(Settings& store) : store(store) {
    if (store.transactionDepth++ == 0) Step(store.db, store.statements->begin, "BEGIN IMMEDIATE");
}

Settings::Transaction::~Transaction() {
    if (store.transactionDepth > 0 && --store.transactionDepth == 0)
        Step(store.db, store.statements->commit, "COMMIT");
}

void Settings::Exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return;
    Failed(db, sql);
    RollBackIfOpen(db);
}

std::unique_ptr<Settings> Settings::InMemory() {
    Opened opened = OpenDatabase(":memory:", true);
    if (!opened.db) // only when memory itself is exhausted
        throw std::runtime_error("settings store: " + opened.message);
    return std::unique_ptr<Settings>(new Settings(opened.db, {}, false, std::move(opened.statements)));
}

std::unique_ptr<Settings> Settings::Open(const std::filesystem::path& file) {
    std::error_code ec;
    bool existed = std::filesystem::exists(file, ec);
    Opened opened = OpenDatabase(file.string(), false);
    if (!opened.db && existed && IsDamaged(opened.error)) {
        Log::Error("settings store " + file.string() + " is damaged (" + opened.message +
                   "); moved aside and started anew");
        MoveAside(file);
        opened = OpenDatabase(file.string(), false);
    }
    if (!opened.db) {
        Log::Error("settings store " + file.string() + " cannot be used (" + opened.message +
                   "); settings are kept in memory for this run");
        auto store = InMemory();
        store->file = file;
        return store;
    }
    return std::unique_ptr<Settings>(new Settings(opened.db, file, true, std::move(opened.statements)));
}

Settings& Settings::Current() {
    auto& slot = CurrentSlot();
    if (!slot)
        slot = InMemory();
    return *slot;
}

Settings& Settings::OpenCurrent(const std::filesystem::path& file) {
    SetCurrent(Open(file));
    return Current();
}

Settings& Settings::OpenCurrentInDataFolder() { return OpenCurrent(Paths::DataDir() / kFileName); }

void Settings::SetCurrent(std::unique_ptr<Settings> store) { CurrentSlot() = std::move(store); }

void Settings::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        Log::Error("settings store: " + std::string(what) + " of \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db));
}

void Settings::Write(std::string_view key, Kind kind, int64_t number, std::string_view text) {
    sqlite3_stmt* s = statements->put;
    Use use(s);
    BindKey(s, key);
    sqlite3_bind_int(s, 2, static_cast<int>(kind));
    if (kind == Kind::String)
        sqlite3_bind_blob64(s, 3, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT);
    else
        sqlite3_bind_int64(s, 3, number);
    Run(s, "write", key);
}

void Settings::SetInt(std::string_view key, int32_t value) { Write(key, Kind::Int, value, {}); }

// The float's own bits are kept, so every value (NaN and -0 included) reads back exactly.
void Settings::SetFloat(std::string_view key, float value) {
    Write(key, Kind::Float, std::bit_cast<uint32_t>(value), {});
}

void Settings::SetString(std::string_view key, std::string_view value) { Write(key, Kind::String, 0, value); }

namespace {

struct Found {
    Settings::Kind kind = Settings::Kind::None;
    int64_t number = 0;
    std::string text;
};

Found Lookup(sqlite3* db, sqlite3_stmt* s, std::string_view key, bool wantText) {
    Use use(s);
    BindKey(s, key);
    Found found;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        int kind = sqlite3_column_int(s, 0);
        if (kind >= 1 && kind <= 3)
            found.kind = static_cast<Settings::Kind>(kind);
        if (found.kind == Settings::Kind::String && wantText) {
            auto* data = static_cast<const char*>(sqlite3_column_blob(s, 1));
            int size = sqlite3_column_bytes(s, 1);
            if (data && size > 0)
                found.text.assign(data, static_cast<size_t>(size));
        } else {
            found.number = sqlite3_column_int64(s, 1);
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("settings store: read of \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db));
    }
    return found;
}

} // namespace

namespace {

int32_t IntOf(const Found& f) {
    if (f.kind != Settings::Kind::Int || f.number < INT32_MIN || f.number > INT32_MAX)
        return 0;
    return static_cast<int32_t>(f.number);
}

} // namespace

int32_t Settings::GetInt(std::string_view key) const { return IntOf(Lookup(db, statements->get, key, false)); }

std::optional<int32_t> Settings::FindInt(std::string_view key) const {
    Found f = Lookup(db, statements->get, key, false);
    if (f.kind == Kind::None)
        return std::nullopt;
    return IntOf(f);
}

float Settings::GetFloat(std::string_view key) const {
    Found f = Lookup(db, statements->get, key, false);
    if (f.kind != Kind::Float)
        return 0.0f;
    return std::bit_cast<float>(static_cast<uint32_t>(f.number));
}

std::string Settings::GetString(std::string_view key) const {
    Found f = Lookup(db, statements->get, key, true);
    return f.kind == Kind::String ? std::move(f.text) : std::string();
}

bool Settings::HasKey(std::string_view key) const { return KindOf(key) != Kind::None; }

Settings::Kind Settings::KindOf(std::string_view key) const { return Lookup(db, statements->get, key, false).kind; }

void Settings::DeleteKey(std::string_view key) {
    sqlite3_stmt* s = statements->erase;
    Use use(s);
    BindKey(s, key);
    Run(s, "delete", key);
}

void Settings::DeleteAll() {
    Use use(statements->eraseAll);
    Run(statements->eraseAll, "delete", "*");
}

} // namespace eng
