// The workshop's wash tab and its wash-count chooser: the rows of the piece's wash attributes, the
// buttons an offer leaves, the costs of the chosen type and count with the checks before 11020, the
// offer of 21020 and the keep of 11021.
#include "src/items/GameUIEquipMake_Wash.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipMakeTabs.h"
#include "src/items/One_EquipMake.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz {
namespace {

constexpr const char* Red = "[FF0000]";

// Without a player the level is 0, so any choice asking a higher level stays locked.
int32_t VipLevel() {
    const PlayerData* p = NetData::playerData.get();
    return p ? p->vip : 0;
}

// Null covers a missing player, an empty cost row and no stack found in the bag; the callers treat
// all of these as holding no stones.
std::shared_ptr<ItemData> StoneStack() {
    const PlayerData* p = NetData::playerData.get();
    const int32_t rid = GameUIEquipMake_Wash::StoneTemplate();
    return p && rid != 0 ? p->GetItemByRid(rid) : nullptr;
}

// Index 0 and any unexpected index share the plain text for a single wash.
std::string WashCountText(int32_t index) {
    switch (index) {
    case 1: return "[90F0F0]" + DevozazTools::GetLanguage(-40585);
    case 2: return "[F09600]" + DevozazTools::GetLanguage(-40581);
    default: return DevozazTools::GetLanguage(-40586);
    }
}

// A null parent gives an empty list. The pointers are not owned, so the list is meant for use at
// once and not for keeping.
std::vector<eng::GameObject*> Rows(const eng::GameObject* parent) {
    std::vector<eng::GameObject*> out;
    for (int k = 0; parent && k < parent->ChildCount(); ++k) out.push_back(parent->GetChild(k));
    return out;
}

void SetCost(const eng::Ref<eng::ui::Label>& label, int32_t cost, bool shortOf) {
    cells::SetText(label, (shortOf ? std::string(Red) : std::string()) + std::to_string(cost));
}

} // namespace

// ---- the chooser

int32_t GameUIEquipMake_ChooseWash::Count() const { return washIndex == 1 ? 5 : washIndex == 2 ? 10 : 1; }

// The row is indexed by choice, not by wash count. An index outside it gives 0, which means no
// level is asked.
int32_t GameUIEquipMake_ChooseWash::VipNeeded(int32_t index) {
    const std::vector<int32_t> levels = TableRead::ConstantList(GameUIEquipMake_Wash::VipRow);
    return index >= 0 && static_cast<size_t>(index) < levels.size() ? levels[static_cast<size_t>(index)] : 0;
}

// The labels are rebuilt at each opening, so a changed level shows up. With level 2 and a choice
// asking 3, the label shows the requirement with the number 3 instead of the choice's name.
void GameUIEquipMake_ChooseWash::Init() {
    gameObject()->SetActive(true);
    const eng::Ref<eng::ui::Label>* labels[] = {&oneLabel, &fiveLabel, &tenLabel};
    const int32_t texts[] = {-40586, -40585, -40581};
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t v = VipNeeded(k);
        cells::SetText(*labels[k], VipLevel() < v ? DevozazTools::GetLanguage(-20120, {v}) : DevozazTools::GetLanguage(texts[k]));
    }
}

// Below the level asked, the click does nothing and the chooser stays open. Otherwise the index is
// stored first, because both the marks and the tab's costs are derived from it.
void GameUIEquipMake_ChooseWash::Choose(int32_t index) {
    if (VipLevel() < VipNeeded(index)) return;
    washIndex = index;
    SetGou();
    ButtonExit();
    if (GameUIEquipMake* w = GameUIEquipMake::instance())
        if (w->rootWash) w->rootWash->Refresh();
}

void GameUIEquipMake_ChooseWash::ButtonExit() { gameObject()->SetActive(false); }

void GameUIEquipMake_ChooseWash::SetGou() {
    // An index outside the three choices leaves the marks as they were instead of clearing them
    // all.
    if (washIndex < 0 || washIndex > 2) return;
    cells::SetShown(gou0, washIndex == 0);
    cells::SetShown(gou1, washIndex == 1);
    cells::SetShown(gou2, washIndex == 2);
}

// ---- the tab

void GameUIEquipMake_Wash::Start() {
    cells::SetShown(buttonUp, true);
    if (toggle[2]) toggle[2]->gameObject()->SetActive(true);
}

// Entry 0 of the cost row is the stone's template id; the costs themselves start at entry 1. An
// empty row gives 0, which StoneStack takes as no stone.
int32_t GameUIEquipMake_Wash::StoneTemplate() {
    const std::vector<int32_t> row = TableRead::ConstantList(CostRow);
    return row.empty() ? 0 : row[0];
}

// The result is stones, gold and money for one wash, in that order. A quality below 1 or a type
// outside 0 to 2 gives three zeros.
std::array<int32_t, 3> GameUIEquipMake_Wash::Cost(QualityType quality, int32_t t) {
    const std::vector<int32_t> row = TableRead::ConstantList(CostRow);
    const int32_t q = static_cast<int32_t>(quality);
    std::array<int32_t, 3> out{};
    if (q < 1 || t < 0 || t > 2) return out;
    for (int32_t k = 0; k < 3; ++k) {
        // Each quality takes nine entries, three for each wash type, after the leading id. Quality
        // 2 with type 1 starts at 9 + 3 + 1 = 13 and reads entries 13 to 15.
        const size_t at = static_cast<size_t>(9 * (q - 1) + 3 * t + 1 + k);
        // Entries past the end of a short row stay 0, from the initialised array.
        if (at < row.size()) out[static_cast<size_t>(k)] = row[at];
    }
    return out;
}

// The two columns are parallel lists: with types "3@7" and values "50@80", type 7 gives 80. A type
// not listed, or a value that does not read, gives 0.
int32_t GameUIEquipMake_Wash::GetWashTypeValue(QualityType quality, AttributeType type) {
    const std::optional<Row> row = XmlManager::GetRow(XmlType::equipmentWashTemplate, static_cast<int32_t>(quality), false);
    // Kept in named strings because the split parts are views into them and would dangle on
    // temporaries.
    const std::string types = TableRead::TextOr(row, "type_attribute"), values = TableRead::TextOr(row, "attributeValue");
    const std::vector<std::string_view> t = TableRead::Split(types, '@'), v = TableRead::Split(values, '@');
    for (size_t k = 0; k < t.size() && k < v.size(); ++k)
        if (TableRead::TryInt(t[k]) == static_cast<int32_t>(type)) return TableRead::TryInt(v[k]).value_or(0);
    return 0;
}

// Sets the index directly and then redraws the marks, without going through Choose, so there is no
// level check and no refresh of the tab; a caller that needs new costs must refresh itself.
void GameUIEquipMake_Wash::ResetChoice() {
    if (GameUIEquipMake_ChooseWash* c = chooseWash.Get()) {
        c->washIndex = 0;
        c->SetGou();
    }
    if (toggle[0]) toggle[0]->Set(true, false);
}

// Takes the first toggle that is on; with none on, or none present, it falls back to type 0.
int32_t GameUIEquipMake_Wash::WashType() const {
    for (int32_t k = 0; k < 3; ++k)
        if (toggle[static_cast<size_t>(k)] && toggle[static_cast<size_t>(k)]->value()) return k;
    return 0;
}

void GameUIEquipMake_Wash::Init(std::shared_ptr<ItemData> piece) {
    gameObject()->SetActive(true);
    // The offer belongs to the piece that was washed. Left in place, it would be compared with the
    // new piece's values and decide its buttons.
    addValueList.clear();
    item = std::move(piece);
    Refresh();
}

void GameUIEquipMake_Wash::Refresh() {
    // All rows are hidden first and FillRows shows those it uses, so a piece with fewer attributes
    // leaves none of the previous rows visible.
    for (eng::GameObject* row : Rows(itemAttr.Get())) row->SetActive(false);
    const std::shared_ptr<ItemData> stones = StoneStack();
    const std::string icon = TableRead::TextOr(XmlManager::GetRow(XmlType::itemTemplate, StoneTemplate(), false), "icon");
    for (const auto* s : {&iconSprite, &pay0Sprite0, &pay1Sprite0, &pay2Sprite0}) cells::SetSprite(*s, icon);
    cells::SetText(iconNum, std::to_string(stones ? stones->num : 0));
    cells::SetText(washTime, WashCountText(chooseWash ? chooseWash->washIndex : 0));
    // The stone icon, the held count and the wash count above are filled even without a piece;
    // only the parts that depend on it are emptied here.
    if (!item) {
        if (oneItem) oneItem->Clear();
        for (const auto* l : {&lvLabel, &pay0Label0, &pay1Label0, &pay1Label1, &pay2Label0, &pay2Label1}) cells::SetText(*l, "");
        cells::SetShown(buttonWash, false);
        cells::SetShown(buttonOk, false);
        return;
    }
    if (oneItem) oneItem->InitFromItemData(item);
    cells::SetText(lvLabel, "+" + std::to_string(item->strengthLv()));
    // The rows are filled first because their result, whether the offer lowers a value, decides
    // which buttons appear.
    FillButtons(FillRows());
    FillCosts();
}

// The rows of the piece's attributes; whether the offer holds a decrease.
bool GameUIEquipMake_Wash::FillRows() {
    const ItemData& piece = *item;
    // Types and values are parallel lists, so only indices present in both are shown.
    const size_t count = std::min(piece.attributeAddList.size(), piece.attributeAddValueList.size());
    bool decrease = false;
    const std::vector<eng::GameObject*> rows = Rows(itemAttr.Get());
    for (size_t i = 0; i < count && i < rows.size(); ++i) {
        eng::GameObject* row = rows[i];
        row->SetActive(true);
        const AttributeType t = piece.attributeAddList[i];
        const float now = piece.attributeAddValueList[i];
        auto set = [row](const char* name, const std::string& text) {
            if (auto* l = row->FindChild(name) ? row->FindChild(name)->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
        };
        set("Attr", DevozazTools::GetAttrName(t));
        set("AttrValue", "[00FF00]+" + DevozazTools::GetAttrValue(t, now) + "[-]/[FFFFFF]" +
                             DevozazTools::GetAttrValue(t, static_cast<float>(GetWashTypeValue(piece.quality, t))));
        std::string add;
        if (i < addValueList.size()) {
            // An offer holds whole new values, not changes: 35 offered against 40 now shows -5 and
            // marks a decrease. An equal value leaves the text empty, which also clears an earlier
            // one.
            const float d = static_cast<float>(addValueList[i]) - now;
            if (d < 0) {
                add = std::string(Red) + DevozazTools::GetAttrValue(t, d);
                decrease = true;
            } else if (d > 0) {
                add = "+" + DevozazTools::GetAttrValue(t, d);
            }
        }
        set("Attr_Add", add);
    }
    if (auto* grid = itemAttr ? itemAttr->GetComponent<eng::ui::Grid>() : nullptr) {
        // Fewer rows get taller cells, from 35 for five rows to 60 for two. Any other count keeps
        // the height the grid already had.
        switch (count) {
        case 5: grid->cellHeight = 35; break;
        case 4: grid->cellHeight = 40; break;
        case 3: grid->cellHeight = 50; break;
        case 2: grid->cellHeight = 60; break;
        default: break;
        }
        grid->Reposition();
    }
    return decrease;
}

// Three outcomes: no offer shows only the wash button, an offer without a decrease shows only the
// keep button, and an offer with a decrease shows both.
void GameUIEquipMake_Wash::FillButtons(bool decrease) {
    const bool offer = !addValueList.empty();
    const bool onlyKeep = offer && !decrease;
    auto* grid = buttonGrid ? buttonGrid->GetComponent<eng::ui::Grid>() : nullptr;
    // Set before the layout pass at the end, which has to see both this switch and the final state
    // of the two buttons.
    if (grid) grid->hideInactive = onlyKeep;
    cells::SetShown(buttonWash, !onlyKeep);
    cells::SetShown(buttonOk, offer);
    if (grid) grid->Reposition();
}

// Prices all three wash types at once, whichever toggle is on, and multiplies by the chosen count:
// 3 stones at a count of 5 shows 15. Needs a non-null item, as Refresh ensures.
void GameUIEquipMake_Wash::FillCosts() {
    const int32_t n = chooseWash ? chooseWash->Count() : 1;
    const std::shared_ptr<ItemData> stones = StoneStack();
    const int32_t held = stones ? stones->num : 0;
    // No stack at all counts as short even at a cost of 0, matching the check made in ButtonGet.
    const auto stoneShort = [&](int32_t cost) { return !stones || held < cost; };
    const int32_t gold = DevozazTools::GetRes(ResType::Gold), money = DevozazTools::GetRes(ResType::Money);
    const std::array<int32_t, 3> c0 = Cost(item->quality, 0), c1 = Cost(item->quality, 1), c2 = Cost(item->quality, 2);
    SetCost(pay0Label0, n * c0[0], stoneShort(n * c0[0]));
    SetCost(pay1Label0, n * c1[0], stoneShort(n * c1[0]));
    SetCost(pay1Label1, n * c1[1], gold < n * c1[1]);
    SetCost(pay2Label0, n * c2[0], stoneShort(n * c2[0]));
    SetCost(pay2Label1, n * c2[2], money < n * c2[2]);
}

void GameUIEquipMake_Wash::ButtonChooseWash() {
    if (chooseWash) chooseWash->Init();
}

// Checks stones, then gold, then money for the chosen type and count. The first two shortages show
// a message and the last offers to buy; in each case nothing is sent.
void GameUIEquipMake_Wash::ButtonGet() {
    if (!item) {
        DevozazTools::ShowHead(-40595, false);
        return;
    }
    const int32_t t = WashType();
    const int32_t n = chooseWash ? chooseWash->Count() : 1;
    const std::array<int32_t, 3> cost = Cost(item->quality, t);
    const std::shared_ptr<ItemData> stones = StoneStack();
    if (!stones || stones->num < n * cost[0]) {
        DevozazTools::ShowHead(-10188, false);
        return;
    }
    if (DevozazTools::GetRes(ResType::Gold) < n * cost[1]) {
        DevozazTools::ShowHead(-10012, false);
        return;
    }
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    if (money < n * cost[2]) {
        // The box names the missing amount: 10 washes at 20 with 150 held gives 50.
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {n * cost[2] - money}),
                                       [self = eng::Ref<GameUIEquipMake_Wash>(this)](bool yes) {
                                           if (GameUIEquipMake_Wash* w = self.Get()) w->BuyOpen(yes);
                                       });
        return;
    }
    // Remembered for the reply handler, which works out the price again from these two values and
    // not from the current toggles.
    sentType = t;
    sentCount = n;
    SendPackage p(CM_EQUIP_WASH);
    p.addInt(item->id);
    // Type and count choice travel counted from 1. The second byte is the choice's position, 1 to
    // 3, not the number of washes, so ten washes are sent as 3.
    p.addByte(static_cast<uint8_t>(t + 1));
    p.addByte(static_cast<uint8_t>((chooseWash ? chooseWash->washIndex : 0) + 1));
    p.Send(SM_EQUIP_WASH, eng::Handler(this, &GameUIEquipMake_Wash::Net21020_CallBack), true);
}

void GameUIEquipMake_Wash::BuyOpen(bool b) {
    if (b) VIPPanel::ButtonOpen(false);
}

// Gives nothing on a failed read, which the caller can tell apart from an offer that is merely
// empty.
std::optional<std::vector<int32_t>> GameUIEquipMake_Wash::ReadOffer(ReceiveParse& rp, size_t count) {
    std::vector<int32_t> values;
    try {
        const int32_t k = rp.CheckCount(rp.getByte(), 4);
        for (int32_t i = 0; i < k; ++i) {
            const int32_t v = rp.getInt();
            // Every announced value is read even when the piece has fewer attributes; only the
            // surplus is dropped, so the reader still passes over the whole list.
            if (static_cast<size_t>(i) < count) values.push_back(v);
        }
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("wash offer refused: ") + e.what());
        return std::nullopt;
    }
    // A second check after the loop, for reads that went past the end without raising the
    // exception; values gathered that way are discarded.
    if (rp.ReadPastBody()) {
        eng::Log::Error("wash offer refused: the reply runs past the body");
        return std::nullopt;
    }
    return values;
}

void GameUIEquipMake_Wash::Net21020_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_EQUIP_WASH, eng::Handler(this, &GameUIEquipMake_Wash::Net21020_CallBack));
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp || !item) return;
    // The request's own choice: the toggles may have moved while it was on its way.
    const std::array<int32_t, 3> cost = Cost(item->quality, sentType);
    const int32_t n = sentCount;
    // Deducts the full price of the request, one wash times the stored count, and must precede
    // Refresh so that the held numbers and cost colours are current.
    if (const std::shared_ptr<ItemData> stones = StoneStack()) DevozazTools::DeleteItemNumByItemBase(stones, n * cost[0]);
    // A type that costs no gold, or no money in the next line, makes no resource change at all.
    if (n * cost[1] > 0) DevozazTools::ChangeRes(ResType::Gold, -n * cost[1], false);
    if (n * cost[2] > 0) DevozazTools::ChangeRes(ResType::Money, -n * cost[2], true);
    const size_t count = std::min(item->attributeAddList.size(), item->attributeAddValueList.size());
    // When the reply does not read, the previous offer stays as it was instead of being emptied.
    if (std::optional<std::vector<int32_t>> offer = ReadOffer(*rp, count)) addValueList = std::move(*offer);
    Refresh();
}

// Needs both an offer and a piece. The new values are not written here but once the
// acknowledgement arrives.
void GameUIEquipMake_Wash::ButtonOk() {
    if (addValueList.empty() || !item) {
        DevozazTools::ShowHead(-40596, false);
        return;
    }
    SendPackage p(CM_WASH_KEEP);
    p.addInt(item->id);
    p.addByte(1);
    p.Send(SM_SUCCESS, eng::Handler(this, &GameUIEquipMake_Wash::Net30001_CallBack), true);
}

void GameUIEquipMake_Wash::Net30001_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_SUCCESS, eng::Handler(this, &GameUIEquipMake_Wash::Net30001_CallBack));
    if (!item) return;
    // The offer replaces the old values one by one, bounded by both lists; attributes without an
    // offered value keep theirs.
    for (size_t i = 0; i < addValueList.size() && i < item->attributeAddValueList.size(); ++i)
        item->attributeAddValueList[i] = static_cast<float>(addValueList[i]);
    // Cleared before Refresh, since a remaining offer would keep the keep button on screen after
    // it has been applied.
    addValueList.clear();
    Refresh();
    // Recomputed from the inside out: the piece's power, then the shown hero's attributes, then
    // the player's total.
    ValueToolAttr::GetEquipPower(*item);
    GameUIEquipMake* w = GameUIEquipMake::instance();
    if (w && w->rootHero && w->rootHero->hd) w->rootHero->hd->RefreshAttr();
    if (PlayerData* p = NetData::playerData.get()) p->RefreshPower();
    DevozazTools::ShowHead("[00FF00]" + DevozazTools::GetLanguage(-40597), false);
}

} // namespace Devozaz
