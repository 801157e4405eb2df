/*
 * Compares the files of one platform folder with the history saved beside them and writes the
 * merged result back. GetNowInfo picks the platform and loads the history into nowHash and
 * allVersion; GetNewInfo then hashes the folder into newHash and leaves there just what differs by
 * MD5. Save joins both maps, writes the history and then the full list, and ends by loading the
 * history again. The calls must come in that order, with Add as the gate: a scan with findings
 * raises it, and Save refuses without it.
 */
#include "src/devtools/VersionView.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/util/Text.h"
#include "src/app/GameData.h"
#include "src/config/ValueTool.h"
#include "src/devtools/DeveloperSwitch.h"
#include "src/devtools/MD5.h"

namespace fs = std::filesystem;

namespace Devozaz {

namespace {

bool Fail(const std::string& why) {
    eng::Log::Error("VersionView: " + why);
    return false;
}

// The whole text must be one number that fits T: "12" gives 12, while "", "12a" and a value too
// large for T give nullopt. With an unsigned T, "-1" is refused too.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The share is named with Windows separators; the desktop file system takes forward ones.
fs::path ToPath(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return fs::path(text);
}

// A name without a dot comes back whole, because substr then gets npos as its length.
std::string FirstPart(const std::string& name) { return name.substr(0, name.find('.')); }

// The text between the first and the second "."; empty for a name without one.
std::string SecondPart(const std::string& name) {
    size_t dot = name.find('.');
    if (dot == std::string::npos)
        return {};
    size_t next = name.find('.', dot + 1);
    return name.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
}

// Judges by the second part, not the last one, and by exact case: "shop.xml.bak" counts as XML,
// "shop.v2.xml" does not.
bool IsXml(const std::string& name) { return SecondPart(name) == "xml"; }

// Cuts the fraction off: 1572864 bytes are 1.5 MiB and give 1. The float arithmetic is meant for
// the summary text, not for exact sizes.
int64_t MiB(int64_t bytes) { return static_cast<int64_t>(static_cast<float>(bytes) * (1.0f / 1048576.0f)); }

std::string Summary(const std::map<std::string, HashData>& files) {
    int64_t total = 0;
    int32_t xml = 0;
    int32_t bundles = 0;
    for (const auto& [name, data] : files) {
        total += data.size;
        (IsXml(name) ? xml : bundles) += 1;
    }
    return "文件总数:" + std::to_string(files.size()) + " 总大小:" + std::to_string(MiB(total)) +
           "    xml数量:" + std::to_string(xml) + "    资源包数量:" + std::to_string(bundles);
}

std::string Names(const std::map<std::string, HashData>& files) {
    std::string out;
    for (const auto& [name, data] : files)
        out += name + "\n";
    return out;
}

bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// ---- Paths -----------------------------------------------------------------------------------

std::string VersionView::PlatformName() const { return std::string(DownloadData::PlatformName(nowPlatform)); }

// SearchPath "host\share\" becomes "//host/share/" plus the platform name. The leading slashes are
// added here, so SearchPath must come without them, while CRCPath below has to bring its own.
fs::path VersionView::PlatformFolder() const { return ToPath("\\\\" + SearchPath + PlatformName() + "/"); }
fs::path VersionView::HistoryPath() const { return ToPath("//" + SearchPath + PlatformName() + "/" + PlatformName()); }
fs::path VersionView::FullListPath() const { return ToPath("//" + SearchPath + PlatformName() + "/Version"); }
fs::path VersionView::CRCListPath() const { return ToPath(CRCPath + PlatformName() + "/CRC"); }

bool VersionView::IsPublishedFolder() const {
    // The trailing slash of PlatformFolder leaves an empty last component. It has to go first, or
    // parent_path would just drop the slash and the platform name would be tested in place of the
    // folder above it.
    fs::path folder = PlatformFolder().lexically_normal();
    if (folder.filename().empty())
        folder = folder.parent_path();
    // Matches the layout by name alone: in "/pub/100200/Android" the folder above the platform is
    // all digits. Otherwise the contents of the folder decide.
    if (IsNumber(folder.parent_path().filename().string()))
        return true;
    return eng::Files::IsDirectory(folder / std::string(NewVersionView::PACKAGERES)) ||
           eng::Files::Exists(folder / "Update");
}

// ---- Showing the history ---------------------------------------------------------------------

bool VersionView::GetNowInfo(int32_t type) {
    if (!DeveloperToolsOn("VersionView"))
        return false;
    // Checked before any member is touched, so a wrong number leaves the state of the platform
    // shown before as it was.
    if (type < 0 || type > static_cast<int32_t>(DownloadData::PlatformType::PC))
        return Fail("no platform " + std::to_string(type));
    // Load only adds to nowHash and allVersion, so the previous platform's data must be gone
    // before it runs. newHash may keep old entries: with Add false Save refuses them, and the next
    // scan clears them.
    Add = false;
    nowHash.clear();
    allVersion.clear();
    nowPlatform = static_cast<DownloadData::PlatformType>(type);
    nowInfo.clear();
    Info.clear();
    newText.clear();
    nowText.clear();
    return Load();
}

bool VersionView::Load() {
    LoadP = HistoryPath();
    // A folder without a history is a valid start: nowHash stays empty, and a scan then reports
    // every file it takes as new.
    if (!eng::Files::Exists(LoadP))
        return true;
    std::string why;
    auto text = eng::Files::ReadText(LoadP, &why);
    if (!text)
        return Fail("cannot read " + LoadP.string() + ": " + why);
    for (std::string line : eng::Split(*text, '\n')) {
        // With Windows line ends the "\r" would stick to the last CRC of the line, and ParseNumber
        // would refuse it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Lines are kept as read, empty ones included, because Save writes the file anew from
        // allVersion.
        allVersion.push_back(line);
        if (line.empty())
            continue;
        std::vector<std::string> fields = eng::Split(line, ',');
        // Ten fields are two records; eleven make the whole file unreadable rather than shift the
        // fields of the records that follow.
        if (fields.size() % 5 != 0)
            return Fail(LoadP.string() + ": a record does not have five fields");
        for (size_t i = 0; i < fields.size(); i += 5) {
            auto size = ParseNumber<int64_t>(fields[i + 2]);
            auto version = ParseNumber<int32_t>(fields[i + 3]);
            auto crc = ParseNumber<uint32_t>(fields[i + 4]);
            if (!size || !version || !crc)
                return Fail(LoadP.string() + ": bad number in the record of " + fields[i]);
            if (fields[i].find('.') == std::string::npos)
                return Fail(LoadP.string() + ": file name without extension: " + fields[i]);
            HashData record;
            record.name = fields[i];
            record.MD5 = fields[i + 1];
            record.size = *size;
            record.version = *version;
            record.CRC = *crc;
            // A later record of the same name replaces the earlier one, so reading from top to
            // bottom ends with the latest state. std::move is only a cast here, so the name is
            // still intact when it serves as the key.
            nowHash[record.name] = std::move(record);
        }
    }
    nowText = Names(nowHash);
    nowInfo = "当前版本 " + Summary(nowHash);
    Info = nowInfo;
    return true;
}

// ---- Scanning --------------------------------------------------------------------------------

bool VersionView::GetNewInfo() {
    if (!DeveloperToolsOn("VersionView"))
        return false;
    // The save offer belongs to the scan that found something; a new scan withdraws it first.
    Add = false;
    newHash.clear();
    newInfo.clear();
    // GetVersionInfo puts every file it accepts into newHash; CompareData then takes out the
    // unchanged ones. The comparison needs the nowHash that GetNowInfo loaded.
    if (!GetVersionInfo(PlatformFolder()) || !CompareData())
        return false;
    newText.clear();
    if (newHash.empty()) {
        newText = kNothingNew;
        return true;
    }
    Add = true;
    // The targets are fixed for the folder just scanned; Save writes to them without working them
    // out again.
    SaveP = HistoryPath();
    SaveP2 = FullListPath();
    newText = Names(newHash);
    newInfo = "<color=green>最新版本 " + Summary(newHash) + "</color>";
    Info = nowInfo + "\n" + newInfo;
    return true;
}

bool VersionView::GetVersionInfo(const fs::path& root) {
    for (const std::string& name : eng::Files::List(root)) {
        fs::path file = root / name;
        // The history and the full list have no dot in their names, so the scan does not take the
        // tool's own output for content.
        if (!eng::Files::IsFile(file) || name.find('.') == std::string::npos ||
            name.find("Xml") != std::string::npos)
            continue;
        std::string why;
        auto md5 = MD5::getMd5Hash(file, &why);
        std::error_code ec;
        auto size = fs::file_size(file, ec);
        // One unreadable file stops the scan, since skipping it would pass off an incomplete list
        // as complete. The size means nothing when ec is set, so ec is tested before it is used.
        if (!md5 || ec)
            return Fail("cannot read " + file.string() + (why.empty() ? "" : ": " + why));
        HashData record;
        record.name = name;
        record.MD5 = *md5;
        record.size = static_cast<int64_t>(size);
        if (!newHash.emplace(name, std::move(record)).second)
            return Fail(name + " found twice in " + root.string());
    }
    return true;
}

bool VersionView::CompareData() {
    // Only the MD5 decides; size and version are not compared. A file that has left the folder is
    // not noticed, and its old record lives on in Save's merged set.
    for (auto it = newHash.begin(); it != newHash.end();) {
        auto old = nowHash.find(it->first);
        if (old != nowHash.end() && old->second.MD5 == it->second.MD5)
            it = newHash.erase(it);
        else
            ++it;
    }
    try {
        // GetCacheVersion throws on a malformed version; the callers expect false, so the
        // exception ends here.
        GameData::cacheVersion = ValueTool::GetCacheVersion(GameData::version);
    } catch (const ValueToolError& e) {
        return Fail("bad client version \"" + GameData::version + "\": " + e.what());
    }
    for (auto& [name, record] : newHash) {
        record.type = nowHash.count(name) ? HashDataType::Correct : HashDataType::Add;
        // Integer division: a cache version of 1234567 gives 12. Unchanged files keep the version
        // of their old record.
        record.version = GameData::cacheVersion / 100000;
    }
    return true;
}

// ---- Saving ----------------------------------------------------------------------------------

bool VersionView::LoadCRC() {
    // Emptied first, so that a failed load does not leave another platform's CRCs behind.
    tempCRC.clear();
    std::string why;
    auto crc = NewVersionView::LoadCRC(CRCListPath(), &why);
    if (!crc)
        return Fail("CRC list: " + why);
    tempCRC = std::move(*crc);
    return true;
}

bool VersionView::Save() {
    if (!DeveloperToolsOn("VersionView"))
        return false;
    if (!Add)
        return Fail("nothing new or changed to save; scan the folder first");
    if (IsPublishedFolder())
        return Fail(PlatformFolder().string() +
                    " is laid out like a published version folder; its lists are the version builder's");
    if (!LoadCRC())
        return false;
    // Starts from the old state and lets the scan's records win, so a changed file appears once,
    // with its new MD5, size and version.
    std::map<std::string, HashData> merged = nowHash;
    for (const auto& [name, record] : newHash)
        merged[name] = record;

    std::string missing;
    // An empty result has two meanings: a bundle without a CRC, which sets missing, or nothing but
    // XML files. That is why missing is tested before the emptiness of the lines.
    auto historyLine = [&](const std::map<std::string, HashData>& files) {
        std::string line;
        for (const auto& [name, record] : files) {
            if (IsXml(name) || FirstPart(name) == "Xml")
                continue;
            // The CRC list is keyed by the name up to the first dot: "hero.ab" is looked up as
            // "hero". The CRC written comes from this list even for unchanged files, not from the
            // old record.
            auto crc = tempCRC.find(FirstPart(name));
            if (crc == tempCRC.end()) {
                missing = FirstPart(name);
                return std::string();
            }
            line += name + "," + record.MD5 + "," + std::to_string(record.size) + "," +
                    std::to_string(record.version) + "," + std::to_string(crc->second) + ",";
        }
        // Commas stand between records only; Load counts fields in fives.
        if (!line.empty())
            line.pop_back();
        return line;
    };
    std::string changedLine = historyLine(newHash);
    std::string mergedLine = missing.empty() ? historyLine(merged) : std::string();
    if (!missing.empty())
        return Fail(missing + " is not in the CRC list " + CRCListPath().string() + "; nothing saved");
    if (changedLine.empty() || mergedLine.empty())
        return Fail("nothing to save but XML files; nothing saved");

    // The merged line goes last, because on reading the last record of a name wins.
    allVersion.push_back(changedLine);
    allVersion.push_back(mergedLine);
    std::string history;
    for (const std::string& line : allVersion)
        history += line + "\n";
    std::string why;
    if (!eng::Files::WriteAtomic(SaveP, history, &why))
        return Fail("cannot write " + SaveP.string() + ": " + why);

    std::string full;
    // A size of 205823 stays out; 205824 goes in and is written as 201, its size in KiB.
    for (const auto& [name, record] : merged) {
        std::string first = FirstPart(name);
        if (IsXml(name) || record.size < kFullListMinSize || first.find("Icon_l") != std::string::npos ||
            first == "Xml")
            continue;
        // at() cannot throw here: historyLine has already found a CRC for every merged file that
        // passes the XML tests.
        full += first + "," + std::to_string(record.size / 1024) + "," + std::to_string(record.version) + "," +
                std::to_string(tempCRC.at(first)) + ",";
    }
    // Also keeps pop_back below from running on an empty string, which would be undefined.
    if (full.empty())
        return Fail("the full list would be empty; " + SaveP2.string() + " keeps its content");
    full.pop_back();
    allVersion.assign(1, full);
    if (!eng::Files::WriteAtomic(SaveP2, full + "\n", &why))
        return Fail("cannot write " + SaveP2.string() + ": " + why);
    // Reading the history back makes the saved state the new basis and withdraws Add, so the same
    // findings are not appended twice.
    return GetNowInfo(static_cast<int32_t>(nowPlatform));
}

} // namespace Devozaz
