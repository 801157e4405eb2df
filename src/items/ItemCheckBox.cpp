/*
 * Lists the rewards of a choose-one pack and sends the player's pick to the server. Opening stores
 * the pack, shows the window and fills one cell for each reward that can be read, reusing the
 * cells of earlier openings. A cell's object name carries the reward's position in the pack, and
 * the tap turns it into the choice that is sent. Two replies follow, handled apart: the item
 * result brings the reward, and the acknowledgement takes the pack from the bag and closes the
 * box.
 */
#include "src/items/ItemCheckBox.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/TableRead.h"
#include "src/items/GameUIBag.h"
#include "src/items/ItemControl.h"
#include "src/items/WindowParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void ItemCheckBox::Start() { RootShow(false); }

void ItemCheckBox::ButtonOpen(const std::shared_ptr<ItemData>& item) {
    ItemCheckBox* w = instance();
    if (!w) {
        eng::Log::Warning("no pack box to open");
        return;
    }
    // Stored before the box opens, because OpenCheckBox reads the pack from this field and the
    // later tap and acknowledgement use it too.
    w->itemData = item;
    ButtonOpen();
}

void ItemCheckBox::ButtonOpen() {
    ItemCheckBox* w = instance();
    if (!w) return;
    // Shown first: the cells' item views build themselves as they wake.
    w->RootShow(true);
    w->OpenCheckBox();
}

// Only hides: the pack and the cells stay, and the next opening fills the same cells again.
void ItemCheckBox::ButtonClose() { RootShow(false); }

void ItemCheckBox::ClearData() {
    for (const auto& o : list)
        if (o) eng::Object::Destroy(o.Get());
    // The entries must go along with the destroyed cells, since OpenCheckBox fills list[k] before
    // it makes a new cell.
    list.clear();
}

void ItemCheckBox::OpenCheckBox() {
    if (!itemData) return;
    // Two counters: p numbers every id of the pack, k only the cells filled. With three ids of
    // which the second has no row, the cells get positions 0 and 2, so the choice sent still
    // matches the pack's own order.
    size_t k = 0;
    int32_t p = 0;
    for (std::string_view id : TableRead::Split(itemData->effectArg, ',')) {
        const int32_t position = p++;
        std::optional<Row> row = XmlManager::GetRow(XmlType::dropFixedTemplate, TableRead::TryInt(id).value_or(0));
        std::optional<std::string_view> reward = TableRead::Cell(row, "item");
        // An id that is no number is looked up as 0; an id without a row or an item cell is passed
        // over, and its position stays used.
        if (!reward) continue;
        // The cell reads as template, bar, count: "305|2" means two of template 305. A part that
        // is absent or no number becomes 0.
        auto tempId = TableRead::Element(*reward, '|', 0);
        auto count = TableRead::Element(*reward, '|', 1);
        // Instance id 0, since this record only serves the display and is not put in the bag.
        auto data = std::make_shared<ItemData>(0, tempId ? TableRead::TryInt(*tempId).value_or(0) : 0,
                                               count ? TableRead::TryInt(*count).value_or(0) : 0);
        // A new cell is made only when the earlier ones are used up. If the copy fails, the
        // listing ends there and the cells already filled stay.
        if (k == list.size()) {
            eng::Ref<eng::GameObject> copy = itemui::CopyCell(CellTemplate, grid);
            if (!copy) break;
            list.push_back(copy);
        }
        eng::GameObject* cell = list[k].Get();
        // SelectBtn reads this name back as the choice. It is written on every opening, because a
        // reused cell may now stand for another position.
        cell->SetName(std::to_string(position));
        if (eng::GameObject* head = cell->FindChild("Head/Item"))
            if (One_Item* one = head->GetComponent<One_Item>()) {
                // For this kind the effect argument is a hero's id. It is set before
                // InitFromItemData so that it is in place while the cell is filled.
                if (data->smallType == 5) one->heroRid = TableRead::TryInt(data->effectArg).value_or(0);
                one->InitFromItemData(data);
            }
        cell->SetActive(true);
        ++k;
    }
    // Cells left from a longer pack are hidden, not destroyed: after five rewards, a pack of three
    // hides the cells at 3 and 4.
    for (size_t i = k; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(false);
    // Laid out only after the cells are switched on or off, and the scroll position is reset after
    // that, when the content has its new extent.
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    if (scroll)
        if (auto* view = scroll->GetComponent<eng::ui::ScrollView>()) view->ResetPosition();
}

void ItemCheckBox::SelectBtn(eng::GameObject* obj) {
    if (!obj || !itemData) return;
    NetWorkManager* net = NetWorkManager::instance();
    if (!net) return;
    // A listener, not a request: the pack's result is a 21003 that no request of this box awaits.
    net->RemoveEvent(SM_ITEM_RESULT, eng::Handler(this, &ItemCheckBox::JumpReward));
    // Taken off just before it is added, so repeated taps leave one listener. It is in place
    // before the request goes out, so the result finds it whichever reply comes first.
    net->AddEvent(SM_ITEM_RESULT, eng::Handler(this, &ItemCheckBox::JumpReward), false);
    const int32_t choice = TableRead::TryInt(obj->name()).value_or(0);
    SendPackage p(ItemDataManager::CM_ITEM_USE_MULTI_TO_ONE);
    p.addInt(itemData->id);
    // The server counts choices from 1 while the cells count from 0: the cell named "2" sends 3.
    p.addByte(static_cast<uint8_t>(choice + 1));
    p.Send(ItemDataManager::SM_ITEM_USE_MULTI_TO_ONE, eng::Handler(this, &ItemCheckBox::SelectBtnCallback),
           eng::Handler(this, &ItemCheckBox::SelectBtnRefused), true);
}

// Serves one result and takes itself off before reading it. The reward goes through NetGetItem,
// which has no used item and so takes nothing from the bag; removing the pack is left to
// SelectBtnCallback.
void ItemCheckBox::JumpReward(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_ITEM_RESULT, eng::Handler(this, &ItemCheckBox::JumpReward));
    if (std::shared_ptr<ReceiveParse> rp = net->GetReceive()) ItemControl::NetGetItem(*rp, {});
}

void ItemCheckBox::SelectBtnCallback(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(ItemDataManager::SM_ITEM_USE_MULTI_TO_ONE, eng::Handler(this, &ItemCheckBox::SelectBtnCallback));
    // One pack is recorded as used and then taken off its stack, before the bag is redrawn, so
    // that the bag shows the new count.
    if (itemData) {
        if (PlayerData* p = NetData::playerData.get()) p->UseItem(*itemData, 1);
        DevozazTools::DeleteItemNumByItemBase(itemData, 1);
    }
    GameUIBag::RefreshUI({});
    ButtonClose();
}

// The pack stays in the bag and the box stays open, so the player can choose again.
void ItemCheckBox::SelectBtnRefused(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_ITEM_RESULT, eng::Handler(this, &ItemCheckBox::JumpReward));
}

// ---- layout: the box with its title, the grid of reward cells in a scroll view, the close
// button; each cell shows its reward under "Head/Item" and a choose button.

namespace {
using Node = eng::ui::Node;
} // namespace

void ItemCheckBox::Build(eng::GameObject& root) {
    Node r(&root);
    itemui::Masked(r, 40, 760, 460);
    // Added before the close button, whose callback is bound to it, and before the scroll and grid
    // fields are filled.
    auto* w = r.Add<ItemCheckBox>();
    r.Child("Title").Pos(0, 190).Label("Choose one", 26).Outline().Size(500, 34);
    Node close = r.Child("ButtonClose");
    close.Pos(350, 200).Sprite("btn").Size(64, 56).Button(eng::ui::Callback(w, &ItemCheckBox::ButtonClose));
    close.Child("Label").Label("X", 20).Outline();
    Node scroll = r.Child("Scroll");
    scroll.Widget(700, 320).Pos(0, -20);
    scroll.Add<eng::ui::ScrollView>();
    w->scroll = scroll.ref();
    Node grid = scroll.Child("Grid");
    // Three columns of 200 starting at -200 stand at -200, 0 and 200, which centres a full row in
    // the view.
    grid.Pos(-200, 60).Grid(200, 220, 3, eng::ui::Arrangement::Horizontal);
    w->grid = grid.ref();
    root.SetActive(true);
}

void ItemCheckBox::RegisterTemplate() {
    if (!eng::Templates::Has(CellTemplate))
        eng::Templates::Register(CellTemplate, [](eng::GameObject& o) {
            Node r(&o);
            r.Sprite("popup_back").Size(150, 190);
            // These two names form the path "Head/Item" by which OpenCheckBox finds the reward
            // view; renaming one here would leave the cells without their reward.
            r.Child("Head").Pos(0, 30).Child("Item").Add<One_Item>();
            Node choose = r.Child("ButtonSelect");
            // The button holds its cell and looks up the window on the tap, so one registered
            // template serves all copies. The cell's name is read only then, with the position
            // from the latest opening.
            choose.Pos(0, -60).Sprite("btn").Size(130, 50).Button(eng::ui::Callback([go = o.Self()] {
                if (ItemCheckBox* box = ItemCheckBox::instance()) box->SelectBtn(go.Get());
            }));
            choose.Child("Label").Label("Choose", 20).Outline();
        });
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &ItemCheckBox::Build);
}

} // namespace Devozaz
