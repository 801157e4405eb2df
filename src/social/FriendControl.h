#pragma once
// FriendControl: the one friend manager of the run. It keeps the player's four friend lists in the
// player record (friends, incoming requests, recommendations, recent private-talk partners), asks
// the server for them, answers requests, deletes friends, gives and takes energy, applies the
// server's friend notices and keeps the recent partners in the settings store.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handler.h"
#include "src/data/FeatureRecords.h"

namespace Devozaz {

class ReceiveParse;

class FriendControl {
public:
    static constexpr int16_t CM_FRIEND_LIST = 14500;
    static constexpr int16_t SM_FRIEND_LIST = 24500;
    static constexpr int16_t SM_FRIEND_COMMON_LIST = 24501;
    static constexpr int16_t CM_FRIEND_ADD_REQUEST = 14501;
    static constexpr int16_t CM_FRIEND_ADD_RESPONSE = 14502;
    static constexpr int16_t CM_FRIEND_DELETE = 14503;
    static constexpr int16_t CM_FRIEND_RECEIVE = 14504;
    static constexpr int16_t CM_FRIEND_SEND = 14505;
    static constexpr int16_t CM_FRIEND_SEND_RECEIVE_ALL = 14506;
    // Recent partners kept, in the settings store and in oldTalklist.
    static constexpr size_t MaxOldTalk = 20;

    // Made once by the window registry: registers the notice handler with the save flag, so that
    // it survives every reconnect (registering it again adds nothing).
    static void Create();

    // ---- list requests (each with the waiting indicator)
    static void GetFriendList();         // 14500 kind 0 -> 24500
    static void GetFriendAskList();      // 14500 kind 1 -> 24503
    static void GetFriendCommonList();   // 14500 kind 2 -> 24504
    static void GetFriendCommonNewList(); // 14500 kind 3 -> 24504
    static void Net24500_CallBack(const eng::Objs& args);
    static void Net24503_CallBack(const eng::Objs& args);
    static void Net24504_CallBack(const eng::Objs& args);
    // Reads a friend list body into the player's takes left and friends; a body that does not read
    // whole changes neither. False when refused (logged).
    static bool ReceiveFriend(ReceiveParse& rp);

    // ---- answers, deletion, energy
    // 14502: the ids of fds and the answer (1 accept, 0 refuse).
    static void AddFriend(const std::vector<std::shared_ptr<FriendData>>& fds, bool yes);
    static void Net30001_CallBack(const eng::Objs& args);
    static void RemoveFriend(int32_t id);
    static void DeleteFriend(const eng::Objs& args);
    static void RemoveFriendSuccess();
    // 14506, answered by the notice 106.
    static void AutoPutAndGet();
    // The friend notices (codes 101 to 106) of push 30000.
    static void Net30000_CallBack(const eng::Objs& args);

    // ---- recent partners ("nearTalk" + own id: "id@" each, most recent first)
    static std::string OldTalkKey();
    // Rebuilds friendOldTalkList from the store, asking for the partners' information.
    static void GetOldTalkList();
    static void OldTalkInfo_CallBack(const eng::Objs& args);
    // The stored text read into distinct ids, in order, at most MaxOldTalk.
    static std::vector<int32_t> ParseOldTalk(std::string_view text);
    // Ids as stored: each followed by "@".
    static std::string JoinOldTalk(const std::vector<int32_t>& ids);

    static inline std::vector<int32_t> oldTalklist;
    static inline int32_t removeID = 0;
    // A give-and-take-all is pending; cleared by the next notice 106.
    static inline bool isAll = false;
};

} // namespace Devozaz
