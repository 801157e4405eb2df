#pragma once
// The logged-in role's record (NetData::playerData), the client's copy of its state: identity and
// looks, resources, stamina and energy regeneration, every hero and pet template with an owned
// flag, the bag, campaign chapters, quests, line-ups, friends and the player-wide attribute
// bonuses. Features write their own parts after their replies; the record owns the rules of team
// level, resources, the bag queries and edits, the player-wide bonuses and the campaign progress.
#include "src/data/AttrDic.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/OrderedMap.h"
#include "src/data/PetData.h"
#include "src/data/PlayerBase.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Devozaz {

class ReceiveParse;
struct PvpWarRecordItemVO; // the arena's

class PlayerData : public PlayerBase {
public:
    PlayerData();

    // ---- identity, guild and looks
    bool isInit = false;
    std::shared_ptr<HeroData> heroData; // the role's own hero, once the hero list has arrived
    eng::Ref<eng::GameObject> mod;      // the city avatar
    std::shared_ptr<MeetData> meetData = std::make_shared<MeetData>();
    OrderedMap<int32_t, std::shared_ptr<ShowData>> showPlayer;
    float lastRefreshPlayerTime = 0;
    int32_t weaponID = 0;
    int32_t bodyID = 0;
    int32_t wingID = 0;
    int64_t createTime = 0;

    // ---- resources and regeneration
    OrderedMap<ResType, int32_t> resNum;
    int32_t expMax = 0; // team experience of the level; 0 at the top level
    int32_t physicalFull = 0;
    int32_t physicalMax = 0;
    int32_t physicalPre = 0; // seconds per stamina point
    int32_t physicalTime = -1;
    int32_t physicalRefreshCount = 0;
    int32_t energyFull = 0;
    int32_t energyMax = 0;
    int32_t energyPre = 0;
    int32_t energyTime = -1;
    int32_t energyRefreshCount = 0;
    int32_t alchemyBuyTime = 0;
    int32_t activeMaxValue = 0;
    std::vector<int32_t> activeGetList;

    // ---- player-wide attribute bonuses
    AttrDic suitAttr, trialAttr, homeAttr;
    AttrDic weiCountryAttr, shuCountryAttr, wuCountryAttr, qunCountryAttr;
    AttrDic zsAttr, qsAttr, fsAttr, ssAttr, nmAttr;
    AttrDic fasionAttr;

    // ---- collections
    OrderedMap<int32_t, std::shared_ptr<HeroData>> heroList; // every template, by template id
    OrderedMap<int32_t, std::shared_ptr<PetData>> petList;
    OrderedMap<int32_t, std::shared_ptr<ItemData>> backItemList; // every item by instance id
    std::vector<int32_t> itemList;                               // bag order
    OrderedMap<int32_t, std::shared_ptr<HeroData>> allAssistHero; // assistant id -> assisted hero
    OrderedMap<int32_t, int32_t> hasTitle;
    int32_t _composeLv = 0;
    int32_t composeMaxLv = 0;
    int32_t _composeExp = 0;
    int32_t composeMaxExp = 0;

    // ---- line-ups: six hero template ids by slot (0 = empty) and the line-up's pet
    std::vector<int32_t> unitNormal = std::vector<int32_t>(6, 0);
    std::vector<int32_t> unitArena = std::vector<int32_t>(6, 0);
    std::vector<int32_t> unitFar = std::vector<int32_t>(6, 0);
    std::vector<int32_t> unitTopArena1 = std::vector<int32_t>(6, 0);
    std::vector<int32_t> unitTopArena2 = std::vector<int32_t>(6, 0);
    std::vector<int32_t> unitTopArena3 = std::vector<int32_t>(6, 0);
    std::vector<int32_t> unitGuildArena = std::vector<int32_t>(6, 0);
    std::vector<int32_t> unitMeetChaos = std::vector<int32_t>(6, 0);
    int32_t unitPetNormal = 0, unitPetArena = 0, unitPetFar = 0, unitPetTopArena1 = 0, unitPetTopArena2 = 0,
            unitPetTopArena3 = 0, unitPetGuildArena = 0, unitPetMeetChaos = 0;

    // ---- campaign, quests and side activities
    std::vector<std::shared_ptr<ChapterData>> chapterList;
    std::vector<std::shared_ptr<ChapterData>> heroChapterList;
    OrderedMap<int32_t, std::vector<std::shared_ptr<PassData>>> itemPassDropDic;
    OrderedMap<int32_t, std::shared_ptr<QuestionData>> questionList;
    int32_t teamRewardCount = 0;
    std::shared_ptr<TeamData> teamData;
    int32_t findBoxBossID = 0, findBoxBossTempID = 0;
    int32_t farFightNum = 0, farFightIndex = 0;
    std::vector<std::shared_ptr<FarData>> farFightList;
    std::vector<int32_t> triggerFunList;
    int32_t allPowerOld = 0;

    // ---- arena, tower and daily challenges
    int32_t shopRefreshCount = 0, challengeCount = 0, towerNum = 0, towerRewardPass = 0, towerStartLine = 0,
            towerCurLine = 0, towerMaxLine = 0;
    bool towerIsAuto = false;
    double towerTime = 0; // the engine's real time (seconds since start-up) at which the running sweep ends
    std::vector<std::shared_ptr<RewardData>> towerItemList;
    OrderedMap<int32_t, uint8_t> dailyCount;
    OrderedMap<int32_t, uint8_t> dailyResetCount;
    std::vector<std::shared_ptr<PvpWarRecordItemVO>> pRecodeList; // the arena's records, last first

    // ---- VIP and recharge
    std::vector<int32_t> vipLevelReward;
    std::vector<int32_t> vipBuyList;
    int32_t vipMonthStatus = 0, vipKingStatus = 0, vipMonthDay = 0;
    uint8_t firstPayState = 0, goodState = 0;

    // ---- friends and notices
    std::vector<std::shared_ptr<FriendData>> friendOldTalkList, friendList, friendRecommendList, friendRequestList;
    int32_t friendGetNum = 0;
    std::vector<std::shared_ptr<ChatData>> noticeList;

    // ---- sea map, homeland and land city
    std::shared_ptr<IslandData> guildIsland = std::make_shared<IslandData>();
    OrderedMap<int32_t, std::shared_ptr<IslandData>> islandList;
    int32_t shipHomeRefreshNum = 0, shipHomeShipRid = 0, landCityFloor = 0, landCityNum = 0, landCityStar = 0,
            landCityOldStar = 0, landCityState = 0;
    OrderedMap<int32_t, int32_t> landCityBuffList;
    std::vector<std::pair<int32_t, std::any>> landCityChooseReward;

    // ---- bag options
    bool isShowAutoSellMsg = true;
    int32_t luck = 0;

    // ---- the enter-world reply and team level
    // Fills this fresh record from the body of 20002. The record must already be the logged-in
    // one (NetData::playerData): the hero records it builds read the player's name and country.
    void SetData(ReceiveParse& rp);
    // Levels up while the team experience (already added to TeamExp) reaches expMax.
    void AddExp(int32_t value);
    void AddLevel();

    // ---- resources
    int32_t GetRes(ResType type) const;
    void SetRes(ResType type, int32_t value, bool send);
    void ChangeRes(ResType type, int32_t value, bool isShowHead);

    // ---- bag, hero and pet queries
    std::shared_ptr<ItemData> GetItemByFid(int32_t id) const;
    std::shared_ptr<ItemData> GetItemByRid(int32_t tempid) const;
    std::vector<std::shared_ptr<ItemData>> GetItemListRid(int32_t tempid) const;
    std::vector<std::shared_ptr<ItemData>> getRuneList(bool isEquipmentRune) const;
    int32_t maxUseCount(const ItemData& item) const;
    int32_t isChest(const ItemData& item) const;
    std::shared_ptr<HeroData> GetHero(int32_t id) const;
    std::shared_ptr<PetData> GetPet(int32_t id) const;
    std::vector<int32_t> GetHavePet() const;
    int32_t GetHeroListHaveCount(bool hp) const;
    std::vector<int32_t> GetHaveHeroList(const std::vector<int32_t>& list, int32_t state, bool iAssistant) const;
    bool IsMyFriend(int32_t id) const;
    std::shared_ptr<FriendData> GetFriend(int32_t id) const;
    int32_t composeLv() const { return _composeLv; }
    void SetComposeLv(int32_t value);
    int32_t composeExp() const { return _composeExp; }
    void SetComposeExp(int32_t value);

    // ---- bag edits
    void AddBackItem(const std::shared_ptr<ItemData>& item);
    void RemoveBackItem(int32_t id);
    void AddBag(int32_t id);
    void RemoveBag(int32_t id);
    void CleanBag();
    void CleanBagStarStone();
    void UseItem(const ItemData& chooseItem, int32_t useCount);
    void RemoveChest(const ItemData& item, int32_t num);
    void ResetHeroListHP();
    void ClearAllHeroMod() {}
    void ChangeSite(std::vector<std::shared_ptr<HeroData>>& unit, const std::shared_ptr<HeroData>& hd, int32_t site);
    void Avatar();

    // ---- player-wide bonuses and power
    void RefreshPower();
    void RefreshHeroListAttr();
    void RefreshCombination();
    void RefreshTrialAttr();
    void RefreshFasion();
    void RefreshSuit();
    void RefreshEquipment();
    void RefreshHomeAttr();
    void GetAllAssistHero();
    void EquipSuit(int32_t suitId, int32_t lv);

    // ---- campaign progress
    std::shared_ptr<PassData> GetPassData(int32_t passID) const;
    std::shared_ptr<QuestionData> GetMainQuestion() const;
    void SetPassDifficulty(int32_t id, int32_t diff);
    void RefreshChapterList();
    void ResetFarFight();

private:
    void InitRes();
    void InitHeroList();
    void InitChapterList();
    void InitHeroChapterList();
    void InitFarFight();
    // expMax, physicalFull and energyFull from the playerExpTemplate row of level.
    void ReadLevelRow();
};

} // namespace Devozaz
