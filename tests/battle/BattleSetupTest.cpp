// The set-up of a simulated battle by its kind: which row gives the level scene and the enemies,
// our side from the player's line-up, the pet, the story talk of a first play, the drops spread
// over the enemies, the player's own passives, and the refusal of tables that do not fit.
#include "tests/battle/BattleFixture.h"
#include "tests/support/SampleTables.h"

#include "src/battle/CachedNames.h"
#include "src/battle/PassiveSkillData.h"
#include "src/battle/SkillData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

constexpr int32_t kHero = 10001;
constexpr int32_t kOther = 10003;
constexpr int32_t kPet = 40001;

// Prepares a player and small tables in which a scene name or an enemy's fid points back to the
// row and entry it was read from. A test sets kind, level and difficulty through Start, and
// PrepareKind then fills the current battle.
class BattleSetupTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        manager = BattleManager::instance();
        // The sample tables come first, because the LoadTable calls below replace some of them
        // with the rows these tests count on. A loaded table takes the place of the old one as a
        // whole.
        LoadSampleTables();
        // Fight position k holds one monster at site k, so the enemy's fid names the row.
        std::vector<TableRow> positions;
        for (int32_t k = 1; k <= 6; ++k) {
            std::string sites;
            for (int32_t s = 1; s <= 6; ++s)
                sites += std::string(s > 1 ? "|" : "") + (s == k ? "60001" : "0");
            // For k = 2 the position reads "0|60001|0|0|0|0" and the site is "m2", so the enemy
            // gets fid 102. One number thus proves both the row and the site.
            positions.push_back({k, {{"position", sites}, {"site", "m" + std::to_string(k)}, {"wander", "0"}}});
        }
        positions.push_back({7, {{"position", "0|0|0|0|0|0"}, {"site", "m7"}}});
        LoadTable(XmlType::fightPositionTemplate, positions);
        // The "info" cell is read in pairs, with the fight position at entry difficulty × 2 + 1.
        // Difficulty 0 gives entry 1, position 1, and difficulty 1 gives entry 3, position 2.
        LoadTable(XmlType::duplicateTemplate,
                  {{1001, {{"chapter", "1"}, {"prefab", "N"}, {"info", "x|1|y|2"}, {"talk", "1B,11,2E,12"}}}});
        LoadTable(XmlType::baseEventDuplicateTemplate, {{1, {{"prefab", "T@t2"}, {"fightId", "1@3"}}}});
        LoadTable(XmlType::trialTowerTemplate, {{5, {{"prefab", "W"}, {"fightId", "4"}}}});
        // Fight position 9 does not exist in the table above. A world boss that took its enemies
        // from "fightId" and not from the level would be refused, so the boss case tells the two
        // apart.
        LoadTable(XmlType::bossTemplate, {{7, {{"prefab", "B0@B1"}, {"fightId", "9"}}}});
        LoadTable(XmlType::guildBossTemplate, {{2, {{"prefab", "G"}, {"fightId", "6"}, {"maxHP", "900"}}}});
        LoadTable(XmlType::treasureTemplate, {{3, {{"prefab", "R"}}}});
        LoadTable(XmlType::treasureBossTemplate, {{4, {{"prefab", "RB"}, {"fightId", "3"}, {"maxHP", "800"}}}});
        LoadTable(XmlType::dungeonTemplate, {{8, {{"prefab", "L"}, {"fightId", "1,4,5"}}}});
        // The row is keyed by the hero's id, which is why the hero trial cases pass kHero as their
        // level.
        LoadTable(XmlType::heroTrialTemplate, {{kHero, {{"battle", "H1@H2"}, {"fightId", "2@6"}}}});
        player = NewPlayer();
        for (int32_t rid : {kHero, kOther}) {
            auto hd = std::make_shared<HeroData>(rid, 10, 1, 0, 0);
            hd->have = true;
            player->heroList.Set(rid, hd);
        }
        // The index in a line-up plus one is the site, and for our side also the fid: here 1 and
        // 3. The expedition line-up below has its hero at site 2, so a mix-up of the two shows in
        // the fids.
        player->unitNormal = {kHero, 0, kOther, 0, 0, 0};
        player->unitFar = {0, kOther, 0, 0, 0, 0};
        player->petList.Set(kPet, std::make_shared<PetData>(kPet, 1, 1, QualityType::White));
        player->unitPetNormal = kPet;
    }

    // The three fields choose the table, the row and the entry, so they have to be in place before
    // PrepareKind. It works on the battle that is current at the call, and bossID or rewards must
    // be set on that battle beforehand.
    void Start(BattleType kind, int32_t levelID, int32_t difficulty) {
        Battle().battleType = kind;
        Battle().levelID = levelID;
        Battle().difficulty = difficulty;
        BattleManager::PrepareKind();
    }
    std::vector<int32_t> Fids(const std::vector<std::shared_ptr<FighterData>>& side) const {
        std::vector<int32_t> out;
        for (const auto& f : side)
            out.push_back(f->fid);
        return out;
    }
    // Returns the error's text, or an empty string when the set-up went through, which then fails
    // a caller's search for a row name. Just TableDataError is caught, so another kind of
    // exception still fails the test.
    std::string RefusalOf(BattleType kind, int32_t levelID, int32_t difficulty) {
        // A refused set-up may stop halfway, so the attempt gets a battle of its own. Anything a
        // caller had put on the earlier battle is gone after this line.
        BattleManager::battleData = std::make_shared<BattleData>();
        try {
            Start(kind, levelID, difficulty);
        } catch (const TableDataError& e) {
            return e.what();
        }
        return {};
    }

    BattleManager* manager = nullptr;
    std::shared_ptr<PlayerData> player;
};

TEST_F(BattleSetupTest, EachKindTakesItsSceneAndEnemiesFromItsRow) {
    struct Case {
        BattleType kind;
        int32_t levelID, difficulty, bossID;
        const char* scene;
        int32_t enemy; // the enemy's fid
    };
    const Case cases[] = {
        {BattleType::Normal, 1001, 1, 0, "N", 102},       // "info" entry 2 × 1 + 1
        {BattleType::Trial, 1, 1, 0, "T", 103},           // "prefab" entry 0, "fightId" entry 1
        {BattleType::Tower, 5, 0, 0, "W", 104},
        {BattleType::Boss, 5, 1, 7, "B1", 105},           // the level is the fight position
        {BattleType::GuildBoss, 2, 500, 0, "G", 106},     // the difficulty is the pet's hit points
        {BattleType::Treasure, 3, 2, 0, "R", 102},        // the difficulty is the fight position
        {BattleType::TreasureBoss, 4, 700, 0, "RB", 103},
        {BattleType::LandCity, 8, 2, 0, "L", 105},        // "fightId" split at ","
        {BattleType::HeroTrial, kHero, 2, 0, "H2", 106},  // trial levels count from 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A new battle per case keeps the fighters of the case before out of the lists. The bossID
        // has to be set after this line, or it would be lost with the old battle.
        BattleManager::battleData = std::make_shared<BattleData>();
        Battle().bossID = c.bossID;
        Start(c.kind, c.levelID, c.difficulty);
        EXPECT_EQ(Battle().levelName, c.scene);
        EXPECT_EQ(Fids(Battle().enemyAll), std::vector<int32_t>{c.enemy});
        // The number behind the 100 of the fid is also the number of the row: enemy 105 must stand
        // at site "m5".
        EXPECT_EQ(Battle().battleSites, std::vector<std::string>{"m" + std::to_string(c.enemy - 100)});
        EXPECT_EQ(Fids(Battle().hero), (std::vector<int32_t>{1, 3})) << "the normal line-up by site";
        ASSERT_NE(Battle().heroPet, nullptr);
        EXPECT_EQ(Battle().heroPet->rid, kPet);
    }
}

TEST_F(BattleSetupTest, AFarFightMeetsTheStagesDefendersInTheExpeditionScene) {
    // Counted from 0, entries 6 and 7 of constant row 26 are the expedition's scene and site. The
    // letters around them make a wrong index visible.
    LoadTable(XmlType::constantTemplate, {{26, {{"value", "a,b,c,d,e,f,Far,FarSite,i,j"}}}});
    auto show = std::make_shared<ShowData>(0, 0, 1, 0, "", 1, 0, nullptr);
    // Six slots for six sites, empty until filled. The hero goes into index 3, which is site 4,
    // and so appears as fid 104.
    show->unit = std::vector<std::shared_ptr<HeroData>>(6);
    (*show->unit)[3] = std::make_shared<HeroData>(kHero, 5, 1, 0, 0);
    auto stage = std::make_shared<FarData>();
    stage->fighterData = std::make_shared<FarFighterData>();
    stage->fighterData->playerData = show;
    // The stage index counts from 1: index 2 picks the second entry, which has defenders. The
    // first one is left without fighter data for the refusal below.
    player->farFightList = {std::make_shared<FarData>(), stage};
    player->farFightIndex = 2;
    Start(BattleType::FarFight, 0, 0);
    EXPECT_EQ(Battle().levelName, "Far");
    EXPECT_EQ(Battle().battleSites, std::vector<std::string>{"FarSite"});
    EXPECT_EQ(Battle().battleIndexMax, 1);
    EXPECT_EQ(Fids(Battle().hero), std::vector<int32_t>{2}) << "the expedition's own line-up";
    EXPECT_EQ(Fids(Battle().enemyAll), std::vector<int32_t>{104});
    EXPECT_EQ(Battle().heroPet, nullptr) << "no pet in an expedition";

    player->farFightIndex = 1; // a stage whose opponent has not arrived
    EXPECT_NE(RefusalOf(BattleType::FarFight, 0, 0).find("expedition stage 1"), std::string::npos);
}

// These refusals are of three sorts: a row that is not in its table, a cell with too few entries,
// and a fight position that has no row. The text has to name the table and row, so that a wrong
// table can be found from the message.
TEST_F(BattleSetupTest, TablesThatDoNotFitRefuseTheBattleNamingTheRow) {
    struct Case {
        BattleType kind;
        int32_t levelID, difficulty;
        const char* named;
    };
    // "fightId" of the trial row, "1@3", has entries 0 and 1, so difficulty 2 is past its end. The
    // dungeon's "1,4,5" ends at entry 2, so difficulty 3 is refused as well.
    const Case cases[] = {
        {BattleType::Normal, 1001, 2, "duplicateTemplate 1001 \"info\""}, // entry 5 of four
        {BattleType::Normal, 1999, 0, "duplicateTemplate 1999"},
        {BattleType::Trial, 1, 2, "baseEventDuplicateTemplate 1 \"fightId\""},
        {BattleType::LandCity, 8, 3, "dungeonTemplate 8 \"fightId\""},
        {BattleType::HeroTrial, kHero, 0, "heroTrialTemplate 10001 \"battle\""}, // level 0 has no entry
        {BattleType::Tower, 6, 0, "trialTowerTemplate 6"},
        {BattleType::Treasure, 3, 9, "fightPositionTemplate 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const std::string error = RefusalOf(c.kind, c.levelID, c.difficulty);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

TEST_F(BattleSetupTest, ALineUpIdWithoutAHeroLeavesItsSiteEmpty) {
    // An id of 0 means an empty site, while 19999 is an id the player has no hero for. Both sites
    // stay empty, and the heroes behind them keep their own sites 3 and 6 without moving up.
    player->unitNormal = {0, 19999, kOther, 0, 0, kHero};
    eng::LogCapture log;
    Start(BattleType::Tower, 5, 0);
    EXPECT_EQ(Fids(Battle().hero), (std::vector<int32_t>{3, 6}));
    EXPECT_TRUE(log.Contains("no hero 19999"));
}

TEST_F(BattleSetupTest, AFirstPlayOfAStageBringsItsStoryTalkAndHelpHeroes) {
    // The help heroes are listed by stage id, and the entry of the stage being played is copied to
    // nowHelpHeroList.
    manager->helpHeroDic = std::map<int32_t, std::vector<int32_t>>{{1001, {60001, 60002}}};
    Start(BattleType::Normal, 1001, 0);
    ASSERT_TRUE(Battle().battleTalk.has_value());
    // The talk cell "1B,11,2E,12" is a flat list of pairs: a key, then its number. It becomes the
    // two map entries 1B to 11 and 2E to 12.
    EXPECT_EQ(*Battle().battleTalk, (std::map<std::string, int32_t>{{"1B", 11}, {"2E", 12}}));
    EXPECT_EQ(manager->nowHelpHeroList, (std::vector<int32_t>{60001, 60002}));

    // Cleared before: neither.
    auto chapter = std::make_shared<ChapterData>(1, false);
    // Recording difficulty 0 for stage 1001 makes the next start at difficulty 0 a repeat. Before
    // this the player had no chapters, which counted as a first play.
    for (const auto& pass : chapter->passList)
        if (pass->id == 1001)
            pass->difficulty = 0;
    player->chapterList = {chapter};
    // The list belongs to the manager and outlives the battle, so the first start's heroes would
    // still be there. After the reset, an empty list shows that the second set-up added none.
    manager->nowHelpHeroList.reset();
    BattleManager::battleData = std::make_shared<BattleData>();
    Start(BattleType::Normal, 1001, 0);
    EXPECT_FALSE(Battle().battleTalk.has_value());
    EXPECT_FALSE(manager->nowHelpHeroList.has_value());
    // The manager is shared by the tests, so the stage's help heroes are taken out again before
    // another test starts stage 1001.
    manager->helpHeroDic.reset();
}

TEST_F(BattleSetupTest, DropsGoToEnemiesDrawnInTurnAndNeedAnEnemy) {
    // Waves are split at "@" and sites at "|". Row 1 therefore stands monsters at sites 1 and 3 of
    // the first wave and at site 2 of the second: fids 101, 103 and 202. Row 2 has no monster.
    LoadTable(XmlType::fightPositionTemplate,
              {{1, {{"position", "60001|0|60001@0|60001"}, {"site", "a@b"}}}, {2, {{"position", "0"}, {"site", "a"}}}});
    LoadTable(XmlType::trialTowerTemplate, {{5, {{"prefab", "W"}, {"fightId", "1"}}}, {6, {{"fightId", "2"}}}});
    auto reward = std::make_shared<RewardData>();
    for (int32_t k = 1; k <= 3; ++k)
        reward->resultItem.push_back(std::make_shared<ItemData>(k, 200201, 1));
    Battle().rewardData = reward;
    // One draw per drop, in the order of the items. A draw u picks enemy number u × 3 rounded
    // down: 0.7 × 3 = 2.1 gives item 2 to the last enemy, and 0.4 × 3 = 1.2 gives item 3 to the
    // middle one.
    BattleRandom::UseDraws({0.1f, 0.7f, 0.4f});
    Start(BattleType::Tower, 5, 0);
    // Three enemies over both waves: u 0.1, 0.7 and 0.4 among three pick 0, 2 and 1.
    ASSERT_EQ(Fids(Battle().enemyAll), (std::vector<int32_t>{101, 103, 202}));
    std::vector<std::vector<int32_t>> items;
    for (const auto& f : Battle().enemyAll) {
        items.emplace_back();
        for (const auto& item : f->itemList)
            items.back().push_back(item->id);
    }
    EXPECT_EQ(items, (std::vector<std::vector<int32_t>>{{1}, {3}, {2}}));
    EXPECT_EQ(trace.Of<trace::Roll>().size(), 3u);

    BattleManager::battleData = std::make_shared<BattleData>();
    Battle().rewardData = reward;
    Battle().battleType = BattleType::Tower;
    Battle().levelID = 6;
    // RefusalOf cannot be used here because it starts from a new battle, which would have no
    // reward data and thus no drops to refuse.
    try {
        BattleManager::PrepareKind();
        ADD_FAILURE() << "drops without enemies started";
    } catch (const TableDataError& e) {
        EXPECT_NE(std::string(e.what()).find("fightPositionTemplate 2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("drops without enemies"), std::string::npos) << e.what();
    }
}

TEST_F(BattleSetupTest, OurHeroesCarryTheTitleAndTheBoundPetsPassivesAndLandCityBuffs) {
    auto passivesOf = [](const FighterData& fd) {
        std::vector<int32_t> ids;
        for (const auto& p : fd.passiveData)
            ids.push_back(p->id);
        return ids;
    };
    Start(BattleType::Tower, 5, 0);
    // The hero's passives and attributes without title, pet or buff are kept as the baseline. They
    // are copied by value, since the battle they come from is replaced below.
    const std::vector<int32_t> plain = passivesOf(*Battle().hero[0]);
    const AttrDic plainAttr = Battle().hero[0]->attrBase;

    std::shared_ptr<HeroData> hero = player->GetHero(kHero);
    ASSERT_TRUE(hero->main) << "the reference hero is an avatar hero";
    player->title = 1;
    LoadTable(XmlType::titleTemplate, {{1, {{"triggerSkillId", "30101"}}}});
    // The pet has two stars and three passives. The star count limits how many are handed on, so
    // 30103, the third, must not reach the hero.
    auto pet = std::make_shared<PetData>(kPet, 1, 2, QualityType::White);
    pet->skillPassive = {30003, 30004, 30103};
    // Title and pet are set on the player's data, not on a fighter. They take effect when the next
    // set-up makes its fighters from that data, hence the new battle and second Start.
    hero->bindPet = pet;
    BattleManager::battleData = std::make_shared<BattleData>();
    Start(BattleType::Tower, 5, 0);
    // The order is part of the expectation: the title's passive, then the pet's, then the hero's
    // own ones in their earlier order.
    std::vector<int32_t> expected{30101, 30003, 30004};
    expected.insert(expected.end(), plain.begin(), plain.end());
    EXPECT_EQ(passivesOf(*Battle().hero[0]), expected) << "title, then the first two of the two-star pet";

    // A land-city buff adds its halo attributes to the hero's base; a buff of level 0 nothing.
    hero->bindPet.reset();
    // Title and bound pet are removed first, so that a change against the baseline can come from
    // the land-city buffs alone.
    player->title = 0;
    player->landCityBuffList.Set(30101, 3);
    player->landCityBuffList.Set(30103, 0);
    BattleManager::battleData = std::make_shared<BattleData>();
    Start(BattleType::LandCity, 8, 0);
    AttrDic withBuff = plainAttr;
    // The expected gain is taken from the same passive at the buff's level 3, made without an
    // owner, so no table number is repeated here. The check that it is not empty matters: with an
    // empty halo the comparison would pass even if no buff was applied.
    const AttrDic halo = PassiveSkillData(nullptr, 30101, 3).triggerAttr;
    ASSERT_FALSE(halo.empty());
    ValueToolAttr::AttrCombine(withBuff, halo, false);
    EXPECT_EQ(Battle().hero[0]->attrBase, withBuff);
    EXPECT_EQ(passivesOf(*Battle().hero[0]), plain) << "the buff's passive itself is not kept";
}

// A monster row's cells are kept from one set-up to the next: the kept values are those of the
// row, a bad cell refuses every set-up (not only the first), and new tables are read again.
TEST_F(BattleSetupTest, AMonsterRowIsKeptUntilNewTablesAndABadCellRefusesEverySetUp) {
    // The smallest row these set-ups accept. A case states its differences from it, so a refusal
    // comes from the changed cell.
    const Columns good = {{"prefab", "m69001"}, {"radius", "0.5"}, {"radiusValue", "1.2"}, {"level", "2"},
                          {"attackSkill", "20001"}, {"type", "0"}, {"hp", "10"}};
    // Builds the row from `good` with changes applied: a value replaces the cell, an empty value
    // leaves the column out altogether, and a column that `good` lacks is appended. Loading it
    // again also ends the use of what was kept from the previous table.
    auto load = [&good](const Columns& changes) {
        Columns columns;
        for (const auto& [k, v] : good) {
            auto changed = std::find_if(changes.begin(), changes.end(), [&k](const auto& c) { return c.first == k; });
            if (changed == changes.end())
                columns.emplace_back(k, v);
            else if (!changed->second.empty())
                columns.emplace_back(k, changed->second);
        }
        for (const auto& c : changes)
            if (std::none_of(good.begin(), good.end(), [&c](const auto& g) { return g.first == c.first; }))
                columns.push_back(c);
        LoadTable(XmlType::monsterTemplate, {{69001, columns}});
    };
    // Gives an empty string on success and the refusal's text otherwise. The battle is new on each
    // call, so enemyAll holds at most the one monster just added.
    auto setUp = [] {
        BattleManager::battleData = std::make_shared<BattleData>();
        try {
            BattleManager::instance()->AddMonsterFighter("69001");
        } catch (const TableDataError& e) {
            return std::string(e.what());
        }
        return std::string();
    };

    load({});
    // The first run reads the row and the second takes what was kept from it. Both must give the
    // same fighter.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(setUp(), "");
        ASSERT_EQ(Battle().enemyAll.size(), 1u);
        const FighterData& m = *Battle().enemyAll[0];
        EXPECT_EQ(m.prefab, "m69001");
        EXPECT_EQ(m.radius, 0.5f);
        EXPECT_EQ(m.volume, 1.2f);
        EXPECT_EQ(m.type, FighterType::Normal);
        EXPECT_TRUE(m.skillData.empty());
        EXPECT_EQ(m.bigSkillData, nullptr);
    }
    load({{"prefab", "m69002"}, {"radius", "wide"}, {"type", "1"}, {"generalSkill", "20003"},
          {"slaySkill", "20002"}, {"buffImmunity", "103,105"}});
    ASSERT_EQ(setUp(), "");
    const FighterData& m = *Battle().enemyAll[0];
    EXPECT_EQ(m.prefab, "m69002") << "new tables are read again";
    EXPECT_EQ(m.radius, 0) << "a radius that is not a number keeps the fighter's own";
    EXPECT_EQ(m.type, FighterType::Boss);
    EXPECT_EQ(m.buffImmunity, (std::vector<BuffType>{static_cast<BuffType>(103), static_cast<BuffType>(105)}));
    ASSERT_EQ(m.skillData.size(), 1u);
    EXPECT_EQ(m.skillData[0]->level, 2) << "general skills at the row's level";
    ASSERT_NE(m.bigSkillData, nullptr);
    EXPECT_EQ(m.bigSkillData->id, 20002);

    struct Case {
        Columns changes;
        const char* error;
    };
    // An empty "attackSkill" drops the column through `load`, which is why its error says missing
    // and not that the cell is no number.
    const Case cases[] = {
        {{{"level", "x"}}, "monsterTemplate 69001 \"level\": \"x\" is not a number"},
        {{{"attackSkill", "x"}}, "monsterTemplate 69001 \"attackSkill\": \"x\" is not a number"},
        {{{"attackSkill", ""}}, "monsterTemplate 69001 \"attackSkill\": missing"},
        {{{"generalSkill", "20003,x"}}, "monsterTemplate 69001 \"generalSkill\": \"x\" is not a number"},
        {{{"passiveSkill", "x"}}, "monsterTemplate 69001 \"passiveSkill\": \"x\" is not a number"},
        {{{"slaySkill", "x"}}, "monsterTemplate 69001 \"slaySkill\": \"x\" is not a number"},
        {{{"type", "x"}}, "monsterTemplate 69001 \"type\": \"x\" is not an integer"},
        {{{"buffImmunity", "103,x"}}, "monsterTemplate 69001 \"buffImmunity\": \"x\" is not an integer"},
        {{{"talk", "x"}}, "monsterTemplate 69001 \"talk\": \"x\" is not an integer"},
        // The first bad cell the set-up meets is named, as a fresh read names it.
        {{{"level", "x"}, {"type", "x"}}, "\"level\""},
        {{{"type", "x"}, {"attackSkill", ""}}, "\"type\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        load(c.changes);
        // Two set-ups follow one load. The second one meets the kept row, and it has to repeat the
        // refusal word for word and not build a fighter from the cells read before the bad one.
        const std::string first = setUp();
        EXPECT_NE(first.find(c.error), std::string::npos) << first;
        EXPECT_EQ(setUp(), first) << "the next set-up is refused alike";
    }

    // Skills the last tables had are looked for again in new ones: a row they drop refuses the set-up.
    load({{"generalSkill", "20003"}});
    ASSERT_EQ(setUp(), "");
    // The new table still has the attack skill 20001 but no longer 20003. The monster row itself
    // is unchanged, so the refusal has to come from looking the kept skill ids up again.
    LoadTable(XmlType::skillTemplate, {{20001, {{"icon", "s20001"}}}});
    const std::string refused = setUp();
    EXPECT_NE(refused.find("\"generalSkill\": skill 20003 has no skillTemplate row"), std::string::npos) << refused;
    EXPECT_EQ(setUp(), refused) << "the next set-up is refused alike";
}

// Fighters bring the same download lists many times over; a set-up still leaves every name of
// every list in the set, also when the set lost names since the last set-up of the same battle.
TEST_F(BattleSetupTest, EverySetUpListsEachSkillsBundlesInTheCachedSet) {
    // Collects the names in the fighters' download lists that the cached set does not hold. An
    // empty result means the set is complete, but also appears when no fighter stands, so the
    // callers have to make sure that there are some.
    auto missing = [this] {
        std::vector<std::string> out;
        for (const auto& f : Battle().allFighters) {
            for (const SkillData* sd : {f.second->attackData.get(), f.second->bigSkillData.get()})
                if (sd && sd->downloadList)
                    for (const std::string& n : *sd->downloadList)
                        if (!manager->cachedObjs.contains(n))
                            out.push_back(n);
            for (const auto& sd : f.second->skillData)
                for (const std::string& n : *sd->downloadList)
                    if (!manager->cachedObjs.contains(n))
                        out.push_back(n);
        }
        return out;
    };
    // Three monsters of one row share their lists and a fourth brings those of another row. The
    // repeats give the set-up something to skip, while the second row's names must still get in.
    LoadTable(XmlType::fightPositionTemplate, {{1, {{"position", "60001|60001|60002|60001"}, {"site", "a"}}}});
    LoadTable(XmlType::trialTowerTemplate, {{5, {{"prefab", "W"}, {"fightId", "1"}}}});
    Start(BattleType::Tower, 5, 0);
    ASSERT_FALSE(manager->cachedObjs.empty()) << "the sample skills show effects";
    EXPECT_EQ(missing(), std::vector<std::string>{});

    // Emptied and refilled with other names, as a replayed battle does, then set up again.
    std::set<std::string> others;
    // The names are replaced by fifty others, so the set is large but holds none of the needed
    // ones. A check that merely looked at whether the set is empty would be fooled.
    for (int i = 0; i < 50; ++i)
        others.insert("other" + std::to_string(i));
    manager->cachedObjs = others;
    // PrepareKind adds to the battle it finds. The same battle has to be emptied by hand before it
    // is set up again, while its kind and level stay as they were.
    Battle().allFighters.clear();
    Battle().hero.clear();
    Battle().enemyAll.clear();
    Battle().enemyWave.clear();
    Battle().battleSites.clear();
    BattleManager::PrepareKind();
    ASSERT_FALSE(Battle().allFighters.empty());
    EXPECT_EQ(missing(), std::vector<std::string>{}) << "the same battle set up again";

    manager->cachedObjs = others;
    BattleManager::battleData = std::make_shared<BattleData>();
    Battle().battleType = BattleType::Tower;
    Battle().levelID = 5;
    // InitEnemy is called directly with fight position 1, so the enemies' lists alone must restore
    // the names, without help from our side's heroes.
    manager->InitEnemy(1);
    EXPECT_EQ(missing(), std::vector<std::string>{}) << "another battle's enemies alone";

    // The next battles' set-ups skip the lists already in the set only while it loses nothing:
    // every way of losing names between two set-ups brings them all back.
    struct Loss {
        const char* how;
        // A plain function pointer is enough because the lambdas capture nothing. The set is
        // passed by reference, so the loss hits the manager's own one.
        void (*lose)(CachedNames&);
    };
    const Loss losses[] = {
        {"emptied", [](CachedNames& c) { c.clear(); }},
        {"given up", [](CachedNames& c) { (void)c.Release(); }},
        {"replaced by other names", [](CachedNames& c) { c = std::set<std::string>{"other"}; }},
        {"assigned an older copy", [](CachedNames& c) { c = CachedNames(std::set<std::string>{"older"}); }},
    };
    for (const Loss& l : losses) {
        SCOPED_TRACE(l.how);
        l.lose(manager->cachedObjs);
        BattleManager::battleData = std::make_shared<BattleData>();
        Battle().battleType = BattleType::Tower;
        manager->InitEnemy(1);
        EXPECT_EQ(missing(), std::vector<std::string>{});
    }
    // With nothing lost in between, the set-up may skip lists it has already taken. The unchanged
    // size shows that it added no names, and missing() shows that skipping left no gap.
    const size_t kept = manager->cachedObjs.size();
    BattleManager::battleData = std::make_shared<BattleData>();
    Battle().battleType = BattleType::Tower;
    manager->InitEnemy(1);
    EXPECT_EQ(missing(), std::vector<std::string>{}) << "a set that lost nothing still holds them";
    EXPECT_EQ(manager->cachedObjs.size(), kept);

    // Records made outside the tables' reading carry no list id: each list is taken.
    SkillData a(20001, 1), b(20001, 1);
    // Both records have skill id 20001 and level 1 but different lists. If a list were recognised
    // by its skill, the second would be skipped and handB would not arrive.
    a.downloadList = std::vector<std::string>{"handA"};
    b.downloadList = std::vector<std::string>{"handB"};
    manager->AddSkillCachedObjs(&a);
    manager->AddSkillCachedObjs(&b);
    EXPECT_TRUE(manager->cachedObjs.contains("handA") && manager->cachedObjs.contains("handB"));
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

// Tests the halo maps with fighters stood by hand. Here no tables or player are loaded, so the
// attack values in the sums come from the passives made below.
class BattleHaloTest : public BattleTest {
protected:
    // A passive of that kind and target granting `value` of attack.
    std::shared_ptr<PassiveSkillData> Halo(FighterData& fd, SkillTriggerType kind, SkillTargetType target, float value) {
        // The passive is made for id 0 and gets its kind, target and attributes by assignment, so
        // a test controls exactly what it grants.
        auto p = std::make_shared<PassiveSkillData>(&fd, 0, 1);
        p->triggerType = kind;
        p->triggerTargetType = target;
        p->triggerAttr = {{AttributeType::attack, value}};
        fd.passiveData.push_back(p);
        return p;
    }
    static float Attack(const AttrDic& d) { return d.Get(AttributeType::attack); }
};

// The granted values use different decimal places, so a sum shows which halos went into it. For
// our side, 10 + 100 from our Team and All plus 20000 + 300000 from their All and Enemy make
// 320110.
TEST_F(BattleHaloTest, HalosReachTheirSidesAndGoWithTheirFighter) {
    auto ours = Stand(1, true);
    auto theirs = Stand(1, false);
    auto team = Halo(*ours, SkillTriggerType::Hit, SkillTargetType::Team, 0);
    Halo(*ours, SkillTriggerType::Forever, SkillTargetType::Self, 1);
    Halo(*ours, SkillTriggerType::Forever, SkillTargetType::Team, 10);
    Halo(*ours, SkillTriggerType::Forever, SkillTargetType::All, 100);
    Halo(*ours, SkillTriggerType::Forever, SkillTargetType::Enemy, 1000);
    Halo(*theirs, SkillTriggerType::Forever, SkillTargetType::All, 20000);
    Halo(*theirs, SkillTriggerType::Forever, SkillTargetType::Enemy, 300000);
    BattleManager* bm = BattleManager::instance();
    // The order of the two passes counts, our side first and the enemy's second, because the
    // second one clears part of what the first wrote. Swapping them would change the sums below.
    bm->GetHaloEffect(true);
    bm->GetHaloEffect(false);
    EXPECT_EQ(Attack(ours->attrBase), 1);
    // Ours: Team and All, and their All and Enemy; theirs: their All only (our side's part of
    // the enemy map is emptied by the enemy side's pass).
    EXPECT_EQ(Attack(Battle().heroAttrChange), 320110);
    EXPECT_EQ(Attack(Battle().enemyAttrChange), 20000);
    // The passive with the Hit trigger is no permanent halo. It is listed under its trigger for
    // the whole side and adds nothing to the attribute sums.
    ASSERT_EQ(Battle().heroCombo[SkillTriggerType::Hit].size(), 1u);

    // A second wave: the hero's own halo is not added again.
    Battle().battleIndex = 2;
    bm->GetHaloEffect(true);
    // The fighter's own halo goes into attrBase, which lasts from wave to wave. Adding it on a
    // later wave would make this 2.
    EXPECT_EQ(Attack(ours->attrBase), 1);

    // The second wave's passes rebuild the sums and do not add to them: 320110 less our 110 is the
    // 320000 checked below. A doubled sum would leave more behind.
    bm->GetHaloEffect(false);
    bm->RemoveHalo(ours);
    EXPECT_EQ(Attack(Battle().heroAttrChange), 320000) << "our Team and All taken back";
    EXPECT_EQ(Attack(Battle().enemyAttrChange), 20000) << "nothing of ours was kept there";
    EXPECT_TRUE(Battle().heroCombo[SkillTriggerType::Hit].empty());
    // Their All had gone to both sides and their Enemy to ours, so this takes 20000 + 300000 from
    // our map and 20000 from theirs, which empties both.
    bm->RemoveHalo(theirs);
    EXPECT_EQ(Attack(Battle().heroAttrChange), 0);
    EXPECT_EQ(Attack(Battle().enemyAttrChange), 0) << "both halves of their All";
    (void)team;
}

} // namespace
} // namespace Devozaz::test
