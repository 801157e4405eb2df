// Help heroes: the table of stages, the places they fill after the first flow and their walk in.
#include "tests/battle/RecordFixture.h"

#include "src/campaign/GuideManager.h"
#include "src/campaign/GuidePanel.h"

#include "src/battle/ValueToolBattle.h"
#include "src/data/ChapterData.h"
#include "src/data/PlayerData.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"

#include <set>

namespace Devozaz::test {
namespace {

class HelpHeroTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        sites = eng::GameObject::Create("BattleSite");
        eng::Ref<eng::GameObject> heroSide = eng::GameObject::Create("Hero");
        heroSide->SetParent(sites);
        for (int32_t s = 1; s <= 6; ++s) {
            eng::Ref<eng::GameObject> site = eng::GameObject::Create(std::to_string(s));
            site->SetParent(heroSide);
            site->transform().SetLocalPosition({static_cast<float>(2 * s), 0, 30});
            site->SetActive(false);
        }
        BattleManager::battleSite = sites;
    }
    void TearDown() override {
        eng::Object::DestroyImmediate(sites.Get());
        RecordTest::TearDown();
    }
    eng::GameObject* Site(int32_t s) const { return sites->FindChild("Hero/" + std::to_string(s)); }

    eng::Ref<eng::GameObject> sites;
};

TEST_F(HelpHeroTest, TheStageTableGroupsMonstersByStage) {
    LoadTable(XmlType::constantTemplate, {{187, {{"value", "1001,60001,60002|1101,60002|x,1|1001,60003"}}}});
    manager->InitHelpHeros();
    ASSERT_TRUE(manager->helpHeroDic);
    EXPECT_EQ(*manager->helpHeroDic, (std::map<int32_t, std::vector<int32_t>>{{1001, {60003}}, {1101, {60002}}}))
        << "a later group of a stage replaces the earlier one; a group that is not numbers is left out";
}

TEST_F(HelpHeroTest, OnAFirstPlayTheyFillTheEmptyPlacesAfterTheFirstFlow) {
    std::shared_ptr<PlayerData> player = NewPlayer();
    player->unitNormal = {10001, 0, 0, 0, 0, 0};
    battle->battleType = BattleType::Normal;
    battle->battleIndexMax = 1;
    HeroData hd(10001, 1, 1, 0, 0);
    manager->AddHeroFighter(1, hd, true);
    HeroData foe(10003, 1, 1, 0, 0);
    manager->AddHeroFighter(1, foe, false);
    battle->GetFighter(101)->hp = battle->GetFighter(101)->hpMax = 1e7f;
    // Seven for five empty places: two wait.
    manager->nowHelpHeroList = std::vector<int32_t>{60001, 60002, 60001, 60002, 60001, 60002, 60001};
    manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
    RunUntil([&] { return trace.Of<trace::Act>().size() == 1; });
    EXPECT_EQ(battle->hero.size(), 1u) << "nobody joins before the first flow has ended";
    const double firstFlow = trace.events.back().t;
    RunUntil([&] { return trace.Of<trace::Act>().size() == 2; });
    ASSERT_EQ(battle->hero.size(), 6u);
    EXPECT_GE(trace.events.back().t - firstFlow, 1.0) << "they walk in for a second first";
    for (int32_t s = 2; s <= 6; ++s) {
        SCOPED_TRACE(s);
        BattleData::Fighter f = battle->GetFighter(s);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->we);
        EXPECT_EQ(f->rid, s % 2 == 0 ? 60001 : 60002);
        EXPECT_EQ(f->star, 10);
        EXPECT_EQ(f->power, 100);
        EXPECT_EQ(f->hpMax, static_cast<float>(static_cast<int32_t>(ValueToolBattle::GetFighterHP(*f))));
        EXPECT_EQ(f->hp, f->hpMax);
        EXPECT_EQ(f->position, (eng::Vec3{static_cast<float>(2 * s), 0, 30})) << "their site's place";
        // Shown 10 behind its place, the site (its model's frame) walks in and stands on it.
        EXPECT_EQ(f->frame.Get(), Site(s)) << "no model made on the site";
        EXPECT_EQ(Site(s)->transform().localPosition(), (eng::Vec3{static_cast<float>(2 * s), 0, 30}));
        EXPECT_TRUE(Site(s)->activeSelf());
    }
    EXPECT_EQ(manager->nowHelpHeroList->size(), 2u);

    // The two left are tried after every later flow, and find no place whose fighter id is free.
    eng::LogCapture log;
    RunUntil([&] { return trace.Of<trace::Act>().size() == 5; });
    EXPECT_EQ(manager->nowHelpHeroList->size(), 2u);
    EXPECT_EQ(battle->hero.size(), 6u);
    std::set<int32_t> fids;
    for (const auto& [fid, f] : battle->allFighters)
        EXPECT_TRUE(fids.insert(f->fid).second) << "fighter id " << fid << " twice";
    EXPECT_FALSE(log.Contains("is already in the battle"));
}

// Only a first play of a Normal stage brings its help heroes; a stage cleared before gets none,
// also when the battle before it left some waiting.
TEST_F(HelpHeroTest, OnlyAStageNeverClearedGetsThem) {
    manager->InitHelpHeros(); // the sample tables give stage 1001 two
    struct Case {
        const char* name;
        int32_t passDifficulty; // of stage 1001 in the player's record
        std::vector<int32_t> joined;
    };
    const Case cases[] = {
        {"never cleared", -1, {60001, 60002}},
        {"cleared", 0, {}},
        {"cleared on the harder level", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<PlayerData> player = NewPlayer();
        auto hd = std::make_shared<HeroData>(10001, 30, 3, 0, 0);
        hd->have = true;
        player->heroList.Set(10001, hd);
        player->unitNormal = {10001, 0, 0, 0, 0, 0};
        auto chapter = std::make_shared<ChapterData>(1, false);
        for (const auto& pass : chapter->passList)
            if (pass && pass->id == 1001)
                pass->difficulty = c.passDifficulty;
        player->chapterList = {chapter};
        ASSERT_NE(player->GetPassData(1001), nullptr);
        manager->nowHelpHeroList = std::vector<int32_t>{60002, 60002, 60002}; // left by the battle before
        trace.events.clear();
        BattleManager::GoFightAgain(1001, BattleType::Normal, 0, nullptr);
        // Story talks and the stage's battle guide are closed as soon as they open; stop once
        // the second flow has started. The boss's entrance fades the screen by frames, so the
        // scene runs on frames rather than from wait to wait.
        for (int i = 0; i < 3000 && trace.Of<trace::Act>().size() < 2; ++i) {
            manager->isTaskTalk = false;
            if (GuideManager::isGuide && GuidePanel::instance())
                GuidePanel::instance()->GuideEnd();
            eng::World::Current().Tick(1.0 / 30);
        }
        ASSERT_GE(trace.Of<trace::Act>().size(), 2u);
        std::vector<int32_t> joined;
        for (const BattleData::Fighter& f : BattleManager::battleData->hero)
            if (f->fid != 1)
                joined.push_back(f->rid);
        EXPECT_EQ(joined, c.joined);
        manager->StopAllRoutines();
    }
}

TEST_F(HelpHeroTest, TheyWalkInAndStandOnTheirSiteAfterOneSecond) {
    Fighter f = Stand(2, true);
    f->position = {4, 0, 30};
    eng::Ref<eng::GameObject> model = eng::GameObject::Create("model");
    model->transform().SetPosition({4, 0, 20});
    f->frame = model;
    const double start = eng::Time::timeAsDouble();
    manager->StartRoutine(manager->HelpHeroMove({2}), "HelpHeroMove");
    RunUntil();
    EXPECT_DOUBLE_EQ(eng::Time::timeAsDouble() - start, 1.0);
    EXPECT_EQ(model->transform().position(), (eng::Vec3{4, 0, 30}));
    eng::Object::DestroyImmediate(model.Get());
}

} // namespace
} // namespace Devozaz::test
