// The main screen's menus, sub-menus and feature buttons.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/main/city/InputControl.h"
#include "src/app/SaveManager.h"
#include "src/arena/BossPanel.h"
#include "src/arena/DailyPanel.h"
#include "src/arena/GameUITopTen.h"
#include "src/arena/GameUITower.h"
#include "src/arena/HolyPanel.h"
#include "src/arena/TopArenaPanel.h"
#include "src/campaign/Boiling.h"
#include "src/campaign/GameUIEveryEvent.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/GameUIPeoplePass.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/QuestControl.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/FeatureRecords.h"
#include "src/data/UserDataManager.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/heroes/AssistantHeroPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/HeroTrialPanel.h"
#include "src/heroes/PetPanel.h"
#include "src/heroes/Rebirth.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUICompose.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIRunes.h"
#include "src/items/GameUIStoneBox.h"
#include "src/items/MagicBox.h"
#include "src/items/MainAlchemy.h"
#include "src/items/StarStone.h"
#include "src/main/city/SetPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/FirstPayPanel.h"
#include "src/shop/LimitTimeReward.h"
#include "src/shop/MainHeroShop.h"
#include "src/shop/MainStore.h"
#include "src/shop/MallPanel.h"
#include "src/shop/OADataManager.h"
#include "src/shop/SevenPanel.h"
#include "src/shop/SomeDayPanel.h"
#include "src/shop/VIPPanel.h"
#include "src/social/GameUIFriend.h"
#include "src/social/MailPanel.h"
#include "src/world/GameUIHomeland.h"
#include "src/world/GameUILandCity.h"

namespace Devozaz {

namespace {

// Resting x positions of the shop sub-menu. ButtonShopSecond and ButtonCloseShopSecond compare the
// current x with these exact values to tell whether it is in or out, so the position itself is the
// state and no separate flag exists. A layout that starts the object at another x would leave its
// button without effect.
constexpr float ShopHidden = 400.0f;
constexpr float ShopShown = -260.0f;
// Shared by the button moves and the turn of the toggle, so that both end together.
constexpr float MenuSeconds = 0.5f;

eng::Vec3 Slot(const eng::Vec2& p) { return eng::Vec3{p.x, p.y, 0.0f}; }

// Places the active buttons on the slots in order; hidden buttons take none.
void Pack(const std::vector<eng::Ref<eng::GameObject>>& buttons, const std::vector<eng::Vec2>& slots) {
    size_t k = 0;
    for (const eng::Ref<eng::GameObject>& b : buttons) {
        // The slot index advances only when a button is placed. With A active, B hidden and C
        // active, A takes slot 0 and C takes slot 1, leaving no gap. Once the slots run out, the
        // remaining buttons keep their present position.
        if (!b || !b->activeSelf() || k >= slots.size()) continue;
        b->transform().SetLocalPosition(Slot(slots[k++]));
    }
}

// Moves the active buttons of one menu. With gather null they spread over the slots, packed in the
// same way as in Pack; with gather set they all run to that object's position and the slots are
// not used.
void Animate(const std::vector<eng::Ref<eng::GameObject>>& buttons, const std::vector<eng::Vec2>& slots,
             const eng::GameObject* gather, eng::EaseType ease) {
    size_t k = 0;
    for (const eng::Ref<eng::GameObject>& b : buttons) {
        if (!b) continue;
        // The running move is stopped by name before a new one starts, otherwise a quick second
        // press would leave two moves pulling at one button. This comes before the active test so
        // that a button hidden in mid-move is stopped too.
        eng::Tween::Stop(b.Get(), "menu");
        if (!b->activeSelf()) continue;
        eng::Vec3 to;
        // A local position handed to a local move: buttons land on the gather object only when
        // they share its parent.
        if (gather) to = gather->transform().localPosition();
        else if (k < slots.size()) to = Slot(slots[k++]);
        else continue;
        eng::Tween::MoveTo(b.Get(), to, MenuSeconds).Local().Ease(ease).Name("menu");
    }
}

void Reposition(const eng::Ref<eng::ui::Grid>& g) {
    if (g) g->Reposition();
}

} // namespace

void GameUIMain::RepositionMessageGrids() {
    Reposition(msgGrid);
    Reposition(msgGrid2);
    Reposition(msgGrid3);
}

// Static because other subsystems call it without holding the screen; with no screen it returns at
// once.
void GameUIMain::RefreshMenu() {
    GameUIMain* m = instance();
    if (!m) return;
    Pack(m->hMenu, m->hMenuList);
    Pack(m->vMenu, m->vMenuList);
    if (m->shouChong) m->shouChong->SetActive(CheckFuncBtnActive(EnterPannel::EnterPannelFirstPay));
    // The grids are laid out last, after the visibility change above, so that the layout works
    // from the final state.
    m->RepositionMessageGrids();
}

// The flag changes as the animation starts, not when it ends, so SetMenu pressed in mid-move
// already turns the menu back.
void GameUIMain::OpenMenu() {
    isMenuOpen = true;
    ButtonSecondClose();
    Animate(hMenu, hMenuList, nullptr, eng::EaseType::OutExpo);
    Animate(vMenu, vMenuList, nullptr, eng::EaseType::OutExpo);
    if (buttonMenuOpen) eng::Tween::RotateTo(buttonMenuOpen.Get(), eng::Vec3{0, 0, 0}, MenuSeconds).Local();
}

void GameUIMain::CloseMenu() {
    isMenuOpen = false;
    // Each menu folds into its own target object, or into the screen's own position when no target
    // is set.
    Animate(hMenu, hMenuList, targetHMenu ? targetHMenu.Get() : gameObject(), eng::EaseType::InExpo);
    Animate(vMenu, vMenuList, targetVMenu ? targetVMenu.Get() : gameObject(), eng::EaseType::InExpo);
    ButtonSecondClose();
    // The toggle turns by 45 degrees while the menu is closed, and OpenMenu brings it back to 0.
    if (buttonMenuOpen) eng::Tween::RotateTo(buttonMenuOpen.Get(), eng::Vec3{0, 0, 45}, MenuSeconds).Local();
}

void GameUIMain::SetMenu() {
    if (isMenuOpen) CloseMenu();
    else OpenMenu();
}

// ---- sub-menus

namespace {
// The active state of the first child is the only record of whether the training sub-menu is open.
// A missing menu, or one with no children, counts as closed.
bool TrainingOpen(const eng::GameObject* menu) {
    return menu && menu->ChildCount() > 0 && menu->GetChild(0)->activeSelf();
}
void PlayTraining(eng::GameObject* menu, bool open) {
    if (!menu) return;
    if (auto* ani = menu->GetComponent<eng::Animator>()) ani->Play(open ? "Main_Second1_Open" : "Main_Second1_Close");
    // The clips' end state: the first child is the open sub-menu.
    if (menu->ChildCount() > 0) menu->GetChild(0)->SetActive(open);
}
} // namespace

// Works as a toggle: a press on the open sub-menu closes it. On opening, the background is sized
// and the grid laid out again, because the set of active buttons may have changed since the last
// time.
void GameUIMain::ButtonSecond1Open() {
    eng::GameObject* menu = menuDownAni.Get();
    if (TrainingOpen(menu)) {
        PlayTraining(menu, false);
    } else if (menu) {
        PlayTraining(menu, true);
        eng::GameObject* grid = menu->FindChild("Root/Grid");
        // Only active buttons count towards the width of the background, 120 for each: with three
        // of five active it becomes 360. Without a grid the count stays 0, and so does the width.
        int active = 0;
        if (grid)
            for (int i = 0; i < grid->ChildCount(); ++i) active += grid->GetChild(i)->activeSelf() ? 1 : 0;
        if (eng::GameObject* black = menu->FindChild("Root/black"))
            if (auto* w = black->GetComponent<eng::ui::Widget>()) w->SetWidth(120 * active);
        if (grid)
            if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    }
    // Runs whichever way the toggle went, so the two sub-menus are not left open together.
    // ButtonShopSecond does the same for this one. Both call methods that only close, so they
    // cannot call each other in a loop.
    ButtonCloseShopSecond();
}

// Does nothing when the sub-menu is already closed, so the closing clip is not replayed by callers
// that merely want it shut.
void GameUIMain::ButtonSecond1Close() {
    if (TrainingOpen(menuDownAni.Get())) PlayTraining(menuDownAni.Get(), false);
}

namespace {
// One tween component on the object serves both directions. Its ends are therefore rewritten on
// each call, and it is reset before playing; without the reset it could carry on from where the
// last slide stopped.
void SlideShop(eng::GameObject* shop, eng::Vec3 from, eng::Vec3 to) {
    auto* tween = shop->GetComponent<eng::ui::TweenPosition>();
    // The 0.3 seconds are given only when the component is created here; one already on the object
    // is used with the duration it has.
    if (!tween) tween = eng::ui::TweenPosition::Begin(shop, 0.3f, to);
    tween->from = from;
    tween->to = to;
    tween->ResetToBeginning();
    tween->PlayForward();
}
} // namespace

void GameUIMain::ButtonShopSecond() {
    eng::GameObject* shop = rootShopSecond.Get();
    if (!shop) return;
    const float x = shop->transform().localPosition().x;
    // In mid-slide x equals neither end, so a press then starts no new slide and the running one
    // finishes. The grid is still laid out and the training sub-menu still closes.
    if (x == ShopHidden) SlideShop(shop, {ShopHidden, 10, 0}, {ShopShown, 10, 0});
    else if (x == ShopShown) SlideShop(shop, {ShopShown, 10, 0}, {ShopHidden, 10, 0});
    if (eng::GameObject* grid = shop->FindChild("Grid"))
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    ButtonSecond1Close();
}

void GameUIMain::ButtonCloseShopSecond() {
    eng::GameObject* shop = rootShopSecond.Get();
    // Acts only on a sub-menu fully slid out; one already hidden is left alone, which lets other
    // methods call this freely.
    if (shop && shop->transform().localPosition().x == ShopShown) SlideShop(shop, {ShopShown, 0, 0}, {ShopHidden, 0, 0});
}

// Closes whichever sub-menu is open, then redraws the player's values. OpenMenu and CloseMenu both
// pass through here, so folding or unfolding the main menus also shuts the sub-menus.
void GameUIMain::ButtonSecondClose() {
    GameUIMain* m = instance();
    if (!m) return;
    m->ButtonSecond1Close();
    m->ButtonCloseShopSecond();
    m->CallBack_PlayerInfo({});
}

// ---- operating-event buttons

bool GameUIMain::CheckFuncBtnActive(EnterPannel enterType) {
    // An event button is shown only while the list has at least one entry for its panel. Null
    // entries are skipped, and an empty list gives false, which hides the button.
    for (const std::shared_ptr<OAData>& e : UserDataManager::Instance().mOADataManager->mOADataList)
        if (e && e->tEnterPannel == static_cast<int32_t>(enterType)) return true;
    return false;
}

// Sets visibility only. The caller has to lay out the message grids afterwards, as ReOpen does.
void GameUIMain::RefreshEventButtons() {
    GameUIMain* m = instance();
    if (!m) return;
    if (m->shouChong) m->shouChong->SetActive(CheckFuncBtnActive(EnterPannel::EnterPannelFirstPay));
    if (m->someDayButton) m->someDayButton->SetActive(CheckFuncBtnActive(EnterPannel::EnterPannelDay7));
    if (m->limitTimeButton) m->limitTimeButton->SetActive(CheckFuncBtnActive(EnterPannel::EnterPannelNormal));
}

// Acts on the first refresh push after each registration: every handler of 29005 is taken off,
// and the next entry to the world registers this one again. This is the only listener of the push,
// so taking them all off loses no one else's refresh.
void GameUIMain::ReOpen(const eng::Objs&) {
    // Taken off before the screen is looked up, so the registration is used up even when the push
    // arrives with no screen open.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(OADataManager::SM_OA_REFRESH);
    GameUIMain* m = instance();
    if (!m) return;
    RefreshEventButtons();
    Reposition(m->msgGrid2);
    Reposition(m->msgGrid3);
}

void GameUIMain::HideHuodongIcon() {
    // Pointers to the members are listed, so each reference is tested in place and an unset button
    // is skipped. RefreshEventButtons can show them again from the event list.
    for (eng::Ref<eng::GameObject>* b : {&shouChong, &someDayButton, &limitTimeButton})
        if (*b) (*b)->SetActive(false);
    Reposition(msgGrid2);
    Reposition(msgGrid3);
}

// ---- the quest button and the feature buttons

void GameUIMain::ButtonChoosePass() {
    PlayerData* p = NetData::playerData.get();
    std::shared_ptr<QuestionData> quest = p ? p->GetMainQuestion() : nullptr;
    // Past this point the player is known to exist as well, since a missing player also yields a
    // null quest.
    if (!quest) {
        eng::Log::Error("没有主线任务");
        return;
    }
    // State 1 is a quest ready to hand in: with an NPC the player is sent to that NPC, and with
    // npcID 0 the finish request goes out directly. State 0 is still to be done. Other states do
    // nothing.
    if (quest->state == 1) {
        if (quest->npcID != 0) {
            if (InputControl::instance) InputControl::instance->FindNpc(quest->npcID);
        } else {
            QuestControl::AskFinishQuest(quest->id);
        }
    } else if (quest->state == 0) {
        // Below the quest's level there is nothing to go to yet. Outside the main city the press
        // only loads that scene; pressed again there, it sends the player to NPC 2006. For
        // example, a level 10 player with a level 12 quest takes this route.
        if (p->level >= quest->lv) GameUIQuestion::ButtonGoQuestion(*quest);
        else if (GameData::gameState != GameState::Main) {
            if (GameControl* gc = GameControl::instance()) gc->LoadScene(GameState::Main);
        } else if (InputControl::instance) {
            InputControl::instance->FindNpc(2006);
        }
    }
}

void GameUIMain::ButtonHero() {
    PlayerData* p = NetData::playerData.get();
    // With no player data yet, the hero window is asked to open with a null hero.
    GameUIHero::ButtonOpen(p ? p->heroData : nullptr, 0);
}
void GameUIMain::ButtonHeroList() { ButtonHero(); }
void GameUIMain::ButtonBag() { GameUIBag::ButtonOpen(); }
void GameUIMain::ButtonPet() { PetPanel::ButtonOpen(); }
void GameUIMain::ButtonRebirth() { Rebirth::ButtonOpen(); }
void GameUIMain::OpenAssistantHero() { AssistantHeroPanel::ButtonOpen(); }
void GameUIMain::ButtonTrial() { HeroTrialPanel::ButtonOpen(); }
void GameUIMain::ButtonBoiling() { Boiling::ButtonOpen(); }
void GameUIMain::ButtonRunes() { GameUIRunes::ButtonOpen(); }
void GameUIMain::ButtonEquipCreat() {
    // Panels reached through instance() are tested first, here and in the methods below, so a
    // press does nothing when there is no such panel.
    if (GameUIEquipMake* workshop = GameUIEquipMake::instance()) workshop->ButtonOpen();
}
void GameUIMain::ButtonCompose() { GameUICompose::ButtonOpen(); }
void GameUIMain::ButtonStar() { StarStone::ButtonOpen(); }
void GameUIMain::ButtonStone() { GameUIStoneBox::ButtonOpen(); }
// Opens the same window as ButtonStone, despite its name.
void GameUIMain::ButtonShop() { GameUIStoneBox::ButtonOpen(); }
void GameUIMain::ButtonMagic() { MagicBox::ButtonOpen(); }
void GameUIMain::ButtonAlchemy() { MainAlchemy::ButtonOpen(); }
void GameUIMain::ButtonHeroShop() { MainHeroShop::ButtonOpen(); }
void GameUIMain::ButtonSteryShop() { MainStore::ButtonOpen(0); }
void GameUIMain::ButtonMall() {
    if (MallPanel* mall = MallPanel::instance()) mall->ButtonOpen();
}
// Stamina and energy share one purchase window; the argument selects between them, 1 here and 0
// for energy.
void GameUIMain::ButtonAddPhy() { GameUIPhysical::ButtonOpen(1); }
void GameUIMain::ButtonAddEnergy() { GameUIPhysical::ButtonOpen(0); }
void GameUIMain::ButtonQuestion() {
    if (GameUIQuestion* quests = GameUIQuestion::instance()) quests->ButtonOpen();
}
void GameUIMain::ButtonEveryEvent() {
    if (GameUIEveryEvent* liveness = GameUIEveryEvent::instance()) liveness->ButtonOpen();
}
void GameUIMain::ButtonNewFun() {
    // Opens the same panel as ButtonEveryEvent, but only once system 12 is open for the player.
    if (GameUIEveryEvent* liveness = GameUIEveryEvent::instance(); liveness && DevozazTools::isSystemOpen(12))
        liveness->ButtonOpen();
}
void GameUIMain::ButtonDailyLevel() { DailyPanel::ButtonOpen(); }
void GameUIMain::ButtonPeoplePass() { GameUIPeoplePass::Open(); }
void GameUIMain::ButtonMiJing() { GameUIFindBox::ButtonOpen(1, nullptr, 0); }
void GameUIMain::ButtonTriggerMiJing() { ButtonMiJing(); }
void GameUIMain::ButtonLandCity() { GameUILandCity::ButtonOpen(); }
void GameUIMain::ButtonHome() { GameUIHomeland::ButtonOpen(); }
void GameUIMain::ButtonTower() { GameUITower::ButtonOpen(); }
void GameUIMain::ButtonTopTen() {
    SaveManager::AnalyticsDayEvent("rankList");
    GameUITopTen::ButtonOpen(0);
}
void GameUIMain::OpenTopArena() { TopArenaPanel::ButtonOpen(); }
void GameUIMain::ButtonHoly() {
    eng::Analytics::Event("ClickButton", "shengwu");
    HolyPanel::ButtonOpen();
}
void GameUIMain::ButtonMobai() {
    if (InputControl::instance) InputControl::instance->FindNpc(2010);
}
void GameUIMain::ButtonWorldBoss() {
    // While the boss is not on show the player gets a message and is not sent to the NPC.
    if (!BossPanel::isBossShow) {
        DevozazTools::ShowHead(-10061, false);
        return;
    }
    if (InputControl::instance) InputControl::instance->FindNpc(3000);
}
void GameUIMain::ButtonMeet() {
    SaveManager::AnalyticsDayEvent("entryGuid");
    GameUIGrp_Meet::ButtonOpen();
}
void GameUIMain::ButtonIsland() {
    PlayerData* p = NetData::playerData.get();
    // The tests run left to right, so meetData is read only when it exists. A meetId of 0 means
    // the player is in no guild; that player gets a message, and the entry event is not counted.
    if (!p || !p->meetData || p->meetData->meetId == 0) {
        DevozazTools::ShowHead(-20119, false);
        return;
    }
    SaveManager::AnalyticsDayEvent("entryGuid");
    GameUIGrp_Meet::ButtonOpen();
}
// This button and the next open no panel: both only show message -20028.
void GameUIMain::ButtonGuildFight() { DevozazTools::ShowHead(-20028, false); }
void GameUIMain::ButtonTianFu() { DevozazTools::ShowHead(-20028, false); }
void GameUIMain::ButtonAddMoney() {
    eng::Analytics::Event("openPay");
    VIPPanel::ButtonOpen(false);
}
void GameUIMain::ButtonVip() {
    eng::Analytics::Event("openVip");
    VIPPanel::ButtonOpen(true);
}
void GameUIMain::ButtonFriend() { GameUIFriend::ButtonOpen(); }
void GameUIMain::ButtonEmail() { MailPanel::ButtonOpen(); }
void GameUIMain::ButtonActivity() {
    eng::Analytics::Event("ClickButton", "fuli");
    ActivityPanel::ButtonOpen(0);
}
void GameUIMain::ButtonYueka() { ActivityPanel::ButtonOpen(4); }
void GameUIMain::ButtonOnline() {
    eng::GameObject* red = zaixianlibao ? zaixianlibao->FindChild("Red") : nullptr;
    // The red dot doubles as the condition: the online gift is requested only while the dot is
    // lit, and a press at other times does nothing.
    if (red && red->activeSelf()) ActivityPanel::GetOnline();
}
void GameUIMain::ButtonFirstCost() {
    if (FirstPayPanel* w = FirstPayPanel::instance()) w->ButtonOpen();
    eng::Analytics::Event("OpenFirstPay");
}
void GameUIMain::ButtonSevenActivity() {
    eng::Analytics::Event("ClickButton", "qirihuodong");
    if (SevenPanel* w = SevenPanel::instance()) w->ButtonOpen();
}
void GameUIMain::ButtonSomeDay() {
    if (SomeDayPanel* w = SomeDayPanel::instance()) w->ButtonOpen();
}
void GameUIMain::ButtonOpenActivity() {
    // The day of the month on this device, as the limited-time events' dot compares it.
    if (PlayerData* p = NetData::playerData.get()) {
        // The player id is part of the key, so two accounts on one device keep separate marks:
        // player 42 uses "xianshihuodongred42".
        const std::string key = "xianshihuodongred" + std::to_string(p->id);
        const int32_t today = eng::WallClock::LocalDayOfMonth();
        // Written only when the stored day differs, so repeated presses on one day do not save
        // again.
        if (SaveManager::LoadInt(key) != today) SaveManager::Save(key, today);
    }
    eng::Analytics::Event("ClickButton", "xianshihuodong");
    if (LimitTimeReward* w = LimitTimeReward::instance()) w->ButtonOpen();
}
// Opens the settings panel; nothing is logged out here, whatever the name suggests.
void GameUIMain::ButtonBackLogin() {
    if (SetPanel* panel = SetPanel::instance()) panel->ButtonOpen();
}

} // namespace Devozaz
