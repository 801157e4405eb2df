#pragma once
// MessageControl: the server messages no single feature owns. The resource reply 20008 (after a
// resource refresh, a stamina or energy purchase, or an item sale), the short player information
// 23002 behind a 60-second cache, the chat push 25001, the notice push 30000 for the hero, relic,
// mail and function-trigger codes, and the broadcast 30002 (MessageBroadcast.cpp). Features call
// its requests instead of building these messages themselves.
//
// One lives for the whole run, on the root object; its push handlers carry the save flag.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/data/Fwd.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ReceiveParse;

class MessageControl : public eng::Component {
public:
    static constexpr int16_t SM_BROADCAST = 30002;
    static constexpr int16_t SM_CHAT = 25001;
    static constexpr int16_t SM_NOTICE = 30000;
    static constexpr int16_t CM_RESOURCE_REPLY = 10008;
    static constexpr int16_t SM_RESOURCE_REPLY = 20008;
    static constexpr int16_t CM_RESOURCE_BUY = 10010;
    static constexpr int16_t CM_SELL_ITEM = 11011;
    static constexpr int16_t CM_VIEW_SIMPLE_PLAYER = 13002;
    static constexpr int16_t SM_VIEW_PLAYER_SIMPLE_INFO = 23002;
    static constexpr float CLEARTIME = 60.0f;
    // Distinct partners kept in the recent-partner list ("nearTalk" + own id).
    static constexpr size_t MaxRecentPartners = 20;

    // The one controller; null before it is made.
    static MessageControl* instance() { return _instance.Get(); }
    // Makes the controller on host (the root object) unless one lives.
    static MessageControl* Create(eng::GameObject& host);

    eng::Handler res_CallBack;
    // The single sale's callback, apart from res_CallBack: a purchase's reply that comes first
    // must not answer the sale.
    eng::Handler sell_CallBack;
    // The purchase's refusal handler, kept until its 10010 is answered or refused.
    eng::Handler buy_Refused;
    std::vector<int32_t> idList;
    std::vector<int16_t> countList;
    int32_t saleCount = 0; // items of the running chain, sold or not
    eng::Handler callBack;
    std::unordered_map<int32_t, std::shared_ptr<ShowData>> bufferPlayer;

    // ---- requests (each replaces a pending callback)
    void RefreshRes(ResType type, const eng::Handler& callBack);
    // refused runs when the server refuses the purchase (its 20000), and the callback is dropped.
    void BuyRes(ResType type, const eng::Handler& callBack, const eng::Handler& refused = {});
    void SellItem(int32_t id, int16_t count, const eng::Handler& callBack, const eng::Handler& refused = {});
    // One 11011 per pair, each sent when the previous 20008 arrived; the callback runs once at the
    // end, with no argument when all were sold, or with the number sold (int) when a refusal
    // ended the chain. The lists must be of equal length.
    void SellItem_Ex(std::vector<int32_t> idList, std::vector<int16_t> countList, const eng::Handler& callBack);

    // Makes sure fresh records of the players are cached, then runs callBack.
    void FindPlayerInfo(const eng::Handler& callBack, const std::vector<int32_t>& fids);
    // The cached record of fid whatever its age; null when none.
    std::shared_ptr<ShowData> GetPlayerInfo(int32_t fid) const;

    // ---- handlers
    void Net20008_CallBack(const eng::Objs& objs);
    void Net20008_Refused(const eng::Objs& objs);
    void Net20008_CallBack_Ex1(const eng::Objs& objs);
    void Net20008_CallBack_Ex(const eng::Objs& objs);
    void Net23002_CallBack(const eng::Objs& objs);
    void Net25001_CallBack(const eng::Objs& objs);
    void Net30000_CallBack(const eng::Objs& objs);
    void Net30002_CallBack(const eng::Objs& objs);

    // One chat line as the server sends it: its channel and players, the first with the voice or
    // the text.
    struct ChatLine {
        int32_t channel = 0;
        std::vector<std::shared_ptr<ChatData>> persons;
    };
    // Reads one chat line from rp, changing nothing (the login chat log reads all its lines first).
    static ChatLine ReadChatLine(ReceiveParse& rp);
    // Delivers a line read: the recent partners, the chat history and the chat windows.
    static void TellChatLine(const ChatLine& line);
    // One chat line read from rp and delivered.
    static void Net25001One(ReceiveParse& rp) { TellChatLine(ReadChatLine(rp)); }
    // The recent-partner list ("id@" each, most recent first) with partner in front: each id once,
    // at most MaxRecentPartners, pieces that are no number left out.
    static std::string RecentPartners(std::string_view list, int32_t partner);
    // Reads the placard's fields and delivers the broadcast text.
    void ParseNet30002(ReceiveParse& rp, int32_t id);

    // ---- broadcast name builders (a missing table row throws: the broadcast is then dropped)
    static std::string changePlayerName(const std::string& name);
    static std::string changeMonsterName(int32_t monsterID);
    static std::string changeHeroName(int32_t heroID);
    static std::string changeItemName(int32_t itemID);
    static std::string changeFindBoxName(int32_t passID);
    static std::string changeBossName(int32_t bossID, int32_t difficult);
    static std::string changeItems(const RewardData& reward);

    // Title of the failure report of a broadcast.
    static constexpr const char* BroadcastErrorTitle = "公告协议解析错误";

protected:
    void Awake() override;

private:
    void Analysis2008();
    void Send20008(int16_t requestId, uint8_t type, void (MessageControl::*handler)(const eng::Objs&));
    void SendNextSale();
    void Net20008_Refused_Ex(const eng::Objs& objs);
    void RunCallBack(eng::Handler& stored);

    static inline eng::Ref<MessageControl> _instance;
};

} // namespace Devozaz
