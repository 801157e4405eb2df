/*
 * Answers the battle manager's result event: it sets the window's buttons for the battle type,
 * reports the outcome to the server and leads on to the matching result view.
 * CallBack_BATTLERESULT is the hub and picks one method by type. That method fills sp with a
 * package and gives it to SendResult with the reply code to wait for and the callback to run on
 * it. Multiplayer battles and replayed records send nothing and open their view at once. A refused
 * request leaves the battle through ResultRefused.
 */
#include "src/battle_view/GameUIBattleResult.h"

#include "src/app/GameData.h"
#include "src/arena/BossPanel.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/GameUIPause.h"
#include "src/battle_view/result/GameUIBattleResult_Normal.h"
#include "src/battle_view/result/GameUIBattleResult_PvP.h"
#include "src/battle_view/result/GameUIBattleResult_Team.h"
#include "src/battle_view/result/GameUIBattleResult_WorldBoss.h"
#include "src/battle_view/result/ResultParts.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/guild/MeetPet.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"

#include <string>

namespace Devozaz {
namespace {

BattleData* Current() { return BattleManager::battleData.get(); }

bool Is(BattleType t, std::initializer_list<BattleType> kinds) {
    for (BattleType k : kinds)
        if (t == k)
            return true;
    return false;
}

// The member names of the kinds that report levels.
const char* KindMember(BattleType t) {
    switch (t) {
    case BattleType::Normal: return "Normal";
    case BattleType::Trial: return "Trial";
    case BattleType::Tower: return "Tower";
    case BattleType::LandCity: return "LandCity";
    default: return "None";
    }
}

} // namespace

void GameUIBattleResult::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
    // The window listens from here on, even while closed. OnDestroy takes the same handler off
    // again, so the manager does not call a window that is gone.
    if (BattleManager* bm = BattleManager::instance())
        bm->AddEvent(BattleManager::EVENT_BATTLERESULT,
                     eng::Handler(this, &GameUIBattleResult::CallBack_BATTLERESULT));
}

void GameUIBattleResult::Start() { ButtonClose(); }

void GameUIBattleResult::OnDestroy() {
    if (BattleManager* bm = BattleManager::existing())
        bm->RemoveEvent(BattleManager::EVENT_BATTLERESULT,
                        eng::Handler(this, &GameUIBattleResult::CallBack_BATTLERESULT));
}

void GameUIBattleResult::ButtonOpen() {
    if (eng::GameObject* o = gameObject())
        o->transform().SetLocalPosition({0, 0, 0});
    RootShow(true);
    // A result never opens over a paused battle.
    if (GameUIPause* pause = GameUIPause::instance())
        pause->ButtonClose();
}

void GameUIBattleResult::ButtonClose() { RootShow(false); }

// Without a readable count the answer is no; without player data or an entry for the level, used
// stays 0. With a count of 5, used 3 leaves 2 and passes, while used 4 leaves 1 and fails.
bool GameUIBattleResult::TrialHasTwoUses(int32_t levelID) {
    std::optional<std::string_view> cell = XmlManager::GetValue(XmlType::duplicateTypeTemplate, levelID, "count", true);
    std::optional<int32_t> count = cell ? TableRead::TryInt(*cell) : std::nullopt;
    if (!count)
        return false;
    int32_t used = 0;
    if (PlayerData* p = NetData::playerData.get())
        if (const uint8_t* n = p->dailyCount.Find(levelID))
            used = *n;
    return *count - used >= 2;
}

void GameUIBattleResult::ReportLevel() {
    BattleData* bd = Current();
    if (!bd)
        return;
    // Level 12 of the tower at difficulty 1 is reported as "Tower_12_1".
    const std::string level = std::string(KindMember(bd->battleType)) + "_" + std::to_string(bd->levelID) + "_" +
                              std::to_string(bd->difficulty);
    if (bd->win)
        eng::Analytics::LevelCompleted(level);
    else
        eng::Analytics::LevelFailed(level, "Fail");
}

void GameUIBattleResult::CallBack_BATTLERESULT(const eng::Objs&) {
    BattleData* bd = Current();
    if (!bd)
        return;
    // A view shown for an earlier battle would otherwise still be there when the window opens for
    // this one. The casts bring the four view types into one list.
    for (eng::Component* view : {static_cast<eng::Component*>(normalResult.Get()),
                                 static_cast<eng::Component*>(areaResult.Get()),
                                 static_cast<eng::Component*>(teamResult.Get()),
                                 static_cast<eng::Component*>(worldBossResult.Get())})
        if (view)
            result::Show(view->gameObject(), false);
    ButtonClose();
    const BattleType type = bd->battleType;
    result::Show(buttonNext, type == BattleType::Normal);
    const bool again = type == BattleType::Trial ? TrialHasTwoUses(bd->levelID)
                                                 : Is(type, {BattleType::Normal, BattleType::GuildBoss});
    for (const Node& b : buttonAgain)
        result::Show(b, again);
    for (const Node& b : buttonOk)
        result::Show(b, !Is(type, {BattleType::Treasure, BattleType::TreasureBoss}));

    switch (type) {
    case BattleType::Normal:
    case BattleType::Trial:
    case BattleType::Tower:
        // Reported here and not inside ResultNormal, because ResultHeroTrial shares that method
        // and reports no level.
        ReportLevel();
        ResultNormal();
        break;
    case BattleType::HeroTrial: ResultHeroTrial(); break;
    case BattleType::Treasure: ResultFindBox(); break;
    case BattleType::Boss:
    case BattleType::TreasureBoss:
    case BattleType::GuildBoss: ResultBoss(); break;
    case BattleType::FarFight: ResultFar(); break;
    case BattleType::LandCity:
        ReportLevel();
        ResultLandCity();
        break;
    case BattleType::Multiplayer:
        if (teamResult)
            teamResult->ButtonOpen();
        break;
    default:
        // Every other record kind replays a player-versus-player record; the show battle and the
        // formation-only kinds have no result.
        if (BattleManager::IsRecordKind(type) && areaResult)
            areaResult->ButtonOpen();
        break;
    }
    if (Is(type, {BattleType::GuildBoss, BattleType::FightShip, BattleType::FightIsland, BattleType::GuildArena,
                  BattleType::DefaultShip, BattleType::DefaultIsland, BattleType::GuildArenaDefault, BattleType::City}))
        GameUIMain::lastBattleType = BattleReturnType::BattleGuideDefault;
}

// The caller has to fill sp first. The handler right runs on the message whose code is reply,
// while a refusal goes to ResultRefused for every kind alike.
void GameUIBattleResult::SendResult(int16_t reply, const eng::Handler& right) {
    sp->Send(reply, right, eng::Handler(this, &GameUIBattleResult::ResultRefused), true);
}

void GameUIBattleResult::ResultRefused(const eng::Objs&) {
    // The refusal took the request's handler and its place in the awaited pool: no view and no
    // time-out would follow, so the battle is left here.
    eng::Log::Warning("the battle result was refused; leaving the battle");
    BattleManager::BattleEnd();
}

// Uses Current() without a null check, so it relies on CallBack_BATTLERESULT having returned early
// when there is no battle data. The same holds for the other methods that build a package.
void GameUIBattleResult::ResultNormal() {
    sp = std::make_shared<SendPackage>(CM_FIGHT_RESULT);
    sp->addByte(Current()->win ? 1 : 0);
    SendResult(NetData::SM_RIGHT, eng::Handler(normalResult.Get(), &GameUIBattleResult_Normal::NormalResult_CallBack));
}

void GameUIBattleResult::ResultHeroTrial() { ResultNormal(); }

// Sends the same package as ResultNormal but waits for the message that carries the reward, which
// Net22500_CallBack reads before it runs the normal view.
void GameUIBattleResult::ResultFindBox() {
    sp = std::make_shared<SendPackage>(CM_FIGHT_RESULT);
    sp->addByte(Current()->win ? 1 : 0);
    SendResult(SM_FIND_BOX_REWARD, eng::Handler(this, &GameUIBattleResult::Net22500_CallBack));
}

void GameUIBattleResult::ResultBoss() {
    BattleData& bd = *Current();
    const BattleType type = bd.battleType;
    if (type == BattleType::TreasureBoss) {
        if (bd.win)
            QuestControl::SetQuest(QuestionFinishType::FIND_BOX_KILL_COUNT);
        GameUIFindBox::ShowReward();
    } else if (type == BattleType::GuildBoss) {
        MeetPet::GetInfo({});
    }
    // The order and width of these fields are the format: kind, total hurt, number of records,
    // then for each record mid, sid, the number of targets and one pair per target. A change here
    // has to be matched by the receiver.
    sp = std::make_shared<SendPackage>(CM_BOSS_FIGHT_RESULT);
    sp->addByte(static_cast<uint8_t>(type));
    sp->addInt(bd.totalHurt);
    sp->addShort(static_cast<int16_t>(bd.hurtRecord.size()));
    for (const BattleData::recordData& r : bd.hurtRecord) {
        sp->addInt(r.mid);
        sp->addInt(r.sid);
        sp->addByte(static_cast<uint8_t>(r.tid.size()));
        for (size_t i = 0; i < r.tid.size(); ++i) {
            sp->addInt(r.tid[i]);
            // A target without a recorded hurt sends 0, so the pairs match the count sent before
            // them: tid {7, 9} with hurt {120} goes out as 2, 7, 120, 9, 0.
            sp->addInt(i < r.hurt.size() ? r.hurt[i] : 0);
        }
    }
    if (type == BattleType::Boss) {
        SendResult(SM_BOSS_REWARD,
                   eng::Handler(worldBossResult.Get(), &GameUIBattleResult_WorldBoss::BossResult_CallBack));
        if (bd.win)
            QuestControl::SetQuest(QuestionFinishType::BOSS_KILL_COUNT);
        // Falling through would send the same package a second time, with the normal view's
        // handler.
        return;
    }
    SendResult(NetData::SM_RIGHT, eng::Handler(normalResult.Get(), &GameUIBattleResult_Normal::NormalResult_CallBack));
}

void GameUIBattleResult::ResultFar() {
    BattleData& bd = *Current();
    sp = std::make_shared<SendPackage>(CM_EXPEDITION_FIGHT_END);
    sp->addByte(bd.win ? 1 : 0);
    // Collected first because the count goes into the package ahead of the fighters. The test
    // below keeps the winning side: our fighters after a win, the other side's after a loss.
    std::vector<FighterData*> reported;
    for (const auto& [fid, fd] : bd.allFighters)
        if (fd && fd->we == bd.win)
            reported.push_back(fd.get());
    sp->addByte(static_cast<uint8_t>(reported.size()));
    for (FighterData* fd : reported) {
        // The cast cuts off and does not round: 555 of 1000 gives 55, while 5 of 1000 gives 0 and
        // takes the branch below. An hpMax of 0 gives 0 without dividing.
        auto percent = fd->hpMax > 0 ? static_cast<int32_t>(fd->hp / fd->hpMax * 100.0f) : 0;
        if (percent == 0 && fd->hp != 0) {
            // A fighter alive below one percent stays alive in the expedition, which reads hp / hpMax.
            percent = 1;
            // With hpMax 1000 and hp 5 the fighter is raised to 10, which agrees with the 1
            // percent sent.
            fd->hp = fd->hpMax * 0.01f;
        }
        sp->addInt(fd->rid);
        sp->addByte(static_cast<uint8_t>(percent));
        sp->addByte(static_cast<uint8_t>(static_cast<int32_t>(fd->power)));
    }
    SendResult(NetData::SM_RIGHT, eng::Handler(normalResult.Get(), &GameUIBattleResult_Normal::NormalResult_CallBack));
}

void GameUIBattleResult::ResultLandCity() {
    BattleData& bd = *Current();
    // The outcome travels in the message code, so neither package has a body. A win waits for its
    // reward message, a loss for the plain confirmation.
    if (bd.win) {
        sp = std::make_shared<SendPackage>(CM_LAND_CITY_WON);
        SendResult(SM_LAND_CITY_REWARD, eng::Handler(normalResult.Get(), &GameUIBattleResult_Normal::Net28402_CallBack));
        return;
    }
    if (bd.rewardData)
        bd.rewardData->Clear();
    sp = std::make_shared<SendPackage>(CM_LAND_CITY_LOST);
    SendResult(NetData::SM_RIGHT, eng::Handler(normalResult.Get(), &GameUIBattleResult_Normal::NormalResult_CallBack));
}

void GameUIBattleResult::Net22500_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net)
        return;
    // Dropped once the message has come, so a later message with this code does not run the
    // handler again.
    net->RemoveEvent(SM_FIND_BOX_REWARD, eng::Handler(this, &GameUIBattleResult::Net22500_CallBack));
    ReceiveParse& rp = *net->GetReceive();
    auto reward = std::make_shared<RewardData>();
    reward->AnalysisNewDrop(rp);
    // The reads follow the message's order, so both ids are taken right after the drop, even when
    // there is no player data to keep them.
    const int32_t bossID = rp.getInt();
    const int32_t bossTempID = rp.getInt();
    GameUIFindBox::fightRewardData = reward;
    if (PlayerData* p = NetData::playerData.get()) {
        p->findBoxBossID = bossID;
        p->findBoxBossTempID = bossTempID;
    }
    // Called directly, because the reply was registered to this object and not to the view.
    if (normalResult)
        normalResult->NormalResult_CallBack({});
}

} // namespace Devozaz
