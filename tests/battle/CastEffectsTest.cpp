// What a cast shows besides its hits: effects placed by their names' suffixes, a big skill's
// camera path and hidden bystanders, and the timed screen specials; none of it moves a rule's draw.
#include "tests/battle/BattleRulesFixture.h"

#include "src/app/InstanceManager.h"
#include "src/battle/ShowRandom.h"
#include "src/battle/SkillFlow.h"
#include "src/battle_view/CameraManager.h"

#include "engine/anim/CameraPathAnimator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"

#include <set>

namespace Devozaz::test {
namespace {

using Node = eng::Ref<eng::GameObject>;

// What EVENT_HPUIHIDE said.
class HideEars : public eng::Component {
public:
    // Keeps one flag per event in the order they arrived, so a hide followed by a show reads
    // {true, false}.
    std::vector<bool> said;
    // Both at() and any_cast throw when the event carries no argument or a first one that is not a
    // bool, so the payload has to stay a bool in first place.
    void On(const eng::Objs& a) { said.push_back(std::any_cast<bool>(a.at(0))); }
};

// Sets one fighter of ours against two of theirs on a site away from the origin. With the site at
// z 10 and the side roots at x -4 and 4, a local position taken for a world one gives different
// numbers. Tests build a skill with Strike, start it with Cast and move the clock with RunFor.
class CastShowTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        site = eng::GameObject::Create("Site", root);
        site->transform().SetPosition({0, 0, 10});
        BattleManager::battleSite = site;
        heroes = eng::GameObject::Create("Hero", site);
        heroes->transform().SetLocalPosition({-4, 0, 0});
        enemies = eng::GameObject::Create("Enemy", site);
        enemies->transform().SetLocalPosition({4, 0, 0});
        // The camera hangs below CameraControl, the node under which the tests later find a shot's
        // path by its name.
        Node cam = eng::GameObject::Create("Main Camera", eng::GameObject::Create("Root", eng::GameObject::Create("CameraControl", site)));
        cam->AddComponent<eng::Camera>();
        cameras = root->AddComponent<CameraManager>();
        pool = InstanceManager::instance();
        ASSERT_NE(pool, nullptr);
        ears = root->AddComponent<HideEars>();
        manager->AddEvent(BattleManager::EVENT_HPUIHIDE, eng::Handler(ears, &HideEars::On));
        caster = Posed(1, {0, 0, 1});
        target = Posed(101, {0, 0, -1});
        bystander = Posed(102, {2, 0, -1});
        LoadTable(XmlType::constantTemplate, {{17, {{"value", "10000"}}}});
    }
    // A fighter with a frame in its side's root and a model in the frame.
    Fighter Posed(int32_t fid, eng::Vec3 local) {
        // The side follows from fid: 1 goes under the Hero root, 101 and 102 go under the Enemy
        // root and are turned by 180 degrees.
        Fighter f = Add(fid, {{AttributeType::hit, 10000}, {AttributeType::attack, 100}});
        f->frame = eng::GameObject::Create("Frame" + std::to_string(fid), f->we ? heroes : enemies);
        f->frame->transform().SetLocalPosition(local);
        f->frame->transform().SetLocalEulerAngles({0, f->we ? 0.0f : 180.0f, 0});
        f->mod = eng::GameObject::Create("mod", f->frame);
        f->mod->transform().SetLocalPosition({0, 0.5f, 0});
        // Read after the frame has its parent and offset, because this is the world position: the
        // caster, at local (0, 0, 1) under a root at (-4, 0, 10), gets (-4, 0, 11).
        f->position = f->frame->transform().position();
        return f;
    }
    // The flag changes the skill's id and isBig and nothing else, so a big and a plain strike have
    // the same target choice and timing.
    std::shared_ptr<SkillData> Strike(bool big) {
        auto sd = Skill(SkillType::Physics, 10000, 0, big ? 29002 : 29001);
        sd->isBig = big;
        sd->targetType = SkillTargetType::Enemy;
        sd->targetRange = SkillTargetRange::One;
        sd->functionPart.endTime = 0.3f;
        return sd;
    }
    // The builder adds nothing to the object; a registered name is enough for the pool to make an
    // effect that can be counted and located.
    static void Effect(const std::string& n) {
        eng::Templates::Register(n, [](eng::GameObject&) {});
    }
    // Uses find because indexing the map would add an empty entry for a name that has not been
    // used.
    size_t Made(const std::string& n) const {
        auto it = pool->usePool.find(n);
        return it == pool->usePool.end() ? 0 : it->second.size();
    }
    // Only target is handed over to be hit. The bystander stands on the same side but is left out
    // of the list, which is what sets it apart when a cast hides fighters.
    SkillFlow* Cast(const std::shared_ptr<SkillData>& sd) {
        auto* cast = caster->frame->AddComponent<SkillFlow>();
        cast->Init(battle, caster, {target}, sd, nullptr, true);
        return cast;
    }
    // Runs the virtual clock for that long of battle time (a first frame starts the cast); an
    // alarm due then stops the clock's jumps there.
    void RunFor(double seconds) {
        // A tick of zero length runs a frame without advancing time, so the end time below is
        // counted from the start of the cast.
        eng::World::Current().Tick(0);
        const double until = eng::Time::timeAsDouble() + seconds;
        ears->Invoke("alarm", [] {}, static_cast<float>(seconds));
        // The small margin absorbs the rounding of the alarm's delay to float; without it the loop
        // could go on to whatever is due after the alarm.
        while (eng::Time::timeAsDouble() < until - 1e-6 && eng::World::Current().TickToNextDue()) {
        }
    }
    // The camera paths started so far (each is made when it first plays).
    // The shots' paths the rig has run since they were made (moved along or showing, wherever a
    // binding took them); the rig keeps a path for every shot, made when first asked for.
    std::set<std::string> PathsMade() const {
        // The result is a set, so the order in which paths ran does not matter. A path from an
        // earlier cast still counts while its position is above 0, so the tests destroy old paths
        // before they cast again.
        std::set<std::string> out;
        for (const auto& [name, path] : cameras->paths)
            if (path && (path->pathPosition() > 0 || path->gameObject()->activeSelf()))
                out.insert(name);
        return out;
    }

    Node site, heroes, enemies;
    CameraManager* cameras = nullptr;
    InstanceManager* pool = nullptr;
    HideEars* ears = nullptr;
    Fighter caster, target, bystander;
};

// Calls InstanceEffect directly and does not run the clock, so the single object found under each
// name comes from that one call.
TEST_F(CastShowTest, AnEffectIsPlacedByItsNamesSuffix) {
    struct Case {
        const char* name;
        eng::Vec3 position;
        const char* attachedTo; // none: left in the pool
    };
    // In the world: the target's frame (5, 0, 9) and model (5, 0.5, 9), its side root (4, 0, 10);
    // the caster's model (-4, 0.5, 11).
    target->frame->transform().SetLocalPosition({1, 0, -1});
    // The target was moved one unit sideways to keep two suffixes apart: _P gives its frame at (5,
    // 0, 9) and _L gives (4, 0, 9), with x from the side root and z from the frame. At the
    // target's first place both would be (4, 0, 9).
    const Case cases[] = {
        {"Effect_a_B", {5, 0.5f, 9}, "mod"},   {"Effect_a_P", {5, 0, 9}, nullptr},
        {"Effect_a_L", {4, 0, 9}, nullptr},     {"Effect_a_A", {4, 0, 10}, nullptr},
        {"Effect_a_SB", {-4, 0.5f, 11}, "mod"}, {"Effect_a_S", {-4, 0.5f, 11}, nullptr},
        {"Effect_plain", {5, 0, 9}, nullptr},
    };
    SkillFlow* cast = Cast(Strike(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Effect(c.name);
        cast->InstanceEffect(c.name, target.get());
        ASSERT_EQ(Made(c.name), 1u);
        eng::GameObject* e = pool->usePool[c.name].front().Get();
        EXPECT_NEAR((e->transform().position() - c.position).Length(), 0, 1e-4);
        eng::Transform* parent = e->transform().parent();
        if (c.attachedTo) {
            ASSERT_NE(parent, nullptr);
            EXPECT_EQ(parent->gameObject()->name(), c.attachedTo);
            // Both fighters' models are named "mod", so the name cannot tell whose model holds the
            // effect. Comparing the objects shows that only _SB goes to the caster.
            EXPECT_EQ(parent->gameObject() == caster->mod.Get(), std::string_view(c.name).ends_with("_SB"));
        } else {
            // An effect that is not attached may have no parent or a holder of the pool's
            // choosing; it just must not hang on a model, where it would follow the fighter.
            EXPECT_TRUE(!parent || parent->gameObject()->name() != "mod");
        }
    }
    // A name the pool cannot make shows nothing.
    cast->InstanceEffect("Effect_missing_B", target.get());
    EXPECT_EQ(Made("Effect_missing_B"), 0u);
}

// Effects are dropped only when the top speed is on and the battle allows it; the middle case has
// the speed without the permission and still makes both effects.
TEST_F(CastShowTest, AtTheTopSpeedOfABattleThatAllowsItNoEffectIsMadeAndTheHitsStay) {
    auto sd = Strike(false);
    sd->releasePart.effectNameF = "Effect_cast_P";
    sd->effectPart.effectName = {"Effect_hit_B"};
    Effect("Effect_cast_P");
    Effect("Effect_hit_B");
    struct Case {
        bool top, allowed;
        size_t made;
    };
    std::vector<float> hp;
    for (const Case& c : {Case{false, false, 1}, Case{true, false, 1}, Case{true, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.top) + std::to_string(c.allowed));
        // Objects stay listed from one case to the next, so the list is emptied and the target
        // healed before the next cast is measured.
        pool->usePool.clear();
        target->hp = target->hpMax;
        BattleManager::battleMaxSpeed = c.top;
        battle->iCanMaxSpeed = c.allowed;
        // Equal draws in every case make the damage comparable, so a difference in health could
        // only come from leaving out the effects.
        BattleRandom::UseDraws(std::vector<float>(20, 0.5f));
        Cast(sd);
        RunFor(3);
        EXPECT_EQ(Made("Effect_cast_P"), c.made);
        EXPECT_EQ(Made("Effect_hit_B"), c.made);
        hp.push_back(target->hp);
    }
    // Without this check the comparison below would also hold if neither cast had hit.
    EXPECT_LT(hp[0], target->hpMax);
    EXPECT_EQ(hp[0], hp[2]);
}

// Shots with the same index form a group: the first two belong to index 1 and the third to index
// 2. A cast plays one whole group, chosen by a draw from ShowRandom, so trying several seeds
// brings up both.
TEST_F(CastShowTest, OnlyABigSkillOutsideBossBattlesStartsACameraPathAndItsGroupsGoTogether) {
    auto sd = Strike(true);
    sd->cameraPart.index = std::vector<int32_t>{1, 1, 2};
    sd->cameraPart.cameraType = std::vector<CameraType>{CameraType::MBR_W_S, CameraType::BMR_W_SB, CameraType::RBF_W_SB};
    sd->cameraPart.startTime = std::vector<float>{0, 0.1f, 0};
    sd->cameraPart.frontStay = std::vector<float>{0, 0, 0};
    sd->cameraPart.BackStay = std::vector<float>{0, 0, 0};
    // Cast by one of ours: the paths of our side.
    const std::set<std::string> ones{"MBR_H_S", "BMR_H_SB"}, two{"RBF_H_SB"};
    std::set<std::set<std::string>> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        ShowRandom::Seed(seed);
        // PathsMade returns its own copy of the names, so the paths can be destroyed inside the
        // loop without disturbing it.
        for (const std::string& n : PathsMade())
            eng::Object::DestroyImmediate(site->FindChild("CameraControl/" + n));
        Cast(sd);
        // The second shot of group 1 starts at 0.1, so at 0.2 both of its paths have begun and the
        // exact comparison below can see the full group.
        RunFor(0.2);
        const std::set<std::string> made = PathsMade();
        EXPECT_TRUE(made == ones || made == two) << seed;
        seen.insert(made);
        // Lets this cast finish before the next seed's begins, so their paths do not mix.
        RunFor(5);
    }
    EXPECT_EQ(seen.size(), 2u) << "both alternatives come up";

    struct Case {
        const char* name;
        bool big;
        BattleType type;
    };
    for (const Case& c : {Case{"a skill that is not big", false, BattleType::Normal},
                          Case{"a Boss battle", true, BattleType::Boss}}) {
        SCOPED_TRACE(c.name);
        for (const std::string& n : PathsMade())
            eng::Object::DestroyImmediate(site->FindChild("CameraControl/" + n));
        auto other = Strike(c.big);
        other->cameraPart = sd->cameraPart;
        other->effectPart.cameraBack = CameraBack::Black;
        battle->battleType = c.type;
        ears->said.clear();
        // An unchanged count shows that no group was even drawn, which is stronger than finding no
        // path.
        const uint64_t before = ShowRandom::Count();
        Cast(other);
        RunFor(5);
        EXPECT_TRUE(PathsMade().empty());
        EXPECT_EQ(ShowRandom::Count(), before);
        // The black backdrop is set in both cases, but only the skill that is not big is held to
        // silence here; the Boss case is left open.
        EXPECT_TRUE(ears->said.empty() || c.big) << "a skill that is not big hides nobody";
    }
}

// Casts a strike without any show and then one with camera shots and a shake, from the same engine
// seed. If the show drew from the engine's source, the second cast's rolls would shift.
TEST_F(CastShowTest, TheCameraDrawsFromThePresentationSourceOnly) {
    auto sd = Strike(true);
    sd->cameraPart.index = std::vector<int32_t>{1, 2};
    sd->cameraPart.cameraType = std::vector<CameraType>{CameraType::FB_W_S, CameraType::FL_W_S};
    // One assignment fills all three lists with two zeros, one entry for each of the two shots.
    sd->cameraPart.startTime = sd->cameraPart.frontStay = sd->cameraPart.BackStay = std::vector<float>{0, 0};
    sd->specialPart.type = std::vector<SkillShowType>{SkillShowType::shake};
    sd->specialPart.startTime = std::vector<float>{0};
    sd->specialPart.endTime = std::vector<float>{0.3f};
    auto plain = Strike(true);
    std::vector<std::vector<std::string>> rolls;
    for (const auto& s : {plain, sd}) {
        // Cleared so that Rolls returns this cast's rolls alone.
        trace.events.clear();
        target->hp = target->hpMax;
        eng::Random::Seed(5);
        BattleRandom::UseEngine();
        const uint64_t before = ShowRandom::Count();
        Cast(s);
        RunFor(5);
        rolls.push_back(Rolls());
        // Holds in both directions: the plain cast must leave the count as it was, and the one
        // with the show must raise it.
        EXPECT_EQ(ShowRandom::Count() > before, s == sd);
    }
    EXPECT_EQ(rolls[0], rolls[1]);
    // Two empty lists would also be equal, so the comparison needs rolls to have taken place.
    EXPECT_FALSE(rolls[0].empty());
}

// Hiding is seen in two ways: the bystander's frame goes inactive during the cast, and the event
// reports true and later false. Caster and target stay visible with either backdrop.
TEST_F(CastShowTest, ABigSkillHidesTheBystandersOnlyWhenItsBackdropSaysSo) {
    struct Case {
        CameraBack back;
        std::vector<bool> said;
    };
    for (const Case& c : {Case{CameraBack::none, {}}, Case{CameraBack::Black, {true, false}}}) {
        SCOPED_TRACE(static_cast<int>(c.back));
        ears->said.clear();
        auto sd = Strike(true);
        sd->effectPart.cameraBack = c.back;
        // Strike ends its function part at 0.3; the longer time keeps the cast running at 0.5,
        // when the frames are checked.
        sd->functionPart.endTime = 1;
        Cast(sd);
        RunFor(0.5);
        EXPECT_EQ(bystander->frame->activeSelf(), c.back == CameraBack::none);
        EXPECT_TRUE(caster->frame->activeSelf());
        EXPECT_TRUE(target->frame->activeSelf());
        RunFor(5);
        EXPECT_TRUE(bystander->frame->activeSelf());
        EXPECT_EQ(ears->said, c.said);
    }
}

// The same skill is cast twice, with hits that end long before its camera path does. Only
// waitCamera differs, so it alone decides whether the path is still playing at 1.55 s.
TEST_F(CastShowTest, TheCastWaitsForTheCameraOrCutsIt) {
    auto sd = Strike(true);
    sd->cameraPart.index = std::vector<int32_t>{1};
    sd->cameraPart.cameraType = std::vector<CameraType>{CameraType::MBR_W_S};
    sd->cameraPart.startTime = std::vector<float>{0};
    sd->cameraPart.frontStay = std::vector<float>{0};
    sd->cameraPart.BackStay = std::vector<float>{3}; // the path holds its end for 3 s
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait);
        sd->effectPart.waitCamera = wait;
        SkillFlow* cast = Cast(sd);
        eng::Ref<SkillFlow> alive(cast);
        // A short step is enough because the shot starts at 0. It proves that the path began, so
        // its absence later means it was cut.
        RunFor(0.05);
        ASSERT_TRUE(cameras->isPlaying);
        RunFor(1.5); // the hits are long done
        EXPECT_EQ(cameras->isPlaying, wait);
        EXPECT_EQ(target->hp < target->hpMax, true);
        RunFor(5);
        EXPECT_FALSE(cameras->isPlaying);
        // Healed for the second round; otherwise the damage check there would pass on the first
        // round's hit.
        target->hp = target->hpMax;
    }
}

// The effective special starts at 0.2 and the one whose end time is 0 would start at 0.1. The
// checks at 0.15, 0.25 and 0.75 fall before, during and after the slow-down.
TEST_F(CastShowTest, SpecialsRunOnTheirTimesAndOneOfNoDurationIsSkipped) {
    auto sd = Strike(false);
    sd->functionPart.endTime = 1.5f;
    sd->specialPart.type = std::vector<SkillShowType>{SkillShowType::slow, SkillShowType::slow};
    sd->specialPart.startTime = std::vector<float>{0.2f, 0.1f};
    sd->specialPart.endTime = std::vector<float>{0.5f, 0};
    // Starting from a speed of 2 shows that the slow-down scales the battle's speed, 2 * 0.33 =
    // 0.66, and that the end restores 2 and not 1.
    BattleManager::battleSpeed = 2;
    eng::Time::SetTimeScale(2);
    Cast(sd);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2) << "the special of no duration did nothing";
    RunFor(0.1);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2 * 0.33f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2);
}

} // namespace
} // namespace Devozaz::test
