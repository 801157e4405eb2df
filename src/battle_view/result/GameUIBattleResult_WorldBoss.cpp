/*
 * Takes the reward reply of a world-boss battle, stores it and then opens the view, which counts
 * damage and gold up in a routine. The battle data is the shared state: the callback writes the
 * reward there and UpNum reads it back on each frame. When the count ends, BossPanel::iAuto
 * decides whether the view gives way to the boss window.
 */
#include "src/battle_view/result/GameUIBattleResult_WorldBoss.h"

#include "src/app/AudioManager.h"
#include "src/arena/BossPanel.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/result/ResultParts.h"
#include "src/data/RewardData.h"
#include "src/net/NetWorkManager.h"

#include "engine/time/Time.h"

#include <string>

namespace Devozaz {

void GameUIBattleResult_WorldBoss::BossResult_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net || !BattleManager::battleData)
        return;
    // Unsubscribes before handling, so the reward is added and stored once.
    net->RemoveEvent(GameUIBattleResult::SM_BOSS_REWARD);
    BattleData& bd = *BattleManager::battleData;
    if (!bd.rewardData)
        bd.rewardData = std::make_shared<RewardData>();
    bd.rewardData->AnalysisAddDrop(*net->GetReceive());
    bd.rewardData->SaveBag(false);
    ButtonOpen();
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayAudio(UIAudioType::Win);
}

void GameUIBattleResult_WorldBoss::ButtonOpen() {
    result::OpenView(gameObject());
    Refresh();
}

void GameUIBattleResult_WorldBoss::ButtonClose() { result::CloseView(gameObject()); }

void GameUIBattleResult_WorldBoss::Refresh() {
    result::InitTweenScale(gameObject());
    result::SetText(hurtLabel, "0");
    result::SetText(goldLabel, "0");
    StartRoutine(UpNum(), "UpNum");
}

eng::Routine GameUIBattleResult_WorldBoss::UpNum() {
    co_await eng::WaitSeconds(0.5f);
    for (float t = 0; t < 1;) {
        t += eng::Time::deltaTime();
        // Fetched anew after each wait, because the battle may have ended between two frames; the
        // count then just stops.
        const BattleData* bd = BattleManager::battleData.get();
        if (!bd)
            co_return;
        const int32_t* gold = bd->rewardData ? bd->rewardData->resultRes.Find(ResType::Gold) : nullptr;
        // CountAt clamps t, so the last step shows the exact total: 0.98 + 0.03 = 1.01 counts as
        // 1.
        if (gold)
            result::SetText(goldLabel, "+" + std::to_string(result::CountAt(t, *gold)));
        result::SetText(hurtLabel, "+" + std::to_string(result::CountAt(t, bd->totalHurt)));
        co_await eng::NextFrame();
    }
    // Read after the count, so a change of the auto mode during it still takes effect.
    if (BossPanel::iAuto)
        OpenBossPanel();
}

void GameUIBattleResult_WorldBoss::OpenBossPanel() {
    BossPanel::ButtonOpen();
    ButtonClose();
}

void GameUIBattleResult_WorldBoss::ButtonExit() {
    BattleManager::BattleEnd();
    BossPanel::EndAuto();
}

} // namespace Devozaz
