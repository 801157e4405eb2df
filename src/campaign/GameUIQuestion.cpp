#include "src/campaign/GameUIQuestion.h"

#include <memory>

#include "src/app/NotBuilt.h"
#include "src/campaign/QuestControl.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void GameUIQuestion::GetInfo(bool clear) {
    needClear = clear;
    if (clear && NetData::playerData)
        NetData::playerData->questionList.clear();
    SendPackage p(CM_QUEST_LIST);
    p.Send(QuestControl::SM_QUEST_STATE, eng::Handler(&GameUIQuestion::Net23200_CallBack), true);
}

void GameUIQuestion::Net23200_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net)
        return;
    net->RemoveEvent(QuestControl::SM_QUEST_STATE, eng::Handler(&GameUIQuestion::Net23200_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    // Entry: int id, byte state, and a short count in state 0.
    const int32_t n = rp->CheckCount(rp->getShort(), 5);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = rp->getInt();
        const uint8_t state = rp->getByte();
        const int32_t count = state == 0 ? rp->getShort() : 0;
        if (!p || p->questionList.Contains(id))
            continue;
        auto q = std::make_shared<QuestionData>(id);
        q->state = state;
        q->curNum = state == 0 ? count : state == 3 ? 0 : q->AllNum;
        p->questionList.Set(id, q);
    }
    RefreshList();
}

void GameUIQuestion::RefreshList() { NotBuilt("GameUIQuestion.RefreshList"); }

void GameUIQuestion::Refresh() { NotBuilt("GameUIQuestion.Refresh"); }

void GameUIQuestion::RefreshQuestionScreen() { NotBuilt("GameUIQuestion.RefreshQuestionScreen"); }

void GameUIQuestion::ButtonOpen() { NotBuilt("GameUIQuestion.ButtonOpen"); }

void GameUIQuestion::ButtonGoQuestion(const QuestionData&) { NotBuilt("GameUIQuestion.ButtonGoQuestion"); }

std::string GameUIQuestion::GetQuestionIcon(const QuestionData& qb) {
    return "ui_task_icon" + std::to_string(static_cast<int32_t>(qb.finishType));
}

} // namespace Devozaz
