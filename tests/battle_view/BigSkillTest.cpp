// The big-skill row: an icon per hero of ours at full power, pressed by a tap or by the auto
// battle, and the focus mode in which a tap on the scene picks the fighter a big skill aims at.
#include "tests/battle_view/HudFixture.h"

#include "src/app/GameData.h"
#include "src/battle/SkillFlow.h"
#include "src/battle/SkillTarget.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Projection.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

#include <optional>

namespace Devozaz::test {
namespace {

// Drives the battle HUD with made-up fighters and checks what comes out in its icon row, in the
// manager's queue and in a caster's target list. A change of power is announced by an event, the
// HUD shows or drops the icon, and an accepted press puts the fighter into bigFighters and empties
// its power. FocusTest adds a camera, a ground to hit and a simulated mouse, so that a tap on the
// screen becomes a point in the world and then a target. Time moves on through Frames and Seconds,
// so a check on something that takes time must come after enough of them.
class BigSkillTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        GameUIBattle::Init();
        eng::Time::SetTimeScale(1);
    }
    // A hero of ours at site, with a big skill aimed at one enemy.
    Fighter Hero(int32_t site, float power = 0) {
        Fighter f = Add(site);
        f->type = FighterType::Hero;
        f->icon = "hero" + std::to_string(site);
        f->bigSkillData = Skill(SkillType::Physics, 10000, 0, 29100 + site);
        f->bigSkillData->isBig = true;
        f->bigSkillData->targetType = SkillTargetType::Enemy;
        f->bigSkillData->targetRange = SkillTargetRange::One;
        f->bigSkillData->effectColor = {1, 0.5f, 0};
        // Comes last: the event it raises may bring up the icon at once, and by then the type, the
        // icon name and the skill have to be in place.
        SetPower(f, power);
        return f;
    }
    // Writing the field alone would tell the HUD nothing. The event names the fighter whose power
    // changed, and the row is updated from that, both when power fills up and when it is taken
    // away.
    void SetPower(const Fighter& f, float power) {
        f->power = power;
        manager->DoEvent(BattleManager::EVENT_POWERCHANGE, {f.get()});
    }
    // The icon node of a site (named after its fighter once shown).
    eng::GameObject* Icon(int32_t site) const { return hud->skillIcon[static_cast<size_t>(site - 1)].Get(); }
    // Compares the shared pointers, so it asks for this very fighter and not for one with the same
    // id.
    bool Queued(const Fighter& f) const {
        return std::find(manager->bigFighters.begin(), manager->bigFighters.end(), f) != manager->bigFighters.end();
    }
    // Clicks the icon object directly, without a mouse position, then runs one frame so that the
    // HUD can act on the click.
    void Tap(int32_t site) {
        eng::ui::EventSystem::ClickObject(Icon(site));
        Frames(1);
    }
};

TEST_F(BigSkillTest, FullPowerShowsTheIconOfItsSiteAtTheEndOfTheRow) {
    // The hero at site 3 has 40 of the 100 needed, so it is the one that must stay without an
    // icon.
    Fighter a = Hero(2, 100), b = Hero(5, 100), c = Hero(3, 40);
    Frames(40);
    ASSERT_TRUE(Icon(2)->activeSelf());
    ASSERT_TRUE(Icon(5)->activeSelf());
    EXPECT_FALSE(Icon(3)->activeSelf());
    EXPECT_EQ(Icon(2)->name(), "2");
    EXPECT_EQ(Icon(2)->transform().localPosition(), (eng::Vec3{0, 0, 0}));
    // The first icon stands at 0 and the next one 125 further left; the 40 frames before give the
    // icons time to reach their places.
    EXPECT_EQ(Icon(5)->transform().localPosition(), (eng::Vec3{-125, 0, 0}));
    EXPECT_TRUE(Icon(2)->FindChild("Out")->activeSelf());
    // The back grows with the number of icons: two at 185 each plus 300 make 670.
    EXPECT_EQ(hud->skillBack->width(), 185 * 2 + 300);
    // Power gone by other means: the icon goes at once, the rest close up.
    SetPower(a, 0);
    Frames(40);
    EXPECT_FALSE(Icon(2)->activeSelf());
    EXPECT_EQ(Icon(5)->transform().localPosition(), (eng::Vec3{0, 0, 0}));
    (void)c;
}

TEST_F(BigSkillTest, ATapQueuesTheBigSkillAndTheIconFadesUnlessPowerRefills) {
    Fighter a = Hero(2, 100), b = Hero(4, 100);
    Frames(2);
    Tap(2);
    EXPECT_TRUE(Queued(a));
    EXPECT_EQ(a->power, 0);
    // The two waits enclose the end of the fade: after 0.3 s the icon must still be there, after
    // 0.6 s it must be gone.
    Seconds(0.3f);
    EXPECT_TRUE(Icon(2)->activeSelf()) << "still fading";
    Seconds(0.3f);
    EXPECT_FALSE(Icon(2)->activeSelf());
    Frames(40);
    EXPECT_EQ(Icon(4)->transform().localPosition(), (eng::Vec3{0, 0, 0}));

    // A refill within the fade cancels it: the icon is placed anew at the end of the row.
    Tap(4);
    Seconds(0.2f);
    SetPower(b, 100);
    // By now 0.8 s have passed since the tap, longer than the fade lasts, so an icon that is still
    // active proves that the refill stopped the fade.
    Seconds(0.6f);
    EXPECT_TRUE(Icon(4)->activeSelf());
    EXPECT_EQ(Icon(4)->transform().localPosition(), (eng::Vec3{0, 0, 0}));
    // The icon was in the row when it was tapped and is placed again by the refill; it must not be
    // listed twice.
    EXPECT_EQ(hud->bigSkillIcon.size(), 1u);
}

TEST_F(BigSkillTest, PressesThatMustDoNothing) {
    struct Case {
        const char* name;
        BattleType type;
        bool stunned;
        bool leftTheBattle;
    };
    const Case cases[] = {
        {"a replay", BattleType::Arena, false, false},
        {"a stunned hero", BattleType::Normal, true, false},
        {"a fighter no longer in the battle", BattleType::Normal, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the fighters and the queue of the case before are
        // dropped and the HUD is set up again under a normal battle.
        battle->hero.clear();
        battle->allFighters.clear();
        manager->bigFighters.clear();
        battle->battleType = BattleType::Normal;
        GameUIBattle::Init();
        Fighter a = Hero(2, 100);
        Frames(2);
        // The type changes only after the icon is up, so what is tested is the refusal of the
        // press and not whether a replay shows icons.
        battle->battleType = c.type;
        manager->nowFlowInfo.isDo = true; // the record lets it act
        if (c.stunned) {
            a->buffTypes.push_back(BuffType::Stun);
            // The stun is written straight into the list, which the HUD does not hear about; it
            // looks at the glow again when a flow ends.
            manager->DoEvent(BattleManager::EVENT_FLOWEND);
            EXPECT_FALSE(Icon(2)->FindChild("Out")->activeSelf()) << "the glow is off";
        }
        // The icon stays on the screen while its fighter is no longer in the hero list, so the tap
        // meets an icon without a fighter in the battle.
        if (c.leftTheBattle)
            battle->hero.clear();
        Tap(2);
        EXPECT_FALSE(Queued(a));
        EXPECT_EQ(a->power, c.leftTheBattle ? 100 : 100);
        if (c.stunned) {
            // Free again: the next flow end lights the glow and a tap goes through.
            a->buffTypes.clear();
            manager->DoEvent(BattleManager::EVENT_FLOWEND);
            EXPECT_TRUE(Icon(2)->FindChild("Out")->activeSelf());
            Tap(2);
            EXPECT_TRUE(Queued(a));
        }
    }
}

TEST_F(BigSkillTest, AutoPressesEachNewIconAfterASecondAndEveryIconWhenSwitchedOn) {
    Fighter a = Hero(2, 100), b = Hero(4, 100);
    Frames(2);
    hud->ChangeAuto(); // on: every icon at once, in hero list order
    EXPECT_TRUE(Queued(a));
    EXPECT_TRUE(Queued(b));
    ASSERT_EQ(manager->bigFighters.size(), 2u);
    EXPECT_EQ(manager->bigFighters[0], a);
    // Emptied by hand, so that whatever is queued from here on comes from a new press.
    manager->bigFighters.clear();
    Seconds(1.2f); // the first icons' own second has passed
    SetPower(a, 100);
    // The press is due one second after the icon appears: nothing at 0.9 s, queued by 1.1 s.
    Seconds(0.9f);
    EXPECT_FALSE(Queued(a)) << "not before a second";
    Seconds(0.2f);
    EXPECT_TRUE(Queued(a));
}

// Focus mode over a flat field seen from above: fighters' models on the ground, the tap ray
// landing on a ground collider of the fighter layer.
class FocusTest : public BigSkillTest {
protected:
    void SetUp() override {
        BigSkillTest::SetUp();
        eng::Ref<eng::GameObject> cam = eng::GameObject::Create("Main Camera", root);
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 20, 0});
        // Turned 90 degrees about x, the camera looks straight down from a height of 20, so a
        // screen point maps to a spot on the ground with hardly any shift.
        cam->transform().SetEulerAngles({90, 0, 0});
        camera = cam->AddComponent<eng::Camera>();
        eng::Ref<eng::GameObject> ground = eng::GameObject::Create("Ground", root);
        // The tap ray has to find the ground on the fighter layer; on another layer the taps would
        // land nowhere.
        ground->SetLayer(GameData::LAYER_FIGHTER);
        ground->AddComponent<eng::BoxCollider>()->size = {100, 0.1f, 100};
        caster = Hero(1);
        caster->position = {-10, 0, -10}; // out of the way of the taps
    }
    void TearDown() override {
        // The caster is null after a test that let go of it. Otherwise its target list may hold a
        // shared pointer back to it, a cycle that would outlive the fixture.
        if (caster)
            caster->skillTarget.clear(); // a caster aimed at itself holds itself
        BigSkillTest::TearDown();
    }
    // Sets both the frame's transform and the position field, so the fighter stands at the same
    // spot whichever of the two is read.
    Fighter At(int32_t fid, eng::Vec3 where) {
        Fighter f = Add(fid);
        f->frame = eng::GameObject::Create("Frame" + std::to_string(fid), root);
        f->frame->transform().SetPosition(where);
        f->position = where;
        return f;
    }
    eng::Vec2 Screen(eng::Vec3 world) const {
        eng::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Raises the event with raw pointers, as the battle flow does when it asks for a pick; the
    // caster member keeps both objects alive meanwhile.
    void Open() { manager->DoEvent(BattleManager::EVENT_SKILLFOCUS, {caster.get(), caster->bigSkillData.get()}); }
    void Press(eng::Vec2 at, bool down) {
        eng::Input::SetMousePosition(at);
        eng::Input::SetMouseButton(0, down);
        Frames(1);
    }
    // Press and release take a frame each, so the HUD sees the button go down and come up. With
    // releaseAt the pointer moves in between, which makes a drag.
    void TapAt(eng::Vec2 at, std::optional<eng::Vec2> releaseAt = std::nullopt) {
        Press(at, true);
        Press(releaseAt.value_or(at), false);
    }

    eng::Camera* camera = nullptr;
    Fighter caster;
};

TEST_F(FocusTest, ATapPicksTheNearestLivingCandidateWithinReach) {
    struct Case {
        const char* name;
        eng::Vec3 tap;
        bool firstDead;
        std::optional<int32_t> picked;
    };
    // Enemies stand at x 1 and 3. A tap at 1.4 is 0.4 from the first and 1.6 from the second; at 2
    // both are 1 away; at 6.5 the closer one is 3.5 away. At 1.2 the dead first enemy is skipped
    // and the second, 1.8 away, is still within 2.0.
    const Case cases[] = {
        {"the nearest", {1.4f, 0, 0}, false, 101},
        {"the earlier enemy wins a tie", {2, 0, 0}, false, 101},
        {"farther than 2.0 from everyone", {6.5f, 0, 0}, false, std::nullopt},
        {"a candidate at 0 hit points is passed over", {1.2f, 0, 0}, true, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->enemy.clear();
        // Takes out the heroes added by earlier cases but keeps the caster, which SetUp made once
        // for the whole test.
        battle->hero.erase(std::remove_if(battle->hero.begin(), battle->hero.end(),
                                          [&](const Fighter& f) { return f != caster; }),
                           battle->hero.end());
        battle->allFighters.clear();
        battle->AddFighter(caster);
        Fighter e1 = At(101, {1, 0, 0}), e2 = At(102, {3, 0, 0}), h = At(2, {-1, 0, 0});
        e1->hp = c.firstDead ? 0 : 1000;
        caster->skillTarget.clear();
        Open();
        ASSERT_TRUE(hud->isFocusMode);
        EXPECT_TRUE(Shown("SkillInfo"));
        TapAt(Screen(c.tap));
        if (!c.picked) {
            EXPECT_TRUE(caster->skillTarget.empty());
            EXPECT_TRUE(hud->isFocusMode) << "focus mode stays";
            TapAt(Screen({1, 0, 0})); // ends it for the next case
            continue;
        }
        ASSERT_FALSE(caster->skillTarget.empty());
        EXPECT_EQ(caster->skillTarget.front()->fid, *c.picked);
        EXPECT_FALSE(hud->isFocusMode);
        EXPECT_FALSE(Shown("SkillInfo"));
        (void)e2;
        (void)h;
    }
}

TEST_F(FocusTest, TheBigFlowWaitsForThePickAndCastsOnIt) {
    Fighter e1 = At(101, {1, 0, 0}), e2 = At(102, {3, 0, 0});
    // With the auto battle on, nobody would be asked for a target; the flag is static, so it is
    // set here and not taken as given.
    BattleManager::battleAuto = false;
    manager->StartRoutine(manager->DoBig(caster), "DoBig");
    Frames(5);
    ASSERT_TRUE(hud->isFocusMode);
    EXPECT_TRUE(trace.Of<trace::Act>().empty()) << "the flow waits";
    // 0.2 from the second enemy and 2.2 from the first, so the cast on 102 below can only come
    // from the tap.
    TapAt(Screen({3.2f, 0, 0}));
    Frames(2);
    const std::vector<trace::Act> acts = trace.Of<trace::Act>();
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0].flow, FlowType::Big);
    EXPECT_EQ(acts[0].targets, std::vector<int32_t>{102});
    (void)e1;
    (void)e2;
}

TEST_F(FocusTest, ACasterThatPicksItselfIsNotKeptByItsPick) {
    // A team skill makes the caster a candidate for its own skill.
    caster->bigSkillData->targetType = SkillTargetType::Team;
    Fighter e = At(101, {1, 0, 0});
    BattleManager::battleAuto = false;
    // A weak pointer does not keep the caster alive, so it can tell at the end whether anything
    // else does.
    std::weak_ptr<FighterData> held = caster;
    manager->StartRoutine(manager->DoBig(caster), "DoBig");
    Frames(5);
    ASSERT_TRUE(hud->isFocusMode);
    TapAt(Screen(caster->position));
    Frames(2);
    const std::vector<trace::Act> acts = trace.Of<trace::Act>();
    ASSERT_FALSE(acts.empty());
    EXPECT_EQ(acts[0].targets, std::vector<int32_t>{caster->fid});
    EXPECT_TRUE(caster->skillTarget.empty()) << "the flow took the pick";
    // Once the battle lets go of it, nothing of its own keeps the caster alive.
    Seconds(3);
    manager->StopAllRoutines();
    // A cast that is still in the scene could hold its caster, so those components are destroyed
    // before the check.
    for (eng::GameObject* o : eng::World::Current().RootObjects())
        for (SkillFlow* cast : o->GetComponentsInChildren<SkillFlow>())
            eng::Object::DestroyImmediate(cast);
    // The other places that can hold the caster are emptied one by one. A single strong pointer
    // left behind would keep held from expiring, so a new member that stores fighters needs a line
    // here too.
    manager->lastFighter.reset();
    manager->ChainLeader.reset();
    manager->flowers.clear();
    manager->bigFighters.clear();
    battle->hero.clear();
    battle->allFighters.clear();
    hud->trigger.reset();
    hud->focusFight.clear();
    caster.reset();
    EXPECT_TRUE(held.expired());
    (void)e;
}

TEST_F(FocusTest, AnEnemyWinsATieWithAHero) {
    caster->bigSkillData->targetType = SkillTargetType::All;
    Fighter e = At(101, {1, 0, 0}), h = At(2, {-1, 0, 0});
    Open();
    EXPECT_EQ(hud->FocusAt({0, 0, 0}), e);
    // At x -0.1 the hero is 0.9 away and the enemy 1.1, so distance decides first and the side
    // only breaks a tie.
    EXPECT_EQ(hud->FocusAt({-0.1f, 0, 0}), h);
    TapAt(Screen({0, 0, 0}));
    EXPECT_EQ(caster->skillTarget, SkillTarget(caster, caster->bigSkillData, e).GetTargetList());
}

TEST_F(FocusTest, ADragOrAPressThatBeganOnAWidgetPicksNothing) {
    const eng::Vec2 autoButton = eng::ui::EventSystem::ScreenPointOf(*Part("Auto"));
    // An enemy standing right under the auto button, and one in the open.
    eng::RaycastHit hit;
    // Finds the ground point under the button, so that a press there would pick the enemy if the
    // widget did not take it.
    ASSERT_TRUE(eng::Physics::Raycast(eng::ScreenPointToRay(*camera, autoButton), hit, 1000));
    At(101, hit.point);
    At(102, {0, 0, 0});
    Open();
    TapAt(autoButton);
    EXPECT_TRUE(caster->skillTarget.empty()) << "the press began over a widget";
    TapAt(Screen({0, 0, 0}), Screen({0, 0, 0}) + eng::Vec2{10, 0});
    EXPECT_TRUE(caster->skillTarget.empty()) << "a drag of 10 pixels";
    // The limit lies between the two: 9 pixels of movement still count as a tap, 10 do not.
    TapAt(Screen({0, 0, 0}), Screen({0, 0, 0}) + eng::Vec2{9, 0});
    ASSERT_FALSE(caster->skillTarget.empty());
    EXPECT_EQ(caster->skillTarget.front()->fid, 102);
}

TEST_F(FocusTest, WithNobodyToTapTheSkillChoosesItsOwnTargetsAtOnce) {
    struct Case {
        const char* name;
        SkillTargetType type;
        float enemyHp;
    };
    const Case cases[] = {
        {"every candidate at 0 hit points", SkillTargetType::Enemy, 0},
        {"a skill aimed at its caster", SkillTargetType::Self, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->enemy.clear();
        // The distance of c from the start of the array is its index, which gives the enemies the
        // ids 101 and 102.
        Fighter e = At(101 + static_cast<int32_t>(&c - cases), {1, 0, 0});
        e->hp = c.enemyHp;
        caster->bigSkillData->targetType = c.type;
        caster->skillTarget.clear();
        Open();
        // No frame runs after Open, so the targets must be chosen while the event is being
        // handled.
        EXPECT_FALSE(hud->isFocusMode);
        EXPECT_EQ(caster->skillTarget, SkillTarget(caster, caster->bigSkillData, nullptr).GetTargetList());
    }
}

} // namespace
} // namespace Devozaz::test
