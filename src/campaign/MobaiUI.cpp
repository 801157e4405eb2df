/*
 * Runs the worship window around the hall of fame held by UserDataManager: a button sends a
 * request, and the reply's handler ends in Refresh. Refresh fills the views first, then either
 * selects the first one or, if a selection stands, redoes its reward cell. Selecting a view moves
 * the marker, releases the old model and asks for the new one, whose load callback checks the
 * selection again before building anything. Closing drops the selection, so the next opening
 * starts from the first entry.
 */
#include "src/campaign/MobaiUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIBase.h"
#include "src/campaign/MobaiBag.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

CelebrithDataManager* Hall() { return UserDataManager::Instance().mCelebrithDataManager.get(); }

// True for a missing manager as well as an empty list, so after a false result ButtonOpen and
// ClickMobai use the hall without a null check of their own.
bool HallEmpty() {
    const CelebrithDataManager* hall = Hall();
    return !hall || hall->mCelebrithList.empty();
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

// Requests carry the low 32 bits of an entry's 64-bit id.
int32_t Low32(int64_t id) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(id))); }

// Only the first element of goods is shown, as a key into WorshipTemplate. The fallback stands in
// for an empty goods list, not for a failed lookup: the columns then default to item 0, count 0.
void ShowReward(One_Item* cell, const std::vector<int32_t>& goods, const std::shared_ptr<ItemData>& fallback) {
    if (!cell) return;
    if (!goods.empty()) {
        const std::optional<Row> row = XmlManager::GetRow(XmlType::WorshipTemplate, goods.front(), true);
        cell->InitFromItemTempID(TableRead::IntOr(row, "itemId", 0), TableRead::IntOr(row, "itemNum", 0));
    } else if (fallback) {
        cell->InitFromItemData(fallback);
    } else {
        cell->Clear();
    }
}

} // namespace

// ---- one entry

void MobaiItem::Init(const Celebrith& entry) {
    celebrith = entry;
    // Made anew on each fill. The icon is used here; ClickOne and downHandler read the prefab
    // later.
    heroData = std::make_shared<HeroData>(entry.headImg, 1, 1, 0, 0);
    SetText(tittleLabel, DevozazTools::GetLanguage(-41579, {std::to_string(entry.id)}));
    if (headSprite) headSprite->SetSpriteName(heroData->icon);
    SetText(nameLabel, DevozazTools::GetLanguage(-41580, {entry.name, std::to_string(entry.serverId)}));
    SetText(zdlLabel, std::to_string(entry.battleEffect));
    SetText(meiliLabel, std::to_string(entry.celebrithNum));
    MobaiUI* w = MobaiUI::instance();
    ShowReward(oneItem.Get(), entry.mNowGoods, w ? w->firstItem : nullptr);
}

void MobaiItem::OnMessage(std::string_view name, const std::any&) {
    if (name != "OnClick") return;
    if (MobaiUI* w = MobaiUI::instance()) w->ClickOne(this);
}

// ---- the window

void MobaiUI::Awake() {
    StaticWindow::Awake();
    window::HasUIBlack(gameObject(), true);
}

void MobaiUI::Start() {
    // The layout is wired after the window's component wakes, so the tabs are collected here.
    if (mobaiBag) mobaiBag->InitToggle();
    // If the reply to ButtonOpen came before Start, Refresh has already selected an entry, and the
    // window must stay visible.
    if (!nowMobaiItem) window::RootShowObject(gameObject(), false);
}

bool MobaiUI::IsShow() {
    MobaiUI* w = instance();
    return w && w->gameObject() && w->gameObject()->activeSelf();
}

int32_t MobaiUI::Price() {
    const std::vector<int32_t> v = TableRead::ConstantList(PriceRow);
    return v.empty() ? 0 : v[0];
}

// A row holding 50,3 gives price 50 and allowance 3; a row holding just 50 gives allowance 0.
int32_t MobaiUI::Allowance() {
    const std::vector<int32_t> v = TableRead::ConstantList(PriceRow);
    return v.size() > 1 ? v[1] : 0;
}

void MobaiUI::ButtonOpen() {
    MobaiUI* w = instance();
    if (!w) {
        eng::Log::Warning("no worship window to open");
        return;
    }
    const CelebrithDataManager* hall = Hall();
    if (HallEmpty()) return;
    // The marker stays hidden until ClickOne puts it on the newly selected view.
    if (w->light) w->light->SetActive(false);
    SendPackage p(hall->CM_CELEBRITH_INFO);
    p.Send(hall->SM_CELEBRITH_BACK, eng::Handler(w, &MobaiUI::OpenBack), true);
}

void MobaiUI::OpenBack(const eng::Objs&) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    window::Xuhua(false);
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
    // Must be set before Refresh: the views and the player's own reward cell fall back on it when
    // an entry has no goods.
    firstItem = std::make_shared<ItemData>(0, TableRead::ConstantInt(DefaultRewardRow, 0), 1);
    Refresh();
}

void MobaiUI::ButtonClose() {
    MobaiUI* w = instance();
    if (!w) return;
    // Dropped even if the window is already hidden. Refresh then selects the first entry on the
    // next opening, and a model still loading is turned away by downHandler.
    w->nowMobaiItem = {};
    if (w->mobaiBag) w->mobaiBag->ButtonClose();
    // Keeps Xuhua(true) paired with the Xuhua(false) in OpenBack: a window that is not shown must
    // not call it again.
    if (!IsShow()) return;
    window::Xuhua(true);
    window::RootShowObject(w->gameObject(), false);
}

void MobaiUI::ClearData() {
    for (const auto& o : list)
        if (o) eng::Object::Destroy(o.Get());
    list.clear();
}

void MobaiUI::Refresh() {
    // Comes first because the selection below takes a view from mobaiItemList, which this call
    // creates and fills.
    Init();
    SetMobaiNum();
    const CelebrithDataManager* hall = Hall();
    // The two counts can differ either way: Init stops early if a view can't be made, and old
    // views outlive a shrunken hall. With 5 entries but no views the result is 0, so front() is
    // never called on an empty list.
    const size_t shown = hall ? std::min(hall->mCelebrithList.size(), mobaiItemList.size()) : 0;
    if (shown > 0) {
        if (!nowMobaiItem) ClickOne(mobaiItemList.front().Get());
        else InitSetReward();
    }
    GameUIMain::RefreshPeyYangRed();
}

// Views are pooled: entry i goes to view i, new views are made only when the pool is short, and
// the surplus is hidden. Going from 10 entries to 7 hides views 7 to 9 and keeps them for later.
void MobaiUI::Init() {
    const CelebrithDataManager* hall = Hall();
    size_t i = 0;
    if (hall)
        for (const Celebrith& entry : hall->mCelebrithList) {
            if (i == mobaiItemList.size()) {
                eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(MobaiItem::TemplateName, grid);
                MobaiItem* view = copy ? copy->GetComponent<MobaiItem>() : nullptr;
                // The entries from here on get no view; i still counts just the filled ones.
                if (!view) break;
                copy->transform().SetLocalPosition(eng::Vec3{});
                mobaiItemList.emplace_back(view);
            }
            MobaiItem* view = mobaiItemList[i].Get();
            view->Init(entry);
            view->transform().SetLocalScale(eng::Vec3::One());
            view->gameObject()->SetActive(true);
            ++i;
        }
    for (size_t k = i; k < mobaiItemList.size(); ++k)
        if (mobaiItemList[k]) mobaiItemList[k]->gameObject()->SetActive(false);
    // Laid out last, once it is settled which views are active.
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

void MobaiUI::SetMobaiNum() {
    const CelebrithDataManager* hall = Hall();
    SetText(costLabel, DevozazTools::GetLanguage(-41574, {std::to_string(Price())}));
    // Shown as the server counts: below 0 too.
    SetText(mobaiNumLabel, DevozazTools::GetLanguage(-41575, {std::to_string(Allowance() - (hall ? hall->tDailyCeleNum : 0))}));
}

void MobaiUI::ClickOne(MobaiItem* tmp) {
    if (!tmp) return;
    // Stored before InitSetReward and the download, since both InitSetReward and downHandler work
    // from the selection.
    nowMobaiItem = eng::Ref<MobaiItem>(tmp);
    if (light) {
        // Carried by the view it marks, so it stays on it however the list is laid out.
        light->SetParent(tmp->gameObject()->Self(), false);
        light->transform().SetLocalPosition(eng::Vec3{});
        light->SetSiblingIndex(0); // under the entry's texts
        light->SetActive(true);
    }
    InitSetReward();
    DownloadManager* loader = DownloadManager::instance();
    // Done before the return below, so that choosing an entry without a prefab also releases the
    // previous model.
    DevozazToolsUi::ReleaseModels(avata.Get());
    if (!loader || !tmp->heroData || tmp->heroData->prefab.empty()) return;
    const std::string prefab = tmp->heroData->prefab;
    // The load may finish after the window is gone, so the callback holds a Ref it can test, and
    // its own copy of the prefab name.
    eng::Ref<MobaiUI> self(this);
    loader->AddDown(prefab, [self, prefab](const std::any&) {
        if (self) self->downHandler(prefab);
    });
}

void MobaiUI::downHandler(const std::string& name) {
    // Only the model of the entry selected now: an earlier selection's late load is dropped.
    if (!nowMobaiItem || !nowMobaiItem->heroData || nowMobaiItem->heroData->prefab != name || !avata ||
        !eng::Templates::Has(name))
        return;
    // The holder's own rotation is zeroed, so the half turn given to the model below is its whole
    // rotation within the holder's parent.
    avata->transform().SetLocalEulerAngles(eng::Vec3{});
    eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(name, avata);
    if (!model) return;
    HeroData& hero = *nowMobaiItem->heroData;
    hero.mod = model;
    model->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
    model->transform().SetLocalPosition(eng::Vec3{});
    model->transform().SetLocalScale(eng::Vec3{180, 180, 180});
    model->SetName(name);
    DevozazToolsUi::ModCheck(name, model.Get());
    hero.Avatar();
    DevozazToolsUi::SetLayer(model.Get(), 5);
    DevozazToolsUi::SetRenderQ(model.Get(), 7890);
}

// Ownership goes by user id. On another player's entry the cell is left unfilled because its
// container is hidden. The cell shows mNextGoods, while the list views show mNowGoods.
void MobaiUI::InitSetReward() {
    if (!nowMobaiItem) return;
    const PlayerData* p = NetData::playerData.get();
    const bool own = p && nowMobaiItem->celebrith.userId == p->id;
    if (setRewardObj) setRewardObj->SetActive(own);
    if (own) ShowReward(setRewardItem.Get(), nowMobaiItem->celebrith.mNextGoods, firstItem);
}

void MobaiUI::ClickMobai() {
    const CelebrithDataManager* hall = Hall();
    if (HallEmpty() || !nowMobaiItem) return;
    SendPackage p(hall->CM_CELEBRITH_LIKE);
    p.addInt(Low32(nowMobaiItem->celebrith.id));
    p.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &MobaiUI::ClickMobaiBack), true);
}

void MobaiUI::ClickMobaiBack(const eng::Objs&) {
    // Takes the same message and handler as the Send in ClickMobai; a change to one needs the same
    // change to the other.
    NetWorkManager::ReplyTo(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &MobaiUI::ClickMobaiBack));
    // The cost is applied here from the constant table, as a negative change: a price of 50 gives
    // -50.
    DevozazTools::ChangeRes(ResType::Money, -Price(), true);
    // The reward is read from the packet the network manager holds at this moment; without a
    // manager or a packet this step is skipped.
    if (NetWorkManager* net = NetWorkManager::existing())
        if (const std::shared_ptr<ReceiveParse>& rp = net->GetReceive()) ItemControl::NetGetItem(*rp, {});
    Refresh();
}

void MobaiUI::ClickSetReward() {
    if (mobaiBag) mobaiBag->ButtonOpen();
}

void MobaiUI::SaveReward() {
    const CelebrithDataManager* hall = Hall();
    // Nothing chosen: nothing to send.
    if (!hall || !nowMobaiItem || !mobaiBag || !mobaiBag->focus) return;
    SendPackage p(hall->CM_CELEBRITH_SET);
    // The order is the packet's layout: the entry's id, then the id of the item focused in the
    // bag.
    p.addInt(Low32(nowMobaiItem->celebrith.id));
    p.addInt(mobaiBag->focus->id);
    p.Send(hall->SM_CELEBRITH_SET, eng::Handler(this, &MobaiUI::SaveRewardBack), true);
}

void MobaiUI::SaveRewardBack(const eng::Objs&) {
    // The message number is a member of the hall manager, so the manager is fetched again and
    // tested before use.
    if (const CelebrithDataManager* hall = Hall()) NetWorkManager::ReplyTo(hall->SM_CELEBRITH_SET, eng::Handler(this, &MobaiUI::SaveRewardBack));
    Refresh();
    if (mobaiBag) mobaiBag->ButtonClose();
}

void MobaiUI::OpenWhy() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41582), DevozazTools::GetLanguage(-41583), nullptr);
}

} // namespace Devozaz
