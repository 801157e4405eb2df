/*
 * Turns the build output of one platform into version folders and writes and reads the lists that
 * describe them. In both builds bundle files become HashMap records, are copied with their
 * manifests where needed, and end up in lists written after the copying. CreateNewVersion starts
 * from the lists an earlier build left on disk, so GetVersionString and ParseList must agree on
 * one format. pathInput, platform, baseInput and, for a new version, newInput have to be set
 * before a build; each build clears the maps it fills.
 */
#include "src/devtools/NewVersionView.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/res/BundleFile.h"
#include "engine/util/Md5.h"
#include "engine/util/Text.h"

namespace fs = std::filesystem;

namespace Devozaz {

namespace {

// Logs the reason before moving it into error, which may be null. The constant false lets bool
// functions end in one statement. Functions that return an optional must return nullopt
// themselves: in CacheVersionOf a returned false would become an optional holding 0.
bool Fail(std::string* error, std::string why) {
    eng::Log::Error(why);
    if (error)
        *error = std::move(why);
    return false;
}

// The number must fill the whole trimmed text and fit T. For uint32_t "12" gives 12, while "12x",
// "-1", an empty text and "4294967296" give nullopt.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = eng::Trim(text);
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string Ext() { return std::string(DownloadData::PACKAGE); }

} // namespace

// ---- HashMap ---------------------------------------------------------------------------------

void HashMap::Set(HashData record) {
    auto it = index.find(record.name);
    if (it != index.end()) {
        items[it->second] = std::move(record);
        return;
    }
    // The key is copied and the position taken before the move and the push_back: afterwards
    // record.name may be empty and items.size() is one too high.
    index.emplace(record.name, items.size());
    items.push_back(std::move(record));
}

// The pointer leads into the items vector, so a Set that appends, an Erase or a Clear can leave it
// dangling. The name must not be changed through it, as the index is keyed by it.
HashData* HashMap::Find(std::string_view name) {
    auto it = index.find(std::string(name));
    return it == index.end() ? nullptr : &items[it->second];
}

const HashData* HashMap::Find(std::string_view name) const {
    auto it = index.find(std::string(name));
    return it == index.end() ? nullptr : &items[it->second];
}

void HashMap::Erase(std::string_view name) {
    auto it = index.find(std::string(name));
    if (it == index.end())
        return;
    // Records behind the erased one move down a place, so the index is rebuilt: after erasing b
    // from a, b, c the position of c changes from 2 to 1.
    items.erase(items.begin() + static_cast<ptrdiff_t>(it->second));
    index.clear();
    for (size_t i = 0; i < items.size(); ++i)
        index.emplace(items[i].name, i);
}

void HashMap::Clear() {
    items.clear();
    index.clear();
}

// ---- Paths -----------------------------------------------------------------------------------

fs::path NewVersionView::GetRootVersionPath() const {
    return pathInput / std::string(DownloadData::PlatformName(platform));
}

// Version 1.2.3 has the cache version 1 * 1000000 + 2 * 100000 + 3 = 1200003, so its folder is
// pathInput/1200003/PLATFORM.
fs::path NewVersionView::GetVersionPath(int32_t cacheVersion) const {
    return pathInput / std::to_string(cacheVersion) / std::string(DownloadData::PlatformName(platform));
}

std::optional<fs::path> NewVersionView::GetVersionPath(std::string_view versionText) const {
    auto v = ResourceVersion::Parse(versionText);
    if (!v)
        return std::nullopt;
    return GetVersionPath(v->CacheVersion());
}

std::optional<int32_t> NewVersionView::CacheVersionOf(std::string_view text, std::string* error) const {
    auto v = ResourceVersion::Parse(text);
    if (!v) {
        Fail(error, "version \"" + std::string(text) + "\" is not three dot-separated numbers");
        return std::nullopt;
    }
    return v->CacheVersion();
}

std::vector<std::string> NewVersionView::BundleFiles(const fs::path& folder) const {
    std::vector<std::string> out;
    std::string ext = Ext();
    // The size test drops a file named just like the extension, whose bundle name would be empty.
    // Manifests end in .manifest and are not returned; CopyBundle adds them by name.
    for (const std::string& name : eng::Files::List(folder))
        if (name.size() > ext.size() && name.ends_with(ext) && eng::Files::IsFile(folder / name))
            out.push_back(name);
    return out;
}

// A bundle and its manifest belong together, so a missing manifest fails the copy. The bundle is
// written first and stays in the target folder in that case.
bool NewVersionView::CopyBundle(const fs::path& from, const fs::path& to, const std::string& file,
                                std::string* error) const {
    for (const std::string& name : {file, file + ".manifest"}) {
        std::string why;
        auto bytes = eng::Files::ReadAll(from / name, &why, eng::res::BundleFile::kMaxInflatedBody);
        if (!bytes || !eng::Files::WriteAtomic(to / name, *bytes, &why))
            return Fail(error, "cannot copy " + (from / name).string() + ": " + why);
    }
    return true;
}

// ---- Lists -----------------------------------------------------------------------------------

bool NewVersionView::GetVersionInfo(const fs::path& root, HashMap& map, bool isBaseVersion, std::string* error) {
    // The number comes from the input texts, not from root: the build output has no version in its
    // path. CreateNewVersion later replaces it for unchanged bundles.
    auto version = CacheVersionOf(isBaseVersion ? baseInput : newInput, error);
    if (!version)
        return false;
    std::string ext = Ext();
    for (const std::string& file : BundleFiles(root)) {
        std::string why;
        auto bytes = eng::Files::ReadAll(root / file, &why, eng::res::BundleFile::kMaxInflatedBody);
        if (!bytes)
            return Fail(error, "cannot read " + (root / file).string() + ": " + why);
        HashData record;
        record.name = file.substr(0, file.size() - ext.size());
        if (!DownloadData::IsSafeName(record.name))
            return Fail(error, "bundle file name \"" + file + "\" is not a plain name");
        // The map is not cleared here, so a name left over from an earlier scan also ends this
        // one.
        if (map.Find(record.name))
            return Fail(error, "bundle \"" + record.name + "\" occurs twice in " + root.string());
        record.MD5 = eng::Md5::Of(*bytes);
        record.size = static_cast<int64_t>(bytes->size());
        record.version = *version;
        record.CRC = eng::res::Crc32(*bytes);
        map.Set(std::move(record));
    }
    return true;
}

std::string NewVersionView::GetVersionString(const HashMap& map) {
    std::string out;
    for (const HashData& r : map) {
        if (!out.empty())
            out += ",";
        out += r.name + "," + std::to_string(r.size) + "," + std::to_string(r.version) + "," + std::to_string(r.CRC);
    }
    return out;
}

std::optional<std::vector<HashData>> NewVersionView::ParseList(std::string_view text, std::string* error) {
    std::vector<HashData> out;
    // GetVersionString turns an empty map into an empty text, so that text has to read back as an
    // empty list before fields are counted.
    if (eng::Trim(text).empty())
        return out;
    std::vector<std::string> fields = eng::Split(text, ',');
    if (fields.size() % 4 != 0) {
        Fail(error, "list has " + std::to_string(fields.size()) + " fields, not a multiple of four");
        return std::nullopt;
    }
    // Records have no separator of their own and are regrouped by counting: fields 0 to 3 are
    // record 1, fields 4 to 7 record 2. One malformed record rejects the whole list.
    for (size_t i = 0; i < fields.size(); i += 4) {
        HashData r;
        r.name = std::string(eng::Trim(fields[i]));
        auto size = ParseNumber<int32_t>(fields[i + 1]);
        auto version = ParseNumber<int32_t>(fields[i + 2]);
        auto crc = ParseNumber<uint32_t>(fields[i + 3]);
        if (!DownloadData::IsSafeName(r.name) || !size || *size < 0 || !version || !crc) {
            Fail(error, "list record " + std::to_string(i / 4 + 1) + " (\"" + r.name + "\") is malformed");
            return std::nullopt;
        }
        r.size = *size;
        r.version = *version;
        r.CRC = *crc;
        out.push_back(std::move(r));
    }
    return out;
}

bool NewVersionView::ReadVersionFile(const fs::path& root, HashMap& map, std::string* error) {
    fs::path file = root / std::string(DownloadData::VERSION);
    // A missing list counts as an empty one, so CreateNewVersion goes on and publishes a bundle
    // found in neither list as changed. A list that exists but cannot be read or parsed is a
    // failure.
    if (!eng::Files::IsFile(file)) {
        eng::Log::Error("Version 文件不存在：" + file.string());
        return true;
    }
    std::string why;
    auto text = eng::Files::ReadText(file, &why);
    if (!text)
        return Fail(error, "cannot read " + file.string() + ": " + why);
    auto records = ParseList(*text, &why);
    if (!records)
        return Fail(error, file.string() + ": " + why);
    for (HashData& r : *records)
        map.Set(std::move(r));
    return true;
}

std::optional<std::map<std::string, uint32_t>> NewVersionView::LoadCRC(const fs::path& path, std::string* error) {
    std::string why;
    auto text = eng::Files::ReadText(path, &why);
    if (!text) {
        Fail(error, "cannot read " + path.string() + ": " + why);
        return std::nullopt;
    }
    std::map<std::string, uint32_t> out;
    for (const std::string& line : eng::Split(*text, '\n')) {
        std::vector<std::string> fields = eng::Split(eng::Trim(line), ',');
        // A blank line lands here too. Once a line has two fields, a CRC that does not fit
        // uint32_t fails the whole file.
        if (fields.size() != 2)
            continue;
        auto crc = ParseNumber<uint32_t>(fields[1]);
        std::string name(eng::Trim(fields[0]));
        if (!crc) {
            Fail(error, path.string() + ": bad CRC for " + name);
            return std::nullopt;
        }
        if (!out.emplace(name, *crc).second) {
            Fail(error, path.string() + ": " + name + " is listed twice");
            return std::nullopt;
        }
    }
    return out;
}

// ---- Builds ----------------------------------------------------------------------------------

bool NewVersionView::CreateBaseVersion(std::string* error) {
    auto basePath = GetBasePath();
    if (!basePath)
        return Fail(error, "version \"" + baseInput + "\" is not three dot-separated numbers");
    baseHashDic.Clear();
    packageHashDic.Clear();
    fs::path output = GetRootVersionPath();
    fs::path packagePath = PackagePath(*basePath);
    if (!eng::Files::MakeDirs(*basePath) || !eng::Files::MakeDirs(packagePath))
        return Fail(error, "cannot create " + packagePath.string());

    // The total is tested before a file is added, so the last one may overshoot the budget: at
    // 41900000 bytes a file of 200000 is still packaged and makes 42100000, after which only
    // icon_l files are. Those count towards the total as well, so the order of the files decides
    // which small ones fit.
    int64_t packaged = 0;
    for (const std::string& file : BundleFiles(output)) {
        std::error_code ec;
        auto length = static_cast<int64_t>(fs::file_size(output / file, ec));
        if (ec)
            return Fail(error, "cannot read " + (output / file).string());
        bool inPackage = file.find("icon_l") != std::string::npos ||
                         (length < kPackagedFileLimit && file.find("CRC") == std::string::npos &&
                          packaged < kPackageBudget);
        if (!CopyBundle(output, inPackage ? packagePath : *basePath, file, error))
            return false;
        if (inPackage)
            packaged += length;
    }
    // The lists are made from the copies in the two folders, so sizes and CRCs describe the
    // published files. Both lists carry the cache version of the base, although the packaged files
    // lie one folder deeper.
    if (!GetVersionInfo(packagePath, packageHashDic, true, error) ||
        !GetVersionInfo(*basePath, baseHashDic, true, error))
        return false;
    std::string why;
    if (!eng::Files::WriteAtomic(*basePath / std::string(DownloadData::VERSION), GetVersionString(baseHashDic), &why) ||
        !eng::Files::WriteAtomic(packagePath / std::string(DownloadData::VERSION), GetVersionString(packageHashDic), &why))
        return Fail(error, "cannot write a list: " + why);
    return true;
}

// Compares each bundle of the build output by MD5 with the copy that the base refers to. An equal
// one keeps the number of the folder that already serves it; a different or new one is copied and
// gets the new number. From 1.0.0 to 1.0.1 an unchanged bundle stays at 1000000 and a changed one
// is listed with 1000001.
bool NewVersionView::CreateNewVersion(std::string* error) {
    auto basePath = GetBasePath();
    auto newPath = GetNewVersionPath();
    auto newVersion = CacheVersionOf(newInput, error);
    if (!basePath || !newPath || !newVersion)
        return Fail(error, "versions \"" + baseInput + "\" and \"" + newInput + "\" must be three dot-separated numbers");
    packageHashDic.Clear();
    baseHashDic.Clear();
    newHashDic.Clear();
    updateHashDic.Clear();
    fs::path basePackage = PackagePath(*basePath);
    if (!ReadVersionFile(*basePath, baseHashDic, error) || !ReadVersionFile(basePackage, packageHashDic, error) ||
        !GetVersionInfo(GetRootVersionPath(), newHashDic, false, error))
        return false;
    if (!eng::Files::MakeDirs(*newPath))
        return Fail(error, "cannot create " + newPath->string());

    fs::path output = GetRootVersionPath();
    // Names are collected and erased after the loop, because Erase shifts the records and would
    // invalidate the iterators in use.
    std::vector<std::string> removal;
    for (HashData& record : newHashDic) {
        std::string file = record.name + Ext();
        std::optional<std::string> reference;
        bool foundInPackage = false;
        if (const HashData* base = baseHashDic.Find(record.name)) {
            // The record's version may be older than baseInput: if the base was itself a patch,
            // its unchanged bundles still lie in the folder that first published them.
            fs::path old = GetVersionPath(base->version) / file;
            if (eng::Files::IsFile(old)) {
                reference = eng::Md5::OfFile(old);
            } else {
                // Nothing to compare with: publish the current file as changed, so that the list
                // never names a file that no folder serves.
                eng::Log::Error("旧版本资源不存在！请检查资源完整性！" + old.string());
            }
        }
        // The base's own file is what devices on the base hold, so it is the reference whenever
        // there is one; the packaged copy only for bundles the base does not serve (a base built
        // on an earlier patch lists the packaged bundles that changed since).
        if (const HashData* package = packageHashDic.Find(record.name); package && !reference) {
            fs::path folder = GetVersionPath(package->version);
            for (const fs::path& candidate : {PackagePath(folder) / file, folder / file})
                if (eng::Files::IsFile(candidate)) {
                    reference = eng::Md5::OfFile(candidate);
                    foundInPackage = true;
                    break;
                }
        }
        if (reference && *reference == record.MD5) {
            // An unchanged packaged bundle needs no download, so it leaves the full list. In the
            // other branch the reference can only have come from the base's list, so Find returns
            // a record there.
            if (foundInPackage) {
                record.version = packageHashDic.Find(record.name)->version;
                removal.push_back(record.name);
            } else {
                record.version = baseHashDic.Find(record.name)->version;
            }
        } else {
            if (!CopyBundle(output, *newPath, file, error))
                return false;
            record.version = *newVersion;
            updateHashDic.Set(record);
        }
        // Tests copied and unchanged records alike before a list is written; a file in the Package
        // sub-folder counts as served too.
        fs::path served = GetVersionPath(record.version);
        if (!eng::Files::IsFile(served / file) && !eng::Files::IsFile(PackagePath(served) / file))
            return Fail(error, " 文件找不到 ，请检查资源完整 " + served.string() + "/" + file);
    }
    for (const std::string& name : removal)
        newHashDic.Erase(name);

    fs::path newPackage = PackagePath(*newPath);
    std::string why;
    if (!eng::Files::MakeDirs(newPackage))
        return Fail(error, "cannot create " + newPackage.string());
    // The package list is passed on byte for byte, so that a later build using this version as its
    // base finds it in the same place. If the base has none, an empty file is written, which reads
    // back as an empty list.
    fs::path basePackageList = basePackage / std::string(DownloadData::VERSION);
    std::optional<std::vector<uint8_t>> packageList =
        eng::Files::IsFile(basePackageList) ? eng::Files::ReadAll(basePackageList, &why) : std::vector<uint8_t>{};
    if (!packageList || !eng::Files::WriteAtomic(newPackage / std::string(DownloadData::VERSION), *packageList, &why))
        return Fail(error, "cannot copy the package list: " + why);
    if (!eng::Files::WriteAtomic(*newPath / std::string(DownloadData::VERSION), GetVersionString(newHashDic), &why) ||
        !eng::Files::WriteAtomic(*newPath / std::string(DownloadData::UPDATE), GetVersionString(updateHashDic), &why))
        return Fail(error, "cannot write a list: " + why);
    return true;
}

} // namespace Devozaz
