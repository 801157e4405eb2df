#pragma once
// Where resources come from: the resource server's root, the platform folder, the fixed file
// names and the builders of every address the loader, the version check, the resource update and
// the table store fetch. Addresses are plain text; the download cache reads those that point into
// the packaged-files folder and fetches the others.
//
// Names that come from outside (bundle names from lists, table names) must be plain file names:
// letters, digits, '_', '-' and '.', not starting with '.', without "..". A builder given any
// other name returns an empty address (logged), which every fetch refuses, so no list entry can
// reach outside the folder it belongs to.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/res/BundleFile.h"

// The resource server's root until the version reply names it; ends with "/".
#ifndef DEVOZAZ_DOWN_SERVER
#define DEVOZAZ_DOWN_SERVER "http://127.0.0.1:8080/"
#endif
// The development upload area that the developer tools fill; ends with "/".
#ifndef DEVOZAZ_UPDATE_SERVER
#define DEVOZAZ_UPDATE_SERVER "//devshare/devozaz/Upload/"
#endif

namespace Devozaz {

class DownloadData {
public:
    DownloadData() = delete;

    enum class PlatformType { Android = 0, IOS = 1, PC = 2 };

    static constexpr std::string_view PACKAGE = eng::res::kBundleExtension;
    static constexpr std::string_view XML = ".xml";
    static constexpr std::string_view VERSION = "Version";
    static constexpr std::string_view UPDATE = "Update";
    static constexpr std::string_view NOTICE = "Notice.txt";
    static constexpr std::string_view XMLFloder = "/XML/";
    static inline std::string UpdateServer = DEVOZAZ_UPDATE_SERVER;

    static inline std::string DownServer = DEVOZAZ_DOWN_SERVER;
    static inline PlatformType nowPlatform = PlatformType::Android;
    static inline bool isLocal = false;

    // The folder name of a platform: "Android", "IOS", "PC".
    static std::string_view PlatformName(PlatformType platform);
    static std::optional<PlatformType> PlatformFromName(std::string_view name);
    // Whether a name from outside may become part of an address or a path.
    static bool IsSafeName(std::string_view name);
    // The file name of a bundle as the server and the cache keep it: the name in lower case and
    // PACKAGE. Empty for an unsafe name.
    static std::string BundleFileName(std::string_view name);

    // root + version + "/" + platform + "/" + name in lower case + PACKAGE; root is DownServer
    // online, else the packaged-files folder + "/"; no version part for an empty version.
    static std::string GetDownPath(std::string_view name, bool online, std::string_view version);
    // (DownServer online, else the packaged-files folder + "/") + "XML/" + name + ".xml".
    static std::string GetXmlPath(std::string_view name, bool online);
    // DownServer + version + "/" + platform + "/Version", and "/Update".
    static std::string GetVersionLogPath(int32_t version);
    static std::string GetUpdateLogPath(int32_t version);
    // DownServer + version + "/" + platform + "/" + name + PACKAGE, the name as a list gives it.
    static std::string GetListedBundlePath(std::string_view name, int32_t version);
    // DownServer + cache version of GameData.version + "/" + platform + "/Notice.txt".
    static std::string GetNoticePath();
    // Upload side of the developer tools (the packaged-files folder when isLocal, whose platform
    // folder is created when missing).
    static std::string GetUpPath(PlatformType platform, std::string_view name);
    // UpdateServer + "XML/" + name + ".zip"; "XML/Version" for no name.
    static std::string GetXmlUpPath(std::optional<std::string_view> name);
};

} // namespace Devozaz
