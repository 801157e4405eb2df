// The workshop's rune tab: the free-rune bag, the piece's holes and their glows, the combined
// text of its runes, the click that inlays or takes out (17502) and the replies that move a rune
// between the bag and a hole. The details panel and decomposition are in GameUIEquipMake_RuneTip.cpp.
#include "src/items/GameUIEquipMake_Runes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipMakeTabs.h"
#include "src/items/GameUIEquipSmall.h"
#include "src/items/GameUIRunes.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

eng::ui::Label* LabelAt(eng::GameObject* base, const std::string& path) {
    eng::GameObject* o = base ? base->FindChild(path) : nullptr;
    return o ? o->GetComponent<eng::ui::Label>() : nullptr;
}

void SetLabel(eng::GameObject* base, const std::string& path, const std::string& text) {
    if (eng::ui::Label* l = LabelAt(base, path)) l->SetText(text);
}

void Show(eng::GameObject* base, const std::string& path, bool on) {
    if (eng::GameObject* o = base ? base->FindChild(path) : nullptr) o->SetActive(on);
}

std::string LvText(const ItemData& rune) { return "[FFFF00]Lv.[-]" + std::to_string(rune.runeLv); }

std::string NameText(const ItemData& rune) { return DevozazTools::GetQualityColor(rune.quality) + rune.name + "[-]"; }

// Id 0 stands for an empty hole and gives null, as does missing player data, so callers can pass
// hole entries straight in.
std::shared_ptr<ItemData> Item(int32_t id) {
    const PlayerData* p = NetData::playerData.get();
    return p && id != 0 ? p->GetItemByFid(id) : nullptr;
}

// Whether the piece holds an inlaid rune of this rune type.
bool HoldsType(const ItemData& piece, int32_t runeType) {
    // Empty holes and ids that don't resolve come back as null and are skipped.
    for (int32_t id : piece.attributeRuneList)
        if (const std::shared_ptr<ItemData> r = Item(id); r && r->runeType == runeType) return true;
    return false;
}

} // namespace

void GameUIEquipMake_Runes::Awake() {
    if (auto* grid = runesGrid ? runesGrid->GetComponent<eng::ui::Grid>() : nullptr) {
        // Cell names are numbers, and a plain text order would put "10" before "2".
        grid->sorting = eng::ui::GridSorting::Custom;
        grid->onCustomSort = &GameUIEquipMake_Runes::SortGrid;
    }
    // The tables were loaded before the workshop was made: its first quality comes from them too.
    RefreshInitType();
}

bool GameUIEquipMake_Runes::SortGrid(eng::GameObject* x, eng::GameObject* y) {
    return TableRead::TryInt(x->name()).value_or(0) < TableRead::TryInt(y->name()).value_or(0);
}

void GameUIEquipMake_Runes::Init(std::shared_ptr<ItemData> piece) {
    gameObject()->SetActive(true);
    item = std::move(piece);
    // The panel is closed before the refresh, so Refresh doesn't redraw it for the previous
    // piece's rune. The piece may be null; Refresh then clears the item cell and the holes.
    TipClose();
    Refresh();
}

void GameUIEquipMake_Runes::Refresh() {
    const std::vector<int32_t> row = TableRead::ConstantList(RuneRow);
    // Must be set before RefreshBag, which takes its cell count from it. UnEquipmentButton uses it
    // as the limit for a full bag.
    runesBagMax = row.size() > 1 ? row[1] : 0;
    if (nowItem) {
        if (eng::GameObject* q = nowItem->gameObject()->FindChild("Quality")) q->SetActive(item != nullptr);
        if (item) {
            nowItem->InitFromItemData(item);
            refreshAttributeStr();
        } else {
            nowItem->Clear();
            cells::SetText(runesAttr, "");
        }
    }
    RefreshBag();
    RefreshEquipmentHole();
    // Comes last and only for an open panel: the inlay button and canLvUp are worked out again
    // from the changed piece and resources.
    if (tip && tip->activeSelf()) ShowRunePanel();
}

void GameUIEquipMake_Runes::refreshAttributeStr() {
    std::string text;
    int32_t n = 0;
    for (int32_t id : item ? item->attributeRuneList : std::vector<int32_t>{}) {
        const std::shared_ptr<ItemData> rune = Item(id);
        if (!rune) continue;
        ++n;
        // Two runes share a line. The counter advances only for runes that were found, so holes
        // leave no gaps: three texts a, b and c become "a  b", then "c" on the next line.
        text += rune->runeAttr + (n % 2 == 1 ? "  " : "\n");
    }
    cells::SetText(runesAttr, text);
}

std::string GameUIEquipMake_Runes::getRunesAttr(const ItemData& data, bool next) {
    const std::optional<Row> row = XmlManager::GetRow(XmlType::runeTemplate, data.rid, false);
    const std::string cell = TableRead::TextOr(row, "attribute");
    // The cell holds an attribute number and a value separated by a bar: "2|15" is attribute 2
    // with value 15. Fewer than two parts, or a part that isn't a number, gives an empty text.
    const std::vector<std::string_view> parts = TableRead::Split(cell, '|');
    if (parts.size() < 2) return "";
    const std::optional<int32_t> t = TableRead::TryInt(parts[0]);
    const std::optional<float> v = TableRead::TryFloat(parts[1]);
    if (!t || !v) return "";
    const auto type = static_cast<AttributeType>(*t);
    return "[FFFF00]" + DevozazTools::GetAttrName(type) + "[-] + " + (next ? "[40FF40]" : "") + DevozazTools::GetAttrValue(type, *v);
}

void GameUIEquipMake_Runes::RefreshBag() {
    // The list is rebuilt from the player's items each time, so a rune's ownerEquipmentId must be
    // up to date before this runs; it alone decides between bag and hole.
    runesBag.clear();
    if (const PlayerData* p = NetData::playerData.get())
        for (int32_t id : p->itemList)
            if (std::shared_ptr<ItemData> r = p->GetItemByFid(id); r && r->type == ItemType::Runes && r->ownerEquipmentId == 0)
                runesBag.push_back(std::move(r));
    // Highest quality first, then rune type ascending, then the higher rid. Runes equal in all
    // three keep their order from itemList, so identical ones don't swap places between refreshes.
    std::stable_sort(runesBag.begin(), runesBag.end(), [](const auto& a, const auto& b) {
        if (a->quality != b->quality) return a->quality > b->quality;
        if (a->runeType != b->runeType) return a->runeType < b->runeType;
        return a->rid > b->rid;
    });
    eng::GameObject* grid = runesGrid.Get();
    if (!grid) return;
    // A bag over its limit is still shown in full: a limit of 40 with 43 runes gives 43 cells,
    // while 10 runes give 40 cells, 30 of them empty.
    const int32_t cells = std::max(runesBagMax, static_cast<int32_t>(runesBag.size()));
    // Copies of the rune cell named by index; exactly the first cells many are shown.
    while (grid->ChildCount() < cells) {
        eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(RuneCellTemplate, runesGrid);
        // Without a new cell the child count can't grow, so the loop has to be left here or it
        // would never end.
        if (!cell) break;
        // The new cell is already among the children, so its own index is the count less one: the
        // fifth cell is named "4".
        cell->SetName(std::to_string(grid->ChildCount() - 1));
        eng::GameObject* one = cell->FindChild("One_Item");
        auto* button = cell->GetComponent<eng::ui::Button>();
        if (!one || !button) continue;
        // The cell is bound once and reused for different runes, so the handler passes the item
        // cell and the rune is read from it at click time. The null second argument marks a bag
        // cell.
        button->onClick.Add([tab = eng::Ref<GameUIEquipMake_Runes>(this), c = eng::Ref<One_Item>(one->GetComponent<One_Item>())] {
            if (GameUIEquipMake_Runes* r = tab.Get()) r->clickRuneButton(c.Get(), nullptr);
        });
    }
    for (int32_t i = 0; i < grid->ChildCount(); ++i) grid->GetChild(i)->SetActive(i < cells);
    for (int32_t i = 0; i < cells; ++i) {
        const std::string at = std::to_string(i);
        // Cells are found by name, so cell i pairs with runesBag[i] regardless of child order.
        // UnEquipmentButton's reply depends on the same pairing.
        eng::GameObject* cell = grid->FindChild(at);
        if (!cell) continue;
        cell->SetActive(true);
        eng::GameObject* one = cell->FindChild("One_Item");
        if (static_cast<size_t>(i) >= runesBag.size()) {
            if (one) one->SetActive(false);
            Show(cell, "noClick", false);
            SetLabel(cell, "shuxin", "");
            continue;
        }
        const std::shared_ptr<ItemData>& rune = runesBag[static_cast<size_t>(i)];
        if (one) {
            one->SetActive(true);
            if (auto* c = one->GetComponent<One_Item>()) c->InitFromItemData(rune);
            SetLabel(one, "NameLabel", NameText(*rune));
            SetLabel(one, "Lv", LvText(*rune));
        }
        // The mark appears only where a click would inlay: not in detail mode, and only if the
        // piece already holds a rune of this type.
        Show(cell, "noClick", !SetMod && item && HoldsType(*item, rune->runeType));
        SetLabel(cell, "shuxin", getRunesAttr(*rune, false));
    }
    if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    // The refreshed bag starts at its left end, and RunesBagValue is reset along with the bar.
    if (RunesScrollView && RunesScrollView->horizontalScrollBar) RunesScrollView->horizontalScrollBar->SetValue(0);
    RunesBagValue = 0;
    // The focus frame stays only while the clicked rune still has a count.
    if (!clickData || clickData->num == 0) cells::SetShown(bagFocus, false);
}

void GameUIEquipMake_Runes::RefreshEquipmentHole() {
    for (size_t i = 0; i < holelist.size(); ++i) {
        eng::GameObject* hole = holelist[i].Get();
        if (!hole) continue;
        eng::GameObject* one = hole->FindChild("OneItem");
        if (!item) {
            Show(hole, "Lock", false);
            if (one) {
                if (auto* c = one->GetComponent<One_Item>()) c->Clear();
                one->SetActive(false);
            }
            Show(hole, "shuxin", false);
            continue;
        }
        // Holes with an index below the quality are open: quality 3 opens 0, 1 and 2 and locks the
        // rest.
        Show(hole, "Lock", static_cast<int32_t>(i) >= static_cast<int32_t>(item->quality));
        // The hole is emptied first and filled again only if a rune is found, so one that was
        // taken out leaves nothing behind.
        Show(hole, "shuxin", false);
        if (one) one->SetActive(false);
        // The list can be shorter than the row of holes; an index past its end counts as empty.
        const std::shared_ptr<ItemData> rune = i < item->attributeRuneList.size() ? Item(item->attributeRuneList[i]) : nullptr;
        if (!rune || !one) continue;
        one->SetActive(true);
        if (auto* c = one->GetComponent<One_Item>()) c->InitFromItemData(rune);
        SetLabel(one, "Lv", LvText(*rune));
        SetLabel(one, "Name", NameText(*rune));
        Show(hole, "shuxin", true);
        SetLabel(hole, "shuxin", getRunesAttr(*rune, false));
        const std::string effect = TableRead::TextOr(XmlManager::GetRow(XmlType::runeTemplate, rune->rid, false), "effect");
        // Each of the four glows is set on every pass, because the cell may still show the one of
        // an earlier rune. At most one stays on.
        for (int k = 1; k <= 4; ++k) Show(one, "Effect/Effect_ui_fuwen0" + std::to_string(k), effect == std::to_string(k));
    }
}

void GameUIEquipMake_Runes::FocusAt(eng::GameObject* cell) {
    eng::GameObject* focus = bagFocus.Get();
    if (!focus || !cell) return;
    focus->SetActive(true);
    // Callers pass either an item cell, with Quality directly below it, or a whole bag cell, where
    // it lies under One_Item. Without either, the frame goes to the cell itself.
    eng::GameObject* q = cell->FindChild("Quality");
    if (!q) q = cell->FindChild("One_Item/Quality");
    focus->transform().SetPosition((q ? q : cell)->transform().position());
}

void GameUIEquipMake_Runes::clickRuneButton(One_Item* c, eng::GameObject* o) {
    // A hidden item cell means nothing is there to act on. For a hole the message follows from its
    // name: hole "2" shows -41203. An empty bag cell passes no hole object and stays silent.
    if (!c || !c->gameObject()->activeSelf()) {
        if (o) DevozazTools::ShowHead(-(41201 + TableRead::TryInt(o->name()).value_or(0)), false);
        return;
    }
    if (!c->item || c->item->type != ItemType::Runes) return;
    // The focus frame belongs to the bag, so clicking an inlaid rune hides it.
    if (c->item->ownerEquipmentId != 0) cells::SetShown(bagFocus, false);
    else FocusAt(c->gameObject());
    // Has to be set before the branches below, as all three methods work on clickData.
    clickData = c->item;
    if (SetMod) ShowRunePanel();
    else if (clickData->ownerEquipmentId != 0) UnEquipmentButton();
    else EquipmentButton();
}

void GameUIEquipMake_Runes::EquipmentButton() {
    if (!item || !clickData) return;
    // Nothing changes locally until the acknowledgement arrives; its handler takes the rune from
    // here, since clickData may be another one by then.
    sentRune = clickData;
    SendPackage p(CM_RUNE_EQUIPMENT);
    p.addInt(item->id);
    p.addInt(clickData->id);
    p.addByte(1);
    p.Send(SM_SUCCESS, eng::Handler(this, &GameUIEquipMake_Runes::Net31000_CallBack_EQUIPMENT), true);
}

void GameUIEquipMake_Runes::UnEquipmentButton() {
    if (!item || !clickData) return;
    // A rune taken out goes back to the bag, so a full one refuses it: 40 runes with a limit of 40
    // stops here. The count is that of the last RefreshBag.
    if (static_cast<int32_t>(runesBag.size()) >= runesBagMax) {
        DevozazTools::ShowHead(-41174, false);
        return;
    }
    sentRune = clickData;
    SendPackage p(CM_RUNE_EQUIPMENT);
    p.addInt(item->id);
    p.addInt(clickData->id);
    p.addByte(0);
    p.Send(SM_SUCCESS, eng::Handler(this, &GameUIEquipMake_Runes::Net31000_CallBack_UnEquipment), true);
}

void GameUIEquipMake_Runes::AfterPieceChange(ItemData& piece) {
    // Call this after attributeRuneList has changed. The piece's power comes first, then the
    // wearing hero's attributes, then the player's total. A piece no hero wears skips the middle
    // step.
    ValueToolAttr::GetEquipPower(piece);
    const PlayerData* p = NetData::playerData.get();
    if (p && piece.heroTempID != 0)
        if (const std::shared_ptr<HeroData> hero = p->GetHero(piece.heroTempID)) hero->RefreshAttr();
    if (PlayerData* player = NetData::playerData.get()) player->RefreshPower();
}

void GameUIEquipMake_Runes::Net31000_CallBack_EQUIPMENT(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_SUCCESS, eng::Handler(this, &GameUIEquipMake_Runes::Net31000_CallBack_EQUIPMENT));
    const std::shared_ptr<ItemData> rune = std::move(sentRune);
    if (!item || !rune) return;
    std::vector<int32_t>& holes = item->attributeRuneList;
    // The first emptied hole is reused before the list grows: rune 50 turns {41, 0, 42} into {41,
    // 50, 42}, and {41, 42} into {41, 42, 50}.
    if (auto empty = std::find(holes.begin(), holes.end(), 0); empty != holes.end()) *empty = rune->id;
    else holes.push_back(rune->id);
    AfterPieceChange(*item);
    cells::SetShown(bagFocus, false);
    // Must precede Refresh, which would otherwise list the rune in the bag as still free.
    rune->ownerEquipmentId = item->id;
    Refresh();
}

void GameUIEquipMake_Runes::Net31000_CallBack_UnEquipment(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_SUCCESS, eng::Handler(this, &GameUIEquipMake_Runes::Net31000_CallBack_UnEquipment));
    const std::shared_ptr<ItemData> rune = std::move(sentRune);
    if (!item || !rune) return;
    // The entry becomes 0 and isn't erased, so the other runes keep their holes: {41, 42, 43}
    // without 42 is {41, 0, 43}.
    for (int32_t& id : item->attributeRuneList)
        if (id == rune->id) id = 0;
    AfterPieceChange(*item);
    // Cleared before Refresh so that the rebuilt bag contains the rune and the search below can
    // find it.
    rune->ownerEquipmentId = 0;
    Refresh();
    // The position in the sorted bag is also the name of the cell, so the focus moves to where the
    // rune has landed.
    const auto at = std::find(runesBag.begin(), runesBag.end(), rune);
    if (at != runesBag.end() && runesGrid) FocusAt(runesGrid->FindChild(std::to_string(at - runesBag.begin())));
}

void GameUIEquipMake_Runes::TipClose() { cells::SetShown(tip, false); }

void GameUIEquipMake_Runes::ButtonLeft() {
    RunesBagValue = 0;
    if (RunesScrollView && RunesScrollView->horizontalScrollBar) RunesScrollView->horizontalScrollBar->SetValue(0);
}

void GameUIEquipMake_Runes::ButtonRight() {
    RunesBagValue = 1;
    if (RunesScrollView && RunesScrollView->horizontalScrollBar) RunesScrollView->horizontalScrollBar->SetValue(1);
}

void GameUIEquipMake_Runes::OnValueChange() {
    // The bar's value runs from 0 at the left end to 1 at the right. Each arrow hides at its own
    // end, and a value such as 0.5 shows both.
    if (RunesScrollView && RunesScrollView->horizontalScrollBar) RunesBagValue = RunesScrollView->horizontalScrollBar->value();
    cells::SetShown(buttonLeft, RunesBagValue != 0);
    cells::SetShown(buttonRight, RunesBagValue != 1);
}

void GameUIEquipMake_Runes::ButtonRunes() {
    // The windows that are open are closed first, each only if it exists, and the rune window
    // opens after them.
    if (GameUIEquipMake* w = GameUIEquipMake::instance()) w->ButtonClose();
    if (GameUIHero* h = GameUIHero::instance()) h->ButtonClose();
    if (GameUIEquipSmall* s = GameUIEquipSmall::instance()) s->ButtonClose();
    GameUIRunes::ButtonOpen();
}

} // namespace Devozaz
