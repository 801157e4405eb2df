#pragma once
// The persistent key-value settings store: one SQLite file in the data folder. Each key holds one
// value of one kind (32-bit int, 32-bit float or text). Every write is committed to the store's
// write-ahead log before it returns, so a killed process loses nothing already written; Save has
// nothing left to do. The log is synced to disk only by a thread of the store's own (when it
// copies the log into the file) and when the store closes, never by a write: a power cut or a
// crash of the machine may lose the last writes, never the file. Writes in a Transaction commit
// together: after a kill, either all of them or none are there. The store never fails towards
// its caller: a missing key, or a key holding another kind, reads as 0, 0.0 or "", and a write
// that the disk refuses is logged.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Settings {
public:
    enum class Kind { None = 0, Int = 1, Float = 2, String = 3 };

    static constexpr const char* kFileName = "settings.db";

    // Opens or creates the store in file. A damaged file is moved aside (file + ".broken") and a
    // fresh store begun; a file that cannot be used at all leaves a store kept in memory for this
    // run only. Both are logged. Never null.
    static std::unique_ptr<Settings> Open(const std::filesystem::path& file);
    static std::unique_ptr<Settings> InMemory();

    // The process-wide store. Until one is opened it is an empty store in memory.
    static Settings& Current();
    static Settings& OpenCurrent(const std::filesystem::path& file);
    // Opens kFileName in the data folder (Paths::DataDir) as the current store.
    static Settings& OpenCurrentInDataFolder();
    static void SetCurrent(std::unique_ptr<Settings> store);

    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    // Whether the key exists, whatever its kind.
    bool HasKey(std::string_view key) const;
    // GetInt of a key that exists, none for a missing one: one read where HasKey and GetInt take two.
    std::optional<int32_t> FindInt(std::string_view key) const;
    Kind KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes are already durable; kept so callers can say where they expect a save.
    void Save() {}

    // The writes made while it lives (on this store, by anyone) commit as one when it ends.
    // Transactions nest; the outermost one commits.
    class Transaction {
    public:
        explicit Transaction(Settings& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Settings& store;
    };

    // False when the store lives in memory only (in-memory store or a file that could not be used).
    bool IsPersistent() const { return persistent; }
    const std::filesystem::path& File() const { return file; }

    struct Statements; // the prepared statements, opaque to callers
    class Checkpointer; // the thread that syncs the log into the file

private:
    Settings(sqlite3* db, std::filesystem::path file, bool persistent, std::unique_ptr<Statements> statements);
    void Write(std::string_view key, Kind kind, int64_t number, std::string_view text);
    void Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    void Exec(const char* sql);

    sqlite3* db;
    std::filesystem::path file;
    bool persistent;
    std::unique_ptr<Statements> statements;
    std::unique_ptr<Checkpointer> checkpointer;
    int transactionDepth = 0;
};

} // namespace eng
