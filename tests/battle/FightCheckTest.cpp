// The fight check report: its bytes, and when a battle sends it.
#include "tests/battle/BattleRulesFixture.h"

#include "src/battle/ValueToolBattle.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/PetData.h"
#include "src/data/UserDataManager.h"

#include "engine/core/World.h"

#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

// Builds small battles and checks the report made of them in two ways: read byte by byte, and
// counted as it is sent during a whole battle. Body returns the bytes directly, and the tests pick
// numbers out of them with IntAt. Run plays a battle to its end, after which Reports lists what
// the trace recorded. A report is 2 bytes followed by 77 for each fighter: a 4-byte fighter id,
// one site byte and eighteen 4-byte values.
constexpr int32_t kStrike = 29001;

// Reads four bytes with the highest first, so 0, 0, 1, 4 gives 260. The shifted bytes are widened
// to unsigned first, because a byte of 128 or more moved up by 24 bits does not fit a signed int.
// Where the report is too short, at() throws instead of reading past its end.
int32_t IntAt(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(b.at(at)) << 24 | static_cast<uint32_t>(b.at(at + 1)) << 16 |
                                static_cast<uint32_t>(b.at(at + 2)) << 8 | b.at(at + 3));
}

class FightCheckTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        LoadTable(XmlType::skillTemplate, {{kStrike, {{"icon", "a"}}}});
    }

    std::vector<uint8_t> Body(BattleCheckType type) {
        return UserDataManager::Instance().mBattleDataManager->FightCheckBody(Battle(), type);
    }


    // Plays from the first wave's entrance until the battle ends.
    void Run() {
        manager->StartRoutine(manager->PrepareBattleWait(), "PrepareBattleWait");
        // The end is looked for before each tick, so nothing more runs once it is recorded. The
        // cap on rounds keeps a battle that never ends from hanging the test.
        for (int i = 0; i < 100000 && trace.Of<trace::End>().empty() && eng::World::Current().TickToNextDue(); ++i) {
        }
        // A fatal assertion leaves only Run itself; the calling test goes on and still compares
        // its reports.
        ASSERT_FALSE(trace.Of<trace::End>().empty()) << "the battle did not end";
    }

    // "type:bytes" of each report sent, in order.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const trace::Check& c : trace.Of<trace::Check>())
            out.push_back(std::to_string(c.type) + ":" + std::to_string(c.body.size()));
        return out;
    }
};

TEST_F(FightCheckTest, AnEntryCarriesEveryValueTruncatedWithSpeedLast) {
    Fighter f = Add(3, {{AttributeType::attack, 120.7f},
                        {AttributeType::phyDefense, 30.2f},
                        {AttributeType::magicDefense, 40.9f},
                        {AttributeType::hit, 9},
                        {AttributeType::dodge, 10},
                        {AttributeType::crit, 11},
                        {AttributeType::critHurt, 12},
                        {AttributeType::offsetCrit, 13},
                        {AttributeType::offsetCritHurt, 14},
                        {AttributeType::withstand, 15},
                        {AttributeType::ignoreDefense, 16},
                        {AttributeType::luck, 17},
                        {AttributeType::power, 18},
                        {AttributeType::speed, 26.6f},
                        {AttributeType::phyWithstand, 27},
                        {AttributeType::magicWithstand, 28}});
    f->site = 259; // low 8 bits only
    f->hp = 37.9f;
    f->hpMax = 100.4f;
    const std::vector<uint8_t> b = Body(BattleCheckType::Start);
    ASSERT_EQ(b.size(), 2u + 77u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(IntAt(b, 2), 3);
    EXPECT_EQ(b[6], 3);
    std::vector<int32_t> values;
    // The values start at 7, after the 2 leading bytes, the 4-byte id and the site byte; (79 - 7)
    // / 4 makes 18 of them.
    for (size_t at = 7; at < b.size(); at += 4)
        values.push_back(IntAt(b, at));
    const auto whole = [](float v) { return static_cast<int32_t>(v); };
    // Attack and both defences are computed with ValueToolBattle here, so this checks their place
    // and truncation, while the next test pins their sums. Magic defence comes before physical.
    // The other attributes have distinct numbers, so two swapped fields show.
    EXPECT_EQ(values, (std::vector<int32_t>{37, 100, whole(ValueToolBattle::GetFighterAttack(*f)),
                                            whole(ValueToolBattle::GetFightMagicDefence(*f)),
                                            whole(ValueToolBattle::GetFightPhyDefence(*f)), 9, 10, 11, 12, 13, 14, 15,
                                            16, 17, 18, 27, 28, 26}));
}

// An entry reports a fighter's values in the battle: its own base and gains, its side's change and
// the side's pet where it guards the fighter's site; never the other side's.
TEST_F(FightCheckTest, AnEntrySumsTheFightersSideAndGuardingPet) {
    Fighter hero = Add(2, {{AttributeType::attack, 100}, {AttributeType::speed, 20}, {AttributeType::phyDefense, 50}});
    Fighter enemy = Add(102, {{AttributeType::attack, 100}, {AttributeType::speed, 20}});
    hero->attrAdd[AttributeType::speed] = 1;
    hero->attrAdd[AttributeType::phyDefenseRadio] = 5000;
    battle->heroAttrChange[AttributeType::speed] = 2;
    battle->heroAttrChange[AttributeType::attackAdd] = 10;
    battle->enemyAttrChange[AttributeType::speed] = 40;
    auto pet = std::make_shared<PetData>(1, 1, 1, QualityType::White);
    // The pet counts for the hero because this range holds site 2.
    pet->guardRange = {2};
    pet->guardAttr[AttributeType::speed] = 3;
    pet->guardAttr[AttributeType::attack] = 7;
    battle->heroPet = pet;
    const std::vector<uint8_t> b = Body(BattleCheckType::Start);
    ASSERT_EQ(b.size(), 2u + 2u * 77u);
    struct Want {
        const char* what;
        size_t entry; // in the order the fighters were added
        size_t field; // 0 fid, then the 4-byte values after the site byte: 1 hp ... 5 physical defence, 18 speed
        int32_t value;
    };
    // Our attack is 10 + (100 + 7) = 117, physical defence 50 x (1 + 5000 / 10000) = 75 and speed
    // 20 + 1 + 2 + 3 = 26. The enemy's speed is 20 + 40 = 60, so a change leaking from one side to
    // the other alters a sum.
    const Want wants[] = {
        {"our fid", 0, 0, 2},
        {"our attack: side's attackAdd + (base + pet)", 0, 3, 117},
        {"our physical defence scaled by the gained radio", 0, 5, 75},
        {"our speed from all four sources", 0, 18, 26},
        {"their fid", 1, 0, 102},
        {"their attack: no pet of theirs, none of ours", 1, 3, 100},
        {"their speed with their side's change only", 1, 18, 60},
    };
    for (const Want& w : wants) {
        const size_t entry = 2 + 77 * w.entry;
        // Field 1 lies 5 bytes into an entry, behind the id and the site. The enemy's speed is at
        // 2 + 77 + 5 + 4 x 17 = 152, the last four bytes of this 156-byte report.
        EXPECT_EQ(IntAt(b, w.field == 0 ? entry : entry + 5 + 4 * (w.field - 1)), w.value) << w.what;
    }
}

TEST_F(FightCheckTest, HitPointsTruncateTowardZero) {
    struct Case {
        float hp;
        int32_t sent;
    };
    // 1e12 is beyond int32, where a plain cast from float is undefined; the expected 2147483520 is
    // the largest float below 2^31.
    for (const Case& c : {Case{37.9f, 37}, Case{-0.5f, 0}, Case{-3.7f, -3}, Case{0, 0}, Case{1e12f, 2147483520}}) {
        // Without this the fighter of the round before would still be the first entry, and offset
        // 7 would read its hit points.
        Battle().allFighters.clear();
        Fighter f = Add(1);
        f->hp = c.hp;
        EXPECT_EQ(IntAt(Body(BattleCheckType::End), 7), c.sent) << "hp " << c.hp;
    }
}

TEST_F(FightCheckTest, SixAgainstSixSendOneStartAndOneEndOf926Bytes) {
    for (int32_t site = 1; site <= 6; ++site) {
        Striker(site, 20, 1000, 1000);
        Striker(100 + site, 10, 1, 1);
    }
    battle->battleIndexMax = 1;
    battle->enemyWave = {battle->enemy};
    Run();
    // Twelve entries give 2 + 12 x 77 = 926. The end report is as long as the start report, so
    // fighters who fell keep their entries.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"1:926", "3:926"}));
}

TEST_F(FightCheckTest, EveryWaveStartsWithAReportAndTheBattleEndsWithOne) {
    struct Case {
        const char* name;
        float heroHp, enemyHp;
        std::vector<std::string> reports;
    };
    // The enemies of both waves are listed from the first report on: three fighters in each.
    for (const Case& c : {Case{"won in two waves", 100000, 1, {"1:233", "1:233", "3:233"}},
                          Case{"lost in the first wave", 1, 100000, {"1:233", "3:233"}}}) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each round first takes that battle down and
        // then builds its own. The trace is emptied so that only this case's reports are compared.
        TearDown();
        trace.events.clear();
        SetUp();
        Striker(1, 20, 1000, c.heroHp);
        Fighter first = Striker(101, 10, 1000, c.enemyHp);
        Fighter second = Striker(102, 10, 1000, c.enemyHp, 2);
        Battle().enemy.clear();
        battle->battleIndexMax = 2;
        battle->enemyWave = {{first}, {second}};
        Run();
        // Two waves won send a start report each and one end report; a defeat in the first wave
        // never starts the second. Three entries give 2 + 3 x 77 = 233.
        EXPECT_EQ(Reports(), c.reports);
    }
}

} // namespace
} // namespace Devozaz::test
