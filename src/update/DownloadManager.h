#pragma once
// DownloadManager: the one place through which the client gets its resource bundles. A feature
// asks for a bundle by name with a completion handler; the loader fetches it from the
// application package or, when the resource update stored a newer version of it, from the
// resource server through the versioned download cache. It loads what a bundle depends on first
// (once the platform's manifest is loaded), runs at most three fetches at a time, keeps what it
// loaded for later requests, makes one template copy of each model and counts its users, and
// raises EVENT_DOWNLOAD_COMPLETE when no fetch is queued or running any more.
//
// Every fetch ends: a failed one calls its handlers with nothing (and lands in errorList), and a
// queued bundle whose dependency failed is finished with nothing too, so a batch never hangs.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/ManagerBase.h"
#include "src/config/comparers/LowerStringComparer.h"
#include "src/update/CustomBundle.h"

namespace eng::res {
class Bundle;
class BundleManifest;
} // namespace eng::res

namespace Devozaz {

class DownloadManager : public ManagerBase<DownloadManager> {
public:
    // The loaded object (a model's template copy as Ref<GameObject>, or the asset named like the
    // bundle), or an empty any after a failure or when the bundle has no such asset.
    using downHandler = std::function<void(const std::any& obj)>;
    using HandlerChain = std::vector<downHandler>;

    static constexpr int32_t MODMAXCACHE = 15;
    static constexpr int32_t DOWNCOUNT_MAX = 3;
    static constexpr int32_t EVENT_DOWNLOAD_COMPLETE = -30001;
    static constexpr std::string_view PoolName = "DownInstancePool";

    template <class V>
    using NameMap = std::unordered_map<std::string, V, LowerStringComparer, LowerStringComparer>;

    // ---- tables (one loader per run)
    std::vector<std::pair<std::string, HandlerChain>> downloadList; // queued, oldest first
    NameMap<HandlerChain> downloadingList;                          // running
    NameMap<std::shared_ptr<eng::res::Bundle>> saveList;            // held for direct use
    NameMap<eng::Ref<eng::GameObject>> saveMod;                     // model template copies
    std::map<std::string, int32_t> modRefCachedCount;               // exact names
    std::vector<std::string> modNeedUnLoad;                         // exact names, each once
    std::shared_ptr<eng::res::BundleManifest> bundleManifest;
    int32_t nowDownCount = 0;
    int32_t totalDownCount = 0;
    std::map<std::string, float> nowPercents; // exact names

    eng::Ref<eng::GameObject> saveInstance;
    std::vector<std::string> errorList;
    std::set<std::string> mainAssetsList;

    // Platform folder, the model pool object, and the object pool's model source.
    void Init() override;
    void ClearEvent() override;

    void AddDown(const std::string& dn, downHandler dh = nullptr);
    // AddDown without handler for every name a skill lists (null: none).
    void DownLoadSkill(const std::vector<std::string>* skillDownloadList);
    // The model template (one more reference), else the asset named like the bundle from a held
    // bundle, else nothing.
    std::any GetDownloaded(const std::string& name);
    // The model template's copy (one more reference); null otherwise.
    eng::Ref<eng::GameObject> GetDownloadedTransform(const std::string& name);
    // Whether a held bundle of that name provides a template of that name.
    bool HasDownloadedTemplate(const std::string& name) const;
    std::any GetDownloadedTexture(const std::string& name) const;
    void AddRef(const std::string& name);
    void RemoveRef(const std::string& name);
    void RemoveSaveMod(const std::string& name);
    // name: unloads that bundle; null: everything (every fetch stops without calling back).
    void Clear(const std::string* name, bool deep);
    void Clear(const std::string& name, bool deep) { Clear(&name, deep); }
    float GetCurrentPercent() const;
    bool isDownloading() const { return nowDownCount != 0; }
    // eh at once with no arguments when nothing is downloading, else on EVENT_DOWNLOAD_COMPLETE.
    void AddFinishEvent(const eng::Handler& eh);
    // The same for a plain function, run once.
    void AddFinishEvent(std::function<void()> done);
    void DownloadBundleManifest();
    void OnBundleManifestLoaded(const std::any& obj);

    // Whether a name is queued or running.
    bool IsQueued(std::string_view name) const;
    bool IsRunning(std::string_view name) const;

protected:
    void OnDestroy() override;

private:
    void CheckDependent(const std::string& name, downHandler dh);
    void Enqueue(const std::string& name, downHandler dh);
    HandlerChain* QueuedChain(std::string_view name);
    void StartDownload(const std::string& name);
    eng::Routine Download(std::string name);
    eng::Routine ClearAssets();
    // Where a name comes from: the address and the cache version.
    std::pair<std::string, int32_t> Source(const std::string& name) const;
    void KeepLoaded(const std::string& name, const std::shared_ptr<eng::res::Bundle>& bundle,
                    const CustomBundle::Record& record);
    void CallChain(const std::string& name, const HandlerChain& chain, const std::any& obj, uint64_t generation);
    // Whether a record waits on a dependency that failed (not loaded, neither queued nor running).
    bool HasDeadDependency(const CustomBundle::Record& record) const;
    void FinishDeadQueued(uint64_t generation);
    void NextOrFinish(uint64_t generation);
    void RunFinishWaiters(const eng::Objs& objs);

    // Raised by Clear(null): a fetch that sees another generation stops without a word.
    uint64_t generation = 0;
    std::vector<std::function<void()>> finishWaiters;
};

} // namespace Devozaz
