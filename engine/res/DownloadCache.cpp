#include "engine/res/DownloadCache.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/HttpPump.h"
#include "engine/net/NetWait.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/res/Bundle.h"
#include "engine/res/BundleFile.h"
#include "engine/time/Time.h"
#include "engine/util/Md5.h"
#include "engine/util/Text.h"

namespace fs = std::filesystem;

namespace eng::res {

struct CacheRequest::Shared {
    fs::path root;
    net::HttpSession http;
    // Requests whose transfer runs, and those handed to the thread.
    std::vector<std::shared_ptr<CacheRequest>> pending;
    int64_t lastPolledFrame = -1;

    // A finished transfer to check, load and keep, or a sync, as the thread sees it: it touches
    // only the job, never a request (the main thread's).
    struct Job {
        std::shared_ptr<CacheRequest> request; // main thread only
        std::shared_ptr<CacheSync> sync;       // main thread only
        uint64_t id = 0; // in the order handed over
        std::string address;
        CacheRequest::Check check{-1, 0, {}};
        fs::path entry;
        bool durable = true;
        bool batched = false; // kept for a later SyncKept
        bool copyOnly = false; // a packaged file already checked and loaded: only its copy is kept
        std::vector<fs::path> toSync; // a sync's files and folders
        std::string bytes;
        // What came of it.
        std::shared_ptr<Bundle> bundle;
        std::string error;
        std::string warning;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::unique_ptr<Job>> jobs;
    std::vector<std::unique_ptr<Job>> finished;
    bool stop = false;
    // A few threads, so that one file waiting for a busy disk does not hold up the checks and
    // writes of the others, and the checks keep up with small files that come at the speed of
    // the loopback.
    static constexpr size_t kWorkers = 4;
    std::vector<std::thread> workers; // started by the first job
    // Syncs run on threads of their own, so the files fetched meanwhile are checked and written
    // while a batch waits for the disk; a second batch's sync need not wait for the first's.
    static constexpr size_t kSyncers = 2;
    std::condition_variable syncWake;
    std::deque<std::unique_ptr<Job>> syncs;
    std::vector<std::thread> syncers; // started by the first sync
    // What the workers kept Batched since the last sync, by the job that kept it (under the lock).
    std::vector<std::pair<uint64_t, fs::path>> keptUnsynced;
    // Jobs handed over and not finished, which a sync asked for after them waits for.
    std::set<uint64_t> unfinished;
    uint64_t nextId = 1;

    ~Shared();
    // Completes the requests whose transfer the pump has finished.
    void Harvest();
    // Takes in the end of r's transfer: hands its file to the threads, or fails it; tells its owner.
    void Transferred(const std::shared_ptr<CacheRequest>& r);
    void HarvestOncePerFrame();
    void Hand(std::unique_ptr<Job> job);
    void Work();
    void SyncWork();
    // The files of keptUnsynced kept by jobs before `before`, and the folders that name them, for
    // one sync (under the lock).
    std::vector<fs::path> TakeUnsynced(uint64_t before);
    // Whether every job handed before the sync has finished (under the lock).
    bool CanSync(const Job& sync) const { return unfinished.empty() || *unfinished.begin() > sync.id; }
    // Applies what the thread finished to its requests and syncs.
    void TakeFinished();
    // Why bytes do not match what was asked of them; empty when they do.
    static std::string CheckFailure(std::span<const uint8_t> bytes, const CacheRequest::Check& check);
    static void Process(Job& job);
    // Writes a packaged file's copy into the cache (on the thread).
    static void KeepCopy(Job& job);
    static void Apply(Job& job);
    fs::path EntryPath(std::string_view address, int32_t version) const;
};

namespace {

std::unique_ptr<DownloadCache>& CurrentCache() {
    static std::unique_ptr<DownloadCache> cache;
    return cache;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool IsRemote(std::string_view address) { return StartsWith(address, "http://") || StartsWith(address, "https://"); }

// A local address as a path: "file://" + absolute path, or an absolute path. None for anything
// else, and for a path with ".." in it, which could leave the folder it names.
std::optional<fs::path> LocalPath(std::string_view address) {
    if (StartsWith(address, "file://"))
        address.remove_prefix(7);
    if (address.empty() || address.front() != '/' || address.find('\0') != std::string_view::npos)
        return std::nullopt;
    for (const std::string& part : Split(address, '/'))
        if (part == "..")
            return std::nullopt;
    return fs::path(std::string(address));
}

} // namespace

// ---- CacheRequest ----------------------------------------------------------------------------

bool CacheRequest::isDone() const {
    if (!done_)
        if (auto owner = owner_.lock())
            owner->HarvestOncePerFrame();
    return done_;
}

float CacheRequest::progress() const {
    if (!isDone() && checking_)
        return 0.99f;
    if (!isDone() && http_)
        return std::min(http_->Progress(), 0.99f); // 1 only once checked and loaded
    return succeeded() ? 1.0f : 0.0f;
}

uint64_t CacheRequest::bytesReceived() const { return http_ ? http_->BytesReceived() : 0; }

// ---- Shared state ----------------------------------------------------------------------------

fs::path CacheRequest::Shared::EntryPath(std::string_view address, int32_t version) const {
    // The address is hashed into the folder name, so no outside text ever becomes a path part.
    // Built as one text and parsed once: joining paths parses the parts again at every join.
    std::string name = root.native();
    if (!name.empty() && name.back() != '/')
        name.push_back('/');
    name.append(Md5::Of(address)).push_back('/');
    name.append(std::to_string(version)).append(kBundleExtension);
    return fs::path(std::move(name));
}

std::string CacheRequest::Shared::CheckFailure(std::span<const uint8_t> bytes, const CacheRequest::Check& check) {
    if (check.size >= 0 && static_cast<int64_t>(bytes.size()) != check.size)
        return "size mismatch: expected " + std::to_string(check.size) + " bytes, got " + std::to_string(bytes.size());
    if (check.crc != 0 && Crc32(bytes) != check.crc)
        return "checksum mismatch";
    if (!check.md5.empty() && !EqualsIgnoreCase(Md5::Of(bytes), check.md5))
        return "digest mismatch";
    return {};
}

// The check, the load and the write of one fetched file (on the thread for a transfer).
void CacheRequest::Shared::Process(Job& job) {
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(job.bytes.data()), job.bytes.size());
    job.error = CheckFailure(bytes, job.check);
    if (!job.error.empty())
        return;
    std::string why;
    job.bundle = Bundle::Load(bytes, &why);
    if (!job.bundle) {
        job.error = "not a valid bundle: " + (why.empty() ? std::string("failed") : why);
        return;
    }
    KeepCopy(job);
}

void CacheRequest::Shared::KeepCopy(Job& job) {
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(job.bytes.data()), job.bytes.size());
    std::string writeError;
    bool kept = Files::MakeDirs(job.entry.parent_path()) &&
                (job.durable ? Files::WriteAtomic(job.entry, bytes, &writeError)
                             : Files::WriteReplacing(job.entry, bytes, &writeError));
    if (!kept)
        job.warning = "bundle cache: cannot keep " + job.address + ": " + writeError;
}


void CacheRequest::Shared::Apply(Job& job) {
    if (!job.warning.empty())
        Log::Warning(job.warning);
    if (!job.request) // a packaged file's copy: its request was done when it was handed over
        return;
    CacheRequest& r = *job.request;
    r.checking_ = false;
    if (r.done_) // cancelled meanwhile
        return;
    r.done_ = true;
    r.http_.reset();
    if (!job.error.empty())
        r.error_ = std::move(job.error);
    else
        r.bundle_ = std::move(job.bundle);
}

CacheRequest::Shared::~Shared() {
    size_t left = 0;
    {
        std::lock_guard lock(mutex);
        stop = true;
        left = jobs.size() + syncs.size();
    }
    wake.notify_all();
    for (std::thread& worker : workers)
        worker.join();
    syncWake.notify_all();
    for (std::thread& syncer : syncers)
        syncer.join();
    for (size_t i = 0; i < left; ++i) net::NetWait::WorkEnded(); // dropped unhandled
}

void CacheRequest::Shared::Hand(std::unique_ptr<Job> job) {
    net::NetWait::WorkBegan();
    std::lock_guard lock(mutex);
    job->id = nextId++;
    if (job->sync) {
        syncs.push_back(std::move(job));
        while (syncers.size() < kSyncers)
            syncers.emplace_back([this] { SyncWork(); });
        syncWake.notify_all();
        return;
    }
    unfinished.insert(job->id);
    jobs.push_back(std::move(job));
    if (workers.empty())
        for (size_t i = 0; i < kWorkers; ++i)
            workers.emplace_back([this] { Work(); });
    wake.notify_one();
}

void CacheRequest::Shared::Work() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stop || !jobs.empty(); });
        if (stop)
            return;
        std::unique_ptr<Job> job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        if (job->copyOnly)
            KeepCopy(*job);
        else
            Process(*job);
        job->bytes.clear();
        job->bytes.shrink_to_fit();
        lock.lock();
        if (job->batched && job->error.empty() && job->warning.empty())
            keptUnsynced.emplace_back(job->id, job->entry);
        unfinished.erase(job->id);
        finished.push_back(std::move(job));
        net::NetWait::WorkEnded();
        syncWake.notify_all(); // a sync may wait for this job
    }
}

std::vector<fs::path> CacheRequest::Shared::TakeUnsynced(uint64_t before) {
    std::vector<fs::path> paths;
    std::vector<fs::path> folders;
    std::vector<std::pair<uint64_t, fs::path>> later;
    for (auto& [id, file] : keptUnsynced) {
        if (id > before) {
            later.emplace_back(id, std::move(file));
            continue;
        }
        fs::path folder = file.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
        paths.push_back(std::move(file));
    }
    keptUnsynced = std::move(later);
    // The folders hold the renamed names; the root holds the folders made for new addresses.
    if (!paths.empty())
        folders.push_back(root);
    for (fs::path& folder : folders)
        paths.push_back(std::move(folder));
    return paths;
}

void CacheRequest::Shared::SyncWork() {
    std::unique_lock lock(mutex);
    while (true) {
        // The oldest sync first, once the jobs handed before it are over (a later sync waits for
        // at least as many).
        syncWake.wait(lock, [this] { return stop || (!syncs.empty() && CanSync(*syncs.front())); });
        if (stop)
            return;
        std::unique_ptr<Job> job = std::move(syncs.front());
        syncs.pop_front();
        job->toSync = TakeUnsynced(job->id);
        lock.unlock();
        // One sync for the whole batch, of its own files and folders only.
        if (!Files::Sync(job->toSync, &job->error) && job->error.empty())
            job->error = "cannot sync";
        lock.lock();
        finished.push_back(std::move(job));
        net::NetWait::WorkEnded();
    }
}

void CacheRequest::Shared::TakeFinished() {
    std::vector<std::unique_ptr<Job>> done;
    {
        std::lock_guard lock(mutex);
        done.swap(finished);
    }
    for (auto& job : done) {
        if (job->sync) {
            job->sync->done_ = true;
            job->sync->error_ = std::move(job->error);
        } else {
            Apply(*job);
        }
    }
}

void CacheRequest::Shared::Transferred(const std::shared_ptr<CacheRequest>& r) {
    auto http = r->http_;
    if (!http->Succeeded()) {
        r->error_ = http->Error().empty() ? "download failed" : http->Error();
        r->done_ = true;
        r->http_.reset();
    } else {
        auto job = std::make_unique<Job>();
        job->request = r;
        job->address = r->address_;
        job->check = r->check_;
        job->entry = std::move(r->entry_);
        job->durable = r->durability_ == Durability::Each;
        job->batched = r->durability_ == Durability::Batched;
        job->bytes = http->TakeText();
        r->checking_ = true;
        Hand(std::move(job));
    }
    if (auto told = std::move(r->onTransferred_))
        told();
}

void CacheRequest::Shared::Harvest() {
    TakeFinished();
    if (pending.empty())
        return;
    // A transfer's end is mostly taken in by its poll; this finds those that ended otherwise.
    // An owner told of an end may fetch more meanwhile: those come after.
    std::vector<std::shared_ptr<CacheRequest>> looked;
    looked.swap(pending);
    std::vector<std::shared_ptr<CacheRequest>> still;
    for (auto& r : looked) {
        if (r->done_)
            continue;
        if (!r->checking_ && r->http_ && r->http_->IsDone())
            Transferred(r);
        if (!r->done_)
            still.push_back(r);
    }
    still.insert(still.end(), pending.begin(), pending.end());
    pending = std::move(still);
}

void CacheRequest::Shared::HarvestOncePerFrame() {
    int64_t frame = Time::frameCount();
    if (frame == lastPolledFrame)
        return;
    lastPolledFrame = frame;
    Harvest();
}

bool CacheSync::isDone() const {
    if (!done_)
        if (auto owner = owner_.lock())
            owner->HarvestOncePerFrame();
    return done_;
}

// ---- DownloadCache ---------------------------------------------------------------------------

DownloadCache::DownloadCache(fs::path root) : shared(std::make_shared<CacheRequest::Shared>()) {
    shared->root = std::move(root);
    if (!Files::MakeDirs(shared->root))
        Log::Error("bundle cache: cannot create " + shared->root.string());
}

DownloadCache::~DownloadCache() {
    for (auto& r : shared->pending)
        if (!r->done_) {
            r->error_ = "cancelled";
            r->done_ = true;
            r->http_.reset();
        }
    shared->pending.clear();
}

DownloadCache& DownloadCache::Current() {
    auto& cache = CurrentCache();
    if (!cache)
        cache = std::make_unique<DownloadCache>(Paths::DataDir() / kFolderName);
    return *cache;
}

void DownloadCache::SetCurrent(std::unique_ptr<DownloadCache> cache) { CurrentCache() = std::move(cache); }

const fs::path& DownloadCache::root() const { return shared->root; }

fs::path DownloadCache::EntryPath(std::string_view address, int32_t version) const {
    return shared->EntryPath(address, version);
}

bool DownloadCache::IsVersionCached(std::string_view address, int32_t version) const {
    return !address.empty() && Files::IsFile(EntryPath(address, version));
}

std::shared_ptr<CacheRequest> DownloadCache::Fetch(std::string address, int32_t version, const FetchCheck& check,
                                                   Durability durability) {
    auto r = std::make_shared<CacheRequest>();
    r->address_ = std::move(address);
    r->version_ = version;
    r->check_ = {check.size, check.crc, check.md5};
    r->durability_ = durability;
    r->owner_ = shared;
    const std::string& where = r->address_;

    if (where.empty()) {
        r->error_ = "empty address";
        r->done_ = true;
        return r;
    }
    // A kept entry is loaded and checked again: a file damaged on disk is dropped and fetched anew.
    fs::path entry = EntryPath(where, version);
    if (Files::IsFile(entry)) {
        std::string why;
        if (auto bytes = Files::ReadAll(entry, &why, BundleFile::kMaxInflatedBody)) {
            bool sizeOk = check.size < 0 || static_cast<int64_t>(bytes->size()) == check.size;
            bool crcOk = check.crc == 0 || Crc32(*bytes) == check.crc;
            bool md5Ok = check.md5.empty() || EqualsIgnoreCase(Md5::Of(*bytes), check.md5);
            std::shared_ptr<Bundle> bundle = sizeOk && crcOk && md5Ok ? Bundle::Load(*bytes, &why) : nullptr;
            if (bundle) {
                r->bundle_ = std::move(bundle);
                r->fromCache_ = true;
                r->done_ = true;
                return r;
            }
        }
        Log::Warning("bundle cache: dropping a damaged entry of " + where);
        Files::Remove(entry);
    }

    if (IsRemote(where)) {
        net::HttpOptions options;
        options.timeout = std::chrono::milliseconds{0}; // large files: the low-speed limit ends stalls
        options.maxBodyBytes = check.size >= 0 ? static_cast<size_t>(check.size) : BundleFile::kMaxInflatedBody;
        r->entry_ = std::move(entry); // where the check's thread keeps it
        r->http_ = shared->http.Get(where, options);
        r->http_->OnDone([owner = std::weak_ptr<CacheRequest::Shared>(shared), request = std::weak_ptr<CacheRequest>(r)] {
            auto s = owner.lock();
            auto r = request.lock();
            if (s && r && !r->done_ && !r->checking_)
                s->Transferred(r);
        });
        shared->pending.push_back(r);
        return r;
    }
    std::optional<fs::path> local = LocalPath(where);
    if (!local) {
        r->error_ = "refused address: " + where;
        r->done_ = true;
        return r;
    }
    std::string why;
    auto text = Files::ReadText(*local, &why, BundleFile::kMaxInflatedBody);
    if (!text) {
        r->error_ = why.empty() ? "cannot read " + where : why;
        r->done_ = true;
        return r;
    }
    // A local file finishes at once, so it is checked and loaded here; its copy into the cache
    // is written on the cache's threads, as no one waits for it (the loader chains its fetches,
    // so a frame may ask for a couple of dozen packaged bundles). The copy is kept without a
    // sync: the file it copies stays, and a copy lost to a power cut is dropped as damaged.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text->data()), text->size());
    std::string failure = CacheRequest::Shared::CheckFailure(bytes, r->check_);
    if (failure.empty()) {
        std::string why;
        r->bundle_ = Bundle::Load(bytes, &why);
        if (!r->bundle_)
            failure = "not a valid bundle: " + (why.empty() ? std::string("failed") : why);
    }
    r->done_ = true;
    if (!failure.empty()) {
        r->error_ = std::move(failure);
        return r;
    }
    auto copy = std::make_unique<CacheRequest::Shared::Job>();
    copy->address = where;
    copy->entry = std::move(entry);
    copy->durable = false;
    copy->copyOnly = true;
    copy->bytes = std::move(*text);
    shared->Hand(std::move(copy));
    return r;
}

// A file already handed to the thread is still kept when its check passes: it is whole and
// checked, and no one records it as fetched.
void DownloadCache::Cancel(const std::shared_ptr<CacheRequest>& request) {
    if (!request || request->done_)
        return;
    if (request->http_)
        shared->http.Cancel(request->http_);
    request->error_ = "cancelled";
    request->done_ = true;
    request->http_.reset();
    request->onTransferred_ = nullptr;
    std::erase(shared->pending, request);
}

void DownloadCache::Poll(std::chrono::milliseconds wait) {
    net::HttpPump::Poll(wait);
    shared->Harvest();
}

std::shared_ptr<CacheSync> DownloadCache::SyncKept() {
    auto sync = std::make_shared<CacheSync>();
    sync->owner_ = shared;
    auto job = std::make_unique<CacheRequest::Shared::Job>();
    job->sync = sync;
    shared->Hand(std::move(job));
    return sync;
}

size_t DownloadCache::Pending() const { return shared->pending.size(); }

bool DownloadCache::ClearCache() {
    bool ok = true;
    for (const std::string& name : Files::List(shared->root)) {
        std::error_code ec;
        fs::remove_all(shared->root / name, ec);
        ok = ok && !ec;
    }
    return ok;
}

} // namespace eng::res
