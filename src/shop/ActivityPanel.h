#pragma once
// The welfare window: eight tabs of rewards collected without paying or after a one-time purchase
// (daily sign-in, login days, meals, the growth fund, month and year cards, the wish pool, and its
// own copies of the lucky wheel and the slot machine). The welfare state lives for the whole run:
// the world's entry, the day change and the fund purchase load it, its replies redraw the pages
// and the main screen's welfare dot and online icon also while the window is hidden.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/shop/PayPanel.h"

namespace Devozaz {

class RewardData;
class LuckMachine;

class ActivityPanel : public UIBase<ActivityPanel> {
public:
    static constexpr const char* TemplateName = "ActivityPanel";
    static constexpr int16_t CM_EVENT = 16000;
    static constexpr int16_t SM_EVENT_INFO = 26000;
    static constexpr int16_t CM_EVENT_GET = 16001;
    static constexpr int16_t SM_EVENT_REWARD = 26001;
    static constexpr int16_t CM_FUND = 16010;
    static constexpr int16_t SM_FUND_INFO = 26010;
    static constexpr int16_t CM_FUND_BUY = 16011;
    static constexpr int16_t CM_FUND_RECEIVE = 16012;
    static constexpr int16_t CM_MONTH_VIP_RECEIVE = 17220;
    static constexpr int16_t CM_WISH_SHOP = 16700;
    static constexpr int16_t SM_WISH_SHOP_INFO = 26700;
    static constexpr int16_t CM_WISH_SHOP_BUY = 16701;
    static constexpr int16_t SM_WISH_SHOP_BUY_INFO = 26701;
    static constexpr int16_t CM_WISH_SHOP_RECEIVE = 16702;
    static constexpr int16_t CM_VIP_INFO = 17200;
    static constexpr int16_t SM_VIP_INFO = 27200;
    static constexpr int16_t CM_ONE_INFO = 17400;
    static constexpr int16_t SM_ONE_INFO = 27400;
    static constexpr int16_t FundBought = 30001;
    static constexpr int16_t ItemResult = 21003;
    static constexpr int32_t Tabs = 8;

    // ---- the state's requests and replies
    // Asks for the events, the growth fund and the wishes.
    static void GetActivity();
    static void GetInfo(const eng::Objs& objs);
    static void GetFundCallBack(const eng::Objs& objs);
    static void GetWishInfo(const eng::Objs& objs);
    // The day tick: the state again, once a player is logged in.
    static void RefreshJudge(const eng::Objs& objs);
    // Claims the reward of kind awardIndex; the reply shows it and moves that kind on.
    static void GetAward();
    static void GetAwardCallBack(const eng::Objs& objs);

    // ---- opening and the tabs
    // Opens on tab index.
    static void ButtonOpen(int index);
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    // A tab toggle: the clicked toggle's name is the tab.
    void ChooseTable();
    void RefreshTable(int32_t index);
    void RefreshTexture(const eng::Objs& objs);
    static void OpenWhy();
    // The pages' static contents from the tables, and their redraw from the state.
    static void InitUI();
    static void Refresh();
    // The main screen's welfare dot.
    static void RefreshRed();

    // ---- daily, login, meals, online
    static void RefreshDay();
    static void GetDay();
    static void RefreshLogin();
    static void GetLogin();
    static void RefreshEat();
    static void Eat();
    static void EatJudge(const eng::Objs& objs);
    // The main screen's online icon: shown while a gift is left, marked once it can be claimed,
    // else counting down to it.
    static void RefreshOnline();
    // The second tick: keeps the online icon's countdown running; with no gift left it takes
    // itself off until the next AddTimeEvent.
    static void OnlineJudge(const eng::Objs& objs);
    static void GetOnline();
    // Its online-gift second tick and meal minute tick, while the main screen is open.
    static void AddTimeEvent();
    static void RemoveTimeEvent();

    // ---- the growth fund and the cards
    static void FundLevelUP();
    static void RefreshFund();
    static void ClickBuyFund();
    static void BuyOpen(bool yes);
    static void BuyFundCallBack(const eng::Objs& objs);
    // A fund cell's claim button; cell is named by its number.
    static void GetFund(eng::GameObject* cell);
    static void RefreshMonthVIP();
    static void ButtonReceiveMonthReward(const std::string& card);
    static void GetMonthRewardCallBack(const eng::Objs& objs);
    static void ButtonOpenVIP();

    // ---- the wish pool
    static void RefreshWish();
    static void OpenWishItem();
    static void SendWishItem(bool yes);
    static void BuyWishResult(const eng::Objs& objs);
    static void GetWish();
    static void GetWishResult(const eng::Objs& objs);
    // The wish token's template id (constant row 146).
    static int32_t WishToken();

    // ---- the wheel and the slot machine of pages 6 and 7
    void GetOneInfo(int32_t aid);
    void RefreshOneData(const eng::Objs& objs);
    // Reads only the blocks of modes 14 and 5 into this window's copy; answers the mode.
    static int32_t OneParse(int32_t mode, ReceiveParse& rp, PayProgress& into);
    void Refresh(int32_t mode);
    void GetVipInfo();
    void RefreshVipData(const eng::Objs& objs);
    // Toggles 6 and 7 shown exactly while the wheel's and the slot's events run.
    static void ShowLabaBtn();
    void SpinOver(const eng::Objs& objs);
    LuckMachine* luck() const;

    // The page of tab i, and an object under it.
    eng::GameObject* Page(int32_t i) const;
    eng::GameObject* Find(int32_t page, std::string_view path) const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

    // ---- layout
    std::array<eng::Ref<eng::ui::Texture>, 4> backs;
    eng::Ref<eng::ui::Texture> back2;
    eng::Ref<eng::GameObject> tableGrid, table;
    eng::Ref<LuckMachine> luckMachine;
    std::vector<eng::Ref<eng::GameObject>> wishGetRoot;

    // The tab last asked for, -1 for none.
    static inline int lastIndex = -1;
    static inline int32_t nowChoose = -1;
    // Which reward the pending claim is for: 1 daily, 2 online, 3 login, 4 meal, 5 fund.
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
    // ---- the growth fund and the cards
    static inline bool hasBuy = false;
    static inline bool getMoney = false; // a fund reward to claim, or the fund invites a purchase
    static inline std::vector<int32_t> fundReceiveLevelList;
    static inline int32_t fundClickLevel = 0, fundPrice = 0, fundVip = 0;
    static inline uint8_t mouthRewardType = 0;
    // ---- the wish pool: slots' item template ids and stack sizes, the winnings not collected
    static inline std::vector<int32_t> wishPoolItem;
    static inline std::vector<int32_t> wishPoolNum;
    static inline bool canGetWish = false;
    static inline std::shared_ptr<RewardData> wishGet;
    static inline int32_t itemNum = 0;
    static inline std::string itemName;
    static inline uint8_t saveBuyWishIndex = 0;
    // ---- this window's copy of the wheel's and the slot's progress
    static inline PayProgress luckState;
    static inline int32_t nowMode = 0;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Devozaz
