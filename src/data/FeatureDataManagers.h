#pragma once
// The data holders of the other features, as far as the built pieces need them: their message
// ids and the state the player record and the main screen read (the worn suit, the homeland's
// building spots, the city war's window). Each feature grows its own holder and registers its
// handlers in InitNetWork.
#include "src/data/BoilingDataManager.h"
#include "src/data/CelebrithDataManager.h"
#include "src/data/CityRecords.h"
#include "src/data/DataManagerInterface.h"
#include "src/data/FeatureRecords.h"

#include "engine/core/Handler.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <optional>
#include <vector>

namespace Devozaz {

class BattleData;
class CrossHero;
class CrossObject;
class CrossPlayer;
class CrossRoom;
class ReceiveParse;
struct CrossMovement;
enum class BattleCheckType : int32_t;
// The operating events' holder is the shop's (src/shop/OADataManager.h).
class OADataManager;

// The last purchase the server confirmed, as it reported it for the attribution and analytics.
class VipDataManager : public DataManagerInterface {
public:
    static constexpr int16_t SM_VIP_PAY_SUCCESS = 27213;
    std::string currency;
    std::string money; // a decimal number, as sent
    int32_t vipShopTemplateId = 0;

    void InitNetWork() override;
    // Keeps the three values and reports the purchase to the account SDK.
    void PaySuccessStat(const eng::Objs& objs);
};

class SuitDataManager : public DataManagerInterface {
public:
    // Requests of the suit window, each with its reply; the pushes share the first two numbers in
    // the other direction.
    static constexpr int16_t CM_SUIT_COMBINE = 29020;
    static constexpr int16_t CM_SUIT_UP_STAR = 29021;
    static constexpr int16_t CM_SUIT_WEAR = 29022;
    static constexpr int16_t SM_SUIT_INIT = 29020;
    static constexpr int16_t SM_SUIT_CHANGE = 29021;
    static constexpr int16_t SM_SUIT_COMBINE = 29022;
    static constexpr int16_t SM_SUIT_UP_STAR = 29023;
    static constexpr int16_t SM_SUIT_WEAR = 29024;
    std::vector<std::shared_ptr<SuitData>> mSuitDataList; // in the order the server first named them

    void InitNetWork() override;
    // The whole list: empties it, then reads as SmSuitChange.
    void SmSuitInit(const eng::Objs& objs);
    // Changed suits: a known id changes in place, a new one is appended.
    void SmSuitChange(const eng::Objs& objs);
    // The first suit of the list that is worn, or none.
    std::shared_ptr<SuitData> GetCurrentSuit() const;
    // Whether some suit of the list can be combined or raised a star now.
    bool IsSuitCanCombineOrStarUp() const;
};

// The city war as the server last pushed it: the cities, the fields of the city entered last,
// the two rankings, the battle-record log, the war window and the player's war state. Each list is
// replaced whole by its push; a push that breaks its layout changes nothing.
class CityDataManager : public DataManagerInterface {
public:
    static constexpr int16_t CM_CITY_WAR_ENTER = 29030;
    static constexpr int16_t CM_CITY_WAR_FIELD_ENTER = 29031;
    static constexpr int16_t CM_CITY_WAR_FIGHT = 29032;
    static constexpr int16_t CM_CITY_WAR_GET_NULL = 29033;
    static constexpr int16_t CM_CITY_WAR_GET_MAIN_REWARD = 29034;
    static constexpr int16_t CM_CITY_WAR_GET_FIELD_REWARD = 29035;
    static constexpr int16_t CM_CITY_WAR_EXIT = 29036;
    static constexpr int16_t CM_CITY_GET_REWARD_ALL = 29037;
    static constexpr int16_t SM_CITY_WAR_ENTER = 29030;
    static constexpr int16_t SM_CITY_WAR_FIELD_ENTER = 29032;
    static constexpr int16_t SM_CITY_WAR_FIELD_DATA_NEW = 29039;
    static constexpr int16_t SM_CITY_WAR_FIGHT = 29034;
    static constexpr int16_t SM_CITY_WAR_GET_NULL = 29035;
    static constexpr int16_t SM_CITY_GUILD_SCORE_RANK = 29036;
    static constexpr int16_t SM_CITY_PLAYER_SCORE_RANK = 29037;
    static constexpr int16_t SM_CITY_WAR_DATA_NEW = 29038;
    static constexpr int16_t SM_CITY_WAR_TIME = 29040;
    static constexpr int16_t SM_CITY_BATTLE_RECORD_INIT = 29041;
    static constexpr int16_t SM_CITY_BATTLE_RECORD_ADD = 29042;
    static constexpr int16_t SM_CITY_FIELD_REFRESH = 29043;

    std::vector<CityWarBattleRecord> mCityWarBattleRecordList; // oldest first
    // The war runs from the start (inclusive) to the end (exclusive), server epoch seconds.
    int32_t tCityWarStartTime = 0;
    int32_t tCityWarEndTime = 0;
    std::vector<City> mCityList;
    uint8_t tAtkNum = 0;
    std::vector<Field> mFieldList;
    std::vector<CityScore> mCityScoreList;
    std::vector<CityPlayerScore> mCityPlayerScoreList;
    int32_t tAtkCd = 0;
    int32_t tDefendCityId = 0;
    int32_t tLastDefendCityId = 0;

    void InitNetWork() override;
    // All cities and the player's war state; the war window follows the cities.
    void SmCityWarData(const eng::Objs& objs);
    // The fields of the city entered last.
    void SmCityWarFieldData(const eng::Objs& objs);
    void SmCityGuildScoreRank(const eng::Objs& objs);
    void SmCityPlayerScoreRank(const eng::Objs& objs);
    // The war window alone.
    void SmCityWarTime(const eng::Objs& objs);
    // The whole battle-record log.
    void SmCityBattleRecordInit(const eng::Objs& objs);
    // One record from the read position; a "guildRecord" names its city by value 0, which is
    // replaced by the city's name (kept as sent, logged, when it names no city).
    static CityWarBattleRecord ReadBattleRecord(ReceiveParse& rp);
};

class EquipDataManager : public DataManagerInterface {
public:
    static constexpr int16_t CM_EQUIP_STAR_UP = 11009; // [i32 piece]
    static constexpr int16_t SM_EQUIP_STAR_UP = 21008; // empty
    static constexpr int16_t CM_EQUIP_GET_RELIVE_DATA = 11007; // [i32 piece] -> 21003
    static constexpr int16_t CM_EQUIP_RELIVE = 11010;          // [i32 piece] -> 21003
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

// The chat log the server sends after the world's entry: its lines go to the chat store as live
// chat lines do.
class ChatDataManager : public DataManagerInterface {
public:
    int16_t SM_CHAT_LOG = 25003;
    void InitNetWork() override;
    // A count, then that many chat lines; nothing is stored unless every line reads.
    void SmChatLog(const eng::Objs& objs);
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

// The shops' data manager: it holds only the hero shop's buy message; nothing is registered.
class ShopDataManager : public DataManagerInterface {
public:
    static constexpr int16_t CM_HERO_SHOP_BUY = 16511;
    void InitNetWork() override {}
};

class BuildDataManager : public DataManagerInterface {
public:
    static constexpr int16_t CM_BUILD_REMOVE = 29040;
    static constexpr int16_t CM_BUILD_MAKE = 29041;
    static constexpr int16_t CM_BUILD_SPEED = 29042;
    static constexpr int16_t CM_BUILD_LV_UP = 29043;
    static constexpr int16_t CM_BUILD_MAP_REFRESH = 29044;
    static constexpr int16_t CM_BUILD_GET_REWARD = 29045;
    static constexpr int16_t CM_BUILD_GET_REWARD_ALL = 29046;
    static constexpr int16_t CM_BUILD_WEAR = 29047;
    static constexpr int16_t CM_BUILD_UNWEAR = 29048;
    static constexpr int16_t SM_BUILD_DATA_INIT = 29050;
    static constexpr int16_t SM_BUILD_REMOVE = 29051;
    static constexpr int16_t SM_BUILD_MAKE = 29052;
    static constexpr int16_t SM_BUILD_SPEED = 29053;
    static constexpr int16_t SM_BUILD_LEVEL_UP = 29054;
    static constexpr int16_t SM_BUILD_MAP_REFRESH = 29055;
    static constexpr int16_t SM_BUILD_WEAR = 29056;
    static constexpr int16_t SM_BUILD_UNWEAR = 29057;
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
    // Points holding this building (0: the empty points).
    int32_t GetBuildCount(int32_t buildId) const;
    // A copy of the point of that id (the list is replaced by every 29050), or none.
    std::optional<BuildPoint> FindPoint(int32_t pointId) const;
};

class CrossDataManager : public DataManagerInterface {
public:
    static constexpr int16_t CM_TRY_ENTER_CROSS = 31001, SM_CROSS_TRY_ENTER = 31001;
    static constexpr int16_t CM_ENTER_CROSS = 31002, SM_CROSS_ENTER = 31002;
    static constexpr int16_t CM_CROSS_LEAVE = 31003;
    static constexpr int16_t CM_CROSS_TEAM_CREATE = 31004;
    static constexpr int16_t CM_CROSS_TEAM_ENTER_REQUEST = 31005;
    static constexpr int16_t CM_CROSS_TEAM_LEAVE = 31006;
    static constexpr int16_t CM_CROSS_TEAM_KICK_OUT = 31007;
    static constexpr int16_t CM_CROSS_TEAM_ENTER_AGREE = 31008, SM_CROSS_TEAM_ENTER_AGREE = 31008;
    static constexpr int16_t CM_CROSS_TEAM_ENTER_REFUSE = 31009, SM_CROSS_TEAM_ENTER_REFUSE = 31009;
    static constexpr int16_t CM_CROSS_TEAM_INVITATION = 31011;
    static constexpr int16_t CM_CROSS_TEAM_INVITATION_ANSWER = 31012;
    static constexpr int16_t CM_CROSS_MOVEMENT_UPDATE = 31013;
    static constexpr int16_t CM_CROSS_SET_FIGHT_HERO = 31015;
    static constexpr int16_t CM_CROSS_SET_TROOP = 31016;
    static constexpr int16_t SM_ACK = 30001;
    // Entries asked for so far, whether or not one could connect.
    int32_t enterAsked = 0;
    // The cross server as the last 31001 named it; empty before any.
    std::string crossIp;
    int32_t crossPort = 0;
    // The room of the last snapshot (none before the first) and the own player in it, when the
    // snapshot held the own player.
    std::shared_ptr<CrossRoom> selfRoom;
    std::shared_ptr<CrossPlayer> selfPlayer;
    static constexpr int16_t SM_CROSS_LEAVE = 31003;
    static constexpr int16_t SM_CROSS_TEAM_CREATE = 31004;
    static constexpr int16_t SM_CROSS_TEAM_ENTER_REQUEST = 31005;
    static constexpr int16_t SM_CROSS_TEAM_LEAVE = 31006;
    static constexpr int16_t SM_CROSS_TEAM_ENTER = 31010;
    static constexpr int16_t SM_CROSS_TEAM_INVITATION = 31011;
    static constexpr int16_t SM_CROSS_TEAM_INVITATION_ANSWER = 31012;
    static constexpr int16_t SM_CROSS_MOVEMENT_UPDATE = 31013;
    static constexpr int16_t SM_CROSS_TEAM_INFO_UPDATE = 31014;
    static constexpr int16_t SM_CROSS_STAGE_CHANGE = 31017;
    static constexpr int16_t SM_CROSS_NEW_PLAYER_ENTER = 31018;
    // Hero ids 31015 carries at most: its count is one byte.
    static constexpr size_t MaxFightHeroes = 255;
    void InitNetWork() override;
    // The pushes of the cross server's room: each keeps the room current; an id the room does
    // not hold leaves that step unchanged.
    void LeaveCross_bak(const eng::Objs& objs);
    void CreateTeam_bak(const eng::Objs& objs);
    void RequestEnterTeam_bak(const eng::Objs& objs);
    void LeaveTeam_bak(const eng::Objs& objs);
    void EnterTeam_bak(const eng::Objs& objs);
    void InvitationTeam_bak(const eng::Objs& objs);
    void InvitationTeamAnswer_bak(const eng::Objs& objs);
    void UpdateMovement_bak(const eng::Objs& objs);
    void UpdateTeamTroop_bak(const eng::Objs& objs);
    void StageChange_bak(const eng::Objs& objs);
    void NewPlayerEnter_bak(const eng::Objs& objs);
    // Asks the game server for the cross server (31001), awaited with the waiting indicator.
    void Msg_TryEnterCross();
    // The cross server's address and port.
    void TryEnterCross_bak(const eng::Objs& objs);
    // Moves the connection to the cross server and enters it with the player id (31002). Without
    // a usable address from 31001 the game connection stays.
    void Msg_EnterCross();
    // The room snapshot: a new room replaces the last.
    void EnterCross_bak(const eng::Objs& objs);
    void AgreeEnter_bak(const eng::Objs& objs);
    void RefuseEnter_bak(const eng::Objs& objs);
    // One object of a snapshot or push, or none for type bits of neither a player nor an item.
    static std::shared_ptr<CrossObject> ReadObject(ReceiveParse& rp);

    // ---- requests of the room
    void Msg_LeaveCross();
    void Msg_CreateTeam(const std::string& name, const std::string& desc, const std::string& icon);
    void Msg_EnterTeam(int32_t teamId);
    // Leaves the own team.
    void Msg_EnterTeam();
    void Msg_KickOutPlayer(int32_t playerId);
    void Msg_AgreeEnter(int32_t playerId);
    void Msg_RefuseEnter(int32_t playerId);
    void Msg_InvitationPlayerEnterTeam(int32_t playerId);
    void Msg_InvitationPlayerEnterTeam_Answer(int32_t playerId, int32_t answerType);
    void Msg_Move(const CrossMovement& movement);
    void Msg_SetFightHero(const std::vector<int32_t>& list);
    void Msg_SetTroop(const std::array<std::shared_ptr<CrossHero>, 6>& troop);
    // The own player leads a team: false, with its log line, without a team or as a member.
    bool TryUseTeamHeaderPower() const;

private:
    // The own team's join requests lose this player (nothing without an own team).
    void ForgetRequest(int32_t playerId);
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
