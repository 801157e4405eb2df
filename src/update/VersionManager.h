#pragma once
// VersionManager: runs the client's start-up once, between the creation of the root object and the
// moment the start gate may go on. It creates the early managers, loads the language table, asks
// the login-server directory for the login and version server, asks that server for the current
// resource version, brings the device's bundles and stored tables to that version (the full list
// of a small package's first start, the patch lists of a newer version in the same line, or the
// server version's full list across lines), requests the bundle manifest, creates the remaining
// managers, raises EVENT_VERSIONOK and removes itself.
//
// Every request of the road is tried again 3 seconds after it failed; after MaxAttempts failures
// in a row the start screen shows a connection error and start-up stops (failed()). Bad replies
// (not JSON, no "url", a list that is not whole records of four, a name that could leave its
// folder, a bundle that is not the size or checksum its list gives) are failures like any other.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/net/HttpPump.h"
#include "engine/time/Routine.h"
#include "src/app/ManagerBase.h"
#include "src/update/UpdateList.h"

namespace Devozaz {

class BundleFetch;
class BundleSync;

class VersionManager : public ManagerBase<VersionManager> {
public:
    // Settings key of the device's resource version.
    static constexpr std::string_view VN = "type";
    static constexpr int32_t EVENT_VERSIONOK = -70001;
    static constexpr float RetryDelay = 3.0f;
    static constexpr int32_t MaxAttempts = 5;
    // A bundle fetch without progress for longer than this is given up and tried again.
    static constexpr float StallSeconds = 5.0f;
    // Bundles in transfer at once: a setting of the build (DEVOZAZ_UPDATE_DOWNLOADS).
    static const int32_t UpdateDownloads;
    // Fetched entries whose files are synced together and whose settings commit as one, at most
    // this many or this many bytes: fewer, larger syncs hold up the files still being written less
    // than many small ones, and the bytes bound what a killed update fetches again.
    static constexpr size_t UpdateBatch = 128;
    static constexpr int64_t UpdateBatchBytes = int64_t{16} << 20;
    // Batches whose sync may be under way at once: the next batch goes to disk while the one
    // before still waits for it, so a slow disk holds up the fetches less.
    static constexpr size_t UpdateSyncs = 2;
    // Shown on the start screen when start-up stops.
    static constexpr int32_t ConnectErrorText = -20144;

    enum class DataType { None = 0, Add = 1, Correct = 2 };
    using UpdateData = Devozaz::UpdateData;

    // The version server's reply, by member name.
    struct VersionData {
        std::string version;
        std::string login;
        std::string notice;
        std::string pay;
        std::string url;
        int32_t server_is_stop = 0;
        std::string server_stop_desc;
        int32_t server_announe_is_can_close = 0;
        std::string table_version_id;
    };

    VersionManager();
    ~VersionManager() override;

    std::string newVersion;
    int32_t newCacheVersion = 0;
    bool isInit = true;
    std::vector<UpdateData> needDown;
    int64_t maxSize = 0;
    int64_t nowSize = 0;
    UpdateData nowUd;
    float downloadTime = 0.0f;
    float lastProcess = 0.0f;
    // Progress (0..1) of the bundle in transfer; negative while none is.
    float downloadProgress = -1.0f;

    void Init() override;
    void LoadVersion();
    eng::Routine LoadLanguage();
    eng::Routine GetLoginServerUrl(std::function<void()> callBack);
    void AskVersion();
    void VersionReceive(const eng::Objs& obj);
    void VersionCheck();
    void UpdateComplete();
    void SaveVersion(const std::string& version);
    void CheckComplete();
    // Megabytes received of the bundle in transfer; 0 when none (or no manager).
    static float GetSize();

    // ---- the resource update
    eng::Routine GetVesionLog(int32_t listVersion, bool completeAfter);
    // Entries of a full list that are not current on the device -> needDown, maxSize.
    void AnalysisVersionLog(const std::vector<UpdateData>& entries);
    eng::Routine DownloadVersionData(bool completeAfter);
    eng::Routine GetUpdateLog(std::vector<int32_t> listVersions);
    // One patch list merged into needDown: each name once, at its first place, newest entry.
    void AnalysisUpdateLog(const std::vector<UpdateData>& entries);
    eng::Routine DownloadUpdate();
    static std::string GetPath(const std::string& name, int32_t version);
    // Whether the device holds that entry: in the cache at its version, and recorded as current.
    static bool IsCurrent(const UpdateData& entry);

    // Start-up stopped after too many failures (the start screen shows the connection error).
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

private:
    eng::Routine SendHttp(std::string url, eng::net::HttpForm fields);
    eng::Routine AskVersionLater();
    // A fetched text, or the failure (error empty when it arrived).
    struct FetchedText {
        std::string text;
        std::string error;
    };
    eng::RoutineOf<FetchedText> FetchText(std::string url);
    // One more failed attempt; false (and start-up stops) once the bound is reached.
    bool ShouldRetry(const std::string& what);
    // One entry in transfer, with its stall watch.
    struct Transfer {
        size_t index = 0;
        UpdateData entry;
        std::unique_ptr<BundleFetch> fetch;
        float downloadTime = 0.0f;
        float lastProcess = 0.0f;
        bool stalled = false;
        bool ended = false; // its transfer is over (told by the poll, or seen done)
    };
    // A fetched entry whose file is in the cache, and what it records once that file is durable.
    struct Kept {
        size_t index = 0;
        UpdateData entry;
        std::vector<std::pair<std::string, std::string>> tables; // the "Xml" bundle's texts
    };
    // Entries whose transfers ended before their sync was asked for (by index into needDown);
    // their records are committed once that sync is done and each of them is kept.
    struct Batch {
        std::vector<size_t> members;
        std::unique_ptr<BundleSync> sync;
    };
    // Fetches needDown from index from (UpdateDownloads at a time) and records every entry that
    // arrived, a batch at a time; the index of the first entry that failed, or -1 as size_t.
    eng::RoutineOf<size_t> FetchPass(size_t from, bool patch);
    // Whether the entry counts as done without a fetch (full update, or patch).
    static bool Passed(const UpdateData& entry, bool patch);
    // Starts entries of the pass while fewer than UpdateDownloads are on the network.
    void StartMore();
    void StartEntry(size_t index, bool patch);
    // An entry's transfer ended (in the HTTP poll that ended it, or as a frame found it done): it
    // joins the next batch, and in the poll the next entries start at once.
    void TransferEnded(size_t index);
    // Asks for the sync of the entries whose transfers ended, once they make a batch.
    void MaybeSync();
    // Takes in the fetches that are done: keeps those that arrived, notes the first that failed.
    void TakeDone();
    // Records the batches whose sync is done; true when one was.
    bool CommitSynced();
    size_t OnTheNetwork() const;
    bool Watch(Transfer& t);
    void KeepEntry(Transfer& t, bool patch);
    void CommitKept(const std::vector<size_t>& members, bool patch);
    void ReportProgress();

    eng::net::HttpSession http;
    // The pass under way: its entries from next on are still to start.
    struct Pass {
        bool patch = false;
        size_t next = 0;
        size_t failedAt = static_cast<size_t>(-1);
        bool walking = false; // the pass's routine runs: an ended transfer is only noted
    } pass;
    std::vector<Transfer> transfers;
    std::vector<size_t> unsynced;
    int64_t unsyncedBytes = 0; // of unsynced
    std::vector<Kept> kept; // fetched entries not yet recorded
    std::vector<Batch> syncing; // oldest first
    int32_t attempts = 0;
    bool failed_ = false;
    std::string failure_;
};

} // namespace Devozaz
