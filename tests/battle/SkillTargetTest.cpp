// Target choice over sets of occupied sites: the pick orders, the knight guard, the areas around
// the main target, the choice rules, a focus, empty sides and the random subset's draws.
#include "tests/battle/BattleFixture.h"

#include "src/battle/SkillTarget.h"

#include <algorithm>
#include <string>

namespace Devozaz::test {
namespace {

using T = SkillTargetType;
using R = SkillTargetRange;
using AI = SkillAIType;

class SkillTargetTest : public BattleTest {
protected:
    std::shared_ptr<SkillData> Skill(T type, R range, AI ai = AI::None, int32_t randomCount = 0) {
        auto sd = std::make_shared<SkillData>(0, 1); // no row: the defaults, then the test's choice
        sd->id = 20001;
        sd->targetType = type;
        sd->targetRange = range;
        sd->ai = ai;
        sd->randomCount = randomCount;
        return sd;
    }
    std::shared_ptr<FighterData> Caster(int32_t site) { return Stand(site, true); }

    // The sites of the targets a skill of ours picks on the enemy side.
    std::vector<int32_t> Sites(const std::shared_ptr<FighterData>& caster, const std::shared_ptr<SkillData>& sd,
                               const std::shared_ptr<FighterData>& focus = nullptr) {
        SkillTarget st(caster, sd, focus);
        std::vector<int32_t> out;
        for (const auto& f : st.GetTargetList())
            out.push_back(f->site);
        return out;
    }
    void ClearEnemies() { Battle().enemy.clear(); }
    std::shared_ptr<FighterData> EnemyAt(int32_t site) {
        for (const auto& f : Battle().enemy)
            if (f->site == site)
                return f;
        return nullptr;
    }
};

std::string Join(const std::vector<int32_t>& v) {
    std::string s;
    for (int32_t x : v)
        s += (s.empty() ? "" : ",") + std::to_string(x);
    return s;
}

// Taking away each pick in turn from a full side shows the whole order of a rule for each lane.
TEST_F(SkillTargetTest, PickOrdersByLane) {
    struct Case {
        AI ai;
        int32_t casterSite;
        std::string order;
    };
    const Case cases[] = {
        {AI::None, 1, "1,4,2,5,3,6"},      {AI::None, 2, "2,5,1,4,3,6"},      {AI::None, 6, "3,6,2,5,1,4"},
        {AI::Most_HP, 4, "1,4,2,5,3,6"},   {AI::Site_Back, 1, "4,5,6,1,2,3"}, {AI::Site_Back, 5, "5,4,6,2,1,3"},
        {AI::Site_Back, 3, "6,5,4,3,2,1"},
    };
    for (const Case& c : cases) {
        Battle().hero.clear();
        ClearEnemies();
        auto caster = Caster(c.casterSite);
        StandAt({1, 2, 3, 4, 5, 6}, false);
        auto sd = Skill(T::Enemy, R::One, c.ai);
        std::vector<int32_t> order;
        while (!Battle().enemy.empty()) {
            std::vector<int32_t> got = Sites(caster, sd);
            ASSERT_EQ(got.size(), 1u);
            order.push_back(got[0]);
            std::erase(Battle().enemy, EnemyAt(got[0]));
        }
        EXPECT_EQ(Join(order), c.order) << "ai " << int(c.ai) << " from site " << c.casterSite;
    }
}

TEST_F(SkillTargetTest, AKnightInFrontGuardsTheBackRankFromTheNormalPickOnly) {
    auto caster = Caster(2);
    StandAt({1, 5}, false);
    EnemyAt(1)->oc = OCType::QiShi;
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::One)), (std::vector<int32_t>{1})) << "5 is guarded";
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::One, AI::Site_Back)), (std::vector<int32_t>{5}));

    ClearEnemies();
    StandAt({1, 5}, false);
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::One)), (std::vector<int32_t>{5})) << "no knight, no guard";

    ClearEnemies();
    StandAt({2, 3}, false);
    EnemyAt(3)->oc = OCType::QiShi;
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::One)), (std::vector<int32_t>{2})) << "a front pick stays";
}

// The areas laid around a main target (the focus fixes it), over all six or some sites.
TEST_F(SkillTargetTest, AreasAroundTheMainTarget) {
    struct Case {
        R range;
        std::vector<int32_t> occupied;
        int32_t main;
        std::string sites;
    };
    const Case cases[] = {
        {R::Line, {1, 2, 3, 4, 5, 6}, 5, "4,5,6"},     {R::Line, {3, 1, 6}, 3, "1,3"},
        {R::Row, {1, 2, 3, 4, 5, 6}, 6, "3,6"},        {R::Row, {5, 1}, 5, "5"},
        {R::Cross, {1, 2, 3, 4, 5, 6}, 5, "2,5,4,6"},  {R::Cross, {1, 2, 3, 4, 5, 6}, 1, "1,4,2,3"},
        {R::Around, {1, 2, 3, 4, 5, 6}, 4, "1,2,4,5"}, {R::Around, {6, 5, 4, 3, 2, 1}, 5, "1,2,3,4,5,6"},
        {R::Around, {1, 2, 3, 4, 5, 6}, 3, "2,3,5,6"}, {R::Around, {4, 3}, 4, "4"},
        {R::One, {1, 2}, 2, "2"},
    };
    for (const Case& c : cases) {
        Battle().hero.clear();
        ClearEnemies();
        auto caster = Caster(1);
        for (int32_t s : c.occupied)
            Stand(s, false);
        EXPECT_EQ(Join(Sites(caster, Skill(T::Enemy, c.range), EnemyAt(c.main))), c.sites)
            << "range " << int(c.range) << " at " << c.main;
    }
}

// Two fighters on one site: the later one in the side stands there, on a line-up site and off it
// (a site 0 fighter's row is sites 0 and 3).
TEST_F(SkillTargetTest, OfTwoFightersOnOneSiteTheLaterStandsThere) {
    auto caster = Caster(1);
    Stand(2, false);
    auto later = Stand(2, false);
    Stand(1, false);
    SkillTarget line(caster, Skill(T::Enemy, R::Line), EnemyAt(1));
    EXPECT_EQ(line.GetTargetList().size(), 2u);
    EXPECT_EQ(line.GetTargetList().back(), later) << "site 2 of the front rank";

    ClearEnemies();
    auto off = Stand(0, false);
    auto offLater = Stand(0, false);
    auto third = Stand(3, false);
    SkillTarget row(caster, Skill(T::Enemy, R::Row), off);
    EXPECT_EQ(row.GetTargetList(), (SkillTarget::Fighters{offLater, third}));
}

TEST_F(SkillTargetTest, LeastHpComparesFractionsAndTiesGoToTheEarlier) {
    auto caster = Caster(1);
    auto a = Stand(3, false, 300, 1000); // 0.3
    auto b = Stand(1, false, 200, 400);  // 0.5
    auto sd = Skill(T::Enemy, R::One, AI::Least_HP);
    EXPECT_EQ(Sites(caster, sd), (std::vector<int32_t>{3}));
    b->hp = 120; // 0.3 as well: the earlier in the list stays
    EXPECT_EQ(Sites(caster, sd), (std::vector<int32_t>{3}));
    a->hp = 310;
    EXPECT_EQ(Sites(caster, sd), (std::vector<int32_t>{1}));
}

TEST_F(SkillTargetTest, MostAttackTakesTheHighestFighterAttack) {
    auto caster = Caster(1);
    auto a = Stand(1, false);
    auto b = Stand(2, false);
    auto c = Stand(3, false);
    a->attrBase.Set(AttributeType::attack, 100);
    b->attrBase.Set(AttributeType::attack, 100);
    b->attrBase.Set(AttributeType::attackRadio, 5000); // 150
    c->attrBase.Set(AttributeType::attack, 100);
    c->attrBase.Set(AttributeType::attackAdd, 50); // 150 too: b came first
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::One, AI::Most_attack)), (std::vector<int32_t>{2}));
}

TEST_F(SkillTargetTest, AFocusIsTheMainTargetWhateverTheRule) {
    auto caster = Caster(1);
    StandAt({1, 2, 3, 4}, false);
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::One, AI::Site_Back), EnemyAt(3)), (std::vector<int32_t>{3}));
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::Row, AI::Least_HP), EnemyAt(1)), (std::vector<int32_t>{1, 4}));
}

// Sides, and what every area gives when the side is empty or the kinds are unknown.
TEST_F(SkillTargetTest, SidesAndEmptySides) {
    auto caster = Caster(2);
    auto ally = Stand(5, true);
    StandAt({4, 1}, false);
    EXPECT_EQ(Sites(caster, Skill(T::Self, R::All, AI::Least_HP)), (std::vector<int32_t>{2}));
    EXPECT_EQ(Sites(caster, Skill(T::All, R::One)), (std::vector<int32_t>{2, 5, 4, 1})) << "ours, then theirs";
    EXPECT_EQ(Sites(caster, Skill(T::Team, R::All)), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::RandomS)), (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, static_cast<R>(9))), (std::vector<int32_t>{4, 1}));
    EXPECT_TRUE(Sites(caster, Skill(static_cast<T>(5), R::All)).empty());
    // An enemy caster's enemies are our side.
    EXPECT_EQ(Sites(EnemyAt(4), Skill(T::Enemy, R::One)), (std::vector<int32_t>{2}));

    ClearEnemies();
    for (R r : {R::One, R::All, R::Line, R::Row, R::Cross, R::Around, R::RandomS, R::RandomD})
        for (AI ai : {AI::None, AI::Least_HP, AI::Site_Back, AI::Most_attack})
            EXPECT_TRUE(Sites(caster, Skill(T::Enemy, r, ai, 2)).empty()) << int(r) << " " << int(ai);
    EXPECT_TRUE(trace.events.empty()) << "nothing drawn";
}

// RandomD removes n - randomCount candidates, one draw each, and the rest keep their order.
TEST_F(SkillTargetTest, RandomDDrawsOncePerRemovedFighter) {
    auto caster = Caster(1);
    StandAt({1, 2, 3, 4, 5}, false);
    // Five left, u 0.5 -> index 2 (site 3); four left, u 0.99 -> 3 (site 5); three, u 0 -> 0 (site 1).
    BattleRandom::UseDraws({0.5f, 0.99f, 0.0f, 0.7f});
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::RandomD, AI::None, 2)), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(BattleRandom::Count(), 3u);
    auto rolls = trace.Of<trace::Roll>();
    ASSERT_EQ(rolls.size(), 3u);
    for (size_t k = 0; k < rolls.size(); ++k) {
        EXPECT_EQ(rolls[k].what, RollWhat::randomD);
        EXPECT_EQ(rolls[k].fid, 1);
        EXPECT_EQ(rolls[k].id, 20001);
        EXPECT_EQ(rolls[k].n, 5 - static_cast<int32_t>(k));
    }
    EXPECT_EQ(rolls[1].i, 3);

    BattleRandom::UseDraws({});
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::RandomD, AI::None, 5)).size(), 5u) << "no draw for n or more";
    EXPECT_EQ(Sites(caster, Skill(T::Enemy, R::RandomD, AI::None, 9)).size(), 5u);
    BattleRandom::UseDraws({1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Sites(caster, Skill(T::Enemy, R::RandomD, AI::None, 0)).empty());
    EXPECT_EQ(BattleRandom::Count(), 5u);
}

} // namespace
} // namespace Devozaz::test
