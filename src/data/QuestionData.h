#pragma once
// One quest as the client holds it: what it counts, the target, the progress so far, its state,
// the follow-ups its claim opens and the rewards shown. Built from its questTemplate row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/data/OrderedMap.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ItemData;

enum class QuestionType : int32_t {
    Main = 1,
    EveryDay = 2,
    Achievement = 3,
    Guild = 4,
    Active = 5,
    SEVEN = 6,
    MeetPetHit = 7,
    MeetPetKill = 8,
};

// What a quest counts ("condition_task").
enum class QuestionFinishType : int32_t {
    None = 0,
    Pass = 1,
    StrengthNum = 2,
    StrengthLv = 3,
    EquipNum = 4,
    EquipUp = 5,
    Arg_6 = 6,
    HeroEquip = 7,
    HeroNum = 8,
    GetHero = 9,
    FightHero = 10,
    TeamLv = 11,
    HeroQualityNumLv = 12,
    Talk = 13,
    HeroUpNum = 14,
    HeroStar = 15,
    HeroSkillUpNum = 16,
    HeroSkillLv = 17,
    GetPet = 18,
    PetQuality = 19,
    PetStar = 20,
    PetLvNum = 21,
    PetLv = 22,
    Pet_NONE_1 = 23,
    Pet_NONE_2 = 24,
    PetGuard = 25,
    GetHeroMore = 26,
    GetItemMore = 27,
    GetPetMore = 28,
    Box = 29,
    PeoplePassNum = 30,
    TreasureFightNum = 31,
    BuyMonthCard = 32,
    VipLevelReward = 33,
    GiveEquip = 34,
    BuyResource = 35,
    PVPFight = 36,
    TreasureHelp = 37,
    EveryDuplicate = 38,
    TowerReset = 39,
    WorldBoss = 40,
    Compose = 41,
    Stone = 42,
    ItemEffectUse = 43,
    STAR_MAX_NUM = 44,
    STONE_LEVEL = 45,
    HERO_TEAM_POWER = 46,
    QUALITY_HERO_STAR = 47,
    ISLAND_TRANSPORT_COUNT = 48,
    GUILD_QUEST_FINISH_COUNT = 49,
    LAND_CITY_COUNT = 50,
    LAND_CITY_TARGET = 51,
    FIND_BOX_KILL_COUNT = 52,
    BOSS_KILL_COUNT = 53,
    SHIP_FIGHT_COUNT = 54,
    TOWER_LEVEL = 55,
    FarFight_LEVEL = 56,
    FIGHT_SACRED = 57,
    CHAT_TYPE = 58,
    RUNE_ALTAR = 59,
    RUNE_GET = 60,
    RUNE_SALE = 61,
    RUNE_LEVELUP = 62,
    FAR_FIGHT_NUM = 63,
    MONTH_CARD_REWARD = 64,
    YEAR_CARD_REWARD = 65,
    MEET_PET_HIT_BLOOD = 66,
    MEET_PET_HIT_COUNT = 67,
};

class QuestionData {
public:
    QuestionData() = default;
    // Loads row id of questTemplate; a missing row is logged by the table store and leaves a main
    // quest with target 1 and no rewards. Not taken yet (state -1).
    explicit QuestionData(int32_t id);

    int32_t id = 0;
    QuestionType type = QuestionType::Main;
    bool isSmall = false; // side quest
    QuestionFinishType finishType = QuestionFinishType::None;
    std::string finishArgs;
    std::vector<int32_t> afterQuestionIDList;
    int32_t dropID = 0; // reward bag; liveness points for Active
    std::string about;
    std::string name;
    int32_t curNum = 0;
    int32_t AllNum = 1;
    // -1 created, 0 in progress, 1 finished and unclaimed, 2 claimed, 3 listed without a count.
    int32_t state = -1;
    int32_t npcID = 0;
    int32_t talkID = 0;
    OrderedMap<ResType, int32_t> resList;
    std::vector<std::shared_ptr<ItemData>> itemList;
    int32_t extraRewardLimit = 0;
    int32_t extraRewardArg = 0;
    int32_t quality = 0;
    int32_t lv = 0; // player level from which the quest advances and shows

    // Orders quests by ascending id.
    int32_t CompareTo(const QuestionData& other) const { return id - other.id; }

    // The target a finish type sets from its arguments.
    static int32_t TargetOf(QuestionFinishType type, std::string_view args);

private:
    void Load();
    void LoadRewards();
};

} // namespace Devozaz
