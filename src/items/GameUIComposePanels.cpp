#include "src/items/GameUIComposePanels.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/items/GameUICompose.h"
#include "src/items/WindowParts.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/data/PlayerDataManager.h"
#include "src/social/ChatManger.h"

namespace Devozaz {

namespace {

using itemui::FirstOn;
using itemui::FirstTab;
using itemui::On;

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void Shown(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(eng::GameObject* o, std::string text) {
    if (auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(std::move(text));
}

void Reposition(eng::GameObject* o) {
    if (o)
        if (auto* g = o->GetComponent<eng::ui::Grid>()) g->Reposition();
}

void ScrollTop(const eng::Ref<eng::GameObject>& scroll) {
    if (scroll)
        if (auto* view = scroll->GetComponent<eng::ui::ScrollView>()) view->ResetPosition();
}

std::string Flags(const std::vector<bool>& list) {
    std::string out;
    for (int32_t i = 0; i < GameUICompose_Set::Qualities; ++i) {
        if (i) out += ",";
        out += static_cast<size_t>(i) < list.size() && list[static_cast<size_t>(i)] ? "1" : "0";
    }
    return out;
}

std::vector<bool> ReadFlags(const std::string& key) {
    std::vector<bool> out;
    eng::Settings& store = eng::Settings::Current();
    if (!store.HasKey(key)) {
        out.assign(GameUICompose_Set::Qualities, false);
        out[0] = true;
        return out;
    }
    const std::string stored = store.GetString(key); // kept alive while its pieces are read
    for (std::string_view entry : TableRead::Split(stored, ',')) out.push_back(TableRead::TryInt(entry) == 1);
    return out;
}

} // namespace

// ---- settings

std::string GameUICompose_Set::EquipKey() {
    const PlayerData* p = NetData::playerData.get();
    return "EquipQualityList" + std::to_string(p ? p->rid() : 0);
}

std::string GameUICompose_Set::MaterialKey() {
    const PlayerData* p = NetData::playerData.get();
    return "MaterialQualityList" + std::to_string(p ? p->rid() : 0);
}

void GameUICompose_Set::InitData() {
    EquipQualityList = ReadFlags(EquipKey());
    MaterialQualityList = ReadFlags(MaterialKey());
}

void GameUICompose_Set::ButtonOpen() {
    if (gameObject()) gameObject()->SetActive(true);
    InitToggle();
}

void GameUICompose_Set::InitToggle() {
    auto set = [](const std::vector<eng::Ref<eng::ui::Toggle>>& toggles, const std::vector<bool>& flags) {
        for (size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i]) toggles[i]->Set(i < flags.size() && flags[i]);
    };
    set(equipToggleList, EquipQualityList);
    set(materialToggleList, MaterialQualityList);
}

void GameUICompose_Set::RefreshToggleData() {
    auto read = [](const std::vector<eng::Ref<eng::ui::Toggle>>& toggles, std::vector<bool>& flags) {
        flags.resize(std::max(flags.size(), toggles.size()), false);
        for (size_t i = 0; i < toggles.size(); ++i) flags[i] = On(toggles, i);
    };
    read(equipToggleList, EquipQualityList);
    read(materialToggleList, MaterialQualityList);
}

void GameUICompose_Set::ButtonExit() {
    RefreshToggleData();
    eng::Settings& store = eng::Settings::Current();
    store.SetString(EquipKey(), Flags(EquipQualityList));
    store.SetString(MaterialKey(), Flags(MaterialQualityList));
    store.Save();
    ButtonClose();
}

void GameUICompose_Set::ButtonClose() {
    if (gameObject()) gameObject()->SetActive(false);
}

void GameUICompose_Set::ButtonLeft(const std::vector<eng::Ref<eng::ui::Toggle>>& column) {
    bool allOn = true;
    for (size_t i = 0; i < column.size(); ++i) allOn = allOn && On(column, i);
    for (const auto& t : column)
        if (t) t->Set(!allOn);
}

void GameUICompose_Set::ButtonTop(eng::GameObject* row) {
    if (!row) return;
    const std::optional<int32_t> i = TableRead::TryInt(row->name());
    if (!i || *i < 0) return;
    const size_t r = static_cast<size_t>(*i);
    const bool both = On(equipToggleList, r) && On(materialToggleList, r);
    if (r < equipToggleList.size() && equipToggleList[r]) equipToggleList[r]->Set(!both);
    if (r < materialToggleList.size() && materialToggleList[r]) materialToggleList[r]->Set(!both);
}

// ---- shop

void GameUICompose_Shop::InitData(const eng::Objs&) {
    dataList.clear();
    const Table* table = XmlManager::GetTable(XmlType::smeltShopTemplate);
    if (!table) return;
    for (const auto& [id, row] : *table) {
        const std::optional<Row> r = row;
        ComposeData d;
        d.id = id;
        d.tempID = TableRead::IntOr(r, "item", 0);
        d.num = TableRead::IntOr(r, "num", 0);
        d.lv = TableRead::IntOr(r, "level", 0);
        d.pay = TableRead::IntOr(r, "consume", 0);
        d.buyCount = TableRead::IntOr(r, "buyCount", 0);
        dataList.push_back(d);
    }
}

void GameUICompose_Shop::SetData(int32_t id, int32_t count) {
    for (ComposeData& d : dataList)
        if (d.id == id) {
            d.buyCount -= count;
            return;
        }
}

void GameUICompose_Shop::ButtonOpen() {
    if (gameObject()) gameObject()->SetActive(true);
    InitToggle();
}

void GameUICompose_Shop::ButtonClose() {
    if (gameObject()) gameObject()->SetActive(false);
}

void GameUICompose_Shop::InitToggle() { FirstTab(*this, toggleList, &GameUICompose_Shop::ButtonToggle0); }
int32_t GameUICompose_Shop::GetToggleIndex() const { return FirstOn(toggleList); }

void GameUICompose_Shop::OnToggle(int32_t index) {
    if (!On(toggleList, static_cast<size_t>(index))) return;
    RefreshList(index);
    ScrollTop(scroll);
}

void GameUICompose_Shop::ButtonToggle0(bool value) {
    if (value) OnToggle(0);
}
void GameUICompose_Shop::ButtonToggle1(bool value) {
    if (value) OnToggle(1);
}
void GameUICompose_Shop::ButtonToggle2(bool value) {
    if (value) OnToggle(2);
}
void GameUICompose_Shop::ButtonToggle3(bool value) {
    if (value) OnToggle(3);
}

namespace {
bool OnTab(const ItemData& item, int32_t type) {
    switch (type) {
    case 0: return item.type == ItemType::Equip;
    case 1: return item.type == ItemType::Item && item.smallType == 2;
    case 2: return item.type == ItemType::Item && item.smallType == 1;
    case 3: return item.type == ItemType::Item && item.smallType == 4;
    default: return true;
    }
}
} // namespace

void GameUICompose_Shop::RefreshList(int32_t type) {
    const PlayerData* p = NetData::playerData.get();
    const int32_t level = p ? p->composeLv() : 0;
    const int32_t money = DevozazTools::GetRes(ResType::Compose);
    size_t k = 0;
    for (size_t i = 0; i < dataList.size(); ++i) {
        const ComposeData& d = dataList[i];
        auto item = std::make_shared<ItemData>(0, d.tempID, d.num);
        if (!OnTab(*item, type)) continue;
        const size_t page = k / PerPage;
        while (panelList.size() <= page) {
            eng::Ref<eng::GameObject> copy = itemui::CopyCell(PageTemplate, grid);
            if (!copy) return;
            copy->SetName(std::to_string(panelList.size()));
            panelList.push_back(copy);
        }
        panelList[page]->SetActive(true);
        if (k == list.size()) {
            eng::GameObject* holder = panelList[page]->ChildCount() > 0 ? panelList[page]->GetChild(0) : panelList[page].Get();
            eng::Ref<eng::GameObject> copy = itemui::CopyCell(CellTemplate, holder->Self());
            if (!copy) return;
            list.push_back(copy);
        } else if (eng::GameObject* holder = panelList[page]->ChildCount() > 0 ? panelList[page]->GetChild(0) : nullptr;
                   holder && list[k]->parent() != holder) {
            list[k]->SetParent(holder->Self(), false);
        }
        eng::GameObject* cell = list[k].Get();
        cell->SetActive(true);
        cell->SetName(std::to_string(i));
        if (eng::GameObject* o = cell->FindChild("Item"))
            if (auto* one = o->GetComponent<One_Item>()) one->InitFromItemData(item);
        SetText(cell->FindChild("Num"), std::string(money < d.pay ? "[FF0000]" : "[00FF00]") + std::to_string(d.pay));
        const bool locked = level < d.lv;
        Shown(cell->FindChild("Item/Lock"), locked);
        if (locked) SetText(cell->FindChild("Item/Lock/Lv"), DevozazTools::GetLanguage(-40692, {d.lv}));
        Shown(cell->FindChild("Empty"), d.buyCount < 1);
        ++k;
    }
    const size_t pagesUsed = k == 0 ? 0 : (k - 1) / PerPage + 1;
    for (size_t pg = 0; pg < panelList.size(); ++pg) {
        const bool shown = pg < pagesUsed;
        Shown(panelList[pg], shown);
        if (shown && panelList[pg]->ChildCount() > 0) Reposition(panelList[pg]->GetChild(0));
    }
    for (size_t i = k; i < list.size(); ++i) Shown(list[i], false);
    Reposition(grid.Get());
}

void GameUICompose_Shop::ButtonChoose(eng::GameObject* cell) {
    if (!cell) return;
    const std::optional<int32_t> i = TableRead::TryInt(cell->name());
    if (!i || *i < 0 || static_cast<size_t>(*i) >= dataList.size()) return;
    data = *i;
    const ComposeData& d = dataList[static_cast<size_t>(data)];
    const PlayerData* p = NetData::playerData.get();
    if (!p || p->composeLv() < d.lv) return;
    eng::Ref<GameUICompose_Shop> self(this);
    GameUIMessageBox::ShowMutiBuyBox(d.tempID, 1, -1, ResType::Compose, d.pay, [self](bool value, int32_t num) {
        if (GameUICompose_Shop* shop = self.Get()) shop->ButtonCompose_CallBack(value, num);
    });
}

void GameUICompose_Shop::ButtonCompose_CallBack(bool value, int32_t num) {
    if (!value || data < 0 || static_cast<size_t>(data) >= dataList.size()) return;
    const ComposeData& d = dataList[static_cast<size_t>(data)];
    if (d.buyCount < 1) {
        DevozazTools::ShowHead(-40963, false);
        return;
    }
    if (static_cast<int64_t>(DevozazTools::GetRes(ResType::Compose)) >= static_cast<int64_t>(num) * d.pay) {
        saveData = data;
        saveNum = num;
        SendPackage p(ItemDataManager::CM_SMELT_SHOP_BUY_REPEAT);
        p.addInt(d.id);
        p.addInt(num);
        p.Send(SM_BUY, eng::Handler(this, &GameUICompose_Shop::Net28001_CallBack), true);
        return;
    }
    DevozazTools::ShowHead(-40964, true, {DevozazTools::GetResLanguage(ResType::Compose)});
}

void GameUICompose_Shop::Net28001_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_BUY, eng::Handler(this, &GameUICompose_Shop::Net28001_CallBack));
    if (saveData >= 0 && static_cast<size_t>(saveData) < dataList.size()) {
        ComposeData& d = dataList[static_cast<size_t>(saveData)];
        DevozazTools::ChangeRes(ResType::Compose, -saveNum * d.pay, false);
        // The reply carries no count: the units bought come off the purchases left.
        d.buyCount -= saveNum;
    }
    if (std::shared_ptr<ReceiveParse> rp = net->GetReceive()) {
        rp->getInt();
        auto reward = std::make_shared<RewardData>();
        reward->AnalysisNewDrop(*rp);
        MessageJumpPanel::ShowAward(reward, true);
    }
    if (GameUICompose* w = GameUICompose::instance()) w->RefreshRes();
    RefreshList(GetToggleIndex());
}

// ---- bag chooser

std::vector<std::shared_ptr<ItemData>> GameUICompose_Bag::Smeltable(int32_t type) {
    std::vector<std::shared_ptr<ItemData>> equipment, materials;
    const PlayerData* p = NetData::playerData.get();
    if (p)
        for (int32_t id : p->itemList) {
            std::shared_ptr<ItemData> item = p->GetItemByFid(id);
            if (!item || item->heroTempID != 0 || !item->compose) continue;
            if (item->type == ItemType::Item) materials.push_back(item);
            else if (item->type == ItemType::Equip && item->equipPart != EquipPart::FasionWeapon &&
                     item->equipPart != EquipPart::FasionBody && item->equipPart != EquipPart::FasionWing)
                equipment.push_back(item);
        }
    std::stable_sort(equipment.begin(), equipment.end(), [](const auto& a, const auto& b) {
        if (a->quality != b->quality) return EnumValue(a->quality) > EnumValue(b->quality);
        return a->rid > b->rid;
    });
    std::stable_sort(materials.begin(), materials.end(), [](const auto& a, const auto& b) {
        if (a->quality != b->quality) return EnumValue(a->quality) > EnumValue(b->quality);
        return a->rid < b->rid;
    });
    if (type == 1) return equipment;
    if (type == 2) return materials;
    equipment.insert(equipment.end(), materials.begin(), materials.end());
    return equipment;
}

void GameUICompose_Bag::ButtonOpen() {
    GameUICompose* w = GameUICompose::instance();
    chooseList = w ? w->equipList : std::vector<std::shared_ptr<ItemData>>{};
    if (gameObject()) gameObject()->SetActive(true);
    InitToggle();
}

void GameUICompose_Bag::InitToggle() { FirstTab(*this, toggleList, &GameUICompose_Bag::ButtonToggle0); }

void GameUICompose_Bag::OnToggle(int32_t index) {
    if (!On(toggleList, static_cast<size_t>(index))) return;
    RefreshBag(index);
    if (scroll)
        if (auto* view = scroll->GetComponent<eng::ui::ScrollView>()) view->SetDragAmount(0, 0);
}

void GameUICompose_Bag::ButtonToggle0(bool value) {
    if (value) OnToggle(0);
}
void GameUICompose_Bag::ButtonToggle1(bool value) {
    if (value) OnToggle(1);
}
void GameUICompose_Bag::ButtonToggle2(bool value) {
    if (value) OnToggle(2);
}

void GameUICompose_Bag::RefreshBag(int32_t type) {
    const std::vector<std::shared_ptr<ItemData>> items = Smeltable(type);
    if (items.empty()) {
        DevozazTools::ShowHead(-40632, false);
        if (gameObject()) gameObject()->SetActive(false);
        return;
    }
    size_t n = 0;
    for (const auto& item : items) {
        if (n == list.size()) {
            eng::Ref<eng::GameObject> copy = itemui::CopyCell(CellTemplate, grid);
            if (!copy) break;
            list.push_back(copy);
            eng::GameObject* focus = copy->FindChild("Focus");
            chooseFocuslist.push_back(focus ? focus->Self() : eng::Ref<eng::GameObject>());
        }
        eng::GameObject* cell = list[n].Get();
        cell->SetActive(true);
        cell->SetName(std::to_string(item->id));
        if (auto* one = cell->GetComponent<One_Item>()) one->InitFromItemData(item);
        SetText(cell->FindChild("Strength"), item->type == ItemType::Equip && item->strengthLv() > 0
                                                 ? std::string(ChatManger::color_strength) + "+" + std::to_string(item->strengthLv())
                                                 : "");
        Shown(chooseFocuslist[n], std::find(chooseList.begin(), chooseList.end(), item) != chooseList.end());
        ++n;
    }
    for (size_t i = n; i < list.size(); ++i) Shown(list[i], false);
    Reposition(grid.Get());
}

void GameUICompose_Bag::ButtonChoose(const std::shared_ptr<ItemData>& item, eng::GameObject* focus) {
    if (!item) return;
    if (std::any_of(item->attributeRuneList.begin(), item->attributeRuneList.end(), [](int32_t r) { return r != 0; })) {
        DevozazTools::ShowHead(-41207, false);
        return;
    }
    if (std::find(chooseList.begin(), chooseList.end(), item) != chooseList.end()) {
        chooseList.erase(std::remove(chooseList.begin(), chooseList.end(), item), chooseList.end());
        Shown(focus, false);
        return;
    }
    if (chooseList.size() >= GameUICompose::Slots) {
        DevozazTools::ShowHead(-40962, false);
        return;
    }
    chooseList.push_back(item);
    Shown(focus, true);
}

void GameUICompose_Bag::ButtonSave() {
    if (GameUICompose* w = GameUICompose::instance()) {
        w->equipList = chooseList;
        w->RefreshRes();
        w->RefreshEquip();
        w->RefreshComposeInfo();
    }
    if (gameObject()) gameObject()->SetActive(false);
}

void GameUICompose_Bag::ButtonClose() {
    chooseList.clear();
    if (gameObject()) gameObject()->SetActive(false);
}

} // namespace Devozaz
