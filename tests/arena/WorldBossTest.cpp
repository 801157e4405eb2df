// The world boss on the main-city map, answered by the sandbox's game server: the open hours of
// the table decide whether the minute check shows character 3000 and asks once for the boss
// information, whose reply places the boss model of the boss level; after the window the check
// takes the boss away. A reply cut short changes nothing; a boss battle gives the heroes' side
// the cheer bonus.
#include "tests/campaign/PushFixture.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/app/TimeManager.h"
#include "src/arena/BossPanel.h"
#include "src/main/city/MainCity.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/InstantBundles.h"

namespace Devozaz::test {
namespace {

// Milliseconds of 2026-01-01 at that second of the day.
int64_t At(int32_t secondOfDay) { return (int64_t{1767225600} + secondOfDay) * 1000; }

Body Info(int32_t boss, int16_t level, int16_t rank = 3) {
    Body b(BossPanel::SM_BOSS_INFO);
    b.Int(boss).Short(level).Byte(1).Byte(2).Int(30).Short(rank).Int(4500);
    return b;
}

class WorldBossTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        NewPlayer();
        LoadTable(XmlType::duplicateTypeTemplate, {{4, {{"openDayTime", "12:00,12:30,20:00,20:30"}}}});
        // Two levels; the line-up's first monster is not the one marked as the boss.
        LoadTable(XmlType::bossTemplate, {{1,
                                           {{"fightId", "1@2"},
                                            {"pos", "1,0,2,90@3,0,4,180"},
                                            {"maxHP", "5000@9000"},
                                            {"heroList", "10001@10003"},
                                            {"heroInfo_i18n", "-51102@-51103"}}}});
        LoadTable(XmlType::fightPositionTemplate, {{1, {{"position", "0|60001|60002|0"}}}, {2, {{"position", "60002|0"}}}});
        LoadTable(XmlType::monsterTemplate,
                  {{60001, {{"prefab", "boss_a"}, {"radiusValue", "2.5"}, {"radius", "0.5"}, {"type", "0"}, {"name_i18n", "-50701"}}},
                   {60002, {{"prefab", "boss_b"}, {"radiusValue", "5"}, {"radius", "1"}, {"type", "1"}, {"name_i18n", "-50702"}}}});
        DownloadManager* loader = DownloadManager::instance();
        ASSERT_NE(loader, nullptr);
        loader->Init();
        for (const char* name : {"boss_a", "boss_b"}) {
            eng::Templates::Register(name, [](eng::GameObject&) {});
            bundles.PutModel(name);
        }
        city = eng::GameObject::Create("Npc");
        eng::Ref<eng::GameObject> npc = eng::GameObject::Create(BossPanel::BossNpc, city);
        eng::GameObject::Create("name", npc);
        eng::GameObject::Create("Shadow", npc);
        npc->SetActive(false);
        Main::Npc = city;
        std::string error;
        ASSERT_TRUE(game.Connect(&error)) << error;
    }
    void TearDown() override {
        game.Stop();
        if (city) eng::Object::DestroyImmediate(city.Get());
        PushTest::TearDown();
    }

    void ClockAt(int32_t secondOfDay) { TimeManager::instance()->InitTime(At(secondOfDay) + 3000); }
    eng::GameObject* Npc() const { return city->FindChild(BossPanel::BossNpc); }
    // Steps until the requests are answered and the bundle loader has run.
    void Settle() {
        ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
        driver.Step(3);
    }
    // The boss information requests sent since the last look.
    size_t InfoAsked() {
        std::string error;
        size_t n = 0;
        for (const sandbox::ReceivedFrame& f : game.SentFrames(&error))
            n += f.id == BossPanel::CM_BOSS_INFO ? 1 : 0;
        EXPECT_TRUE(error.empty()) << error;
        return n;
    }

    testsupport::InstantBundles bundles;
    eng::Ref<eng::GameObject> city;
    ::testsupport::LoopbackGame game;
};

TEST_F(WorldBossTest, TheOpenHoursAreTheTablesTimePairs) {
    struct Case {
        const char* name;
        const char* hours;
        std::vector<int32_t> begin, end;
    };
    const Case cases[] = {
        {"two windows", "12:00,12:30,20:00,20:30", {43200, 72000}, {45000, 73800}},
        {"a begin without its end", "08:15,09:00,21:00", {29700}, {32400}},
        {"a pair that is not a time", "8h,09:00,10:00,10:05", {36000}, {36300}},
        {"none", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTable(XmlType::duplicateTypeTemplate, {{4, {{"openDayTime", c.hours}}}});
        BossPanel::Init({});
        EXPECT_EQ(BossPanel::beginTime, c.begin);
        EXPECT_EQ(BossPanel::endTime, c.end);
    }
}

TEST_F(WorldBossTest, TheBossStandsOnTheMapWhileAWindowIsOpenAndGoesAfter) {
    game.Server().SetReply(BossPanel::CM_BOSS_INFO, {Written(Info(1, 2))});
    ClockAt(20 * 3600 + 10 * 60);
    BossPanel::BossCheckInit();
    EXPECT_TRUE(Npc()->activeSelf()) << "the character shows while the boss information is asked";
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(BossPanel::indexTime, 1);
    ASSERT_TRUE(BossPanel::isBossShow);
    // Level 2 is entry 1 of every level list; the model is the line-up's first monster.
    EXPECT_EQ(BossPanel::bossLevel, 1);
    EXPECT_EQ(BossPanel::bossMaxHp, 9000);
    EXPECT_EQ(BossPanel::heroID, 10003);
    EXPECT_EQ(BossPanel::heroAbout, -51103);
    EXPECT_EQ(BossPanel::myRank, 3);
    EXPECT_EQ(BossPanel::myHurt, 4500);
    EXPECT_EQ(BossPanel::rid, 60002);
    EXPECT_EQ(Npc()->transform().position(), eng::Vec3(3, 0, 4));
    ASSERT_EQ(Npc()->ChildCount(), 3);
    eng::GameObject* model = Npc()->GetChild(2);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(model->transform().localScale(), eng::Vec3::One() * 2.0f);
    EXPECT_EQ(Npc()->FindChild("Shadow")->transform().localScale(), eng::Vec3::One() * 5.0f);
    EXPECT_EQ(BossPanel::GetCurBossName(), DevozazTools::GetLanguage(-50702));

    // The minute check asks nothing more while the boss stands.
    BossPanel::AddTimeEvent();
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_MINUTE);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(InfoAsked(), 1u);

    // The window ends at 20:30: the next minute check takes the boss away.
    ClockAt(20 * 3600 + 30 * 60);
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_MINUTE);
    EXPECT_EQ(BossPanel::indexTime, -1);
    EXPECT_FALSE(BossPanel::isBossShow);
    EXPECT_FALSE(Npc()->activeSelf());
    EXPECT_FALSE(BossPanel::GetInfo);

    // With the main screen closed the check does not run.
    BossPanel::RemoveTimeEvent();
    ClockAt(12 * 3600);
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_MINUTE);
    EXPECT_FALSE(Npc()->activeSelf());
    EXPECT_EQ(InfoAsked(), 0u);
}

TEST_F(WorldBossTest, OutsideTheWindowsNothingIsAskedOrShown) {
    for (int32_t second : {0, 12 * 3600 - 1, 12 * 3600 + 30 * 60, 86399}) {
        SCOPED_TRACE(second);
        ClockAt(second);
        BossPanel::BossCheckInit();
        EXPECT_FALSE(Npc()->activeSelf());
    }
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(InfoAsked(), 0u);
    EXPECT_FALSE(BossPanel::isBossShow);
}

TEST_F(WorldBossTest, LeavingTheCityTakesTheBossWithTheMap) {
    game.Server().SetReply(BossPanel::CM_BOSS_INFO, {Written(Info(1, 1))});
    ClockAt(12 * 3600 + 60);
    BossPanel::BossCheckInit();
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_TRUE(BossPanel::isBossShow);
    EXPECT_EQ(BossPanel::rid, 60001) << "level 1 is entry 0";
    eng::Object::DestroyImmediate(city.Get());
    EXPECT_FALSE(BossPanel::isBossShow);
}

TEST_F(WorldBossTest, AnInformationCutShortChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Body&)> body;
    };
    const Case cases[] = {
        {"the damage missing", [](Body& b) { b.Int(1).Short(1).Byte(0).Byte(0).Int(0).Short(0); }},
        {"only the boss id", [](Body& b) { b.Int(1); }},
        {"an empty body", [](Body&) {}},
    };
    ClockAt(12 * 3600 + 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body reply(BossPanel::SM_BOSS_INFO);
        c.body(reply);
        game.Server().SetReply(BossPanel::CM_BOSS_INFO, {Written(std::move(reply))});
        BossPanel::BossCheckInit();
        ASSERT_NO_FATAL_FAILURE(Settle());
        EXPECT_EQ(BossPanel::bossID, 0);
        EXPECT_FALSE(BossPanel::isBossShow);
        EXPECT_TRUE(Logged("world boss information refused"));
    }
}

TEST_F(WorldBossTest, BelowTheLevelLimitTheWindowOnlyTips) {
    LoadTable(XmlType::duplicateTypeTemplate, {{4, {{"lvLimit", "18"}}}});
    NetData::playerData->level = 17;
    ResetNotBuilt();
    BossPanel::ButtonOpen();
    EXPECT_EQ(Tips(), (std::vector<std::string>{DevozazTools::GetLanguage(-10010)}));
    EXPECT_TRUE(NotBuiltMet().empty());
    NetData::playerData->level = 18;
    BossPanel::RegisterTemplate();
    eng::Templates::Instantiate(BossPanel::TemplateName);
    BossPanel::ButtonOpen();
    EXPECT_EQ(Tips().size(), 1u);
    EXPECT_TRUE(BossPanel::IsShow());
}

// The panel closes the main screen and with it the minute check: a window that ends while the
// panel shows removes the boss at the first check after the main screen is back, closing the
// panel with it.
TEST_F(WorldBossTest, HoursEndingUnderThePanelRemoveTheBossOnceTheMainScreenIsBack) {
    BossPanel::RegisterTemplate();
    eng::Templates::Instantiate(BossPanel::TemplateName);
    game.Server().SetReply(BossPanel::CM_BOSS_INFO, {Written(Info(1, 1))});
    Body hurt(BossPanel::SM_BOSS_HURT);
    hurt.Int(4000).Byte(0);
    game.Server().SetReply(BossPanel::CM_BOSS_HURT_INFO, {Written(std::move(hurt))});
    ClockAt(12 * 3600 + 20 * 60);
    BossPanel::BossCheckInit();
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_TRUE(BossPanel::isBossShow);
    BossPanel::ButtonOpen();
    BossPanel::RemoveTimeEvent(); // the main screen closes under the panel
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_TRUE(BossPanel::IsShow());
    ClockAt(12 * 3600 + 31 * 60);
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_MINUTE);
    EXPECT_TRUE(BossPanel::isBossShow) << "no check while the main screen is closed";
    EXPECT_TRUE(BossPanel::IsShow());
    BossPanel::AddTimeEvent(); // the main screen is back
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_MINUTE);
    EXPECT_FALSE(BossPanel::isBossShow);
    EXPECT_FALSE(BossPanel::IsShow()) << "the removal closes the panel";
    BossPanel::RemoveTimeEvent();
}

class BossBonusTest : public BattleTest {};

TEST_F(BossBonusTest, ABossBattleGivesTheHeroesTheCheerBonus) {
    BossPanel::addPowerValue = 1500;
    BattleManager* bm = BattleManager::instance();
    for (BattleType type : {BattleType::Boss, BattleType::Normal}) {
        Battle().battleType = type;
        bm->GetHaloEffect(true);
        bm->GetHaloEffect(false);
        EXPECT_EQ(Battle().heroAttrChange.Get(AttributeType::hurtAdd), type == BattleType::Boss ? 1500 : 0);
        EXPECT_EQ(Battle().enemyAttrChange.Get(AttributeType::hurtAdd), 0);
    }
    BossPanel::addPowerValue = 0;
}

} // namespace
} // namespace Devozaz::test
