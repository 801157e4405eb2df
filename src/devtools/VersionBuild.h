#pragma once
// "version build" and "bundle": the developer tool's commands that make a resource-server tree
// from bundle sources, and one bundle from one source folder.
//
// version build SRC OUT --version a.b.c [--base a.b.c] [--platform Android|IOS|PC]
//               [--tables DIR] [--table-version ID] [--overwrite]
// builds every bundle source folder of SRC into OUT/PLATFORM (the build output), then the base
// version (no --base) or a new version on the given base, as OUT/CACHE_VERSION/PLATFORM, and,
// with --tables, the packed table archive OUT/XML/ID.zip of DIR's NAME.xml files (ID defaults to
// the version's cache version number). OUT is then the resource server's root.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "src/update/DownloadData.h"

namespace Devozaz {

struct VersionBuildOptions {
    std::filesystem::path sources;
    std::filesystem::path out;
    std::string version;
    std::optional<std::string> base;
    DownloadData::PlatformType platform = DownloadData::PlatformType::Android;
    std::optional<std::filesystem::path> tables;
    std::string tableVersion; // empty: the version's cache version number
    bool overwrite = false;   // replace a version folder that exists already
};

struct VersionBuildResult {
    bool ok = false;
    std::string error;
    std::filesystem::path versionFolder;
    size_t bundles = 0;   // bundle files in the build output
    size_t packaged = 0;  // base: bundles in the package
    size_t listed = 0;    // records of the version's full list
    size_t changed = 0;   // new version: records of the patch list
    std::optional<std::filesystem::path> tableArchive;
};

VersionBuildResult BuildVersion(const VersionBuildOptions& options);

// Packs a sorted folder of NAME.xml files into a table archive file.
bool PackTables(const std::filesystem::path& folder, const std::filesystem::path& archive, size_t* count,
                std::string* error);

// The command lines; args are the words after the verb. Exit codes 0 done, 1 failed, 2 usage.
int VersionCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int BundleCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace Devozaz
