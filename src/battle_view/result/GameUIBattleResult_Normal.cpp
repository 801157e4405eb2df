/*
 * Books the outcome of a battle on the client and drives the result view. A network callback
 * enters first: it removes its own handler, books the result in the player's data and then opens
 * either the short layout through SimplyOpen or the full one through ButtonOpen, which goes on to
 * RefreshWin or RefreshFail. The battle itself is read from the shared BattleManager::battleData
 * throughout. The win layout is timed by routines started in RefreshWin, and one of them sets the
 * flag that lets Update wipe the masks away.
 */
#include "src/battle_view/result/GameUIBattleResult_Normal.h"

#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/arena/GameUITower.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/battle_view/result/ResultParts.h"
#include "src/campaign/AutoFindBox.h"
#include "src/campaign/DailyTrialPanel.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/campaign/GuideManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/world/GameUILandCity.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

#include <string>

namespace Devozaz {
namespace {

// Dereferences without a test, so a battle has to exist. Both network callbacks and PlayedPass
// check battleData before they come here.
BattleData& Current() { return *BattleManager::battleData; }

// Battle types that use the short layout. NormalResult_CallBack returns early for them, so they
// skip SaveBag and the booking of stages and tower lines.
bool IsSimple(BattleType t) {
    return t == BattleType::Treasure || t == BattleType::TreasureBoss || t == BattleType::GuildBoss ||
           t == BattleType::HeroTrial || t == BattleType::FarFight;
}

void PlayUi(UIAudioType t) {
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayAudio(t);
}

} // namespace

void GameUIBattleResult_Normal::InitTweenScale(eng::GameObject* o) { result::InitTweenScale(o); }

// May return null: without a player, or when GetPassData finds no record. The level falls back to
// 0 when there is no battle.
std::shared_ptr<PassData> GameUIBattleResult_Normal::PlayedPass() {
    PlayerData* p = NetData::playerData.get();
    const int32_t levelID = BattleManager::battleData ? Current().levelID : 0;
    return p ? p->GetPassData(levelID) : nullptr;
}

void GameUIBattleResult_Normal::NormalResult_CallBack(const eng::Objs&) {
    // Removed before the battleData test, so the handler is gone even when there is no battle left
    // to book.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(NetData::SM_RIGHT, eng::Handler(this, &GameUIBattleResult_Normal::NormalResult_CallBack));
    if (!BattleManager::battleData)
        return;
    BattleData& bd = Current();
    PlayUi(bd.win ? UIAudioType::Win : UIAudioType::Fail);
    eng::GameObject* self = gameObject();
    eng::GameObject* simply = self->FindChild("Simply");
    // Hidden for every type first, because the view can be opened again after another battle; only
    // Trial shows it further down.
    result::Show(self->FindChild("ButtonDaily"), false);
    PlayerData* player = NetData::playerData.get();
    if (IsSimple(bd.battleType)) {
        // For a hero trial levelID is the key of the hero and difficulty is the trial level to
        // store. The attributes and power are refreshed afterwards so that they can take in the
        // new level.
        if (bd.battleType == BattleType::HeroTrial && bd.win && player) {
            if (std::shared_ptr<HeroData> hero = player->GetHero(bd.levelID))
                hero->trailLevel = bd.difficulty;
            player->RefreshTrialAttr();
            player->RefreshHeroListAttr();
            player->RefreshPower();
        }
        if (bd.battleType == BattleType::FarFight) {
            GameUIFarFight::BattleRefresh();
            // Has to come before SimplyOpen, which turns showAutoBtn off again after a loss.
            if (GameUIFarFight* far = GameUIFarFight::instance())
                far->showAutoBtn = true;
        }
        result::Show(rootWin, false);
        result::Show(rootFail, false);
        result::Show(simply, true);
        SimplyOpen();
        return;
    }
    result::Show(simply, false);
    if (bd.battleType == BattleType::Trial)
        result::Show(self->FindChild("ButtonDaily"), true);
    // A win is booked before ButtonOpen draws the view. A loss books none of this and ends
    // auto-fight.
    if (bd.win) {
        if (bd.battleType == BattleType::Tower)
            GameUITower::isShowAnimator = true;
        if (bd.rewardData)
            bd.rewardData->SaveBag(false);
        if (bd.battleType == BattleType::Trial)
            DailyTrialPanel::BattleEnd_Win();
        if (bd.battleType == BattleType::Normal)
            BookNormalWin();
        if (bd.battleType == BattleType::Tower)
            BookTowerWin();
    } else {
        AutoFightMan::ReturnClose();
    }
    // Set after a win and a loss alike.
    if (bd.battleType == BattleType::LandCity && player)
        player->landCityState = 2;
    ButtonOpen();
}

void GameUIBattleResult_Normal::BookNormalWin() {
    BattleData& bd = Current();
    PlayerData* player = NetData::playerData.get();
    // The stage popup holds its own copy of the stage: the player's record counts the attempt.
    std::shared_ptr<PassData> pass = PlayedPass();
    // When the stage popup shows this same stage, its copy is counted up too and its physical
    // takes precedence over the one in the player's record.
    std::optional<PassData>& shown = GameUIPassInfo::data;
    int32_t physical = pass ? pass->physical : 0;
    if (shown && shown->id == bd.levelID) {
        shown->curCount += 1;
        physical = shown->physical;
    }
    if (pass)
        pass->curCount += 1;
    // The change is 1 minus the stage's physical: a stage with 6 changes the resource by -5.
    DevozazTools::ChangeRes(ResType::Physical, 1 - physical, false);
    if (player) {
        player->SetPassDifficulty(bd.levelID, bd.difficulty);
        player->RefreshChapterList();
    }
    QuestControl::SetQuest(QuestionFinishType::Pass, {bd.levelID, bd.difficulty});
    QuestControl::SetQuest(QuestionFinishType::HeroQualityNumLv);
    QuestControl::SetQuest(QuestionFinishType::FightHero);
}

void GameUIBattleResult_Normal::BookTowerWin() {
    PlayerData* player = NetData::playerData.get();
    if (!player)
        return;
    const Table* rows = XmlManager::GetTable(XmlType::trialTowerTemplate);
    const auto lines = static_cast<int32_t>(rows ? rows->size() : 0);
    player->towerCurLine += 1;
    if (player->towerCurLine >= lines)
        player->towerCurLine = lines;
    if (player->towerMaxLine < player->towerCurLine)
        player->towerMaxLine = player->towerCurLine;
    QuestControl::SetQuest(QuestionFinishType::TOWER_LEVEL);
}

void GameUIBattleResult_Normal::Net28402_CallBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(GameUIBattleResult::SM_LAND_CITY_REWARD,
                         eng::Handler(this, &GameUIBattleResult_Normal::Net28402_CallBack));
    if (!BattleManager::battleData)
        return;
    BattleData& bd = Current();
    PlayUi(UIAudioType::Win);
    result::Show(gameObject()->FindChild("Simply"), false);
    if (PlayerData* player = NetData::playerData.get()) {
        // Difficulty counts from 0, so difficulty 0 earns 1 star and difficulty 2 earns 3. The
        // quest gets the same number.
        player->landCityStar += bd.difficulty + 1;
        QuestControl::SetQuest(QuestionFinishType::LAND_CITY_TARGET, {player->landCityFloor, bd.difficulty + 1});
    }
    GameUILandCity::Net28402_CallBack({});
    // ButtonOpen does not touch the "Simply" node, which is why it was hidden above.
    ButtonOpen();
}

// Fills the short layout. Of the types in IsSimple, only Treasure goes without the OK button. A
// won FarFight goes on by itself while auto-fight is on, a lost one stops auto-fight, and Treasure
// returns by itself when AutoFindBox::iAuto is set.
void GameUIBattleResult_Normal::SimplyOpen() {
    BattleData& bd = Current();
    result::OpenView(gameObject());
    eng::GameObject* self = gameObject();
    result::Show(self->FindChild("Simply/RootWin"), bd.win);
    result::Show(self->FindChild("Simply/RootFail"), !bd.win);
    const BattleType t = bd.battleType;
    const bool ok = t == BattleType::TreasureBoss || t == BattleType::HeroTrial || t == BattleType::FarFight ||
                    t == BattleType::GuildBoss;
    result::Show(self->FindChild("Simply/RootWin/Grid/ButtonOk"), ok);
    result::Show(self->FindChild("Simply/RootFail/Grid/ButtonOk"), ok);
    if (t == BattleType::FarFight) {
        if (bd.win) {
            if (AutoFightMan::isAutoFight)
                StartRoutine(WaitJumpTime(), "WaitJumpTime");
        } else {
            if (GameUIFarFight* far = GameUIFarFight::instance())
                far->showAutoBtn = false;
            AutoFightMan::ReturnClose();
        }
    }
    if (t == BattleType::Treasure && AutoFindBox::iAuto)
        StartRoutine(TreasureReturn(), "TreasureReturn");
    // The delay is set before InitTweenScale, which resets the tween and plays it.
    if (buttonHome)
        if (auto* tween = buttonHome->GetComponent<eng::ui::TweenScale>())
            tween->delay = 0.5f;
    InitTweenScale(buttonHome.Get());
}

void GameUIBattleResult_Normal::ButtonOpen() {
    result::OpenView(gameObject());
    const bool win = Current().win;
    result::Show(rootWin, win);
    result::Show(rootFail, !win);
    if (win)
        RefreshWin();
    else
        RefreshFail();
}

void GameUIBattleResult_Normal::ButtonClose() { result::CloseView(gameObject()); }

void GameUIBattleResult_Normal::RefreshWin() {
    RefreshWinItemList();
    const int32_t difficulty = Current().difficulty;
    // At most one mark shows, the one whose index equals the difficulty; above 2 none does.
    for (int32_t i = 0; i < 3; ++i)
        result::Show(winStar[static_cast<size_t>(i)], difficulty == i);
    if (difficulty == 0)
        delayTime = 1.5f;
    else if (difficulty == 1)
        delayTime = 1.7f;
    else if (difficulty >= 2)
        delayTime = 2.0f;
    if (buttonHome)
        if (auto* tween = buttonHome->GetComponent<eng::ui::TweenScale>())
            tween->delay = delayTime + 1;
    InitTweenScale(buttonHome.Get());
    // These texts stay if the reward holds no gold or team experience, since UpNum then leaves the
    // label alone.
    result::SetText(winGoldLabel, "+0");
    result::SetText(winExpLabel, "+0");
    if (eng::ui::Grid* g = winGridButton.Get())
        g->Reposition();
    StartRoutine(UpNum(), "UpNum");
    StartRoutine(showEffectwin2(), "showEffectwin2");
    // The masks start full and guan hidden; Update undoes both once OpenShangzi has set opensz.
    for (eng::ui::Sprite* mask : {zhezhao1.Get(), zhezhao2.Get()})
        if (mask)
            mask->SetFillAmount(1);
    result::Show(guan, false);
    StartRoutine(OpenShangzi(), "OpenShangzi");
}

// Cells are kept in winList and used again, with new ones made only when the list is too short.
// After a battle with 5 rewards, one with 3 fills cells 0 to 2 and hides 3 and 4.
void GameUIBattleResult_Normal::RefreshWinItemList() {
    const RewardData* reward = Current().rewardData.get();
    const size_t count = reward ? reward->resultItem.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        if (i >= winList.size()) {
            eng::Ref<eng::GameObject> cell = eng::GameObject::Create(std::to_string(i), winGrid ? winGrid->gameObject()->Self() : eng::Ref<eng::GameObject>{});
            cell->transform().SetLocalPosition({0, 0, 0});
            cell->transform().SetLocalEulerAngles({0, 0, 0});
            cell->transform().SetLocalScale({1, 1, 1});
            winList.emplace_back(cell->AddComponent<One_Item>());
        }
        One_Item* item = winList[i].Get();
        if (!item)
            continue;
        item->gameObject()->SetActive(true);
        item->InitFromItemData(reward->resultItem[i]);
    }
    for (size_t i = count; i < winList.size(); ++i)
        if (One_Item* item = winList[i].Get())
            item->gameObject()->SetActive(false);
    // Comes last, when it is settled which cells are active.
    if (eng::ui::Grid* g = winGrid.Get())
        g->Reposition();
}

// Waits until the home button is due, runs the guide check for difficulty 0 or 1, then counts gold
// and experience up. The pointers into the reward are held from frame to frame, so the battle data
// must stay in place until the count ends.
eng::Routine GameUIBattleResult_Normal::UpNum() {
    co_await eng::WaitSeconds(delayTime + 1);
    const BattleData& bd = Current();
    if (bd.difficulty == 0)
        GuideManager::GuideCheck(GuideManager::GuideType::BattleFinish, bd.levelID, false);
    else if (bd.difficulty == 1)
        GuideManager::GuideCheck(GuideManager::GuideType::BattleHardFinish, bd.levelID, false);
    const RewardData* reward = bd.rewardData.get();
    const int32_t* gold = reward ? reward->resultRes.Find(ResType::Gold) : nullptr;
    const int32_t* exp = reward ? reward->resultRes.Find(ResType::TeamExp) : nullptr;
    for (float t = 0; t < 1;) {
        // Doubling the frame time makes the count last about half a second. The last step may
        // carry t past 1.
        t += 2 * eng::Time::deltaTime();
        if (gold)
            result::SetText(winGoldLabel, "+" + std::to_string(result::CountAt(t, *gold)));
        if (exp)
            result::SetText(winExpLabel, "+" + std::to_string(result::CountAt(t, *exp)));
        co_await eng::NextFrame();
    }
}

eng::Routine GameUIBattleResult_Normal::showEffectwin2() {
    co_await eng::WaitSeconds(1);
    // Auto-fight is tested after the wait, so switching it off within that second keeps the next
    // battle from being chained.
    if (Current().battleType == BattleType::Normal && AutoFightMan::isAutoFight)
        StartRoutine(WaitJumpTimeNormal(), "WaitJumpTimeNormal");
}

eng::Routine GameUIBattleResult_Normal::OpenShangzi() {
    co_await eng::WaitSeconds(0.2f);
    opensz = true;
}

// Idle until opensz is set. The fill then falls by 0.9 a second from 1 and drops below 0.05 after
// about 1.06 seconds, when the masks are emptied, guan appears and both fields are reset for the
// next win.
void GameUIBattleResult_Normal::Update() {
    if (!opensz)
        return;
    amout -= 0.9f * eng::Time::deltaTime();
    for (eng::ui::Sprite* mask : {zhezhao1.Get(), zhezhao2.Get()})
        if (mask)
            mask->SetFillAmount(amout);
    // Reads the fill back from the first mask and uses the counter itself when that mask is
    // absent.
    const float shown = zhezhao1 ? zhezhao1->fillAmount() : amout;
    if (shown < 0.05f) {
        for (eng::ui::Sprite* mask : {zhezhao1.Get(), zhezhao2.Get()})
            if (mask)
                mask->SetFillAmount(0);
        result::Show(guan, true);
        opensz = false;
        amout = 1;
    }
}

// Sets the player's power beside the recommended one. Battle types other than Normal and LandCity
// leave the recommendation blank, while a value that is not a number shows as 0.
void GameUIBattleResult_Normal::RefreshFail() {
    if (buttonHome)
        if (auto* tween = buttonHome->GetComponent<eng::ui::TweenScale>())
            tween->delay = 0.5f;
    InitTweenScale(buttonHome.Get());
    InitTweenScale(gameObject());
    const BattleData& bd = Current();
    PlayerData* player = NetData::playerData.get();
    result::SetText(curFightNum, std::to_string(player ? player->allPower : 0));
    std::string commend;
    if (bd.battleType == BattleType::Normal) {
        // The columns count from 1: difficulty 0 reads "recommend1".
        const std::string column = "recommend" + std::to_string(bd.difficulty + 1);
        if (auto v = XmlManager::GetValue(XmlType::duplicateTemplate, bd.levelID, column, true))
            commend = std::to_string(TableRead::TryInt(*v).value_or(0));
    } else if (bd.battleType == BattleType::LandCity) {
        if (auto v = XmlManager::GetValue(XmlType::dungeonTemplate, bd.levelID, "fight", true)) {
            // One column holds the values for all difficulties, separated by commas: from
            // "100,200,300" difficulty 1 takes 200. A difficulty outside the list leaves the text
            // blank.
            std::vector<std::string_view> parts = TableRead::Split(*v, ',');
            if (bd.difficulty >= 0 && static_cast<size_t>(bd.difficulty) < parts.size())
                commend = std::to_string(TableRead::TryInt(parts[static_cast<size_t>(bd.difficulty)]).value_or(0));
        }
    }
    result::SetText(commendFightNum, commend);
    if (eng::ui::Grid* g = gridButton.Get())
        g->Reposition();
    AutoFightMan::ReturnClose();
}

} // namespace Devozaz
