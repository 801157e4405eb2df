// The pay-success report of the recharge page and the chat log that follows the world's entry.
#include "src/data/FeatureDataManagers.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Text.h"
#include "src/app/Debuger.h"
#include "src/data/HolderNetwork.h"
#include "src/net/MessageControl.h"
#include "src/sdk/SDKManagerAdapter.h"

namespace Devozaz {
namespace {

constexpr int32_t ChatLineBytes = 2; // channel and player count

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
        // Every line is read before the first is told to the windows: a log cut short stores none.
        std::vector<MessageControl::ChatLine> lines;
        lines.reserve(static_cast<size_t>(count));
        for (int32_t k = 0; k < count; ++k) lines.push_back(MessageControl::ReadChatLine(rp));
        holder::WithinBody(rp);
        for (const MessageControl::ChatLine& line : lines) MessageControl::TellChatLine(line);
    });
}

} // namespace Devozaz
