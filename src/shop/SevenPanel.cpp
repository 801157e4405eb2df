#include "src/shop/SevenPanel.h"

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/app/NotBuilt.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Some quest of the day's list (every tab) finished and not claimed.
bool QuestToClaim(const PlayerData& player, std::string_view arg) {
    for (std::string_view tab : TableRead::Split(arg, '@'))
        for (std::string_view id : TableRead::Split(tab, ','))
            if (std::optional<int32_t> quest = TableRead::TryInt(id))
                if (const std::shared_ptr<QuestionData>* q = player.questionList.Find(*quest))
                    if (*q && (*q)->state == 1) return true;
    return false;
}

// A count the state reply has not brought yet counts as nothing left.
int32_t CountOf(const std::vector<int32_t>& counts, int32_t day) {
    return day >= 1 && day <= static_cast<int32_t>(counts.size()) ? counts[static_cast<size_t>(day - 1)] : 0;
}

// Each day up to the current one (and within the quest table) is lit by something to claim or
// buy; the main screen's dot by any lit day.
void DecideDots() {
    SevenPanel::dayRed.fill(false);
    const PlayerData* player = NetData::playerData.get();
    const Table* quests = XmlManager::GetTable(XmlType::sevenRewardQuestTemplate);
    const int32_t days = quests ? static_cast<int32_t>(quests->size()) : 0;
    bool any = false;
    for (int32_t d = 1; d <= SevenPanel::nowDay && d <= days && d <= SevenPanel::Days; ++d) {
        const std::optional<std::string_view> arg = TableRead::Cell(quests->Get(d), "arg");
        const bool lit = (player && arg && QuestToClaim(*player, *arg)) || CountOf(SevenPanel::canBuyNum, d) > 0 ||
                         CountOf(SevenPanel::canReceiveNum, d) > 0;
        SevenPanel::dayRed[static_cast<size_t>(d - 1)] = lit;
        any = any || lit;
    }
    GameUIMain* m = GameUIMain::instance();
    if (eng::GameObject* red = m && m->kaiFuHuoDong ? m->kaiFuHuoDong->FindChild("Red") : nullptr) red->SetActive(any);
}

} // namespace

void SevenPanel::GetSevenInfo() {
    SendPackage p(CM_SEVEN_INFO);
    p.Send(SM_SEVEN_INFO, eng::Handler(&SevenPanel::InfoRefresh), true);
}

void SevenPanel::InfoRefresh(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_SEVEN_INFO, eng::Handler(&SevenPanel::InfoRefresh));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // Everything is read before anything is kept: a cut reply changes nothing.
    const int32_t day = rp->getByte();
    std::vector<int32_t> buy, receive;
    for (int32_t d = 0; d < Days; ++d) {
        buy.push_back(rp->getByte());
        receive.push_back(rp->getByte());
    }
    const int64_t end = rp->getLong();
    // The frame's storage runs on past its body (a zeroed tail), so a read there does not fail.
    if (rp->ReadPastBody()) {
        eng::Log::Error("seven-day state reply cut short: the event's state stays as it was");
        return;
    }
    nowDay = day;
    focusDay = day >= 1 && day <= Days ? day : Days;
    canBuyNum = std::move(buy);
    canReceiveNum = std::move(receive);
    saveTime = end;
    if (GameUIMain* m = GameUIMain::instance())
        if (m->kaiFuHuoDong) m->kaiFuHuoDong->SetActive(nowDay != 0);
    if (nowDay != 0) {
        Refresh();
        DecideDots();
    }
}

void SevenPanel::ButtonOpen() {
    NotBuilt("SevenPanel.ButtonOpen");
    shown = true;
}

bool SevenPanel::IsShow() { return shown; }

void SevenPanel::Refresh() {
    ++refreshCalls;
    if (!IsShow()) return;
    NotBuilt("SevenPanel.Refresh");
}

void SevenPanel::RefreshRed() {
    // The day dots are drawn by the window, which is not built; their verdicts are kept for it.
    NotBuilt("SevenPanel.RefreshRed");
    ++refreshRedCalls;
    DecideDots();
}

} // namespace Devozaz
