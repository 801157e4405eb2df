#pragma once
// The developer version builder. From the bundles that the bundle build wrote for one platform
// (the build output, BUILD_ROOT/PLATFORM) it makes the version folders that the resource server
// publishes, BUILD_ROOT/CACHE_VERSION/PLATFORM:
//   - a base version: the bundles of a release split into those packaged with the application
//     (sub-folder "Package") and those downloaded, each part with its full list "Version";
//   - a new version on a base: the bundles changed against the base, the full list "Version" of
//     every bundle the client downloads for it, the patch list "Update" of the changed ones, and
//     a copy of the base's package list.
// Lists are one line of comma-separated records of four fields: name, size in bytes, the cache
// version number of the folder that serves the file, and the file's CRC-32.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/update/DownloadData.h"
#include "src/update/ResourceVersion.h"

namespace Devozaz {

enum class HashDataType { None = 0, Add = 1, Correct = 2 };

struct HashData {
    std::string name; // the bundle file's name without extension
    std::string MD5;
    int64_t size = 0;
    HashDataType type = HashDataType::None;
    int32_t version = 0; // cache version number of the folder that serves the file
    uint32_t CRC = 0;    // CRC-32 of the file; 0 for a list record that gives none

    bool operator==(const HashData&) const = default;
};

// Records by bundle name in the order they were entered; a record entered again keeps its place.
class HashMap {
public:
    void Set(HashData record);
    HashData* Find(std::string_view name);
    const HashData* Find(std::string_view name) const;
    void Erase(std::string_view name);
    void Clear();
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    std::vector<HashData>::iterator begin() { return items.begin(); }
    std::vector<HashData>::iterator end() { return items.end(); }
    std::vector<HashData>::const_iterator begin() const { return items.begin(); }
    std::vector<HashData>::const_iterator end() const { return items.end(); }

private:
    std::vector<HashData> items;
    std::unordered_map<std::string, size_t> index;
};

class NewVersionView {
public:
    static constexpr std::string_view PACKAGERES = "Package";
    // Packaging rule of a base: files whose name holds "icon_l" always; others below this size,
    // without "CRC" in their name, while the packaged total is below kPackageBudget.
    static constexpr int64_t kPackagedFileLimit = 256000;
    static constexpr int64_t kPackageBudget = 41943040;

    std::string baseInput;                // base version text a.b.c
    std::string newInput;                 // new version text a.b.c
    std::filesystem::path pathInput;      // build root
    DownloadData::PlatformType platform = DownloadData::PlatformType::Android;

    HashMap packageHashDic, baseHashDic, newHashDic, updateHashDic;

    // The build output: build root / platform.
    std::filesystem::path GetRootVersionPath() const;
    // build root / cache version / platform.
    std::filesystem::path GetVersionPath(int32_t cacheVersion) const;
    std::optional<std::filesystem::path> GetVersionPath(std::string_view versionText) const;
    std::optional<std::filesystem::path> GetBasePath() const { return GetVersionPath(baseInput); }
    std::optional<std::filesystem::path> GetNewVersionPath() const { return GetVersionPath(newInput); }
    static std::filesystem::path PackagePath(const std::filesystem::path& versionFolder) {
        return versionFolder / PACKAGERES;
    }

    // Builds the base version of baseInput. False, with the reason in error, when a file cannot
    // be read, copied or written; files already written stay.
    bool CreateBaseVersion(std::string* error);
    // Builds newInput on the base baseInput. False, with the reason in error, for a broken list,
    // a file that cannot be read, copied or written, or a record whose file no folder serves (no
    // list is written then).
    bool CreateNewVersion(std::string* error);

    // Every bundle file directly in root, in name order, into map; every record carries the
    // cache version number of baseInput (isBaseVersion) or of newInput.
    bool GetVersionInfo(const std::filesystem::path& root, HashMap& map, bool isBaseVersion, std::string* error);
    static std::string GetVersionString(const HashMap& map);
    // The "Version" list of root into map. A missing file is logged and leaves map unchanged.
    static bool ReadVersionFile(const std::filesystem::path& root, HashMap& map, std::string* error);
    // The records of a list's text; none with the reason in error for a malformed text.
    static std::optional<std::vector<HashData>> ParseList(std::string_view text, std::string* error);
    // A checksum list: lines "name,crc"; lines of another field count are skipped; a name
    // listed twice is an error.
    static std::optional<std::map<std::string, uint32_t>> LoadCRC(const std::filesystem::path& path, std::string* error);

private:
    std::optional<int32_t> CacheVersionOf(std::string_view text, std::string* error) const;
    bool CopyBundle(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& file,
                    std::string* error) const;
    std::vector<std::string> BundleFiles(const std::filesystem::path& folder) const;
};

} // namespace Devozaz
