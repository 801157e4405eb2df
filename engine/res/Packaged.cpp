/*
 * Turns resource paths into files under the package folder and reads them. Both lookups go through
 * FileOf and IsFile first, so a path that leaves the package and a missing file end alike as none,
 * without a log line.
 */
#include "engine/res/Packaged.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/res/Atlas.h"
#include "engine/res/BundleFile.h"

namespace eng::res {
namespace {

// The package file of a resource path and kind; none when the path would leave the package.
std::optional<std::filesystem::path> FileOf(std::string_view path, std::string_view extension) {
    // "Atlas/NewMainAtlas" with ".atlas" becomes Atlas/NewMainAtlas.atlas under the package
    // folder.
    return Paths::SafeJoin(Paths::PackageDir(), std::string(path) + std::string(extension));
}

// The error_code overload makes a failed status query read as "not a file" instead of throwing.
bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

} // namespace

std::shared_ptr<ui::Atlas> Packaged::LoadAtlas(std::string_view path) {
    std::optional<std::filesystem::path> file = FileOf(path, kAtlasExtension);
    if (!file || !IsFile(*file))
        return nullptr;
    // Shared by the read and the decode, so the log gives the reason of whichever failed.
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = Files::ReadAll(*file, &why);
    std::shared_ptr<ui::Atlas> atlas = bytes ? BundleFile::DecodeAtlas(*bytes, &why) : nullptr;
    if (!atlas)
        Log::Error("packaged atlas " + std::string(path) + ": " + why);
    return atlas;
}

std::optional<std::string> Packaged::FontName(std::string_view path) {
    std::optional<std::filesystem::path> file = FileOf(path, kFontExtension);
    if (!file || !IsFile(*file))
        return std::nullopt;
    return file->stem().string();
}

} // namespace eng::res
