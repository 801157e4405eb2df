/*
 * Collects rewards in one bundle and applies them to the player. Content comes from a drop block
 * of a message, from a dropFixedTemplate row or from another bundle, and gathers in four
 * containers until Clear. SaveBag walks these containers, passes the entries to the resource, item
 * and hero code, then updates the quest counts and raises its event. Reading and applying are
 * separate steps, so a bundle can be shown before it is saved. RewardItemVO::parse stands apart
 * and fills the display fields of a single entry.
 */
#include "src/data/RewardData.h"

#include "engine/core/Log.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/HeroData.h"
#include "src/data/IntMath.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/items/ItemControl.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

// These sizes must match the reads in AnalysisAddDrop, since CheckCount uses them to refuse a
// count that the rest of the body cannot hold.
constexpr int32_t ResEntryBytes = 1 + 4;
constexpr int32_t ItemEntryBytes = 4 + 4 + 2;
// The short form of a hero entry. Two entries take at least 10 bytes, but 30 when both carry a
// fragment, so the count check is not enough and the loop calls Need again.
constexpr int32_t HeroEntryBytes = 4 + 1;
constexpr int32_t PieceBytes = 4 + 4 + 2;

// Called before a read, because reading behind the body yields zeros that would pass for real
// values.
void Need(const ReceiveParse& rp, int32_t bytes, const char* what) {
    if (rp.BodyRemaining() < bytes)
        throw FrameReadError(std::string("drop block: ") + what + " cut short (message " +
                             std::to_string(rp.protocolID) + ")");
}

} // namespace

// An effectArg with a comma, or with a number other than 0, stays as it is. With rid 5012, "0"
// becomes "5012" and "7" stays "7".
void RewardData::FixPieceArg(ItemData& piece) {
    if (piece.effectArg.find(',') != std::string::npos)
        return;
    auto v = TableRead::TryInt(piece.effectArg);
    if (v && *v == 0)
        piece.effectArg = std::to_string(piece.rid);
}

void RewardData::AnalysisAddDrop(ReceiveParse& rp) {
    // Everything is read before anything is added, so a block cut short leaves the bundle as it
    // was. A count read from the zero tail behind the body is 0, as for a block the server left
    // out of the end of a message.
    std::vector<std::pair<ResType, int32_t>> res;
    int32_t n = rp.CheckCount(rp.getByte(), ResEntryBytes);
    res.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // The type is read in its own statement because C++ does not fix the order in which call
        // arguments are evaluated.
        auto type = static_cast<ResType>(rp.getByte());
        res.emplace_back(type, rp.getInt());
    }
    struct Entry {
        int32_t id, rid, num;
    };
    std::vector<Entry> items;
    n = rp.CheckCount(rp.getByte(), ItemEntryBytes);
    items.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        int32_t id = rp.getInt();
        int32_t rid = rp.getInt();
        items.push_back({id, rid, rp.getShort()});
    }
    std::vector<int32_t> heroes;
    std::vector<Entry> pieces;
    n = rp.CheckCount(rp.getByte(), HeroEntryBytes);
    for (int32_t i = 0; i < n; ++i) {
        Need(rp, HeroEntryBytes, "hero entry");
        int32_t heroId = rp.getInt();
        // With the flag at 1 the fragment replaces the hero: heroId has been read to keep the
        // position but is not stored.
        if (rp.getByte() == 1) {
            Need(rp, PieceBytes, "fragment entry");
            int32_t id = rp.getInt();
            int32_t rid = rp.getInt();
            pieces.push_back({id, rid, rp.getShort()});
        } else {
            heroes.push_back(heroId);
        }
    }
    // The block is fully read here, so a FrameReadError can no longer leave half of it in the
    // bundle.
    for (const auto& [type, amount] : res) {
        int32_t& v = resultRes[type];
        // Repeated types add up: 100 and then 50 gives 150. WrapAdd stands in for a plain signed
        // +, whose overflow is undefined.
        v = WrapAdd(v, amount);
    }
    for (const Entry& e : items)
        resultItem.push_back(std::make_shared<ItemData>(e.id, e.rid, e.num));
    resultHero.insert(resultHero.end(), heroes.begin(), heroes.end());
    for (const Entry& e : pieces) {
        auto piece = std::make_shared<ItemData>(e.id, e.rid, e.num);
        FixPieceArg(*piece);
        resultPieceHero.push_back(std::move(piece));
    }
}

// Because Clear runs first, a block that throws leaves the bundle empty, not with its former
// content.
void RewardData::AnalysisNewDrop(ReceiveParse& rp) {
    Clear();
    AnalysisAddDrop(rp);
}

// Adds to what the bundle holds without clearing it; a missing row adds nothing.
void RewardData::AnalysisDrop(int32_t dropID) {
    auto row = XmlManager::GetRow(XmlType::dropFixedTemplate, dropID, true);
    if (!row)
        return;
    auto pairs = [&](std::string_view column, auto add) {
        auto cell = row->Get(column);
        if (!cell)
            return;
        std::vector<std::string_view> parts = TableRead::Split(*cell, '|');
        for (size_t i = 0; i + 1 < parts.size(); i += 2) {
            auto a = TableRead::TryInt(parts[i]);
            auto b = TableRead::TryInt(parts[i + 1]);
            // A bad pair is logged and passed over while the others still count: "3|100|x|5|4|20"
            // adds 100 of type 3 and 20 of type 4.
            if (!a || !b) {
                eng::Log::Error(TableRead::ContextOf(XmlType::dropFixedTemplate, dropID, column) + ": bad pair");
                continue;
            }
            add(*a, *b);
        }
    };
    pairs("item", [&](int32_t tid, int32_t count) { resultItem.push_back(std::make_shared<ItemData>(0, tid, count)); });
    pairs("resource", [&](int32_t type, int32_t amount) {
        int32_t& v = resultRes[static_cast<ResType>(type)];
        v = WrapAdd(v, amount);
    });
}

// Nothing marks the bundle as applied, so a second call grants the same amounts again.
void RewardData::SaveBag(bool isShowHead) {
    for (const auto& [type, amount] : resultRes)
        DataTools::ChangeRes(type, amount, isShowHead);
    for (const auto& item : resultItem)
        ItemControl::AddItem(item->id, item->rid, item->num, isShowHead);
    ItemControl::GetItemInfo();
    if (!resultItem.empty()) {
        QuestControl::SetQuest(QuestionFinishType::GetItemMore);
        QuestControl::SetQuest(QuestionFinishType::STONE_LEVEL);
        GameUIMain::BagRed();
    }
    PlayerData* p = NetData::playerData.get();
    for (int32_t heroId : resultHero) {
        // Without a player, or when the player has no record for this id, the hero is skipped; the
        // other rewards are still applied.
        std::shared_ptr<HeroData> hero = p ? p->GetHero(heroId) : nullptr;
        if (!hero)
            continue;
        // Owning a hero is a flag on an existing record, so a repeated hero changes nothing here.
        hero->have = true;
        if (isShowHead)
            DataTools::ShowHead(-20023, false,
                                FormatArgs(DataTools::GetQualityColor(static_cast<QualityType>(hero->star)), hero->name));
    }
    if (!resultHero.empty()) {
        QuestControl::SetQuest(QuestionFinishType::HeroNum);
        QuestControl::SetQuest(QuestionFinishType::GetHero);
        QuestControl::SetQuest(QuestionFinishType::GetHeroMore);
    }
    for (const auto& piece : resultPieceHero)
        ItemControl::AddItem(piece->id, piece->rid, piece->num, isShowHead);
    ItemControl::GetItemInfo();
    if (!resultPieceHero.empty())
        QuestControl::SetQuest(QuestionFinishType::GetItemMore);
    // Raised last, so handlers run after the whole bundle has been applied.
    if (Event_SaveBag)
        Event_SaveBag({});
}

// Empties the content only: Event_SaveBag, HideRes and isTaskReward keep their values when a
// bundle is reused.
void RewardData::Clear() {
    resultRes.clear();
    resultItem.clear();
    resultHero.clear();
    resultPieceHero.clear();
}

// Counts entries, not amounts: 500 of one resource, an item stack of 10 and one hero give 3.
// HideRes makes no difference.
int32_t RewardData::Count() const { return static_cast<int32_t>(resultRes.size()) + itemCount(); }

int32_t RewardData::itemCount() const {
    return static_cast<int32_t>(resultItem.size() + resultHero.size() + resultPieceHero.size());
}

// Item records are shared with allReward, not copied, so a change to one shows in both. allReward
// must be a different bundle, because a vector must not insert its own range.
void RewardData::AddToReward(RewardData& allReward) const {
    for (const auto& [type, amount] : resultRes) {
        int32_t& v = allReward.resultRes[type];
        v = WrapAdd(v, amount);
    }
    allReward.resultItem.insert(allReward.resultItem.end(), resultItem.begin(), resultItem.end());
    allReward.resultPieceHero.insert(allReward.resultPieceHero.end(), resultPieceHero.begin(), resultPieceHero.end());
    allReward.resultHero.insert(allReward.resultHero.end(), resultHero.begin(), resultHero.end());
}

// The caller sets itemType and the matching ids first. Fields that the chosen case does not write
// keep their earlier values.
void RewardItemVO::parse() {
    switch (itemType) {
    case RewardItemType::Res:
        itemIcon = DataTools::GetResString(static_cast<ResType>(resoureType));
        break;
    case RewardItemType::Item:
        itemBase = std::make_shared<ItemData>(itemID, templateId, count);
        itemIcon = itemBase->icon;
        mName = itemBase->name;
        if (itemBase->effectType == 9)
            isPiece = true;
        else
            quiltyIcon = DataTools::GetQualitySpriteName(itemBase->quality, 0);
        break;
    case RewardItemType::Pet: {
        PetData pet(pet_templateId, 1, pet_star, QualityType::White);
        itemIcon = pet.icon;
        mName = pet.name;
        break;
    }
    case RewardItemType::Hero:
    case RewardItemType::HeroPiece: {
        auto row = XmlManager::GetRow(XmlType::heroBaseTemplate, HeroTemplateId, true);
        heroPrefab = TableRead::TextOr(row, "prefab");
        itemIcon = TableRead::TextOr(row, "headImg");
        heroStar = TableRead::IntOr(row, "initStarLv", 0);
        // A row without a name leaves mName untouched, while the prefab, icon and star are
        // assigned in any case.
        if (auto n = TableRead::Cell(row, "name_i18n"))
            mName = DataTools::GetLanguage(TableRead::TryInt(*n).value_or(0));
        isPiece = itemType == RewardItemType::HeroPiece;
        isShowHero = true;
        break;
    }
    }
}

} // namespace Devozaz
