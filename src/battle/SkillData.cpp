/*
 * Turns skill table rows and their action scripts into SkillData records and caches them. A
 * request goes through Cached, which on a miss runs the constructor: InitData reads the row and
 * returns the script, ParseAction splits it into the release, function, result, special, camera
 * and audio parts, and GetDownloads gathers the effect names. Follow-up skills are built through
 * the same cache, so building is recursive, and the building list cuts chains that loop. Shared
 * hands out the cached record itself and must be treated as read-only, while Get gives a copy that
 * may be changed.
 */
#include "src/battle/SkillData.h"

#include "src/app/Debuger.h"
#include "src/battle/BuffData.h"
#include "src/battle/RecordPool.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/TableRead.h"
#include "src/update/DownloadManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

namespace Devozaz {
namespace {

constexpr XmlType kTable = XmlType::skillTemplate;

// The ids of the skills being built, outermost first: a follow-up naming one of them would
// build forever.
thread_local std::vector<int32_t> building;

// Keeps an id on the building list for one scope. The destructor also runs when a table error
// leaves InitData; a stale id left behind would make later builds cut a follow-up that loops
// nowhere.
struct BuildingGuard {
    explicit BuildingGuard(int32_t id) { building.push_back(id); }
    ~BuildingGuard() { building.pop_back(); }
    BuildingGuard(const BuildingGuard&) = delete;
    BuildingGuard& operator=(const BuildingGuard&) = delete;
};

// All that a built record depends on besides the tables: a different action text or big flag gives
// a different record for the same id and level.
struct CacheKey {
    int32_t id;
    int32_t level;
    bool big;
    std::string action;
    bool operator==(const CacheKey& o) const = default;
};

struct CacheKeyHash {
    size_t operator()(const CacheKey& k) const {
        // Every fighter of every set-up asks for its skills here: one hash and one compare
        // rather than a walk of string compares down a tree.
        const uint64_t ids = static_cast<uint64_t>(static_cast<uint32_t>(k.id)) << 32 |
                             static_cast<uint64_t>(static_cast<uint32_t>(k.level)) << 1 | (k.big ? 1 : 0);
        // For id 5, level 3 and big set, ids is 5 * 2^32 + 7. The odd multiplier spreads such
        // close values over all the bits, as std::hash of an integer may return it unchanged.
        const size_t h = std::hash<uint64_t>{}(ids * 0x9E3779B97F4A7C15ULL);
        return k.action.empty() ? h : h ^ std::hash<std::string>{}(k.action);
    }
};

struct Cache {
    uint64_t tables = 0; // the table store's change count the entries were read at
    // Handed out as they are by Shared, copied by Get; nothing writes into them once built.
    // Elements stay in place while the table grows, so a record handed out stays valid.
    std::unordered_map<CacheKey, std::shared_ptr<SkillData>, CacheKeyHash> entries;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Passes a pointer into the record, not a copy of its list, and null when the record has no list.
void QueueDownloads(const SkillData& sd) {
    if (DownloadManager* loader = DownloadManager::existing())
        loader->DownLoadSkill(sd.downloadList ? &*sd.downloadList : nullptr);
}

// Follow-ups of a cached skill, again for this battle: the loader forgets bundles between scenes.
void QueueFollowUps(const SkillData& sd) {
    if (!sd.nextSkills)
        return;
    for (const auto& next : *sd.nextSkills) {
        QueueDownloads(*next);
        // This recursion ends because ReadNextSkills leaves out any follow-up that leads back to a
        // skill it follows.
        QueueFollowUps(*next);
    }
}

// A script field by position; a missing one means the script was cut short.
class Fields {
public:
    // The parts are views into text, and section is a view too, so both must outlive this object.
    Fields(int32_t id, std::string_view section, std::string_view text, char sep)
        : id(id), section(section), parts(TableRead::Split(text, sep)) {}

    size_t size() const { return parts.size(); }
    std::string_view Text(size_t i) const {
        // Positions in the messages count from one, so index 3 is reported as field 4.
        if (i >= parts.size())
            throw TableDataError(TableRead::ContextOf(kTable, id, "action") + ": the " + std::string(section) +
                                 " section ends before field " + std::to_string(i + 1));
        return parts[i];
    }
    float Float(size_t i) const { return Parsed(TableRead::TryFloat(Text(i)), i, "a number"); }
    int32_t Int(size_t i) const { return Parsed(TableRead::TryInt(Text(i)), i, "a whole number"); }
    uint8_t Byte(size_t i) const {
        int32_t v = Int(i);
        // Without this check the cast would quietly turn 256 into 0, which would then pass for a
        // real kind.
        if (v < 0 || v > 255)
            Fail(i, "a byte");
        return static_cast<uint8_t>(v);
    }

private:
    template <class T>
    T Parsed(std::optional<T> v, size_t i, std::string_view want) const {
        if (!v)
            Fail(i, want);
        // Fail never returns, so this is reached only with a value.
        return *v;
    }
    // Indexes parts directly, which holds because callers have already been through Text(i), where
    // the index is checked.
    [[noreturn]] void Fail(size_t i, std::string_view want) const {
        throw TableDataError(TableRead::ContextOf(kTable, id, "action") + ": field " + std::to_string(i + 1) +
                             " of the " + std::string(section) + " section is \"" + std::string(parts[i]) +
                             "\", not " + std::string(want));
    }

    int32_t id;
    std::string_view section;
    std::vector<std::string_view> parts;
};

uint8_t ByteCell(std::string_view text, int32_t id, std::string_view column) {
    int32_t v = TableRead::IntCell(text, kTable, id, column);
    if (v < 0 || v > 255)
        throw TableDataError(TableRead::ContextOf(kTable, id, column) + ": not a byte");
    return static_cast<uint8_t>(v);
}

// "type|value|type|value..." into a new dictionary; an attribute named twice keeps its first value.
AttrDic CorrectionOf(std::string_view text, int32_t id, std::string_view column) {
    AttrDic d;
    std::vector<std::string_view> parts = TableRead::Split(text, '|');
    // A type left without a value at the end is ignored.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        int32_t t = TableRead::IntCell(parts[i], kTable, id, column);
        auto type = static_cast<AttributeType>(t);
        float v = TableRead::FloatCell(parts[i + 1], kTable, id, column);
        // The value is parsed before this test, so an unreadable number raises an error even in a
        // repeated attribute that would be dropped.
        if (d.Contains(type)) {
            eng::Log::Error(TableRead::ContextOf(kTable, id, column) + ": attribute " + std::to_string(t) +
                            " is listed twice; the first stays");
            continue;
        }
        d.Set(type, v);
    }
    return d;
}

} // namespace

// The order matters: InitData sets the id that the parsers put in their errors and clears the
// effect names they fill, and GetDownloads can only gather names once the script is parsed.
SkillData::SkillData(int32_t id, int32_t lv, bool big, std::string_view action) {
    effectColor = {0, 0, 0};
    isBig = big;
    std::string script = InitData(id, lv, action);
    ParseAction(script);
    GetDownloads();
}

// Reads the row alone: the script is dropped, so the release, function and other script parts stay
// unset and no download list is made.
SkillData::SkillData(int32_t id, int32_t lv) { InitData(id, lv, ""); }

namespace {

// The cached record, read and parsed on first use; the follow-ups' downloads queued on later uses.
const std::shared_ptr<SkillData>& Cached(int32_t id, int32_t lv, bool big, std::string_view action) {
    Cache& cache = TheCache();
    const uint64_t tables = XmlManager::xmlData().Changes();
    // Any change in the table store drops all entries at once, since a record cannot tell which
    // rows it was read from. Records already handed out live on through their shared pointers.
    if (cache.tables != tables) {
        cache.entries.clear();
        cache.tables = tables;
    }
    CacheKey key{id, lv, big, std::string(action)};
    auto it = cache.entries.find(key);
    if (it == cache.entries.end()) {
        // Built before it is inserted, because its follow-ups come back through this function and
        // add entries of their own. If building throws, nothing is stored and the next request
        // tries again.
        auto made = std::make_shared<SkillData>(id, lv, big, action);
        it = cache.entries.emplace(std::move(key), std::move(made)).first;
    } else {
        // Queues the follow-ups only; the skill's own list is left to the caller, as in
        // TriggleSkillAdd.
        QueueFollowUps(*it->second);
    }
    // The reference points into the table and dies when the entries are cleared, so callers copy
    // from it at once.
    return it->second;
}

} // namespace

std::shared_ptr<SkillData> SkillData::Get(int32_t id, int32_t lv, bool big, std::string_view action) {
    // The copy comes from the record pool and belongs to the caller, so writing its fields leaves
    // the cached record alone.
    return MakePooled<SkillData>(*Cached(id, lv, big, action));
}

// Uses the row's own script, as the action passed on is empty.
std::shared_ptr<SkillData> SkillData::Shared(int32_t id, int32_t lv, bool big) { return Cached(id, lv, big, {}); }

// Leaves the stored change count as it is, so the next request simply refills the table.
void SkillData::ClearCache() { TheCache().entries.clear(); }

size_t SkillData::CacheSize() { return TheCache().entries.size(); }

// Returns the script instead of parsing it, so a caller can take the row alone. An unknown id is
// logged and gives a record with just its id and level set, and an empty script, which ParseAction
// accepts.
std::string SkillData::InitData(int32_t id, int32_t lv, std::string_view action) {
    this->id = id;
    level = lv;
    releasePart.effectNameF.clear();
    releasePart.effectNameB.clear();
    functionPart.effectFly.clear();
    functionPart.effectAll.clear();
    audioPart.releaseAudio.clear();
    audioPart.functionAudio.clear();
    audioPart.effectAudio.clear();

    auto found = XmlManager::GetRow(kTable, id, true);
    if (!found) {
        Debuger::LogError("skill not found, id = " + std::to_string(id));
        return {};
    }
    const Row& row = *found;
    // Must stand before the follow-ups are read at the end, so that a skill naming itself is
    // caught too.
    BuildingGuard guard(id);
    std::string script;
    // A given action replaces the row's script; the other columns are still read from the row.
    if (action.empty()) {
        if (auto a = row.Get("action"))
            script = std::string(*a);
    } else {
        script = std::string(action);
    }

    if (auto v = row.Get("hurt"))
        hurt = TableRead::IntCell(*v, kTable, id, "hurt");
    if (auto v = row.Get("baseValue"))
        baseValue = ValueToolAttr::GetSplitSum(level, *v, 10);
    if (auto v = row.Get("skill_sType"))
        skillType = static_cast<SkillType>(ByteCell(*v, id, "skill_sType"));
    if (auto v = row.Get("skill_target"))
        targetType = static_cast<SkillTargetType>(ByteCell(*v, id, "skill_target"));
    if (auto v = row.Get("target_range"))
        targetRange = static_cast<SkillTargetRange>(ByteCell(*v, id, "target_range"));
    if (auto v = row.Get("randomCount"))
        randomCount = ByteCell(*v, id, "randomCount");
    if (auto v = row.Get("target_sAI"))
        ai = static_cast<SkillAIType>(ByteCell(*v, id, "target_sAI"));
    if (auto v = row.Get("skill_buffEffect"))
        speciel = static_cast<SkillSpecielType>(ByteCell(*v, id, "skill_buffEffect"));
    if (auto v = row.Get("Color")) {
        std::vector<std::string_view> rgb = TableRead::Split(*v, ',');
        // Numbers after the third are ignored. "255,128,0" becomes 0.9945, 0.4992 and 0.
        if (rgb.size() < 3)
            throw TableDataError(TableRead::ContextOf(kTable, id, "Color") + ": three numbers expected");
        // The table's factor, a little under 1/255.
        effectColor = {static_cast<float>(TableRead::IntCell(rgb[0], kTable, id, "Color")) * 0.0039f,
                       static_cast<float>(TableRead::IntCell(rgb[1], kTable, id, "Color")) * 0.0039f,
                       static_cast<float>(TableRead::IntCell(rgb[2], kTable, id, "Color")) * 0.0039f};
    }
    if (auto v = row.Get("attrCorrect"))
        correctAttr = CorrectionOf(*v, id, "attrCorrect");
    if (auto v = row.Get("deAttrCorrect"))
        correctTargetAttr = CorrectionOf(*v, id, "deAttrCorrect");
    if (auto v = row.Get("name_i18n"))
        name = DataTools::GetLanguage(TableRead::IntCell(*v, kTable, id, "name_i18n"));
    if (auto v = row.Get("description_i18n"))
        about = DataTools::GetLanguage(TableRead::IntCell(*v, kTable, id, "description_i18n"));
    icon = std::string(TableRead::NeedCell(row, "icon", kTable));
    if (auto v = row.Get("buff")) {
        std::vector<std::string_view> parts = TableRead::Split(*v, '|');
        // An odd count is an error here, whereas the attribute columns ignore a lone last part.
        if (parts.size() % 2 != 0)
            throw TableDataError(TableRead::ContextOf(kTable, id, "buff") + ": buff texts and level lists come in pairs");
        buffList.emplace();
        for (size_t i = 0; i + 1 < parts.size(); i += 2)
            buffList->push_back(std::make_shared<BuffData>(parts[i], parts[i + 1], level));
    }
    auto next = row.Get("nextSkill");
    auto chances = row.Get("skillGailv");
    // Follow-ups need both columns: nextSkill alone is logged, skillGailv alone is passed over
    // without a word.
    if (next && chances)
        ReadNextSkills(*next, *chances);
    else if (next)
        eng::Log::Error(TableRead::ContextOf(kTable, id, "nextSkill") + ": no \"skillGailv\"; the skill has no follow-ups");
    return script;
}

// Pairs the two lists by position: "101,102" with "3000,5000" gives 101 the chance 3000 and 102
// the chance 5000. Chances beyond the last id are ignored.
void SkillData::ReadNextSkills(std::string_view next, std::string_view chances) {
    std::vector<std::string_view> ids = TableRead::Split(next, ',');
    std::vector<std::string_view> odds = TableRead::Split(chances, ',');
    if (odds.size() < ids.size())
        throw TableDataError(TableRead::ContextOf(kTable, id, "skillGailv") + ": fewer chances than follow-ups");
    nextSkills.emplace();
    for (size_t i = 0; i < ids.size(); ++i) {
        int32_t nid = TableRead::IntCell(ids[i], kTable, id, "nextSkill");
        // If 10 names 11 and 11 names 10, building 10 has {10, 11} on the list when the row of 11
        // is read, so 11 gets no follow-up and the recursion stops.
        if (std::find(building.begin(), building.end(), nid) != building.end()) {
            eng::Log::Error(TableRead::ContextOf(kTable, id, "nextSkill") + ": follow-up " + std::to_string(nid) +
                            " leads back to a skill it follows; the chain is cut there");
            continue;
        }
        // Needs Get, not Shared: the next two lines write into the record, and would otherwise
        // mark the cached one as a follow-up for every other user. It is built at the level of the
        // skill it follows.
        std::shared_ptr<SkillData> sd = Get(nid, level, false, "");
        sd->iNextSkill = true;
        sd->nextGailv = TableRead::IntCell(odds[i], kTable, id, "skillGailv");
        QueueDownloads(*sd);
        nextSkills->push_back(std::move(sd));
    }
}

void SkillData::ParseAction(std::string_view ac) {
    if (ac.empty())
        return;
    std::vector<std::string_view> sections = TableRead::Split(ac, '@');
    // Sections stand in the order release, function, result, special, camera, audio; anything
    // after the sixth is ignored.
    if (sections.size() < 6)
        throw TableDataError(TableRead::ContextOf(kTable, id, "action") + ": " + std::to_string(sections.size()) +
                             " of the six sections");
    ParseRelease(sections[0]);
    ParseFunction(sections[1]);
    // The result's camera fields depend on the camera section.
    ParseCamera(sections[4]);
    ParseResult(sections[2]);
    ParseSpecial(sections[3]);
    ParseAudio(sections[5]);
}

void SkillData::ParseRelease(std::string_view section) {
    Fields f(id, "release", section, '|');
    Release& r = releasePart;
    r.effectNameF = std::string(f.Text(0));
    r.actF = static_cast<Act>(f.Byte(1));
    r.moveType = static_cast<SkillMoveType>(f.Byte(2));
    // The fourth field has two meanings: without a move it is the end time and the last field
    // read, with a move it is the delay and five more fields must follow.
    if (r.moveType == SkillMoveType::None) {
        r.endTime = f.Float(3);
        return;
    }
    r.moveDelay = f.Float(3);
    r.moveTime = f.Float(4);
    r.moveAct = f.Int(5) == 1;
    r.effectNameB = std::string(f.Text(6));
    r.actB = static_cast<Act>(f.Byte(7));
    r.endTime = f.Float(8);
}

// Some fields exist only when earlier ones call for them, so a running index is used instead of
// fixed positions. "0|||1.5" is no combo, no flying effect, no area effect and end time 1.5;
// "2|0.1#0.3|arrow|0.4|boom" has two hit delays, a flight of 0.4 and no end time.
void SkillData::ParseFunction(std::string_view section) {
    Fields f(id, "function", section, '|');
    Function& fn = functionPart;
    size_t at = 0;
    fn.combo = f.Int(at++);
    if (fn.combo != 0) {
        std::string_view delays = f.Text(at++);
        // Present for any combo other than zero, though empty when the delay field is.
        fn.deltaTime.emplace();
        if (!delays.empty()) {
            Fields d(id, "function hit delay", delays, '#');
            for (size_t i = 0; i < d.size(); ++i)
                fn.deltaTime->push_back(d.Float(i));
        }
    }
    fn.effectFly = std::string(f.Text(at++));
    if (!fn.effectFly.empty())
        fn.flyTime = f.Float(at++);
    fn.effectAll = std::string(f.Text(at++));
    // Read only when there are neither hits nor a flight.
    if (fn.combo == 0 && fn.effectFly.empty())
        fn.endTime = f.Float(at++);
}

void SkillData::ParseResult(std::string_view section) {
    Fields f(id, "result", section, '|');
    Effect& e = effectPart;
    e.effectName.clear();
    std::string_view names = f.Text(0);
    if (!names.empty())
        for (std::string_view n : TableRead::Split(names, '#'))
            e.effectName.emplace_back(n);
    e.endTime = f.Float(1);
    // True only if ParseCamera has already stored at least one camera way. Otherwise fields three
    // and four are not read at all, so a script without a camera may end after the second.
    const bool camera = cameraPart.index && !cameraPart.index->empty();
    e.waitCamera = camera && f.Text(2) == "1";
    e.cameraBack = camera ? static_cast<CameraBack>(f.Byte(3)) : CameraBack::none;
}

void SkillData::ParseSpecial(std::string_view section) {
    Fields f(id, "special", section, '#');
    // Fewer than three fields leave the lists unset, which is how a skill without specials is
    // written.
    if (f.size() < 3)
        return;
    Special& s = specialPart;
    s.type.emplace();
    s.startTime.emplace();
    s.endTime.emplace();
    // Groups of three: type, start, end. An incomplete last group is ignored, so seven fields give
    // two entries.
    for (size_t g = 0; g + 3 <= f.size(); g += 3) {
        s.type->push_back(static_cast<SkillShowType>(f.Byte(g)));
        s.startTime->push_back(f.Float(g + 1));
        s.endTime->push_back(f.Float(g + 2));
    }
}

void SkillData::ParseCamera(std::string_view section) {
    Fields f(id, "camera", section, '#');
    // Returning here leaves index unset, which ParseResult takes as no camera.
    if (f.size() < 5)
        return;
    CameraWay& c = cameraPart;
    c.index.emplace();
    c.cameraType.emplace();
    c.startTime.emplace();
    c.frontStay.emplace();
    c.BackStay.emplace();
    // Five fields make one camera way, and entry i of each of the five lists belongs to the same
    // way, so they must grow together.
    for (size_t g = 0; g + 5 <= f.size(); g += 5) {
        c.index->push_back(f.Byte(g));
        c.cameraType->push_back(static_cast<CameraType>(f.Byte(g + 1)));
        c.startTime->push_back(f.Float(g + 2));
        c.frontStay->push_back(f.Float(g + 3));
        c.BackStay->push_back(f.Float(g + 4));
    }
}

void SkillData::ParseAudio(std::string_view section) {
    // A silent skill leaves the whole section empty; once anything is in it, all six fields are
    // required.
    if (section.empty())
        return;
    Fields f(id, "audio", section, '|');
    Audio& a = audioPart;
    a.releaseAudio = std::string(f.Text(0));
    a.delayRelease = f.Float(1);
    a.functionAudio = std::string(f.Text(2));
    a.delayFunction = f.Float(3);
    a.effectAudio = std::string(f.Text(4));
    a.delayEffect = f.Float(5);
}

void SkillData::GetDownloads() {
    static uint64_t lists = 0;
    // Numbers each list built in this process, starting at 1.
    downloadsId = ++lists;
    // Created even if no name follows, so an empty list means nothing to load, while an unset one
    // means the script was never parsed.
    downloadList.emplace();
    for (const std::string* n : {&releasePart.effectNameF, &releasePart.effectNameB, &functionPart.effectFly,
                                 &functionPart.effectAll})
        if (!n->empty())
            downloadList->push_back(*n);
    for (const std::string& n : effectPart.effectName)
        downloadList->push_back(n);
}

} // namespace Devozaz
