/*
 * Draws one expedition stage and carries its fight from the button to the battle. ButtonOpen
 * stores the stage and Refresh draws it, comparing the stage's place in farFightList with
 * farFightIndex to tell beaten, current and later stages apart. ButtonFight opens the formation
 * window, whose choice is sent by ButtonFight_CallBack and kept in pendingList; Net22001_CallBack
 * then copies it into unitFar and starts the battle. While the auto fight is on, Refresh also
 * starts a timed routine that enters the same path without a tap.
 */
#include "src/campaign/GameUIFarFightInfo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/campaign/QuestControl.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

constexpr int32_t TextStage = -41013;

void SetFill(eng::GameObject* o, float f) {
    if (auto* s = o ? o->GetComponent<eng::ui::Sprite>() : nullptr) s->SetFillAmount(f);
}

} // namespace

void GameUIFarFightInfo::ButtonOpen(std::shared_ptr<FarData> d) {
    data = std::move(d);
    ButtonOpen();
    Refresh();
}

void GameUIFarFightInfo::ButtonOpen() { gameObject()->SetActive(true); }

void GameUIFarFightInfo::ButtonClose() { gameObject()->SetActive(false); }

void GameUIFarFightInfo::Refresh() {
    PlayerData* p = NetData::playerData.get();
    if (!p || !data || !data->fighterData || !data->fighterData->playerData) return;
    int32_t a = -1;
    for (size_t i = 0; i < p->farFightList.size(); ++i)
        if (p->farFightList[i] == data) a = static_cast<int32_t>(i);
    // a counts from 0 and farFightIndex from 1: with farFightIndex 3 the stage at a = 2 gets the
    // button, provided its state is still 0, while a = 0 and a = 1 count as passed below.
    if (buttonFight) buttonFight->SetActive(p->farFightIndex == a + 1 && data->state == 0);
    const ShowData& opponent = *data->fighterData->playerData;
    if (One_Head* h = head.Get()) {
        h->InitHero(opponent.rid(), opponent.level, 0);
        if (h->nameLabel) h->nameLabel->SetText(opponent.name);
    }
    if (One_Star* s = star.Get()) s->Init(opponent.star);
    if (info)
        info->SetText(DevozazTools::GetLanguage(TextStage) + std::to_string(a + 1) + " / " +
                      std::to_string(p->farFightList.size()));
    const bool passed = a < p->farFightIndex - 1;
    // cell moves on its own, so a null hero leaves no gap in the row, and heroes beyond the last
    // cell are dropped.
    size_t cell = 0;
    if (opponent.unit)
        for (const auto& hd : *opponent.unit) {
            if (!hd || cell >= teamList.size()) continue;
            eng::GameObject* c = teamList[cell++].Get();
            if (!c) continue;
            c->SetActive(true);
            if (eng::GameObject* ho = c->FindChild("Head"))
                if (auto* cellHead = ho->GetComponent<One_Head>()) cellHead->InitHeroData(hd);
            if (eng::GameObject* so = c->FindChild("Star"))
                if (auto* row = so->GetComponent<One_Star>()) row->Init(hd->star);
            // A beaten stage draws empty bars and the black cover whatever its heroes' stored
            // values say. Otherwise power is divided by 100 to give a fill, so 50 fills half the
            // bar.
            const float life = passed ? 0.0f : hd->hpPercent;
            SetFill(c->FindChild("Life/Sprite"), life);
            SetFill(c->FindChild("Power/Sprite"), passed ? 0.0f : hd->power / 100.0f);
            if (eng::GameObject* black = c->FindChild("Black")) black->SetActive(life <= 0.0f);
        }
    // The popup is reused between stages, so cells filled by a larger team before must be hidden
    // here.
    for (; cell < teamList.size(); ++cell)
        if (eng::GameObject* c = teamList[cell].Get()) c->SetActive(false);
    if (AutoFightMan::isAutoFight) {
        // Refresh can run again while a wait is pending; without the stop, two routines would each
        // press the fight button.
        StopRoutine("WaitJumpTime");
        StartRoutine(WaitJumpTime(), "WaitJumpTime");
    }
}

void GameUIFarFightInfo::ButtonFight() {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    eng::Ref<GameUIFarFightInfo> self(this);
    GameUIFightChange::ButtonOpen(
        BattleType::FarFight, p->unitFar,
        [self](std::vector<int32_t>& newList, const eng::Objs& objs) {
            if (GameUIFarFightInfo* w = self.Get()) w->ButtonFight_CallBack(newList, objs);
        },
        {});
}

void GameUIFarFightInfo::ButtonFight_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    // The line-up and the quest wait for the server's yes: a refused line-up changes nothing.
    pendingList = newList;
    SendPackage sp(CM_EXPEDITION_LINEUP);
    for (int32_t hero : newList) sp.addInt(hero);
    sp.addInt(p->unitPetFar);
    sp.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIFarFightInfo::Net22001_CallBack), true);
}

void GameUIFarFightInfo::Net22001_CallBack(const eng::Objs&) {
    // SM_RIGHT answers other requests too, so the handler comes off first; left on, the next
    // acceptance would start an expedition battle.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(NetData::SM_RIGHT, eng::Handler(this, &GameUIFarFightInfo::Net22001_CallBack));
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    // Bounded by both sizes: extra heroes are ignored, and places of unitFar past the chosen list
    // keep their old value.
    for (size_t i = 0; i < pendingList.size() && i < p->unitFar.size(); ++i) p->unitFar[i] = pendingList[i];
    QuestControl::SetQuest(QuestionFinishType::FAR_FIGHT_NUM);
    GameUIFightChange::ButtonClose();
    GameUIFarFight::ButtonClose();
    ButtonClose();
    if (GameData::gameState != GameState::Battle) {
        BattleManager::GoFight(0, BattleType::FarFight, 0, nullptr);
    } else {
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        BattleManager::GoFightAgain(0, BattleType::FarFight, 0, nullptr);
    }
}

eng::Routine GameUIFarFightInfo::WaitJumpTime() {
    co_await eng::WaitSeconds(AutoFightMan::JumpTime);
    // The auto fight can be switched off during the wait, so the flag is read again before
    // fighting.
    if (AutoFightMan::isAutoFight) ButtonFight();
    else AutoFightMan::ReturnClose();
}

} // namespace Devozaz
