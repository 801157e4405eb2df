// The battle's mini games on the test clock with a seeded generator: the slash game cutting by
// itself or by the pointer, and the poison settlement.
#include "tests/battle_view/OverlayFixture.h"

#include "src/battle/BuffData.h"
#include "src/battle_view/minigames/CutGame.h"
#include "src/battle_view/minigames/SmallGameBase.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace Devozaz::test {
namespace {

// Each test hands a game its targets and a handler, steps the clock by hand, and reads what came
// back from two lists: reports keeps the arguments of each OnEnd call, and counts keeps each combo
// number with the time it arrived. Both lists grow until cleared, so a test that runs several
// games either clears them or picks its report by index.
class MiniGameTest : public OverlayTest {
public:
    void OnEnd(const eng::Objs& objs) { reports.push_back(objs); }

protected:
    void SetUp() override {
        OverlayTest::SetUp();
        eng::Random::Seed(11);
        // Row 13 is indexed by the number of cuts and scaled by 0.0001: 16 cuts pick 1600 and
        // report 0.16. Row 36 is the running time in seconds, so a sixteenth of it is 3 / 16 =
        // 0.1875.
        LoadTable(XmlType::constantTemplate,
                  {{36, {{"value", "3"}}}, {13, {{"value", "0,100,200,300,400,500,600,700,800,900,1000,1100,1200,1300,"
                                                             "1400,1500,1600,1700,1800"}}}});
        BattleManager::battleAuto = true;
        counts.clear();
        manager->AddEvent(BattleManager::EVENT_COMBONUM, eng::Handler(this, &MiniGameTest::OnCount));
    }
    void TearDown() override {
        // The handler points into this fixture, so it has to leave the manager before the fixture
        // goes away. It must name the same object and method as the AddEvent in SetUp.
        manager->RemoveEvent(BattleManager::EVENT_COMBONUM, eng::Handler(this, &MiniGameTest::OnCount));
        // The pointer state is global, and a button left down would carry over into the next test.
        eng::Input::Reset();
        OverlayTest::TearDown();
    }
    void OnCount(const eng::Objs& objs) { counts.push_back({std::any_cast<int32_t>(objs[0]), eng::Time::time()}); }

    CutGame* Slash(std::vector<Fighter> targets) {
        auto* game = root->AddComponent<CutGame>();
        game->Init(std::move(targets), eng::Handler(this, &MiniGameTest::OnEnd));
        return game;
    }
    // Only a slash report holds a float in its second place. The poison game reports a vector
    // there, on which this cast would throw, and at() throws when no such report has arrived.
    float Reported(size_t i = 0) const { return std::any_cast<float>(reports.at(i).at(1)); }

    std::vector<eng::Objs> reports;
    std::vector<std::pair<int32_t, float>> counts;
};

TEST_F(MiniGameTest, TheAutomaticSlashCutsEverySixteenthOfItsTimeAndReportsTheBonusOfItsCount) {
    Fighter f = OnSite(101);
    const float start = eng::Time::time();
    Slash({f});
    EXPECT_EQ(f->frame->tag(), "Cut");
    // 1/64 has an exact binary form, so 12 frames add up to 0.1875 without rounding drift. The 210
    // frames make about 3.28 seconds, a little more than the game's 3.
    const float dt = 1.0f / 64; // twelve frames make one interval exactly
    Frames(210, dt);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::any_cast<SkillTriggerType>(reports[0][0]), SkillTriggerType::HitFly);
    ASSERT_EQ(counts.size(), 16u);
    EXPECT_NEAR(counts[0].second - start, 0.1875f, 0.001f);
    EXPECT_NEAR(counts[1].second - counts[0].second, 0.1875f, 0.001f);
    EXPECT_FLOAT_EQ(Reported(), 1600 * 0.0001f);
    EXPECT_EQ(f->frame->tag(), "Fighter");
    // Three targets: a pass cuts each, so the count can pass 16.
    reports.clear();
    counts.clear();
    Slash({OnSite(102), OnSite(103), OnSite(104)});
    Frames(210, dt);
    ASSERT_EQ(reports.size(), 1u);
    // Six passes over three targets give 18, which is also the last index of row 13, so the bonus
    // is 1800 * 0.0001 = 0.18.
    EXPECT_EQ(counts.back().first, 18);
    EXPECT_FLOAT_EQ(Reported(), 1800 * 0.0001f);
}

TEST_F(MiniGameTest, AManualSlashWaitsForTheFirstCutAndAHeldPointerCutsOnce) {
    BattleManager::battleAuto = false;
    Fighter f = OnSite(101);
    f->frame->AddComponent<eng::BoxCollider>()->size = {2, 4, 2};
    eng::Camera* cam = eng::Camera::main();
    Slash({f});
    Seconds(10);
    EXPECT_TRUE(reports.empty()) << "the clock stands until the player cuts";
    // The pointer works in screen space, so the aim is a point one unit above the fighter's
    // position, projected through the main camera.
    const eng::Vec3 on = cam->WorldToScreenPoint(f->frame->transform().position() + eng::Vec3{0, 1, 0});
    const eng::Vec2 off{5, 5};
    auto pointer = [](eng::Vec2 at, bool down) {
        eng::Input::SetMousePosition(at);
        eng::Input::SetMouseButton(0, down);
        Frames(1);
    };
    pointer({on.x, on.y}, true); // the frame it goes down does not cut
    EXPECT_TRUE(counts.empty());
    pointer({on.x, on.y}, true);
    // One pixel aside is still on the target, so moving within it does not count as coming back.
    pointer({on.x + 1, on.y}, true);
    pointer({on.x, on.y}, true);
    ASSERT_EQ(counts.size(), 1u) << "staying on the target cuts once";
    pointer(off, true);
    pointer({on.x, on.y}, true);
    EXPECT_EQ(counts.size(), 2u) << "coming back cuts again";
    pointer(off, false);
    // The 3 seconds run from the first cut, so 3.2 more are enough to end the game. Two cuts pick
    // entry 2 of row 13, which is 200.
    Seconds(3.2f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(Reported(), 200 * 0.0001f);
}

TEST_F(MiniGameTest, GamesWithoutTargetsOrRowsReportAtOnce) {
    Slash({});
    // No frame has run yet: with an empty target list the report comes from within Init.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(Reported(), 0);
    auto* poison = root->AddComponent<PoisonGame>();
    poison->Init({}, eng::Handler(this, &MiniGameTest::OnEnd));
    Frames(1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(std::any_cast<std::vector<float>>(reports[1][1]).empty());
    // Without its rows the slash game ends on its first frame with no bonus.
    LoadTable(XmlType::constantTemplate, {{1, {{"value", "0"}}}});
    Slash({OnSite(101)});
    Frames(2);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FLOAT_EQ(Reported(2), 0);
}

TEST_F(MiniGameTest, ThePoisonSettlementTurnsEachPoisonIntoValueTimesTurns) {
    Fighter a = OnSite(101), b = OnSite(102);
    auto poison = [](float value, int32_t cd) {
        auto p = std::make_shared<BuffData>(5001);
        p->type = BuffType::Poison;
        p->value = value;
        p->cd = cd;
        p->cdNow = 1; // the turns left do not count
        return p;
    };
    auto other = std::make_shared<BuffData>(5002);
    other->type = BuffType::Triggle;
    // The other buff stands between the two poisons, so removing them must neither skip a
    // neighbour nor take the wrong entry.
    a->buffList = {poison(10, 3), other, poison(20, 2)};
    auto* game = root->AddComponent<PoisonGame>();
    game->Init({a, b}, eng::Handler(this, &MiniGameTest::OnEnd));
    Frames(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::any_cast<SkillTriggerType>(reports[0][0]), SkillTriggerType::Poison);
    // 10 * 3 + 20 * 2 = 70 for the first fighter, and 0 for the second, which has no buffs but
    // keeps its place in the list. Using cdNow would have given 30.
    EXPECT_EQ(std::any_cast<std::vector<float>>(reports[0][1]), (std::vector<float>{70, 0}));
    ASSERT_EQ(a->buffList.size(), 1u);
    EXPECT_EQ(a->buffList[0], other);
    Frames(5);
    EXPECT_EQ(reports.size(), 1u) << "it settles once";
}

} // namespace
} // namespace Devozaz::test
