/*
 * Starts bundle fetches and syncs and answers cache queries, either through the engine's download
 * cache or through replacements held in two function-local statics. CacheFetch and CacheSync wrap
 * the cache's shared requests behind the interfaces the loader polls. Setting a factory redirects
 * fetches and syncs but not IsBundleCached, which has its own query to set.
 */
#include "src/update/BundleFetch.h"

#include "engine/res/Bundle.h"

namespace Devozaz {

namespace {

BundleFetchFactory& Factory() {
    static BundleFetchFactory factory;
    return factory;
}

std::function<bool(const std::string&, int32_t)>& CachedQuery() {
    static std::function<bool(const std::string&, int32_t)> query;
    return query;
}

class CacheFetch final : public BundleFetch {
public:
    explicit CacheFetch(std::shared_ptr<eng::res::CacheRequest> request) : request(std::move(request)) {}
    // The callback is dropped first, so that neither the cancel nor a later end of the transfer
    // can call into an owner that is going away.
    ~CacheFetch() override {
        if (!request) return;
        request->OnTransferred(nullptr);
        if (!request->isDone()) eng::res::DownloadCache::Current().Cancel(request);
    }

    bool IsDone() override { return request->isDone(); }
    float Progress() override { return request->progress(); }
    std::string Error() const override { return request->error(); }
    std::shared_ptr<eng::res::Bundle> Bundle() const override { return request->bundle(); }
    bool Transferred() const override { return request->transferred(); }
    void OnTransferred(std::function<void()> callback) override { request->OnTransferred(std::move(callback)); }

private:
    std::shared_ptr<eng::res::CacheRequest> request;
};

class CacheSync final : public BundleSync {
public:
    explicit CacheSync(std::shared_ptr<eng::res::CacheSync> sync) : sync(std::move(sync)) {}
    // With no sync to wait for, this is done and successful at once, with an empty error.
    bool IsDone() override { return !sync || sync->isDone(); }
    bool Succeeded() override { return !sync || sync->succeeded(); }
    std::string Error() const override { return sync ? sync->error() : std::string(); }

private:
    std::shared_ptr<eng::res::CacheSync> sync; // none: nothing to sync
};

} // namespace

std::unique_ptr<BundleFetch> StartBundleFetch(const std::string& address, int32_t version,
                                              const eng::res::FetchCheck& check, eng::res::Durability durability) {
    // A set factory takes over the whole fetch and is not told the durability.
    if (Factory()) return Factory()(address, version, check);
    return std::make_unique<CacheFetch>(eng::res::DownloadCache::Current().Fetch(address, version, check, durability));
}

std::unique_ptr<BundleSync> StartBundleSync() {
    // A factory's fetches do not go through the download cache, so its files are not synced here.
    if (Factory()) return std::make_unique<CacheSync>(nullptr);
    return std::make_unique<CacheSync>(eng::res::DownloadCache::Current().SyncKept());
}

bool IsBundleCached(const std::string& address, int32_t version) {
    if (CachedQuery()) return CachedQuery()(address, version);
    return eng::res::DownloadCache::Current().IsVersionCached(address, version);
}

void SetBundleFetchFactory(BundleFetchFactory factory) { Factory() = std::move(factory); }

void SetCachedQuery(std::function<bool(const std::string&, int32_t)> query) { CachedQuery() = std::move(query); }

} // namespace Devozaz
