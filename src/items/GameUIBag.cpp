/*
 * Loads the player's bag from the server and runs the bag window over it. The list reply rebuilds
 * the bag data and needs no window; the window then groups, sorts and draws that data into cells
 * it reuses. Choosing a cell sets the focused item, and the left side shows its details through
 * one panel at a time. Selling, the offer to sell low items and outside changes all end in
 * redrawing the tab in use. A treasure map closes the bag, starts a walk and opens the dig when
 * the walk is over.
 */
#include "src/items/GameUIBag.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "src/app/AudioManager.h"
#include "src/app/Debuger.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/app/ScrollHelpers.h"
#include "src/app/UIManager.h"
#include "src/campaign/AutoFindBox.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIBagPanels.h"
#include "src/items/ItemControl.h"
#include "src/items/WindowParts.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Bag.h"
#include "src/main/city/InputControl.h"
#include "src/net/EnumValue.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

namespace {
// Bytes of one bag entry of 21000.
constexpr int32_t EntryBytes = 10;

using Items = std::vector<std::shared_ptr<ItemData>>;

enum class Group { None, Items, Equipment, EquipFragments, HeroFragments, Materials };

// Sorts an item into the group that decides its tab. An item that fits none, such as one of small
// type 1 with an effect type other than 6 or 9, becomes None and shows in no tab, not even the
// first.
Group GroupOf(const ItemData& item) {
    if (item.type == ItemType::Equip)
        return EnumValue(item.equipPart) <= EnumValue(EquipPart::Contract) ? Group::Equipment : Group::None;
    if (item.type != ItemType::Item) return Group::None;
    if (item.smallType == 2) return Group::Items;
    if (item.smallType == 4) return Group::Materials;
    if (item.smallType == 1 && item.effectType == 6) return Group::EquipFragments;
    if (item.smallType == 1 && item.effectType == 9) return Group::HeroFragments;
    return Group::None;
}

// The order of the groups is the order on the screen. Tab 0 takes all of them, and an index
// outside 0 to 4 gives no groups and so an empty list.
std::vector<Group> GroupsOf(int32_t tab) {
    switch (tab) {
    case 0: return {Group::Items, Group::Equipment, Group::EquipFragments, Group::HeroFragments, Group::Materials};
    case 1: return {Group::Items};
    case 2: return {Group::Equipment};
    case 3: return {Group::EquipFragments, Group::HeroFragments};
    case 4: return {Group::Materials};
    default: return {};
    }
}

void SortGroup(Group g, Items& list) {
    const bool byScore = g == Group::Equipment;
    // Higher quality comes first; among equipment of equal quality the higher score, so 500 stands
    // before 300; then the lower template id. The stable sort keeps full ties in bag order, so
    // cells do not swap places between redraws.
    std::stable_sort(list.begin(), list.end(), [byScore](const auto& a, const auto& b) {
        if (a->quality != b->quality) return EnumValue(a->quality) > EnumValue(b->quality);
        if (byScore && a->gs != b->gs) return a->gs > b->gs;
        return a->rid < b->rid;
    });
}

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void ResetScroll(const eng::Ref<eng::GameObject>& scroll) {
    if (scroll)
        if (auto* view = scroll->GetComponent<eng::ui::ScrollView>()) view->ResetPosition();
}

// ButtonClose calls this each time, also when no walk is being listened for.
void UnlistenWalk() {
    if (UIManager* ui = UIManager::existing())
        ui->RemoveEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(&GameUIBag::CallBack_FindWayOver));
}

} // namespace

// ---- the bag list

void GameUIBag::GetBagInfo() {
    SendPackage(CM_ITEM_LIST).Send(SM_ITEM_LIST, eng::Handler(&GameUIBag::RefrehsBagInfo), true);
}

void GameUIBag::RefrehsBagInfo(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    // Taken off before the body is read, so a refused list leaves no handler behind either.
    net->RemoveEvent(SM_ITEM_LIST, eng::Handler(&GameUIBag::RefrehsBagInfo));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    if (rp && p && rp->BodyRemaining() >= 2) {
        const int16_t declared = rp->getShort();
        int32_t n = 0;
        try {
            // An entry is two ints and a short, 10 bytes, so a count of 3 needs 30 bytes. A zero
            // or negative count is taken as an empty bag.
            n = declared > 0 ? rp->CheckCount(declared, EntryBytes) : 0;
        } catch (const FrameReadError& e) {
            // Entries the body cannot hold: nothing of it is applied, and no hero list follows.
            eng::Log::Error(std::string("bag list refused: ") + e.what());
            return;
        }
        // The old bag is cleared only once the count has been accepted.
        p->CleanBag();
        Debuger::LogError("背包总数！" + std::to_string(declared));
        for (int32_t i = 0; i < n; ++i) {
            const int32_t id = rp->getInt();
            const int32_t rid = rp->getInt();
            const int16_t count = rp->getShort();
            // The entry has already been read whole at this point, so skipping it leaves the
            // reader at the start of the next one.
            if (rid == 0) {
                Debuger::LogError("数据错误模板id为 0, ID " + std::to_string(id) + ",rid 0,count " + std::to_string(count) +
                                " ,total item index " + std::to_string(i));
                continue;
            }
            ItemControl::AddItem(id, rid, count, false);
        }
    }
    // Both requests also go out when there was no readable count or no player; only a refused
    // count returns before them.
    ItemControl::GetItemInfo();
    GameUIHero::GetInfo();
}

// ---- grouping

std::vector<std::shared_ptr<ItemData>> GameUIBag::Arrange(const Items& items, int32_t type) {
    // The groups are made empty in tab order first, then filled, sorted each on its own and
    // joined, so sorting never mixes two groups. Null items and those whose group is not in this
    // tab drop out.
    std::vector<std::pair<Group, Items>> groups;
    for (Group g : GroupsOf(type)) groups.emplace_back(g, Items{});
    for (const auto& item : items) {
        if (!item) continue;
        const Group g = GroupOf(*item);
        for (auto& [group, list] : groups)
            if (group == g) list.push_back(item);
    }
    Items out;
    for (auto& [group, list] : groups) {
        SortGroup(group, list);
        out.insert(out.end(), list.begin(), list.end());
    }
    return out;
}

// ---- the window

void GameUIBag::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIBag::Start() {
    // The layout is wired after the window's component wakes, so the toggles are collected here.
    checkList.clear();
    if (toggleGrid)
        for (int32_t i = 0; i < Toggles; ++i) {
            // Toggles are found by the names 0 to 4. A missing one is stored as null and not
            // skipped, so that an index in checkList remains the tab's number.
            eng::GameObject* child = toggleGrid->FindChild(std::to_string(i));
            checkList.emplace_back(child ? child->GetComponent<eng::ui::Toggle>() : nullptr);
        }
    RootShow(false);
}

bool GameUIBag::IsShow() {
    GameUIBag* w = instance();
    return w && w->gameObject() && w->gameObject()->activeSelf();
}

void GameUIBag::ButtonOpen() {
    GameUIBag* w = instance();
    if (!w) {
        eng::Log::Warning("no bag window to open");
        return;
    }
    window::Xuhua(false);
    // Shown before Init, which fills the list and may put the sale question on top.
    w->RootShow(true);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    w->Init();
    DevozazToolsUi::PlayAnimator_Position_UpDown(w->gameObject());
}

void GameUIBag::ButtonClose() {
    // A map's walk started from the bag ends with the bag's next closing: a later walk to a point
    // must not open the dig on a stale map.
    UnlistenWalk();
    GameUIBag* w = instance();
    // An already hidden bag stops here, so the Xuhua(true) that answers the opening's Xuhua(false)
    // is not sent a second time.
    if (!w || !IsShow()) return;
    window::Xuhua(true);
    w->RootShow(false);
}

void GameUIBag::ClearData() {
    for (const auto& o : list)
        if (o) eng::Object::Destroy(o.Get());
    // The list must be emptied along with the cells, because RefreshBag reuses whatever it still
    // holds.
    list.clear();
}

void GameUIBag::Init() {
    CloseScreen();
    Shown(rootLeft, false);
    focus.reset();
    itemui::FirstTab(*this, checkList, &GameUIBag::ButtonToggle0);
    ResetScroll(scroll);
    OfferLowItems();
}

void GameUIBag::OfferLowItems() {
    PlayerData* p = NetData::playerData.get();
    // The flag goes off when the player answers no, and from then on this player data is not asked
    // again.
    if (!p || !p->isShowAutoSellMsg) return;
    sellList.clear();
    // The value is a comma-separated list of template ids. Parts that are not numbers and items
    // the player does not have are passed over, so "12,x,15" looks for 12 and 15 only.
    if (auto value = XmlManager::GetValue(XmlType::constantTemplate, LowItemRow, "value", true))
        for (std::string_view id : TableRead::Split(*value, ','))
            if (auto rid = TableRead::TryInt(id))
                if (std::shared_ptr<ItemData> item = p->GetItemByRid(*rid)) sellList.push_back(item);
    if (sellList.empty()) return;
    std::string text;
    for (const auto& item : sellList)
        text += item->name + " " + std::to_string(item->num) + " * " + ValueTool::CutNum(item->price) + "\n";
    // Drops the last line break; the text cannot be empty here since sellList is not.
    text.pop_back();
    // The answer may come after the window is gone, so the callback holds a reference and checks
    // it before use.
    eng::Ref<GameUIBag> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-40628), text, [self](bool value) {
        if (GameUIBag* w = self.Get()) w->AutoSell_CallBack(value);
    });
}

// Yes leaves the flag on, so a later opening asks again if such items are back in the bag.
void GameUIBag::AutoSell_CallBack(bool value) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    if (!value) {
        p->isShowAutoSellMsg = false;
        return;
    }
    // The two lists run in parallel and in the order of sellList. The reply relies on that order
    // when it names only how many were sold.
    std::vector<int32_t> ids;
    std::vector<int16_t> counts;
    for (const auto& item : sellList) {
        ids.push_back(item->id);
        counts.push_back(static_cast<int16_t>(item->num));
    }
    if (MessageControl* mc = MessageControl::instance())
        mc->SellItem_Ex(ids, counts, eng::Handler(this, &GameUIBag::AutoSell_CallBack_CallBack));
}

void GameUIBag::AutoSell_CallBack_CallBack(const eng::Objs& objs) {
    // The number sold comes with a chain a refusal ended; none means all were sold.
    size_t sold = sellList.size();
    // The number is held between 0 and the list's size: of five items, a reply of 2 removes the
    // first two, -1 removes none and 9 removes all five.
    if (!objs.empty())
        if (const int32_t* n = std::any_cast<int32_t>(&objs[0])) sold = std::min(sold, static_cast<size_t>(std::max(*n, 0)));
    for (size_t i = 0; i < sold; ++i) DevozazTools::DeleteItemNumByItemBase(sellList[i], sellList[i]->num);
    sellList.clear();
    // Without an item there is nothing to keep selected, so this closes the left side and redraws
    // the tab.
    CallBack_Sell(true, nullptr);
}

bool GameUIBag::ToggleOn(int32_t index) const { return itemui::On(checkList, static_cast<size_t>(index)); }

int32_t GameUIBag::GetFocusToggle() const { return itemui::FirstOn(checkList); }

void GameUIBag::ButtonToggle(int32_t type, bool value) {
    // A change of tab also reports the tab being left, with false; only the one now on may redraw.
    if (!value) return;
    focus.reset();
    CloseScreen();
    Shown(rootLeft, false);
    ResetScroll(scroll);
    RefreshBag(type);
}

void GameUIBag::ButtonToggle0(bool value) { ButtonToggle(0, value); }
void GameUIBag::ButtonToggle1(bool value) { ButtonToggle(1, value); }
void GameUIBag::ButtonToggle2(bool value) { ButtonToggle(2, value); }
void GameUIBag::ButtonToggle3(bool value) { ButtonToggle(3, value); }
void GameUIBag::ButtonToggle4(bool value) { ButtonToggle(4, value); }
void GameUIBag::OnToggle(int32_t index) { ButtonToggle(index, ToggleOn(index)); }

void GameUIBag::OnLeftToggle(int32_t index) {
    // The index reads the array directly and must be 0 or 1.
    const bool on = leftToggle[index] && leftToggle[index]->value();
    if (index == 0) ButtonLeftToggle0(on);
    else ButtonLeftToggle1(on);
}

void GameUIBag::RefreshBag(int32_t type) {
    // Maps a template id to its cell and is rebuilt with each redraw, as a reused cell may now
    // show another item.
    bagList.clear();
    Items bag;
    if (const PlayerData* p = NetData::playerData.get())
        for (int32_t id : p->itemList)
            if (std::shared_ptr<ItemData> item = p->GetItemByFid(id)) bag.push_back(item);
    size_t k = 0;
    for (const auto& item : Arrange(bag, type)) {
        // Items bound to a hero are left out. The cell counter does not move for them, so no gap
        // appears.
        if (item->heroTempID != 0) continue;
        // Cells are copied only when the present ones run out: with 10 cells, 12 items add two
        // more. If a copy fails, the remaining items are not drawn.
        if (k == list.size()) {
            eng::Ref<eng::GameObject> copy = itemui::CopyCell(CellTemplate, grid);
            if (!copy) break;
            list.push_back(copy);
        }
        One_Bag* cell = list[k]->GetComponent<One_Bag>();
        // A cell is named by the instance id of its item.
        list[k]->SetName(std::to_string(item->id));
        list[k]->SetActive(true);
        if (cell) {
            cell->Init(item);
            // Several items can share a template; try_emplace keeps the first, which is the one
            // highest in the list.
            bagList.try_emplace(item->rid, cell);
        }
        ++k;
    }
    // Surplus cells are hidden and kept for the next redraw: going from 12 items to 7 hides five.
    for (size_t i = k; i < list.size(); ++i) Shown(list[i], false);
    if (autoHide) autoHide->Init(list, static_cast<int32_t>(k));
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

void GameUIBag::HideLeft() {
    CloseScreen();
    Shown(rootLeft, false);
}

void GameUIBag::ButtonEquip(One_Bag* cell) {
    if (!cell || !cell->item) return;
    // Every cell's mark is cleared first, so at most one cell is marked whichever was chosen
    // before.
    for (const auto& o : list)
        if (One_Bag* b = o ? o->GetComponent<One_Bag>() : nullptr; b && b->focus) b->focus->gameObject()->SetActive(false);
    focus = cell->item;
    if (cell->focus) cell->focus->gameObject()->SetActive(true);
    CloseScreen();
    SlideIn(rootLeft);
    const int32_t look = LookOf(*focus);
    // A consumable or a material shows at once; the side's first tab opens the rest.
    if (look == 3 || look == 4) OpenLook(*this, look, focus);
    // Must be set before InitLeftToggle, since the first side tab opens whatever oldLook says. A
    // look of 0 leaves the former one in place.
    if (look != 0) oldLook = look;
    InitLeftToggle();
}

// A side tab that is already on is replayed by a direct call, so a newly chosen item is drawn
// without any toggle changing. If none is on, the first is switched on, or called directly when it
// is missing.
void GameUIBag::InitLeftToggle() {
    const bool on0 = leftToggle[0] && leftToggle[0]->value();
    const bool on1 = leftToggle[1] && leftToggle[1]->value();
    if (on0) ButtonLeftToggle0(true);
    if (on1) ButtonLeftToggle1(true);
    if (!on0 && !on1) {
        if (leftToggle[0]) leftToggle[0]->Set(true);
        else ButtonLeftToggle0(true);
    }
}

void GameUIBag::ButtonLeftToggle0(bool value) {
    if (!value) return;
    CloseScreen();
    OpenLook(*this, oldLook, focus);
}

void GameUIBag::ButtonLeftToggle1(bool value) {
    if (!value) return;
    CloseScreen();
    if (rootFrom) rootFrom->ButtonOpen();
}

// Closes the detail panels but leaves the left side itself open. It runs before a panel is opened,
// so two never lie over each other.
void GameUIBag::CloseScreen() {
    ClosePanels(*this);
    if (rootFrom) rootFrom->ButtonClose();
}

void GameUIBag::ButtonSell(const std::shared_ptr<ItemData>& item) {
    GameUIBag* w = instance();
    if (!w || !item) return;
    eng::Ref<GameUIBag> self(w);
    GameUIMessageBox::ShowSellBox(item, item->num, [self](bool value, std::shared_ptr<ItemData> sold) {
        if (GameUIBag* bag = self.Get()) bag->CallBack_Sell(value, sold);
    });
}

// Keeps the item selected if some of it is left. With 7 of 10 remaining its cell is chosen again,
// which redraws the details; with none remaining the left side closes.
void GameUIBag::CallBack_Sell(bool value, const std::shared_ptr<ItemData>& item) {
    if (!value) return;
    bool kept = false;
    if (item && item->num > 0)
        for (const auto& o : list)
            if (One_Bag* b = o ? o->GetComponent<One_Bag>() : nullptr; b && b->item && b->item == focus) {
                ButtonEquip(b);
                kept = true;
                break;
            }
    if (!kept) HideLeft();
    RefreshBag(GetFocusToggle());
}

void GameUIBag::RefreshUI(const eng::Objs&) {
    // A hidden bag has nothing to redraw; it opens redrawn.
    GameUIBag* w = instance();
    if (!w || !IsShow()) return;
    // The item in view may have been used up by the change being reported; its details then close
    // before the list is redrawn.
    if (focus && focus->num < 1) w->HideLeft();
    w->RefreshBag(w->GetFocusToggle());
    if (w->rootEquip) w->rootEquip->Refresh();
    if (w->rootItem) w->rootItem->Refresh();
    if (w->rootMaterial) w->rootMaterial->Refresh();
    if (w->rootPart) w->rootPart->Refresh();
}

// ---- treasure maps

std::shared_ptr<ItemData> GameUIBag::NextMap() {
    PlayerData* p = NetData::playerData.get();
    if (!p) return nullptr;
    // The order of the templates is the order of use: the first kind the player still has wins.
    for (int32_t rid : MapTemplates)
        if (std::shared_ptr<ItemData> map = p->GetItemByRid(rid); map && map->num > 0) return map;
    return nullptr;
}

void GameUIBag::ButtonOpenFindBox() {
    std::shared_ptr<ItemData> map = NextMap();
    GameUIBag* w = instance();
    // Looks at the cells of the last redraw, so a bag that has not been filled yet, or whose last
    // tab did not show the map, is not opened.
    if (!map || !w || !w->bagList.count(map->rid)) return;
    ButtonOpen();
    // Searched again because opening redraws the list and rebuilds bagList, so what was found
    // before no longer counts.
    auto it = w->bagList.find(map->rid);
    if (it != w->bagList.end() && it->second) w->ButtonEquip(it->second.Get());
}

void GameUIBag::ButtonGet(const std::shared_ptr<ItemData>& item) {
    if (!item || item->effectType != MapEffect) return;
    // Has to come before the listening starts, as closing takes the walk's handler off.
    ButtonClose();
    SaveManager::AnalyticsDayEvent("useMap");
    panelItem = item;
    if (UIManager* ui = UIManager::instance()) {
        // Removed before it is added, so one arrival cannot open the dig twice.
        ui->RemoveEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(&GameUIBag::CallBack_FindWayOver));
        ui->AddEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(&GameUIBag::CallBack_FindWayOver));
    }
    if (InputControl* walker = InputControl::instance) walker->FindMapPoint(item->rid);
    else eng::Log::Warning("no avatar to walk to the dig point");
}

void GameUIBag::ButtonGuaji(const std::shared_ptr<ItemData>& item) {
    ButtonClose();
    if (AutoFindBox* hunt = AutoFindBox::instance()) hunt->ButtonOpen(item);
}

void GameUIBag::CallBack_FindWayOver(const eng::Objs& objs) {
    // Only an event without arguments is taken as the end of this walk; with others the handler
    // stays and waits.
    if (!objs.empty()) return;
    // The panel closes with the walk's end: a later arrival (the auto hunt's) is not the panel's.
    UnlistenWalk();
    // The exchange hands the map over and empties panelItem in one step, so no later arrival can
    // use the same map again.
    GameUIFindBox::ButtonOpen(0, std::exchange(panelItem, nullptr), 0);
}

} // namespace Devozaz
