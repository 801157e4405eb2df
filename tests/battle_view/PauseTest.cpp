// The battle's pause around a mini game (fighters, pooled effects, a skill's slow motion) and the
// pause menu of the battle screen (its sound switch, leaving, closing).
#include "tests/battle_view/HudFixture.h"

#include "src/app/AudioManager.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/InstanceManager.h"
#include "src/battle_view/GameUIPause.h"
#include "src/battle_view/PauseManager.h"

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"

namespace Devozaz::test {
namespace {

// Checks how a pause and its resume act on animator speeds, particle systems and the time scale,
// and then what the pause menu changes. The pause tests call PauseManager directly and read back
// its static state together with the objects it touched. The menu tests build on the same set-up,
// so they also start at a time scale of 1.5 and can show that opening the menu leaves it alone.
// PauseManager, Time, AudioManager and GameData hold their state in statics, so the order of calls
// within a test is part of what it checks.
class PauseTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // One effect carries two animators, on the root and on its Sparks child, and one particle
        // system. A pause has to reach the child too, and the count of two in the first test comes
        // from this shape.
        eng::Templates::Register("Effect_pause", [](eng::GameObject& root) {
            root.AddComponent<eng::Animator>();
            eng::Ref<eng::GameObject> sparks = eng::GameObject::Create("Sparks", root.Self());
            sparks->AddComponent<eng::ParticleSystem>();
            sparks->AddComponent<eng::Animator>();
        });
        // Any value but 1 lets a test tell a restored scale from a reset one. 1.5 is exact as a
        // float, so the tests can compare it with EXPECT_EQ.
        eng::Time::SetTimeScale(1.5f);
    }
    // Gives the added fighter a model of its own under root, because the tests read the stopped
    // speed through the fighter's ani reference.
    Fighter Moving(int32_t fid) {
        Fighter f = Add(fid);
        eng::Ref<eng::GameObject> model = eng::GameObject::Create("M" + std::to_string(fid), root);
        f->ani = eng::Ref<eng::Animator>(model->AddComponent<eng::Animator>());
        return f;
    }
    static eng::Ref<eng::GameObject> Effect() { return InstanceManager::instance()->Create("Effect_pause"); }
    // Without a child name it reads the animator on the effect's root. The child and its animator
    // must exist, as neither is checked for null.
    static float Speed(const eng::Ref<eng::GameObject>& e, const char* child = nullptr) {
        eng::GameObject* o = child ? e->FindChild(child) : e.Get();
        return o->GetComponent<eng::Animator>()->speed;
    }
    // Particles have a paused state of their own, so an animator speed of 0 does not prove that
    // they stopped.
    static bool Paused(const eng::Ref<eng::GameObject>& e) {
        return e->FindChild("Sparks")->GetComponent<eng::ParticleSystem>()->isPaused();
    }
};

TEST_F(PauseTest, PlayResumesExactlyWhatPauseStopped) {
    Fighter ours = Moving(1), theirs = Moving(101), gamer = Moving(102);
    eng::Ref<eng::GameObject> before = Effect(), idle = Effect();
    // Switched off before the pause, so that the pause meets one active and one inactive effect.
    idle->SetActive(false);
    PauseManager::Pause();
    EXPECT_TRUE(PauseManager::isPause);
    EXPECT_EQ(ours->ani->speed, 0);
    EXPECT_EQ(theirs->ani->speed, 0);
    EXPECT_EQ(Speed(before), 0);
    EXPECT_EQ(Speed(before, "Sparks"), 0);
    EXPECT_TRUE(Paused(before));
    // The two are the root and Sparks animators of the active effect. The three fighters also have
    // animators, but they are not counted in this list.
    EXPECT_EQ(PauseManager::allAni.size(), 2u) << "the inactive effect is not touched";
    EXPECT_EQ(Speed(idle), 1);
    // The game's own targets move during the pause.
    PauseManager::NoPauseFighter({gamer});
    EXPECT_EQ(gamer->ani->speed, 1);
    EXPECT_EQ(theirs->ani->speed, 0);
    // An effect that starts during the pause runs, and Play leaves it as it is.
    eng::Ref<eng::GameObject> during = Effect();
    // 0.7 is neither the stopped speed nor the normal one, so a resume that set every animator to
    // 1 would show in the last check.
    during->GetComponent<eng::Animator>()->speed = 0.7f;
    PauseManager::Play();
    EXPECT_FALSE(PauseManager::isPause);
    // gamer already runs at 1 when Play is called, while the other two come back from 0. All three
    // have to end at the same speed.
    for (const Fighter& f : {ours, theirs, gamer})
        EXPECT_EQ(f->ani->speed, 1);
    EXPECT_EQ(Speed(before), 1);
    EXPECT_FALSE(Paused(before));
    EXPECT_EQ(Speed(during), 0.7f);
}

TEST_F(PauseTest, APauseLiftsASlowMotionAndTheResumeBringsItBack) {
    // Kept in one variable because the checks compare floats exactly: the value handed to
    // SetBattleSpeed is the one expected back.
    const float slow = BattleManager::battleSpeed * 0.33f;
    struct Step {
        const char* what;
        float scale;
        bool isSlow;
    };
    // Scale and flag are checked as a pair. isSlow is true while a slow motion has been lifted and
    // is still to be brought back.
    auto check = [&](const Step& s) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(eng::Time::timeScale(), s.scale);
        EXPECT_EQ(PauseManager::isSlow, s.isSlow);
    };
    // No slow motion: the speed stays.
    PauseManager::Pause();
    check({"a pause at the battle speed", 1.5f, false});
    PauseManager::Play();
    check({"its resume", 1.5f, false});
    // During a slow motion the pause runs at the battle speed; the resume slows again.
    manager->SetBattleSpeed(slow);
    PauseManager::Pause();
    check({"a pause in a slow motion", 1.5f, true});
    PauseManager::Play();
    check({"its resume", slow, false});
    // Two pauses in a row: the first lifts it, the second restores it.
    PauseManager::Pause();
    // The second call finds isSlow set by the first, so it puts the slow scale back and clears the
    // flag. Pausing twice is therefore not the same as pausing once.
    PauseManager::Pause();
    check({"a second pause", slow, false});
    PauseManager::Play();
    // A slow motion begun during the pause is lifted at resume, and held for the next pause.
    manager->SetBattleSpeed(1.5f);
    PauseManager::Pause();
    // Set after Pause, so Play is the call that meets the slow scale: it goes to 1.5 and sets
    // isSlow, which the next Pause uses up.
    manager->SetBattleSpeed(slow);
    PauseManager::Play();
    check({"a slow motion begun in the pause", 1.5f, true});
    PauseManager::Pause();
    check({"the next pause", slow, false});
}

class PauseMenuTest : public PauseTest {
protected:
    void SetUp() override {
        PauseTest::SetUp();
        eng::Templates::Instantiate(GameUIPause::TemplateName, root);
        // Fetched after the template is instantiated, since that puts the menu in the scene.
        menu = GameUIPause::instance();
        ASSERT_NE(menu, nullptr);
    }
    eng::GameObject* Part(const char* path) const { return menu->gameObject()->FindChild(path); }
    GameUIPause* menu = nullptr;
};

TEST_F(PauseMenuTest, TheMenuShowsTheSoundSwitchAndTheBattleRunsOnBehindIt) {
    EXPECT_FALSE(menu->IsShow());
    hud->ButtonPause();
    EXPECT_TRUE(menu->IsShow());
    EXPECT_FALSE(PauseManager::isPause) << "the menu does not stop the battle";
    EXPECT_EQ(eng::Time::timeScale(), 1.5f);
    EXPECT_TRUE(Part("Window/Audio/Label1")->activeSelf());
    EXPECT_FALSE(Part("Window/Audio/Label2")->activeSelf());
    EXPECT_EQ(Part("Window/Audio")->GetComponent<eng::ui::Sprite>()->spriteName(), "yinxiao_kai");
    // The click flips AudioManager::AudioOpen, and the two labels and the sprite have to change
    // with it. The static outlives the closed menu, which the reopening below relies on.
    menu->ButtonSound();
    EXPECT_FALSE(AudioManager::AudioOpen);
    EXPECT_FALSE(Part("Window/Audio/Label1")->activeSelf());
    EXPECT_TRUE(Part("Window/Audio/Label2")->activeSelf());
    EXPECT_EQ(Part("Window/Audio")->GetComponent<eng::ui::Sprite>()->spriteName(), "yinxiao_guan");
    menu->ButtonClose();
    EXPECT_FALSE(menu->IsShow());
    // Opened again with the sound off, it still says so.
    menu->ButtonOpen();
    EXPECT_TRUE(Part("Window/Audio/Label2")->activeSelf());
}

TEST_F(PauseMenuTest, LeavingGoesBackToTheStateBeforeTheBattle) {
    GameData::gameLastState = GameState::Main;
    // The next state starts out different from the last one, so the change to Main can come from
    // ButtonExit alone.
    GameData::gameNextState = GameState::Battle;
    menu->ButtonOpen();
    menu->ButtonExit();
    EXPECT_EQ(GameData::gameNextState, GameState::Main);
    EXPECT_FALSE(battle->win) << "no result is decided";
}

TEST_F(PauseMenuTest, OpenedWithTheSoundOffOrOnTheSwitchSaysWhich) {
    struct Case {
        bool on;
        bool label1, label2;
        const char* sprite;
    };
    // Off comes first and on second, so the labels and the sprite have to change in both
    // directions on the same menu object.
    const Case cases[] = {{false, false, true, "yinxiao_guan"}, {true, true, false, "yinxiao_kai"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on ? "sound on" : "sound off");
        // Written straight to the static, without ButtonSound, so ButtonOpen itself has to read
        // the value and redraw the switch.
        AudioManager::AudioOpen = c.on;
        menu->ButtonOpen();
        EXPECT_EQ(Part("Window/Audio/Label1")->activeSelf(), c.label1);
        EXPECT_EQ(Part("Window/Audio/Label2")->activeSelf(), c.label2);
        EXPECT_EQ(Part("Window/Audio")->GetComponent<eng::ui::Sprite>()->spriteName(), c.sprite);
        menu->ButtonClose();
    }
}

} // namespace
} // namespace Devozaz::test
