#pragma once
// The welfare window: a stand-in until the operating events are built. It keeps the welfare state
// the world's entry loads (the daily, online, login and meal rewards, the growth fund, the wish
// pool) and lights the main screen's welfare dot from it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handler.h"

namespace Devozaz {

class RewardData;

class ActivityPanel {
public:
    static constexpr int16_t CM_EVENT = 16000;
    static constexpr int16_t SM_EVENT_INFO = 26000;
    static constexpr int16_t CM_FUND = 16010;
    static constexpr int16_t SM_FUND_INFO = 26010;
    static constexpr int16_t CM_WISH_SHOP = 16700;
    static constexpr int16_t SM_WISH_SHOP_INFO = 26700;

    // Asks for the events, the growth fund and the wishes.
    static void GetActivity();
    // The welfare state, the fund and the wish pool replies.
    static void GetInfo(const eng::Objs& objs);
    static void GetFundCallBack(const eng::Objs& objs);
    static void GetWishInfo(const eng::Objs& objs);
    // The growth fund's level rewards.
    static void FundLevelUP();
    // The main screen's welfare dot.
    static void RefreshRed();
    // Its online-gift second tick and meal minute tick.
    static void AddTimeEvent();
    static void RemoveTimeEvent();
    static void ButtonOpen(int index);
    // The tab last asked for, -1 for none.
    static inline int lastIndex = -1;
    static void GetOnline();

    // ---- the welfare state; a kind a reply does not mention keeps its state
    static inline bool hasDay = false, getDay = false;
    static inline int32_t indexDay = 0; // current sign-in day, 1-based
    static inline bool hasLogin = false, getLogin = false;
    static inline int32_t indexLogin = 0;
    static inline bool hasOnline = false;
    static inline int32_t indexOnline = 0; // current online step
    static inline int32_t timeOnline = 0;  // seconds since start when the step can be claimed
    static inline bool hasEat = false;
    // ---- the growth fund
    static inline bool hasBuy = false;
    static inline bool getMoney = false; // a fund reward to claim, or the fund invites a purchase
    static inline std::vector<int32_t> fundReceiveLevelList;
    // ---- the wish pool: slots' item template ids and stack sizes, the winnings not collected
    static inline std::vector<int32_t> wishPoolItem;
    static inline std::vector<int32_t> wishPoolNum;
    static inline bool canGetWish = false;
    static inline std::shared_ptr<RewardData> wishGet;
};

} // namespace Devozaz
