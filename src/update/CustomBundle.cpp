/*
 * Keeps one shared record per bundle name in a map and the same names, in lower case, in a list
 * ordered by last request. A request adds a reference and moves the name to the newest end; Unload
 * takes references back without freeing anything. The freeing is left to RealUnload, which the
 * limit check, UnLoadNoRef and UnloadBundle call, and to UnloadAll.
 */
#include "src/update/CustomBundle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/res/Bundle.h"
#include "engine/util/Text.h"

namespace Devozaz {

CustomBundle::RecordMap& CustomBundle::sharedBundleList() {
    static RecordMap list;
    return list;
}

std::vector<std::string>& CustomBundle::bundleNameList() {
    static std::vector<std::string> list;
    return list;
}

namespace {

// Erasing before appending keeps each name in the list once, with the oldest request at the front.
void MoveToNewest(const std::string& lower) {
    auto& names = CustomBundle::bundleNameList();
    std::erase(names, lower);
    names.push_back(lower);
}

// The pointer comparison keeps a newer record of the same name in the map. The erase can drop the
// map's share of this record, so whoever calls RealUnload holds a Record of its own until it
// returns.
void Forget(const CustomBundle& record) {
    std::string lower = eng::ToLower(record.bundleName);
    std::erase(CustomBundle::bundleNameList(), lower);
    auto& list = CustomBundle::sharedBundleList();
    auto it = list.find(record.bundleName);
    if (it != list.end() && it->second.get() == &record) list.erase(it);
}

} // namespace

CustomBundle::Record CustomBundle::GetCustomBundle(std::string_view name, std::vector<Record> dependences) {
    std::string lower = eng::ToLower(name);
    MoveToNewest(lower);
    auto& list = sharedBundleList();
    Record record;
    if (auto it = list.find(name); it != list.end()) {
        record = it->second;
        ++record->refCount;
    } else {
        record = std::make_shared<CustomBundle>();
        record->bundleName = std::string(name);
        record->dependences = std::move(dependences);
        list.emplace(record->bundleName, record);
    }
    // A new record starts with one reference, so this check passes over it.
    CheckCacheBundleCount();
    return record;
}

CustomBundle::Record CustomBundle::GetHasCustomBundle(std::string_view name) {
    CheckCacheBundleCount();
    return Find(name);
}

CustomBundle::Record CustomBundle::Find(std::string_view name) {
    auto& list = sharedBundleList();
    auto it = list.find(name);
    return it == list.end() ? nullptr : it->second;
}

void CustomBundle::CheckCacheBundleCount() {
    auto& names = bundleNameList();
    const size_t max = static_cast<size_t>(std::max<int32_t>(CACHEMAX, 0));
    size_t i = 0;
    int32_t passed = 0;
    // With CACHEMAX 10 and 12 names, of which the oldest is held and the next two are not, i moves
    // to 1, both unheld ones go from that place, and the loop ends at 10 names.
    while (names.size() > max && i < names.size()) {
        Record record = Find(names[i]);
        if (!record) {
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i)); // a name without a record
            continue;
        }
        if (record->refCount <= 0) {
            record->RealUnload(false); // also takes the name out, so i stays
            continue;
        }
        ++i;
        if (++passed >= CACHEMAX) break;
    }
    if (names.size() > max)
        eng::Log::Warning("bundle cache count exceeds its maximum " + std::to_string(passed));
}

void CustomBundle::UnLoadNoRef() {
    // Collected first, because RealUnload erases from the map being walked.
    std::vector<Record> unused;
    for (const auto& [name, record] : sharedBundleList())
        if (record->refCount < 1) unused.push_back(record);
    for (const Record& record : unused) record->RealUnload(false);
}

void CustomBundle::UnloadAll(bool deep) {
    for (const auto& [name, record] : sharedBundleList())
        if (record->bundle) record->bundle->Unload(deep);
    sharedBundleList().clear();
    bundleNameList().clear();
}

void CustomBundle::UnloadBundle(std::string_view name, bool deep) {
    Record record = Find(name);
    if (!record) return;
    std::vector<Record> dependences = record->dependences;
    for (const Record& d : dependences) d->RealUnload(deep);
    record->RealUnload(deep);
}

void CustomBundle::SetBundle(std::shared_ptr<eng::res::Bundle> loaded) {
    bundle = std::move(loaded);
    isDownloaded = true;
    CheckCacheBundleCount();
}

bool CustomBundle::IsDependencesComplated() const {
    return std::all_of(dependences.begin(), dependences.end(),
                       [](const Record& d) { return d && d->isDownloaded; });
}

void CustomBundle::Unload(bool deep) {
    --refCount;
    // The list is moved out before the recursion, so a second Unload of this record does not lower
    // the dependences' counts again.
    std::vector<Record> held = std::move(dependences);
    dependences.clear();
    for (const Record& d : held) d->Unload(deep);
}

void CustomBundle::RealUnload(bool deep) {
    if (bundle) {
        bundle->Unload(deep);
        bundle.reset();
    }
    Forget(*this);
}

} // namespace Devozaz
