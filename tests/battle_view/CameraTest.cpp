// The battle camera's choice of path and place for a skill's shot, and its clocks standing still
// while the battle is paused.
#include "tests/battle/BattleRulesFixture.h"

#include "src/battle_view/CameraManager.h"
#include "src/battle_view/PauseManager.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace Devozaz::test {
namespace {

class CameraTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        eng::Time::SetTimeScale(1);
        site = eng::GameObject::Create("Site", root);
        eng::GameObject::Create("Hero", site)->transform().SetPosition({-8, 0, 0});
        eng::GameObject::Create("Enemy", site)->transform().SetPosition({8, 0, 0});
        eng::Ref<eng::GameObject> control = eng::GameObject::Create("CameraControl", site);
        rig = eng::GameObject::Create("Root", control);
        rig->transform().SetLocalPosition({0, 3, -10});
        BattleManager::battleSite = site;
        cameras = root->AddComponent<CameraManager>();
        ours = Placed(1, {-3, 0, 1});
        theirs = Placed(101, {3, 0, 2});
    }
    void TearDown() override {
        PauseManager::isPause = false;
        BattleManager::battleSite = {};
        BattleRulesTest::TearDown();
    }
    Fighter Placed(int32_t fid, eng::Vec3 at) {
        Fighter f = Add(fid);
        f->frame = eng::GameObject::Create("F" + std::to_string(fid), site);
        f->frame->transform().SetPosition(at);
        f->mod = eng::GameObject::Create("M" + std::to_string(fid), f->frame);
        f->mod->transform().SetLocalPosition({0, 0, 0.5f});
        return f;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::World::Current().Tick(1.0f / 60);
    }

    eng::Ref<eng::GameObject> site, rig;
    CameraManager* cameras = nullptr;
    Fighter ours, theirs;
};

TEST_F(CameraTest, TheNameOfAShotPicksItsPathAndItsPlace) {
    struct Case {
        const char* name;
        bool ourCaster;
        std::string path;
        bool bound;
        eng::Vec3 pos;
    };
    const Case cases[] = {
        {"BMR_W_SB", true, "BMR_H_SB", true, {}},
        {"BMR_W_SB", false, "BMR_E_SB", true, {}},
        {"X_P_S", true, "X_P_S", false, {3, 0, 2}},       // "_P" comes before "_S"
        {"LBF_W_L", true, "LBF_H_L", false, {-8, 0, 2}},   // a target of theirs: the "Hero" anchor's line
        {"LBF_W_L", false, "LBF_E_L", false, {8, 0, 1}},   // a target of ours: the "Enemy" anchor's line
        {"Y_A", false, "Y_A", false, {8, 0, 0}},
        {"MBR_W_S", false, "MBR_E_S", false, {3, 0, 2.5f}}, // at the caster's model
        {"Boss", true, "Boss", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.ourCaster ? " by us" : " by them"));
        const Fighter& caster = c.ourCaster ? ours : theirs;
        const Fighter& target = c.ourCaster ? theirs : ours;
        CameraManager::Way way = CameraManager::WayOf(c.name, caster, {target});
        EXPECT_EQ(way.name, c.path);
        EXPECT_EQ(way.bind == caster->frame, c.bound);
        if (!c.bound) {
            EXPECT_EQ(way.pos, c.pos);
        }
    }
}

TEST_F(CameraTest, APauseHoldsTheDelayAndTheBackStay) {
    const eng::Vec3 home = rig->transform().localPosition();
    cameras->BeginBattleCamera("FB_W_S", 0.5f, 0, 3.0f, ours, {theirs}, nullptr);
    PauseManager::Pause();
    Frames(120);
    EXPECT_FALSE(cameras->isPlaying) << "the delay stands";
    PauseManager::Play();
    Frames(40);
    ASSERT_TRUE(cameras->isPlaying);
    EXPECT_EQ(cameras->playingName, "FB_H_S");
    Frames(120); // the path and into its back stay
    PauseManager::Pause();
    Frames(300);
    EXPECT_TRUE(cameras->isPlaying) << "the back stay stands";
    PauseManager::Play();
    Frames(150);
    EXPECT_FALSE(cameras->isPlaying);
    EXPECT_EQ(rig->transform().localPosition(), home);
}

} // namespace
} // namespace Devozaz::test
