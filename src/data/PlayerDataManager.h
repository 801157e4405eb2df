#pragma once
// The data holders of the connection and player data: player-level messages (error texts,
// client-saved values, lottery counters), the server table version and open day, the hero
// level-up result, the gem combining result, and the holders that register nothing.
#include "src/data/DataManagerInterface.h"
#include "src/data/OrderedMap.h"

#include "engine/core/Handler.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Devozaz {

class ReceiveParse;

class PlayerDataManager : public DataManagerInterface {
public:
    static constexpr int16_t CM_PLAYER_OPEN_PANNEL = 10011;
    static constexpr int16_t CM_POINT_LOG = 10012;
    static constexpr int16_t CM_GUIDE_POINT_LOG = 10013;
    static constexpr int16_t SM_CLIENT_SAVE_VALUE_INIT = 29070;
    static constexpr int16_t CM_CLIENT_VALUE_SAVE = 29070;
    static constexpr int16_t SM_CLIENT_SAVE_VALUE_CHANGE = 29071;
    static constexpr int16_t CM_GET_RECOMMENT_NAME = 10004;
    static constexpr int16_t SM_GET_RECOMMENT_NAME = 20006;
    static constexpr int16_t SM_ERR_MSG = 20007;
    static constexpr int16_t SM_PLAYER_MORE_INFO = 20009;
    static constexpr int16_t CM_FIGHT_TROOP = 12008;
    static constexpr int16_t SM_FIGHT_TROOP_SUCCESS = 22002;

    // Values the client keeps on the server under its own keys.
    OrderedMap<std::string, int32_t> clientSaveInfo;
    // The role about to enter the world was just created: set when the server accepts a create,
    // cleared before each login request and when the entry has been reported.
    bool isCreateRole = false;
    int32_t luckyBoxZhaoHuanLingNum = 0;
    int32_t luckyBoxRmbNum = 0;
    int32_t luckyBoxZhaoHuanLingTen = 0;
    int32_t luckyBoxRmbTen = 0;

    void InitNetWork() override;
    // Sends 29070 [key, value]; no reply is awaited.
    void ChangeClientValue(const std::string& key, int32_t value);

    void SmErrMsg(const eng::Objs& objs);
    void SmPlayerMoreInfo(const eng::Objs& objs);
    void ClientValueInit_bak(const eng::Objs& objs);
    void ClientValueChange_bak(const eng::Objs& objs);

    // The bodies of the four messages (what the handlers read).
    void ReadErrMsg(ReceiveParse& rp);
    void ReadPlayerMoreInfo(ReceiveParse& rp);
    void ReadClientValueInit(ReceiveParse& rp);
    void ReadClientValueChange(ReceiveParse& rp);

    // The text 20007 shows: the language text of -t, formatted with 1 to 8 strings.
    static std::string ErrorText(int16_t t, const std::vector<std::string>& args);
};

class ServerDataManager : public DataManagerInterface {
public:
    static constexpr int16_t SM_SERVER_TABLE_VERSION = 29100;
    static constexpr int16_t CM_SERVER_TABLE_VERSION = 29100;

    std::string tableVersionId;
    bool isNeedUpdateTable = false;
    int32_t tOpenDay = 0; // written by the time sync of the hero-seat holder

    void InitNetWork() override;
    void InitServerTableVersion(const eng::Objs& objs);
    void ReadServerTableVersion(ReceiveParse& rp);
};

struct HeroLvUpBackMsg {
    int32_t heroId = 0;
    int32_t heroLv = 0;
    int32_t itemId = 0;
    int32_t itemNum = 0;
    int32_t heroExp = 0;
};

class HeroDataManager : public DataManagerInterface {
public:
    static constexpr int16_t CM_HERO_RELIVE = 12043;
    static constexpr int16_t CM_HERO_RELIVE_REWARD_DATA = 12044;
    static constexpr int16_t CM_HERO_LV_UP = 12045;
    static constexpr int16_t SM_HERO_LV_UP = 20004;
    static constexpr int16_t CM_CHAIN_WEAR = 29060;
    static constexpr int16_t SM_CHAIN_WEAR = 29060;
    static constexpr int16_t CM_CHAIN_UNWEAR = 29061;
    static constexpr int16_t SM_CHAIN_UNWEAR = 29061;
    static constexpr int16_t SM_HERO_LV_UP_DATA = 20005;

    HeroLvUpBackMsg mHeroLvUpBackMsg;

    void InitNetWork() override;
    void SmHeroLvUp(const eng::Objs& objs);
    void ReadHeroLvUp(ReceiveParse& rp);
};

class ItemDataManager : public DataManagerInterface {
public:
    static constexpr int16_t CM_ITEM_USE_MULTI_TO_ONE = 11022;
    static constexpr int16_t SM_ITEM_USE_MULTI_TO_ONE = 21022;
    static constexpr int16_t CM_ITEM_CHANGE_NAME = 11023;
    static constexpr int16_t SM_ITEM_CHANGE_NAME = 21023;
    static constexpr int16_t CM_CONSTELLATION_LEVELUP_ALL = 11102;
    static constexpr int16_t CM_SMELT_SHOP_BUY_REPEAT = 18011;
    static constexpr int16_t CM_RUNE_SALE_NEW = 17507;
    static constexpr int16_t SM_GEM_ALL_COMBINE_SUCCESS = 21009;

    int32_t tCombineNum = 0;

    void InitNetWork() override;
    void InitSmGemAllCombineSuccess(const eng::Objs& objs);
    void ReadGemAllCombineSuccess(ReceiveParse& rp);
};

class QuestDataManager : public DataManagerInterface {
public:
    static constexpr int16_t SM_QUEST_NEED_REFRESH = 23202;
    void InitNetWork() override;
    // The server asks for the quest list again.
    void QuestNeedRefresh(const eng::Objs& objs);
};

class DungeonDatamanager : public DataManagerInterface {
public:
    static constexpr int16_t CM_DUNGEONS_REWARD_ALL = 18407;
    void InitNetWork() override {}
};

// An empty singleton that nothing uses.
class PlatDataManager {
public:
    static PlatDataManager& Instance();
};

} // namespace Devozaz
