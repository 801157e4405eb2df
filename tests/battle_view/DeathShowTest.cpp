// A monster's death in the battle scene: its body dissolves and its site empties, a box is thrown
// out for each drop, the battle screen flies one icon per drop into its box counter, and the last
// wave waits for them before the result.
#include "tests/battle_view/HudFixture.h"

#include "src/app/InstanceManager.h"
#include "src/battle/Battle.h"
#include "src/data/ItemData.h"

#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

using Node = eng::Ref<eng::GameObject>;

// What EVENT_ICONFLY carried, and when.
class FlyEars : public eng::Component {
public:
    std::vector<size_t> drops;
    std::vector<double> at;
    void On(const eng::Objs& a) {
        drops.push_back(std::any_cast<std::vector<eng::Vec3>>(a.at(0)).size());
        at.push_back(eng::Time::timeAsDouble());
    }
};

class DeathShowTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        level = eng::GameObject::Create("Level");
        eng::GameObject::Create("S1", level);
        battle->battleSites = {"1"};
        // A monster model with a body whose rim the dissolve changes.
        eng::Templates::Register("monster_t", [](eng::GameObject& m) {
            m.AddComponent<eng::Animator>();
            Node body = eng::GameObject::Create("body", m.Self());
            body->AddComponent<eng::Renderer>()->SetSharedMaterial(std::make_shared<eng::Material>());
        });
        eng::Templates::Register("Effect_monsterdie01_B", [](eng::GameObject&) {});
        ears = root->AddComponent<FlyEars>();
        manager->AddEvent(BattleManager::EVENT_ICONFLY, eng::Handler(ears, &FlyEars::On));
    }
    void TearDown() override {
        if (Node b = eng::GameObject::Find(Battle::SceneName))
            eng::Object::DestroyImmediate(b.Get());
        eng::Object::DestroyImmediate(level.Get());
        eng::Time::SetTimeScale(1);
        HudTest::TearDown();
    }
    // A battle of one wave in the scene: a hero that kills the monster with its first blow.
    Fighter Fight(size_t drops) {
        Striker(2, 20, 1e6f, 1000);
        Fighter monster = Striker(102, 10, 1, 1);
        monster->prefab = "monster_t";
        monster->radius = 0.5f;
        monster->volume = 1;
        for (size_t i = 0; i < drops; ++i)
            monster->itemList.push_back(std::make_shared<ItemData>(static_cast<int64_t>(i + 1), 2001, 1));
        Battle().enemy.clear();
        battle->battleIndexMax = 1;
        battle->enemyWave = {{monster}};
        Battle::BuildScene();
        return monster;
    }
    template <class F>
    bool RunUntil(F cond, int frames = 3000) {
        for (int i = 0; i < frames && !cond(); ++i)
            eng::World::Current().Tick(1.0 / 30);
        return cond();
    }
    size_t Boxes() const {
        size_t n = 0;
        for (const Node& b : InstanceManager::instance()->usePool[Battle::DropBoxName])
            n += b && b->activeSelf() ? 1 : 0;
        return n;
    }

    Node level;
    FlyEars* ears = nullptr;
};

TEST_F(DeathShowTest, AMonsterDissolvesAndItsDropsFlyIntoTheBoxCounter) {
    Fighter monster = Fight(2);
    ASSERT_TRUE(RunUntil([&] { return !trace.Of<trace::Dead>().empty(); }));
    eng::GameObject* site = monster->frame.Get();
    ASSERT_NE(site, nullptr);
    eng::Material* body = monster->body->GetComponent<eng::Renderer>()->material();
    // The boxes are thrown out at once, around the model.
    ASSERT_TRUE(RunUntil([&] { return Boxes() == 2; }, 10));
    // A second later the body starts to dissolve, and its shadow shrinks with it.
    ASSERT_TRUE(RunUntil([&] { return body->shader != nullptr; }, 60));
    EXPECT_EQ(body->shader->name(), "LB/ClipRim");
    const float shadow = monster->shadow->transform().localScale().x;
    ASSERT_TRUE(RunUntil([&] { return body->GetFloat("_ClipValue", 1) < 0.5f; }, 60));
    EXPECT_LT(monster->shadow->transform().localScale().x, shadow);
    // One flight of the drops, two icons, and both land in the counter.
    EXPECT_EQ(ears->drops, (std::vector<size_t>{2}));
    ASSERT_TRUE(RunUntil([&] { return Text("Box/Label") == "2"; }));
    EXPECT_EQ(hud->boxCount, 2);
    // The dissolved monster's site is emptied and hidden.
    ASSERT_TRUE(RunUntil([&] { return !site->activeSelf(); }));
    EXPECT_EQ(site->FindChild("monster_t_0"), nullptr);
}

TEST_F(DeathShowTest, TheLastWaveWaitsForTheDropsBeforeItsResult) {
    std::vector<double> waits;
    for (size_t drops : {0u, 1u}) {
        SCOPED_TRACE(drops);
        Fight(drops);
        ASSERT_TRUE(RunUntil([&] { return !trace.Of<trace::End>().empty(); }));
        double dead = 0, end = 0;
        for (const BattleTraceEvent& e : trace.events) {
            if (std::holds_alternative<trace::Dead>(e.entry))
                dead = e.t;
            if (std::holds_alternative<trace::End>(e.entry))
                end = e.t;
        }
        waits.push_back(end - dead);
        trace.events.clear();
        manager->StopAllRoutines();
        eng::Object::DestroyImmediate(eng::GameObject::Find(Battle::SceneName).Get());
        BattleManager::battleData = std::make_shared<BattleData>();
        battle = BattleManager::battleData;
        battle->battleType = BattleType::Normal;
        battle->battleSites = {"1"};
    }
    EXPECT_NEAR(waits[1] - waits[0], 2.0, 0.1) << "2 s more for the drops";
}

} // namespace
} // namespace Devozaz::test
