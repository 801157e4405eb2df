// Help heroes: the table of stages, the places they fill after the first flow and their walk in.
#include "tests/battle/RecordFixture.h"

#include "src/config/ValueToolBattle.h"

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
        BattleManager::battleSite = {};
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
        EXPECT_EQ(Site(s)->transform().localPosition(), (eng::Vec3{static_cast<float>(2 * s), 0, 20}));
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
