#include "src/social/FriendControl.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/UIManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/social/ChatManger.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/GameUIFriend.h"

namespace Devozaz {
namespace {

// Bytes of the smallest friend entry (empty name, online) with its two gift bytes.
constexpr int32_t FriendBytes = 4 + 2 + 1 + 4 + 1 + 1 + 1 + 4 + 1 + 1 + 1 + 1;

struct FriendList {
    int32_t takesLeft = 0;
    std::vector<std::shared_ptr<FriendData>> friends;
};

// One entry: after the look hero is read the look comes from the hero table; the country sent
// last replaces the table's. Whether the player is online is given back: it decides the fields
// that follow.
std::shared_ptr<FriendData> ReadEntry(ReceiveParse& rp, bool& online) {
    auto f = std::make_shared<FriendData>();
    f->id = rp.getInt();
    f->name = rp.getString();
    f->level = rp.getByte();
    f->SetRid(rp.getInt());
    f->GetHeroData();
    f->star = rp.getByte();
    f->wake = rp.getByte();
    f->vip = rp.getByte();
    f->allPower = rp.getInt();
    online = rp.getByte() == 1;
    f->country = static_cast<CountryType>(rp.getByte());
    return f;
}

std::optional<FriendList> ReadFriends(ReceiveParse& rp, std::string& error) {
    FriendList list;
    try {
        list.takesLeft = rp.getByte();
        const int32_t n = rp.CheckCount(rp.getByte(), FriendBytes);
        list.friends.reserve(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) {
            bool online = false;
            std::shared_ptr<FriendData> f = ReadEntry(rp, online);
            // The last time online and the energy gifts are the friends window's to show; they are
            // read past, not kept, while that window is not built.
            if (!online) rp.getLong();
            rp.getByte(); // given
            if (rp.getByte() == 1) rp.getByte(); // received, and its amount
            list.friends.push_back(std::move(f));
        }
    } catch (const FrameReadError& e) {
        error = e.what();
        return std::nullopt;
    }
    // A field read from the zero tail behind the body means the list was cut short.
    if (rp.ReadPastBody()) {
        error = "the list runs past the body";
        return std::nullopt;
    }
    return list;
}

} // namespace

void FriendControl::Create() {
    if (NetWorkManager* net = NetWorkManager::instance())
        net->AddEvent(NetData::SM_NOTICTION, eng::Handler(&FriendControl::Net30000_CallBack), true);
}

void FriendControl::GetFriendList() {
    SendPackage p(CM_FRIEND_LIST);
    p.addByte(0);
    p.Send(SM_FRIEND_LIST, eng::Handler(&FriendControl::Net24500_CallBack), true);
}

void FriendControl::Net24500_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_FRIEND_LIST, eng::Handler(&FriendControl::Net24500_CallBack));
    if (std::shared_ptr<ReceiveParse> rp = net->GetReceive(); rp && ReceiveFriend(*rp)) GameUIFriend::RefreshList();
}

bool FriendControl::ReceiveFriend(ReceiveParse& rp) {
    PlayerData* player = NetData::playerData.get();
    if (!player) return false;
    std::string error;
    std::optional<FriendList> list = ReadFriends(rp, error);
    if (!list) {
        eng::Log::Error("friend list refused, no friend changed: " + error);
        return false;
    }
    player->friendGetNum = list->takesLeft;
    player->friendList = std::move(list->friends);
    return true;
}

void FriendControl::Net30000_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    PlayerData* player = NetData::playerData.get();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp || !player) return;
    ChatManger* chat = ChatManger::instance.get();
    auto& friends = player->friendList;
    const int16_t code = rp->getShort();
    switch (code) {
    case 101: {
        const int32_t id = rp->getInt();
        if (!player->IsMyFriend(id)) {
            auto added = std::make_shared<FriendData>();
            added->id = id;
            friends.push_back(std::move(added));
        }
        if (chat) chat->isFriendRed = true;
        auto& requests = player->friendRequestList;
        if (auto it = std::find_if(requests.begin(), requests.end(), [id](const auto& r) { return r && r->id == id; });
            it != requests.end())
            requests.erase(it);
        break;
    }
    case 102: {
        const int32_t id = rp->getInt();
        std::erase_if(friends, [id](const auto& f) { return f && f->id == id; });
        break;
    }
    case 103: // a friend's gift: kept by the friends window, which is not built
        break;
    case 105:
        if (chat) chat->isRequestRed = true;
        break;
    case 106:
        // No give-and-take-all is ever pending here: the window that sends it is not built.
        player->friendGetNum = rp->getByte();
        break;
    default:
        GameUIFriend::RefreshRed();
        return;
    }
    if (UIManager* ui = UIManager::existing()) ui->DoEvent(UIManager::MessageInfo::FriendRed, {std::any(int32_t{code})});
    GameUIFriend::RefreshRed();
}

} // namespace Devozaz
