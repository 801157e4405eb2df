// The rune tab's details panel and what it offers on the clicked rune: the level-up (17503 with
// its 30001), the decomposition of one rune (17504) and of every free rune up to a quality (17507),
// both answered by the item and drop result 21003, and the auto-decompose quality and its toggles.
#include "src/items/GameUIEquipMake_Runes.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipMakeTabs.h"
#include "src/items/ItemControl.h"
#include "src/main/cells/CellParts.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

eng::GameObject* At(const eng::Ref<eng::GameObject>& base, const std::string& path) { return base ? base->FindChild(path) : nullptr; }

void SetLabel(const eng::Ref<eng::GameObject>& base, const std::string& path, const std::string& text) {
    if (eng::GameObject* o = At(base, path))
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
}

void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The row is the rune's current rid, so this is the price of leaving that level. A rid without a
// row costs 0.
int32_t LevelUpCost(int32_t rid) { return TableRead::IntOr(XmlManager::GetRow(XmlType::runeTemplate, rid, false), "levelUp", 0); }

// A quality by its number or its name.
QualityType ParseQuality(std::string_view text) {
    // A number is cast as it stands. A name gives its position in the table, so "Blue" yields 3,
    // which means the table's order must follow the values of QualityType. Unknown text gives
    // None.
    if (const std::optional<int32_t> n = TableRead::TryInt(text)) return static_cast<QualityType>(*n);
    const char* names[] = {"None", "White", "Green", "Blue", "Purple", "Orange", "Red"};
    for (int32_t k = 0; k < 7; ++k)
        if (text == names[k]) return static_cast<QualityType>(k);
    return QualityType::None;
}

// With a rune the quest step carries its quality as an argument; with null it is reported without
// one.
void Quest(QuestionFinishType t, const ItemData* rune) {
    if (rune) QuestControl::SetQuest(t, {static_cast<int32_t>(rune->quality)});
    else QuestControl::SetQuest(t);
}

void RefreshFrame() {
    if (GameUIEquipMake* w = GameUIEquipMake::instance()) w->RefreshRes();
}

} // namespace

void GameUIEquipMake_Runes::ShowRunePanel() {
    eng::GameObject* panel = tip.Get();
    if (!panel || !clickData) return;
    panel->SetActive(true);
    const ItemData& rune = *clickData;
    const bool free = rune.ownerEquipmentId == 0;
    bool holeFree = false, sameType = false;
    // Entries of 0 are holes emptied by a take-out and don't count as used. For {0, 41, 42} on a
    // piece of quality 3, count is 2 and one hole is free. The early break leaves count too low,
    // which does no harm because sameType alone already disables the inlay button.
    if (item && free) {
        int32_t count = 0;
        for (int32_t id : item->attributeRuneList) {
            if (id == 0) continue;
            ++count;
            const PlayerData* p = NetData::playerData.get();
            const std::shared_ptr<ItemData> inlaid = p ? p->GetItemByFid(id) : nullptr;
            if (inlaid && inlaid->runeType == rune.runeType) {
                sameType = true;
                break;
            }
        }
        holeFree = count < static_cast<int32_t>(item->quality);
    }
    // For a free rune the button is visible whenever a piece is chosen, but can be pressed only
    // with an open hole and no inlaid rune of the same type.
    eng::GameObject* equip = At(tip, "ButtonEquipment");
    Show(equip, item && free);
    if (auto* b = equip ? equip->GetComponent<eng::ui::Button>() : nullptr) b->SetIsEnabled(holeFree && !sameType);
    Show(At(tip, "ButtonEquipment/Tip"), sameType);
    Show(At(tip, "ButtonUninstall"), item && !free);
    const std::optional<Row> row = XmlManager::GetRow(XmlType::runeTemplate, rune.rid, false);
    if (!row) return;
    if (eng::GameObject* icon = At(tip, "Icon"))
        if (auto* s = icon->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(rune.icon);
    SetLabel(tip, "Name", rune.name);
    SetLabel(tip, "Lv", "[FFFF00]Lv.[-]" + std::to_string(rune.runeLv));
    const int32_t crystals = DevozazTools::GetRes(ResType::Crystal);
    const int32_t cost = TableRead::IntOr(row, "levelUp", 0);
    // RuneLevelUpButton relies on this flag and doesn't compare again, so it is only as fresh as
    // the last drawing of the panel. With 500 crystals and a cost of 300 the label is a green
    // "500/300".
    canLvUp = crystals >= cost;
    SetLabel(tip, "CostItem/Label", std::string(canLvUp ? "[00FF00]" : "[FF0000]") + std::to_string(crystals) + "/" + std::to_string(cost) + "[-]");
    SetLabel(tip, "NowAttr", getRunesAttr(rune, false));
    SetLabel(tip, "Decompose/Label", "x" + TableRead::TextOr(row, "decValue", "0"));
    if (rune.runeLv == rune.runeMaxLv) {
        SetLabel(tip, "NextAttr", DevozazTools::GetLanguage(-20146));
    } else {
        // A rune's next level is the next rid, the same step NetLevelUp_CallBack takes. The
        // temporary item serves only to look up that row, and at the top level the lookup is
        // skipped.
        const ItemData next(rune.id, rune.rid + 1, 1);
        SetLabel(tip, "NextAttr", getRunesAttr(next, true));
    }
}

void GameUIEquipMake_Runes::RuneLevelUpButton() {
    if (!clickData) return;
    // The crystal test comes first, so a rune at its top level still gets the -41197 message when
    // crystals are short.
    if (!canLvUp) {
        DevozazTools::ShowHead(-41197, false);
        return;
    }
    if (clickData->runeLv >= clickData->runeMaxLv) {
        DevozazTools::ShowHead(-41198, false);
        return;
    }
    // The selection may change before the reply arrives, so the rune that was sent is held
    // separately and the reply works on this one.
    sentRune = clickData;
    SendPackage p(CM_RUNE_LEVELUP);
    p.addInt(clickData->id);
    p.Send(SM_SUCCESS, eng::Handler(this, &GameUIEquipMake_Runes::NetLevelUp_CallBack), true);
}

void GameUIEquipMake_Runes::NetLevelUp_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_SUCCESS, eng::Handler(this, &GameUIEquipMake_Runes::NetLevelUp_CallBack));
    // The move empties sentRune, so a second reply without a new request finds null and neither
    // charges nor levels again.
    const std::shared_ptr<ItemData> rune = std::move(sentRune);
    if (!rune) return;
    // The cost has to be read before rid goes up, otherwise the price of the following level would
    // be deducted.
    DevozazTools::ChangeRes(ResType::Crystal, -LevelUpCost(rune->rid), true);
    rune->rid += 1;
    rune->Refresh();
    // Values are rebuilt from the bottom up: the piece's power, then the attributes of the hero
    // wearing it, then the player's total.
    if (item) {
        ValueToolAttr::GetEquipPower(*item);
        const PlayerData* p = NetData::playerData.get();
        if (p && item->heroTempID != 0) {
            if (const std::shared_ptr<HeroData> hero = p->GetHero(item->heroTempID)) hero->RefreshAttr();
            if (PlayerData* player = NetData::playerData.get()) player->RefreshPower();
        }
    }
    // If the details panel is open this redraws it too, which sets canLvUp for the new level's
    // cost.
    Refresh();
    RefreshFrame();
    Quest(QuestionFinishType::RUNE_LEVELUP, rune.get());
}

void GameUIEquipMake_Runes::ButtonDecompose() {
    if (!clickData) return;
    sentRune = clickData;
    SendPackage p(CM_RUNE_SALE);
    p.addByte(0);
    p.addByte(0);
    p.addInt(clickData->id);
    p.Send(SM_ITEM_MESSAGE, eng::Handler(this, &GameUIEquipMake_Runes::Net21003_CallBack_Decompose), true);
}

void GameUIEquipMake_Runes::Net21003_CallBack_Decompose(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_ITEM_MESSAGE, eng::Handler(this, &GameUIEquipMake_Runes::Net21003_CallBack_Decompose));
    // The local pointer keeps the rune usable to the end of the method, even after its entry is
    // deleted below.
    const std::shared_ptr<ItemData> rune = std::move(sentRune);
    TipClose();
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rune || !rp) return;
    PlayerData* p = NetData::playerData.get();
    // The rune may sit in a piece other than the one on the tab, so the piece is found through the
    // rune's owner id.
    const std::shared_ptr<ItemData> piece = p && rune->ownerEquipmentId != 0 ? p->GetItemByFid(rune->ownerEquipmentId) : nullptr;
    if (piece) {
        // The entry goes: the runes behind it move up a hole, as the server's own list does.
        std::vector<int32_t>& holes = piece->attributeRuneList;
        // With {41, 42, 43}, removing 42 leaves {41, 43} and rune 43 moves from index 2 to 1.
        // Taking a rune out differs: it writes 0 and the others stay put.
        if (auto at = std::find(holes.begin(), holes.end(), rune->id); at != holes.end()) holes.erase(at);
        AfterPieceChange(*piece);
    }
    Quest(QuestionFinishType::RUNE_SALE, rune.get());
    Quest(QuestionFinishType::RUNE_GET, nullptr);
    DevozazTools::DeleteItemNumByID(rune->id, 1);
    // The rune is gone, so the selection is dropped before the refresh; ShowRunePanel returns at
    // once without one.
    clickData.reset();
    cells::SetShown(bagFocus, false);
    ItemControl::NetGetItem(*rp, eng::Handler(this, &GameUIEquipMake_Runes::refrehRes_CallBack));
}

void GameUIEquipMake_Runes::AutoDecompose() {
    TipClose();
    // The request names only the quality limit, so the ids expected to go are noted here for the
    // reply to remove. With Green (2) chosen, free runes of quality 2 and below are listed and
    // Blue ones stay. An empty list sends nothing.
    DecomposeList.clear();
    for (const std::shared_ptr<ItemData>& rune : runesBag)
        if (rune && rune->ownerEquipmentId == 0 && rune->quality <= type) DecomposeList.push_back(rune->id);
    if (DecomposeList.empty()) return;
    SendPackage p(ItemDataManager::CM_RUNE_SALE_NEW);
    p.addByte(0);
    p.addByte(1);
    p.addInt(static_cast<int32_t>(type));
    p.Send(SM_ITEM_MESSAGE, eng::Handler(this, &GameUIEquipMake_Runes::Net21003_CallBack_DecomposeAll), true);
}

void GameUIEquipMake_Runes::Net21003_CallBack_DecomposeAll(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_ITEM_MESSAGE, eng::Handler(this, &GameUIEquipMake_Runes::Net21003_CallBack_DecomposeAll));
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    const PlayerData* p = NetData::playerData.get();
    for (int32_t id : DecomposeList) {
        const std::shared_ptr<ItemData> rune = p ? p->GetItemByFid(id) : nullptr;
        // An id that no longer resolves is passed over, so it neither counts for the quest nor
        // gets deleted.
        if (!rune) continue;
        // The quest needs the rune's quality, so it is reported before the deletion.
        Quest(QuestionFinishType::RUNE_SALE, rune.get());
        DevozazTools::DeleteItemNumByID(id, 1);
    }
    if (rp) ItemControl::NetGetItem(*rp, eng::Handler(this, &GameUIEquipMake_Runes::refrehRes_CallBack));
    Quest(QuestionFinishType::RUNE_GET, nullptr);
}

void GameUIEquipMake_Runes::refrehRes_CallBack(const eng::Objs&) {
    Refresh();
    RefreshFrame();
}

void GameUIEquipMake_Runes::SetToggle(int32_t quality, bool on) {
    // Each toggle object is named after its quality number; DecmposeSetChange reads the same name
    // back.
    if (eng::GameObject* o = gameObject()->FindChild("DecmposeSetPanel/" + std::to_string(quality)))
        if (auto* t = o->GetComponent<eng::ui::Toggle>()) t->Set(on, false);
}

void GameUIEquipMake_Runes::RefreshInitType() {
    // This constant row also holds the bag size that Refresh reads. The element used here may be a
    // number or a quality name, and a missing one gives None.
    const std::string value = TableRead::TextOr(XmlManager::GetRow(XmlType::constantTemplate, RuneRow, false), "value");
    const std::optional<std::string_view> at = TableRead::Element(value, ',', 2);
    type = at ? ParseQuality(*at) : QualityType::None;
    for (int32_t q : {2, 3, 4}) SetToggle(q, false);
    SetToggle(static_cast<int32_t>(type), true);
}

void GameUIEquipMake_Runes::DecmposeSetChange(eng::ui::Toggle* toggle) {
    // A toggle being switched off also lands here and is ignored; only the one switched on sets
    // the quality.
    if (!toggle || !toggle->value()) return;
    if (const std::optional<int32_t> q = TableRead::TryInt(toggle->gameObject()->name())) type = static_cast<QualityType>(*q);
}

void GameUIEquipMake_Runes::OpenDecmposePanel() {
    if (eng::GameObject* panel = decomposePanel.Get()) panel->SetActive(!panel->activeSelf());
    // Marks the current quality again, so the panel opens with the choice that AutoDecompose will
    // use.
    SetToggle(static_cast<int32_t>(type), true);
}

} // namespace Devozaz
