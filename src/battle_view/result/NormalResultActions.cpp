// The controls of the normal result view and the timed steps that chain battles while auto-fight
// is on: fight again in place, the next stage, back to the feature's window, home and the
// shortcuts of the fail layout.
#include "src/battle_view/result/GameUIBattleResult_Normal.h"

#include "src/app/DevozazTools.h"
#include "src/arena/DailyPanel.h"
#include "src/arena/GameUITower.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/campaign/DailyTrialPanel.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/data/ChapterData.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetPet.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/HeroTrialPanel.h"
#include "src/heroes/PetPanel.h"
#include "src/items/StarStone.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/world/GameUILandCity.h"

#include "engine/core/Log.h"

#include <string>

namespace Devozaz {
namespace {

// Dereferences without a check, so callers need battle data to exist. The two network steps below
// test for it first, as it may be gone when they run.
BattleData& Current() { return *BattleManager::battleData; }

void CloseWindow() {
    if (GameUIBattleResult* w = GameUIBattleResult::instance())
        w->ButtonClose();
}

} // namespace

// Fights the same battle again, with a way of its own for each battle type; types not listed do
// nothing.
void GameUIBattleResult_Normal::ButtonContinue() {
    BattleData& bd = Current();
    PlayerData* player = NetData::playerData.get();
    switch (bd.battleType) {
    case BattleType::Normal: {
        std::shared_ptr<PassData> pass = player ? player->GetPassData(bd.levelID) : nullptr;
        if (!pass) {
            eng::Log::Error("fight again: no stage " + std::to_string(bd.levelID) + " in the player's chapters");
            return;
        }
        // The attempts are checked before the cost, so a player short of both is told about the
        // attempts and not sent to the window for ResType::Physical.
        if (pass->curCount >= pass->maxCount) {
            DevozazTools::ShowHead(TextNoCount, false);
            return;
        }
        if (DevozazTools::GetRes(ResType::Physical) < pass->physical) {
            DevozazTools::ShowHead(TextNoPhysical, false);
            GameUIPhysical::ButtonOpen(1);
            return;
        }
        // The callback runs later, when the line-up has been chosen. It holds a Ref and tests it,
        // because the view may be gone by then and a plain this would dangle.
        eng::Ref<GameUIBattleResult_Normal> self(this);
        GameUIFightChange::ButtonOpen(
            BattleType::Normal, player->unitNormal,
            [self](std::vector<int32_t>& newList, const eng::Objs& objs) {
                if (GameUIBattleResult_Normal* view = self.Get())
                    view->ButtonContinue_Normal_CallBack(newList, objs);
            },
            {pass});
        return;
    }
    case BattleType::Trial: DailyTrialPanel::PlayContinue(); return;
    case BattleType::GuildBoss: {
        if (player) {
            // Adds a zero entry for the coming fight to the player's own list: {500} becomes {500,
            // 0}. A player without a record yet gets a new one holding {0}. This is done before
            // OnFightHandle goes on to the fight.
            std::vector<MeetHurtVO>& hurts = player->meetData->hurtPlayerList;
            auto mine = std::find_if(hurts.begin(), hurts.end(), [&](const MeetHurtVO& h) { return h.playerId == player->id; });
            if (mine != hurts.end()) {
                mine->hurtList.push_back(0);
            } else {
                MeetHurtVO hurt;
                hurt.playerId = player->id;
                hurt.hurtList = {0};
                hurts.push_back(std::move(hurt));
            }
        }
        MeetPet::OnFightHandle();
        return;
    }
    default: return;
    }
}

// Keeps the chosen line-up as the player's normal one and asks the server for the battle.
// Net22001_CallBack continues when the reply arrives.
void GameUIBattleResult_Normal::ButtonContinue_Normal_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* player = NetData::playerData.get();
    if (!player || !BattleManager::battleData)
        return;
    // Copies up to the shorter of the two lists, so the saved line-up keeps its length: three new
    // heroes over five places leave the last two as they were.
    for (size_t i = 0; i < newList.size() && i < player->unitNormal.size(); ++i)
        player->unitNormal[i] = newList[i];
    const BattleData& bd = Current();
    SendPackage sp(GameUIBattleResult::CM_FIGHT_DUPLICATE);
    sp.addInt(bd.levelID);
    // Sent one higher than it is held, so a difficulty of -1, the value LockedByQuest looks for,
    // goes out as 0.
    sp.addByte(static_cast<uint8_t>(bd.difficulty + 1));
    for (int32_t hero : newList)
        sp.addInt(hero);
    sp.addInt(player->unitPetNormal);
    sp.Send(GameUIBattleResult::SM_DUPLICATE_REWARD, eng::Handler(this, &GameUIBattleResult_Normal::Net22001_CallBack),
            true);
}

void GameUIBattleResult_Normal::Net22001_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net || !BattleManager::battleData)
        return;
    // Names the same object and method as the Send above, so that this one subscription is the one
    // removed.
    net->RemoveEvent(GameUIBattleResult::SM_DUPLICATE_REWARD,
                     eng::Handler(this, &GameUIBattleResult_Normal::Net22001_CallBack));
    DevozazTools::ChangeRes(ResType::Physical, -1, false);
    GameUIFightChange::ButtonClose();
    ButtonClose();
    GameUIChoosePass::ButtonClose();
    GameUIPassInfo::ButtonClose();
    const BattleData& bd = Current();
    // The reply that called this method carries the new battle, so it is handed on here, while it
    // is still the current one.
    BattleManager::GoFightAgain(bd.levelID, bd.battleType, bd.difficulty, net->GetReceive());
}

// Walks the chapters as one long list and returns the first stage with an id after levelID. Since
// met outlives the inner loop, the last stage of a chapter leads to the next chapter: with {11,
// 12, 0} and {21}, 12 gives 21. Null means that levelID is the last stage or is not in the list.
std::shared_ptr<PassData> GameUIBattleResult_Normal::NextPass(int32_t levelID) {
    PlayerData* player = NetData::playerData.get();
    if (!player)
        return nullptr;
    const auto& chapters = GameUIChoosePass::isJYPass() ? player->heroChapterList : player->chapterList;
    bool met = false;
    for (const auto& chapter : chapters) {
        if (!chapter)
            continue;
        for (const auto& pass : chapter->passList) {
            if (!pass)
                continue;
            // Tested before met is updated, so the stage itself is not returned. Entries with id 0
            // are passed over.
            if (met && pass->id != 0)
                return pass;
            met = met || pass->id == levelID;
        }
    }
    return nullptr;
}

// Applies only to stages of difficulty -1. The stage opens once the main quest's id is above its
// question: with question 30, main quest 30 still locks it and 31 does not. Without a main quest
// nothing is locked.
bool GameUIBattleResult_Normal::LockedByQuest(const PassData& pass) {
    PlayerData* player = NetData::playerData.get();
    std::shared_ptr<QuestionData> main = player ? player->GetMainQuestion() : nullptr;
    return main && pass.difficulty == -1 && main->id <= pass.question;
}

void GameUIBattleResult_Normal::ButtonNext() {
    const BattleData& bd = Current();
    PlayerData* player = NetData::playerData.get();
    if (!player || !player->GetPassData(bd.levelID)) {
        eng::Log::Error("next stage: no stage " + std::to_string(bd.levelID) + " in the player's chapters");
        return;
    }
    std::shared_ptr<PassData> next = NextPass(bd.levelID);
    // With no next stage, or a locked one, the player goes home and auto-fight ends, instead of a
    // stage window opening.
    if (next && !LockedByQuest(*next)) {
        GameUIChoosePass::ButtonOpen(next->chapterID, next->id, bd.difficulty);
        return;
    }
    ButtonHome();
    AutoFightMan::ReturnClose();
}

// Leads back to the window the battle was started from; battle types without a case go to the
// stage choice.
void GameUIBattleResult_Normal::ButtonOk() {
    switch (Current().battleType) {
    case BattleType::Boss: BattleManager::BattleEnd(); break;
    case BattleType::GuildBoss:
        GameUIGrp_Meet::ButtonOpen();
        // The guild and land city cases close the result window here as well; the other cases only
        // make their one call.
        CloseWindow();
        break;
    case BattleType::FarFight: GameUIFarFight::ButtonOpen(); break;
    case BattleType::Tower: GameUITower::ButtonOpen(); break;
    case BattleType::TreasureBoss: GameUIFindBox::ButtonOpen(1, nullptr, 0); break;
    case BattleType::LandCity:
        GameUILandCity::ButtonOpen();
        CloseWindow();
        break;
    case BattleType::HeroTrial: HeroTrialPanel::ButtonOpen(); break;
    case BattleType::Trial: DailyTrialPanel::ButtonOpen(); break;
    default: GameUIChoosePass::ButtonOpen(0); break;
    }
}

void GameUIBattleResult_Normal::ButtonHome() { BattleManager::BattleEnd(); }

void GameUIBattleResult_Normal::ButtonTrialClick() { DailyPanel::ButtonOpen(); }

void GameUIBattleResult_Normal::ButtonHero() {
    if (PlayerData* player = NetData::playerData.get())
        GameUIHero::ButtonOpen(player->heroData, 0);
}

void GameUIBattleResult_Normal::ButtonPet() {
    if (DevozazTools::isSystemOpen(3))
        PetPanel::ButtonOpen();
    else
        DevozazTools::ShowHead(TextNotOpen, false);
}

void GameUIBattleResult_Normal::ButtonStone() {
    if (DevozazTools::isSystemOpen(8))
        StarStone::ButtonOpen();
    else
        DevozazTools::ShowHead(TextNotOpen, false);
}

eng::Routine GameUIBattleResult_Normal::WaitJumpTimeNormal() {
    co_await eng::WaitSeconds(AutoFightMan::JumpTime);
    // Read after the wait, so turning auto-fight off while the result shows still stops the chain.
    if (AutoFightMan::isAutoFight)
        AutoFightNext();
    else
        AutoFightMan::ReturnClose();
}

// Goes on to the stage auto-fight is set on. Without one the chain ends and the result stays; if a
// quest locks it, the player is also taken home.
void GameUIBattleResult_Normal::AutoFightNext() {
    std::optional<PassData> next = AutoFightMan::GetFocusPass();
    if (!next) {
        AutoFightMan::ReturnClose();
        return;
    }
    if (LockedByQuest(*next)) {
        ButtonHome();
        AutoFightMan::ReturnClose();
        return;
    }
    AutoFightMan::ChooseDataFight(*next);
}

// The version for battles that return to their feature's window. Unlike WaitJumpTimeNormal it
// needs a win, so a defeat ends auto-fight.
eng::Routine GameUIBattleResult_Normal::WaitJumpTime() {
    co_await eng::WaitSeconds(AutoFightMan::JumpTime);
    // Battle data is touched only while auto-fight is on, as the first test failing skips
    // Current().
    if (AutoFightMan::isAutoFight && Current().win)
        ButtonOk();
    else
        AutoFightMan::ReturnClose();
}

// Leaves the result on screen for a second, then goes home without any input.
eng::Routine GameUIBattleResult_Normal::TreasureReturn() {
    co_await eng::WaitSeconds(1);
    ButtonHome();
}

} // namespace Devozaz
