/*
 * Turns a server's battle reply into fighters and a list of turns that can be played back. The
 * constructor reads everything in one pass: first the sides or team members, whose fighters are
 * entered in the battle data, then the turns, whose flows refer to those fighters by fid. The
 * reading position lives in the shared ReceiveParse, so the separate readers made along the way
 * continue where the last one stopped. Fields must therefore be read in exact wire order, even
 * those whose value is not used. A malformed body ends the pass with a RecordError, while an
 * unknown skill is only logged.
 */
#include "src/battle/BattleRecord.h"

#include "src/app/Debuger.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle/PassiveSkillData.h"
#include "src/battle/SkillData.h"
#include "src/config/XmlManager.h"
#include "src/data/PetData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/update/DownloadManager.h"

#include <string>

namespace Devozaz {
namespace {

// The smallest number of bytes each kind of entry takes on the wire.
constexpr int32_t kSideBytes = 4 + 2 + 1 + 1 + 1 + 4 + 4 + 1 + 4 + 1;
// In reading order: site, power, hp, rid, star, wake, level and the skill count, 17 bytes for a
// fighter without skills. A field added to the reading loop must be added here as well.
constexpr int32_t kFighterBytes = 1 + 4 + 4 + 4 + 1 + 1 + 1 + 1;
constexpr int32_t kMemberBytes = 4 + 2 + 1 + 1 + 4 + 1 + 4 + 4 + 1 + 1 + 1 + 2 + 1;
constexpr int32_t kSkillBytes = 4 + 1;
// The length of a flow whose isDo is not 1, which stops after the marked skill: 14 bytes.
constexpr int32_t kFlowBytes = 4 + 1 + 1 + 4 + 4;
// A missed target is just its fid and the hit flag; the further fields follow only after a hit.
constexpr int32_t kTargetBytes = 4 + 1;
constexpr int32_t kTriggerBytes = 4 + 4 + 1;
constexpr int32_t kTriggerTargetBytes = 4 + 1 + 1 + 1 + 4 + 4;

// Reads of one record body: every field stays inside the body (the frame's zero tail is not the
// record's), every count is checked before it is used, and every refusal names its offset.
class Reader {
public:
    explicit Reader(ReceiveParse& rp) : rp(rp) {}

    // Counted from the end of the frame header, so offsets in error messages are positions within
    // the body.
    int32_t Offset() const { return rp.point - ReceiveParse::HeaderSize; }

    [[noreturn]] void Fail(const std::string& what, int32_t at) const {
        throw RecordError("battle record: " + what + " at offset " + std::to_string(at));
    }
    [[noreturn]] void Fail(const std::string& what) const { Fail(what, Offset()); }

    uint8_t Byte(const char* what) {
        Need(1, what);
        return rp.getByte();
    }
    int16_t Short(const char* what) {
        Need(2, what);
        return rp.getShort();
    }
    int32_t Int(const char* what) {
        Need(4, what);
        return rp.getInt();
    }
    std::string String(const char* what) {
        const int32_t at = Offset();
        const int16_t n = Short(what);
        // Steps back over the length just peeked at, because getString reads it again. The test
        // below therefore asks for 2 + n bytes: a name of 5 needs 7 left.
        rp.point -= 2;
        if (n < 0 || rp.BodyRemaining() < 2 + n)
            Fail(std::string(what) + " of " + std::to_string(n) + " bytes past the body", at);
        return rp.getString();
    }
    // A byte count of entries of at least minBytes each, all of which must fit behind it.
    int32_t Count(const char* what, int32_t minBytes) {
        const int32_t at = Offset();
        const uint8_t n = Byte(what);
        // Refuses an impossible count before anything is reserved or looped over. Three fighters
        // need at least 3 * 17 = 51 bytes, so with 50 left the count fails here. Passing is no
        // promise that the entries fit, as they may be longer than the minimum; each field is
        // still checked when read.
        if (static_cast<int64_t>(n) * minBytes > rp.BodyRemaining())
            Fail(std::string(what) + " " + std::to_string(n) + " past the body (" +
                     std::to_string(rp.BodyRemaining()) + " bytes left)",
                 at);
        return n;
    }
    // Resolves a fid to a fighter already entered in the battle, so callers can use the result
    // without a null test. The offset is taken first so that the error points at the fid itself.
    BattleRecord::Fighter Fid(const OrderedMap<int32_t, BattleRecord::Fighter>& roleList, const char* what) {
        const int32_t at = Offset();
        const int32_t fid = Int(what);
        const BattleRecord::Fighter* f = roleList.Find(fid);
        if (!f || !*f)
            Fail(std::string(what) + " names fighter " + std::to_string(fid) + ", who is not in the battle", at);
        return *f;
    }

private:
    void Need(int32_t width, const char* what) const {
        if (rp.BodyRemaining() < width)
            Fail(std::string("the body ends inside ") + what);
    }

    ReceiveParse& rp;
};

bool IsFlowType(uint8_t t) {
    switch (static_cast<FlowType>(t)) {
    case FlowType::Dead:
    case FlowType::Counter:
    case FlowType::Big:
    case FlowType::Normal:
    case FlowType::Chain: return true;
    }
    return false;
}

// Asks for the skill's files to be downloaded and adds their names to the manager's cached set.
// Either half is skipped when its manager does not exist, so a record can be read without them.
void Queue(BattleManager* bm, const std::shared_ptr<SkillData>& sd) {
    if (!sd)
        return;
    if (DownloadManager* loader = DownloadManager::existing())
        loader->DownLoadSkill(sd->downloadList ? &*sd->downloadList : nullptr);
    if (bm && sd->downloadList)
        bm->cachedObjs.insert(sd->downloadList->begin(), sd->downloadList->end());
}

void QueueModel(BattleManager* bm, FighterData& fd) {
    fd.AddDown();
    if (bm && !fd.prefab.empty())
        bm->cachedObjs.insert(fd.prefab);
}

// The basic attack is not among the recorded skills: its id comes from the hero's table row,
// always at level 1. A missing or unreadable cell looks up id 0.
std::shared_ptr<SkillData> AttackSkill(BattleManager* bm, int32_t rid) {
    auto id = XmlManager::GetValue(XmlType::heroBaseTemplate, rid, "attackSkill", false);
    auto sd = SkillData::Get(id ? TableRead::TryInt(*id).value_or(0) : 0, 1, false);
    Queue(bm, sd);
    return sd;
}

// The skill entries of one fighter, classified by the first digit of the id.
void ReadSkills(Reader& r, FighterData& fd, bool pve) {
    BattleManager* bm = BattleManager::existing();
    const int32_t n = r.Count("skillCount", kSkillBytes);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = r.Int("skillId");
        const uint8_t lv = r.Byte("skillLevel");
        if (pve)
            Debuger::LogError("pve heroId = " + std::to_string(fd.rid) + " sid = " + std::to_string(id) +
                              " sl = " + std::to_string(lv));
        // Id 2015 is filed under '2'. An id starting with anything but 2, 3 or 5 is ignored, but
        // its id and level have been read by then, so the next entry still starts in the right
        // place.
        switch (std::to_string(id)[0]) {
        case '2': {
            auto sd = SkillData::Get(id, lv, false);
            Queue(bm, sd);
            fd.skillData.push_back(sd);
            break;
        }
        case '3': {
            auto p = std::make_shared<PassiveSkillData>(&fd, id, lv);
            fd.passiveData.push_back(p);
            if (pve) {
                // In a team battle the passive adds its triggered skill itself; the branch below
                // does it here for the other kinds, once per skill id, so the first passive naming
                // a skill sets its level.
                p->TriggleSkillAdd(&fd, lv);
            } else if (p->triggerSkill != 0 && !fd.triggerSkillList.contains(p->triggerSkill)) {
                auto trigger = SkillData::Get(p->triggerSkill, lv, false);
                Queue(bm, trigger);
                fd.triggerSkillList[p->triggerSkill] = trigger;
                if (p->speciel == SkillSpecielType::DeadCall)
                    fd.deadSkill = trigger;
            }
            break;
        }
        case '5': {
            auto sd = SkillData::Get(id, lv, true);
            Queue(bm, sd);
            // In a two-sided record the first such skill becomes the big skill and a second the
            // next skill; a third would replace the second. In a team battle the last one read
            // stays as the big skill.
            if (pve || !fd.bigSkillData)
                fd.bigSkillData = sd;
            else
                fd.nextSkillData = sd;
            break;
        }
        default: break;
        }
    }
}

void AddToBattle(Reader& r, BattleData& bd, const BattleRecord::Fighter& fd, int32_t at) {
    // The fid is the key by which the turns name their fighters, so a repeated one would make them
    // ambiguous. The offset passed in is the start of the fighter's entry, not the current
    // position.
    if (bd.allFighters.Contains(fd->fid))
        r.Fail("fighter " + std::to_string(fd->fid) + " comes twice", at);
    bd.AddFighter(fd);
}

std::vector<int32_t> Looks(Reader& r) {
    const int32_t n = r.Count("lookCount", 4);
    std::vector<int32_t> looks;
    looks.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        looks.push_back(r.Int("look"));
    return looks;
}

// The actor's skill object of id sid, in the lookup order of the replay.
std::shared_ptr<SkillData> FindSkill(const FighterData& fd, int32_t sid) {
    std::shared_ptr<SkillData> found;
    if (fd.attackData && fd.attackData->id == sid)
        found = fd.attackData;
    else if (fd.bigSkillData && fd.bigSkillData->id == sid)
        found = fd.bigSkillData;
    // Not an else: when the next skill has the same id as the attack or big skill, the next skill
    // wins. Ordinary skills and then triggered ones are searched only if none of these three
    // matches.
    if (fd.nextSkillData && fd.nextSkillData->id == sid)
        found = fd.nextSkillData;
    if (found)
        return found;
    for (const auto& sd : fd.skillData)
        if (sd && sd->id == sid)
            return sd;
    auto it = fd.triggerSkillList.find(sid);
    return it == fd.triggerSkillList.end() ? nullptr : it->second;
}

std::shared_ptr<PassiveSkillData> FindPassive(const FighterData& fd, int32_t id) {
    for (const auto& p : fd.passiveData)
        if (p && p->id == id)
            return p;
    return nullptr;
}

constexpr std::pair<std::string_view, BattleType> kRecordKinds[] = {
    {"Arena", BattleType::Arena},   {"FightShip", BattleType::FightShip}, {"FightIsland", BattleType::FightIsland},
    {"Holy", BattleType::Holy},     {"TopArena", BattleType::TopArena},   {"GuildArena", BattleType::GuildArena},
    {"Record", BattleType::Record}, {"City", BattleType::City},           {"Multiplayer", BattleType::Multiplayer},
};

} // namespace

std::optional<BattleType> BattleRecord::KindFromName(std::string_view name) {
    for (const auto& [n, kind] : kRecordKinds)
        if (n == name)
            return kind;
    return std::nullopt;
}

// The reverse of KindFromName for the kinds in the table; any other kind gives "None", which
// KindFromName does not accept back.
std::string_view BattleRecord::KindName(BattleType type) {
    for (const auto& [n, kind] : kRecordKinds)
        if (kind == type)
            return n;
    return "None";
}

// Reading happens entirely in construction, so an object that exists holds a complete record.
// After a throw, fighters entered so far remain in the battle data, which should not be played.
BattleRecord::BattleRecord(BattleData& bd) : battleData(&bd) {
    if (!bd.saveReceive)
        throw RecordError("battle record: no reply to read");
    if (bd.battleType == BattleType::Multiplayer)
        PVE();
    else
        PVP();
}

// Reads one or two sides, the first being ours, then the turns. The fighter lists are copied into
// the battle data only after the turns have been read, but allFighters is filled along the way
// because the turns need it.
void BattleRecord::PVP() {
    BattleData& bd = *battleData;
    BattleManager* bm = BattleManager::existing();
    ReceiveParse& rp = *bd.saveReceive;
    Reader r(rp);
    battleID = r.Int("battleID");
    win = r.Byte("win") == 1;
    const int32_t sidesAt = r.Offset();
    const int32_t sides = r.Count("sideCount", kSideBytes);
    if (sides < 1 || sides > 2)
        r.Fail(std::to_string(sides) + " sides (one or two expected)", sidesAt);
    for (int32_t s = 0; s < sides; ++s) {
        const int32_t id = r.Int("player id");
        std::string name = r.String("player name");
        const uint8_t level = r.Byte("level");
        const uint8_t country = r.Byte("country");
        const uint8_t vip = r.Byte("vip");
        const int32_t rid = r.Int("avatar rid");
        const int32_t allPower = r.Int("allPower");
        const std::vector<int32_t> looks = Looks(r);
        const int32_t petId = r.Int("petId");
        // Star 1 and wake 0 are placeholders, as the side's header carries neither; the fighter
        // matching the avatar supplies them further down.
        auto show = std::make_shared<ShowData>(id, rid, level, vip, std::move(name), 1, 0, &looks);
        show->country = static_cast<CountryType>(country);
        show->allPower = allPower;
        if (petId != 0)
            show->pet = std::make_shared<PetData>(petId, 1, 1, QualityType::White);
        (s == 0 ? hero : enemy) = show;
        const int32_t fighters = r.Count("fighterCount", kFighterBytes);
        for (int32_t k = 0; k < fighters; ++k) {
            const int32_t at = r.Offset();
            const uint8_t site = r.Byte("site");
            const int32_t power = r.Int("power");
            const int32_t hp = r.Int("hp");
            const int32_t frid = r.Int("rid");
            const uint8_t star = r.Byte("star");
            const uint8_t wake = r.Byte("wake");
            const uint8_t lv = r.Byte("level");
            auto fd = std::make_shared<FighterData>(frid, site, s == 0, power, lv, star, FighterType::Hero, s);
            QueueModel(bm, *fd);
            // The recorded hp serves as both current and maximum value, so each fighter starts the
            // replay with a full bar.
            fd->hp = fd->hpMax = static_cast<float>(hp);
            fd->wakeLv = wake;
            fd->attackData = AttackSkill(bm, frid);
            // Both lists are emptied so that they hold nothing but what the record's own skill
            // entries add.
            fd->skillData.clear();
            fd->passiveData.clear();
            ReadSkills(r, *fd, false);
            (s == 0 ? heroFighterList : enemyFighterList).push_back(fd);
            fd->weaponID = show->weaponID;
            fd->bodyID = show->bodyID;
            fd->wingID = show->wingID;
            // The side's player is the fighter whose rid equals the avatar's. The link runs both
            // ways: the display data takes wake and star from the fighter, and the fighter takes
            // the country.
            if (fd->rid == show->rid()) {
                fd->main = true;
                show->wake = fd->wakeLv;
                show->star = fd->star;
                fd->country = show->country;
            }
            AddToBattle(r, bd, fd, at);
        }
    }
    ReadTurns(rp);
    if (hero)
        bd.heroPet = hero->pet;
    if (enemy)
        bd.enemyPet = enemy->pet;
    for (const Fighter& f : heroFighterList)
        bd.hero.push_back(f);
    for (const Fighter& f : enemyFighterList)
        bd.enemyAll.push_back(f);
    // The whole enemy side forms a single wave, which matches the maximum battle index of 1 set
    // next.
    bd.enemyWave.push_back(enemyFighterList);
    bd.battleIndexMax = 1;
    // The scene by kind: pairs of (scene, site layout) in constant row 26.
    int32_t pair = -1;
    switch (bd.battleType) {
    case BattleType::Arena:
    case BattleType::Record:
    case BattleType::TopArena:
    case BattleType::GuildArena: pair = 0; break;
    case BattleType::FightIsland:
    case BattleType::City: pair = 2; break;
    case BattleType::FightShip: pair = 4; break;
    case BattleType::Holy: pair = 8; break;
    default: break;
    }
    auto scenes = XmlManager::GetValue(XmlType::constantTemplate, 26, "value", false);
    std::vector<std::string_view> items = scenes ? TableRead::Split(*scenes, ',') : std::vector<std::string_view>{};
    // Arena uses items 0 and 1, Holy items 8 and 9, so Holy needs a list of at least ten. With a
    // shorter list, or a kind without a pair, the level name and sites are left as they were.
    if (pair >= 0 && static_cast<size_t>(pair) + 1 < items.size()) {
        bd.levelName = std::string(items[static_cast<size_t>(pair)]);
        bd.battleSites.emplace_back(items[static_cast<size_t>(pair) + 1]);
    }
}

// The team layout differs from the two-sided one: there is no battle id, and each member is a
// player with exactly one fighter, placed on our side. Display data is kept per member in
// multiplayer, in the same order as the fighters in bd.hero.
void BattleRecord::PVE() {
    BattleData& bd = *battleData;
    BattleManager* bm = BattleManager::existing();
    ReceiveParse& rp = *bd.saveReceive;
    Reader r(rp);
    win = r.Byte("win") == 1;
    const int32_t members = r.Count("memberCount", kMemberBytes);
    for (int32_t m = 0; m < members; ++m) {
        const int32_t at = r.Offset();
        const int32_t id = r.Int("player id");
        std::string name = r.String("player name");
        const uint8_t country = r.Byte("country");
        const uint8_t site = r.Byte("site");
        const int32_t power = r.Int("power");
        const std::vector<int32_t> looks = Looks(r);
        const int32_t hp = r.Int("hp");
        const int32_t rid = r.Int("rid");
        const uint8_t star = r.Byte("star");
        const uint8_t wake = r.Byte("wake");
        const uint8_t lv = r.Byte("level");
        const int16_t serverId = r.Short("serverId");
        auto fd = std::make_shared<FighterData>(rid, site, true, power, lv, star, FighterType::Hero, 0);
        QueueModel(bm, *fd);
        fd->id = id;
        fd->hp = fd->hpMax = static_cast<float>(hp);
        fd->country = static_cast<CountryType>(country);
        ReadSkills(r, *fd, true);
        fd->main = true;
        fd->attackData = AttackSkill(bm, rid);
        AddToBattle(r, bd, fd, at);
        bd.hero.push_back(fd);
        auto show = std::make_shared<ShowData>(id, rid, lv, 0, name, star, wake, static_cast<CountryType>(country),
                                               &looks);
        show->serverID = serverId;
        fd->name = name;
        // Comes after the skills and the basic attack have been set, so the order is worked out
        // from the complete fighter.
        fd->SetSkillOrder();
        fd->weaponID = show->weaponID;
        fd->bodyID = show->bodyID;
        fd->wingID = show->wingID;
        multiplayer.push_back(show);
    }
    ReadTurns(rp);
    // The co-op reward tail stays unread, at the reading position, for the team result.
    auto prefab = XmlManager::GetValue(XmlType::teamDuplicateTemplate, bd.levelID, "prefab", false);
    if (prefab)
        bd.levelName = std::string(*prefab);
}

void BattleRecord::ReadTurns(ReceiveParse& rp) {
    Reader r(rp);
    const int32_t at = r.Offset();
    // The minimum of 1 is the flow count that every turn starts with; a turn without flows is
    // accepted, a record without turns is not.
    const int32_t turns = r.Count("turnCount", 1);
    if (turns == 0)
        r.Fail("no turn to play", at);
    battleFlow.reserve(static_cast<size_t>(turns));
    for (int32_t t = 0; t < turns; ++t) {
        const int32_t flows = r.Count("flowCount", kFlowBytes);
        std::vector<FlowInfo>& turn = battleFlow.emplace_back();
        turn.reserve(static_cast<size_t>(flows));
        for (int32_t f = 0; f < flows; ++f)
            turn.push_back(GetFlowInfo(rp, battleData->allFighters));
    }
}

// Reads one action. The first fields are common to all flows; the skill, targets and triggers
// follow only when the action was carried out.
BattleRecord::FlowInfo BattleRecord::GetFlowInfo(ReceiveParse& rp, const OrderedMap<int32_t, Fighter>& roleList) {
    Reader r(rp);
    FlowInfo fi;
    fi.attack = r.Fid(roleList, "attacker");
    const int32_t typeAt = r.Offset();
    const uint8_t type = r.Byte("flow type");
    if (!IsFlowType(type))
        r.Fail("unknown flow type " + std::to_string(type), typeAt);
    fi.type = static_cast<FlowType>(type);
    fi.isDo = r.Byte("isDo") == 1;
    fi.tAttackerHp = r.Int("attackerHp");
    fi.tSkillId = r.Int("markSkillId");
    // The lists stay unset here, whereas a flow that was carried out has them set even when they
    // are empty. Code using a flow must test isDo or the optionals first.
    if (!fi.isDo)
        return fi;
    fi.sid = r.Int("sid");
    fi.skill = FindSkill(*fi.attack, fi.sid);
    if (!fi.skill)
        Debuger::LogError("skill not found, skillId = " + std::to_string(fi.sid) + " " +
                          std::to_string(fi.attack->rid) + " fi.attack = " + std::to_string(fi.attack->fid));
    fi.assistantHeroRid = r.Int("chainHeroRid");
    // A chain hero overrides the type read from the wire, so a flow sent as Normal with a nonzero
    // chain rid is played as Chain.
    if (fi.assistantHeroRid != 0)
        fi.type = FlowType::Chain;
    fi.target.emplace();
    fi.hurt.emplace();
    fi.lastHp.emplace();
    fi.TriggleSkills.emplace();
    const int32_t targets = r.Count("targetCount", kTargetBytes);
    for (int32_t i = 0; i < targets; ++i) {
        Fighter t = r.Fid(roleList, "target");
        HurtInfo h;
        h.isHit = r.Byte("hit") == 1;
        // A miss ends the target's entry; reading on would take the next target's bytes for its
        // flags. It also leaves no entry in lastHp, so a fid absent there was not hit by this
        // flow.
        if (h.isHit) {
            h.isIgnoreDefense = r.Byte("ignoreDefense") == 1;
            h.isCrit = r.Byte("crit") == 1;
            h.isWithstand = r.Byte("withstand") == 1;
            h.hurtValue = static_cast<float>(r.Int("hurt"));
            (*fi.lastHp)[t->fid] = r.Int("hpAfter");
            const int32_t buffs = r.Count("buffCount", 1);
            h.buffL.emplace();
            for (int32_t k = 0; k < buffs; ++k)
                h.buffL->push_back(r.Byte("buff hit") == 1);
            const int32_t values = r.Count("valueCount", 4);
            h.buffValueList.emplace();
            for (int32_t k = 0; k < values; ++k)
                h.buffValueList->push_back(r.Int("buff value"));
        }
        // Added for hits and misses alike, which keeps target and hurt parallel: hurt[i] belongs
        // to target[i].
        fi.target->push_back(std::move(t));
        fi.hurt->push_back(std::move(h));
    }
    const int32_t triggers = r.Count("triggerCount", kTriggerBytes);
    for (int32_t i = 0; i < triggers; ++i) {
        SkillValue::TriggleSkill ts;
        ts.trigger = r.Fid(roleList, "trigger");
        const int32_t skillId = r.Int("trigger skillId");
        // The attacker's passive with the flow's skill id is the fallback; the triggering
        // fighter's own passive with the recorded id replaces it when found. If neither exists the
        // pointer is null, and the entry is kept all the same.
        ts.triggerSkill = FindPassive(*fi.attack, fi.sid);
        if (auto own = FindPassive(*ts.trigger, skillId))
            ts.triggerSkill = own;
        const int32_t n = r.Count("trigger targetCount", kTriggerTargetBytes);
        ts.targets.emplace();
        ts.isIgnoreDefense.emplace();
        ts.isCrit.emplace();
        ts.isWithstand.emplace();
        ts.hurtValue.emplace();
        // Five lists grow in step, one element each per target. The hp written to lastHp
        // overwrites an earlier value for the same fighter: 80 after the main hit and 65 after the
        // trigger leaves 65, the value at the end of the flow.
        for (int32_t k = 0; k < n; ++k) {
            Fighter t = r.Fid(roleList, "trigger target");
            ts.isIgnoreDefense->push_back(r.Byte("ignoreDefense") == 1);
            ts.isCrit->push_back(r.Byte("crit") == 1);
            ts.isWithstand->push_back(r.Byte("withstand") == 1);
            ts.hurtValue->push_back(static_cast<float>(r.Int("hurt")));
            (*fi.lastHp)[t->fid] = r.Int("hpAfter");
            // Moved last, because the line before still reads the fid through t.
            ts.targets->push_back(std::move(t));
        }
        fi.TriggleSkills->push_back(std::move(ts));
    }
    return fi;
}

} // namespace Devozaz
