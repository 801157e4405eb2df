// What a cast moves on screen: the caster walks to where its move kind puts it and back, a
// projectile flies from the caster to the target between the release and the hit, the release and
// hurt states play in order, the skill's three sounds are asked for, and a knock-up lifts the
// target off its shadow and sets it down again.
#include "tests/battle/BattleRulesFixture.h"

#include "src/app/AudioManager.h"
#include "src/app/InstanceManager.h"
#include "src/battle/SkillFlow.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"

#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

using Node = eng::Ref<eng::GameObject>;

// What the caster, the projectile and the target look like when a hit lands.
class HitEars : public eng::Component {
public:
    // Has to be set before the first hit, because On reads the caster's frame through it without a
    // check.
    std::shared_ptr<FighterData> caster;
    InstanceManager* pool = nullptr;
    // Grows together with flying, one entry per hurt event, so the same index in both describes
    // the same hit.
    std::vector<eng::Vec3> casterAt;
    std::vector<size_t> flying;
    // The arguments are ignored; what counts is the moment. Sampling inside the event catches the
    // caster before it walks back.
    void On(const eng::Objs&) {
        casterAt.push_back(caster->frame->transform().position());
        flying.push_back(Flying(*pool));
    }
    // Counts projectiles that exist and are active, so one that was switched off but is still
    // listed is not in flight. Indexing adds an empty list when nothing was fired, which makes a
    // melee cast count 0.
    static size_t Flying(InstanceManager& pool) {
        size_t n = 0;
        for (const Node& f : pool.usePool["Effect_fly"])
            n += f && f->activeSelf() ? 1 : 0;
        return n;
    }
};

// Places caster and target 6 units apart in z and 2 in x, with different sizes, so that each kind
// of move ends at a spot that can be told from the others. Cast notes the starting time and RunTo
// stops the clock at moments counted from it.
class CastMoveTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        site = eng::GameObject::Create("Site", root);
        BattleManager::battleSite = site;
        heroes = eng::GameObject::Create("Hero", site);
        enemies = eng::GameObject::Create("Enemy", site);
        pool = InstanceManager::instance();
        ASSERT_NE(pool, nullptr);
        eng::Templates::Register("Effect_fly", [](eng::GameObject&) {});
        // The caster (size 0.5) faces the target (size 1) across the field.
        caster = Posed(1, {0, 0, -3}, 0.5f);
        target = Posed(101, {2, 0, 3}, 1.0f);
        // Added after the fighters are posed, since it keeps a pointer to the caster.
        ears = root->AddComponent<HitEars>();
        ears->caster = caster;
        ears->pool = pool;
        manager->AddEvent(BattleManager::EVENT_HURT, eng::Handler(ears, &HitEars::On));
        AudioManager* audio = AudioManager::instance();
        ASSERT_NE(audio, nullptr);
        // Fills the audio cache under the full path of each name that Strike puts in its audio
        // part, so the sounds can be asked for without sound files.
        for (const char* n : {"rel", "fun", "eff"})
            audio->saveAudio[std::string(AudioManager::SKILL_PATH) + n] = eng::MakeSilentClip(n, 0.1f);
        eng::AudioLog::Clear();
    }
    // battleSite is static and would otherwise keep referring to this test's site after the test.
    void TearDown() override {
        BattleManager::battleSite = {};
        BattleRulesTest::TearDown();
    }
    // Unlike the model, which carries the animator, the shadow is its own child of the frame; it
    // moves with the frame but can be switched off alone.
    Fighter Posed(int32_t fid, eng::Vec3 at, float radius) {
        Fighter f = Add(fid, {{AttributeType::hit, 10000}, {AttributeType::attack, 100}});
        f->radius = radius;
        f->volume = 1;
        f->frame = eng::GameObject::Create("Frame" + std::to_string(fid), f->we ? heroes : enemies);
        f->frame->transform().SetPosition(at);
        f->frame->transform().SetEulerAngles({0, f->we ? 0.0f : 180.0f, 0});
        f->mod = eng::GameObject::Create("mod", f->frame);
        f->ani = eng::Ref<eng::Animator>(f->mod->AddComponent<eng::Animator>());
        f->shadow = eng::GameObject::Create("Shadow", f->frame);
        f->position = at;
        return f;
    }
    // The times add up for a walking ranged cast: 0.1 delay, 0.5 walk and 0.1 release put the
    // projectile's start at 0.7, and 0.4 of flight puts the hit near 1.1. Without ranged there is
    // no projectile and no flight time.
    std::shared_ptr<SkillData> Strike(SkillMoveType move, bool ranged) {
        auto sd = Skill(SkillType::Physics);
        sd->targetType = SkillTargetType::Enemy;
        sd->targetRange = SkillTargetRange::One;
        sd->releasePart.actF = Act::skill;
        sd->releasePart.actB = Act::attack;
        sd->releasePart.moveType = move;
        sd->releasePart.moveAct = true;
        sd->releasePart.moveDelay = 0.1f;
        sd->releasePart.moveTime = 0.5f;
        sd->releasePart.endTime = 0.1f;
        sd->functionPart.endTime = 0.3f;
        if (ranged) {
            sd->functionPart.effectFly = "Effect_fly";
            sd->functionPart.flyTime = 0.4f;
        }
        // Each clip name is followed by its delay; the names must match the clips stored in SetUp.
        sd->audioPart = {"rel", 0, "fun", 0.05f, "eff", 0};
        return sd;
    }
    // Fixes the draws, attaches the flow and runs one frame of zero length so the cast begins. The
    // starting time is taken only then, because RunTo counts from it.
    void Cast(const std::shared_ptr<SkillData>& sd) {
        BattleRandom::UseDraws(std::vector<float>(20, 0.5f));
        caster->frame->AddComponent<SkillFlow>()->Init(battle, caster, {target}, sd, nullptr, true);
        eng::World::Current().Tick(0);
        started = eng::Time::timeAsDouble();
    }
    // Runs the virtual clock until that long after the cast began.
    void RunTo(double seconds) {
        // Successive calls name points on one time line and do not add up. A point already passed
        // leaves the loop without a tick, so time does not go back.
        const double until = started + seconds;
        ears->Invoke("alarm", [] {}, static_cast<float>(until - eng::Time::timeAsDouble()));
        while (eng::Time::timeAsDouble() < until - 1e-6 && eng::World::Current().TickToNextDue()) {
        }
    }
    // Gives the frame of the first time the state was played, or -1 if it was not played at all.
    static int64_t FrameOf(const eng::Animator& a, const std::string& state) {
        for (const auto& p : a.played())
            if (p.state == state)
                return p.frame;
        return -1;
    }
    // Keeps the order and any repeats, so comparing the whole list also catches a state played
    // twice.
    static std::vector<std::string> States(const eng::Animator& a) {
        std::vector<std::string> out;
        for (const auto& p : a.played())
            out.push_back(p.state);
        return out;
    }

    Node site, heroes, enemies;
    InstanceManager* pool = nullptr;
    HitEars* ears = nullptr;
    Fighter caster, target;
    double started = 0;
};

// Returns an empty text when the points are within 0.001 of each other and otherwise the first
// point's coordinates, so a failed comparison prints where the fighter really was.
std::string Near(eng::Vec3 a, eng::Vec3 b) {
    return (a - b).Length() < 1e-3f ? "" : "(" + std::to_string(a.x) + ", " + std::to_string(a.y) + ", " +
                                               std::to_string(a.z) + ")";
}

// Follows each cast at several moments: half-way through the walk, during the flight, at the hit
// and after the return. The same caster and target serve all cases, so every one also depends on
// the last having brought the caster home.
TEST_F(CastMoveTest, TheCasterStrikesFromWhereItsMoveKindPutsItAndComesBack) {
    struct Case {
        const char* name;
        SkillMoveType move;
        bool ranged;
        // Front and Back keep the two sizes between the fighters, 1 + 0.5 = 1.5, on either side of
        // the target at z 3: 3 - 1.5 = 1.5 and 3 + 1.5 = 4.5. MidFront takes the target's x at z
        // 0. Mid is (0, 0, 0), not the point half-way between the fighters, which would be (1, 0,
        // 0).
        eng::Vec3 strikesFrom; // the caster's position when the hit lands
        bool walks;            // seen between its site and the destination on the way
    };
    // The target stands at (2, 0, 3) facing the caster; sizes 1 (target) and 0.5 (caster).
    const Case cases[] = {
        {"Front melee", SkillMoveType::Front, false, {2, 0, 1.5f}, true},
        {"MidFront melee", SkillMoveType::MidFront, false, {2, 0, 0}, true},
        {"MoreFront melee", SkillMoveType::MoreFront, false, {2, 0, 1}, true},
        {"Mid melee", SkillMoveType::Mid, false, {0, 0, 0}, true},
        {"Back melee", SkillMoveType::Back, false, {2, 0, 4.5f}, false},
        {"Front ranged", SkillMoveType::Front, true, {2, 0, 1.5f}, true},
        {"MidFront ranged", SkillMoveType::MidFront, true, {2, 0, 0}, true},
        {"MoreFront ranged", SkillMoveType::MoreFront, true, {2, 0, 1}, true},
        {"Mid ranged", SkillMoveType::Mid, true, {0, 0, 0}, true},
        {"Back ranged", SkillMoveType::Back, true, {2, 0, 4.5f}, false},
        {"None ranged", SkillMoveType::None, true, {0, 0, -3}, false},
    };
    const eng::Vec3 home{0, 0, -3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records, animator logs and audio log are emptied because the checks below compare
        // complete lists and index the first hit.
        ears->casterAt.clear();
        ears->flying.clear();
        caster->ani->ClearLog();
        target->ani->ClearLog();
        eng::AudioLog::Clear();
        target->hp = target->hpMax;
        Cast(Strike(c.move, c.ranged));
        // The delay of 0.1 plus half of the 0.5 walk gives 0.35.
        RunTo(0.35); // half-way through the walk
        const eng::Vec3 mid = caster->frame->transform().position();
        if (c.walks) {
            EXPECT_NE(Near(mid, home), "") << "still at its site while it walks";
            EXPECT_NE(Near(mid, c.strikesFrom), "") << "already there half-way";
            EXPECT_EQ(caster->ani->GetFloat("speed"), 1) << "it runs";
        } else if (c.move == SkillMoveType::Back) {
            EXPECT_EQ(Near(mid, c.strikesFrom), "") << "placed behind its target at once";
        }
        if (c.ranged) {
            // Released after the wait before the move (none for None), the walk and the release's
            // own wait; the flight takes 0.4 s from there.
            const double released = (c.move == SkillMoveType::None ? 0 : 0.1) + (c.walks ? 0.5 : 0) + 0.1;
            // For a walker this is 0.7 + 0.2 = 0.9, the middle of the flight. For None it would be
            // 0.3, which has already passed, so the check is made at 0.35, still before the flight
            // ends at 0.5.
            RunTo(released + 0.2);
            ASSERT_EQ(HitEars::Flying(*pool), 1u) << "the projectile is on its way";
            const eng::Vec3 fly = pool->usePool["Effect_fly"].front()->transform().position();
            EXPECT_GT(fly.z, -3.0f);
            EXPECT_LT(fly.z, 2.0f) << "between the caster and the target";
        }
        RunTo(3);
        ASSERT_EQ(ears->casterAt.size(), 1u) << "one hit";
        EXPECT_EQ(Near(ears->casterAt[0], c.strikesFrom), "");
        // Uses the count taken inside the hurt event; the next check repeats it after the cast is
        // over.
        EXPECT_EQ(ears->flying[0], 0u) << "the projectile is gone when its hit lands";
        EXPECT_EQ(HitEars::Flying(*pool), 0u);
        EXPECT_EQ(Near(caster->frame->transform().position(), home), "") << "back at its site";
        EXPECT_EQ(caster->ani->GetFloat("speed"), 0);
        // The release's two states, then the target's hurt.
        EXPECT_EQ(States(*caster->ani), (std::vector<std::string>{"skill", "attack"}));
        EXPECT_EQ(States(*target->ani), (std::vector<std::string>{"hurt"}));
        // FrameOf gives -1 for a state that was not played, which would satisfy this comparison,
        // so it relies on the two lists above having found both states.
        EXPECT_LT(FrameOf(*caster->ani, "attack"), FrameOf(*target->ani, "hurt"));
        std::vector<std::string> sounds;
        for (const eng::AudioPlay& p : eng::AudioLog::plays())
            sounds.push_back(p.clip);
        EXPECT_EQ(sounds, (std::vector<std::string>{"rel", "fun", "eff"}));
    }
}

// The stun is set on the animator alone. The damage must still arrive, which separates leaving out
// the reaction from missing the hit.
TEST_F(CastMoveTest, AStunnedTargetTakesTheHitWithoutItsHurtReaction) {
    target->ani->SetBool("stun", true);
    Cast(Strike(SkillMoveType::None, false));
    RunTo(3);
    EXPECT_LT(target->hp, target->hpMax);
    EXPECT_EQ(target->ani->PlayCount("hurt"), 0);
}

// The frame itself is lifted, and the shadow is its child and would rise with it, so it has to be
// hidden in the air. The first look comes 0.45 s after the hit and the second well after the
// landing.
TEST_F(CastMoveTest, AKnockUpLiftsTheTargetOffItsShadowAndSetsItDown) {
    auto sd = Strike(SkillMoveType::None, false);
    sd->speciel = SkillSpecielType::HitFly;
    Cast(sd); // the hit lands at 0.7
    RunTo(1.15);
    EXPECT_GT(target->frame->transform().position().y, 2.0f) << "up in the air";
    EXPECT_FALSE(target->shadow->activeSelf());
    RunTo(3);
    EXPECT_NEAR(target->frame->transform().position().y, 0, 1e-3);
    EXPECT_TRUE(target->shadow->activeSelf());
}

} // namespace
} // namespace Devozaz::test
