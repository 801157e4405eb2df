/*
 * Fills the side panels that show one item and acts on the buttons pressed there. Init stores the
 * item, lets the panel prepare it, opens the panel and then has Refresh write the texts and choose
 * the button rows, with SellBlock doing the price part they share. A button works on the stored
 * item: it uses it through ItemControl with a redraw of the bag as callback, or hands it to
 * another window. For fragments, the text and the button take the needed amount from the same
 * helpers, so they agree. The sources panel has no item and refreshes its sections after it opens.
 */
#include "src/items/GameUIBagPanels.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroList.h"
#include "src/items/GameUIBag.h"
#include "src/items/ItemCheckBox.h"
#include "src/items/ItemControl.h"
#include "src/items/One_From.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"

namespace Devozaz {

namespace {

// An unset ref is skipped, here and in the two helpers below, so a panel lacking some part can
// still refresh.
void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(const eng::Ref<eng::ui::Label>& l, std::string text) {
    if (l) l->SetText(std::move(text));
}

// Needed after children were shown or hidden, so that the grid lays out its row again. Objects
// without a Grid are left alone.
void Reposition(const eng::Ref<eng::GameObject>& o) {
    if (o)
        if (auto* g = o->GetComponent<eng::ui::Grid>()) g->Reposition();
}

// RefreshUI is static, so the handler holds no window and may be called after the bag has closed.
eng::Handler BagRedraw() { return eng::Handler(&GameUIBag::RefreshUI); }

void UseOne(const ItemData& item) { ItemControl::UseItem(item.id, 0, 1, BagRedraw()); }

// Owned against needed: red when short.
std::string Counted(int32_t caption, int32_t have, int32_t need) {
    // Having exactly enough counts as enough: 10 of 10 is green, 9 of 10 is red.
    return DevozazTools::GetLanguage(caption) + " " + (have < need ? "[FF0000]" : "[00FF00]") + std::to_string(have) +
           "[-]/" + std::to_string(need);
}

// A missing value gives an empty list. An unreadable element becomes 0 instead of being dropped,
// since callers index by position: "10,x,30" gives 10, 0, 30.
std::vector<int32_t> ConstantInts(int32_t row) {
    std::vector<int32_t> out;
    if (auto v = XmlManager::GetValue(XmlType::constantTemplate, row, "value", true))
        for (std::string_view s : TableRead::Split(*v, ',')) out.push_back(TableRead::TryInt(s).value_or(0));
    return out;
}

// An index outside the list, negative ones included, gives 0.
int32_t At(const std::vector<int32_t>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : 0;
}

} // namespace

// ---- common

void BagItemPanel::Init(const std::shared_ptr<ItemData>& i) {
    // The order matters. BeforeInit and Refresh read the item, so it is stored first; the panel
    // opens before Refresh because the material and fragment panels skip refreshing while hidden;
    // the scroll is reset once the new content is in.
    item = i;
    BeforeInit();
    ButtonOpen();
    Refresh();
    if (scroll)
        if (auto* view = scroll->GetComponent<eng::ui::ScrollView>()) view->ResetPosition();
}

void BagItemPanel::ButtonOpen() {
    if (gameObject()) gameObject()->SetActive(true);
}

void BagItemPanel::ButtonClose() {
    if (gameObject()) gameObject()->SetActive(false);
}

void BagItemPanel::ButtonSell() { GameUIBag::ButtonSell(item); }

void BagItemPanel::SellBlock(std::initializer_list<eng::Ref<eng::GameObject>> more) {
    // The item must not be null, which each Refresh checks before calling. A price below 1 means
    // not for sale: the note replaces the price and the sell buttons disappear, including the
    // extra ones in more. The grids are laid out last, when visibility is settled.
    const bool sells = item->price >= 1;
    Shown(rootSell, sells);
    Shown(rootNotSell, !sells);
    Shown(buttonOldSell, sells);
    for (const auto& b : more) Shown(b, sells);
    if (sells) SetText(sell, std::to_string(item->price));
    SetText(about, item->about);
    Reposition(table);
    Reposition(rootOld);
}

// ---- equipment

void GameUIBag_Equip::BeforeInit() {
    if (!item) return;
    try {
        // Runs before Refresh prints item->gs. An exception for bad table data is caught here so
        // that Init goes on and the panel still opens, leaving a warning with the piece's id.
        ValueToolAttr::GetEquipPower(*item);
    } catch (const TableDataError& e) {
        eng::Log::Warning("bag piece " + std::to_string(item->id) + " has no score: " + e.what());
    }
}

void GameUIBag_Equip::Refresh() {
    if (!item) return;
    if (oneItem) oneItem->InitFromItemData(item);
    std::string name = item->name;
    if (item->strengthLv() > 0) name += "[FFBE00]+" + std::to_string(item->strengthLv()) + "[-]";
    SetText(nameLabel, name);
    SetText(fightNum, std::to_string(item->gs));
    item->SetBaseAttrString(rootBase, baseAttr.Get());
    item->SetWashString(rootAdd, addAttr.Get());
    item->SetRuneString(rootRunesAdd, addRunesAttr.Get());
    SellBlock();
}

// ---- consumables

void GameUIBag_Item::Refresh() {
    if (!item) return;
    if (oneItem) oneItem->InitFromItemData(item);
    SetText(num, "[FFFF00]" + DevozazTools::GetLanguage(-40007) + "[-] " + std::to_string(item->num));
    SellBlock({buttonNewSell});
    Shown(rootOld, item->effectType != 7);
    Shown(rootNew, item->effectType == 7);
    Shown(rootMap, item->effectType == GameUIBag::MapEffect);
    // SellBlock lays out only the table and RootOld, so this row needs its own call.
    Reposition(rootNew);
}

void GameUIBag_Item::ButtonGet() {
    if (!item) return;
    const PlayerData* p = NetData::playerData.get();
    int32_t count = 0;
    // Cases that open a window of their own return at once, and the default uses a single item.
    // The others break with count set to how many may be used now, which the lines after the
    // switch act on.
    switch (item->effectType) {
    case GameUIBag::MapEffect: GameUIBag::ButtonGet(item); return;
    case 15: ItemCheckBox::ButtonOpen(item); return;
    case 16: GameUIMessageBox::ShowChangeName(item); return;
    case 4:
    case 5:
        count = p ? p->isChest(*item) : 0;
        // A chest that can't be opened gets its own message here, before the general one for a
        // count below 1. Without player data the count is 0 too.
        if (count == 0) {
            DevozazTools::ShowHead(20112, false);
            return;
        }
        break;
    case 1: count = item->num; break;
    case 14: count = p ? p->maxUseCount(*item) : 0; break;
    default: UseOne(*item); return;
    }
    // A single item is used without asking; from 2 on, the use box opens with at most MaxUse.
    if (count < 1) DevozazTools::ShowHead(-10031, false);
    else if (count == 1) UseOne(*item);
    else GameUIMessageBox::ShowUseBox(item, std::min(count, MaxUse), BagRedraw());
}

void GameUIBag_Item::ButtonGuaji() { GameUIBag::ButtonGuaji(item); }

// ---- materials

void GameUIBag_Material::Refresh() {
    if (!item || !IsShown()) return;
    if (oneItem) oneItem->InitFromItemData(item);
    SetText(num, "[FFFF00]" + DevozazTools::GetLanguage(-40007) + "[-] " + std::to_string(item->num));
    SellBlock();
}

void GameUIBag_Material::ButtonGet() {
    if (item) UseOne(*item);
}

// ---- fragments

GameUIBag_Part::HeroNeed GameUIBag_Part::NeedOf(const ItemData& item) {
    HeroNeed out;
    const PlayerData* p = NetData::playerData.get();
    int32_t heroId = TableRead::TryInt(item.effectArg).value_or(0);
    // An argument of 0, or one that is no number, stands for the player's own rid.
    if (heroId == 0 && p) heroId = p->rid();
    out.hero = p ? p->GetHero(heroId) : nullptr;
    // The star cap is the length of the star row, as the hero list reads it.
    const std::vector<int32_t> stars = ConstantInts(StarRow);
    const int32_t star = out.hero ? out.hero->star : 0;
    // The star count is also the index of the next need: with five entries, a hero at star 2 needs
    // the third number, and at star 5 the row is used up, so atMax is set and need is 0.
    out.atMax = out.hero && star >= static_cast<int32_t>(stars.size());
    if (out.hero) out.need = At(stars, star);
    else {
        std::optional<Row> row = XmlManager::GetRow(XmlType::heroBaseTemplate, heroId, false);
        const int32_t quality = TableRead::IntOr(row, "quality", 1);
        // Quality counts from 1 and the list from 0, so quality 3 reads index 2. A hero without a
        // table row is taken as quality 1.
        out.need = At(ConstantInts(RecruitRow), quality - 1);
    }
    return out;
}

int32_t GameUIBag_Part::PieceNeed(const ItemData& item) {
    // The need is the first element, so "20,7" gives 20. A missing or unreadable one gives 0,
    // which ButtonGet refuses.
    auto first = TableRead::Element(item.effectArg, ',', 0);
    return first ? TableRead::TryInt(*first).value_or(0) : 0;
}

void GameUIBag_Part::Refresh() {
    if (!item || !IsShown()) return;
    if (oneItem) oneItem->InitFromItemData(item);
    SellBlock({buttonNewSell, buttonNew2Sell});
    if (item->effectType == 9) {
        const HeroNeed n = NeedOf(*item);
        if (n.atMax) SetText(makeNum, "[00FF00]" + DevozazTools::GetLanguage(-40010) + "[-]");
        else SetText(makeNum, Counted(n.hero ? -40009 : -40008, item->num, n.need));
        // Hero fragments are never combined. Owning the hero decides between the star row and the
        // recruit row, so exactly one of them shows.
        Shown(rootOld, false);
        Shown(rootNew, !n.hero);
        Shown(rootNew2, n.hero != nullptr);
    } else if (item->effectType == 6) {
        SetText(makeNum, Counted(-40008, item->num, PieceNeed(*item)));
        Shown(rootOld, true);
        Shown(rootNew, false);
        Shown(rootNew2, false);
    }
    Reposition(rootNew);
    Reposition(rootNew2);
}

void GameUIBag_Part::ButtonGet() {
    if (!item) return;
    if (item->effectType == 9) {
        const HeroNeed n = NeedOf(*item);
        // Tested first because need is 0 at the star cap and the count check below would let it
        // pass.
        if (n.atMax) DevozazTools::ShowHead(-40010, false);
        else if (item->num < n.need) DevozazTools::ShowHead(-10031, false);
        else if (n.hero) GameUIHero::ButtonOpen(n.hero, 2);
        else GameUIHeroList::ButtonOpen();
        return;
    }
    if (item->effectType != 6) return;
    const int32_t need = PieceNeed(*item);
    // Logged before the amount is checked, so refused presses count as well.
    SaveManager::AnalyticsDayEvent("fragToEquip");
    // Uses as many whole sets as the stack holds: with 47 pieces and a need of 20, 40 are used and
    // 7 stay. The test for need > 0 also keeps the remainder from dividing by zero.
    if (need > 0 && item->num >= need)
        ItemControl::UseItem(item->id, 0, static_cast<int16_t>(item->num - item->num % need), BagRedraw());
    else DevozazTools::ShowHead(-10031, false);
}

// ---- sources

namespace {
// The panel may be destroyed during the wait, so the routine keeps a Ref by value and checks it
// again afterwards. The sections refresh before the table is laid out, and the scroll goes back to
// the start last.
eng::Routine FromInit(eng::Ref<GameUIBag_From> panel) {
    co_await eng::EndOfFrame();
    GameUIBag_From* p = panel.Get();
    if (!p || !p->table) co_return;
    for (int i = 0; i < p->table->ChildCount(); ++i)
        if (One_From* from = p->table->GetChild(i)->GetComponent<One_From>()) from->Refresh();
    Reposition(p->table);
    if (p->scroll)
        if (auto* view = p->scroll->GetComponent<eng::ui::ScrollView>()) view->SetDragAmount(0, 0);
}
} // namespace

void GameUIBag_From::ButtonOpen() {
    if (!gameObject()) return;
    gameObject()->SetActive(true);
    StartRoutine(FromInit(eng::Ref<GameUIBag_From>(this)));
}

void GameUIBag_From::ButtonClose() {
    if (gameObject()) gameObject()->SetActive(false);
}

// The small type is read only for ItemType::Item. Values without a case, such as 3, give 0, as do
// all other item types.
int32_t LookOf(const ItemData& item) {
    if (item.type == ItemType::Equip) return 1;
    if (item.type != ItemType::Item) return 0;
    switch (item.smallType) {
    case 1: return 2;
    case 2: return 3;
    case 4: return 4;
    default: return 0;
    }
}

void SlideIn(const eng::Ref<eng::GameObject>& side) {
    // An area already open is left as it is, so choosing another item doesn't replay the slide.
    if (!side || side->activeSelf()) return;
    side->SetActive(true);
    DevozazToolsUi::PlayAnimator_Position_LeftRight(side.Get());
}

} // namespace Devozaz
