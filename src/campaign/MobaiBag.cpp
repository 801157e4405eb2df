/*
 * Fills the picker from a filtered table and tracks which reward is chosen. A tab's change handler
 * leads through ButtonToggle to RefreshBag, which asks Offered for the records and puts them into
 * reused cells; a tapped cell enters at ButtonEquip, which sets focus and opens the matching side
 * panel. Focus is dropped on opening and on each tab change, while oldLook survives both.
 * InitToggle has to fill checkList first, because the OnToggle handlers read the tab state from
 * it.
 */
#include "src/campaign/MobaiBag.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Toggle.h"
#include "src/app/AudioManager.h"
#include "src/campaign/MobaiUI.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUIBagPanels.h"
#include "src/items/WindowParts.h"
#include "src/main/cells/One_Bag.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"

namespace Devozaz {

namespace {

using List = std::vector<std::shared_ptr<ItemData>>;

// Equipment is ordered by its score, which a record made from a table row does not carry yet.
void Score(ItemData& equipment) {
    // Called for its effect on the record. A failure is only logged, so one bad table row costs
    // its score and not the whole list.
    try {
        ValueToolAttr::GetEquipPower(equipment);
    } catch (const TableDataError& e) {
        eng::Log::Warning("worship reward " + std::to_string(equipment.id) + " has no score: " + e.what());
    }
}

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

std::vector<std::shared_ptr<ItemData>> MobaiBag::Offered(int32_t type) {
    const PlayerData* p = NetData::playerData.get();
    List offered;
    if (const Table* table = XmlManager::GetTable(XmlType::WorshipTemplate))
        for (const auto& [id, row] : *table) {
            const int32_t itemId = TableRead::IntOr(row, "itemId", 0);
            // Offered for owning any of the template, whatever count the row names.
            if (!p || itemId == 0 || !p->GetItemByRid(itemId)) continue;
            // A fresh record is built from the row, so its count is the row's itemNum and not the
            // amount owned. Scoring must come before Arrange, which sorts.
            auto reward = std::make_shared<ItemData>(id, itemId, TableRead::IntOr(row, "itemNum", 0));
            if (reward->type == ItemType::Equip) Score(*reward);
            offered.push_back(reward);
        }
    // Grouped and sorted the bag's way.
    return GameUIBag::Arrange(offered, type);
}

void MobaiBag::InitToggle() {
    checkList.clear();
    if (!toggleGrid) return;
    for (int32_t i = 0; i < static_cast<int32_t>(toggleGrid->ChildCount()); ++i) {
        eng::GameObject* child = toggleGrid->FindChild(std::to_string(i));
        eng::ui::Toggle* t = child ? child->GetComponent<eng::ui::Toggle>() : nullptr;
        // A missing child still adds an empty entry, so that index i in checkList stays tab i.
        checkList.emplace_back(t);
    }
}

void MobaiBag::ButtonOpen() {
    gameObject()->SetActive(true);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    Init();
}

void MobaiBag::ButtonClose() { gameObject()->SetActive(false); }

void MobaiBag::CloseScreen() { ClosePanels(*this); }

bool MobaiBag::ToggleOn(int32_t tab) const { return itemui::On(checkList, static_cast<size_t>(tab)); }

void MobaiBag::Init() {
    CloseScreen();
    Shown(rootLeft, false);
    focus.reset();
    itemui::FirstTab(*this, checkList, &MobaiBag::ButtonToggle0);
}

void MobaiBag::ButtonToggle(int32_t tab, bool on) {
    // Switching tabs can report the toggle going off as well as the one going on; only the latter
    // may rebuild the list.
    if (!on) return;
    focus.reset();
    CloseScreen();
    Shown(rootLeft, false);
    RefreshBag(tab);
}

void MobaiBag::ButtonToggle0(bool on) { ButtonToggle(0, on); }
void MobaiBag::ButtonToggle1(bool on) { ButtonToggle(1, on); }
void MobaiBag::ButtonToggle2(bool on) { ButtonToggle(2, on); }
void MobaiBag::ButtonToggle3(bool on) { ButtonToggle(3, on); }
void MobaiBag::ButtonToggle4(bool on) { ButtonToggle(4, on); }
void MobaiBag::OnToggle0() { ButtonToggle0(ToggleOn(0)); }
void MobaiBag::OnToggle1() { ButtonToggle1(ToggleOn(1)); }
void MobaiBag::OnToggle2() { ButtonToggle2(ToggleOn(2)); }
void MobaiBag::OnToggle3() { ButtonToggle3(ToggleOn(3)); }
void MobaiBag::OnToggle4() { ButtonToggle4(ToggleOn(4)); }

// Cells are pooled in list, which never shrinks. After a tab with 7 rewards, one with 3 refills
// cells 0 to 2 and hides 3 to 6. bagList is rebuilt each time because a reused cell now holds
// another reward.
void MobaiBag::RefreshBag(int32_t type) {
    bagList.clear();
    const List rewards = Offered(type);
    size_t i = 0;
    for (const auto& reward : rewards) {
        if (i == list.size()) {
            eng::Ref<eng::GameObject> copy = itemui::CopyCell(CellTemplate, grid);
            One_Bag* cell = copy ? copy->GetComponent<One_Bag>() : nullptr;
            // Without a cell the remaining rewards are left out, but those already placed are
            // still laid out below.
            if (!cell) break;
            list.emplace_back(cell);
        }
        One_Bag* cell = list[i].Get();
        cell->gameObject()->SetActive(true);
        cell->Init(reward);
        // A reused cell may still carry the mark of an earlier choice.
        if (cell->focus) cell->focus->gameObject()->SetActive(false);
        bagList.try_emplace(reward->rid, cell);
        ++i;
    }
    // Only the cells in use show.
    for (size_t k = i; k < list.size(); ++k)
        if (list[k]) list[k]->gameObject()->SetActive(false);
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

void MobaiBag::ButtonEquip(One_Bag* ongBag) {
    if (!ongBag || !ongBag->item) return;
    for (const auto& cell : list)
        if (cell && cell->focus) cell->focus->gameObject()->SetActive(false);
    focus = ongBag->item;
    if (ongBag->focus) ongBag->focus->gameObject()->SetActive(true);
    CloseScreen();
    SlideIn(rootLeft);
    // A look of 0 keeps the previous one, which starts at 1. This and focus must be set before
    // ButtonLeftToggle0 reads them.
    if (const int32_t look = LookOf(*focus)) oldLook = look;
    ButtonLeftToggle0();
}

void MobaiBag::ButtonLeftToggle0() {
    CloseScreen();
    OpenLook(*this, oldLook, focus);
}

} // namespace Devozaz
