// The resource update of VersionManager: the full list (a small package's first start, or the
// server version's full list when it is in another line), and the patch lists from the device's
// version to the server's, each followed by the fetch of what is not current on the device.
#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Settings.h"
#include "engine/res/Bundle.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/util/Text.h"
#include "src/app/Debuger.h"
#include "src/app/LogoPanel.h"
#include "src/app/SaveManager.h"
#include "src/app/DevozazTools.h"
#include "src/update/BundleFetch.h"
#include "src/update/DownloadData.h"
#include "src/update/DownloadManager.h"
#include "src/update/VersionManager.h"

#ifndef DEVOZAZ_UPDATE_DOWNLOADS
#define DEVOZAZ_UPDATE_DOWNLOADS 8
#endif

namespace Devozaz {

const int32_t VersionManager::UpdateDownloads = DEVOZAZ_UPDATE_DOWNLOADS;

namespace {

// Lists name every bundle of a version; a few thousand records fit well below this.
constexpr size_t kMaxListBytes = 16u << 20;

eng::net::HttpOptions ListOptions() {
    eng::net::HttpOptions o;
    o.timeout = std::chrono::milliseconds{60000};
    o.maxBodyBytes = kMaxListBytes;
    return o;
}

LogoPanel* Panel() { return LogoPanel::instance(); }

int32_t Percent(size_t k, size_t n) {
    if (n == 0) return 100;
    return static_cast<int32_t>(std::clamp<size_t>(k * 100 / n, 0, 100));
}

int32_t StoredVersion(const std::string& key) { return eng::Settings::Current().FindInt(key).value_or(-1); }

} // namespace

std::string VersionManager::GetPath(const std::string& name, int32_t version) {
    return DownloadData::GetListedBundlePath(name, version);
}

bool VersionManager::IsCurrent(const UpdateData& entry) {
    // The stored version first: a look-up in the settings costs less than hashing the address
    // and asking the disk.
    return StoredVersion(entry.name) == entry.version && IsBundleCached(GetPath(entry.name, entry.version), entry.version);
}

void VersionManager::ReportProgress() {
    if (LogoPanel* p = Panel()) p->SetPrograss(static_cast<float>(nowSize / 1024), static_cast<float>(maxSize / 1024));
}

eng::RoutineOf<VersionManager::FetchedText> VersionManager::FetchText(std::string url) {
    std::shared_ptr<eng::net::HttpRequest> request = http.Get(url, ListOptions());
    while (!request->IsDone())
        co_await eng::NextFrame();
    FetchedText got;
    if (request->Succeeded())
        got.text = request->TakeText();
    else
        got.error = request->Error().empty() ? "failed" : request->Error();
    co_return got;
}

// ---- fetching a list's entries --------------------------------------------------------------

bool VersionManager::Passed(const UpdateData& entry, bool patch) {
    if (patch) return StoredVersion(entry.name) == entry.version;
    return StoredVersion(entry.name + "_SV") == entry.version && IsCurrent(entry);
}

size_t VersionManager::OnTheNetwork() const {
    return static_cast<size_t>(std::count_if(transfers.begin(), transfers.end(), [](const Transfer& t) { return !t.ended; }));
}

void VersionManager::StartMore() {
    constexpr size_t none = static_cast<size_t>(-1);
    // The records of the entries started together are read together: each read alone would take
    // and drop the store's lock.
    std::optional<eng::Settings::Transaction> reads;
    while (pass.failedAt == none && OnTheNetwork() < static_cast<size_t>(UpdateDownloads) && pass.next < needDown.size()) {
        if (!reads) reads.emplace(eng::Settings::Current());
        if (Passed(needDown[pass.next], pass.patch)) {
            nowSize += needDown[pass.next].size;
            if (!pass.patch) ReportProgress();
            ++pass.next;
            continue;
        }
        StartEntry(pass.next++, pass.patch);
    }
}

void VersionManager::StartEntry(size_t index, bool patch) {
    nowUd = needDown[index];
    const std::string address = GetPath(nowUd.name, nowUd.version);
    if (patch) {
        Debuger::Log("当前下载：" + nowUd.name + " 大小" + std::to_string(nowUd.size));
        if (LogoPanel* p = Panel()) p->SetLabel(std::to_string(Percent(index + 1, needDown.size())) + "%");
    } else {
        Debuger::Log("DownloadVersionData " + address);
        if (LogoPanel* p = Panel())
            if (p->bgTex && p->bgTex->mainTexture() &&
                eng::ToLower(p->bgTex->mainTexture()->name()) == eng::ToLower(nowUd.name))
                if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(nowUd.name, false);
    }
    eng::res::FetchCheck check;
    check.size = nowUd.size;
    check.crc = nowUd.crc;
    Transfer t;
    t.index = index;
    t.entry = nowUd;
    t.fetch = StartBundleFetch(address, nowUd.version, check, eng::res::Durability::Batched);
    // The fetch goes with its transfer (and with the manager), and with it the call.
    t.fetch->OnTransferred([this, index] { TransferEnded(index); });
    transfers.push_back(std::move(t));
    downloadTime = 0.0f;
    lastProcess = 0.0f;
    downloadProgress = 0.0f;
}

void VersionManager::TransferEnded(size_t index) {
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) { return t.index == index; });
    if (it == transfers.end() || it->ended) return;
    it->ended = true;
    unsynced.push_back(index);
    unsyncedBytes += it->entry.size;
    if (pass.walking) return; // the frame goes on with the pass once it is through
    StartMore();
    MaybeSync();
}

void VersionManager::MaybeSync() {
    constexpr size_t none = static_cast<size_t>(-1);
    const bool allStarted = pass.failedAt != none || pass.next >= needDown.size();
    // The ended transfers' files go to disk together, and what they record is committed once they
    // are; a batch's records wait for its own sync only. The last batch waits for the last
    // transfers, so that the update ends on one sync and not on a sync of the early ones and
    // then another of the late.
    if (syncing.size() < UpdateSyncs && !unsynced.empty() &&
        (unsynced.size() >= UpdateBatch || unsyncedBytes >= UpdateBatchBytes || (allStarted && OnTheNetwork() == 0))) {
        Batch batch;
        batch.members = std::move(unsynced);
        unsynced.clear();
        unsyncedBytes = 0;
        batch.sync = StartBundleSync();
        syncing.push_back(std::move(batch));
    }
}

// What a fetched entry records once its file is durable.
void VersionManager::KeepEntry(Transfer& t, bool patch) {
    Kept k;
    k.index = t.index;
    k.entry = t.entry;
    std::shared_ptr<eng::res::Bundle> bundle = t.fetch->Bundle();
    if (patch && t.entry.name == "Xml") {
        // The table bundle: every asset is a table text, kept in the settings.
        for (const auto& table : bundle->LoadAllTexts()) k.tables.emplace_back(table->name, table->text());
    }
    bundle->Unload(true);
    t.fetch.reset();
    kept.push_back(std::move(k));
    nowSize += t.entry.size;
    attempts = 0;
}

void VersionManager::CommitKept(const std::vector<size_t>& members, bool patch) {
    eng::Settings::Transaction together(eng::Settings::Current());
    for (size_t index : members) {
        auto it = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.index == index; });
        if (it == kept.end()) continue; // its check failed: nothing to record
        const Kept& k = *it;
        if (!patch) {
            SaveManager::Save(k.entry.name + "_SV", k.entry.version);
            SaveManager::Save(k.entry.name, k.entry.version);
        } else if (k.entry.name == "Xml") {
            for (const auto& [name, text] : k.tables) {
                SaveManager::Save(name + ".xml", text);
                SaveManager::Save(name, k.entry.version);
            }
        } else {
            SaveManager::Save(k.entry.name, k.entry.version);
        }
        kept.erase(it);
    }
}

// Whether the transfer ended; reports its progress and watches it for a stall meanwhile.
bool VersionManager::Watch(Transfer& t) {
    if (t.fetch->IsDone()) return true;
    // Stall watch: time without progress of the transfer, the progress sampled every 30 frames.
    if (t.ended || t.fetch->Transferred()) return false;
    t.downloadTime += eng::Time::unscaledDeltaTime();
    if (eng::Time::frameCount() % 30 == 0) {
        float progress = t.fetch->Progress();
        if (progress != t.lastProcess) t.downloadTime = 0.0f;
        t.lastProcess = progress;
    }
    if (t.downloadTime > StallSeconds) {
        eng::Log::Error("no progress for " + std::to_string(static_cast<int>(StallSeconds)) + " seconds: " +
                        GetPath(t.entry.name, t.entry.version));
        t.stalled = true;
        t.fetch.reset(); // cancels; nothing of it is recorded
        return true;
    }
    return false;
}

void VersionManager::TakeDone() {
    for (size_t i = 0; i < transfers.size();) {
        Transfer& t = transfers[i];
        if (!Watch(t)) {
            ++i;
            continue;
        }
        if (!t.stalled && t.fetch->Succeeded()) {
            // A fetch that ended without its poll telling (from the cache, a stand-in's) joins
            // the next batch here.
            if (!t.ended) {
                t.ended = true;
                unsynced.push_back(t.index);
                unsyncedBytes += t.entry.size;
            }
            KeepEntry(t, pass.patch);
        } else {
            std::string error = t.stalled || !t.fetch ? std::string() : t.fetch->Error();
            const std::string address = GetPath(t.entry.name, t.entry.version);
            if (pass.patch)
                eng::Log::Error("UDD: " + (error.empty() ? std::string("stalled") : error));
            else if (!t.stalled)
                eng::Log::Error("DVE: " + (error.empty() ? address : error));
            pass.failedAt = std::min(pass.failedAt, t.index);
        }
        transfers.erase(transfers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool VersionManager::CommitSynced() {
    bool committed = false;
    for (auto it = syncing.begin(); it != syncing.end();) {
        // A member still in transfer is not kept yet: its batch waits for it (its file is synced).
        const bool settled = std::none_of(it->members.begin(), it->members.end(), [&](size_t index) {
            return std::any_of(transfers.begin(), transfers.end(), [&](const Transfer& t) { return t.index == index; });
        });
        if (!settled || !it->sync->IsDone()) {
            ++it;
            continue;
        }
        if (it->sync->Succeeded()) {
            CommitKept(it->members, pass.patch);
        } else {
            // Nothing of them is recorded, so they are fetched again.
            eng::Log::Error("bundle cache: " + it->sync->Error());
            for (size_t index : it->members) {
                pass.failedAt = std::min(pass.failedAt, index);
                std::erase_if(kept, [&](const Kept& k) { return k.index == index; });
            }
        }
        it = syncing.erase(it);
        committed = true;
    }
    return committed;
}

eng::RoutineOf<size_t> VersionManager::FetchPass(size_t from, bool patch) {
    constexpr size_t none = static_cast<size_t>(-1);
    pass = {};
    pass.patch = patch;
    pass.next = from;
    syncing.clear();
    unsynced.clear();
    unsyncedBytes = 0;
    kept.clear();
    // While the routine runs, a transfer's end that a look at a fetch takes in is only noted: the
    // routine goes on with it, and no entry starts while it walks the transfers and the batches.
    pass.walking = true;
    while (true) {
        StartMore();
        MaybeSync();
        if (CommitSynced()) continue;
        const bool allStarted = pass.failedAt != none || pass.next >= needDown.size();
        if (transfers.empty() && allStarted && syncing.empty() && unsynced.empty()) break;
        pass.walking = false;
        co_await eng::NextFrame();
        pass.walking = true;
        TakeDone();
        downloadProgress = transfers.empty() ? -1.0f : transfers.back().fetch->Progress();
        if (patch) {
            double running = 0;
            for (const Transfer& t : transfers) running += static_cast<double>(t.fetch->Progress()) * t.entry.size;
            if (LogoPanel* p = Panel())
                p->SetPrograss(static_cast<float>((static_cast<double>(nowSize) + running) / 1024.0),
                               static_cast<float>(maxSize / 1024));
        } else {
            ReportProgress();
        }
    }
    pass.walking = false;
    downloadProgress = -1.0f;
    co_return pass.failedAt;
}

// ---- full update -----------------------------------------------------------------------------

eng::Routine VersionManager::GetVesionLog(int32_t listVersion, bool completeAfter) {
    if (LogoPanel* p = Panel()) {
        p->nowState = LogoPanel::StateFullList;
        p->SetAbout(DevozazTools::GetLanguage(-41105));
    }
    const std::string url = DownloadData::GetVersionLogPath(listVersion);
    ParsedUpdateList list;
    while (true) {
        FetchedText got = co_await FetchText(url);
        if (got.error.empty()) {
            list = ParseUpdateList(got.text);
            if (list.ok()) break;
            got.error = "malformed list: " + list.error;
        }
        eng::Log::Error(got.error + "  " + url);
        if (!ShouldRetry("the full list")) co_return;
        co_await eng::WaitSeconds(RetryDelay);
    }
    attempts = 0;
    AnalysisVersionLog(list.entries);
    if (LogoPanel* p = Panel()) {
        p->ShowVersion(true);
        ReportProgress();
        p->nowState = LogoPanel::StateFullDownload;
    }
    eng::Analytics::CustomEvent("DownloadVersionData", {{"timed", "begin"}});
    StartRoutine(DownloadVersionData(completeAfter), "Update");
}

void VersionManager::AnalysisVersionLog(const std::vector<UpdateData>& entries) {
    needDown.clear();
    maxSize = 0;
    nowSize = 0;
    // One transaction for the whole look-up: each read alone would take and drop the store's lock.
    eng::Settings::Transaction together(eng::Settings::Current());
    for (const UpdateData& e : entries) {
        if (IsCurrent(e)) continue;
        needDown.push_back(e);
        maxSize += e.size;
    }
}

eng::Routine VersionManager::DownloadVersionData(bool completeAfter) {
    nowSize = 0;
    const size_t failedAt = co_await FetchPass(0, false);
    if (failedAt != static_cast<size_t>(-1)) {
        nowSize = 0;
        if (!ShouldRetry("the resource download")) co_return;
        co_await eng::WaitSeconds(RetryDelay);
        // The pass starts again; entries fetched so far are passed over.
        StartRoutine(DownloadVersionData(completeAfter), "Update");
        co_return;
    }
    nowUd = {};
    if (LogoPanel* p = Panel()) p->ShowVersion(false);
    isInit = true;
    SaveManager::Save("isInit", 1);
    eng::Analytics::CustomEvent("DownloadVersionData", {{"timed", "end"}});
    if (completeAfter)
        UpdateComplete();
    else
        VersionCheck();
}

// ---- patch update ----------------------------------------------------------------------------

eng::Routine VersionManager::GetUpdateLog(std::vector<int32_t> listVersions) {
    if (LogoPanel* p = Panel()) p->nowState = LogoPanel::StatePatchLists;
    nowSize = 0;
    maxSize = 0;
    needDown.clear();
    if (!listVersions.empty()) {
        if (LogoPanel* p = Panel()) {
            p->SetAbout(DevozazTools::GetLanguage(-40868));
            p->SetLabel("0%");
        }
        for (size_t k = 0; k < listVersions.size(); ++k) {
            if (LogoPanel* p = Panel()) p->SetLabel(std::to_string(Percent(k + 1, listVersions.size())) + "%");
            const std::string url = DownloadData::GetUpdateLogPath(listVersions[k]);
            FetchedText got = co_await FetchText(url);
            ParsedUpdateList list;
            if (got.error.empty()) {
                list = ParseUpdateList(got.text);
                if (!list.ok()) got.error = "malformed list: " + list.error;
            }
            if (!got.error.empty()) {
                eng::Log::Error("UDE: " + url + " " + got.error);
                if (!ShouldRetry("the patch lists")) co_return;
                co_await eng::WaitSeconds(RetryDelay);
                StartRoutine(GetUpdateLog(listVersions), "Update");
                co_return;
            }
            AnalysisUpdateLog(list.entries);
        }
        attempts = 0;
    }
    if (LogoPanel* p = Panel()) p->nowState = LogoPanel::StatePatchDownload;
    eng::Analytics::CustomEvent("DownloadUpdateBegin", {{"timed", "begin"}});
    StartRoutine(DownloadUpdate(), "Update");
}

void VersionManager::AnalysisUpdateLog(const std::vector<UpdateData>& entries) {
    eng::Settings::Transaction together(eng::Settings::Current());
    for (const UpdateData& e : entries) {
        auto it = std::find_if(needDown.begin(), needDown.end(), [&](const UpdateData& d) { return d.name == e.name; });
        if (it != needDown.end()) maxSize -= it->size;
        if (IsCurrent(e)) {
            // A later list supersedes an earlier one: its entry being current also retires the
            // older entry of that name.
            if (it != needDown.end()) needDown.erase(it);
            continue;
        }
        maxSize += e.size;
        if (it != needDown.end())
            *it = e;
        else
            needDown.push_back(e);
    }
}

eng::Routine VersionManager::DownloadUpdate() {
    if (LogoPanel* p = Panel()) p->SetAbout(DevozazTools::GetLanguage(-40870));
    Debuger::Log("更新总大小" + std::to_string(maxSize));
    nowSize = 0;
    if (LogoPanel* p = Panel()) p->SetPrograss(0.0f, static_cast<float>(maxSize / 1024));
    size_t from = 0;
    while (true) {
        const size_t failedAt = co_await FetchPass(from, true);
        if (failedAt == static_cast<size_t>(-1)) break;
        if (!ShouldRetry("the patch download")) co_return;
        co_await eng::WaitSeconds(RetryDelay);
        // The failed entry again; those after it that were kept meanwhile are passed over.
        from = failedAt;
        nowSize = 0;
        for (size_t i = 0; i < from; ++i) nowSize += needDown[i].size;
    }
    nowUd = {};
    eng::Analytics::CustomEvent("DownloadUpdateBegin", {{"timed", "end"}});
    UpdateComplete();
}

} // namespace Devozaz
