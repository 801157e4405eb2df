/*
 * Loads bundles by name and keeps the requested ones in saveList, or in saveMod as ready model
 * copies. AddDown answers from those, joins a waiting or running request, or queues a new one,
 * with its dependencies ahead of it once the manifest is there. Each Download routine moves its
 * entry from downloadList to downloadingList, obtains the bundle, stores it, calls the handlers
 * and lets NextOrFinish start further entries or end the batch with EVENT_DOWNLOAD_COMPLETE. A
 * full Clear raises generation; code that has just run a handler compares it and stops before
 * touching lists that now belong to a new run.
 */
#include "src/update/DownloadManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/res/Bundle.h"
#include "engine/res/BundleManifest.h"
#include "engine/render/Texture2D.h"
#include "engine/util/Text.h"
#include "src/app/GameData.h"
#include "src/app/InstanceManager.h"
#include "src/app/Logo.h"
#include "src/app/SaveManager.h"
#include "src/config/Config.h"
#include "src/update/BundleFetch.h"
#include "src/update/DownloadData.h"
#include "src/update/ResourceVersion.h"

namespace Devozaz {

namespace {

// The prefixes are case-sensitive: "role_1" is a model, "Role_1" is not. A model is kept as an
// instantiated copy and its bundle let go, which is why it needs telling apart.
bool IsModel(std::string_view name) {
    return name.starts_with("role_") || name.starts_with("Pet_") || name.starts_with("Effect_");
}

std::string StripExtension(std::string_view file) {
    if (eng::EndsWith(file, DownloadData::PACKAGE)) file.remove_suffix(DownloadData::PACKAGE.size());
    return std::string(file);
}

bool InAssets(const std::set<std::string>& assets, std::string_view name) {
    // Requests and dependency fetches may spell a name differently; a bundle asked for under any
    // spelling is one the caller wants held.
    if (assets.contains(std::string(name))) return true;
    // The exact lookup is tried first; a miss pays for the scan.
    return std::any_of(assets.begin(), assets.end(),
                       [&](const std::string& a) { return eng::EqualsIgnoreCase(a, name); });
}

} // namespace

// ---- lifecycle -------------------------------------------------------------------------------

void DownloadManager::OnDestroy() {
    // The shared records belong to the loader; a new run (or a new world in tests) starts clean.
    CustomBundle::UnloadAll(false);
}

void DownloadManager::Init() {
    DownloadData::nowPlatform = DownloadData::PlatformType::Android;
    // A repeated Init keeps the existing parent and the model copies under it.
    if (!saveInstance) {
        saveInstance = eng::GameObject::Create(std::string(PoolName), gameObject()->Self());
        saveInstance->SetActive(false);
    }
}

void DownloadManager::ClearEvent() {
    EventDispatcher::ClearEvent();
    // The waiters go together with the event that would run them; left behind, they would run at
    // the end of some later batch.
    finishWaiters.clear();
}

// ---- requests --------------------------------------------------------------------------------

bool DownloadManager::IsQueued(std::string_view name) const {
    return std::any_of(downloadList.begin(), downloadList.end(),
                       [&](const auto& e) { return eng::EqualsIgnoreCase(e.first, name); });
}

bool DownloadManager::IsRunning(std::string_view name) const { return downloadingList.contains(name); }

// The pointer leads into downloadList, so use it before the list changes.
DownloadManager::HandlerChain* DownloadManager::QueuedChain(std::string_view name) {
    for (auto& [n, chain] : downloadList)
        if (eng::EqualsIgnoreCase(n, name)) return &chain;
    return nullptr;
}

void DownloadManager::Enqueue(const std::string& name, downHandler dh) {
    HandlerChain chain;
    // An empty chain is meaningful: Download then skips GetDownloaded, which would count a
    // reference on a model nobody asked for.
    if (dh) chain.push_back(std::move(dh));
    downloadList.emplace_back(name, std::move(chain));
}

// A bundle already held calls dh before AddDown returns, so the caller must be ready for it at
// that point. A request that joins a queued or running one adds its handler to that chain and
// leaves totalDownCount alone, so the progress counts the bundle once.
void DownloadManager::AddDown(const std::string& dn, downHandler dh) {
    if (dn.empty()) return;
    // Recorded before any of the returns below: a bundle already on its way as a mere dependency
    // is then kept by KeepLoaded when it arrives.
    mainAssetsList.insert(dn);
    if (saveList.contains(dn) || saveMod.contains(dn)) {
        if (dh) dh(GetDownloaded(dn));
        return;
    }
    if (HandlerChain* queued = QueuedChain(dn)) {
        if (dh) queued->push_back(std::move(dh));
        return;
    }
    if (auto it = downloadingList.find(dn); it != downloadingList.end()) {
        if (dh) it->second.push_back(std::move(dh));
        return;
    }
    if (bundleManifest) {
        CheckDependent(dn, std::move(dh));
        return;
    }
    ++totalDownCount;
    Enqueue(dn, std::move(dh));
    // If DOWNCOUNT_MAX were 3, requests would start at counts 0, 1 and 2, and the next would stay
    // queued until NextOrFinish picks it up.
    if (nowDownCount > DOWNCOUNT_MAX - 1) return;
    ++nowDownCount;
    StartDownload(dn);
}

void DownloadManager::DownLoadSkill(const std::vector<std::string>* skillDownloadList) {
    if (!skillDownloadList) return;
    for (const std::string& name : *skillDownloadList) AddDown(name);
}

// Takes a record for each file the manifest lists, queues those not yet on their way, then queues
// the bundle itself behind them. NextOrFinish reads the queue from the front, so it meets the
// dependencies first.
void DownloadManager::CheckDependent(const std::string& name, downHandler dh) {
    std::string file = eng::ToLower(name) + std::string(DownloadData::PACKAGE);
    std::vector<std::string> files = bundleManifest->GetAllDependencies(file);
    if (files.size() > 50) eng::Log::Warning("dependens > 50 " + name);
    std::vector<CustomBundle::Record> dependences;
    for (const std::string& f : files) {
        std::string dn = StripExtension(f);
        // The reference is taken before the check below, because this bundle needs the record even
        // when another request is already fetching it.
        dependences.push_back(CustomBundle::GetCustomBundle(dn));
        if (IsQueued(dn) || IsRunning(dn)) continue;
        ++totalDownCount;
        // A dependency that is already loaded is queued as well; Download finds its record and
        // finishes without a fetch.
        Enqueue(dn, nullptr);
        if (nowDownCount <= DOWNCOUNT_MAX - 1) {
            ++nowDownCount;
            StartDownload(dn);
        }
    }
    CustomBundle::Record own = CustomBundle::GetCustomBundle(name, std::move(dependences));
    if (IsQueued(name) || IsRunning(name)) return;
    ++totalDownCount;
    Enqueue(name, std::move(dh));
    // With a dependency still missing, the bundle stays queued and NextOrFinish starts it once all
    // of them are loaded.
    if (nowDownCount <= DOWNCOUNT_MAX - 1 && own->IsDependencesComplated()) {
        ++nowDownCount;
        StartDownload(name);
    }
}

// The name must already be in downloadList, since Download takes its handlers from there.
void DownloadManager::StartDownload(const std::string& name) { StartRoutine(Download(name), "Download"); }

std::pair<std::string, int32_t> DownloadManager::Source(const std::string& name) const {
    std::string key = eng::ToLower(name);
    eng::Settings& settings = eng::Settings::Current();
    // Without the small package the stored version is erased, so the packaged copy below is the
    // one used.
    if (!Config::Instance().isUseSmallPkg()) settings.DeleteKey(key);
    if (settings.HasKey(key)) {
        int32_t stored = settings.GetInt(key);
        // Widened to 64 bits so that the difference cannot overflow. With cacheVersion 20005, a
        // stored 10006 differs by 9999 and is taken from the server; 10005 differs by 10000 and
        // falls back to the packaged copy.
        if (static_cast<int64_t>(GameData::cacheVersion) - stored <= 9999)
            return {DownloadData::GetDownPath(name, true, std::to_string(stored)), stored};
    }
    // Stays 0 when the package version cannot be parsed.
    int32_t packageVersion = 0;
    if (auto v = ResourceVersion::Parse(GameData::VERSION_PACKAGE)) packageVersion = v->CacheVersion();
    return {DownloadData::GetDownPath(name, false, ""), packageVersion};
}

// The name is taken by value because the routine lives on after the caller's string is gone.
eng::Routine DownloadManager::Download(std::string name) {
    const uint64_t gen = generation;
    {
        HandlerChain chain;
        for (auto it = downloadList.begin(); it != downloadList.end(); ++it) {
            if (eng::EqualsIgnoreCase(it->first, name)) {
                chain = std::move(it->second);
                downloadList.erase(it);
                break;
            }
        }
        // The entry stays here until the handlers have run, so that a further request for the name
        // joins this one and does not start a second fetch.
        downloadingList[name] = std::move(chain);
    }

    std::shared_ptr<eng::res::Bundle> bundle;
    std::string address;
    std::string error;
    CustomBundle::Record record = CustomBundle::Find(name);
    // A record can still point to a bundle that KeepLoaded has unloaded, so isLoaded is asked too;
    // such a bundle is fetched again.
    if (record && record->isDownloaded && record->bundle && record->bundle->isLoaded()) {
        bundle = record->bundle;
    } else {
        auto [where, version] = Source(name);
        address = where;
        std::unique_ptr<BundleFetch> fetch = StartBundleFetch(address, version);
        while (!fetch->IsDone()) {
            nowPercents[name] = fetch->Progress();
            co_await eng::NextFrame();
        }
        nowPercents.erase(name);
        if (fetch->Succeeded()) {
            // Looked up again, because records may have been unloaded or replaced during the
            // frames of waiting.
            record = CustomBundle::Find(name);
            if (record) {
                // Set before the wait below, so that bundles depending on this one can go on
                // meanwhile.
                record->SetBundle(fetch->Bundle());
                if (!record->IsDependencesComplated()) {
                    eng::Log::Error("Dependencens no download complate! wait ! " + name);
                    // The second condition ends the wait when a dependency is neither loaded,
                    // queued nor running; without it the routine would wait forever and the batch
                    // would not end.
                    while (!record->IsDependencesComplated() && !HasDeadDependency(record))
                        co_await eng::NextFrame();
                }
                if (record->IsDependencesComplated())
                    bundle = record->bundle;
                else
                    error = "a bundle it depends on failed";
            } else {
                // A bundle requested before the manifest was there may have no record; it is used
                // directly.
                bundle = fetch->Bundle();
            }
        } else {
            error = fetch->Error().empty() ? "no bundle" : fetch->Error();
        }
    }

    if (bundle) {
        KeepLoaded(name, bundle, record);
    } else if (eng::EqualsIgnoreCase(name, DownloadData::PlatformName(DownloadData::nowPlatform))) {
        // Without the manifest the game still runs; requests then load no dependencies.
        eng::Log::Error(address + " " + error);
        Logo::manifestLoadOK = true;
    } else {
        eng::Log::Error((address.empty() ? name : address) + " " + error);
        errorList.push_back(address.empty() ? name : address);
    }

    HandlerChain chain;
    // Copied, because a handler may clear downloadingList while its chain runs.
    if (auto it = downloadingList.find(name); it != downloadingList.end()) chain = it->second;
    if (!chain.empty()) {
        // Looked up once for the whole chain, so a model gains one reference here however many
        // handlers wait. After a failure the handlers still run, with an empty value.
        std::any obj = bundle ? GetDownloaded(name) : std::any();
        CallChain(name, chain, obj, gen);
        // After a Clear the lists and counters are those of a new run, so this routine must not
        // erase from them or start anything.
        if (gen != generation) co_return;
    }
    // Removed before NextOrFinish, which counts the running entries to find free slots.
    downloadingList.erase(name);
    NextOrFinish(gen);
}

// A model is instantiated under saveInstance and kept in saveMod; if no copy can be made, it falls
// back to the rules for bundles. Other bundles enter saveList when someone asked for them by name,
// while a mere dependency remains reachable through its record alone.
void DownloadManager::KeepLoaded(const std::string& name, const std::shared_ptr<eng::res::Bundle>& bundle,
                                 const CustomBundle::Record& record) {
    if (IsModel(name)) {
        if (std::optional<eng::res::Template> made = bundle->LoadTemplate(name)) {
            if (eng::Ref<eng::GameObject> copy = made->Instantiate(saveInstance)) {
                copy->SetName(name);
                saveMod[name] = copy;
                // Not deep: the copy still uses objects loaded from the bundle. The record then
                // gives back its own reference and those on its dependences.
                bundle->Unload(false);
                if (record) record->Unload(false);
                return;
            }
        }
        // Without a manifest, a bundle with a model name is kept even if nobody asked for it.
        if (InAssets(mainAssetsList, name) || !bundleManifest) saveList.try_emplace(name, bundle);
        return;
    }
    if (InAssets(mainAssetsList, name)) saveList.try_emplace(name, bundle);
}

// Runs the handlers in the order they were added. An exception is logged and ends this chain, but
// does not reach the caller, so the batch goes on.
void DownloadManager::CallChain(const std::string& name, const HandlerChain& chain, const std::any& obj,
                                uint64_t gen) {
    (void)name;
    for (const downHandler& h : chain) {
        if (!h) continue;
        try {
            h(obj);
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("downloca call back error :") + e.what());
            return;
        } catch (...) {
            eng::Log::Error("downloca call back error :unknown exception");
            return;
        }
        if (gen != generation) return; // a handler cleared the loader
    }
}

// A dependency is dead when it is not loaded and nothing queued or running will load it.
bool DownloadManager::HasDeadDependency(const CustomBundle::Record& record) const {
    for (const CustomBundle::Record& d : record->dependences)
        if (d && !d->isDownloaded && !IsQueued(d->bundleName) && !IsRunning(d->bundleName)) return true;
    return false;
}

void DownloadManager::FinishDeadQueued(uint64_t gen) {
    // A queued bundle whose dependency failed could never start; it completes without a bundle so
    // that the batch still ends. Finishing one may leave others without a dependency in turn.
    bool found = true;
    // Repeated until a pass finds nothing. If C stands before B in the queue and depends on B,
    // whose own dependency failed, the first pass still sees B queued and removes just B; the
    // second removes C.
    while (found && gen == generation) {
        found = false;
        std::vector<std::pair<std::string, HandlerChain>> dead;
        for (auto it = downloadList.begin(); it != downloadList.end();) {
            CustomBundle::Record record = CustomBundle::Find(it->first);
            if (record && HasDeadDependency(record)) {
                // Moved out of the queue before any handler runs, because a handler may add
                // requests and change downloadList.
                dead.push_back(std::move(*it));
                it = downloadList.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [name, chain] : dead) {
            found = true;
            eng::Log::Error("a bundle " + name + " depends on failed; it completes without a bundle");
            CallChain(name, chain, std::any(), gen);
            if (gen != generation) return;
        }
    }
}

// Called when a bundle has ended. While anything is queued, it fills the free slots; the batch
// ends when both lists are empty.
void DownloadManager::NextOrFinish(uint64_t gen) {
    FinishDeadQueued(gen);
    if (gen != generation) return;
    if (!downloadList.empty()) {
        std::vector<std::string> collected;
        for (const auto& [queued, chain] : downloadList) {
            // Counts those running and those picked in this pass. With DOWNCOUNT_MAX 5 and three
            // running, two names are picked before the break.
            if (downloadingList.size() + collected.size() >= static_cast<size_t>(DOWNCOUNT_MAX)) break;
            CustomBundle::Record record = CustomBundle::Find(queued);
            // Skipped, not waited for, so a ready bundle further back can use the slot.
            if (record && !record->IsDependencesComplated()) continue;
            collected.push_back(queued);
        }
        // Started from a separate list, since Download erases from downloadList; the names are
        // checked again because an earlier start may have changed the lists.
        for (const std::string& c : collected)
            if (QueuedChain(c) && !IsRunning(c)) StartDownload(c);
        return;
    }
    --nowDownCount;
    if (downloadingList.empty()) {
        // Set outright: the starts made above do not raise the count, so the decrements alone need
        // not land on zero.
        nowDownCount = 0;
        // Done before the event, so that records of a batch started by a handler are not caught by
        // it.
        CustomBundle::UnLoadNoRef();
        DoEvent(EVENT_DOWNLOAD_COMPLETE, {});
    }
}

// ---- held bundles and models -----------------------------------------------------------------

std::any DownloadManager::GetDownloaded(const std::string& name) {
    // A model found here counts a reference, to be given back through RemoveRef; assets from
    // saveList are not counted.
    if (auto it = saveMod.find(name); it != saveMod.end() && it->second) {
        AddRef(name);
        return it->second;
    }
    if (auto it = saveList.find(name); it != saveList.end() && it->second) return it->second->LoadAsset(name);
    return {};
}

eng::Ref<eng::GameObject> DownloadManager::GetDownloadedTransform(const std::string& name) {
    if (auto it = saveMod.find(name); it != saveMod.end() && it->second) {
        AddRef(name);
        return it->second;
    }
    return {};
}

// Looks without taking a reference.
bool DownloadManager::HasDownloadedTemplate(const std::string& name) const {
    auto it = saveList.find(name);
    return it != saveList.end() && it->second && it->second->HasTemplate(name);
}

std::any DownloadManager::GetDownloadedTexture(const std::string& name) const {
    auto it = saveList.find(name);
    if (it == saveList.end() || !it->second) return {};
    if (std::shared_ptr<eng::Texture2D> t = it->second->LoadTexture(name)) return t;
    return {};
}

void DownloadManager::AddRef(const std::string& name) {
    // Taken off the unload list, so that a model in use again does not go with the next batch.
    std::erase(modNeedUnLoad, name);
    ++modRefCachedCount[name];
}

// Models whose count falls below 1 gather in modNeedUnLoad and are destroyed together once the
// list is longer than MODMAXCACHE. If that were 5, the sixth unused model would clear all six.
// Names without a count are ignored.
void DownloadManager::RemoveRef(const std::string& name) {
    auto it = modRefCachedCount.find(name);
    if (it == modRefCachedCount.end()) return;
    // The search keeps a name from being listed twice when RemoveRef is called again at zero.
    if (--it->second < 1 && std::find(modNeedUnLoad.begin(), modNeedUnLoad.end(), name) == modNeedUnLoad.end())
        modNeedUnLoad.push_back(name);
    if (modNeedUnLoad.size() <= static_cast<size_t>(MODMAXCACHE)) return;
    // Worked through from a local list, so that changes to modNeedUnLoad during the loop do not
    // disturb it.
    std::vector<std::string> batch = std::move(modNeedUnLoad);
    modNeedUnLoad.clear();
    for (const std::string& n : batch) {
        RemoveSaveMod(n);
        modRefCachedCount.erase(n);
        // Asks for an existing pool manager, so that cleaning up does not create one.
        if (InstanceManager* pool = InstanceManager::existing()) pool->RemovePool(n);
        eng::Log::Info("Clear Unused mod" + n);
    }
    StartRoutine(ClearAssets(), "ClearAssets");
}

void DownloadManager::RemoveSaveMod(const std::string& name) {
    auto it = saveMod.find(name);
    if (it == saveMod.end()) return;
    // The copy may have been destroyed elsewhere; its entry is erased either way.
    if (it->second) eng::Object::DestroyImmediate(it->second);
    saveMod.erase(it);
}

eng::Routine DownloadManager::ClearAssets() {
    co_await eng::WaitRealtime(0.5f);
    eng::res::Bundle::UnloadUnusedAssets();
}

// ---- clearing --------------------------------------------------------------------------------

void DownloadManager::Clear(const std::string* name, bool deep) {
    // With a name, just that bundle and its dependences are unloaded, whatever their counts; model
    // copies, queued requests and running downloads stay.
    if (name) {
        if (auto it = saveList.find(*name); it != saveList.end()) {
            if (it->second) it->second->Unload(deep);
            saveList.erase(it);
        }
        CustomBundle::UnloadBundle(*name, deep);
        return;
    }
    for (auto& [n, b] : saveList)
        if (b) b->Unload(deep);
    StopAllRoutines();
    // Stopping the routines does not end a Download that is itself calling this through a handler;
    // the new generation makes it return afterwards.
    ++generation;
    nowDownCount = 0;
    totalDownCount = 0;
    nowPercents.clear();
    saveList.clear();
    saveMod.clear();
    modRefCachedCount.clear();
    modNeedUnLoad.clear();
    // Relies on DestroyImmediate removing the child at once; with a delayed destroy the count
    // would not fall and the loop would not end.
    if (saveInstance)
        while (saveInstance->ChildCount() > 0) eng::Object::DestroyImmediate(saveInstance->GetChild(0));
    downloadList.clear();
    downloadingList.clear();
    CustomBundle::UnloadAll(deep);
    // Waiting finish handlers are dropped without being called.
    ClearEvent();
}

float DownloadManager::GetCurrentPercent() const {
    // Nothing requested counts as complete, which also avoids dividing by zero.
    if (totalDownCount == 0) return 1.0f;
    float running = 0.0f;
    for (const auto& [name, chain] : downloadingList) {
        // A running bundle without an entry counts as not begun, even when its fetch is over and
        // it waits for dependencies. With 4 in total, 1 queued and 1 running at 0.5, the result is
        // (4 - 1 - 0.5) / 4 = 0.625.
        auto it = nowPercents.find(name);
        running += 1.0f - (it == nowPercents.end() ? 0.0f : it->second);
    }
    return (static_cast<float>(totalDownCount) - static_cast<float>(downloadList.size()) - running) /
           static_cast<float>(totalDownCount);
}

// ---- completion and the manifest -------------------------------------------------------------

void DownloadManager::AddFinishEvent(const eng::Handler& eh) {
    // When nothing is downloading, the event might not come, so the handler is called at once with
    // no arguments.
    if (!isDownloading()) {
        eh({});
        return;
    }
    AddEvent(EVENT_DOWNLOAD_COMPLETE, eh, false);
}

void DownloadManager::AddFinishEvent(std::function<void()> done) {
    if (!done) return;
    if (!isDownloading()) {
        done();
        return;
    }
    // Plain functions wait in a list of their own behind one event handler, which runs them all
    // when the batch ends.
    finishWaiters.push_back(std::move(done));
    AddEvent(EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &DownloadManager::RunFinishWaiters), false);
}

void DownloadManager::RunFinishWaiters(const eng::Objs&) {
    // Unregistered before the waiters run: one of them may start a batch and call AddFinishEvent,
    // and removing afterwards would take that new registration away.
    RemoveEvent(EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &DownloadManager::RunFinishWaiters));
    // Moved out for the same reason: a waiter added during the loop belongs to the next batch.
    std::vector<std::function<void()>> waiting = std::move(finishWaiters);
    finishWaiters.clear();
    for (auto& w : waiting) w();
}

// The manifest comes as an ordinary bundle named after the platform. While none is loaded, AddDown
// takes the path without dependencies.
void DownloadManager::DownloadBundleManifest() {
    AddDown(std::string(DownloadData::PlatformName(DownloadData::nowPlatform)),
            [this](const std::any& obj) { OnBundleManifestLoaded(obj); });
}

void DownloadManager::OnBundleManifestLoaded(const std::any&) {
    std::string platform(DownloadData::PlatformName(DownloadData::nowPlatform));
    auto it = saveList.find(platform);
    // After a failed download the handler still runs but finds no bundle; Download has set
    // manifestLoadOK by then.
    if (it == saveList.end() || !it->second) return;
    if (std::shared_ptr<eng::res::BundleManifest> manifest = it->second->LoadManifest())
        bundleManifest = std::move(manifest);
    else
        eng::Log::Error("the bundle " + platform + " holds no manifest; bundles load without dependencies");
    // The manifest object is all that is needed from here on, so the bundle is not held in
    // saveList.
    saveList.erase(it);
    Logo::manifestLoadOK = true;
}

} // namespace Devozaz
