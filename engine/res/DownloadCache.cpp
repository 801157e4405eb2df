#include "engine/res/DownloadCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/HttpPump.h"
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
    std::vector<std::shared_ptr<CacheRequest>> pending;
    int64_t lastPolledFrame = -1;

    // Completes the requests whose transfer the pump has finished.
    void Harvest();
    void HarvestOncePerFrame();
    void Complete(CacheRequest& request, std::span<const uint8_t> bytes);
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
    if (!isDone() && http_)
        return std::min(http_->Progress(), 0.99f); // 1 only once checked and loaded
    return succeeded() ? 1.0f : 0.0f;
}

uint64_t CacheRequest::bytesReceived() const { return http_ ? http_->BytesReceived() : 0; }

// ---- Shared state ----------------------------------------------------------------------------

fs::path CacheRequest::Shared::EntryPath(std::string_view address, int32_t version) const {
    // The address is hashed into the folder name, so no outside text ever becomes a path part.
    std::string name = Md5::Of(address) + "/" + std::to_string(version) + std::string(kBundleExtension);
    return root / name;
}

void CacheRequest::Shared::Complete(CacheRequest& r, std::span<const uint8_t> bytes) {
    auto fail = [&](std::string why) {
        r.error_ = why.empty() ? "failed" : std::move(why);
        r.done_ = true;
        r.http_.reset();
    };
    if (r.check_.size >= 0 && static_cast<int64_t>(bytes.size()) != r.check_.size)
        return fail("size mismatch: expected " + std::to_string(r.check_.size) + " bytes, got " +
                    std::to_string(bytes.size()));
    if (r.check_.crc != 0 && Crc32(bytes) != r.check_.crc)
        return fail("checksum mismatch");
    if (!r.check_.md5.empty() && !EqualsIgnoreCase(Md5::Of(bytes), r.check_.md5))
        return fail("digest mismatch");
    std::string why;
    std::shared_ptr<Bundle> bundle = Bundle::Load(bytes, &why);
    if (!bundle)
        return fail("not a valid bundle: " + why);

    fs::path entry = EntryPath(r.address_, r.version_);
    std::string writeError;
    if (!Files::MakeDirs(entry.parent_path()) || !Files::WriteAtomic(entry, bytes, &writeError))
        Log::Warning("bundle cache: cannot keep " + r.address_ + ": " + writeError);
    r.bundle_ = std::move(bundle);
    r.done_ = true;
    r.http_.reset();
}

void CacheRequest::Shared::Harvest() {
    if (pending.empty())
        return;
    std::vector<std::shared_ptr<CacheRequest>> still;
    for (auto& r : pending) {
        if (r->done_)
            continue;
        if (!r->http_ || !r->http_->IsDone()) {
            still.push_back(r);
            continue;
        }
        auto http = r->http_;
        if (!http->Succeeded()) {
            r->error_ = http->Error().empty() ? "download failed" : http->Error();
            r->done_ = true;
            r->http_.reset();
            continue;
        }
        std::string body = http->TakeText();
        Complete(*r, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
    }
    pending = std::move(still);
}

void CacheRequest::Shared::HarvestOncePerFrame() {
    int64_t frame = Time::frameCount();
    if (frame == lastPolledFrame)
        return;
    lastPolledFrame = frame;
    Harvest();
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

std::shared_ptr<CacheRequest> DownloadCache::Fetch(std::string address, int32_t version, const FetchCheck& check) {
    auto r = std::make_shared<CacheRequest>();
    r->address_ = std::move(address);
    r->version_ = version;
    r->check_ = {check.size, check.crc, check.md5};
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
        r->http_ = shared->http.Get(where, options);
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
    auto bytes = Files::ReadAll(*local, &why, BundleFile::kMaxInflatedBody);
    if (!bytes) {
        r->error_ = why.empty() ? "cannot read " + where : why;
        r->done_ = true;
        return r;
    }
    shared->Complete(*r, *bytes);
    return r;
}

void DownloadCache::Cancel(const std::shared_ptr<CacheRequest>& request) {
    if (!request || request->done_)
        return;
    if (request->http_)
        shared->http.Cancel(request->http_);
    request->error_ = "cancelled";
    request->done_ = true;
    request->http_.reset();
    std::erase(shared->pending, request);
}

void DownloadCache::Poll(std::chrono::milliseconds wait) {
    net::HttpPump::Poll(wait);
    shared->Harvest();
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
