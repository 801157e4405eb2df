// The battle scene: the rig chosen by the battle's kind, the entrance that stands each wave's
// fighters in their sites on the wave's marker, the heroes' run between waves, and the models'
// release before the scene is left.
#include "tests/battle/BattleRulesFixture.h"

#include "src/battle/Battle.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"

#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

class BattleSceneTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        level = eng::GameObject::Create("Level");
        for (const auto& [name, z] : {std::pair{"S1", -10.0f}, std::pair{"S2", 10.0f}})
            eng::GameObject::Create(name, level)->transform().SetPosition({3, 0, z});
        battle->battleSites = {"1", "2"};
    }
    void TearDown() override {
        if (eng::Ref<eng::GameObject> b = eng::GameObject::Find(Battle::SceneName))
            eng::Object::DestroyImmediate(b.Get());
        eng::Object::DestroyImmediate(level.Get());
        eng::Time::SetTimeScale(1);
        BattleRulesTest::TearDown();
    }

    eng::GameObject* Site(const std::string& path) const {
        return BattleManager::battleSite ? BattleManager::battleSite->FindChild(path) : nullptr;
    }
    // Steps frames of a thirtieth of a second until cond holds or the battle ends (the screen's
    // fades step by frames, so the scene runs on frames rather than from wait to wait).
    template <class F>
    bool RunUntil(F cond) {
        for (int i = 0; i < 20000 && !cond() && trace.Of<trace::End>().empty(); ++i)
            eng::World::Current().Tick(1.0 / 30);
        return cond();
    }

    eng::Ref<eng::GameObject> level;
};

TEST_F(BattleSceneTest, EachWaveStandsOnItsMarkerAndTheHeroesRunOnBetweenThem) {
    Fighter hero = Striker(2, 20, 1e6f, 1000);
    Fighter first = Striker(102, 10, 1, 1);
    Fighter second = Striker(103, 10, 1, 1, 2);
    Battle().enemy.clear();
    battle->battleIndexMax = 2;
    battle->enemyWave = {{first}, {second}};
    Battle::BuildScene();
    ASSERT_TRUE(BattleManager::battleSite);
    EXPECT_EQ(BattleManager::battleSite->name(), "Site");
    // The scene's start runs the first wave's entrance.
    ASSERT_TRUE(RunUntil([&] { return !trace.Of<trace::Turn>().empty(); }));

    const eng::Vec3 s1{3, 0, -10};
    EXPECT_EQ(BattleManager::battleSite->transform().position(), s1);
    ASSERT_NE(Site("Hero/2"), nullptr);
    EXPECT_TRUE(Site("Hero/2")->activeSelf());
    EXPECT_FALSE(Site("Hero/1")->activeSelf()) << "an empty site stays hidden";
    EXPECT_TRUE(Site("Enemy/2")->activeSelf());
    EXPECT_FALSE(Site("Enemy/3")->activeSelf());
    EXPECT_EQ(hero->frame.Get(), Site("Hero/2"));
    EXPECT_EQ(hero->focusEffect.Get(), Site("Hero/2")->FindChild("Focus"));
    EXPECT_EQ(hero->powerEffect.Get(), Site("Hero/2")->FindChild("Power"));
    EXPECT_EQ(hero->position, Site("Hero/2")->transform().position());

    // While the heroes run on to the next marker they leave their sites' places.
    ASSERT_TRUE(RunUntil([&] { return Site("Hero/2")->transform().position() != hero->position; }));
    ASSERT_TRUE(RunUntil([&] { return trace.Of<trace::Wave>().size() == 2; }))
        << trace.Of<trace::Dead>().size() << " dead, " << trace.Of<trace::End>().size() << " ends";
    const eng::Vec3 s2{3, 0, 10};
    EXPECT_EQ(BattleManager::battleSite->transform().position(), s2) << "the rig moves to the second wave's marker";
    EXPECT_EQ(hero->position, Site("Hero/2")->transform().position()) << "the hero stands in its site again";
    EXPECT_FALSE(Site("Enemy/2")->activeSelf()) << "the first wave's site is cleared";
    EXPECT_TRUE(Site("Enemy/3")->activeSelf());

    BattleManager::ClearMod();
    EXPECT_FALSE(hero->mod);
}

TEST_F(BattleSceneTest, AWorldBossBattleTakesTheBossRig) {
    struct Case {
        BattleType kind;
        const char* rig;
    };
    for (const Case& c : {Case{BattleType::Boss, "SiteBoss"}, Case{BattleType::Normal, "Site"}}) {
        SCOPED_TRACE(c.rig);
        battle->battleType = c.kind;
        Battle::BuildScene();
        ASSERT_TRUE(BattleManager::battleSite);
        EXPECT_EQ(BattleManager::battleSite->name(), c.rig);
        EXPECT_TRUE(BattleManager::battleSite->activeSelf());
        eng::Object::DestroyImmediate(eng::GameObject::Find(Battle::SceneName).Get());
    }
}

TEST_F(BattleSceneTest, SpeedOneIsAlwaysOneAndLeavingTheSceneRestoresIt) {
    BattleManager::battleMaxSpeed = true;
    manager->SetBattleSpeed(1);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    manager->SetBattleSpeed(2);
    EXPECT_EQ(eng::Time::timeScale(), 2);
    Battle::BuildScene();
    eng::Object::DestroyImmediate(eng::GameObject::Find(Battle::SceneName).Get());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    BattleManager::battleMaxSpeed = false;
}

} // namespace
} // namespace Devozaz::test
