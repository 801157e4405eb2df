// The finish rules: how one report (or a recount) moves the count of an in-progress quest, one
// case per finish type and the edges that matter, and the daily reset at server hour 0.
#include <functional>

#include "engine/res/Templates.h"
#include "src/net/NetData.h"
#include "tests/campaign/QuestFixture.h"

namespace Devozaz::test {
namespace {

using Q = QuestionFinishType;
using Setup = std::function<void(QuestTest&, PlayerData&)>;

// Builds the value list of a report, in the order the finish rule reads it: V({101, 0}) is stage
// 101 won at difficulty index 0. An empty list stands for a report without values.
eng::Objs V(std::initializer_list<int32_t> values) {
    eng::Objs out;
    for (int32_t v : values)
        out.emplace_back(v);
    return out;
}

// Runs the rules against a connected server whose script is empty. A quest that reaches its target
// therefore sends its report but gets no reply that could change its state during the check.
class QuestRulesTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be
        // tested here before a server is started on a half-built fixture.
        if (HasFatalFailure())
            return;
        Serve(Game(json::array())); // reports that reach their target go out; nobody answers
    }
};

// One row of the rule table: the quest is held in state 0 with count start, setup prepares the
// player, then one report or recount must leave the count at want. With flush set, values is not
// used, since a recount reads the player's data and not a report.
struct RuleCase {
    const char* what;
    Q type;
    std::string args;
    Setup setup;
    eng::Objs values;
    int32_t start;
    int32_t want;
    bool flush = false; // a recount instead of a report
    int32_t level = 0;  // the quest's level requirement
};

TEST_F(QuestRulesTest, EachFinishTypeMovesTheCountByItsRule) {
    auto none = [](QuestTest&, PlayerData&) {};
    // Stage 501 belongs to an elite chapter and 101 to none, so a Pass quest with first argument 2
    // counts a win on 501 and passes over one on 101.
    auto elite = [](QuestTest&, PlayerData& p) {
        auto chapter = std::make_shared<ChapterData>(1, true);
        auto pass = std::make_shared<PassData>();
        pass->id = 501;
        chapter->passList.push_back(pass);
        p.heroChapterList.push_back(chapter);
    };
    // Pieces 300 and 301 are worn by hero 1001, while 302 is owned but unworn. That is why
    // EquipNum gives 2, or 1 when restricted to quality 3 (Blue), and HeroEquip finds two of its
    // three ids. The level 4 stone satisfies STONE_LEVEL 3 but not 5, where the count stays 0 and
    // does not become 4.
    auto equips = [](int32_t strength) {
        return [strength](QuestTest& t, PlayerData&) {
            t.Item(1, 300, ItemType::Equip, QualityType::Blue, 1001)->SetStrengthLv(strength);
            t.Item(2, 301, ItemType::Equip, QualityType::Green, 1001)->SetStrengthLv(1);
            t.Item(3, 302, ItemType::Equip, QualityType::Blue, 0);
            t.Item(4, 400, ItemType::Stone)->stoneLv = 4;
            t.Item(5, 500, ItemType::Runes, QualityType::Purple);
        };
    };
    // The two heroes differ in each property so that a rule picking the wrong one shows: 1001 has
    // the higher level and quality, 1002 the higher star. HeroStar for any hero thus gives 4 and
    // for 1001 gives 3, and HeroQualityNumLv with minimum level 4 counts 1001 alone.
    auto heroes = [](QuestTest& t, PlayerData& p) {
        t.Hero(1001, 3, 5, QualityType::Purple, 900)->bigSkillLevel = 2;
        *p.GetHero(1001)->skillLevel = {3, 1};
        t.Hero(1002, 4, 3, QualityType::Blue, 800);
        // Only 1001 stands in the line-up; 1002 is owned but must not count for FightHero.
        p.unitNormal[0] = 1001;
    };
    // The main hero has 1000 and six others follow. Just the best five of those are added: 1000 +
    // 900 + 800 + 700 + 600 + 500 = 4500, so the sixth, with 400, shows that the cut is made.
    auto team = [](QuestTest& t, PlayerData& p) {
        p.heroData = t.Hero(1, 1, 1, QualityType::White, 1000);
        int32_t rid = 1001;
        for (int32_t power : {900, 800, 700, 600, 500, 400})
            t.Hero(rid++, 1, 1, QualityType::White, power);
    };
    // For any pet, PetLv takes the first level above the current count, 4 from pet 61, and not the
    // highest, 7. Naming pet 62 gives 7.
    auto pets = [](QuestTest& t, PlayerData&) {
        t.Pet(61, 4, 2, QualityType::Blue);
        t.Pet(62, 7, 0, QualityType::Green);
    };
    // PetGuard depends on a pet being bound to an owned hero; the pet alone is not the condition
    // set up here.
    auto guarded = [](QuestTest& t, PlayerData& p) {
        t.Hero(1001);
        p.GetHero(1001)->bindPet = t.Pet(61, 1, 1, QualityType::White);
    };
    // The number of rows decides whether pet 5 is the last level. With 5 rows it is, and the count
    // is 5; with 8 rows it is not, and the count is one less, 4.
    auto guildPet = [](size_t rows) {
        return [rows](QuestTest&, PlayerData& p) {
            std::vector<std::pair<int32_t, Columns>> table;
            for (size_t i = 1; i <= rows; ++i)
                table.push_back({static_cast<int32_t>(i), {}});
            LoadTable(XmlType::guildBossTemplate, table);
            p.meetData->petId = 5;
        };
    };
    // Adapts a setup that needs just the player to the two-argument Setup signature.
    auto state = [](std::function<void(PlayerData&)> f) { return [f](QuestTest&, PlayerData& p) { f(p); }; };
    // The args belong to the quest row, the values to the report. StrengthNum with args 0,10 and
    // values 3,3 starts at 9, adds the second value to 12 and is cut to 10; with args 4,10 the
    // first value, quality 3, does not match and nothing is added. PetLvNum adds its second value,
    // 2 + 4 = 6, but with a single value it adds one. Other rules set the count from the player's
    // data instead of adding to it, as TeamLv does with level 10.
    const RuleCase cases[] = {
        {"Pass on a normal stage", Q::Pass, "1,0,0,3", none, V({101, 0}), 0, 1},
        {"Pass of elite stages on a normal one", Q::Pass, "2,0,0,3", none, V({101, 0}), 0, 0},
        {"Pass of elite stages on an elite one", Q::Pass, "2,0,0,3", elite, V({501, 0}), 0, 1},
        {"Pass of difficulty 3 won at index 2", Q::Pass, "0,0,3,5", none, V({101, 2}), 0, 1},
        {"Pass of difficulty 3 won at index 1", Q::Pass, "0,0,3,5", none, V({101, 1}), 0, 0},
        {"Pass of another stage", Q::Pass, "0,102,0,5", none, V({101, 0}), 0, 0},
        {"StrengthNum cut to the target", Q::StrengthNum, "0,10", none, V({3, 3}), 9, 10},
        {"StrengthNum of another quality", Q::StrengthNum, "4,10", none, V({3, 3}), 0, 0},
        {"StrengthLv below the level", Q::StrengthLv, "3,5", equips(3), {}, 0, 3},
        {"StrengthLv reached", Q::StrengthLv, "0,5", equips(6), {}, 0, 5},
        {"EquipNum worn pieces", Q::EquipNum, "0,5", equips(1), {}, 0, 2},
        {"EquipNum worn of a quality", Q::EquipNum, "3,5", equips(1), {}, 0, 1},
        {"EquipUp", Q::EquipUp, "0,5", none, V({1, 2}), 1, 3},
        {"Arg_6 moves nothing", Q::Arg_6, "", none, {}, 0, 0},
        {"Pet_NONE_1 moves nothing", Q::Pet_NONE_1, "", none, {}, 0, 0},
        {"Pet_NONE_2 moves nothing", Q::Pet_NONE_2, "", none, {}, 0, 0},
        {"GiveEquip moves nothing", Q::GiveEquip, "", none, {}, 0, 0},
        {"HeroEquip of one wearer", Q::HeroEquip, "1001,300,301,302", equips(1), {}, 0, 2},
        {"HeroEquip of another wearer", Q::HeroEquip, "1002,300,301,302", equips(1), {}, 0, 0},
        {"HeroNum", Q::HeroNum, "5", heroes, {}, 0, 2},
        {"GetHero owned", Q::GetHero, "1002", heroes, {}, 0, 1},
        {"GetHero not owned", Q::GetHero, "1003", heroes, {}, 0, 0},
        {"FightHero in the line-up", Q::FightHero, "1001", heroes, {}, 0, 1},
        {"FightHero not in the line-up", Q::FightHero, "1002", heroes, {}, 0, 0},
        {"TeamLv", Q::TeamLv, "20", none, {}, 0, 10},
        {"HeroQualityNumLv", Q::HeroQualityNumLv, "3,0,4", heroes, {}, 0, 1},
        {"HeroQualityNumLv of a quality", Q::HeroQualityNumLv, "3,3,1", heroes, {}, 0, 1},
        {"Talk to the character", Q::Talk, "2010", none, V({2010}), 0, 1},
        {"Talk to another", Q::Talk, "2010", none, V({2011}), 0, 0},
        {"HeroUpNum of any hero counts a raise", Q::HeroUpNum, "0,3", none, {}, 1, 2},
        {"HeroUpNum of any hero: a recount adds none", Q::HeroUpNum, "0,3", none, {}, 1, 1, true},
        {"HeroUpNum of one hero", Q::HeroUpNum, "1001,5", heroes, {}, 0, 2},
        {"HeroStar highest", Q::HeroStar, "0,5", heroes, {}, 0, 4},
        {"HeroStar of one hero", Q::HeroStar, "1001,5", heroes, {}, 0, 3},
        {"HeroSkillUpNum", Q::HeroSkillUpNum, "1001,3", none, V({1001}), 0, 1},
        {"HeroSkillUpNum of another hero", Q::HeroSkillUpNum, "1001,3", none, V({1002}), 0, 0},
        {"HeroSkillLv", Q::HeroSkillLv, "0,5", heroes, {}, 0, 3},
        {"GetPet any", Q::GetPet, "0", pets, {}, 0, 1},
        {"GetPet one", Q::GetPet, "63", pets, {}, 0, 0},
        {"PetQuality one raise", Q::PetQuality, "0,5", pets, {}, 0, 3},
        {"PetStar", Q::PetStar, "0,5", pets, {}, 0, 2},
        {"PetLv first above", Q::PetLv, "0,9", pets, {}, 0, 4},
        {"PetLv of one pet", Q::PetLv, "62,9", pets, {}, 0, 7},
        {"PetLvNum with one value counts one", Q::PetLvNum, "5,5", none, V({1}), 2, 3},
        {"PetLvNum with a key and an amount", Q::PetLvNum, "5,9", none, V({5, 4}), 2, 6},
        {"PetGuard", Q::PetGuard, "", guarded, {}, 0, 1},
        {"GetHeroMore", Q::GetHeroMore, "1001,1002,1003", heroes, {}, 0, 2},
        {"GetItemMore", Q::GetItemMore, "300,999,400", equips(1), {}, 0, 2},
        {"GetPetMore", Q::GetPetMore, "61,62", pets, {}, 0, 1},
        {"Box without a value is passed over", Q::Box, "0,3", none, {}, 0, 0},
        {"Box", Q::Box, "2,3", none, V({2}), 0, 1},
        {"PeoplePassNum", Q::PeoplePassNum, "5", none, {}, 0, 1},
        {"TreasureFightNum", Q::TreasureFightNum, "5", none, {}, 0, 1},
        {"BuyMonthCard", Q::BuyMonthCard, "5", none, {}, 0, 1},
        {"VipLevelReward", Q::VipLevelReward, "5", none, {}, 0, 1},
        {"BuyResource of stamina", Q::BuyResource, "3,2", none, V({3}), 0, 1},
        {"BuyResource of energy for stamina", Q::BuyResource, "3,2", none, V({4}), 0, 0},
        {"PVPFight", Q::PVPFight, "5", none, {}, 3, 4},
        {"TreasureHelp", Q::TreasureHelp, "5", none, {}, 0, 1},
        {"EveryDuplicate", Q::EveryDuplicate, "0,5", none, V({7}), 0, 1},
        {"TowerReset", Q::TowerReset, "5", none, {}, 0, 1},
        {"WorldBoss", Q::WorldBoss, "5", none, {}, 0, 1},
        {"Compose", Q::Compose, "5", none, {}, 0, 1},
        {"Stone below the level", Q::Stone, "2,5", none, V({1}), 0, 0},
        {"Stone at the level", Q::Stone, "2,5", none, V({2}), 0, 1},
        {"ItemEffectUse", Q::ItemEffectUse, "12,5", none, V({12}), 0, 1},
        {"STONE_LEVEL", Q::STONE_LEVEL, "0,3", equips(1), {}, 0, 3},
        {"STONE_LEVEL too low", Q::STONE_LEVEL, "0,5", equips(1), {}, 0, 0},
        {"HERO_TEAM_POWER main and five best", Q::HERO_TEAM_POWER, "9000", team, {}, 0, 4500},
        {"QUALITY_HERO_STAR", Q::QUALITY_HERO_STAR, "3,3", heroes, {}, 0, 3},
        {"ISLAND_TRANSPORT_COUNT", Q::ISLAND_TRANSPORT_COUNT, "5", none, {}, 0, 1},
        {"GUILD_QUEST_FINISH_COUNT", Q::GUILD_QUEST_FINISH_COUNT, "5", none, {}, 0, 1},
        {"LAND_CITY_COUNT", Q::LAND_CITY_COUNT, "5", none, {}, 0, 1},
        {"LAND_CITY_TARGET below the stars", Q::LAND_CITY_TARGET, "6,2", none, V({3, 1}), 0, 0},
        {"LAND_CITY_TARGET with the stars", Q::LAND_CITY_TARGET, "6,2", none, V({3, 2}), 0, 3},
        {"LAND_CITY_TARGET recount", Q::LAND_CITY_TARGET, "6,1", state([](PlayerData& p) { p.landCityFloor = 4; }), {}, 0, 4, true},
        {"FIND_BOX_KILL_COUNT without a value counts one", Q::FIND_BOX_KILL_COUNT, "3,5", none, {}, 1, 2},
        {"FIND_BOX_KILL_COUNT below the threshold", Q::FIND_BOX_KILL_COUNT, "3,5", none, V({2}), 1, 1},
        {"BOSS_KILL_COUNT", Q::BOSS_KILL_COUNT, "5", none, {}, 0, 1},
        {"SHIP_FIGHT_COUNT", Q::SHIP_FIGHT_COUNT, "5", none, {}, 0, 1},
        {"STAR_MAX_NUM counts the stars of both campaigns", Q::STAR_MAX_NUM, "30", state([](PlayerData& p) {
             // Builds a chapter from pairs of open flag and difficulty index. An open stage is
             // worth its index plus one star, a closed one nothing.
             auto chapter = [](bool elite, std::vector<std::pair<bool, int32_t>> passes) {
                 auto c = std::make_shared<ChapterData>(1, elite);
                 // Drops whatever stages the constructor may have put in, so that the sum comes
                 // from the listed ones alone.
                 c->passList.clear();
                 for (auto [open, difficulty] : passes) {
                     auto pass = std::make_shared<PassData>();
                     pass->isOpen = open;
                     pass->difficulty = difficulty;
                     c->passList.push_back(pass);
                 }
                 return c;
             };
             // The normal chapter yields 3 + 1 stars, its closed stage none, and the elite chapter
             // adds 2, which makes the expected 6.
             p.chapterList = {chapter(false, {{true, 2}, {true, 0}, {false, 2}})};
             p.heroChapterList = {chapter(true, {{true, 1}})};
         }), {}, 0, 6},
        {"TOWER_LEVEL", Q::TOWER_LEVEL, "50", state([](PlayerData& p) { p.towerCurLine = 12; }), {}, 0, 12},
        {"FarFight_LEVEL", Q::FarFight_LEVEL, "15", state([](PlayerData& p) { p.farFightIndex = 6; }), {}, 0, 6},
        {"FIGHT_SACRED", Q::FIGHT_SACRED, "5", none, {}, 0, 1},
        {"CHAT_TYPE of the guild channel", Q::CHAT_TYPE, "2,5", none, V({2}), 0, 1},
        {"CHAT_TYPE of the world channel", Q::CHAT_TYPE, "2,5", none, V({1}), 0, 0},
        {"RUNE_ALTAR", Q::RUNE_ALTAR, "0,5", none, V({3}), 0, 1},
        {"RUNE_GET", Q::RUNE_GET, "4,5", equips(1), {}, 0, 1},
        {"RUNE_SALE", Q::RUNE_SALE, "4,5", none, V({4}), 0, 1},
        {"RUNE_LEVELUP", Q::RUNE_LEVELUP, "4,5", none, V({3}), 0, 0},
        {"FAR_FIGHT_NUM", Q::FAR_FIGHT_NUM, "5", none, {}, 0, 1},
        {"MONTH_CARD_REWARD", Q::MONTH_CARD_REWARD, "5", none, {}, 0, 1},
        {"YEAR_CARD_REWARD", Q::YEAR_CARD_REWARD, "5", none, {}, 0, 1},
        {"MEET_PET_HIT_BLOOD", Q::MEET_PET_HIT_BLOOD, "90000",
         state([](PlayerData&) { UserDataManager::Instance().mGuildDataManager->bossHpSum = 7000; }), {}, 0, 7000},
        {"MEET_PET_HIT_COUNT at the last level", Q::MEET_PET_HIT_COUNT, "9", guildPet(5), {}, 0, 5},
        {"MEET_PET_HIT_COUNT below it", Q::MEET_PET_HIT_COUNT, "9", guildPet(8), {}, 0, 4},
        {"a quest above the player's level", Q::PVPFight, "5", none, {}, 0, 0, false, 11},
        {"a quest at the player's level", Q::PVPFight, "5", none, {}, 0, 1, false, 10},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new player, so heroes, items and quests of an earlier row cannot count
        // in this one. The fixture's pointer and NetData::playerData must name the same object:
        // Hold fills the first, while the game code reads the second.
        player = std::make_shared<PlayerData>();
        player->level = 10;
        NetData::playerData = player;
        // The row has to be loaded before Hold, which constructs the record from it. Id 900 can be
        // reused because the table is replaced each time.
        Quests({{900, 2, c.type, c.args, {{"level", std::to_string(c.level)}}}});
        std::shared_ptr<QuestionData> q = Hold(900, 0, c.start);
        c.setup(*this, *player);
        // FlushQuest recounts the one quest it is given. SetQuest takes a finish type and has to
        // find the matching quests of the player itself, which also puts the level requirement to
        // the test.
        if (c.flush)
            QuestControl::FlushQuest(q);
        else
            QuestControl::SetQuest(c.type, c.values);
        EXPECT_EQ(q->curNum, c.want);
        // Holds even where the count meets its target, as with StrengthNum at 10 of 10: the client
        // does not mark the quest finished by itself.
        EXPECT_EQ(q->state, 0);
    }
    // This sum lives in a singleton and not in the player, so a new player does not clear it and
    // it would carry over into later tests.
    UserDataManager::Instance().mGuildDataManager->bossHpSum = 0;
}

// Quest 900 goes from 9 by 3 to 12 and is cut to its target 10, which sends one report. Quest 901
// needs a single box, but a Box report without a value is passed over, so it must send nothing.
TEST_F(QuestRulesTest, AQuestThatReachesItsTargetIsReportedOnce) {
    Quests({{900, 2, Q::StrengthNum, "0,10"}, {901, 2, Q::Box, "0,1"}});
    std::shared_ptr<QuestionData> q = Hold(900, 0, 9);
    Hold(901);
    QuestControl::SetQuest(Q::StrengthNum, V({0, 3}));
    QuestControl::SetQuest(Q::Box);
    ASSERT_TRUE(UntilFrames(QuestControl::CM_QUEST_FINISH, 1));
    // Waiting for one frame cannot show that no second one follows. The marker arrives behind
    // everything sent before it, so the list compared next is complete.
    ASSERT_TRUE(SentAll());
    // The body is the quest id as a big-endian 32-bit number: 0x384 is 900.
    EXPECT_EQ(Bodies(QuestControl::CM_QUEST_FINISH), (std::vector<std::string>{"00000384"}));
    EXPECT_EQ(q->curNum, 10);
}

// Types 2 and 5 (quests 1 to 3) are to be reset, types 3 and 1 (quests 4 and 5) are not. Each hour
// starts from the same five records, with the window shown or closed as the case says.
TEST_F(QuestRulesTest, AtServerHourZeroEveryDailyAndLivenessQuestStartsAgain) {
    Quests({{1, 2, Q::PVPFight, "5"}, {2, 5, Q::PVPFight, "5"}, {3, 2, Q::PVPFight, "5"},
            {4, 3, Q::PVPFight, "5"}, {5, 1, Q::PVPFight, "5"}});
    struct Case {
        int hour;
        bool resets;
        bool livenessShown; // the liveness window is rebuilt at the reset while it is shown
    };
    GameUIEveryEvent::RegisterTemplate();
    eng::Templates::Instantiate(GameUIEveryEvent::TemplateName);
    driver.Step();
    GameUIEveryEvent* liveness = GameUIEveryEvent::instance();
    ASSERT_NE(liveness, nullptr);
    for (const Case& c : {Case{0, true, false}, Case{0, true, true}, Case{1, false, true}, Case{23, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.hour << (c.livenessShown ? ", liveness window shown" : ""));
        if (c.livenessShown)
            liveness->ButtonOpen();
        else
            liveness->ButtonClose();
        // No count of points gives -1, so the value still being there afterwards proves that the
        // window was not rebuilt.
        liveness->currentActionValue = -1; // a rebuild counts the points again
        player->questionList.clear();
        // None of the records begins with both state and count at 0, or a missing reset would go
        // unnoticed. Quest 3 is already in state 0, so its count of 3 alone tells whether it was
        // reset.
        Hold(1, 2, 5);
        Hold(2, 1, 5);
        Hold(3, 0, 3);
        Hold(4, 2, 5);
        Hold(5, 1, 5);
        // The base is a whole number of days in seconds (20819 times 86400), so adding c.hour
        // hours sets the UTC hour. The extra 13 seconds stay inside that hour. The 64-bit type is
        // needed because the product in milliseconds does not fit in 32 bits.
        TimeManager::instance()->InitTime(int64_t{1798761600} * 1000 + int64_t{c.hour} * 3600000 + 3000 + 10000);
        // Raises the hour event by hand, after the clock is set, because the handler's decision
        // depends on the hour it finds there.
        TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_HOUR);
        for (int32_t id : {1, 2, 3}) {
            // Looked up again after the event, so the check holds whether the reset changes the
            // record in place or puts a new one in the list.
            std::shared_ptr<QuestionData> q = *player->questionList.Find(id);
            EXPECT_EQ(q->state == 0 && q->curNum == 0, c.resets) << id;
        }
        EXPECT_EQ((*player->questionList.Find(4))->state, 2) << "achievements keep their state";
        EXPECT_EQ((*player->questionList.Find(5))->state, 1) << "main quests keep their state";
        // The points are counted again only when both conditions hold, and then come to 0, since
        // the one liveness quest has just been reset. At hour 1 the window is shown but stays at
        // -1.
        EXPECT_EQ(liveness->currentActionValue, c.resets && c.livenessShown ? 0 : -1);
    }
}

} // namespace
} // namespace Devozaz::test
