// The damage and heal of a skill on one target, the rolls that decide it, its split into hits and
// the caster's life steal.
#include "tests/battle/BattleRulesFixture.h"

#include "src/battle/ValueToolBattle.h"
#include "src/data/PetData.h"

namespace Devozaz::test {
namespace {

using A = AttributeType;

// One row of the damage table. The defaults describe a plain physical skill between two heroes
// with a factor of 1, so a case names just what it changes.
struct HurtCase {
    const char* what = "";
    SkillType type = SkillType::Physics;
    // The skill's factor in ten-thousandths: 10000 uses the whole attack, 5000 half of it.
    int32_t hurt = 10000;
    float base = 0;
    // These lists replace the fighters' base attributes completely, so an attribute that is not
    // named counts as 0.
    AttrDic caster = {};
    AttrDic target = {};
    FighterType targetType = FighterType::Hero;
    OCType targetClass = OCType::None;
    std::vector<BuffType> targetBuffs = {};
    SkillSpecielType speciel = SkillSpecielType::None;
    // Outcomes handed to the formula as they are; nothing is rolled in this table.
    bool crit = false, withstand = false, ignore = false;
    // Signed as a change of hp: damage is negative, a heal positive.
    float want = 0;
};

// Adds nothing to the rules fixture, whose helpers the tests use to place fighters on the battle
// and to build skills without a table row.
class SkillHurtTest : public BattleRulesTest {};

// Attack and defence are each base x (1 + radio) + added. Their difference is multiplied by the
// skill's factor and the base value comes on top. A hit has a floor of 10, whatever the attack,
// but a complete withstand, God or a Holy skill still brings it to 0.
TEST_F(SkillHurtTest, DamageAsATable) {
    const SkillType M = SkillType::Magic;
    // Worked through: defence 100 x 1.5 + 10 = 160 against attack 300 leaves 140. Attack 100 x 2 +
    // 20 = 220, halved by the factor, plus base 40 gives 150. Hurt added and reduced are summed
    // first, 200 x (1 + 0.5 - 0.25) = 250. Broken turns an attack of 6 into 12, above the floor;
    // with the floor taken first it would be 20. The withstood critical hit stops at a factor of 1
    // however large the offset, and withstanding halves 200 to 100.
    const std::vector<HurtCase> cases = {
        {.what = "plain physical hit", .caster = {{A::attack, 200}}, .target = {{A::phyDefense, 50}}, .want = -150},
        {.what = "defence equal to attack takes the floor", .caster = {{A::attack, 100}},
         .target = {{A::phyDefense, 100}}, .want = -10},
        {.what = "defence above attack takes the floor", .caster = {{A::attack, 100}},
         .target = {{A::phyDefense, 150}}, .want = -10},
        {.what = "complete physical withstand takes nothing", .caster = {{A::attack, 200}},
         .target = {{A::phyWithstand, 10000}}, .want = 0},
        {.what = "radio and added defence", .caster = {{A::attack, 300}},
         .target = {{A::phyDefense, 100}, {A::phyDefenseRadio, 5000}, {A::phyDefenseAdd, 10}}, .want = -140},
        {.what = "magic reads the magic defence only", .type = M, .caster = {{A::attack, 200}},
         .target = {{A::magicDefense, 50}, {A::phyDefense, 1000}, {A::phyWithstand, 10000}}, .want = -150},
        {.what = "half magic withstand", .type = M, .caster = {{A::attack, 200}},
         .target = {{A::magicWithstand, 5000}}, .want = -100},
        {.what = "attack radio, added attack, factor and base", .hurt = 5000, .base = 40,
         .caster = {{A::attack, 100}, {A::attackRadio, 10000}, {A::attackAdd, 20}}, .want = -150},
        {.what = "critical hit", .caster = {{A::attack, 200}, {A::critHurt, 5000}}, .crit = true, .want = -400},
        {.what = "withstood critical hit never goes below the plain value", .caster = {{A::attack, 200}},
         .target = {{A::offsetCritHurt, 20000}}, .crit = true, .withstand = true, .want = -100},
        {.what = "ignored defence", .caster = {{A::attack, 200}}, .target = {{A::phyDefense, 150}}, .ignore = true,
         .want = -200},
        {.what = "hurt added and reduced", .caster = {{A::attack, 200}, {A::hurtAdd, 5000}},
         .target = {{A::reduceHurt, 2500}}, .want = -250},
        {.what = "bonus against a normal monster", .caster = {{A::attack, 200}, {A::monster, 5000}, {A::boss, 9000}},
         .targetType = FighterType::Normal, .want = -300},
        {.what = "bonus against a boss", .caster = {{A::attack, 200}, {A::monster, 9000}, {A::boss, 2000}},
         .targetType = FighterType::Boss, .want = -240},
        {.what = "bonus against a hero's class", .caster = {{A::attack, 200}, {A::fsOC, 10000}, {A::zsOC, 5000}},
         .targetClass = OCType::FaShi, .want = -400},
        {.what = "no bonus for another class", .caster = {{A::attack, 200}, {A::zsOC, 5000}},
         .targetClass = OCType::MuShi, .want = -200},
        {.what = "no bonus for a hero without a class", .caster = {{A::attack, 200}, {A::monster, 5000}},
         .want = -200},
        {.what = "Broken against Frozen doubles before the floor", .caster = {{A::attack, 6}},
         .targetBuffs = {BuffType::Frozen}, .speciel = SkillSpecielType::Broken, .want = -12},
        {.what = "Broken against Stone", .caster = {{A::attack, 100}}, .targetBuffs = {BuffType::Stone},
         .speciel = SkillSpecielType::Broken, .want = -200},
        {.what = "Broken against a free target", .caster = {{A::attack, 6}}, .speciel = SkillSpecielType::Broken,
         .want = -10},
        {.what = "God takes nothing", .caster = {{A::attack, 200}}, .targetBuffs = {BuffType::God}, .want = 0},
        {.what = "a Holy skill does no damage", .type = SkillType::Holy, .caster = {{A::attack, 200}}, .want = 0},
        {.what = "Cute heals base plus attack by factor", .type = SkillType::Cute, .hurt = 5000, .base = 50,
         .caster = {{A::attack, 200}}, .target = {{A::phyDefense, 1000}}, .targetBuffs = {BuffType::God},
         .want = 150},
    };
    Fighter caster = Add(1);
    Fighter target = Add(101);
    // Both fighters are reused, so everything the formula reads from them is set anew for each
    // case; a buff type or class left over would change the next result.
    for (const HurtCase& c : cases) {
        caster->attrBase = c.caster;
        target->attrBase = c.target;
        target->type = c.targetType;
        target->oc = c.targetClass;
        // The types are written straight into the fighter's list, without a buff behind them,
        // which is enough for the formula's checks on Frozen, Stone and God.
        target->buffTypes = c.targetBuffs;
        auto sd = Skill(c.type, c.hurt, c.base);
        sd->speciel = c.speciel;
        EXPECT_FLOAT_EQ(ValueToolBattle::GetSkillHurt(*caster, *target, *sd, c.crit, c.withstand, c.ignore), c.want)
            << c.what;
    }
}

// The damage formula reads each side's attributes in the battle: the caster's with the skill's
// correction of the caster, the target's with its correction of the target and its side's pet.
TEST_F(SkillHurtTest, DamageReadsTheCorrectionsTheSidesAndTheGuardingPet) {
    Fighter caster = Add(1, {{A::attack, 100}});
    Fighter target = Add(102, {{A::phyDefense, 20}});
    // A change for the heroes' whole side. It raises the attack of the caster, fid 1, and leaves
    // the target, fid 102, alone.
    battle->heroAttrChange[A::attack] = 50;
    auto sd = Skill(SkillType::Physics);
    sd->correctAttr = AttrDic{{A::attack, 50}};
    sd->correctTargetAttr = AttrDic{{A::phyDefense, 30}};
    EXPECT_FLOAT_EQ(ValueToolBattle::GetSkillHurt(*caster, *target, *sd, false, false, false), -150)
        << "(100 + 50 + 50) - (20 + 30)";
    auto pet = std::make_shared<PetData>(1, 1, 1, QualityType::White);
    // A pet guards places on its own side: 2 here means fid 102 as long as the pet stands with the
    // enemies. Its 50 brings the defence to 100, so 200 - 100 remains.
    pet->guardRange = {2};
    pet->guardAttr[A::phyDefense] = 50;
    battle->enemyPet = pet;
    EXPECT_FLOAT_EQ(ValueToolBattle::GetSkillHurt(*caster, *target, *sd, false, false, false), -100)
        << "their pet guards site 2";
    // The same pet is moved across, not copied. The caster stands on place 1, outside the guarded
    // range, and the target is now on the other side, so the result is 150 again.
    battle->heroPet = pet;
    battle->enemyPet.reset();
    EXPECT_FLOAT_EQ(ValueToolBattle::GetSkillHurt(*caster, *target, *sd, false, false, false), -150)
        << "our pet guards none of theirs";
}

TEST_F(SkillHurtTest, AttributesInBattleAddTheSideThePetAndTheCorrection) {
    // Place 2 is taken on both sides, so a lookup by place that ignores the side would give the
    // enemy the heroes' pet.
    Fighter hero = Add(2, {{A::attack, 100}});
    Fighter enemy = Add(102, {{A::attack, 100}});
    battle->heroAttrChange[A::attack] = 10;
    battle->enemyAttrChange[A::attack] = 20;
    hero->attrAdd[A::attack] = 5;
    auto pet = std::make_shared<PetData>(1, 1, 1, QualityType::White);
    pet->guardRange = {2, 3};
    pet->guardAttr[A::attack] = 7;
    battle->heroPet = pet;
    AttrDic correction{{A::attack, 1000}};
    // 100 base + 10 for the side + 5 added to the fighter + 7 from the pet = 122. The correction
    // is a separate argument and counts in the call that passes it.
    EXPECT_FLOAT_EQ(ValueToolBattle::GetFighterAttr(*hero, A::attack), 122);
    EXPECT_FLOAT_EQ(ValueToolBattle::GetFighterAttr(*hero, A::attack, &correction), 1122);
    EXPECT_FLOAT_EQ(ValueToolBattle::GetFighterAttr(*enemy, A::attack), 120) << "the other side's pet guards nothing here";
    // The battle holds this same pet, so the new range takes effect at once: hero 2 loses the 7
    // and falls to 115.
    pet->guardRange = {3};
    EXPECT_FLOAT_EQ(ValueToolBattle::GetFighterAttr(*hero, A::attack), 115);
    // This clears the battle the rules look up, while the fighter itself stays alive through its
    // own pointer.
    BattleManager::battleData.reset();
    EXPECT_FLOAT_EQ(ValueToolBattle::GetFighterAttr(*hero, A::attack), 0) << "no battle, no attributes";
}

// Each roll compares one draw with a chance in ten-thousandths and succeeds when the draw is below
// it. The queued draws sit on or just beside the chances, so a wrong comparison, a missing
// attribute or one draw too many changes a result.
TEST_F(SkillHurtTest, RollsDrawOnceEachAndCuteDrawsOnlyForBuffs) {
    Fighter caster = Add(1, {{A::hit, 9000}, {A::crit, 3000}, {A::ignoreDefense, 20000}});
    Fighter target = Add(101, {{A::dodge, 1000}, {A::offsetCrit, 1000}, {A::withstand, 2500}, {A::luck, 1000}});
    auto sd = Skill(SkillType::Physics);
    // The skill's correction of the target adds to its dodge, 1000 + 4000, before the caster's hit
    // is set against it.
    sd->correctTargetAttr = AttrDic{{A::dodge, 4000}};
    BattleRandom::UseDraws({0.39f, 0.4f, 0.19f, 0.25f, 0.99f});
    EXPECT_TRUE(ValueToolBattle::JudgeHit(*caster, *target, *sd)) << "(9000 - 5000) / 10000 = 0.4";
    EXPECT_FALSE(ValueToolBattle::JudgeHit(*caster, *target, *sd)) << "succeeds only below the chance";
    // Crit 3000 less the target's offsetCrit 1000 gives 0.2, and the draw is 0.19. The withstand
    // chance below is 0.25 against a draw of exactly 0.25, which fails.
    EXPECT_TRUE(ValueToolBattle::JudgeCrit(*caster, *target, *sd));
    EXPECT_FALSE(ValueToolBattle::JudgeWithstand(*target, *sd, caster.get()));
    EXPECT_TRUE(ValueToolBattle::JudgeIgnoreDefense(*caster, *sd, target.get())) << "chance clamped to 1";
    // An entry gives the roll, caster>target, the skill's id and the outcome. The caster comes
    // first even for the withstand roll, which takes the target as its first argument.
    EXPECT_EQ(Rolls(), (std::vector<std::string>{"hit 1>101 29001 yes", "hit 1>101 29001 no",
                                                 "crit 1>101 29001 yes", "withstand 1>101 29001 no",
                                                 "ignore 1>101 29001 yes"}));

    // Emptied so that the second check of the rolls covers the Cute skill alone.
    trace.events.clear();
    auto cute = Skill(SkillType::Cute, 0, 0, 29002);
    // The target column decides whose luck counts: 50002 goes to the caster, 50001 to the target.
    LoadTable(XmlType::buffTemplate, {{50002, {{"type_buff", "102"}, {"target", "1"}}},
                                      {50001, {{"type_buff", "103"}}}});
    cute->buffList = std::vector<std::shared_ptr<BuffData>>{std::make_shared<BuffData>("50002,2,5000,0", "10", 1),
                                                            std::make_shared<BuffData>("50001,2,5000,1", "10", 1)};
    // Two draws for two buffs. A Cute skill always hits and is never critical, withstood or
    // ignoring defence, and none of those four answers may take a draw.
    BattleRandom::UseDraws({0.45f, 0.45f});
    EXPECT_TRUE(ValueToolBattle::JudgeHit(*caster, *target, *cute));
    EXPECT_FALSE(ValueToolBattle::JudgeCrit(*caster, *target, *cute));
    EXPECT_FALSE(ValueToolBattle::JudgeWithstand(*target, *cute, caster.get()));
    EXPECT_FALSE(ValueToolBattle::JudgeIgnoreDefense(*caster, *cute, target.get()));
    // Filled with three stale entries to show that the result has one entry per buff of the skill,
    // however long the list was before.
    std::vector<bool> landed{false, false, true};
    EXPECT_TRUE(ValueToolBattle::JudgeBuff(*caster, *target, *cute, landed));
    EXPECT_EQ(landed, (std::vector<bool>{true, false}))
        << "the buff on the caster keeps 0.5; the other loses the target's luck, 0.4; a list handed in is emptied first";
    EXPECT_EQ(Rolls(), (std::vector<std::string>{"buff 1>101 50002 yes", "buff 1>101 50001 no"}));
    EXPECT_FALSE(ValueToolBattle::JudgeBuff(*caster, *target, *sd, landed)) << "no buff list, no rolls";
    EXPECT_TRUE(landed.empty());

    BattleManager::battleData.reset();
    EXPECT_FALSE(ValueToolBattle::JudgeHit(*caster, *target, *sd)) << "no battle: a miss without a draw";
    // The count starts again at UseDraws, so 2 means that the buffs took both draws and the calls
    // after them took none.
    EXPECT_EQ(BattleRandom::Count(), 2u);
}

// A combo of n gives n + 1 hits. Every hit but the last is the whole part of an equal share and
// the last takes what is left, so the sum stays exact: 107.6 over three hits is 35, 35 and 37.6.
TEST_F(SkillHurtTest, ACastSplitsEachTargetsValueIntoItsHits) {
    struct Case {
        float attack;
        int32_t combo;
        std::vector<float> hits;
    };
    const std::vector<Case> cases = {
        {107.6f, 2, {-35, -35, -107.6f + 70.0f}},
        {100, 2, {-33, -33, -34}},
        {100, 0, {-100}},
    };
    Fighter caster = Add(1, {{A::hit, 10000}});
    Fighter target = Add(101);
    for (const Case& c : cases) {
        caster->attrBase[A::attack] = c.attack;
        auto sd = Skill(SkillType::Physics);
        sd->functionPart.combo = c.combo;
        // The first draw makes the cast hit. The three at 0.9 turn down the other rolls, so the
        // stored value is the plain attack.
        BattleRandom::UseDraws({0, 0.9f, 0.9f, 0.9f});
        SkillValue sv(battle, caster, {target}, sd);
        ASSERT_EQ(sv.isHurtValue.size(), 1u);
        ASSERT_EQ(sv.isHurtValue[0].size(), c.hits.size()) << c.attack;
        for (size_t k = 0; k < c.hits.size(); ++k)
            EXPECT_FLOAT_EQ(sv.isHurtValue[0][k], c.hits[k]) << c.attack << " hit " << k;
        EXPECT_EQ(sv.isHit[0], std::vector<bool>(c.hits.size(), true));
        EXPECT_EQ(sv.isCrit[0], std::vector<bool>(c.hits.size(), false));
    }

    // A miss still gives combo + 1 hits, all false and 0.
    auto sd = Skill(SkillType::Physics);
    sd->functionPart.combo = 2;
    // With a hit chance of 0 even a draw of 0 misses, because a draw has to be below the chance.
    // One draw is queued, as a miss has no crit, withstand or ignored defence left to decide.
    caster->attrBase[A::hit] = 0;
    BattleRandom::UseDraws({0});
    SkillValue miss(battle, caster, {target}, sd);
    EXPECT_EQ(miss.isHit[0], std::vector<bool>(3, false));
    EXPECT_EQ(miss.isHurtValue[0], std::vector<float>(3, 0.0f));
}

// The heal is the damage x blood / 10000 with the fraction dropped: 7 at 1000 is 0.7 and heals
// nothing, 7 at 5000 is 3.5 and heals 3, 70 at 1000 heals 7.
TEST_F(SkillHurtTest, LifeStealHealsTheCasterByTheWholePartOfItsShare) {
    struct Case {
        float value; // the hit as stored (a hit below 10 only comes from a record)
        float blood;
        float heal;
    };
    const std::vector<Case> cases = {{-7, 1000, 0}, {-7, 5000, 3}, {-70, 1000, 7}, {-70, 0, 0}};
    for (const Case& c : cases) {
        // Both pointers take the same new battle. The rules read the static one and the test the
        // fixture's own, and the fighters of the previous case stay behind in the old battle.
        BattleManager::battleData = battle = std::make_shared<BattleData>();
        Fighter caster = Add(1, {{A::hit, 10000}, {A::attack, 100}, {A::blood, c.blood}});
        // Fighters start at 1000 hp, as the check on the target shows, so 500 leaves the caster
        // room for the heal.
        caster->hp = 500;
        Fighter target = Add(101);
        BattleRandom::UseDraws({0, 0.9f, 0.9f, 0.9f});
        SkillValue sv(battle, caster, {target}, Skill(SkillType::Physics));
        // Written over the finished cast, since the formula's floor of 10 would never produce a
        // hit of 7.
        sv.isHurtValue[0][0] = c.value;
        // The two indices pick the target and the hit within the cast. This one call lowers the
        // target and heals the caster.
        EXPECT_TRUE(sv.AddHurt(caster.get(), target.get(), 0, 0));
        EXPECT_FLOAT_EQ(target->hp, 1000 + c.value);
        EXPECT_FLOAT_EQ(caster->hp, 500 + c.heal) << c.value << " with blood " << c.blood;
    }
}

// The record is made while the cast is worked out, without a call to AddHurt: one entry per cast,
// with targets and values in matching order.
TEST_F(SkillHurtTest, BossBattlesRecordEachCastsWholeValues) {
    struct Case {
        BattleType kind;
        bool recorded;
    };
    for (const Case& c : std::vector<Case>{{BattleType::Boss, true},
                                           {BattleType::TreasureBoss, true},
                                           {BattleType::GuildBoss, true},
                                           {BattleType::Normal, false}}) {
        BattleManager::battleData = battle = std::make_shared<BattleData>();
        battle->battleType = c.kind;
        Fighter caster = Add(1, {{A::hit, 10000}, {A::attack, 107.6f}});
        // A record names the caster by rid but the targets by fid, so the caster gets a rid that
        // cannot be mistaken for its fid 1.
        caster->rid = 1005;
        Fighter hit = Add(101), dodging = Add(102, {{A::dodge, 10000}});
        // Four draws go to the first target and one to the second, whose dodge of 10000 cancels
        // the caster's hit completely, so that a draw of 0 still misses.
        BattleRandom::UseDraws({0, 0.9f, 0.9f, 0.9f, 0});
        SkillValue sv(battle, caster, {hit, dodging}, Skill(SkillType::Physics));
        if (!c.recorded) {
            EXPECT_TRUE(battle->hurtRecord.empty());
            // There is no entry to look into for a normal battle.
            continue;
        }
        ASSERT_EQ(battle->hurtRecord.size(), 1u) << static_cast<int>(c.kind);
        const BattleData::recordData& r = battle->hurtRecord[0];
        EXPECT_EQ(r.mid, 1005);
        EXPECT_EQ(r.sid, 29001);
        EXPECT_EQ(r.tid, (std::vector<int32_t>{101, 102}));
        EXPECT_EQ(r.hurt, (std::vector<int32_t>{-107, 0})) << "truncated toward zero; a miss is 0";
    }
}

// Clean takes 50002 away and leaves 50001, Exorcism does the reverse and Disperse removes both.
// Move leaves the buffs alone and gives one extra action, although the cast has two targets.
TEST_F(SkillHurtTest, SpecialsOfACastCleanseOrGiveAnExtraAction) {
    LoadTable(XmlType::buffTemplate, {{50001, {{"type_buff", "103"}, {"target", "0"}}},
                                      {50002, {{"type_buff", "102"}, {"target", "1"}, {"buff_attribute", "3"}}}});
    struct Case {
        SkillSpecielType speciel;
        std::vector<int32_t> left; // buffs each target keeps
        size_t actions;
    };
    const std::vector<Case> cases = {
        {SkillSpecielType::Clean, {50001}, 0},        {SkillSpecielType::Exorcism, {50002}, 0},
        {SkillSpecielType::Disperse, {}, 0},          {SkillSpecielType::Move, {50001, 50002}, 1},
        {SkillSpecielType::KillMove, {50001, 50002}, 0}, {SkillSpecielType::Broken, {50001, 50002}, 0},
    };
    for (const Case& c : cases) {
        Fighter caster = Add(1);
        Fighter a = Add(2), b = Add(3);
        for (const Fighter& f : {a, b}) {
            // Both targets get both buffs, so a cleanse that stopped after the first target or
            // removed the wrong kind would show.
            Buffs().AddBuff(caster.get(), f.get(), BuffData("50001,2,10000,1", "10", 1));
            Buffs().AddBuff(caster.get(), f.get(), BuffData("50002,2,10000,1", "10", 1));
        }
        // The manager outlives the battle made for each case, so the action given by Move would
        // otherwise be counted again in the cases after it.
        manager->acters.clear();
        auto sd = Skill(SkillType::Physics);
        sd->speciel = c.speciel;
        // The list names the specials to be handled at this point of a cast. KillMove and Broken
        // are not in it, so for them nothing may change.
        SkillValue::JudgeSpeciel(*sd, caster.get(), {a, b},
                                 {SkillSpecielType::Exorcism, SkillSpecielType::Clean, SkillSpecielType::Disperse,
                                  SkillSpecielType::Move});
        for (const Fighter& f : {a, b}) {
            std::vector<int32_t> ids;
            for (const auto& buff : f->buffList)
                ids.push_back(buff->id);
            EXPECT_EQ(ids, c.left) << static_cast<int>(c.speciel);
        }
        EXPECT_EQ(manager->acters.size(), c.actions) << static_cast<int>(c.speciel);
        // A new battle for the next case, so that fighters 1, 2 and 3 can be placed again without
        // the buffs of this one.
        BattleManager::battleData = battle = std::make_shared<BattleData>();
    }
}

} // namespace
} // namespace Devozaz::test
