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
    // Its online-gift second tick and meal minute tick, while the main screen is open.
    static void AddTimeEvent();
    static void RemoveTimeEvent();
    // The second tick: keeps the online icon's countdown running; with no gift left it takes
    // itself off until the next AddTimeEvent.
    static void OnlineJudge(const eng::Objs& objs);
    // The minute tick: a meal can be taken inside a meal window, once per window.
    static void EatJudge(const eng::Objs& objs);
    // The main screen's online icon: shown while a gift is left, marked once it can be claimed,
    // else counting down to it.
    static void RefreshOnline();
    static void ButtonOpen(int index);
    // The tab last asked for, -1 for none.
    static inline int lastIndex = -1;
    // Claims the online gift.
    static void GetOnline();
    // Claims the reward of kind awardIndex; the reply shows it and moves that kind on.
    static void GetAward();
    static void GetAwardCallBack(const eng::Objs& objs);
    static constexpr int16_t CM_EVENT_GET = 16001;
    static constexpr int16_t SM_EVENT_REWARD = 26001;
    static inline uint8_t awardIndex = 0;

    // ---- the welfare state; a kind a reply does not mention keeps its state
    static inline bool hasDay = false, getDay = false;
    static inline int32_t indexDay = 0; // current sign-in day, 1-based
    static inline bool hasLogin = false, getLogin = false;
    static inline int32_t indexLogin = 0;
    static inline bool hasOnline = false;
    static inline int32_t indexOnline = 0; // current online step
    static inline int32_t timeOnline = 0;  // seconds since start when the step can be claimed
    static inline int32_t nowIndexOnline = 0; // the step the icon was last drawn for
    static inline bool hasEat = false;
    static inline double eatLast = 0; // seconds since start before which no meal opens again
    // The meal windows, seconds of the server's day: window i is [begin i, end i).
    static inline std::vector<int32_t> beginEatTime, endEatTime;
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
