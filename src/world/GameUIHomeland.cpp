/*
 * Runs the homeland map window: it draws an element for each point of the building data manager's
 * list, turns taps into tools or requests, and redraws when the server replies. Refresh is the
 * centre; it rebuilds allBuildElemDic, attaches heroes to their elements, then updates the build
 * queue and the equip marks. A tap stores selectPointId, which the build, remove, speed-up and
 * details actions read later, so a selection has to come before them. Equip mode is the flag
 * isEquitState, and while it is set a tap leads to the equip window instead of the tools panel.
 * Listeners added on opening are taken off again on closing.
 */
#include "src/world/GameUIHomeland.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"
#include "src/world/GameUIBuildCreate.h"
#include "src/world/GameUIBuildInfo.h"
#include "src/world/GameUIHeroSelectBuild.h"
#include "src/world/HomelandTables.h"
#include "src/world/One_BuildingElem.h"

namespace Devozaz {
namespace {

// Two handlers of this window use this id: GetRewardMain for as long as the map is open, and
// GetRewardAll for a single collect-all request.
constexpr int16_t SM_ITEM_RESULT = 21003;

BuildDataManager& Data() { return *UserDataManager::Instance().mBuildDataManager; }

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// The handler is built anew from the object and method, so both must be the same as at
// registration for the removal to find it.
void Unlisten(int16_t id, const eng::Handler& h) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(id, h);
}

// Upgrading and demolishing occupy the build queue just as construction does; GetWaitBuildCount
// counts these three states.
bool Busy(BuildPointEnum s) {
    return s == BuildPointEnum::statusBuildIng || s == BuildPointEnum::statusRemove || s == BuildPointEnum::statusLvUp;
}

} // namespace

void GameUIHomeland::Awake() { StaticWindow::Awake(); }

// The window starts hidden and stays so until Open shows its root.
void GameUIHomeland::Start() { RootShow(false); }

bool GameUIHomeland::RootIsShown() {
    GameUIHomeland* w = instance();
    return w && w->gameObject() && w->gameObject()->activeSelf();
}

bool GameUIHomeland::IsShow() { return RootIsShown(); }

void GameUIHomeland::ButtonOpen() {
    if (GameUIHomeland* w = instance()) w->Open();
    else eng::Log::Warning("no homeland window to open");
}

void GameUIHomeland::Open() {
    if (NetWorkManager* net = NetWorkManager::instance()) {
        // Both listeners are removed in ButtonClose; a listener added here needs its counterpart
        // there.
        net->AddEvent(SM_ITEM_RESULT, eng::Handler(this, &GameUIHomeland::GetRewardMain), false);
        net->AddEvent(BuildDataManager::SM_BUILD_MAP_REFRESH, eng::Handler(this, &GameUIHomeland::OnServerRefresh), false);
    }
    if (DownloadManager* loader = DownloadManager::instance()) {
        // The download may finish late, so the callback holds a reference and tests it before
        // touching the window.
        eng::Ref<GameUIHomeland> self(this);
        loader->AddDown(BACK, [self](const std::any&) {
            if (self) self->DownBack();
        });
    }
    // The root has to be shown before SetRes, which returns early while the window is hidden and
    // would leave the resource labels stale.
    RootShow(true);
    CameraToggle(false);
    Refresh();
    SetRes();
    HideToolsPanel();
    // EnterHeroSelectBuildMod hides this button, so each opening brings it back.
    Show(closeBtn, true);
}

void GameUIHomeland::DownBack() {
    DownloadManager* loader = DownloadManager::existing();
    if (!loader || !bgTex) return;
    std::any got = loader->GetDownloadedTexture(BACK);
    // The pointer form of any_cast yields null when the result holds another type; the current
    // background then stays.
    if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) bgTex->SetMainTexture(*tex);
}

// Besides hiding the map, closing recomputes the player's home attributes, power and hero
// attributes and updates the red marks of the main window, so changes made here show up outside.
void GameUIHomeland::ButtonClose() {
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    if (PlayerData* p = NetData::playerData.get()) {
        p->RefreshHomeAttr();
        p->RefreshPower();
        p->RefreshHeroListAttr();
    }
    GameUIMain::SetBuildRed();
    GameUIMain::RefreshPeyYangRed();
    Unlisten(SM_ITEM_RESULT, eng::Handler(this, &GameUIHomeland::GetRewardMain));
    Unlisten(BuildDataManager::SM_BUILD_MAP_REFRESH, eng::Handler(this, &GameUIHomeland::OnServerRefresh));
    for (auto& [id, e] : allBuildElemDic)
        if (e) e->ClosePanel();
    RootShow(false);
    CameraToggle(true);
}

void GameUIHomeland::GetRewardMain(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (rp) ItemControl::NetGetItem(*rp, {});
}

void GameUIHomeland::OnServerRefresh(const eng::Objs&) { Refresh(); }

// Static and guarded by the shown state, so it can be called at any time; with no window or a
// hidden one it does nothing.
void GameUIHomeland::SetRes() {
    GameUIHomeland* w = instance();
    if (!w || !RootIsShown()) return;
    if (w->goldLabel) w->goldLabel->SetText(std::to_string(DevozazTools::GetRes(ResType::Money)));
    if (w->mutouLabel) w->mutouLabel->SetText(std::to_string(DevozazTools::GetRes(ResType::Wood)));
    if (w->shitouLabel) w->shitouLabel->SetText(std::to_string(DevozazTools::GetRes(ResType::Stone)));
}

// Rebuilds the map from the point list. Elements are reused: one is instantiated just for a slot
// with no child yet, so repeated calls don't stack them. The order matters: elements first, then
// heroes, then the equip marks, which depend on both.
void GameUIHomeland::Refresh() {
    allBuildElemDic.clear();
    Show(equipPart, isEquitState);
    Show(noEquipPart, !isEquitState);
    showAutoBtn = false;
    const auto& list = Data().mBuildPointList;
    mainBuildPoint.reset();
    for (size_t i = 0; i < list.size(); ++i) {
        const BuildPoint bp = list[i];
        // Slots are named from zero while point ids start one higher: point 1 lives in the child
        // "0", point 8 in "7".
        eng::GameObject* slot = buildRoot ? buildRoot->FindChild(std::to_string(bp.pointId - 1)) : nullptr;
        if (!slot) {
            eng::Log::Warning("homeland point " + std::to_string(bp.pointId) + " has no slot on the map");
            continue;
        }
        if (slot->ChildCount() == 0) {
            eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(One_BuildingElem::TemplateName, slot->Self());
            if (!made) continue;
            made->transform().SetLocalScale(eng::Vec3::One());
            made->transform().SetLocalPosition(eng::Vec3{});
            made->SetName(std::to_string(bp.pointId - 1));
        }
        eng::GameObject* first = slot->GetChild(0);
        first->SetActive(true);
        One_BuildingElem* e = first->GetComponent<One_BuildingElem>();
        if (!e) continue;
        // Init takes the index in the list, whereas the dictionary below is keyed by point id; the
        // two must not be swapped.
        e->Init(static_cast<int32_t>(i));
        allBuildElemDic[bp.pointId] = eng::Ref<One_BuildingElem>(e);
        // Stays empty when no point has a building of type "1"; with several, the last in the list
        // wins.
        if (homeland::BuildText(bp.buildId, "type") == "1") mainBuildPoint = bp;
    }
    if (const PlayerData* p = NetData::playerData.get())
        for (const auto& [id, hero] : p->heroList) {
            if (!hero) continue;
            // build1 and build2 hold point ids, not building ids, and 0 means a free slot. A point
            // without an element on the map is skipped.
            for (int32_t point : {hero->build1, hero->build2}) {
                if (point == 0) continue;
                auto it = allBuildElemDic.find(point);
                if (it != allBuildElemDic.end() && it->second) it->second->SetHeroData(hero);
            }
        }
    GetWaitBuildCount();
    MarkEquippable();
}

// Counts the busy points and shows them against the limit of the player's VIP row. Without a
// player row 0 is used, and a missing or unreadable limit becomes 0. The count is stored even when
// there is no label to show it.
void GameUIHomeland::GetWaitBuildCount() {
    waitBuildCount = 0;
    for (const BuildPoint& bp : Data().mBuildPointList) waitBuildCount += Busy(bp.status) ? 1 : 0;
    const PlayerData* p = NetData::playerData.get();
    std::optional<std::string_view> limitText =
        XmlManager::GetValue(XmlType::vipTemplate, p ? p->vip : 0, "makeCount", false);
    const int32_t limit = limitText ? TableRead::TryInt(*limitText).value_or(0) : 0;
    if (!cishuLabel) return;
    // Green while a place is free, red once the queue is full: with a limit of 2, one busy point
    // gives a green 1/2 and two give a red 2/2.
    const char* colour = waitBuildCount < limit ? "[00FF00]" : "[FF0000]";
    cishuLabel->SetText(colour + std::to_string(waitBuildCount) + "/" + std::to_string(limit) + "[-]");
}

// In equip mode only a point that can take a hero reacts, and the selection is left alone.
// Otherwise a second tap on the selected point folds the open panel away, and a tap on another
// point picks the panel by its state.
void GameUIHomeland::OnClickBuild(eng::GameObject* trans, int32_t posId) {
    if (isEquitState) {
        auto it = allBuildElemDic.find(posId);
        if (posId == 0 || it == allBuildElemDic.end() || !it->second || !IsEquippable(*it->second)) return;
        GameUIBuildEquip::OpenFor(posId, true);
        return;
    }
    if (posId == selectPointId && IsToolsPanelOpen()) {
        HideToolsPanel();
        return;
    }
    std::optional<BuildPoint> bp = Data().FindPoint(posId);
    if (!bp) return;
    // The timer is tested before the building, so a point with makeCd set gets panel 3 whatever
    // stands on it. Next comes the empty point with the catalogue, then panel 2 for type "4" and
    // panel 1 for the rest.
    if (bp->makeCd != 0) ShowToolsPanel(3, trans);
    else if (bp->buildId == 0) {
        HideToolsPanel();
        ShowBuildStore();
    } else ShowToolsPanel(homeland::BuildText(bp->buildId, "type") == "4" ? 2 : 1, trans);
    selectPointId = bp->pointId;
}

void GameUIHomeland::ShowToolsPanel(int32_t toolsType, eng::GameObject* trans) {
    if (!toolsPanel) return;
    // Exactly the child whose name equals the type is shown; a type outside 1 to 3 would hide all
    // three.
    for (const char* name : {"1", "2", "3"})
        if (eng::GameObject* c = toolsPanel->FindChild(name)) c->SetActive(std::to_string(toolsType) == name);
    toolsPanel->SetActive(true);
    // Starting from zero scale makes the panel grow out of the point, also when it was already
    // open elsewhere.
    toolsPanel->transform().SetLocalScale(eng::Vec3{});
    eng::ui::TweenScale::Begin(toolsPanel.Get(), 0.2f, eng::Vec3::One());
    if (trans && trans->parent()) {
        toolsPanel->transform().SetPosition(trans->transform().position());
        // Hanging the panel under the tapped object's parent makes it move and zoom with the map.
        toolsPanel->SetParent(trans->parent()->Self(), true);
    }
}

// The panel is shrunk to nothing rather than deactivated, and returns to the window's root so that
// it no longer belongs to a slot.
void GameUIHomeland::HideToolsPanel() {
    if (!toolsPanel) return;
    eng::ui::TweenScale::Begin(toolsPanel.Get(), 0.3f, eng::Vec3{});
    toolsPanel->SetParent(gameObject()->Self(), true);
}

// Open means fully grown. During the 0.2 second growth or the shrinking this is false, so a tap on
// the same point then shows the panel again instead of hiding it.
bool GameUIHomeland::IsToolsPanelOpen() const {
    return toolsPanel && toolsPanel->transform().localScale() == eng::Vec3::One();
}

void GameUIHomeland::ShowBuildStore() { GameUIBuildCreate::Open(); }

void GameUIHomeland::PutBuilding(int32_t buildId) {
    // Kept for OnMakeCallBack, which needs the building to know what to deduct.
    newBuildId = buildId;
    SendPackage p(BuildDataManager::CM_BUILD_MAKE);
    p.addInt(selectPointId);
    p.addInt(buildId);
    p.Send(BuildDataManager::SM_BUILD_MAKE, eng::Handler(this, &GameUIHomeland::OnMakeCallBack), true);
}

void GameUIHomeland::OnMakeCallBack(const eng::Objs&) {
    Unlisten(BuildDataManager::SM_BUILD_MAKE, eng::Handler(this, &GameUIHomeland::OnMakeCallBack));
    // The reply's content isn't read: the cost comes from the tables, so a wood cost of 200 is
    // applied as a change of -200. SetRes has to follow both deductions to show the new amounts.
    DevozazTools::ChangeRes(ResType::Wood, -homeland::ExpInt(newBuildId, "wood", 0), true);
    DevozazTools::ChangeRes(ResType::Stone, -homeland::ExpInt(newBuildId, "stone", 0), true);
    SetRes();
    Refresh();
    HideToolsPanel();
    GameUIBuildCreate::Close();
}

// Only asks for confirmation; the request goes out from OnRemove, which reads selectPointId again
// at that moment.
void GameUIHomeland::OnDeleteBtn() {
    std::optional<BuildPoint> bp = Data().FindPoint(selectPointId);
    if (!bp) return;
    eng::Ref<GameUIHomeland> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-41662),
                                   DevozazTools::GetLanguage(-41646, {homeland::BuildName(bp->buildId)}),
                                   [self](bool yes) {
                                       if (self) self->OnRemove(yes);
                                   });
}

void GameUIHomeland::OnRemove(bool result) {
    if (!result) return;
    SendPackage p(BuildDataManager::CM_BUILD_REMOVE);
    p.addInt(selectPointId);
    p.Send(BuildDataManager::SM_BUILD_REMOVE, eng::Handler(this, &GameUIHomeland::OnRemoveCallBack), true);
}

void GameUIHomeland::OnRemoveCallBack(const eng::Objs&) {
    Unlisten(BuildDataManager::SM_BUILD_REMOVE, eng::Handler(this, &GameUIHomeland::OnRemoveCallBack));
    Refresh();
    HideToolsPanel();
}

// A started step is charged in full. With a step of 60 and a price of 2, 61 seconds make 2 steps
// and cost 4, while 60 seconds cost 2. A missing or non-positive step gives 0, which also avoids
// dividing by zero.
int32_t GameUIHomeland::SpeedUpCost(int32_t left) {
    const std::vector<int32_t> v = TableRead::ConstantList(SpeedRow);
    const int32_t step = v.size() > 0 ? v[0] : 0, price = v.size() > 1 ? v[1] : 0;
    if (step <= 0) return 0;
    // The division is done in double because an integer one would drop the remainder before ceil
    // could round it up.
    return static_cast<int32_t>(std::ceil(static_cast<double>(left) / static_cast<double>(step))) * price;
}

void GameUIHomeland::OnClickSpeedUp() {
    std::optional<BuildPoint> bp = Data().FindPoint(selectPointId);
    if (!bp) return;
    // makeCd is the moment the work ends, so the rest is its distance from the synchronised time.
    // With less than a second left there is nothing to sell and no box appears.
    const int32_t left = bp->makeCd - TimeManager::GetEpochSyn();
    if (left < 1) return;
    eng::Ref<GameUIHomeland> self(this);
    GameUIMessageBox::ShowYesNoBox("", DevozazTools::GetLanguage(-41617, {std::to_string(SpeedUpCost(left))}),
                                   [self](bool yes) {
                                       if (self) self->ClearCD(yes);
                                   });
}

void GameUIHomeland::ClearCD(bool result) {
    if (!result) return;
    SendPackage p(BuildDataManager::CM_BUILD_SPEED);
    p.addInt(selectPointId);
    p.Send(BuildDataManager::SM_BUILD_SPEED, eng::Handler(this, &GameUIHomeland::OnSpeedUpCallBack), false);
}

void GameUIHomeland::OnSpeedUpCallBack(const eng::Objs&) {
    Unlisten(BuildDataManager::SM_BUILD_SPEED, eng::Handler(this, &GameUIHomeland::OnSpeedUpCallBack));
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    // The amount deducted is the one in the reply, not the price quoted in the box, which was
    // worked out earlier from the time then left.
    if (rp) DevozazTools::ChangeRes(ResType::Money, -rp->getInt(), true);
    SetRes();
    Refresh();
    HideToolsPanel();
    GameUIBuildCreate::Close();
    // Looked up after Refresh, since that call clears and refills the dictionary.
    auto it = allBuildElemDic.find(selectPointId);
    if (it == allBuildElemDic.end() || !it->second) return;
    it->second->HideEffect();
    if (homeland::BuildText(it->second->buildId, "type") != "4") it->second->ShowEffect03();
}

void GameUIHomeland::AutoGetBtn() {
    // The map's own 21003 listener shows the reward first; this one only redraws.
    SendPackage(BuildDataManager::CM_BUILD_GET_REWARD_ALL)
        .Send(SM_ITEM_RESULT, eng::Handler(this, &GameUIHomeland::GetRewardAll), false);
}

void GameUIHomeland::GetRewardAll(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_ITEM_RESULT, eng::Handler(this, &GameUIHomeland::GetRewardAll));
    Refresh();
}

void GameUIHomeland::OnShowInfoBtn() { GameUIBuildInfo::OpenFor(selectPointId); }

void GameUIHomeland::OnShowHeroSelect() { GameUIHeroSelectBuild::Open(); }

void GameUIHomeland::QuitEquip() { GameUIHeroSelectBuild::Back(); }

// Leaves equip mode itself untouched; SetEquipState switches that.
void GameUIHomeland::EnterHeroSelectBuildMod() { Show(closeBtn, false); }

void GameUIHomeland::OpenWhy() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41618), DevozazTools::GetLanguage(-41619), {});
}

// Reads the point data alone, so it works without an open map. Entries are indexed by level minus
// one. The comparison is strict: with an obtainTime of 10 minutes, a point is ready 601 seconds
// after gainCd, not at 600.
bool GameUIHomeland::ShowRed() {
    const int32_t now = TimeManager::GetEpochSyn();
    for (const BuildPoint& bp : Data().mBuildPointList) {
        if (bp.buildId == 0) continue;
        const int32_t row = homeland::ElementRow(bp.buildId);
        if (homeland::ExpInt(row, "type_mine", bp.lv - 1) >= 1 &&
            now - bp.gainCd > homeland::ExpInt(row, "obtainTime", bp.lv - 1) * 60)
            return true;
    }
    return false;
}

// Among the statuses only construction rules a point out; one being upgraded can still qualify.
// The bound hero is read from the element, so the answer is right only after Refresh has attached
// the heroes.
bool GameUIHomeland::IsEquippable(const One_BuildingElem& e) const {
    std::optional<BuildPoint> bp = Data().FindPoint(e.pointId);
    return bp && bp->buildId != 0 && !e.hd && bp->status != BuildPointEnum::statusBuildIng &&
           homeland::BuildInt(bp->buildId, "equip") == 1;
}

void GameUIHomeland::SetEquipState(bool iEquip) {
    // The flag must change before Refresh, which reads it to choose the visible part and to mark
    // the elements.
    isEquitState = iEquip;
    HideToolsPanel();
    Refresh();
}

// Also undoes the marks: outside equip mode both conditions are false, so arrows vanish and no
// sprite stays grey. In equip mode each element gets either the arrow or the grey.
void GameUIHomeland::MarkEquippable() {
    for (auto& [id, e] : allBuildElemDic) {
        if (!e) continue;
        const bool can = IsEquippable(*e);
        Show(e->jiantou, isEquitState && can);
        if (e->buildSprite) e->buildSprite->SetGrey(isEquitState && !can);
    }
}

} // namespace Devozaz
