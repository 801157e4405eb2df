// The battle camera's choice of path and place for a skill's shot, the shot's timing through its
// path, its clocks standing still while the battle is paused, and the finger sweep along the main
// path from the fingers on the screen.
#include "tests/battle/BattleRulesFixture.h"

#include "src/battle_view/CameraManager.h"
#include "src/battle_view/PauseManager.h"

#include "engine/anim/CameraPathAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Gestures.h"
#include "engine/input/Touches.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Devozaz::test {
namespace {

// Builds a small battle site with a camera rig and one fighter per side, then plays shots and
// moves a finger while counting frames of 1/60 s. WayOf is checked alone, as the step from a
// shot's name to a path and a place. The other tests go through BeginBattleCamera or the touches
// and read the root's pose, the current path and isPlaying. The camera rests at a known pose, and
// a shot must bring it back there, or to its spot on the main path after a sweep.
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
        eng::Ref<eng::GameObject> view = eng::GameObject::Create("Main Camera", rig);
        camera = view->AddComponent<eng::Camera>();
        camera->fieldOfView = 50;
        // Set before the camera manager is added, so the manager can find the site and its rig
        // from the start.
        BattleManager::battleSite = site;
        cameras = root->AddComponent<CameraManager>();
        root->AddComponent<eng::GestureRecognizer>();
        // Keeps the text of everything above Info, so that a test can look for a warning.
        sink = eng::Log::AddSink([this](const eng::LogLine& l) {
            if (l.level != eng::LogLevel::Info)
                warnings.push_back(l.text);
        });
        ours = Placed(1, {-3, 0, 1});
        theirs = Placed(101, {3, 0, 2});
    }
    void TearDown() override {
        // The sink captures this, so it has to go before the fixture does.
        eng::Log::RemoveSink(sink);
        // Touches are shared by the whole process; a finger left down would reach into the next
        // test.
        eng::Touches::Reset();
        BattleRulesTest::TearDown();
    }
    Fighter Placed(int32_t fid, eng::Vec3 at) {
        Fighter f = Add(fid);
        f->frame = eng::GameObject::Create("F" + std::to_string(fid), site);
        f->frame->transform().SetPosition(at);
        f->mod = eng::GameObject::Create("M" + std::to_string(fid), f->frame);
        // The model stands 0.5 in front of its frame, so a place taken from the model differs from
        // one taken from the frame: z 2.5 against 2 for the enemy.
        f->mod->transform().SetLocalPosition({0, 0, 0.5f});
        return f;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::World::Current().Tick(1.0f / 60);
    }

    // The root's pose relative to where it rests.
    eng::Vec3 Moved() const { return rig->transform().localPosition() - eng::Vec3{0, 3, -10}; }

    eng::Ref<eng::GameObject> site, rig;
    eng::Camera* camera = nullptr;
    CameraManager* cameras = nullptr;
    int sink = 0;
    std::vector<std::string> warnings;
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
    // A "W" part turns into "H" for a caster of ours and "E" for one of theirs; names without it
    // stay as they are. For "_L" the x comes from an anchor and the z from the target: with the
    // target at (3, 0, 2) and the anchor at -8 the place is (-8, 0, 2).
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
        // A bound path takes its place from the caster's frame, so pos is compared for the free
        // ones only.
        if (!c.bound) {
            EXPECT_EQ(way.pos, c.pos);
        }
    }
}

TEST_F(CameraTest, APauseHoldsTheDelayAndTheBackStay) {
    const eng::Vec3 home = rig->transform().localPosition();
    // The three times are the delay before the shot, the stay at the middle of the path and the
    // stay at its end.
    cameras->BeginBattleCamera("FB_W_S", 0.5f, 0, 3.0f, ours, {theirs}, nullptr);
    PauseManager::Pause();
    // 120 frames are 2 s, four times the delay of 0.5 s; the 40 frames after the pause are 0.67 s
    // and let it run out.
    Frames(120);
    EXPECT_FALSE(cameras->isPlaying) << "the delay stands";
    PauseManager::Play();
    Frames(40);
    ASSERT_TRUE(cameras->isPlaying);
    EXPECT_EQ(cameras->nowCp, "FB_H_S");
    Frames(120); // the path and into its back stay
    PauseManager::Pause();
    // 5 s of pause would use up the back stay of 3 s if its clock went on.
    Frames(300);
    EXPECT_TRUE(cameras->isPlaying) << "the back stay stands";
    PauseManager::Play();
    Frames(150);
    EXPECT_FALSE(cameras->isPlaying);
    EXPECT_EQ(rig->transform().localPosition(), home);
}

TEST_F(CameraTest, AShotRunsOverItsPathStandsAtItsMiddleForTheFrontStayAndHoldsTheBackStay) {
    Frames(1);
    CameraManager::Path path = cameras->PathOf("FB_H_S");
    ASSERT_TRUE(path);
    const float run = path->pathTime;
    ASSERT_GT(run, 0.5f);
    cameras->BeginBattleCamera("FB_W_S", 0, 1.0f, 0.5f, ours, {theirs}, nullptr);
    EXPECT_TRUE(cameras->isPlaying) << "a start time of 0 plays at once";
    EXPECT_EQ(cameras->nowPath, path);
    // Half the run plus 6 frames, which ends 0.1 s into the front stay. A path of 2 s would take
    // 60 + 6 = 66 frames.
    Frames(static_cast<int>(std::ceil(run * 0.5f * 60)) + 6);
    EXPECT_FLOAT_EQ(path->pathPosition(), 0.5f) << "standing at the front stay";
    EXPECT_EQ(rig->transform().position(), path->PointAt(0.5f));
    Frames(60); // the stay is over and the path runs on
    EXPECT_GT(path->pathPosition(), 0.5f);
    // The second half of the run. The few frames already gone past the front stay carry over, so
    // this ends early in the back stay of 30 frames, and the 32 frames further down get past it.
    Frames(static_cast<int>(std::ceil(run * 0.5f * 60)));
    EXPECT_FLOAT_EQ(path->pathPosition(), 1.0f);
    EXPECT_TRUE(cameras->isPlaying) << "holding the end pose";
    EXPECT_EQ(cameras->nowCp, "FB_H_S");
    Frames(32);
    EXPECT_FALSE(cameras->isPlaying);
    EXPECT_TRUE(cameras->nowCp.empty());
    EXPECT_FALSE(cameras->nowPath);
    EXPECT_EQ(Moved(), eng::Vec3{});
    EXPECT_FALSE(path->gameObject()->activeSelf());
}

TEST_F(CameraTest, ASecondShotPutsTheRootBackToThePoseFromBeforeTheFirst) {
    Frames(1);
    const eng::Vec3 home = rig->transform().position();
    cameras->BeginBattleCamera("FB_W_S", 0, 0, 2.0f, ours, {theirs}, nullptr);
    // Asked for while the first shot plays, with a delay of 0.25 s, or 15 frames: after 10 frames
    // the first path is still on, after 20 the second has taken over.
    cameras->BeginBattleCamera("MBR_W_S", 0.25f, 0, 0, theirs, {ours}, nullptr);
    Frames(10);
    EXPECT_EQ(cameras->nowCp, "FB_H_S");
    EXPECT_NE(Moved(), eng::Vec3{}) << "the first path moves the root";
    Frames(10);
    EXPECT_EQ(cameras->nowCp, "MBR_E_S") << "the second cut the first short";
    // The pose to return to must be the one from before the first shot. Saved again at the second
    // start, it would be a point on the first path and the camera would end up there.
    EXPECT_EQ(cameras->initPosition, home);
    EXPECT_FALSE(cameras->PathOf("FB_H_S")->gameObject()->activeSelf());
    Frames(180);
    EXPECT_FALSE(cameras->isPlaying);
    EXPECT_EQ(Moved(), eng::Vec3{});
}

TEST_F(CameraTest, AShotBoundToACasterGoesWithItAndComesBackUnderTheRig) {
    Frames(1);
    cameras->BeginBattleCamera("BMR_W_SB", 0, 0, 0, ours, {theirs}, nullptr);
    CameraManager::Path path = cameras->PathOf("BMR_H_SB");
    ASSERT_TRUE(path);
    ASSERT_EQ(cameras->nowCp, "BMR_H_SB");
    // The path hangs under the caster's frame for the length of the shot, which is how it follows
    // the caster, and it has to return to the rig to be used again.
    EXPECT_EQ(path->transform().parent(), &ours->frame->transform());
    EXPECT_EQ(path->transform().position(), ours->frame->transform().position());
    Frames(120);
    EXPECT_FALSE(cameras->isPlaying);
    EXPECT_EQ(path->transform().parent(), &site->FindChild("CameraControl")->transform());

    // The caster's object goes while the shot plays: the rig does not wait for it.
    cameras->BeginBattleCamera("BMR_W_SB", 0, 0, 0, ours, {theirs}, nullptr);
    eng::Object::Destroy(ours->frame.Get());
    Frames(2);
    EXPECT_FALSE(cameras->isPlaying);
    EXPECT_EQ(Moved(), eng::Vec3{});
}

TEST_F(CameraTest, AShotTheRigHasNoPathOfIsSkippedAndTheRigStaysIdle) {
    Frames(1);
    cameras->BeginBattleCamera("ZZ_W_Q", 0, 0, 0, ours, {theirs}, nullptr);
    Frames(2);
    EXPECT_FALSE(cameras->isPlaying);
    EXPECT_TRUE(cameras->nowCp.empty());
    EXPECT_EQ(Moved(), eng::Vec3{});
    // The warning gives the name after the side was put in, ZZ_H_Q and not the ZZ_W_Q that was
    // asked for.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "the battle has no camera path ZZ_H_Q"), warnings.end());
}

TEST_F(CameraTest, AFingerSweepsTheCameraAlongTheMainPathAndWidensTheViewTowardsItsMiddle) {
    Frames(1);
    EXPECT_FLOAT_EQ(cameras->saveFov, 50);
    CameraManager::Path main = cameras->MainPath();
    ASSERT_TRUE(main);
    eng::Touches::Down(0, {900, 300});
    Frames(1);
    struct Case {
        const char* what;
        float x; // where the finger moves to
        float p;
        float fov;
    };
    // Moving 1000 to the left covers the whole path, and each case goes on from the one before, so
    // their order matters. From 900 to 400 gives 0.5. The move to -500 would reach 1.4 but stops
    // at 1, and the excess is forgotten: 1000 back to the right gives 0. The view widens by 6 for
    // each unit of distance to the nearer end: 0.5 gives 53, 0.75 gives 51.5.
    const Case cases[] = {
        {"half way to the left", 400, 0.5f, 53},
        {"a quarter more", 150, 0.75f, 51.5f},
        {"past the far end", -500, 1, 50},
        {"back to the right, over the whole path", 500, 0, 50},
        {"a tenth", 400, 0.1f, 50.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Touches::MoveTo(0, {c.x, 300});
        Frames(1);
        EXPECT_NEAR(main->pathPosition(), c.p, 1e-4f);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-4f);
        EXPECT_EQ(rig->transform().position(), main->PointAt(c.p));
    }

    // While a shot plays or the battle is paused the sweep changes nothing.
    cameras->BeginBattleCamera("FB_W_S", 0, 0, 0.5f, ours, {theirs}, nullptr);
    eng::Touches::MoveTo(0, {100, 300});
    Frames(1);
    // The finger went 300 to the left, which would have added 0.3 to the 0.1.
    EXPECT_NEAR(main->pathPosition(), 0.1f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 50.6f, 1e-4f);
    Frames(120);
    ASSERT_FALSE(cameras->isPlaying);
    EXPECT_EQ(rig->transform().position(), main->PointAt(0.1f)) << "back on the main path";
    // Sets the flag alone, without going through Pause.
    PauseManager::isPause = true;
    eng::Touches::MoveTo(0, {0, 300});
    Frames(1);
    EXPECT_NEAR(main->pathPosition(), 0.1f, 1e-4f);
    PauseManager::isPause = false;
    // To the right of where the finger was during the pause, so the sweep runs back and stops at
    // 0. Measured from 400, where it stood before the shot, this would be a move to the left and
    // give 0.2.
    eng::Touches::MoveTo(0, {300, 300});
    Frames(1);
    EXPECT_NEAR(main->pathPosition(), 0.0f, 1e-4f);
}

} // namespace
} // namespace Devozaz::test
