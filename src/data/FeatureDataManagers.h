#pragma once
// The data holders of the other features, as far as the player data model needs them: their
// message ids and the state the player record reads (the worn suit, the homeland's building
// spots). Each feature grows its own holder and registers its handlers in InitNetWork.
#include "src/data/BoilingDataManager.h"
#include "src/data/CelebrithDataManager.h"
#include "src/data/DataManagerInterface.h"
#include "src/data/FeatureRecords.h"
#include "src/shop/OADataManager.h"

#include "engine/core/Handler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Devozaz {

class BattleData;
enum class BattleCheckType : int32_t;

class VipDataManager : public DataManagerInterface {
public:
    void InitNetWork() override {}
};

class SuitDataManager : public DataManagerInterface {
public:
    // Pushes; the requests of the suit window share the numbers in the other direction.
    static constexpr int16_t SM_SUIT_INIT = 29020;
    static constexpr int16_t SM_SUIT_CHANGE = 29021;
    std::vector<std::shared_ptr<SuitData>> suitList; // in the order the server first named them

    void InitNetWork() override;
    // The whole list: empties it, then reads as SmSuitChange.
    void SmSuitInit(const eng::Objs& objs);
    // Changed suits: a known id changes in place, a new one is appended.
    void SmSuitChange(const eng::Objs& objs);
    // The first suit of the list that is worn, or none.
    std::shared_ptr<SuitData> GetCurrentSuit() const;
};

class CityDataManager : public DataManagerInterface {
public:
    void InitNetWork() override {}
};

class EquipDataManager : public DataManagerInterface {
public:
    void InitNetWork() override {}
};

// The schedule of the current guild arena contest, in server epoch seconds; 0 until announced.
class GuildWorldDataManager : public DataManagerInterface {
public:
    static constexpr int16_t SM_WORLDGUILD_TIME = 28701;
    int32_t tMatchStartTime = 0;
    int32_t tMatchEndTime = 0;
    int32_t tTroopStartTime = 0;
    int32_t tTroopEndTime = 0;
    int32_t tBattleStartTime = 0;
    int32_t tBattleEndTime = 0;
    void InitNetWork() override;
    // The push of the six times; the arena's info reply ends with the same six.
    void SmWorldGuildTime(const eng::Objs& objs);
    // Reads the six times in their message order; nothing changes when they do not read whole.
    void ReadTimes(ReceiveParse& rp);
};

class ChatDataManager : public DataManagerInterface {
public:
    int16_t SM_CHAT_LOG = 25003;
    void InitNetWork() override {}
};

class FriendDataManager : public DataManagerInterface {
public:
    int16_t SM_FRIEND_REQUEST_LIST_NEW = 24503;
    int16_t SM_FRIEND_PROPOSE_LIST_NEW = 24504;
    void InitNetWork() override {}
};

class GuildDataManager : public DataManagerInterface {
public:
    int32_t bossHpSum = 0; // damage dealt to the guild boss in all
    void InitNetWork() override {}
};

class ShopDataManager : public DataManagerInterface {
public:
    void InitNetWork() override {}
};

class BuildDataManager : public DataManagerInterface {
public:
    static constexpr int16_t SM_BUILD_DATA_INIT = 29050;
    static constexpr int16_t SM_BUILD_RESOURCE = 29058;
    std::vector<BuildPoint> mBuildPointList; // the homeland's building spots, as the last 29050 gave them
    int32_t wood = 0;
    int32_t buildStore = 0; // stone
    int32_t buildMakeNum = 0;

    void InitNetWork() override;
    // The whole point list and the resources; replaces the list.
    void BuildDataInit(const eng::Objs& objs);
    // Wood and stone: kept, and set as the player's resources.
    void BuildResourceInit(const eng::Objs& objs);
};

class CrossDataManager : public DataManagerInterface {
public:
    static constexpr int16_t CM_TRY_ENTER_CROSS = 31001;
    static constexpr int16_t CM_ENTER_CROSS = 31002;
    // Entries asked for so far, whether or not one could connect.
    int32_t enterAsked = 0;
    // The cross server as the last 31001 named it; empty before any.
    std::string crossIp;
    int32_t crossPort = 0;
    void InitNetWork() override {}
    // Asks the game server for the cross server (31001), awaited with the waiting indicator.
    void Msg_TryEnterCross();
    // The cross server's address and port.
    void TryEnterCross_bak(const eng::Objs& objs);
    // Moves the connection to the cross server and enters it with the player id (31002, its room
    // left unread). Without a usable address from 31001 the game connection stays.
    void Msg_EnterCross();
};

// The fight check report: the server checks a battle simulated here from every fighter's state
// at the start of each wave and at the end. Nothing answers it.
class BattleDataManager : public DataManagerInterface {
public:
    int16_t CM_FIGHT_CHECK = 12005;
    static constexpr int32_t FighterEntryBytes = 77;
    void InitNetWork() override {}
    // The report's body: check type, fighter count (low 8 bits), then one entry per fighter of
    // allFighters in the order they were added; values truncated toward zero.
    std::vector<uint8_t> FightCheckBody(const BattleData& battleData, BattleCheckType checkType) const;
    // Sends the report without awaiting a reply.
    void CmFightCheck(const BattleData& battleData, BattleCheckType checkType);
};

} // namespace Devozaz
