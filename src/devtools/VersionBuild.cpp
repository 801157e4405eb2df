/*
 * Runs the version and bundle builds from the command line. VersionCommand parses the arguments
 * into options and hands them to BuildVersion, which checks the versions, builds the bundles into
 * the build output, lets NewVersionView make the version folder from them and packs the tables
 * last. Reasons for failure travel up as text, and the two commands turn them into a message on
 * err and an exit code. BundleCommand is a shorter path that packs a single bundle without any
 * version.
 */
#include "src/devtools/VersionBuild.h"

#include <algorithm>
#include <ostream>

#include "engine/platform/Files.h"
#include "engine/util/Text.h"
#include "src/config/TableArchive.h"
#include "src/devtools/BundleBuild.h"
#include "src/devtools/NewVersionView.h"
#include "src/update/ResourceVersion.h"

namespace fs = std::filesystem;

namespace Devozaz {

namespace {

// Both commands return 2 for a command line they cannot use and 1 when the work itself fails.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Starts from a fresh result, so a failed build reports no counts and no folder even if files were
// already written.
VersionBuildResult Failed(std::string why) {
    VersionBuildResult r;
    r.error = std::move(why);
    return r;
}

// Refuses a version whose folder number belongs to another one as well: 1.0.100000 gives 1000000 +
// 100000 = 1100000, which is the folder of 1.1.0.
std::optional<ResourceVersion> PublishableVersion(const std::string& text, std::string& why) {
    auto v = ResourceVersion::Parse(text);
    if (!v) {
        why = "version \"" + text + "\" is not three dot-separated numbers";
        return std::nullopt;
    }
    if (!v->HasUniqueFolder()) {
        // a.b.c names the folder a * 1000000 + b * 100000 + c, so 1.10.0 would land on 2.0.0.
        why = "version " + text + " cannot be published: its folder number " + std::to_string(v->CacheVersion()) +
              " is not unique (the second number must stay below 10 and the third below 100000)";
        return std::nullopt;
    }
    return v;
}

} // namespace

// Reads all tables into memory before the archive is written, so an unreadable table leaves an
// existing archive as it was. Both error and count may be null, and count is set on success alone.
bool PackTables(const fs::path& folder, const fs::path& archive, size_t* count, std::string* error) {
    if (!eng::Files::IsDirectory(folder)) {
        if (error)
            *error = folder.string() + " is not a folder";
        return false;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& name : eng::Files::List(folder)) {
        fs::path path = folder / name;
        // The comparison is case-sensitive, so a file ending in .XML is skipped. The entry is
        // named after the file without its extension.
        if (path.extension() != ".xml" || path.stem().empty() || !eng::Files::IsFile(path))
            continue;
        auto text = eng::Files::ReadText(path, error);
        if (!text)
            return false;
        entries.emplace_back(path.stem().string(), std::move(*text));
    }
    if (entries.empty()) {
        if (error)
            *error = folder.string() + " holds no NAME.xml table";
        return false;
    }
    if (!eng::Files::MakeDirs(archive.parent_path()) ||
        !eng::Files::WriteAtomic(archive, TableArchive::Pack(entries, 9), error))
        return false;
    if (count)
        *count = entries.size();
    return true;
}

// The version, base and folder checks come before the first write, so a request refused by them
// changes nothing on disk. Then bundles, version folder and tables follow in this order, and a
// failure on the way leaves the output of the earlier steps in place.
VersionBuildResult BuildVersion(const VersionBuildOptions& options) {
    std::string why;
    auto version = PublishableVersion(options.version, why);
    if (!version)
        return Failed(why);
    std::optional<ResourceVersion> base;
    if (options.base) {
        base = PublishableVersion(*options.base, why);
        if (!base)
            return Failed(why);
        // Devices walk patch lists by the third number only; across a first or second number they
        // take the full list, so a patch on a base of another line could never be reached.
        if (!base->SameLine(*version))
            return Failed("version " + options.version + " cannot build on base " + *options.base +
                          ": a new first or second number starts a new base (build it without --base)");
        // An equal version is refused too, because the patch would go into the folder of its own
        // base.
        if (!(*base < *version))
            return Failed("version " + options.version + " must be newer than its base " + *options.base);
    }
    // By default the archive takes the cache version as its name, so the tables of 1.2.3 go to
    // XML/1200003.zip.
    std::string tableVersion = options.tableVersion.empty() ? std::to_string(version->CacheVersion()) : options.tableVersion;
    if (options.tables && !DownloadData::IsSafeName(tableVersion))
        return Failed("table version \"" + tableVersion + "\" is not a plain name");

    NewVersionView view;
    view.pathInput = options.out;
    view.platform = options.platform;
    // A base build has no separate base: baseInput is then the version itself, and GetBasePath and
    // target are the same folder.
    view.baseInput = base ? base->ToString() : version->ToString();
    view.newInput = version->ToString();
    fs::path target = view.GetVersionPath(version->CacheVersion());
    if (base && !eng::Files::IsDirectory(*view.GetBasePath()))
        return Failed("the base version " + view.GetBasePath()->string() + " does not exist (build it first, without --base)");
    if (eng::Files::IsDirectory(target) && !options.overwrite)
        return Failed((base ? "version " + options.version : std::string("the base version")) + " already exists in " +
                      target.string() + " (--overwrite replaces it)");

    // The bundles have to be in the build output first, since both CreateBaseVersion and
    // CreateNewVersion take them from there.
    auto built = BundleBuild::BuildAll(options.sources, view.GetRootVersionPath(), options.platform, &why);
    if (!built)
        return Failed(why);

    VersionBuildResult result;
    result.bundles = built->size();
    result.versionFolder = target;
    if (!base) {
        if (!view.CreateBaseVersion(&why))
            return Failed(why);
        result.packaged = view.packageHashDic.size();
        result.listed = view.baseHashDic.size();
    } else {
        if (!view.CreateNewVersion(&why))
            return Failed(why);
        result.listed = view.newHashDic.size();
        result.changed = view.updateHashDic.size();
    }
    // If packing fails here the version folder is already finished, so running the same command
    // again needs --overwrite.
    if (options.tables) {
        fs::path archive = options.out / "XML" / (tableVersion + ".zip");
        if (!PackTables(*options.tables, archive, nullptr, &why))
            return Failed("tables: " + why);
        result.tableArchive = archive;
    }
    result.ok = true;
    return result;
}

int VersionCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const char* usage = "version: expected \"build SRC OUT --version a.b.c [--base a.b.c] [--platform Android|IOS|PC] "
                        "[--tables DIR] [--table-version ID] [--overwrite]\"\n";
    if (args.size() < 3 || args[0] != "build") {
        err << usage;
        return kExitUsage;
    }
    VersionBuildOptions options;
    options.sources = args[1];
    options.out = args[2];
    for (size_t i = 3; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option in last place has no value to take and falls through to the final branch,
        // which adds "without a value" to the message. When an option is repeated, its last value
        // counts.
        bool hasValue = i + 1 < args.size();
        if (a == "--overwrite") {
            options.overwrite = true;
        } else if (a == "--version" && hasValue) {
            options.version = args[++i];
        } else if (a == "--base" && hasValue) {
            options.base = args[++i];
        } else if (a == "--tables" && hasValue) {
            options.tables = fs::path(args[++i]);
        } else if (a == "--table-version" && hasValue) {
            options.tableVersion = args[++i];
        } else if (a == "--platform" && hasValue) {
            auto p = DownloadData::PlatformFromName(args[++i]);
            if (!p) {
                // The increment above has already moved on to the value, so args[i] is the unknown
                // platform name and not the option.
                err << "version build: unknown platform \"" << args[i] << "\"\n";
                return kExitUsage;
            }
            options.platform = *p;
        } else {
            err << "version build: unexpected \"" << a << "\"" << (a.rfind("--", 0) == 0 && !hasValue ? " without a value" : "")
                << "\n";
            return kExitUsage;
        }
    }
    if (options.version.empty()) {
        err << "version build: --version is required\n";
        return kExitUsage;
    }
    VersionBuildResult r = BuildVersion(options);
    if (!r.ok) {
        err << "version build: " << r.error << "\n";
        return kExitFailed;
    }
    out << "built " << r.bundles << " bundles into " << r.versionFolder.string() << ": ";
    if (options.base)
        out << r.listed << " listed, " << r.changed << " changed against " << *options.base;
    else
        out << r.packaged << " packaged, " << r.listed << " downloaded";
    out << "\n";
    if (r.tableArchive)
        out << "tables packed into " << r.tableArchive->string() << "\n";
    return kExitOk;
}

// Packs one source folder into one bundle. Its dependencies are not built here: each name is
// checked, turned into a bundle file name in lower case and passed to Write. The checks run before
// the output folder is created, so a bad dependency name leaves nothing behind.
int BundleCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "bundle: expected \"SRC_FOLDER OUT_FOLDER\"\n";
        return kExitUsage;
    }
    std::string why;
    auto source = BundleBuild::ReadSource(args[0], &why);
    if (!source) {
        err << "bundle: " << why << "\n";
        return kExitFailed;
    }
    std::vector<std::string> dependencyFiles;
    for (const std::string& d : source->dependencies) {
        if (!DownloadData::IsSafeName(d)) {
            err << "bundle: dependency \"" << d << "\" is not a plain name\n";
            return kExitFailed;
        }
        dependencyFiles.push_back(eng::ToLower(BundleBuild::FileName(d)));
    }
    if (!eng::Files::MakeDirs(args[1])) {
        err << "bundle: cannot create " << args[1] << "\n";
        return kExitFailed;
    }
    auto built = BundleBuild::Write(*source, args[1], dependencyFiles, &why);
    if (!built) {
        err << "bundle: " << why << "\n";
        return kExitFailed;
    }
    out << "packed " << source->name << " (" << source->content.assets.size() << " assets, "
        << source->content.templates.size() << " templates) into " << built->file.string() << "\n";
    return kExitOk;
}

} // namespace Devozaz
