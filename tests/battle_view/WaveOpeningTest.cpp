// A wave's opening in the battle scene: the boss's entrance (the camera's "Boss" path, the boss's
// show, the fade, the battle screen away and back), and the waits before the wave's start report.
#include "tests/battle_view/HudFixture.h"
#include "tests/support/SampleTables.h"

#include "src/app/ScreenFade.h"
#include "src/battle/Battle.h"
#include "src/battle_view/CameraManager.h"

#include "engine/anim/CameraPathAnimator.h"
#include "engine/time/Time.h"

#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

using Node = eng::Ref<eng::GameObject>;

class WaveOpeningTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        level = eng::GameObject::Create("Level");
        eng::GameObject::Create("S1", level);
        eng::GameObject::Create("S2", level);
        battle->battleSites = {"1"};
        eng::Templates::Register("boss_t", [](eng::GameObject& m) { m.AddComponent<eng::Animator>(); });
        cameras = root->AddComponent<CameraManager>();
    }
    void TearDown() override {
        if (Node b = eng::GameObject::Find(Battle::SceneName))
            eng::Object::DestroyImmediate(b.Get());
        eng::Object::DestroyImmediate(level.Get());
        eng::Time::SetTimeScale(1);
        HudTest::TearDown();
    }
    template <class F>
    bool RunUntil(F cond, int frames = 3000) {
        for (int i = 0; i < frames && !cond(); ++i)
            eng::World::Current().Tick(1.0 / 30);
        return cond();
    }
    std::string HudState() const { return hud->animator ? hud->animator->currentState() : "(none)"; }
    double TimeOf(auto pick) const {
        for (const BattleTraceEvent& e : trace.events)
            if (pick(e))
                return e.t;
        return -1;
    }

    Node level;
    CameraManager* cameras = nullptr;
};

TEST_F(WaveOpeningTest, TheBossEntersAlongTheCameraPathWithItsShowAndAFadeAndTheScreenComesBack) {
    Striker(2, 20, 1, 1000);
    Fighter boss = Striker(102, 10, 1, 1000);
    boss->type = FighterType::Boss;
    boss->prefab = "boss_t";
    Battle().enemy.clear();
    battle->battleIndexMax = 1;
    battle->enemyWave = {{boss}};
    Battle::BuildScene();
    ASSERT_TRUE(RunUntil([&] { return boss->ani && boss->ani->PlayCount("show") > 0; }));
    // The camera follows the boss's path from its model, the screen is away meanwhile.
    ASSERT_TRUE(cameras->paths["Boss"]);
    EXPECT_TRUE(cameras->paths["Boss"]->gameObject()->activeSelf());
    EXPECT_EQ((cameras->paths["Boss"]->transform().position() - boss->mod->transform().position()).Length(), 0);
    EXPECT_EQ(HudState(), "Battle_Position_Close");
    // 3.2 s in, a black fade lies over the scene.
    const double started = eng::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return manager->GetComponent<ScreenFade>() != nullptr; }));
    EXPECT_NEAR(eng::Time::timeAsDouble() - started, 3.2, 0.1);
    // After it the screen comes back and the first turn begins.
    ASSERT_TRUE(RunUntil([&] { return !trace.Of<trace::Turn>().empty(); }));
    EXPECT_EQ(HudState(), "Battle_Position_Open");
}

TEST_F(WaveOpeningTest, TheStartReportWaitsForTheOpeningShowsOfTheFirstWave) {
    struct Case {
        const char* name;
        BattleType kind;
        double atLeast; // game time from the wave's opening to its start report
    };
    // The glass over the camera takes 0.2 s; the opening show battle's film, the end of its frame
    // and 0.5 s come before it.
    for (const Case& c : {Case{"Normal", BattleType::Normal, 0.2}, Case{"Show", BattleType::Show, 0.7}}) {
        SCOPED_TRACE(c.name);
        battle->battleType = c.kind;
        if (c.kind == BattleType::Show) {
            LoadSampleTables();
            manager->PrepareShow();
        } else {
            Striker(2, 20, 1, 1000);
            Fighter monster = Striker(102, 10, 1, 1000);
            Battle().enemy.clear();
            battle->battleIndexMax = 1;
            battle->enemyWave = {{monster}};
        }
        Battle::BuildScene();
        ASSERT_TRUE(RunUntil([&] { return !trace.Of<trace::Check>().empty(); }));
        const double wave = TimeOf([](const BattleTraceEvent& e) { return std::holds_alternative<trace::Wave>(e.entry); });
        const double report = TimeOf([](const BattleTraceEvent& e) { return std::holds_alternative<trace::Check>(e.entry); });
        EXPECT_GE(report - wave, c.atLeast - 1e-3);
        EXPECT_LT(report - wave, c.atLeast + 0.2);
        manager->StopAllRoutines();
        eng::Object::DestroyImmediate(eng::GameObject::Find(Battle::SceneName).Get());
        trace.events.clear();
    }
}

} // namespace
} // namespace Devozaz::test
