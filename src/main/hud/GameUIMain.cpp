/*
 * Runs the main city screen: it draws the player's level and resources, counts regeneration down,
 * reopens windows after a battle and puts a gilded hero model on the city's statue. Start
 * registers handlers that ButtonClose leaves in place, among them the second ticks for
 * regeneration; ButtonOpen adds the ones needed while the screen is shown, and ButtonClose takes
 * those off again. Player values and the regeneration timers live in NetData::playerData and are
 * read afresh on each refresh. A statue model goes from AddStatueMod through a download callback
 * to CreateMod, and its object name carries the bundle name needed to release it.
 */
#include "src/main/hud/GameUIMain.h"

#include <chrono>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/arena/BossPanel.h"
#include "src/arena/HolyPanel.h"
#include "src/battle/BattleManager.h"
#include "src/campaign/AutoFindBox.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/config/ValueTool.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/guild/RootMeetMain.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUIStoneBox.h"
#include "src/main/city/FirstPanel.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/ActivityPanel.h"
#include "src/social/GameUIFriendInfo.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

PlayerData* Player() { return NetData::playerData.get(); }

// Skips the label when the text is unchanged, since RefreshHead runs on every resource update and
// usually changes few of its values.
void SetText(const eng::Ref<eng::ui::Label>& label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}

} // namespace

eng::GameObject* GameUIMain::Find(const char* path) const { return gameObject() ? gameObject()->FindChild(path) : nullptr; }

// ---- creation, first start, opening and closing

void GameUIMain::Awake() {
    UIBase::Awake();
    // Records where each menu button sits in the layout, in menu order; null entries are skipped
    // and leave no gap in the list.
    for (const eng::Ref<eng::GameObject>& b : hMenu)
        if (b) hMenuList.push_back({b->transform().localPosition().x, b->transform().localPosition().y});
    for (const eng::Ref<eng::GameObject>& b : vMenu)
        if (b) vMenuList.push_back({b->transform().localPosition().x, b->transform().localPosition().y});
    for (const eng::Ref<eng::GameObject>* o : {&kaiFuHuoDong, &vip, &shangDian, &zuanshiAddButton, &jinbiAddButton,
                                               &jingliAddButton, &tiliAddButton})
        if (*o) (*o)->SetActive(true);
}

void GameUIMain::Start() {
    if (UIManager* ui = UIManager::instance()) {
        ui->AddEvent(UIManager::MessageInfo::TriggerFunction, eng::Handler(this, &GameUIMain::CallBack_TriggerFunction));
        ui->AddEvent(UIManager::MessageInfo::BoilingStateChanged, eng::Handler(this, &GameUIMain::CallBack_BoilingChanged));
    }
    if (NetWorkManager* net = NetWorkManager::instance())
        net->AddEvent(23202, eng::Handler(this, &GameUIMain::CallBack_QuestionChange), true);
    // These ticks are registered here and not in ButtonOpen, so regeneration keeps counting while
    // the screen is closed.
    if (TimeManager* time = TimeManager::instance()) {
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &GameUIMain::NetPhy_CallBack), true);
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &GameUIMain::NetEnergy_CallBack), true);
    }
    RootShow(false);
}

void GameUIMain::ButtonOpen() {
    if (UIManager* ui = UIManager::instance()) {
        ui->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIMain::CallBack_UpdateRes));
        ui->AddEvent(UIManager::MessageInfo::UpdatePhy, eng::Handler(this, &GameUIMain::CallBack_UpdatePhy));
        ui->AddEvent(UIManager::MessageInfo::UpdateFightNum, eng::Handler(this, &GameUIMain::RefreshFightNum));
        ui->AddEvent(UIManager::MessageInfo::PlayerInfo, eng::Handler(this, &GameUIMain::CallBack_PlayerInfo));
    }
    CallBack_BoilingChanged({});
    if (TimeManager* time = TimeManager::instance())
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(this, &GameUIMain::NetDayEvent_CallBack), false);
    GetMeetInfo();
    // Called once by hand so the event buttons and the stone box mark are current at once, without
    // waiting for the first minute tick.
    NetDayEvent_CallBack({});
    ActivityPanel::AddTimeEvent();
    BossPanel::AddTimeEvent();
    HolyPanel::GetInfo();
    RootShow(true);
    Init();
    PlayerData* p = Player();
    // Shown up to level 4 and hidden from level 5 on, or when there is no player data.
    if (hand) hand->SetActive(p && p->level < 5);
    // A finished treasure battle is turned into a return type for WaitRestoreUI. Resetting
    // battleType to None makes this happen once, so a later opening does not bring the find box
    // back again.
    if (const std::shared_ptr<BattleData>& last = BattleManager::battleData; last && last->battleType == BattleType::Treasure) {
        lastBattleType = BattleReturnType::BattleFindBox;
        last->battleType = BattleType::None;
    }
    RefreshFBState();
    StartRoutine(WaitRestoreUI(eng::Ref<GameUIMain>(this)), "WaitRestoreUI");
    if (grid3) grid3->Reposition();
    const std::vector<Celebrith>& fame = UserDataManager::Instance().mCelebrithDataManager->mCelebrithList;
    // The temporary HeroData serves only to turn the first celebrity's headImg into a model bundle
    // name.
    if (!fame.empty()) AddStatueMod(HeroData(fame.front().headImg, 1, 1, 0, 0).prefab);
}

void GameUIMain::ButtonClose() {
    RootShow(false);
    ActivityPanel::RemoveTimeEvent();
    BossPanel::RemoveTimeEvent();
    if (TimeManager* time = TimeManager::existing())
        time->RemoveEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, eng::Handler(this, &GameUIMain::NetDayEvent_CallBack));
    if (UIManager* ui = UIManager::existing()) {
        ui->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIMain::CallBack_UpdateRes));
        ui->RemoveEvent(UIManager::MessageInfo::UpdatePhy, eng::Handler(this, &GameUIMain::CallBack_UpdatePhy));
        ui->RemoveEvent(UIManager::MessageInfo::UpdateFightNum, eng::Handler(this, &GameUIMain::RefreshFightNum));
        ui->RemoveEvent(UIManager::MessageInfo::PlayerInfo, eng::Handler(this, &GameUIMain::CallBack_PlayerInfo));
    }
}

void GameUIMain::Init() {
    if (rootEneryTips) rootEneryTips->SetActive(false);
    if (rootPhyTips) rootPhyTips->SetActive(false);
    RefreshMoFang();
    RefreshMsgInfo();
    // The argument's value does not matter: a non-empty list keeps RefreshFightNum from showing
    // the power change message on opening.
    RefreshFightNum({std::any(0)});
    MeetRed();
    EveryEventTip();
    RefreshHead();
    RefreshQuestionScreen();
    QuestTip();
    BagRed();
    SetShilianRed();
    SetBuildRed();
    ButtonSecondClose();
    if (rootTarget) rootTarget->SetActive(false);
    RefreshEventButtons();
}

// ---- top bar

void GameUIMain::RefreshHead() {
    // Works on the registered instance and not on this, and does nothing until both the screen and
    // the player data exist.
    GameUIMain* m = instance();
    PlayerData* p = Player();
    if (!m || !p) return;
    if (m->icon) m->icon->SetSpriteName(p->icon);
    if (m->iconButton) m->iconButton->normalSprite = p->icon;
    const std::string level = std::to_string(p->level);
    // The question display is refreshed only when the shown level really changes, not on every
    // resource update.
    if (m->lv && m->lv->text() != level) {
        m->lv->SetText(level);
        RefreshQuestionScreen();
    }
    // The bar never shows more than nine tenths full.
    if (m->exp)
        m->exp->SetFillAmount(p->expMax > 0 ? static_cast<float>(p->GetRes(ResType::TeamExp)) / static_cast<float>(p->expMax) * 0.9f
                                            : 0.9f);
    SetText(m->gold, ValueTool::CutNum(p->GetRes(ResType::Gold)));
    SetText(m->money, ValueTool::CutNum(p->GetRes(ResType::Money)));
    SetText(m->phy, std::to_string(p->GetRes(ResType::Physical)) + "/" + std::to_string(p->physicalFull));
    SetText(m->vipLabel, std::to_string(p->vip));
    SetText(m->energyLabel, std::to_string(p->GetRes(ResType::Energy)) + "/" + std::to_string(p->energyFull));
}

void GameUIMain::RefreshFightNum(const eng::Objs& objs) {
    PlayerData* p = Player();
    if (!p) return;
    SetText(fightNum, std::to_string(static_cast<int64_t>(ValueToolAttr::GetAllPower(p->unitNormal, p->GetPet(p->unitPetNormal).get()))));
    // An event sent without arguments announces the change to the player; Init passes one to stay
    // silent.
    if (objs.empty()) MessageJumpPanel::ShowPowerChange();
}

void GameUIMain::CallBack_UpdateRes(const eng::Objs&) { RefreshHead(); }

void GameUIMain::CallBack_UpdatePhy(const eng::Objs&) { RefreshHead(); }

// ---- regeneration

namespace {

// One second tick of a regenerating resource: the time runs down below the cap, and each period
// passed adds one. A period of 0 cannot regenerate (logged once per tick, nothing divided).
void Regenerate(ResType type, int32_t full, int32_t pre, int32_t& time, int32_t passed, bool resetAtFull) {
    PlayerData* p = Player();
    if (!p) return;
    // At or above the cap nothing is added. Energy restarts its timer here, so spending from full
    // waits a whole period; physical keeps the time it had left and goes on from there.
    if (p->GetRes(type) >= full) {
        if (resetAtFull) time = pre;
        return;
    }
    if (pre <= 0) {
        eng::Log::Warning("no regeneration of " + std::to_string(static_cast<int>(type)) + ": its period is " + std::to_string(pre));
        return;
    }
    time -= passed;
    // With a period of 300 and 10 seconds left, a tick of 1 leaves 9 and stops here. A tick of 12
    // gives -2: one point is added and the next period starts at 298, so the 2 extra seconds are
    // not lost.
    if (time >= 1) return;
    int32_t over = std::abs(time);
    const int32_t n = ValueTool::PreLast(pre, over);
    time = pre - over;
    // The 1 is the period that has just run out; n counts further whole periods inside the
    // overshoot, as after a long tick.
    DevozazTools::ChangeRes(type, n + 1, false);
}

int32_t TickArg(const eng::Objs& objs) {
    // The tick may carry the number of seconds passed. An empty list or a value of any type other
    // than int32_t counts as one second, because any_cast needs the exact type.
    if (!objs.empty())
        if (const int32_t* v = std::any_cast<int32_t>(&objs[0])) return *v;
    return 1;
}

} // namespace

void GameUIMain::NetPhy_CallBack(const eng::Objs& objs) {
    PlayerData* p = Player();
    if (!p) return;
    Regenerate(ResType::Physical, p->physicalFull, p->physicalPre, p->physicalTime, TickArg(objs), false);
    // Redrawn after the timer has moved, so an open tip counts down each second.
    RefreshPhyTips();
}

void GameUIMain::NetEnergy_CallBack(const eng::Objs& objs) {
    PlayerData* p = Player();
    if (!p) return;
    Regenerate(ResType::Energy, p->energyFull, p->energyPre, p->energyTime, TickArg(objs), true);
    RefreshEneryTips();
    // The boiling display is brought up to date on each energy tick as well, not only when its own
    // event arrives.
    CallBack_BoilingChanged({});
}

namespace {
void RefreshTip(const eng::Ref<eng::GameObject>& root, const eng::Ref<eng::ui::Label>& tip, ResType type, int32_t full,
                int32_t time) {
    PlayerData* p = Player();
    // Runs on each second tick, so it leaves early while the tip is hidden.
    if (!root || !root->activeSelf() || !tip || !p) return;
    // Below the cap the tip shows the time to the next point; at or above it, a text naming the
    // resource.
    if (p->GetRes(type) < full) tip->SetText(DevozazTools::GetLanguage(-40978, {ValueTool::GetFormatTime(time)}));
    else tip->SetText(DevozazTools::GetLanguage(-40977, {DevozazTools::GetResLanguage(type)}));
}
} // namespace

void GameUIMain::RefreshPhyTips() {
    if (PlayerData* p = Player()) RefreshTip(rootPhyTips, phyTips, ResType::Physical, p->physicalFull, p->physicalTime);
}

void GameUIMain::RefreshEneryTips() {
    if (PlayerData* p = Player()) RefreshTip(rootEneryTips, eneryTips, ResType::Energy, p->energyFull, p->energyTime);
}

void GameUIMain::ButtonPhyPress() {
    // The tip has to be active first, because RefreshTip ignores a hidden one and would leave the
    // old text.
    if (rootPhyTips) rootPhyTips->SetActive(true);
    RefreshPhyTips();
}

void GameUIMain::ButtonPhyPressed() {
    if (rootPhyTips) rootPhyTips->SetActive(false);
}

void GameUIMain::ButtonEneryPress() {
    if (rootEneryTips) rootEneryTips->SetActive(true);
    RefreshEneryTips();
}

void GameUIMain::ButtonEneryPressed() {
    if (rootEneryTips) rootEneryTips->SetActive(false);
}

void GameUIMain::NetDayEvent_CallBack(const eng::Objs&) {
    if (!Player()) return;
    EventShowCheck();
    GameUIStoneBox::RefreshMainRed();
}

// ---- guild, quests, restore

void GameUIMain::GetMeetInfo() {
    // The answer arrives later in Net24003_CallBack, so the rest of ButtonOpen runs before the
    // guild state is known.
    SendPackage(CM_MEET_INFO).Send(SM_MEET_INFO, eng::Handler(this, &GameUIMain::Net24003_CallBack), true);
}

void GameUIMain::Net24003_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_MEET_INFO, eng::Handler(this, &GameUIMain::Net24003_CallBack));
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    // The frame's zero tail would read as "no guild": a short reply is refused before anything.
    rp->CheckCount(1, 4);
    const int32_t guild = rp->getInt();
    // A non-zero id only triggers the full guild request; meetId is not set from this reply.
    if (guild != 0) {
        RootMeetMain::RequestData();
        return;
    }
    // The second number is checked and read but not used; a reply too short for it is refused
    // before meetId is cleared.
    rp->CheckCount(1, 4);
    rp->getInt();
    if (PlayerData* p = Player()) p->meetData->meetId = 0;
}

void GameUIMain::CallBack_QuestionChange(const eng::Objs&) { GameUIQuestion::GetInfo(false); }

eng::Routine GameUIMain::WaitRestoreUI(eng::Ref<GameUIMain> self) {
    co_await eng::NextFrame();
    // The screen may have been destroyed during the frame's wait, so the Ref is tested before any
    // member is used.
    if (!self) co_return;
    // The first recharge's reward, paid and not yet claimed, is offered whenever the city opens
    // (a frame late: the state change closes every window the city does not list). No control
    // opens the reward box (the main screen's first-pay button opens the event window instead),
    // so without this the reward could never be claimed; once claimed it is offered no more.
    if (PlayerData* p = Player(); p && p->firstPayState == 1)
        if (FirstPanel* first = FirstPanel::instance()) first->ButtonOpen();
    if (self->lastBattleType == BattleReturnType::BattleGuideDefault) {
        RootMeetMain::ButtonOpen();
    } else if (self->lastBattleType == BattleReturnType::BattleFindBox) {
        // A hunt that was running by itself gets its own window back; otherwise the find box opens
        // from the bag. Either way the reward is shown after that window has been opened.
        if (AutoFindBox* hunt = AutoFindBox::instance(); hunt && AutoFindBox::iAuto) hunt->ButtonOpen();
        else GameUIBag::ButtonOpenFindBox();
        GameUIFindBox::ShowReward();
    }
    // Cleared once handled, so the next opening of the city starts without a window to restore.
    self->lastBattleType = BattleReturnType::BattleDefault;
    co_await eng::NextFrame();
}

// ---- statue

void GameUIMain::AddStatueMod(const std::string& bundleName) {
    DownloadManager* loader = DownloadManager::instance();
    if (!loader || bundleName.empty()) return;
    // The download can outlast the screen, so the callback holds a Ref and does nothing once the
    // screen is gone.
    eng::Ref<GameUIMain> self(this);
    loader->AddDown(bundleName, [self, bundleName](const std::any&) {
        if (self) self->CreateMod(bundleName);
    });
}

namespace {

// The statue is looked up by name each time and null is returned when it is not there; callers
// then leave the models alone.
eng::GameObject* StatueParent() {
    eng::Ref<eng::GameObject> statue = eng::GameObject::Find("DiaoXiang");
    return statue ? statue->FindChild("Root/AvataParent") : nullptr;
}

// Releases and destroys the statue's models in order up to the first named keep; true when that
// one is there (it stays).
bool ReleaseStatueModels(eng::GameObject* parent, const std::string& keep) {
    DownloadManager* loader = DownloadManager::existing();
    // Looks at child 0 each time, which works because DestroyImmediate removes the child at once;
    // a delayed destroy would keep this loop running forever. With children A, B and keep B, A is
    // released and B stays; with B, A the loop stops at once and both stay.
    while (parent->ChildCount() > 0) {
        eng::GameObject* child = parent->GetChild(0);
        if (!keep.empty() && child->name() == keep) return true;
        if (loader) loader->RemoveRef(child->name());
        eng::Object::DestroyImmediate(child);
    }
    return false;
}

} // namespace

void GameUIMain::CreateMod(const std::string& name) {
    // Nothing is built unless the loaded bundle provides the model's template.
    if (name.empty() || !eng::Templates::Has(name)) return;
    eng::GameObject* parent = StatueParent();
    // When the wanted model is already standing it is kept, and no second copy is made.
    if (!parent || ReleaseStatueModels(parent, name)) return;
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(name, parent->Self());
    if (!copy) return;
    // ReleaseStatueModels compares this name with the wanted bundle and passes it to RemoveRef, so
    // it must equal the bundle name.
    copy->SetName(name);
    copy->transform().SetLocalPosition(eng::Vec3{});
    copy->transform().SetLocalEulerAngles(eng::Vec3{});
    copy->transform().SetLocalScale(eng::Vec3::One());
    if (auto* animator = copy->GetComponentInChildren<eng::Animator>(false)) animator->SetLayerWeight(1, 1.0f);
    // A gold statue. The engine's materials carry no texture slots, so "MaCrea_42" is not bound.
    for (eng::Renderer* r : copy->GetComponentsInChildren<eng::Renderer>(true)) {
        eng::Material* material = r->material();
        if (!material) continue;
        material->shader = eng::Shader::Find("MatCap/Vertex/Textured Add1");
        // The green part is 216 / 255, which makes the colour 255, 216, 0.
        material->SetColor("_Color", eng::Color{1.0f, 0.84705883f, 0.0f, 1.0f});
        material->SetFloat("_GrayPower", 0.652f);
    }
    // The routine is started on GameControl, not on this screen, so it does not depend on the
    // screen staying open.
    if (GameControl* root = GameControl::instance()) root->StartRoutine(HideStatueAnimator(copy));
}

eng::Routine GameUIMain::HideStatueAnimator(eng::Ref<eng::GameObject> model) {
    co_await eng::WaitSeconds(0.3f);
    // Another celebrity's model may have replaced this one during the wait.
    if (!model) co_return;
    // The statue freezes in the pose it reached.
    if (auto* animator = model->GetComponentInChildren<eng::Animator>(false)) animator->SetEnabled(false);
}

void GameUIMain::RemoveStatueMod() {
    // An empty keep matches no child, so all models are released.
    if (eng::GameObject* parent = StatueParent()) ReleaseStatueModels(parent, std::string());
}

void GameUIMain::SetStatue(bool state) {
    eng::Ref<eng::GameObject> statue = eng::GameObject::Find("DiaoXiang");
    // Hides or shows the whole statue without releasing its model, so showing it again needs no
    // new load.
    if (eng::GameObject* root = statue ? statue->FindChild("Root") : nullptr) root->SetActive(state);
}

// ---- tapped player and cross-server entry

void GameUIMain::CallBack_PlayerInfo(const eng::Objs& objs) {
    const std::shared_ptr<ShowData>* data = objs.empty() ? nullptr : std::any_cast<std::shared_ptr<ShowData>>(&objs[0]);
    // An event with no argument, another type or a null pointer hides the target box. The last
    // targetShowData is kept in that case.
    if (!data || !*data) {
        if (rootTarget) rootTarget->SetActive(false);
        return;
    }
    targetShowData = *data;
    if (targetIcon) targetIcon->SetSpriteName(targetShowData->icon);
    if (targetName) targetName->SetText(targetShowData->name);
    if (rootTarget) rootTarget->SetActive(true);
}

void GameUIMain::ButtonTargetHead() {
    // Nothing opens until a player has been tapped at least once.
    if (!targetShowData) return;
    SaveManager::AnalyticsDayEvent("seeOtherPlayer");
    GameUIFriendInfo::ButtonOpen(targetShowData->id);
}

void GameUIMain::ClickCrossBtn() {
    eng::Log::Info("ClickCrossBtn()");
    CrossDataManager& cross = *UserDataManager::Instance().mCrossDataManager;
    // Two taps make one entry: the first sends the try message and moves to step 2, the second
    // sends the enter message and returns to step 1. The step changes right after sending, without
    // waiting for an answer, and any other value makes the tap do nothing.
    if (next_step == 1) {
        cross.Msg_TryEnterCross();
        next_step = 2;
    } else if (next_step == 2) {
        cross.Msg_EnterCross();
        next_step = 1;
    }
}

} // namespace Devozaz
