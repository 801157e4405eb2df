/*
 * Sets the static members of the arena windows back to their starting values, so that data from
 * one run does not show up in the next. ResetArenaStatics is the entry; two helpers do the long
 * lists for BossPanel and TopArenaPanel. Static members outlive the windows, so one added to these
 * classes needs a line here as well.
 */
#include "src/arena/ArenaStatics.h"

#include "src/arena/BossPanel.h"
#include "src/arena/GameUITower.h"
#include "src/arena/HolyPanel.h"
#include "src/arena/TopArenaPanel.h"

namespace Devozaz {

namespace {

void ResetBossPanel() {
    BossPanel::beginTime.clear();
    BossPanel::endTime.clear();
    // Means that no open period is running. 0 would be the first period, and BossPanel::CreateMod
    // would then accept a late model.
    BossPanel::indexTime = -1;
    // Lets the next BossCheck ask the server again; left true, it would hold the request back.
    BossPanel::GetInfo = false;
    BossPanel::bossID = 0;
    BossPanel::bossLevel = 0;
    BossPanel::heroID = 0;
    BossPanel::heroAbout = 0;
    BossPanel::bossHp = 0;
    BossPanel::bossMaxHp = 0;
    BossPanel::refreshCount = 0;
    BossPanel::addPowerCount = 0;
    BossPanel::cd = 0;
    BossPanel::lastTime = 0;
    BossPanel::myRank = 0;
    BossPanel::myHurt = 0;
    BossPanel::addPowerValue = 0;
    BossPanel::iAuto = false;
    BossPanel::mod.clear();
    BossPanel::rid = 0;
    BossPanel::vol = 0;
    BossPanel::isBossShow = false;
    BossPanel::lastGetHurtTime = 0;
    BossPanel::killer = 0;
    BossPanel::idList.clear();
    BossPanel::hurtList.clear();
    BossPanel::cdTimeUseCost = 0;
    BossPanel::addPowerUseCost = 0;
    BossPanel::fightAsked = false;
}

void ResetTopArena() {
    // Starts as true, unlike the other flags reset here, so it must not be changed to false for
    // the sake of uniformity.
    TopArenaPanel::iOpen = true;
    TopArenaPanel::nowState = 0;
    TopArenaPanel::nowNum = 0;
    TopArenaPanel::maxNum = 0;
    TopArenaPanel::fightNum = 0;
    TopArenaPanel::refreshNum = 0;
    TopArenaPanel::refreshCost = 0;
    TopArenaPanel::nowRewardGetIndex = -1;
    TopArenaPanel::maxRewardIndex = 0;
    TopArenaPanel::fighters.clear();
    TopArenaPanel::saveFighterIndex = 0;
    TopArenaPanel::allTeam.clear();
    TopArenaPanel::allTeamCount = 0;
    TopArenaPanel::weedState = 0;
    TopArenaPanel::lastTime = 0;
    TopArenaPanel::areaIndex = 0;
    TopArenaPanel::areaBaseNum = 0;
    TopArenaPanel::isJoin = false;
    TopArenaPanel::voteCost = 0;
    TopArenaPanel::voteNum = 0;
    TopArenaPanel::saveIndex = 0;
    TopArenaPanel::saveType = 0;
    TopArenaPanel::saveLook = 0;
    TopArenaPanel::countdownAsked = false;
}

} // namespace

// BossPanel::bossModel reads null once the world is reset.
void ResetArenaStatics() {
    ResetBossPanel();
    GameUITower::isShowAnimator = false;
    HolyPanel::allPartData.clear();
    HolyPanel::isRed = false;
    HolyPanel::saveLastTime = 0;
    ResetTopArena();
}

} // namespace Devozaz
