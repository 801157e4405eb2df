/*
 * Loads the player's heroes from the server and works out which hero red dots are lit. GetInfo
 * sends the request and the reply handler passes the body to ReadHeroList, which parses it into
 * plain entries and, once the whole list has read, applies them to the player record held by
 * NetData. The dot checks work on that same record: an owned hero is tested for its star, empty
 * equipment parts and worn items, one not owned for its recruiting fragments. CheckUpHero combines
 * these tests, stores the marks on the heroes and switches the dots on the main screen and the
 * hero screen.
 */
#include "src/heroes/GameUIHero.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of the smallest hero entry (no star stones, no opened boxes) and of one star stone.
constexpr int32_t EntryBytes = 70;
// One position byte and a four-byte template. CheckCount weighs an announced count with these
// sizes, so they must change together with the fields the read loop takes.
constexpr int32_t StoneBytes = 5;

// The order is that of the six equipment ids in a hero entry: Apply pairs WornParts[k] with
// equip[k], so moving a part here would put items into the wrong slot.
constexpr std::array<EquipPart, 6> WornParts = {EquipPart::Weapon,    EquipPart::Body,  EquipPart::Head,
                                                EquipPart::Accessory, EquipPart::Badge, EquipPart::Contract};

// One entry as read, applied once the whole list has read.
struct HeroEntry {
    int32_t templateId = 0;
    std::shared_ptr<HeroData> hero;
    uint8_t level = 0;
    int32_t exp = 0;
    uint8_t star = 0;
    uint8_t wakeLv = 0;
    int32_t skillOne = 0;
    int32_t skillTwo = 0;
    int32_t bigSkill = 0;
    int32_t awakeSkill = 0;
    std::array<int32_t, 6> equip{};
    std::vector<std::pair<int32_t, int32_t>> stones; // slot (0-based), star-stone template
    uint8_t trailLevel = 0;
    std::vector<int32_t> boxes;
    int32_t build1 = 0;
    int32_t build2 = 0;
    int32_t assistantOne = 0;
    int32_t assistantTwo = 0;
};

struct HeroList {
    std::vector<HeroEntry> entries; // of the heroes the player has
};

// Reads the list without touching the record, so that a body that does not read leaves every
// hero as it was. The main hero arrives under the role's own template and is the current look's.
std::optional<HeroList> ReadEntries(ReceiveParse& rp, const PlayerData& player, std::string& error) {
    HeroList list;
    try {
        // The 70 bytes are 11 for the fields up to wakeLv, 16 for the skills, 24 for the
        // equipment, 3 for the stone count, trail level and box count, and 16 for the last four
        // ints.
        const int32_t n = rp.CheckCount(rp.getByte(), EntryBytes);
        list.entries.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            HeroEntry e;
            e.templateId = rp.getInt();
            e.level = rp.getByte();
            e.exp = rp.getInt();
            e.star = rp.getByte();
            e.wakeLv = rp.getByte();
            e.skillOne = rp.getInt();
            e.skillTwo = rp.getInt();
            e.bigSkill = rp.getInt();
            e.awakeSkill = rp.getInt();
            for (int32_t& fid : e.equip) fid = rp.getInt();
            const uint8_t stoneCount = rp.getByte();
            // With initRid 100 and a current look of 205, an entry sent as 100 finds hero 205;
            // other ids are looked up unchanged.
            e.hero = player.GetHero(e.templateId == player.initRid ? player.rid() : e.templateId);
            const int32_t r = rp.CheckCount(stoneCount, StoneBytes);
            e.stones.reserve(static_cast<size_t>(r));
            for (int32_t k = 0; k < r; ++k) {
                // Read in its own statement because C++ leaves the evaluation order of call
                // arguments open, and this byte must come off the body before the template.
                // Position 3 becomes slot 2.
                const uint8_t position = rp.getByte();
                e.stones.emplace_back(int32_t{position} - 1, rp.getInt());
            }
            e.trailLevel = rp.getByte();
            const int32_t t = rp.CheckCount(rp.getByte(), 1);
            e.boxes.reserve(static_cast<size_t>(t));
            for (int32_t k = 0; k < t; ++k) e.boxes.push_back(rp.getByte());
            e.build1 = rp.getInt();
            e.build2 = rp.getInt();
            e.assistantOne = rp.getInt();
            e.assistantTwo = rp.getInt();
            // Read to its end all the same: the entries behind it are the player's.
            if (!e.hero) {
                eng::Log::Warning("hero list: hero " + std::to_string(e.templateId) +
                                  " is not one of the player's; its entry is skipped");
                continue;
            }
            list.entries.push_back(std::move(e));
        }
    } catch (const FrameReadError& e) {
        error = e.what();
        return std::nullopt;
    }
    // A field read from the zero tail behind the body means the list was cut short.
    if (rp.ReadPastBody()) {
        error = "the list runs past the body";
        return std::nullopt;
    }
    return list;
}

// Needs e.hero set, which ReadEntries ensures by skipping entries without one. It writes straight
// into the player's own hero object, so it must not run before the whole list has passed.
void Apply(const HeroEntry& e, PlayerData& player) {
    HeroData& hero = *e.hero;
    for (const auto& [slot, stone] : e.stones) hero.stoneList.Set(slot, stone);
    hero.trailLevel = e.trailLevel;
    hero.trailBag.insert(hero.trailBag.end(), e.boxes.begin(), e.boxes.end());
    hero.build1 = e.build1;
    hero.build2 = e.build2;
    hero.assistantHeroOne = e.assistantOne;
    hero.assistantHeroTwo = e.assistantTwo;
    // The main hero may come under either id. The country and the fashion pieces are taken from
    // the player because the entry does not carry them.
    if (e.templateId == player.rid() || e.templateId == player.initRid) {
        player.heroData = e.hero;
        hero.country = player.country;
        hero.Equip(EquipPart::FasionWeapon, player.weaponID);
        hero.Equip(EquipPart::FasionBody, player.bodyID);
        hero.Equip(EquipPart::FasionWing, player.wingID);
    }
    hero.have = true;
    hero.level = e.level;
    hero.wakeLv = e.wakeLv;
    // The level's cap first: the experience is counted inside the level just set.
    hero.RefreshExp();
    hero.exp = e.exp;
    hero.star = e.star;
    hero.RefreshHeroName();
    // The level list may be missing or shorter than two, so a skill level is stored only where a
    // place for it exists.
    if (std::vector<int32_t>* levels = hero.skillLevel.get(); levels && !levels->empty()) {
        (*levels)[0] = e.skillOne;
        if (levels->size() > 1) (*levels)[1] = e.skillTwo;
    }
    hero.bigSkillLevel = e.bigSkill;
    hero.awakeSkillLevel = e.awakeSkill;
    for (size_t k = 0; k < WornParts.size(); ++k) hero.Equip(WornParts[k], e.equip[k]);
}

} // namespace

void GameUIHero::GetInfo() {
    SendPackage p(CM_HERO_LIST);
    p.Send(SM_HERO_LIST, eng::Handler(&GameUIHero::Net20003_CallBack), true);
}

void GameUIHero::Net20003_CallBack(const eng::Objs&) {
    if (std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_HERO_LIST, eng::Handler(&GameUIHero::Net20003_CallBack))) ReadHeroList(*rp);
}

void GameUIHero::ReadHeroList(ReceiveParse& rp) {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    std::string error;
    std::optional<HeroList> list = ReadEntries(rp, *player, error);
    if (!list) {
        eng::Log::Error("hero list refused, no hero changed: " + error);
        return;
    }
    for (const HeroEntry& e : list->entries) Apply(e, *player);
    // Runs once after the loop, when the assistants named by later entries are in place too.
    player->GetAllAssistHero();
}

// Row 2 holds the fragments needed, indexed by the current star, and its length is the cap: with
// five entries, a hero at star 4 is checked against the last one and a hero at star 5 cannot rise.
bool GameUIHero::HeroCanUp(const HeroData& hero) {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return false;
    const std::vector<int32_t> need = TableRead::ConstantList(2);
    const size_t star = hero.star;
    if (star >= need.size()) return false; // the star cap
    const std::shared_ptr<ItemData> fragments = player->GetItemByRid(hero.partID);
    if (!fragments || fragments->num < need[star]) return false;
    const std::vector<int32_t> material = TableRead::ConstantList(153);
    // A row shorter than the star cap asks for no material at the stars it leaves out.
    const int32_t count = star < material.size() ? material[star] : 0;
    if (count == 0) return true;
    const std::shared_ptr<ItemData> stock = material.empty() ? nullptr : player->GetItemByRid(material[0]);
    return stock && stock->num >= count;
}

// A part that already holds an item is passed over, even if the bag has a better one. A bag item
// counts as free while its heroTempID is 0.
bool GameUIHero::HeroCanEquip(const HeroData& hero) {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return false;
    for (EquipPart part : WornParts) {
        if (hero.GetPartEquip(part)) continue;
        for (const auto& [fid, item] : player->backItemList)
            if (item && item->heroTempID == 0 && item->equipPart == part) return true;
    }
    return false;
}

bool GameUIHero::HeroEquipRed(const HeroData* hero) {
    if (!hero) return false;
    for (EquipPart part : WornParts)
        if (std::shared_ptr<ItemData> item = hero->GetPartEquip(part); item && item->IsShowRed()) return true;
    return false;
}

bool GameUIHero::HeroCanHave(int32_t rid) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<HeroData> hero = player ? player->GetHero(rid) : nullptr;
    // A hero found here implies a player, so the item lookup below needs no second null check.
    if (!hero) return false;
    const int32_t q = static_cast<int32_t>(hero->quality);
    if (q < 1 || static_cast<size_t>(q) > HeroBase::needPart.size()) return false; // no count for that quality
    const std::shared_ptr<ItemData> fragments = player->GetItemByRid(hero->partID);
    // Qualities count from 1 and the table from 0, so quality 3 reads needPart[2].
    return fragments && fragments->num >= HeroBase::needPart[static_cast<size_t>(q - 1)];
}

void GameUIHero::CheckUpHero() {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    bool recruitable = false, ownedReady = false, equipReady = false;
    for (const auto& [rid, hero] : player->heroList) {
        if (!hero) continue;
        if (!hero->have) {
            recruitable = recruitable || HeroCanHave(rid);
            continue;
        }
        // Both marks are assigned before the flags are combined, so the short-circuit below cannot
        // leave a hero with an old mark.
        hero->UpRed = HeroCanUp(*hero);
        hero->EquipRed = HeroCanEquip(*hero);
        ownedReady = ownedReady || hero->UpRed || hero->EquipRed;
        equipReady = equipReady || HeroEquipRed(hero.get());
    }
    const bool suitReady = UserDataManager::Instance().mSuitDataManager->IsSuitCanCombineOrStarUp();
    // The main screen, its sixth menu button and the dot may each be absent, in which case the dot
    // is left alone and the rest still runs.
    if (GameUIMain* m = GameUIMain::instance(); m && m->hMenu.size() >= 6 && m->hMenu[5])
        if (eng::GameObject* red = m->hMenu[5]->FindChild("Red"))
            red->SetActive(ownedReady || equipReady || suitReady || recruitable);
    // The all-heroes button leads to recruiting: its mark follows that alone.
    if (GameUIHero* w = instance(); w && w->gameObject())
        if (eng::GameObject* red = w->gameObject()->FindChild("Down/ButtonAll/Red")) red->SetActive(recruitable);
    RefreshRed();
}

} // namespace Devozaz
