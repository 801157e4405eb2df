/*
 * Builds the addresses and paths of bundles, tables, version files and notices from a root, a
 * version folder, a platform folder and a file name. Builders that take a name pass it through
 * CheckName first and return an empty string when it is refused, so callers must treat an empty
 * result as a failure. The roots and the platform are read from the static fields at each call, so
 * a change of server affects later addresses but not those already built.
 */
#include "src/update/DownloadData.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/util/Text.h"
#include "src/app/GameData.h"
#include "src/config/ValueTool.h"

namespace Devozaz {

namespace {

// Limits the length of an accepted name and also how much of a refused one is written to the log.
constexpr size_t kMaxNameBytes = 200;

std::string PackageRoot() { return eng::Paths::PackageDir().string() + "/"; }

// Checks the form of the text, not its int32 range: "-12" and "0042" pass, while "", "-" and "+1"
// do not. That is enough to keep a slash or a dot out of the version folder.
bool IsDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    if (text.empty() || text.size() > 11)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool CheckName(std::string_view name, std::string_view what) {
    if (DownloadData::IsSafeName(name))
        return true;
    eng::Log::Error(std::string(what) + ": refused name \"" + std::string(name.substr(0, kMaxNameBytes)) + "\"");
    return false;
}

std::string Platform() { return std::string(DownloadData::PlatformName(DownloadData::nowPlatform)); }

} // namespace

std::string_view DownloadData::PlatformName(PlatformType platform) {
    switch (platform) {
    case PlatformType::Android: return "Android";
    case PlatformType::IOS: return "IOS";
    case PlatformType::PC: return "PC";
    }
    return "Android";
}

// The match is exact, case included: "PC" is found, "pc" gives nullopt.
std::optional<DownloadData::PlatformType> DownloadData::PlatformFromName(std::string_view name) {
    for (PlatformType p : {PlatformType::Android, PlatformType::IOS, PlatformType::PC})
        if (PlatformName(p) == name)
            return p;
    return std::nullopt;
}

bool DownloadData::IsSafeName(std::string_view name) {
    // Slashes, colons and spaces fail the character test below; this test adds what that one would
    // let through, such as ".hidden" and "a..b".
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '.' ||
        name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

// Refuses without logging; GetDownPath has logged a bad name before it gets here.
std::string DownloadData::BundleFileName(std::string_view name) {
    if (!IsSafeName(name))
        return {};
    return eng::ToLower(name) + std::string(PACKAGE);
}

std::string DownloadData::GetDownPath(std::string_view name, bool online, std::string_view version) {
    if (!CheckName(name, "GetDownPath"))
        return {};
    // An empty version is allowed and leaves the version folder out, as for packaged files.
    // GetDownPath("Role_1", true, "42") on Android gives DownServer, then "42/Android/role_1" and
    // PACKAGE.
    if (!version.empty() && !IsDecimal(version)) {
        eng::Log::Error("GetDownPath: refused version \"" + std::string(version.substr(0, kMaxNameBytes)) + "\"");
        return {};
    }
    std::string path = online ? DownServer : PackageRoot();
    if (!version.empty())
        path += std::string(version) + "/";
    return path + Platform() + "/" + BundleFileName(name);
}

std::string DownloadData::GetXmlPath(std::string_view name, bool online) {
    if (!CheckName(name, "GetXmlPath"))
        return {};
    return (online ? DownServer : PackageRoot()) + "XML/" + std::string(name) + std::string(XML);
}

std::string DownloadData::GetVersionLogPath(int32_t version) {
    return DownServer + std::to_string(version) + "/" + Platform() + "/" + std::string(VERSION);
}

std::string DownloadData::GetUpdateLogPath(int32_t version) {
    return DownServer + std::to_string(version) + "/" + Platform() + "/" + std::string(UPDATE);
}

// Unlike GetDownPath, this keeps the case of the name.
std::string DownloadData::GetListedBundlePath(std::string_view name, int32_t version) {
    if (!CheckName(name, "GetPath"))
        return {};
    return DownServer + std::to_string(version) + "/" + Platform() + "/" + std::string(name) + std::string(PACKAGE);
}

std::string DownloadData::GetNoticePath() {
    int32_t version = 0;
    // A version that cannot be converted ends in a log line and an empty address, not in an
    // exception for the caller.
    try {
        version = ValueTool::GetCacheVersion(GameData::version);
    } catch (const ValueToolError& e) {
        eng::Log::Error(std::string("GetNoticePath: ") + e.what());
        return {};
    }
    return DownServer + std::to_string(version) + "/" + Platform() + "/" + std::string(NOTICE);
}

std::string DownloadData::GetUpPath(PlatformType platform, std::string_view name) {
    if (!CheckName(name, "GetUpPath"))
        return {};
    std::string platformName(PlatformName(platform));
    if (isLocal) {
        std::string folder = PackageRoot() + platformName;
        // Created here so that the tool can write the returned file straight away.
        if (!eng::Files::IsDirectory(folder))
            eng::Files::MakeDirs(folder);
        return folder + "/" + std::string(name) + std::string(PACKAGE);
    }
    return UpdateServer + platformName + "/" + std::string(name) + std::string(PACKAGE);
}

std::string DownloadData::GetXmlUpPath(std::optional<std::string_view> name) {
    // No name and an empty name differ: nullopt gives the version file, while "" is refused by
    // CheckName.
    if (!name)
        return UpdateServer + "XML/" + std::string(VERSION);
    if (!CheckName(*name, "GetXmlUpPath"))
        return {};
    return UpdateServer + "XML/" + std::string(*name) + ".zip";
}

} // namespace Devozaz
