/*
 * Sends the friend requests and applies the replies and notices to the player's friend lists, then
 * refreshes the friend window. Each list request registers a one-reply callback, which takes
 * itself off through Reply, parses the package completely and only then replaces the player's
 * list. Notices instead come through one lasting handler set up by Create, which patches single
 * entries. The recent chat partners are kept as saved ids and filled in from the friend list or
 * from looked-up player info. removeID and isAll carry a request's context over to its reply.
 */
#include "src/social/FriendControl.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/social/GameUIFriend.h"
#include "src/social/GameUIFriendInfo.h"

namespace Devozaz {
namespace {

// The newer list replies, as the friend data manager names them.
const int16_t SM_FRIEND_REQUEST_LIST_NEW = FriendDataManager().SM_FRIEND_REQUEST_LIST_NEW;
// Both kinds of recommendation request, 2 and 3, are answered under this id.
const int16_t SM_FRIEND_PROPOSE_LIST_NEW = FriendDataManager().SM_FRIEND_PROPOSE_LIST_NEW;

// Bytes of the smallest entry (empty name, online).
constexpr int32_t EntryBytes = 4 + 2 + 1 + 4 + 1 + 1 + 1 + 4 + 1 + 1;
// With the two gift bytes of the friend list.
constexpr int32_t FriendBytes = EntryBytes + 2;

using List = std::vector<std::shared_ptr<FriendData>>;

// Holds a parsed reply until it is known to be complete, so the player's own data stays untouched
// by a bad one.
struct FriendList {
    int32_t takesLeft = 0;
    List friends;
};

// Takes a one-reply callback off its message id and fetches the package that arrived. The handler
// passed must wrap the same function that was given to Send. Null means there is no network
// manager.
std::shared_ptr<ReceiveParse> Reply(int16_t id, const eng::Handler& handler) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return nullptr;
    net->RemoveEvent(id, handler);
    return net->GetReceive();
}

std::optional<FriendList> ReadFriends(ReceiveParse& rp, std::string& error) {
    FriendList list;
    try {
        list.takesLeft = rp.getByte();
        // The size passed is the smallest possible friend entry: 20 bytes plus the two gift bytes,
        // 22.
        const int32_t n = rp.CheckCount(rp.getByte(), FriendBytes);
        list.friends.reserve(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) {
            std::shared_ptr<FriendData> f = FriendData::Parse(rp);
            // The last time is in the package only for an offline friend; reading it for an online
            // one would shift every field after it.
            if (!f->isOnline) f->lastTime = rp.getLong();
            f->isPut = rp.getByte() == 1;
            f->isGet = rp.getByte() == 1;
            // The amount follows only when a gift is waiting, which is why FriendBytes does not
            // count it.
            if (f->isGet) f->getNum = rp.getByte();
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

// The entries of a request or recommendation list, each with its last time when offline.
std::optional<List> ReadEntries(ReceiveParse& rp, const char* what) {
    List list;
    try {
        const int32_t n = rp.CheckCount(rp.getByte(), EntryBytes);
        list.reserve(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) {
            std::shared_ptr<FriendData> f = FriendData::Parse(rp);
            if (!f->isOnline) f->lastTime = rp.getLong();
            list.push_back(std::move(f));
        }
        // Thrown into the catch below, so a list that was cut short is logged and refused in the
        // same way as a failed read.
        if (rp.ReadPastBody()) throw FrameReadError("the list runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string(what) + " refused, nothing changed: " + e.what());
        return std::nullopt;
    }
    return list;
}

// The kind byte picks the list: 0 friends, 1 requests, 2 and 3 recommendations. It must be paired
// with the reply id and the callback that belong to that list.
void ListRequest(uint8_t kind, int16_t reply, const eng::Handler& handler) {
    SendPackage p(FriendControl::CM_FRIEND_LIST);
    p.addByte(kind);
    p.Send(reply, handler, true);
}

} // namespace

// Net30000_CallBack never removes itself, unlike the reply callbacks, so this one registration
// serves all later notices.
void FriendControl::Create() {
    if (NetWorkManager* net = NetWorkManager::instance())
        net->AddEvent(NetData::SM_NOTICTION, eng::Handler(&FriendControl::Net30000_CallBack), true);
}

void FriendControl::GetFriendList() { ListRequest(0, SM_FRIEND_LIST, eng::Handler(&FriendControl::Net24500_CallBack)); }

void FriendControl::GetFriendAskList() {
    ListRequest(1, SM_FRIEND_REQUEST_LIST_NEW, eng::Handler(&FriendControl::Net24503_CallBack));
}

void FriendControl::GetFriendCommonList() {
    ListRequest(2, SM_FRIEND_PROPOSE_LIST_NEW, eng::Handler(&FriendControl::Net24504_CallBack));
}

// Shares reply id and callback with GetFriendCommonList, so whichever reply arrives replaces the
// whole recommendation list.
void FriendControl::GetFriendCommonNewList() {
    ListRequest(3, SM_FRIEND_PROPOSE_LIST_NEW, eng::Handler(&FriendControl::Net24504_CallBack));
}

void FriendControl::Net24500_CallBack(const eng::Objs&) {
    if (std::shared_ptr<ReceiveParse> rp = Reply(SM_FRIEND_LIST, eng::Handler(&FriendControl::Net24500_CallBack));
        rp && ReceiveFriend(*rp))
        GameUIFriend::RefreshList();
}

// Replaces the list and the number of takes left together, and only after the whole package was
// read. False means nothing was changed, and the caller then skips the refresh.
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

void FriendControl::Net24503_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp =
        Reply(SM_FRIEND_REQUEST_LIST_NEW, eng::Handler(&FriendControl::Net24503_CallBack));
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    std::optional<List> entries = ReadEntries(*rp, "friend requests");
    if (!entries) return;
    // Cleared only after the entries were read, so a refused package leaves the earlier requests
    // in place.
    player->friendRequestList.clear();
    for (std::shared_ptr<FriendData>& f : *entries) {
        if (player->IsMyFriend(f->id)) {
            eng::Log::Info("friend request of a friend left out: " + std::to_string(f->id));
            continue;
        }
        player->friendRequestList.push_back(std::move(f));
    }
    // Judged by the filtered list: if every request came from someone who is already a friend, the
    // red dot goes out.
    if (ChatManger* chat = ChatManger::instance.get()) chat->isRequestRed = !player->friendRequestList.empty();
    GameUIFriend::RefreshList();
}

void FriendControl::Net24504_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp =
        Reply(SM_FRIEND_PROPOSE_LIST_NEW, eng::Handler(&FriendControl::Net24504_CallBack));
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    std::optional<List> entries = ReadEntries(*rp, "friend recommendations");
    if (!entries) return;
    player->friendRecommendList.clear();
    // Players who are friends already are dropped here, so the shown list can be shorter than the
    // one received.
    for (std::shared_ptr<FriendData>& f : *entries)
        if (!player->IsMyFriend(f->id)) player->friendRecommendList.push_back(std::move(f));
    GameUIFriend::RefreshList();
}

// Answers several requests with one yes or no. The player's lists are not changed here; a new
// friend is added by notice 101.
void FriendControl::AddFriend(const List& fds, bool yes) {
    // The count travels in one byte: of 300 requests the first 255 are sent and 45 stay
    // unanswered.
    const size_t n = std::min<size_t>(fds.size(), 255);
    if (n < fds.size()) eng::Log::Error("answered " + std::to_string(fds.size()) + " friend requests at once; the first 255 go");
    SendPackage p(CM_FRIEND_ADD_RESPONSE);
    p.addByte(static_cast<uint8_t>(n));
    // A null entry is sent as id 0 rather than skipped, so that the number of ids matches the
    // count already written.
    for (size_t k = 0; k < n; ++k) p.addInt(fds[k] ? fds[k]->id : 0);
    p.addByte(yes ? 1 : 0);
    p.Send(NetData::SM_RIGHT, eng::Handler(&FriendControl::Net30001_CallBack), true);
}

void FriendControl::Net30001_CallBack(const eng::Objs&) {
    // The package itself is not needed; the call is made to take the handler off.
    Reply(NetData::SM_RIGHT, eng::Handler(&FriendControl::Net30001_CallBack));
    GameUIFriend::RefreshList();
}

void FriendControl::RemoveFriend(int32_t id) {
    // DeleteFriend reads no id from its reply, so the id has to be kept here, before the request
    // goes out.
    removeID = id;
    SendPackage p(CM_FRIEND_DELETE);
    p.addInt(id);
    p.Send(NetData::SM_RIGHT, eng::Handler(&FriendControl::DeleteFriend), true);
}

void FriendControl::DeleteFriend(const eng::Objs&) {
    Reply(NetData::SM_RIGHT, eng::Handler(&FriendControl::DeleteFriend));
    GameUIFriend::ClosePrivateChatOn(removeID);
    GameUIFriendInfo::Close();
    RemoveFriendSuccess();
    // Passes 102, the code of the notice for a removed friend, so listeners see the same value
    // whichever side ended the friendship.
    if (UIManager* ui = UIManager::existing()) ui->DoEvent(UIManager::MessageInfo::FriendRed, {std::any(int32_t{102})});
    DevozazTools::ShowHead(20024, false);
}

// Null entries stay in the list, and without player data nothing happens.
void FriendControl::RemoveFriendSuccess() {
    if (PlayerData* player = NetData::playerData.get())
        std::erase_if(player->friendList, [](const auto& f) { return f && f->id == removeID; });
}

void FriendControl::AutoPutAndGet() {
    // Marks the next 106 notice as the answer to this request, so that its handler also refreshes
    // the energy display.
    isAll = true;
    SendPackage p(CM_FRIEND_SEND_RECEIVE_ALL);
    // The saved notice handler takes the 106; the dispatcher keeps it once.
    p.Send(NetData::SM_NOTICTION, eng::Handler(&FriendControl::Net30000_CallBack), true);
}

// Each notice starts with a short code that decides which fields follow, so every case must read
// its own fields in order. Cases that break go on to the FriendRed event; an unknown code only
// refreshes the red dots.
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
        // A repeated notice adds no second entry. The new one holds just the id; the other fields
        // keep their defaults until the friend list is fetched again.
        if (!player->IsMyFriend(id)) {
            auto added = std::make_shared<FriendData>();
            added->id = id;
            friends.push_back(std::move(added));
        }
        if (chat) chat->isFriendRed = true;
        auto& requests = player->friendRequestList;
        // The request has been settled by the friendship, so it must not stay open for an answer.
        if (auto it = std::find_if(requests.begin(), requests.end(), [id](const auto& r) { return r && r->id == id; });
            it != requests.end())
            requests.erase(it);
        break;
    }
    case 102: {
        const int32_t id = rp->getInt();
        std::erase_if(friends, [id](const auto& f) { return f && f->id == id; });
        GameUIFriend::ClosePrivateChatOn(id);
        break;
    }
    case 103: {
        const int32_t id = rp->getInt();
        const uint8_t amount = rp->getByte();
        // A gift from an id that is not in the friend list is ignored.
        if (std::shared_ptr<FriendData> f = player->GetFriend(id)) {
            f->isGet = true;
            f->getNum = amount;
        }
        break;
    }
    case 105:
        // Only the red dot is set; the requests themselves arrive through GetFriendAskList.
        if (chat) chat->isRequestRed = true;
        break;
    case 106:
        player->friendGetNum = rp->getByte();
        GameUIFriend::RefreshHaveNum();
        // The flag is cleared at once, so later 106 notices update the number of takes without
        // refreshing the energy.
        if (isAll) {
            isAll = false;
            if (MessageControl* mc = MessageControl::instance()) mc->RefreshRes(ResType::Energy, {});
        }
        break;
    default:
        GameUIFriend::RefreshRed();
        return;
    }
    // The code is widened explicitly because std::any keeps the exact type: a listener casting to
    // int32_t would fail on an int16_t.
    if (UIManager* ui = UIManager::existing()) ui->DoEvent(UIManager::MessageInfo::FriendRed, {std::any(int32_t{code})});
    GameUIFriend::RefreshRed();
}

// ---- recent partners

std::string FriendControl::OldTalkKey() {
    // The player's id is part of the key, so several players on one device keep separate partner
    // lists.
    const PlayerData* player = NetData::playerData.get();
    return "nearTalk" + std::to_string(player ? player->id : 0);
}

// Keeps the saved order and drops pieces that are no number as well as repeated ids: "12@x@12@7"
// gives 12 and 7.
std::vector<int32_t> FriendControl::ParseOldTalk(std::string_view text) {
    std::vector<int32_t> ids;
    for (const std::string& piece : eng::Split(text, '@', true)) {
        // Tested against the accepted ids, so bad or repeated pieces do not use up places.
        if (ids.size() >= MaxOldTalk) break;
        std::optional<int32_t> id = eng::ParseInt(piece);
        if (id && std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    }
    return ids;
}

// Writes an "@" after every id, the last one included: 12 and 7 become "12@7@".
std::string FriendControl::JoinOldTalk(const std::vector<int32_t>& ids) {
    std::string out;
    for (int32_t id : ids) out.append(std::to_string(id)).push_back('@');
    return out;
}

void FriendControl::GetOldTalkList() {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    // Both lists are emptied before the saved text is looked up, so a player without one does not
    // see partners from an earlier call.
    player->friendOldTalkList.clear();
    oldTalklist.clear();
    const std::string key = OldTalkKey();
    if (!SaveManager::ContainString(key)) return;
    oldTalklist = ParseOldTalk(SaveManager::LoadString(key));
    if (oldTalklist.empty()) return;
    // Writes the parsed list back, so repeated, unreadable and surplus entries disappear from the
    // saved text too.
    SaveManager::Save(key, JoinOldTalk(oldTalklist));
    if (MessageControl* mc = MessageControl::instance())
        mc->FindPlayerInfo(eng::Handler(&FriendControl::OldTalkInfo_CallBack), oldTalklist);
}

// Builds the shown list in the order of oldTalklist. Without a MessageControl only partners who
// are friends appear.
void FriendControl::OldTalkInfo_CallBack(const eng::Objs&) {
    PlayerData* player = NetData::playerData.get();
    MessageControl* mc = MessageControl::instance();
    if (!player) return;
    // Cleared again because this callback appends; a second reply would otherwise list every
    // partner twice.
    player->friendOldTalkList.clear();
    for (int32_t id : oldTalklist) {
        // A friend's existing record is used directly, and looked-up info is needed only for the
        // others.
        if (std::shared_ptr<FriendData> f = player->GetFriend(id)) {
            player->friendOldTalkList.push_back(std::move(f));
            continue;
        }
        std::shared_ptr<ShowData> info = mc ? mc->GetPlayerInfo(id) : nullptr;
        // A partner without info is left out of the window, but the id stays in oldTalklist and in
        // the saved text.
        if (!info) continue;
        auto f = std::make_shared<FriendData>();
        f->allPower = info->allPower;
        f->icon = info->icon;
        f->id = info->id;
        f->isOnline = info->online;
        f->level = info->level;
        f->name = info->name;
        f->SetRid(info->initRid);
        f->vip = info->vip;
        player->friendOldTalkList.push_back(std::move(f));
    }
    GameUIFriend::RefreshList();
}

} // namespace Devozaz
