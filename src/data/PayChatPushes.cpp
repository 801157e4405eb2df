// The pay-success report of the recharge page and the chat log that follows the world's entry.
#include "src/data/FeatureDataManagers.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/util/Text.h"
#include "src/app/Debuger.h"
#include "src/data/HolderNetwork.h"
#include "src/net/MessageControl.h"
#include "src/sdk/SDKManagerAdapter.h"

namespace Devozaz {
namespace {

constexpr int32_t ChatLineBytes = 2;  // channel and player count
constexpr int32_t ChatPersonBytes = 4 + 2 + 1 + 4 + 1 + 1;

// Walks one chat line of the log without keeping it: channel, players, then a voice or a text
// when there is a player.
void PassChatLine(ReceiveParse& rp) {
    rp.getByte();
    const int32_t persons = rp.CheckCount(rp.getByte(), ChatPersonBytes);
    for (int32_t k = 0; k < persons; ++k) {
        rp.getInt();
        rp.getStringView();
        rp.getByte();
        rp.getInt();
        rp.getByte();
        rp.getByte();
    }
    if (persons == 0) return;
    if (rp.getByte() == 1) {
        rp.getByte();
        rp.getInt();
    } else {
        rp.getStringView();
    }
}

} // namespace

void VipDataManager::InitNetWork() { holder::Register(SM_VIP_PAY_SUCCESS, this, &VipDataManager::PaySuccessStat); }

void VipDataManager::PaySuccessStat(const eng::Objs&) {
    holder::WithReceive(SM_VIP_PAY_SUCCESS, [this](ReceiveParse& rp) {
        std::string c = rp.getString();
        std::string m = rp.getString();
        const int32_t id = rp.getInt();
        holder::WithinBody(rp);
        // An amount that is no number would reach the attribution as a purchase of nothing.
        const std::optional<float> price = eng::ParseFloat(m);
        if (!price) throw FrameReadError("the amount \"" + m + "\" is not a number");
        currency = std::move(c);
        money = std::move(m);
        vipShopTemplateId = id;
        if (SDKManagerAdapter* sdk = SDKManagerAdapter::Current()) sdk->PaySuccessLog(id, *price, currency);
        Debuger::Log("currency = " + currency + " money = " + money + " vipShopTempId = " + std::to_string(id));
    });
}

void ChatDataManager::InitNetWork() { holder::Register(SM_CHAT_LOG, this, &ChatDataManager::SmChatLog); }

void ChatDataManager::SmChatLog(const eng::Objs&) {
    holder::WithReceive(SM_CHAT_LOG, [](ReceiveParse& rp) {
        const int32_t count = rp.CheckCount(rp.getInt(), ChatLineBytes);
        // Walked once first: each line is stored and told to the windows as it is read, so a log
        // cut short must be refused before its first line.
        const int32_t lines = rp.point;
        for (int32_t k = 0; k < count; ++k) PassChatLine(rp);
        holder::WithinBody(rp);
        rp.point = lines;
        for (int32_t k = 0; k < count; ++k) MessageControl::Net25001One(rp);
    });
}

} // namespace Devozaz
