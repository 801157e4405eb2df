#pragma once
// The versioned download cache: bundle files kept on disk by (address, cache version). A fetch of
// an address at a version that is cached loads the kept file; otherwise it fetches the address
// (http or https through the engine's HTTP pump, or a local file such as one of the packaged
// files), checks the bytes against the size and digests given, loads them as a bundle and only
// then keeps the file. A file is written to a temporary name and renamed into place, so the
// cache never holds a half-written or unchecked entry: a failed check is a failed fetch and
// leaves nothing behind.
//
// Transfers move on with the HTTP pump, which the frame loop polls; a finished transfer's check,
// bundle load and file write run on the cache's own threads, so the frame never waits for them or
// for the disk. A local file is checked and loaded at once, and its copy into the cache is
// written on those threads afterwards. A request's isDone and progress take in what has finished
// themselves once per frame, so a routine that waits on a request needs no one else to drive it.
//
// A transfer's end is taken in by the poll that ends it, which hands the file to those threads at
// once and tells the request's owner (OnTransferred), so that it can start its next fetches there.
//
// A fetch kept Batched is written without waiting for the disk (it outlives the process, not a
// power cut); SyncKept then makes every such file durable together (those files and their
// folders, on threads of their own), so a caller that records what it fetched records it once that
// sync is done. A sync takes the files of every transfer that ended before it was asked for, once
// their checks and writes are over, and only those.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::net {
class HttpRequest;
}

namespace eng::res {

class Bundle;

// What the fetched file must match; unset members are not checked.
struct FetchCheck {
    int64_t size = -1;   // bytes; negative: any size
    uint32_t crc = 0;    // CRC-32 of the whole file; 0: not checked
    std::string md5;     // 32 hex digits, any case; empty: not checked
};

// How a fetched file is kept.
enum class Durability {
    Each,    // synced before the request reports done
    Batched, // in place once done; durable when a later SyncKept is done
};

class CacheRequest {
public:
    struct Shared; // the cache's state, opaque to callers

    const std::string& address() const { return address_; }
    int32_t version() const { return version_; }

    bool isDone() const;
    // 0..1; 1 once done successfully.
    float progress() const;
    // Empty while running and on success; the reason of the failure otherwise.
    const std::string& error() const { return error_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // The loaded bundle once succeeded, else null.
    const std::shared_ptr<Bundle>& bundle() const { return bundle_; }
    // Served from the cache without fetching.
    bool fromCache() const { return fromCache_; }
    // The transfer is over and the file is being checked and kept (no longer waits on the network).
    bool transferred() const { return checking_; }
    uint64_t bytesReceived() const;
    // Called once the transfer has ended, well or not, inside the HTTP poll that ended it (never
    // for a request that finished as it was made, nor for a cancelled one).
    void OnTransferred(std::function<void()> callback) { onTransferred_ = std::move(callback); }

private:
    friend class DownloadCache;

    std::string address_;
    int32_t version_ = 0;
    std::string error_;
    bool done_ = false;
    bool fromCache_ = false;
    bool checking_ = false; // the transfer ended; the check, load and write run on the thread
    Durability durability_ = Durability::Each;
    std::shared_ptr<Bundle> bundle_;
    std::shared_ptr<net::HttpRequest> http_;
    std::filesystem::path entry_; // where a transfer's file is kept
    struct Check {
        int64_t size;
        uint32_t crc;
        std::string md5;
    } check_{-1, 0, {}};
    std::weak_ptr<Shared> owner_;
    std::function<void()> onTransferred_;
};

// One sync of the files kept Batched so far; done on a later frame.
class CacheSync {
public:
    bool isDone() const;
    // Done and every file is on disk.
    bool succeeded() const { return done_ && error_.empty(); }
    const std::string& error() const { return error_; }

private:
    friend class DownloadCache;
    friend struct CacheRequest::Shared;
    bool done_ = false;
    std::string error_;
    std::weak_ptr<CacheRequest::Shared> owner_;
};

class DownloadCache {
public:
    static constexpr const char* kFolderName = "BundleCache";

    // A cache kept in root (created when missing).
    explicit DownloadCache(std::filesystem::path root);
    // Unfinished requests end as failed ("cancelled").
    ~DownloadCache();
    DownloadCache(const DownloadCache&) = delete;
    DownloadCache& operator=(const DownloadCache&) = delete;

    // The process-wide cache, in kFolderName under the data folder, made on first use.
    static DownloadCache& Current();
    static void SetCurrent(std::unique_ptr<DownloadCache> cache);

    const std::filesystem::path& root() const;

    // Whether a complete, checked file of that address at that version is kept.
    bool IsVersionCached(std::string_view address, int32_t version) const;
    // Where that entry is (or would be) kept.
    std::filesystem::path EntryPath(std::string_view address, int32_t version) const;

    // Starts a fetch. A cached entry, a local file and a refused address finish at once (a local
    // file's copy is kept a little later); a remote one finishes on a later poll.
    std::shared_ptr<CacheRequest> Fetch(std::string address, int32_t version, const FetchCheck& check = {},
                                        Durability durability = Durability::Each);
    // Makes the files kept Batched by every request whose transfer has ended durable (waiting for
    // the checks and writes still running for them).
    std::shared_ptr<CacheSync> SyncKept();
    // Ends an unfinished request as failed ("cancelled"); nothing of it is kept.
    void Cancel(const std::shared_ptr<CacheRequest>& request);

    // Moves every transfer on (the pump's), waiting up to wait for activity first, and takes in
    // the finished ones.
    void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds{0});
    size_t Pending() const;

    // Forgets every kept entry. False when something could not be removed.
    bool ClearCache();

private:
    std::shared_ptr<CacheRequest::Shared> shared;
};

} // namespace eng::res
