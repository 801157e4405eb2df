// The player record's bag, hero and pet queries and the bag edits that several features share.
#include "src/data/PlayerData.h"

#include "engine/core/Log.h"
#include "src/app/InstanceManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/IntMath.h"
#include "src/data/TableRead.h"

#include <algorithm>

namespace Devozaz {
namespace {

// The effectType values whose use also consumes other stacks: the counterpart of a chest or key,
// or the materials of an exchange item.
constexpr int32_t EffectChest = 4;
constexpr int32_t EffectKey = 5;
constexpr int32_t EffectExchange = 14;
constexpr int32_t LuckyStoneTemplate = 222019;

// The counterpart of a chest is a key of the same quality, and the other way round.
bool IsCounterpart(const ItemData& item, const ItemData& other) {
    if (item.effectType == EffectChest)
        return other.effectType == EffectKey && other.quality == item.quality;
    if (item.effectType == EffectKey)
        return other.effectType == EffectChest && other.quality == item.quality;
    return false;
}

// The material pairs (template id, count per use) of an exchange item: effectArg without its
// first element.
std::vector<std::pair<int32_t, int32_t>> Materials(const ItemData& item) {
    // With effectArg "7,101,2,102,5" the result is (101, 2) and (102, 5). An id without a count,
    // an unreadable number or a count below 1 is logged and left out, so callers may divide by the
    // count.
    std::vector<std::pair<int32_t, int32_t>> out;
    std::vector<std::string_view> parts = TableRead::Split(item.effectArg, ',');
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        auto tempId = TableRead::TryInt(parts[i + 1]);
        auto count = i + 2 < parts.size() ? TableRead::TryInt(parts[i + 2]) : std::nullopt;
        if (!tempId || !count || *count < 1) {
            eng::Log::Error("item " + std::to_string(item.rid) + ": bad exchange list \"" + item.effectArg + "\"");
            continue;
        }
        out.emplace_back(*tempId, *count);
    }
    return out;
}

// Quality, then star, then level, then power, all descending.
void SortList(std::vector<std::shared_ptr<HeroData>>& heroes) {
    // The sort is stable, so heroes equal in all four values keep their incoming order. The list
    // must hold no null entries, because the comparison dereferences both sides.
    std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
        if (a->quality != b->quality)
            return a->quality > b->quality;
        if (a->star != b->star)
            return a->star > b->star;
        if (a->level != b->level)
            return a->level > b->level;
        return a->fightNum > b->fightNum;
    });
}

} // namespace

std::shared_ptr<ItemData> PlayerData::GetItemByFid(int32_t id) const {
    // Find points into the map's storage, which moves when the map changes. Returning a copy of
    // the shared pointer keeps the item usable even after it leaves the bag.
    const std::shared_ptr<ItemData>* item = backItemList.Find(id);
    return item ? *item : nullptr;
}

// Scans the whole bag, since the map is keyed by instance id, and returns the first match in bag
// order. Several stacks may share a template; GetItemListRid returns them all.
std::shared_ptr<ItemData> PlayerData::GetItemByRid(int32_t tempid) const {
    for (const auto& [id, item] : backItemList)
        if (item && item->rid == tempid)
            return item;
    return nullptr;
}

std::vector<std::shared_ptr<ItemData>> PlayerData::GetItemListRid(int32_t tempid) const {
    std::vector<std::shared_ptr<ItemData>> out;
    for (const auto& [id, item] : backItemList)
        if (item && item->rid == tempid)
            out.push_back(item);
    return out;
}

// A rune counts as set in a piece when ownerEquipmentId is not 0. RefreshEquipment fills that
// field from the sockets, so it must have run after the bag was loaded.
std::vector<std::shared_ptr<ItemData>> PlayerData::getRuneList(bool isEquipmentRune) const {
    std::vector<std::shared_ptr<ItemData>> out;
    for (const auto& [id, item] : backItemList)
        if (item && item->type == ItemType::Runes && (item->ownerEquipmentId != 0) == isEquipmentRune)
            out.push_back(item);
    return out;
}

// Returns a count, not a yes or no: 3 chests against a stack of 5 keys of the same quality give 3.
// Without a counterpart the result is 0.
int32_t PlayerData::isChest(const ItemData& item) const {
    int32_t result = 0;
    for (const auto& [id, other] : backItemList)
        if (other && IsCounterpart(item, *other))
            result = std::min(other->num, item.num);
    return result;
}

int32_t PlayerData::maxUseCount(const ItemData& item) const {
    if (item.effectType == EffectChest || item.effectType == EffectKey)
        return isChest(item);
    if (item.effectType != EffectExchange)
        return item.num;
    // The scarcest material sets the limit: with 10 exchange items, a material needed 2 at a time
    // and a stack of 7 of it, 7 / 2 allows 3 uses. A material missing from the bag allows none.
    int32_t result = item.num;
    for (const auto& [tempId, count] : Materials(item)) {
        std::shared_ptr<ItemData> stack = GetItemByRid(tempId);
        if (!stack)
            return 0;
        result = std::min(result, stack->num / count);
    }
    return result;
}

std::shared_ptr<HeroData> PlayerData::GetHero(int32_t id) const {
    const std::shared_ptr<HeroData>* h = heroList.Find(id);
    return h ? *h : nullptr;
}

std::shared_ptr<PetData> PlayerData::GetPet(int32_t id) const {
    const std::shared_ptr<PetData>* p = petList.Find(id);
    return p ? *p : nullptr;
}

std::vector<int32_t> PlayerData::GetHavePet() const {
    std::vector<int32_t> out;
    for (const auto& [id, pet] : petList)
        if (pet && pet->have)
            out.push_back(id);
    return out;
}

// With hp set, only heroes with hpPercent above 0 are counted; otherwise have alone decides.
int32_t PlayerData::GetHeroListHaveCount(bool hp) const {
    int32_t n = 0;
    for (const auto& [id, hero] : heroList)
        if (hero && hero->have && (!hp || hero->hpPercent > 0))
            ++n;
    return n;
}

std::vector<int32_t> PlayerData::GetHaveHeroList(const std::vector<int32_t>& list, int32_t state, bool iAssistant) const {
    // State 0 accepts a hero at any site; another state accepts heroes at site 0 or at that same
    // site. Without iAssistant, heroes in allAssistHero are left out, so GetAllAssistHero must
    // have run since the assistants last changed.
    auto passes = [&](const HeroData& h) {
        return h.have && (state == 0 || h.site == 0 || h.site == state) && (iAssistant || !allAssistHero.Contains(h.rid));
    };
    // The heroes named in list come first and all the others follow, each group sorted on its own,
    // so a weak hero from list still precedes a strong one outside it. Zeros in list are empty
    // places and are skipped.
    std::vector<std::shared_ptr<HeroData>> first;
    for (int32_t id : list) {
        if (id == 0)
            continue;
        std::shared_ptr<HeroData> h = GetHero(id);
        if (h && passes(*h))
            first.push_back(h);
    }
    SortList(first);
    std::vector<std::shared_ptr<HeroData>> second;
    for (const auto& [id, h] : heroList)
        if (h && passes(*h) && std::find(list.begin(), list.end(), id) == list.end())
            second.push_back(h);
    SortList(second);
    std::vector<int32_t> out;
    out.reserve(first.size() + second.size());
    for (const auto& h : first)
        out.push_back(h->rid);
    for (const auto& h : second)
        out.push_back(h->rid);
    return out;
}

bool PlayerData::IsMyFriend(int32_t id) const { return GetFriend(id) != nullptr; }

std::shared_ptr<FriendData> PlayerData::GetFriend(int32_t id) const {
    for (const auto& f : friendList)
        if (f && f->id == id)
            return f;
    return nullptr;
}

// When no experience can be read for the level, composeMaxExp becomes 0, and SetComposeExp then
// stores 0 instead of levelling on.
void PlayerData::SetComposeLv(int32_t value) {
    _composeLv = value;
    auto exp = XmlManager::GetValue(XmlType::smeltLevelTemplate, value, "exp", true);
    composeMaxExp = exp ? TableRead::TryInt(*exp).value_or(0) : 0;
}

// With 50 needed now and 80 at the next level, a value of 120 raises the level once and stores 70.
// The old limit is saved in full because SetComposeLv overwrites composeMaxExp.
void PlayerData::SetComposeExp(int32_t value) {
    while (composeMaxExp != 0) {
        _composeExp = value;
        if (value < composeMaxExp)
            return;
        int32_t full = composeMaxExp;
        SetComposeLv(_composeLv + 1);
        value -= full;
    }
    _composeExp = 0;
}

// An item whose id is already present is replaced and keeps its place in bag order; a new id goes
// to the end. This fills only the item map; the id list itemList is kept separately by AddBag and
// RemoveBag.
void PlayerData::AddBackItem(const std::shared_ptr<ItemData>& item) {
    if (item)
        backItemList.Set(item->id, item);
}

void PlayerData::RemoveBackItem(int32_t id) { backItemList.Erase(id); }

void PlayerData::AddBag(int32_t id) { itemList.push_back(id); }

void PlayerData::RemoveBag(int32_t id) {
    auto it = std::find(itemList.begin(), itemList.end(), id);
    if (it != itemList.end())
        itemList.erase(it);
}

void PlayerData::CleanBag() { itemList.clear(); }

void PlayerData::CleanBagStarStone() {
    // One rule filters both the id list and the item map, so no id stays behind for an item that
    // was dropped.
    auto keep = [](const ItemData& item) { return item.type != ItemType::Stone && item.rid != LuckyStoneTemplate; };
    std::vector<int32_t> kept;
    for (int32_t id : itemList) {
        // An id that names no item breaks the bag's invariant; it is dropped with the stones.
        std::shared_ptr<ItemData> item = GetItemByFid(id);
        if (item && keep(*item))
            kept.push_back(id);
    }
    itemList = std::move(kept);
    backItemList.Filter([&](int32_t, const std::shared_ptr<ItemData>& item) { return item && keep(*item); });
}

// Consumes what the use needs besides the item itself, then reports the effect to the quests.
// Lowering chooseItem's own stack is not part of this method.
void PlayerData::UseItem(const ItemData& chooseItem, int32_t useCount) {
    int32_t reported = chooseItem.effectType;
    if (chooseItem.effectType == EffectExchange) {
        // Each material is charged its count per use times useCount: 3 uses at 2 each remove 6.
        for (const auto& [tempId, count] : Materials(chooseItem))
            DataTools::DeleteItemNumByTempID(tempId, WrapMul(useCount, count));
        reported = EffectExchange;
    } else if (chooseItem.effectType == EffectChest || chooseItem.effectType == EffectKey) {
        RemoveChest(chooseItem, useCount);
        // A chest and a key are two sides of the same use, so both are reported under the key's
        // effect.
        reported = EffectKey;
    }
    QuestControl::SetQuest(QuestionFinishType::ItemEffectUse, {reported});
}

// Charges the first counterpart in bag order and removes it from both the id list and the item map
// once its count drops below 1.
void PlayerData::RemoveChest(const ItemData& item, int32_t num) {
    for (const auto& [id, other] : backItemList) {
        if (!other || !IsCounterpart(item, *other))
            continue;
        std::shared_ptr<ItemData> hit = other; // the bag may drop it below
        hit->num -= num;
        if (hit->num < 1) {
            RemoveBag(hit->id);
            RemoveBackItem(hit->id);
        }
        // The loop must end here: removing the item changed the map being iterated, so its
        // iterators and the reference other are no longer valid.
        return;
    }
}

void PlayerData::ResetHeroListHP() {
    // Covers every hero in the map, including those without have.
    for (auto& [id, hero] : heroList) {
        if (!hero)
            continue;
        hero->hpPercent = 1;
        hero->power = 0;
    }
}

void PlayerData::ChangeSite(std::vector<std::shared_ptr<HeroData>>& unit, const std::shared_ptr<HeroData>& hd,
                            int32_t site) {
    // The hero's old place is emptied before the new one is filled, so it never stands twice:
    // moving A to site 1 in {A, B, empty} gives {empty, A, empty}, and B drops out. A site of -1
    // or one past the end only takes the hero out.
    auto it = std::find(unit.begin(), unit.end(), hd);
    if (it != unit.end())
        it->reset();
    if (site != -1 && site >= 0 && static_cast<size_t>(site) < unit.size())
        unit[static_cast<size_t>(site)] = hd;
}

void PlayerData::Avatar() {
    if (mod && heroData)
        if (InstanceManager* pool = InstanceManager::instance()) pool->Avatar(mod, heroData->weaponID, heroData->bodyID, heroData->wingID);
}

} // namespace Devozaz
