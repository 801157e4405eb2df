/*
 * Turns three sources into the window's state: the constant row gives the cost, the reward and the
 * VIP levels, the shared seat list gives a seat's hero and end time, and the player data gives the
 * hero itself. A seat view's Init joins them into one of four states, and the window's Refresh
 * maps the selected seat's state to the button that may act. The buttons send requests carrying
 * the seat's id; their reply handlers run Init first and Refresh after it, because Refresh reads
 * the state Init left. The requests share the selection in nowBoilingHero, and Close clears it, so
 * a reply arriving later redraws no seat.
 */
#include "src/campaign/Boiling.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/TimeManager.h"
#include "src/app/UIBase.h"
#include "src/app/UIManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

// Needed after cells were added, shown or hidden, since the cells are created at the origin and
// get their places from the grid.
void Lay(const eng::Ref<eng::GameObject>& grid) {
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

eng::ui::Button* ButtonOf(const eng::Ref<eng::GameObject>& o) { return o ? o->GetComponent<eng::ui::Button>() : nullptr; }

// A borrowed pointer that may be null; the owner is UserDataManager, so callers check it and never
// delete it.
BoilingDataManager* SeatData() { return UserDataManager::Instance().mBoilingDataManager.get(); }

} // namespace

void Boiling::Awake() {
    StaticWindow::Awake();
    window::HasUIBlack(gameObject(), true);
}

void Boiling::Start() {
    boilingDataManager = SeatData();
    // A selection comes only from OnClick, which Open calls, so a window opened with a selected
    // seat before Start ran stays visible.
    if (!nowBoilingHero) window::RootShowObject(gameObject(), false);
}

bool Boiling::IsShow() {
    Boiling* w = instance();
    return w && w->gameObject() && w->gameObject()->activeSelf();
}

void Boiling::ButtonOpen() {
    if (Boiling* w = instance()) w->Open();
    else eng::Log::Warning("no hero seats window to open");
}

// Does nothing for a hidden window, because Close also switches the camera back and brings the
// main UI up again.
void Boiling::ButtonClose() {
    if (Boiling* w = instance(); w && IsShow()) w->Close();
}

// Splits the row's value on '|' into groups and each group on ',' into numbers:
// "7,2,50,7200|0,0,3,5" gives {7,2,50,7200} and {0,0,3,5}. Callers pick numbers by position, so an
// empty group stays as an empty vector and an unreadable number becomes 0; dropping either would
// shift what follows. Without the row or its value the result is empty.
std::vector<std::vector<int32_t>> Boiling::SeatConstants() {
    std::vector<std::vector<int32_t>> groups;
    const std::optional<Row> row = XmlManager::GetRow(XmlType::constantTemplate, SeatRow, true);
    const std::optional<std::string_view> value = TableRead::Cell(row, "value");
    if (!value) return groups;
    for (std::string_view group : TableRead::Split(*value, '|')) {
        std::vector<int32_t> numbers;
        if (!group.empty())
            for (std::string_view n : TableRead::Split(group, ',')) numbers.push_back(TableRead::TryInt(n).value_or(0));
        groups.push_back(std::move(numbers));
    }
    return groups;
}

void Boiling::Open() {
    if (!boilingDataManager) boilingDataManager = SeatData();
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    window::CameraToggle(gameObject(), false);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    const std::vector<std::vector<int32_t>> groups = SeatConstants();
    const std::vector<int32_t> group0 = groups.empty() ? std::vector<int32_t>{} : groups[0];
    // A position the row does not have reads as 0, so a short or absent row leaves zeros instead
    // of reading past the end.
    auto at = [&](size_t i) { return i < group0.size() ? group0[i] : 0; };
    dropId = at(0);
    suiNum = at(1);
    cost = at(2);
    // Whole-number division: 7200 becomes 120, and 90 becomes 1 with the rest cut off.
    time = at(3) / 60;
    // Has to follow the reads above, because the reward cells are built from dropId and suiNum.
    InitRewardList();
    SetEnergyLabel();
    SetText(smLabel, DevozazTools::GetLanguage(-41252, {std::to_string(cost), std::to_string(time)}));
    // The seats are set up before the first one is clicked: a view starts out as vip, and OnClick
    // refuses a seat in that state.
    for (const auto& seat : bHeroList)
        if (seat) seat->Init();
    if (!bHeroList.empty() && bHeroList.front()) OnClick(bHeroList.front().Get());
    if (!nowBoilingHero) {
        // A locked first seat: nothing is selected, so nothing may act.
        Shown(selectBtn, false);
        Shown(getBtn, false);
        Shown(stopBtn, false);
        Shown(itemGrid, false);
    }
    if (DownloadManager* loader = DownloadManager::instance()) {
        // The download may finish after the window is gone, so the callback holds a Ref and tests
        // it before use.
        eng::Ref<Boiling> self(this);
        loader->AddDown(BACK, [self](const std::any&) {
            if (self) self->DownBack(BACK);
        });
    }
    // Added on opening and taken off in Close with equal callbacks. The two lists must stay
    // matched, or reopening would leave a button with more than one handler.
    if (auto* b = ButtonOf(selectBtn)) b->onClick.Add(eng::ui::Callback(this, &Boiling::SelectBtn));
    if (auto* b = ButtonOf(getBtn)) b->onClick.Add(eng::ui::Callback(this, &Boiling::GetBtn));
    if (auto* b = ButtonOf(stopBtn)) b->onClick.Add(eng::ui::Callback(this, &Boiling::StopBtn));
    transform().SetLocalPosition(eng::Vec3{});
}

void Boiling::Close() {
    if (auto* b = ButtonOf(selectBtn)) b->onClick.Remove(eng::ui::Callback(this, &Boiling::SelectBtn));
    if (auto* b = ButtonOf(getBtn)) b->onClick.Remove(eng::ui::Callback(this, &Boiling::GetBtn));
    if (auto* b = ButtonOf(stopBtn)) b->onClick.Remove(eng::ui::Callback(this, &Boiling::StopBtn));
    // Without this the next Open could not select the first seat again, as OnClick ignores the
    // seat that is already selected.
    nowBoilingHero = {};
    // Removing a model also clears showAvatar, which is what makes Show load the model again at
    // the next opening.
    for (const auto& seat : bHeroList)
        if (seat) seat->deleteModel();
    if (boilingMyHeros) boilingMyHeros->gameObject()->SetActive(false);
    window::RootShowObject(gameObject(), false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    window::CameraToggle(gameObject(), true);
    if (UIManager* manager = UIManager::existing()) manager->UIShow();
}

void Boiling::DownBack(const std::string&) {
    if (eng::GameObject* back = gameObject()->FindChild("middle/Texture")) back->SetActive(true);
}

void Boiling::SetEnergyLabel() { SetText(jlLabel, std::to_string(DevozazTools::GetRes(ResType::Energy))); }

// Builds the cells once; later openings find rewardList filled and keep them. The cell's name is
// its index in rewardList, so a drop of three items gives cells "0" to "3", and cell 0 must stay
// first because RefreshRewardHero rewrites it for the selected hero.
void Boiling::InitRewardList() {
    if (!rewardList.empty() || !itemGrid) return;
    RewardData reward;
    reward.AnalysisDrop(dropId);
    auto cell = [this](const std::string& name) {
        eng::Ref<eng::GameObject> o = eng::GameObject::Create(name, itemGrid);
        o->transform().SetLocalPosition(eng::Vec3{});
        o->transform().SetLocalScale(eng::Vec3::One());
        eng::Ref<One_Item> item(o->AddComponent<One_Item>());
        rewardList.push_back(item);
        o->SetActive(true);
        return item;
    };
    // Cell 0 is the seated hero's fragments; the row's resources are not shown.
    eng::Ref<One_Item> first = cell("0");
    if (first->numLabel) {
        first->numLabel->SetText(std::to_string(suiNum));
        first->numLabel->gameObject()->SetActive(true);
    }
    for (size_t i = 0; i < reward.resultItem.size(); ++i) cell(std::to_string(i + 1))->InitFromItemData(reward.resultItem[i]);
    Lay(itemGrid);
}

// The grid is hidden as a whole when the selected seat has no hero, since cell 0 would have
// nothing to show. Otherwise only cell 0 changes; the other cells are the same for every seat.
void Boiling::RefreshRewardHero() {
    if (!nowBoilingHero || !nowBoilingHero->heroBase || rewardList.empty()) {
        Shown(itemGrid, false);
        return;
    }
    Shown(itemGrid, true);
    One_Item* first = rewardList.front().Get();
    if (!first) return;
    first->InitFromHeroTempID(nowBoilingHero->heroBase->rid);
    if (first->sui) first->sui->gameObject()->SetActive(true);
    // The count is written after the cell was filled from the hero, so this text is the one that
    // stays.
    if (first->numLabel) {
        first->numLabel->SetText(std::to_string(suiNum));
        first->numLabel->gameObject()->SetActive(true);
    }
}

// A locked seat cannot be selected; a tap on it leaves the earlier selection and its buttons as
// they were. Tapping the selected seat again does nothing either.
void Boiling::OnClick(Devozaz::BoilingHero* bHero) {
    if (!bHero || nowBoilingHero.Get() == bHero || bHero->boilingState == BoilingState::vip) return;
    nowBoilingHero = eng::Ref<Devozaz::BoilingHero>(bHero);
    for (const auto& seat : bHeroList)
        if (seat) seat->Select(seat.Get() == bHero);
    Refresh();
}

void Boiling::Refresh() {
    RefreshRewardHero();
    // No selection counts as vip, which matches none of the three comparisons below, so all three
    // buttons are hidden.
    const BoilingState state = nowBoilingHero ? nowBoilingHero->boilingState : BoilingState::vip;
    Shown(selectBtn, state == BoilingState::empty);
    Shown(getBtn, state == BoilingState::get);
    Shown(stopBtn, state == BoilingState::has);
}

// The pointer leads into the seat view's own optional, which Init resets. Use it at once and fetch
// it again after a reply or a dialog instead of keeping it.
const BoilingWineData* Boiling::SelectedSeat() const {
    if (!nowBoilingHero || !nowBoilingHero->boilingWineData) return nullptr;
    return &*nowBoilingHero->boilingWineData;
}

void Boiling::SelectBtn() {
    if (!SelectedSeat() || !boilingMyHeros) return;
    boilingMyHeros->gameObject()->SetActive(true);
    // The list is rebuilt at each opening of the picker, so heroes gained or seated since the last
    // time are taken into account.
    boilingMyHeros->RefreshList();
}

void Boiling::BoilingHero(const std::shared_ptr<HeroData>& heroData) {
    const BoilingWineData* seat = SelectedSeat();
    if (!seat || !heroData || !boilingDataManager) return;
    SendPackage p(boilingDataManager->CM_BOILING_SELECT_HERO);
    // The order and widths are the request's layout: the seat id as one byte, then the hero's id
    // as an int.
    p.addByte(seat->seatId);
    p.addInt(heroData->rid);
    p.Send(boilingDataManager->SM_BOILING_SELECT_HERO, eng::Handler(this, &Boiling::BoilingHeroCallBack), true);
}

void Boiling::BoilingHeroCallBack(const eng::Objs&) {
    if (boilingDataManager) NetWorkManager::ReplyTo(boilingDataManager->SM_BOILING_SELECT_HERO, eng::Handler(this, &Boiling::BoilingHeroCallBack));
    // The energy is booked before the selection is tested, so it is also counted when the window
    // was closed while the request was under way. A cost of 50 is passed as -50, and the label is
    // read back after the change.
    DevozazTools::ChangeRes(ResType::Energy, -cost, true);
    SetEnergyLabel();
    if (!nowBoilingHero) return;
    nowBoilingHero->Init();
    Refresh();
}

void Boiling::GetBtn() {
    const BoilingWineData* seat = SelectedSeat();
    NetWorkManager* net = NetWorkManager::instance();
    if (!seat || !net || !boilingDataManager) return;
    // The reward's item result may come before or after the acknowledgement, so it is listened
    // for from before the request leaves; a refusal takes the listener back.
    net->RemoveEvent(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &Boiling::JumpReward));
    // The removal just before this keeps a second press from leaving two listeners, which would
    // handle one item message twice.
    net->AddEvent(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &Boiling::JumpReward));
    SendPackage p(boilingDataManager->CM_BOILING_GET_REWARD);
    p.addByte(seat->seatId);
    p.Send(boilingDataManager->SM_BOILING_GET_REWARD, eng::Handler(this, &Boiling::GetBtnCallBack),
           eng::Handler(this, &Boiling::GetBtnRefused), true);
}

// Works for one message: it takes itself off first, then hands the received packet to ItemControl,
// so later item messages do not come through here.
void Boiling::JumpReward(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &Boiling::JumpReward));
    if (const std::shared_ptr<ReceiveParse>& rp = net->GetReceive()) ItemControl::NetGetItem(*rp, {});
}

// The seat is not touched: it keeps its finished state, and the player can press collect again.
void Boiling::GetBtnRefused(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &Boiling::JumpReward));
}

// Leaves the JumpReward listener in place, because the item message may still be on its way when
// this reply comes.
void Boiling::GetBtnCallBack(const eng::Objs&) {
    if (boilingDataManager) NetWorkManager::ReplyTo(boilingDataManager->SM_BOILING_GET_REWARD, eng::Handler(this, &Boiling::GetBtnCallBack));
    if (!nowBoilingHero) return;
    nowBoilingHero->Init();
    Refresh();
}

// The seat is tested here so that no question appears without one, and again in StopBtnYes,
// because the selection can be gone by the time the player answers.
void Boiling::StopBtn() {
    if (!SelectedSeat()) return;
    eng::Ref<Boiling> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-41274), [self](bool yes) {
        if (self) self->StopBtnYes(yes);
    });
}

void Boiling::StopBtnYes(bool yes) {
    const BoilingWineData* seat = SelectedSeat();
    if (!yes || !seat || !boilingDataManager) return;
    SendPackage p(boilingDataManager->CM_BOILING_STOP);
    p.addByte(seat->seatId);
    p.Send(boilingDataManager->SM_BOILING_STOP, eng::Handler(this, &Boiling::StopBtnCallBack), true);
}

void Boiling::StopBtnCallBack(const eng::Objs&) {
    if (boilingDataManager) NetWorkManager::ReplyTo(boilingDataManager->SM_BOILING_STOP, eng::Handler(this, &Boiling::StopBtnCallBack));
    if (!nowBoilingHero) return;
    // Ends the old countdown before the seat is read again; Init starts a new one only if the
    // entry still has a hero with time left.
    nowBoilingHero->StopBoiling();
    nowBoilingHero->Init();
    Refresh();
}

void Boiling::OpenWhy() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41261), DevozazTools::GetLanguage(-41262), nullptr);
}

// ---- one seat

void BoilingHero::OnMessage(std::string_view name, const std::any&) {
    if (name != "OnClick") return;
    if (Boiling* w = Boiling::instance()) w->OnClick(this);
}

// Rebuilds the view from the current seat list; call it whenever the list may have changed. dex
// indexes both the VIP group and the seat list: with dex 2 and a group {0,0,3,5}, needVip is 3.
// Without a number for dex it is 0.
void BoilingHero::Init() {
    const std::vector<std::vector<int32_t>> groups = Boiling::SeatConstants();
    const bool hasVip = groups.size() > 1 && dex >= 0 && static_cast<size_t>(dex) < groups[1].size();
    needVip = hasVip ? groups[1][static_cast<size_t>(dex)] : 0;
    // Both are cleared first, so a seat that lost its entry or its hero does not go on showing the
    // old one.
    boilingWineData.reset();
    heroBase.reset();
    if (const BoilingDataManager* seats = SeatData(); seats && dex >= 0 && static_cast<size_t>(dex) < seats->mBoilingWineDataList.size())
        boilingWineData = seats->mBoilingWineDataList[static_cast<size_t>(dex)];
    if (!boilingWineData) {
        // A seat the server did not list cannot be used: it shows as locked.
        StopBoiling();
        deleteModel();
        boilingState = Boiling::BoilingState::vip;
        Shown(yinzi, false);
        SetText(tishi, hasVip ? DevozazTools::GetLanguage(-41251, {std::to_string(needVip)}) : std::string());
        return;
    }
    const PlayerData* p = NetData::playerData.get();
    // A template id of 0 leaves heroBase null, which Show treats as a seat without a hero.
    if (boilingWineData->heroTemplateId != 0 && p) heroBase = p->GetHero(boilingWineData->heroTemplateId);
    Show();
}

void BoilingHero::Show() {
    const PlayerData* p = NetData::playerData.get();
    // The hero is tested before the VIP level, so an occupied seat keeps its countdown or reward
    // whatever the player's level is. GetTime then chooses between has and get.
    if (heroBase) {
        if (!showAvatar) SetAvator();
        Shown(yinzi, false);
        SetText(tishi, "");
        GetTime();
        return;
    }
    StopBoiling();
    deleteModel();
    // Reaching the level exactly is enough: with needVip 3, level 3 shows the seat as empty and
    // level 2 as locked. Without player data it is locked.
    if (p && p->vip >= needVip) {
        boilingState = Boiling::BoilingState::empty;
        Shown(yinzi, true);
        SetText(tishi, DevozazTools::GetLanguage(-41253));
    } else {
        boilingState = Boiling::BoilingState::vip;
        Shown(yinzi, false);
        SetText(tishi, DevozazTools::GetLanguage(-41251, {std::to_string(needVip)}));
    }
}

void BoilingHero::SetAvator() {
    if (!heroBase || heroBase->prefab.empty()) return;
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) return;
    loading = heroBase->prefab;
    eng::Ref<BoilingHero> self(this);
    // The name is copied into the callback, so downHandler can compare the finished load with the
    // hero seated by then.
    const std::string name = loading;
    loader->AddDown(name, [self, name](const std::any&) {
        if (self) self->downHandler(name);
    });
}

void BoilingHero::downHandler(const std::string& name) {
    // A load for a hero that has left the seat meanwhile is dropped.
    if (!heroBase || name != heroBase->prefab || !avatar || showAvatar || !eng::Templates::Has(name)) return;
    // Set before the model is created, so a second finished load of the same name stops at the
    // test above instead of adding another model.
    showAvatar = true;
    avatar->transform().SetLocalEulerAngles(eng::Vec3{});
    eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(name, avatar);
    if (!model) return;
    heroBase->mod = model;
    model->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
    model->transform().SetLocalPosition(eng::Vec3{});
    model->transform().SetLocalScale(eng::Vec3{100, 100, 100});
    DevozazToolsUi::ModCheck(name, model.Get());
    heroBase->Avatar();
    model->SetName(name);
    DevozazToolsUi::SetLayer(model.Get(), 5);
    DevozazToolsUi::SetRenderQ(model.Get(), 8010);
}

void BoilingHero::deleteModel() {
    showAvatar = false;
    if (avatar) DevozazToolsUi::ClearMod(avatar.Get(), heroBase.get());
}

void BoilingHero::Select(bool on) { Shown(fouce, on); }

// Measures the time left against the synchronised clock: an end of 1000 at clock 940 leaves 60.
// Both values become double before the subtraction, so an end already past gives a negative
// number, and anything below 1 counts as finished.
void BoilingHero::GetTime() {
    if (!boilingWineData) return;
    time = static_cast<double>(boilingWineData->time) - static_cast<double>(TimeManager::GetEpochSyn());
    if (time < 1) {
        TimeOut();
        return;
    }
    SetTimeStr();
    boilingState = Boiling::BoilingState::has;
    // A countdown may already be running when Init is called again; a second one would take two
    // seconds off for each one that passes.
    StopRoutine("ShowTime");
    StartRoutine(ShowTime(eng::Ref<BoilingHero>(this)), "ShowTime");
}

// One run covers one second and then starts its successor. It is static and holds a Ref because
// the seat may be destroyed during the wait, which the test after it catches.
eng::Routine BoilingHero::ShowTime(eng::Ref<BoilingHero> self) {
    co_await eng::WaitSeconds(1.0f);
    if (!self) co_return;
    self->time -= 1;
    if (self->time > 0) {
        self->SetTimeStr();
        self->StartRoutine(ShowTime(self), "ShowTime");
    } else {
        // The local count may drift from the server clock (a pause, a new time sync): the end is
        // read again, and time left by that clock counts on.
        self->GetTime();
    }
}

// Cuts the remaining seconds into parts: 3725 gives hour 1, then 125 / 60 gives min 2, and 3725 -
// 3600 - 120 leaves sec 5. Fractions are dropped.
void BoilingHero::SetTimeStr() {
    hour = static_cast<int32_t>(time / 3600);
    min = static_cast<int32_t>(std::fmod(time, 3600.0) / 60);
    sec = static_cast<int32_t>(time - hour * 3600.0 - min * 60.0);
    SetText(tishi, DevozazTools::GetLanguage(-41263, {std::to_string(hour), std::to_string(min), std::to_string(sec)}));
}

void BoilingHero::TimeOut() {
    boilingState = Boiling::BoilingState::get;
    StopBoiling();
    SetText(tishi, DevozazTools::GetLanguage(-41254));
}

// Ends only the local countdown; it sends nothing and leaves boilingState to the caller.
void BoilingHero::StopBoiling() { StopRoutine("ShowTime"); }

// ---- the hero picker

std::vector<int32_t> BoilingMyHeros::Offered() {
    std::vector<int32_t> ids;
    const PlayerData* p = NetData::playerData.get();
    if (!p) return ids;
    // Read from the seat views, not from the seat list, so the views need an Init after a change
    // before this is right.
    std::vector<int32_t> seated;
    if (Boiling* w = Boiling::instance())
        for (const auto& seat : w->bHeroList)
            if (seat && seat->heroBase) seated.push_back(seat->heroBase->rid);
    for (const auto& [rid, hero] : p->heroList) {
        // Leaves out heroes the player does not own, as well as the main hero and its suits.
        if (!hero || !hero->have || HeroBase::IsMainHero(rid) || HeroBase::IsMainHeroSuit(rid)) continue;
        if (std::find(seated.begin(), seated.end(), rid) != seated.end()) continue;
        ids.push_back(rid);
    }
    DevozazTools::SortList(ids);
    return ids;
}

// Reuses the cells it has and creates only those lacking: with three cells and five heroes it
// makes two more, and with two heroes next time it hides cells 2 to 4. i counts filled cells, not
// ids, so a skipped hero leaves no gap.
void BoilingMyHeros::RefreshList() {
    const std::vector<int32_t> ids = Offered();
    const PlayerData* p = NetData::playerData.get();
    size_t i = 0;
    for (int32_t rid : ids) {
        std::shared_ptr<HeroData> hero = p ? p->GetHero(rid) : nullptr;
        if (!hero) continue;
        if (i == haveList.size()) {
            eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(Boiling::HeroCellTemplate, grid);
            One_Head* head = cell ? cell->GetComponent<One_Head>() : nullptr;
            // If no cell can be made the filling ends here, and the cells filled so far are still
            // shown and laid out.
            if (!head) break;
            cell->SetName(std::to_string(i));
            cell->transform().SetLocalPosition(eng::Vec3{});
            cell->transform().SetLocalEulerAngles(eng::Vec3{});
            cell->transform().SetLocalScale(eng::Vec3::One());
            haveList.emplace_back(head);
        }
        One_Head* head = haveList[i].Get();
        head->InitHeroData(hero);
        head->gameObject()->SetActive(true);
        ++i;
    }
    for (size_t k = i; k < haveList.size(); ++k)
        if (haveList[k]) haveList[k]->gameObject()->SetActive(false);
    Lay(grid);
}

void BoilingMyHeros::SelectBtn(const std::shared_ptr<HeroData>& hero) {
    if (Boiling* w = Boiling::instance()) w->BoilingHero(hero);
    // The picker closes at once without waiting for the server; the seat itself changes only when
    // the reply arrives.
    gameObject()->SetActive(false);
}

void BoilingMyHeros::CloseBtn() { gameObject()->SetActive(false); }

} // namespace Devozaz
