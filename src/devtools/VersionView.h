#pragma once
// The developer version tool. It works directly on one platform folder of the development share:
// it shows what the folder's saved history lists, scans the folder for new and changed files, and
// saves the history (file named like the platform) together with a full list "Version".
//
// History: text lines of five-field records (name with extension, MD5, size in bytes, version,
// CRC), all joined by commas; each save appends the records of the new and changed files and then
// those of the whole merged set, so the last line is the complete state.
// Full list "Version": one line of four-field records (name without extension, size in KiB,
// version, CRC). Its units differ from the version builder's lists, so it is never written into a
// folder laid out like a published version (BUILD_ROOT/CACHE_VERSION/PLATFORM).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "src/devtools/NewVersionView.h"
#include "src/update/DownloadData.h"

// UNC root of the share that holds the platforms' CRC lists; a setting of the build.
#ifndef DEVOZAZ_CRC_PATH
#define DEVOZAZ_CRC_PATH "\\\\devshare\\crc\\"
#endif

namespace Devozaz {

class VersionView {
public:
    // Files smaller than this stay out of the full list (the package carries them).
    static constexpr int64_t kFullListMinSize = 205824;
    static constexpr const char* kNothingNew = "-______________-";

    std::string CRCPath = DEVOZAZ_CRC_PATH;
    std::string SearchPath; // host and share path, no leading slashes, ending with a separator
    DownloadData::PlatformType nowPlatform = DownloadData::PlatformType::Android;

    std::string nowText, newText, Info;
    std::string nowInfo, newInfo;
    bool Add = false; // the save control is offered
    std::map<std::string, HashData> nowHash;
    std::map<std::string, HashData> newHash;
    std::vector<std::string> allVersion;
    std::map<std::string, uint32_t> tempCRC;
    std::filesystem::path SaveP, SaveP2, LoadP;

    // Each returns false, with the reason logged at error level, when it stopped on an error or
    // the build has no developer switch.
    bool GetNowInfo(int32_t type);
    bool Load();
    bool GetNewInfo();
    bool GetVersionInfo(const std::filesystem::path& root);
    bool CompareData();
    bool Save();
    bool LoadCRC();

    std::filesystem::path PlatformFolder() const;
    std::filesystem::path HistoryPath() const;
    std::filesystem::path FullListPath() const;
    std::filesystem::path CRCListPath() const;

private:
    std::string PlatformName() const;
    // True when the platform folder is laid out like a folder the client downloads lists from.
    bool IsPublishedFolder() const;
};

} // namespace Devozaz
