#pragma once
// The bundle build: turns bundle sources into bundle files. A source is a folder; its files are
// the bundle's assets, named by their file name without extension:
//   NAME.ppm                 a texture (binary P6 or text P3, at most 255 per channel; the
//                            file's first row is y 0)
//   NAME.pam                 a texture with alpha (P7, TUPLTYPE RGB_ALPHA, MAXVAL 255)
//   NAME.atlas               an atlas, JSON: {"name": "...", "sprites": [{"name", "width",
//                            "height", "border": [left, right, top, bottom]}]}
//   NAME.wav                 a sound clip (16-bit PCM)
//   NAME.txt .xml .json .bytes   a text asset
// and an optional bundle.json: {"name": "...", "templates": [...], "dependencies": [...]}
// (the bundle's name, default the folder's name; the templates it provides; the bundles it needs
// loaded first). Each bundle is written as FILE + PACKAGE with a readable FILE + PACKAGE +
// ".manifest" beside it; a whole build also writes the platform's manifest bundle, named after
// the platform folder, that holds the dependencies of every bundle.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/BundleFile.h"
#include "src/update/DownloadData.h"

namespace Devozaz {

struct BundleSource {
    std::string name;
    std::vector<std::string> dependencies; // bundle names, as written
    eng::res::BundleContent content;
};

struct BuiltBundle {
    std::string name;
    std::filesystem::path file;         // the bundle file
    std::filesystem::path manifestFile; // its readable manifest
};

class BundleBuild {
public:
    BundleBuild() = delete;

    // The base name of a bundle's file: the name in lower case, as the loader asks for it, except
    // the table bundle "Xml", which the resource update knows by that exact name.
    static std::string FileStem(std::string_view bundleName);
    static std::string FileName(std::string_view bundleName) { return FileStem(bundleName) + std::string(DownloadData::PACKAGE); }

    // Reads one source folder; none with the reason in error for a bad name, an unknown or broken
    // asset file, a nested folder or a malformed bundle.json.
    static std::optional<BundleSource> ReadSource(const std::filesystem::path& folder, std::string* error);

    // Writes the bundle file and its manifest into outFolder (which must exist). dependencyFiles
    // are the bundle files of every level it needs, for the readable manifest.
    static std::optional<BuiltBundle> Write(const BundleSource& source, const std::filesystem::path& outFolder,
                                            const std::vector<std::string>& dependencyFiles, std::string* error);

    // Every folder of sourceRoot becomes a bundle in outFolder, plus the platform's manifest
    // bundle. Bundle files and manifests left in outFolder by an earlier build that this one no
    // longer makes are removed. Fails for a name used twice, an unknown dependency or a cycle.
    static std::optional<std::vector<BuiltBundle>> BuildAll(const std::filesystem::path& sourceRoot,
                                                            const std::filesystem::path& outFolder,
                                                            DownloadData::PlatformType platform, std::string* error);
};

} // namespace Devozaz
