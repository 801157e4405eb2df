#pragma once
// GameUIInviteFriend: the friend invitation list; a stand-in until the friends window is built.
// Choosing a friend calls callBack with him.
#include <functional>

#include "src/data/FeatureRecords.h"

namespace Devozaz {

class GameUIInviteFriend {
public:
    static inline std::function<void(const FriendData&)> callBack;
    static void ButtonOpen();
};

} // namespace Devozaz
