#pragma once
// One entry of an operating event and one row of a ranking event, as the server describes them.
// The client holds no event table of its own: every step of an event arrives as one entry.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Devozaz {

class RewardData;

// The main-screen buttons an operating event is entered from.
enum class EnterPannel : int32_t { EnterPannelNormal = 1, EnterPannelDay7 = 2, EnterPannelFirstPay = 3 };

// The layout of an event's tab.
enum class OAPannelType : int32_t {
    OAPannelTypeNormal = 1,   // claim list
    OAPannelTypeDiscount = 2, // packs bought with Money
    OAPannelTypeExchange = 3, // exchanges that cost items and resources
    OAPannelTypeRank = 4,
};

enum class OABottonStatus : int32_t { NotFinish = 1, WaitGetReward = 2, HasGetReward = 3, Hide = 4 };

enum class OATypeEnum : int32_t { OAType_Base = 0, OAType_Arena_Rank = 1, OAType_GOLD_USE = 2 };

enum class OAJumpEnum : int32_t {
    NoJump = 0, Pay = 1, Pet = 2, StoneBox = 3, PeoplePass = 4, Treasure = 5, MonthCard = 6, Equip = 7,
    Hero = 8, Gold = 9, Energy = 10, Physical = 11, Compose = 12, Bag = 13, Stone = 14, WorldBoss = 15,
    Daily = 16, Arena = 17, Tower = 18, Vip = 19, AllHero = 20, Pass = 21, Horse = 22, Meet = 23,
    LandCity = 24, Holy = 25, Rune = 26, RuneLvUp = 27, Chat = 28, Far = 29,
};

struct OAData {
    int32_t tOAPannelType = 0;      // OAPannelType of the event's tab
    int32_t tCanGetRewardNum = 0;   // claims allowed in all
    int32_t tClickGetRewardNum = 0; // claims made
    int32_t tEnterPannel = 0;       // the entry button it belongs to (EnterPannel)
    int32_t tIndex = 0;             // the event; entries of one event share it
    int32_t tSubIndex = 0;          // the entry within its event
    OATypeEnum tType = OATypeEnum::OAType_Base;
    int32_t tShowStartTime = 0; // display period, server epoch seconds
    int32_t tShowEndTime = 0;
    int32_t tReallyStartTime = 0;
    int32_t tReallyEndTime = 0;
    OABottonStatus tOABottonStatus = OABottonStatus::NotFinish;
    std::string tTitle{};
    std::string tTag{}; // the event's name, on its tab button
    std::string tDesc{};
    std::string tFinishStatus{};
    bool mIsNeedNetwork = false;
    std::shared_ptr<RewardData> tRewardData{}; // null: the entry gives nothing
    int16_t tDay7Show = 0;                   // day of the multi-day window that shows it
    // Free values by layout: a discount's full price and price in Money at 0 and 1.
    std::vector<std::string> tOAValue{};
    std::shared_ptr<RewardData> tCostData{}; // null: a claim costs nothing
    bool red = false;                      // the server's red-dot flag
    std::string tImg{};
    OAJumpEnum tJump = OAJumpEnum::NoJump;
    int32_t sortDex = 0; // the showing window's own order; never sent
    std::string tFinishStr{};
    std::string tHeadTitle{};
    std::shared_ptr<RewardData> tShowRewardData{};
    int32_t tGold = 0;
};

struct OARankData {
    int32_t tUserId = 0;
    std::string tName{};
    int32_t tRank = 0; // 1 is first
    int32_t tValue = 0;
    int32_t tHeroTemplateId = 0;
    std::string tValueClient{}; // the ranked value as the server words it
};

} // namespace Devozaz
