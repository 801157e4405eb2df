// Passive skills firing during a cast: self, team and help triggers, their cool-downs, their
// buffs and specials, the trigger combo, and the order in which a cast draws.
#include "tests/battle/BattleRulesFixture.h"

namespace Devozaz::test {
namespace {

using A = AttributeType;

// Draws are scripted and the rules run synchronously inside the SkillValue constructor, so a test
// can check both the outcome and the exact list of rolls that led to it.
class PassiveTriggerTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        // triggerPro counts in ten-thousandths, so 10000 is chance 1 and 5000 is chance 0.5. Rows
        // 30204 and 30208 share condition 8 and target 3, but 30208 names no triggerSkillId; the
        // team and combo tests depend on that difference.
        LoadTable(XmlType::skillTriggerTemplate,
                  {
                      {30201, {{"trigger_condition", "6"}, {"skill_target", "1"}, {"cd", "2"}, {"triggerPro", "10000"}}},
                      {30202, {{"trigger_condition", "6"}, {"skill_target", "1"}, {"triggerPro", "5000"}}},
                      {30203, {{"trigger_condition", "2"}, {"skill_target", "1"}, {"triggerPro", "10000"},
                               {"triggerBuff", "50009,1,10000,0"}, {"buffValue", "0"}}},
                      {30204, {{"trigger_condition", "8"}, {"skill_target", "3"}, {"cd", "1"}, {"triggerPro", "10000"},
                               {"triggerSkillId", "29010"}, {"name_i18n", "-7"}}},
                      {30205, {{"trigger_condition", "13"}, {"skill_target", "3"}, {"cd", "1"},
                               {"triggerPro", "10000"}, {"trigger_buffEffect", "4"}}},
                      {30206, {{"trigger_condition", "3"}, {"skill_target", "1"}, {"triggerSkillId", "29011"},
                               {"trigger_buffEffect", "13"}}},
                      {30207, {{"trigger_condition", "6"}, {"skill_target", "1"}, {"triggerPro", "10000"},
                               {"triggerSkillId", "29010"}, {"trigger_buffEffect", "11"}}},
                      {30208, {{"trigger_condition", "8"}, {"skill_target", "3"}, {"triggerPro", "10000"}}},
                  });
        LoadTable(XmlType::buffTemplate, {{50001, {{"type_buff", "103"}, {"target", "0"}}},
                                          {50007, {{"type_buff", "111"}, {"target", "0"}}},
                                          {50009, {{"type_buff", "113"}, {"target", "1"}}}});
        LoadTable(XmlType::skillTemplate, {{29001, {{"icon", "s29001"}}},
                                           {29010, {{"icon", "s29010"}, {"hurt", "10000"}, {"skill_sType", "1"}}},
                                           {29011, {{"icon", "s29011"}}}});
        // A chance of 0 still fails against a draw of 0, which is why the tests on these draws
        // expect crit, withstand and ignore to roll "no". A test that needs mixed results replaces
        // the list.
        BattleRandom::UseDraws(std::vector<float>(200, 0.0f)); // every chance above 0 succeeds
    }

    // The caster's physical skill of 29001 with a stun that always lands (less the target's luck).
    std::shared_ptr<SkillData> StunningSkill() {
        auto sd = Skill(SkillType::Physics);
        // Assigning a new list makes 50001 the skill's only buff, so each target that is hit costs
        // exactly one buff draw.
        sd->buffList = std::vector<std::shared_ptr<BuffData>>{std::make_shared<BuffData>("50001,2,10000,1", "0", 1)};
        return sd;
    }

    // Ids come out in firing order. Read them before DoTriggle, which removes entries from the
    // same list.
    std::vector<int32_t> Fired(const SkillValue& sv) const {
        std::vector<int32_t> out;
        for (const SkillValue::TriggleSkill& t : sv.triggleSkills)
            out.push_back(t.triggerSkill->id);
        return out;
    }
};

// Tests in which one roll moves would shift the meaning of all later draws, so the order is pinned
// here with draws that give different results per target.
TEST_F(PassiveTriggerTest, ACastReportsItsDrawsInTheRulesOrder) {
    Fighter caster = Add(1, {{A::hit, 8000}, {A::attack, 300}});
    Fighter t1 = Add(101), t2 = Add(102), t3 = Add(103);
    Passive(caster, 30201); // chance 1, cool-down 2
    Passive(caster, 30202); // chance 0.5
    Passive(t3, 30203);     // on a dodge: God on itself
    // A help passive has to be in its side's combo list under the trigger type as well as on its
    // owner; the rules look for team and help triggers there.
    battle->enemyCombo[SkillTriggerType::Hurted].push_back(Passive(t3, 30205)); // helps the hurt: Exorcism
    // For target 101, 0.1 hits, 0.2 passes 30201, 0.6 fails the 0.5 chance of 30202, three 0.9
    // refuse crit, withstand and ignore, and 0.3 lands the stun. Target 102 differs only in 0.4,
    // which passes 30202. Target 103 draws 0.9 and dodges, then 0.1 for its dodge passive.
    BattleRandom::UseDraws({0.1f, 0.2f, 0.6f, 0.9f, 0.9f, 0.9f, 0.3f, // target 101
                            0.1f, 0.2f, 0.4f, 0.9f, 0.9f, 0.9f, 0.3f, // target 102
                            0.9f, 0.1f,                                // target 103 dodges
                            0.1f});                                    // 103 helps the hurt
    SkillValue sv(battle, caster, {t1, t2, t3}, StunningSkill());
    // 30201 rolls again at 102 although it is cooling down, so a cool-down stops the effect but
    // not the draw. A dodge skips crit, withstand, ignore and the buff, and the God buff that
    // 30203 places draws nothing.
    EXPECT_EQ(Rolls(), (std::vector<std::string>{
                           "hit 1>101 29001 yes",       "trigger 1>0 30201 yes",     "trigger 1>0 30202 no",
                           "crit 1>101 29001 no",       "withstand 1>101 29001 no", "ignore 1>101 29001 no",
                           "buff 1>101 50001 yes",      "hit 1>102 29001 yes",       "trigger 1>0 30201 yes",
                           "trigger 1>0 30202 yes",     "crit 1>102 29001 no",       "withstand 1>102 29001 no",
                           "ignore 1>102 29001 no",     "buff 1>102 50001 yes",      "hit 1>103 29001 no",
                           "trigger 103>0 30203 yes",   "trigger 103>0 30205 yes",
                       }));
    // 7 + 7 + 2 + 1 draws. A rule that drew without reporting a roll would pass the list above but
    // fail here.
    EXPECT_EQ(BattleRandom::Count(), 17u) << "no draw is left over";
    EXPECT_EQ(Fired(sv), (std::vector<int32_t>{30201, 30202, 30203, 30205}))
        << "the first Hit passive fires once: it is on cool-down at the second target";
    EXPECT_EQ(caster->passiveData[0]->cdNow, 2);
    EXPECT_TRUE(Carries(t3, BuffType::God));
    EXPECT_FALSE(Carries(t1, BuffType::Stun)) << "the helper's Exorcism took the stun off both hurt allies";
    EXPECT_FALSE(Carries(t2, BuffType::Stun));
    // The stuns on 101 and 102 and the God on 103.
    EXPECT_EQ(trace.Of<trace::Buff>().size(), 3u);
    // A dodged target keeps its place with a single 0, so the index in isHurtValue still matches
    // the index in the target list.
    EXPECT_EQ(sv.isHurtValue[2], std::vector<float>{0.0f});
    EXPECT_LT(sv.isHurtValue[0][0], 0);
}

TEST_F(PassiveTriggerTest, AHitPassiveWithCoolDownTwoFiresOnceAndAgainTwoCastsLater) {
    Fighter caster = Add(1, {{A::hit, 10000}, {A::attack, 100}});
    Fighter t1 = Add(101), t2 = Add(102), t3 = Add(103);
    Passive(caster, 30201);
    std::vector<size_t> fired;
    // The first cast starts the cool-down at 2 and its other two targets add no entry. One refresh
    // is not enough for the second cast, two are enough for the third.
    for (int cast = 0; cast < 3; ++cast) {
        SkillValue sv(battle, caster, {t1, t2, t3}, Skill(SkillType::Physics));
        fired.push_back(sv.triggleSkills.size());
        // No battle loop runs here, so the refresh is called by hand; without it the passive would
        // stay on cool-down.
        caster->SkillRefresh(); // the end of the caster's ordinary turn
    }
    EXPECT_EQ(fired, (std::vector<size_t>{1, 0, 1}));
}

TEST_F(PassiveTriggerTest, AMovePassiveGivesAnExtraActionWithItsSkill) {
    Fighter caster = Add(1, {{A::hit, 10000}, {A::attack, 100}});
    Fighter t1 = Add(101);
    auto p = Passive(caster, 30207);
    // Registers 29010 with the caster at level 1. It comes before the cast, which hands out the
    // registered skill as the extra action.
    p->TriggleSkillAdd(caster.get(), 1);
    SkillValue sv(battle, caster, {t1}, Skill(SkillType::Physics));
    ASSERT_NE(caster->fourceTriggleSkill, nullptr);
    EXPECT_EQ(caster->fourceTriggleSkill->id, 29010);
    EXPECT_EQ(manager->acters, (std::vector<Fighter>{caster}));
}

TEST_F(PassiveTriggerTest, TeamHitFlyPassivesOfTheCasterAndOfTheDeadDrawNothing) {
    Fighter caster = Add(1, {{A::hit, 10000}, {A::attack, 100}});
    Fighter dead = Add(2, {{A::attack, 100}});
    Fighter helper = Add(3, {{A::attack, 200}});
    Fighter t1 = Add(101);
    dead->hp = 0;
    // All three carry the same passive, so only the owner's role or state can explain who draws:
    // the caster and the dead fighter are passed over, the helper is not.
    for (const Fighter& f : {caster, dead, helper}) {
        auto p = Passive(f, 30204);
        p->TriggleSkillAdd(f.get(), 1);
        battle->heroCombo[SkillTriggerType::HitFly].push_back(p);
    }
    battle->heroCombo[SkillTriggerType::HitFly].push_back(Passive(helper, 30208)); // no trigger skill
    auto sd = Skill(SkillType::Physics);
    sd->speciel = SkillSpecielType::HitFly;
    SkillValue sv(battle, caster, {t1}, sd);
    // Team triggers draw after the caster's own rolls on the target. The helper's skill then rolls
    // crit, withstand and ignore but no hit, so it cannot miss.
    EXPECT_EQ(Rolls(), (std::vector<std::string>{"hit 1>101 29001 yes", "crit 1>101 29001 no",
                                                 "withstand 1>101 29001 no", "ignore 1>101 29001 no",
                                                 "trigger 3>0 30204 yes", "crit 3>101 29010 no",
                                                 "withstand 3>101 29010 no", "ignore 3>101 29010 no",
                                                 "trigger 3>0 30208 yes"}));
    ASSERT_EQ(sv.triggleSkills.size(), 1u) << "a team passive without its skill fires without effect";
    EXPECT_EQ(helper->passiveData[0]->cdNow, 1);
    const SkillValue::TriggleSkill& e = sv.triggleSkills[0];
    EXPECT_EQ(e.trigger, helper);
    ASSERT_TRUE(e.hurtValue);
    // Attack 200 at a hurt of 10000, which is the full attack, gives 200, stored as a negative
    // change of hp.
    EXPECT_EQ(*e.hurtValue, std::vector<float>{-200});

    EXPECT_TRUE(sv.DoTriggle(SkillTriggerType::HitFly));
    EXPECT_TRUE(sv.triggleSkills.empty());
    EXPECT_FLOAT_EQ(sv.comboTime, 1);
    EXPECT_EQ(sv.cTarget, std::vector<Fighter>{t1});
    const float before = t1->hp;
    // The factor scales the joined hurt kept by DoTriggle: 200 * 1.5 = 300. DoTriggle has to run
    // first, since it fills cTarget and the values.
    sv.AddComboHurt(SkillTriggerType::HitFly, 1.5f);
    EXPECT_FLOAT_EQ(t1->hp, before - 300);

    // A target that cannot be thrown up starts no team trigger.
    trace.events.clear();
    // 30208 has no cd in its row and drew in the cast above, so its silence now comes from the
    // immunity and not from a cool-down.
    t1->buffImmunity = {BuffType::Fat};
    SkillValue none(battle, caster, {t1}, sd);
    EXPECT_EQ(Rolls().size(), 4u);
    EXPECT_FALSE(none.DoTriggle(SkillTriggerType::HitFly));
}

TEST_F(PassiveTriggerTest, AComboJoinsItsEntriesAndDoTriggleDropsTheAskedKind) {
    Fighter caster = Add(1);
    Fighter a = Add(2), b = Add(3);
    Fighter t1 = Add(101), t2 = Add(102);
    auto withSkill = std::make_shared<PassiveSkillData>(a.get(), 30204, 1);
    auto withoutSkill = std::make_shared<PassiveSkillData>(b.get(), 30208, 1);
    auto hit = std::make_shared<PassiveSkillData>(b.get(), 30202, 1);
    // With no targets the cast itself starts no trigger, and the entries can be written by hand.
    SkillValue sv(battle, caster, {}, Skill(SkillType::Buff));
    // After the targets come crit, withstand, ignore defence and hurt, each with one value per
    // target.
    sv.triggleSkills = {
        {a, withSkill, SkillValue::Fighters{t1, t2}, std::vector<bool>{true, false}, std::vector<bool>{false, false},
         std::vector<bool>{false, true}, std::vector<float>{-10, -20}},
        {b, hit, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {a, withSkill, SkillValue::Fighters{t1, t2}, std::vector<bool>{false, false}, std::vector<bool>{true, false},
         std::vector<bool>{false, false}, std::vector<float>{-1, -2}},
    };
    EXPECT_TRUE(sv.DoTriggle(SkillTriggerType::HitFly));
    // One entry gave a comboTime of 1 in the test above; two entries give 1.3. The joined hurt
    // below is not multiplied by it.
    EXPECT_FLOAT_EQ(sv.comboTime, 1.3f);
    // Hurts add up per target, -10 - 1 and -20 - 2, while a flag is set when either entry sets it.
    EXPECT_EQ(sv.cHurtValue, (std::vector<float>{-11, -22}));
    EXPECT_EQ(sv.cCrit, (std::vector<bool>{true, false}));
    EXPECT_EQ(sv.cWithstand, (std::vector<bool>{true, false}));
    EXPECT_EQ(sv.cIgnoreDefense, (std::vector<bool>{false, true}));
    ASSERT_EQ(sv.triggleSkills.size(), 1u);
    // The Hit passive is of another kind, so it stays for its own DoTriggle.
    EXPECT_EQ(sv.triggleSkills[0].triggerSkill, hit);

    sv.triggleSkills.push_back({b, withoutSkill, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_FALSE(sv.DoTriggle(SkillTriggerType::HitFly)) << "no entry names a trigger skill";
    EXPECT_EQ(sv.triggleSkills.size(), 1u) << "but the entries of that kind are gone";

    sv.cTarget = {t1, t2};
    sv.cHurtValue = {-10, -20};
    sv.cCrit = sv.cWithstand = sv.cIgnoreDefense = {false, false};
    // The list is added to the kept hurt before it is applied: from 1000 hp, t1 loses 10 + 5 and
    // t2 loses 20 + 6.
    sv.AddComboHurt(SkillTriggerType::Poison, std::vector<float>{-5, -6});
    EXPECT_FLOAT_EQ(t1->hp, 985);
    EXPECT_FLOAT_EQ(t2->hp, 974);
    sv.AddComboHurt(SkillTriggerType::Stun, 2.0f);
    EXPECT_FLOAT_EQ(t1->hp, 985) << "another kind applies nothing";
}

TEST_F(PassiveTriggerTest, AHelpPassiveSkipsItsUserHurtAlone) {
    Fighter caster = Add(1, {{A::hit, 10000}, {A::attack, 100}});
    Fighter t1 = Add(101), t2 = Add(102);
    battle->enemyCombo[SkillTriggerType::Hurted].push_back(Passive(t1, 30205));
    SkillValue alone(battle, caster, {t1}, StunningSkill());
    EXPECT_TRUE(alone.triggleSkills.empty());
    EXPECT_TRUE(Carries(t1, BuffType::Stun));
    EXPECT_EQ(Rolls().size(), 5u) << "hit, critical, withstand, ignore and the buff; no trigger draw";

    trace.events.clear();
    SkillValue both(battle, caster, {t1, t2}, StunningSkill());
    // Help is drawn once, after the rolls of all targets, because it depends on who was hurt in
    // the whole cast.
    EXPECT_EQ(Rolls().back(), "trigger 101>0 30205 yes");
    ASSERT_EQ(both.triggleSkills.size(), 1u);
    // The helper is among the targets: it is left out only when nobody else was hurt.
    EXPECT_EQ(both.triggleSkills[0].targets, (SkillValue::Fighters{t1, t2}));
    EXPECT_FALSE(Carries(t1, BuffType::Stun)) << "its Exorcism acts on both";
    EXPECT_FALSE(Carries(t2, BuffType::Stun));
}

TEST_F(PassiveTriggerTest, DeadCallMakesTheTriggerSkillTheDeathSkill) {
    Fighter f = Add(1);
    auto p = Passive(f, 30206);
    // The second argument becomes the level of the registered skill.
    p->TriggleSkillAdd(f.get(), 3);
    ASSERT_NE(f->deadSkill, nullptr);
    EXPECT_EQ(f->deadSkill->id, 29011);
    EXPECT_EQ(f->deadSkill->level, 3);
    EXPECT_FALSE(f->deadSkill->isBig);
    EXPECT_TRUE(f->fourceDeadCall);
    EXPECT_EQ(f->triggerSkillList.at(29011), f->deadSkill);
    auto first = f->deadSkill;
    p->TriggleSkillAdd(f.get(), 5);
    // A second call, even with level 5, keeps the object made first, so deadSkill and the list go
    // on sharing one skill.
    EXPECT_EQ(f->triggerSkillList.at(29011), first) << "registered once";
    Fighter g = Add(2);
    Passive(g, 30201)->TriggleSkillAdd(g.get(), 1);
    EXPECT_TRUE(g->triggerSkillList.empty()) << "no trigger skill";
}

} // namespace
} // namespace Devozaz::test
