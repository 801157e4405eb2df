#pragma once
// One fetch of a bundle file by (address, cache version), as the bundle loader and the resource
// update use it. The real one goes through the engine's versioned download cache; tests put a
// stand-in in its place (SetBundleFetchFactory) to decide when and how each fetch ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/res/DownloadCache.h"

namespace eng::res {
class Bundle;
}

namespace Devozaz {

class BundleFetch {
public:
    // Dropping a fetch that has not ended cancels it; nothing of it is kept.
    virtual ~BundleFetch() = default;

    // Moves the transfer on when needed; true once it ended, well or not.
    virtual bool IsDone() = 0;
    // 0..1 while running; 1 once it succeeded.
    virtual float Progress() = 0;
    // Empty while running and on success.
    virtual std::string Error() const = 0;
    // The loaded bundle once it succeeded, else null.
    virtual std::shared_ptr<eng::res::Bundle> Bundle() const = 0;
    // Not done, but no longer waiting on the network (its file is being checked and kept).
    virtual bool Transferred() const { return false; }
    // Calls callback once the transfer has ended, well or not, inside the HTTP poll that ended it,
    // so that the owner can start its next fetches there. A fetch that ends otherwise (at once,
    // from the cache, or a stand-in's) never calls it: IsDone tells.
    virtual void OnTransferred(std::function<void()> callback) { (void)callback; }

    bool Succeeded() { return IsDone() && Error().empty() && Bundle() != nullptr; }
};

// Makes the files of the fetches kept Batched durable together: those whose transfer ended
// before it started, once their checks and writes are over.
class BundleSync {
public:
    virtual ~BundleSync() = default;
    virtual bool IsDone() = 0;
    virtual bool Succeeded() = 0;
    virtual std::string Error() const = 0;
};

using BundleFetchFactory = std::function<std::unique_ptr<BundleFetch>(
    const std::string& address, int32_t version, const eng::res::FetchCheck& check)>;

// Starts a fetch through the current factory (the download cache when none is set).
std::unique_ptr<BundleFetch> StartBundleFetch(const std::string& address, int32_t version,
                                              const eng::res::FetchCheck& check = {},
                                              eng::res::Durability durability = eng::res::Durability::Each);
// Syncs the files fetched Batched so far (at once done when a stand-in factory is set, which
// keeps no files).
std::unique_ptr<BundleSync> StartBundleSync();
// Whether the download cache keeps that version of the address (a stand-in factory answers for
// itself through SetCachedQuery).
bool IsBundleCached(const std::string& address, int32_t version);

// Tests: replace the fetches and the cache query; an empty function restores the cache's own.
void SetBundleFetchFactory(BundleFetchFactory factory);
void SetCachedQuery(std::function<bool(const std::string& address, int32_t version)> query);

} // namespace Devozaz
