#pragma once
// FriendControl: the one friend manager of the run, a stand-in until friends are built. It reads
// the friend list into the player record (the co-op invitation and the friend checks look friends
// up there) and applies the server's friend notices to it. What only the friends window shows
// (online state, last time online, energy gifts) is not kept while that window is not built.
#include <cstdint>
#include <vector>

#include "engine/core/Handler.h"

namespace Devozaz {

class ReceiveParse;

class FriendControl {
public:
    static constexpr int16_t CM_FRIEND_LIST = 14500;
    static constexpr int16_t SM_FRIEND_LIST = 24500;
    static constexpr int16_t SM_FRIEND_COMMON_LIST = 24501;

    // Made once by the window registry: registers the notice handler with the save flag, so that
    // it survives every reconnect (registering it again adds nothing).
    static void Create();
    // Asks for the friend list (14500 kind 0).
    static void GetFriendList();
    static void Net24500_CallBack(const eng::Objs& args);
    // Reads a friend list body into the player's takes left and friends; a body that does not read
    // whole changes neither. False when refused (logged).
    static bool ReceiveFriend(ReceiveParse& rp);
    // The friend notices (codes 101 to 106) of push 30000.
    static void Net30000_CallBack(const eng::Objs& args);

    // Ids of recent private-talk partners; empty until the recent tab is built.
    static inline std::vector<int32_t> oldTalklist;
};

} // namespace Devozaz
