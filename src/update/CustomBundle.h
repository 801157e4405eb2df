#pragma once
// CustomBundle: the shared record of a bundle loaded through the manifest (the requested one and
// each bundle it depends on), with a reference count, the records it needs loaded first and a
// least-recently-used limit. Records live from their first request until RealUnload (by the
// limit, at the end of a batch when nobody holds them, by UnloadBundle or by UnloadAll).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/config/comparers/LowerStringComparer.h"

namespace eng::res {
class Bundle;
}

namespace Devozaz {

class CustomBundle {
public:
    using Record = std::shared_ptr<CustomBundle>;
    using RecordMap = std::unordered_map<std::string, Record, LowerStringComparer, LowerStringComparer>;

    // Every record, by name ignoring case.
    static RecordMap& sharedBundleList();
    // Lower-case names in order of last request, oldest first.
    static std::vector<std::string>& bundleNameList();
    // Records tolerated before unreferenced ones are unloaded.
    static inline int32_t CACHEMAX = 10;

    std::shared_ptr<eng::res::Bundle> bundle;
    int32_t refCount = 1;
    std::vector<Record> dependences; // empty: none
    std::string bundleName;
    bool isDownloaded = false;

    // The record of name, moved to the newest place: one more reference on an existing record,
    // else a new one holding dependences. Then enforces the limit.
    static Record GetCustomBundle(std::string_view name, std::vector<Record> dependences = {});
    // The limit check, then the record of name or null.
    static Record GetHasCustomBundle(std::string_view name);
    // The record of name or null, touching nothing.
    static Record Find(std::string_view name);
    // While more than CACHEMAX names are listed, unloads the oldest records nobody holds,
    // passing over at most CACHEMAX held ones; warns when the list stays over the limit.
    static void CheckCacheBundleCount();
    // RealUnload(false) of every record whose count fell below 1.
    static void UnLoadNoRef();
    // Unloads every record's bundle and forgets every record.
    static void UnloadAll(bool deep);
    // RealUnload of the record's dependences and then of the record, whatever their counts.
    static void UnloadBundle(std::string_view name, bool deep);

    void SetBundle(std::shared_ptr<eng::res::Bundle> loaded);
    // No dependences, or every one loaded.
    bool IsDependencesComplated() const;
    // One reference less here and, recursively, on each dependence; then forgets them. The
    // bundle itself stays loaded.
    void Unload(bool deep);
    // Unloads the bundle (deep: with every object loaded from it) and forgets the record.
    void RealUnload(bool deep);
};

} // namespace Devozaz
