// The battle's random source: the chance and pick rules at their edges, draws from a list and
// their end, and what the attached trace receives.
#include "tests/battle/BattleFixture.h"

#include "engine/core/Random.h"

#include <cmath>
#include <limits>

namespace Devozaz::test {
namespace {

// The base fixture puts the source back on the engine's generator around each test, so a list of
// draws given in one test cannot reach the next.
class BattleRandomTest : public BattleTest {};

TEST_F(BattleRandomTest, ChanceAndPickRules) {
    struct Case {
        float u;
        float p;
        bool ok;
        int32_t n;
        int32_t i;
    };
    // A chance succeeds only if u is strictly below p, so 0.5 against 0.5 fails. A pick takes the
    // whole part of u × n: 0.75 × 4 gives 3. At u = 1 that would be n itself, so it is held at n -
    // 1, here 2.
    const Case cases[] = {
        {0.0f, 0.0f, false, 1, 0},  {0.0f, 0.5f, true, 4, 0},   {0.5f, 0.5f, false, 4, 2},
        {0.4999f, 0.5f, true, 2, 0}, {1.0f, 1.0f, false, 3, 2}, {0.99f, 1.0f, true, 3, 2},
        {0.75f, 0.8f, true, 4, 3},  {0.25f, 0.2f, false, 4, 1},
    };
    for (const Case& c : cases) {
        // Two draws, one for each call below; Count() then shows that each used exactly one and
        // that a new list restarts the count.
        BattleRandom::UseDraws({c.u, c.u});
        EXPECT_EQ(BattleRandom::Chance(RollWhat::hit, 1, 101, 20001, c.p), c.ok) << c.u << " < " << c.p;
        EXPECT_EQ(BattleRandom::Pick(RollWhat::talk, 1, 0, 7, c.n), c.i) << c.u << " of " << c.n;
        EXPECT_EQ(BattleRandom::Count(), 2u);
    }
}

TEST_F(BattleRandomTest, TheTraceGetsEveryDrawInOrder) {
    BattleRandom::UseDraws({0.25f, 0.9f});
    BattleRandom::Chance(RollWhat::crit, 3, 104, 20002, 0.3f);
    BattleRandom::Pick(RollWhat::randomD, 3, 0, 20002, 5);
    auto rolls = trace.Of<trace::Roll>();
    ASSERT_EQ(rolls.size(), 2u);
    EXPECT_EQ(RollWhatName(rolls[0].what), "crit");
    EXPECT_EQ(rolls[0].fid, 3);
    EXPECT_EQ(rolls[0].target, 104);
    EXPECT_EQ(rolls[0].id, 20002);
    EXPECT_EQ(rolls[0].u, 0.25f);
    EXPECT_FALSE(rolls[0].isPick);
    EXPECT_EQ(rolls[0].p, 0.3f);
    EXPECT_TRUE(rolls[0].ok);
    EXPECT_EQ(RollWhatName(rolls[1].what), "randomD");
    EXPECT_TRUE(rolls[1].isPick);
    EXPECT_EQ(rolls[1].n, 5);
    // 0.9 × 5 = 4.5, cut to 4.
    EXPECT_EQ(rolls[1].i, 4);

    // Detached, nothing is recorded and the draws go on the same.
    BattleTrace::Attach(nullptr);
    BattleRandom::UseDraws({0.1f});
    EXPECT_TRUE(BattleRandom::Chance(RollWhat::hit, 1, 2, 3, 0.2f));
    EXPECT_EQ(trace.events.size(), 2u);
}

TEST_F(BattleRandomTest, AListThatRunsOutOrHoldsABadValueIsAnError) {
    BattleRandom::UseDraws({0.5f});
    BattleRandom::Chance(RollWhat::hit, 1, 2, 3, 0.5f);
    try {
        BattleRandom::Chance(RollWhat::hit, 1, 2, 3, 0.5f);
        FAIL() << "past the end";
    } catch (const BattleDrawError& e) {
        EXPECT_STREQ(e.what(), "draw 2 is past the end of the 1 draws given");
    }
    // With the list already used up, any draw here would throw.
    EXPECT_EQ(BattleRandom::Pick(RollWhat::talk, 1, 0, 3, 0), 0) << "nothing to pick: no draw";

    // A list is checked as a whole before it replaces the current one, so 0.3 is still the next
    // draw after the refusal.
    for (float bad : {1.5f, -0.1f, std::numeric_limits<float>::quiet_NaN()}) {
        BattleRandom::UseDraws({0.3f});
        EXPECT_THROW(BattleRandom::UseDraws({0.2f, bad}), BattleDrawError);
        EXPECT_TRUE(BattleRandom::Chance(RollWhat::hit, 1, 2, 3, 0.31f)) << "the earlier list stays";
    }
}

TEST_F(BattleRandomTest, TheEngineSourceFollowsTheSharedGenerator) {
    // The same seed twice: the first value is read directly, and the battle's draw must then
    // repeat it.
    eng::Random::Seed(7);
    const float first = eng::Random::Value();
    eng::Random::Seed(7);
    BattleRandom::UseEngine();
    // A chance of 2 succeeds whatever is drawn, so only the traced u matters.
    EXPECT_EQ(BattleRandom::Chance(RollWhat::hit, 1, 2, 3, 2.0f), true);
    EXPECT_EQ(trace.Of<trace::Roll>().at(0).u, first);
    EXPECT_EQ(BattleRandom::Count(), 1u);
}

} // namespace
} // namespace Devozaz::test
