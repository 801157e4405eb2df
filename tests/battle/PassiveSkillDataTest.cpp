// The passive skill record as the attribute formulas read it.
#include "tests/data/DataFixture.h"

#include "src/battle/BuffData.h"
#include "src/battle/PassiveSkillData.h"

namespace Devozaz::test {
namespace {

// Builds PassiveSkillData from table rows and checks the values scaled by level, the cool-down
// steps and the trigger buff. Each test loads its rows before it builds a record, because the
// constructor reads them. The fighter passed in is null throughout, as none of the values checked
// here needs an owner.
class PassiveSkillDataTest : public DataTest {};

TEST_F(PassiveSkillDataTest, ReadsTheRowAtItsLevel) {
    LoadTable(XmlType::skillTriggerTemplate,
              {{30001, {{"cd", "2"}, {"fightPower", "80.5"}, {"trigger_condition", "6"}, {"skill_target", "3"},
                        {"target_range", "2"}, {"trigger_buffEffect", "11"}, {"triggerSkillId", "20007"},
                        {"triggerPro", "1000,100"}, {"name_i18n", "-10"}, {"description_i18n", "-11"}, {"icon", "s1"},
                        {"attribute", "3|100,10,20|3|5|9|7"}}}});
    PassiveSkillData p(nullptr, 30001, 12);
    EXPECT_EQ(p.id, 30001);
    EXPECT_EQ(p.level, 12);
    EXPECT_EQ(p.cd, 2);
    // A new record is ready at once: cd is 2, but nothing counts until CDRest is called.
    EXPECT_EQ(p.cdNow, 0);
    EXPECT_EQ(p.power, 80.5f);
    EXPECT_EQ(p.triggerType, SkillTriggerType::Hit);
    EXPECT_EQ(p.triggerTargetType, SkillTargetType::Team);
    EXPECT_EQ(p.triggerRange, SkillTargetRange::All);
    EXPECT_EQ(p.speciel, SkillSpecielType::Move);
    EXPECT_EQ(p.triggerSkill, 20007);
    // 1000 + 12 x 100, in ten-thousandths.
    EXPECT_EQ(p.triggerRadio, 2200.0f / 10000.0f);
    EXPECT_EQ(p.name, "L-10");
    EXPECT_EQ(p.about, "L-11");
    EXPECT_EQ(p.icon, "s1");
    // Level 12 with step 10: 100 + 10 x 10 + 20 x 2; a second entry of attack adds up.
    EXPECT_EQ(p.triggerAttr, (AttrDic{{AttributeType::attack, 245}, {AttributeType::hit, 7}}));
    // Attributes alone do not make a halo: this row has 245 attack and still is not one.
    EXPECT_FALSE(p.IsSelfForever());
}

TEST_F(PassiveSkillDataTest, ARowWithoutOptionalColumnsNeverFires) {
    LoadTable(XmlType::skillTriggerTemplate, {{30002, {{"trigger_condition", "1"}, {"skill_target", "1"}}}});
    PassiveSkillData p(nullptr, 30002, 1);
    EXPECT_EQ(p.triggerRadio, 0.0f);
    EXPECT_EQ(p.triggerSkill, 0);
    EXPECT_TRUE(p.triggerAttr.empty());
    EXPECT_FALSE(p.IsSelfForever()) << "a halo needs attributes";
    // The row gives no cd, so it is set by hand. CDRest loads the 3, CDFlow takes it to 2 and
    // CDClear drops what is left to 0.
    p.cd = 3;
    p.CDRest();
    p.CDFlow();
    EXPECT_EQ(p.cdNow, 2);
    p.CDClear();
    EXPECT_EQ(p.cdNow, 0);
    eng::LogCapture log;
    // A missing passive row is logged and leaves a record without attributes, where a missing
    // monster row throws.
    PassiveSkillData missing(nullptr, 39999, 1);
    EXPECT_TRUE(log.Contains("key:39999 is null"));
    EXPECT_TRUE(missing.triggerAttr.empty());
}

TEST_F(PassiveSkillDataTest, ATriggerBuffIsReadAtThePassivesLevel) {
    LoadTable(XmlType::buffTemplate, {{50002, {{"type_buff", "102"}, {"target", "1"}, {"buff_attribute", "3"}}}});
    LoadTable(XmlType::skillTriggerTemplate,
              {{30003, {{"trigger_condition", "7"}, {"skill_target", "1"}, {"triggerBuff", "50002,2,8000,0"},
                        {"buffValue", "100,10"}}},
               {30004, {{"trigger_condition", "7"}, {"skill_target", "1"}, {"triggerBuff", "50002,2"}}}});
    // The buff text gives id 50002, cd 2 and a hit chance of 8000 / 10000 = 0.8. The value comes
    // from buffValue at the passive's level 4: 100 + 4 x 10 = 140.
    PassiveSkillData p(nullptr, 30003, 4);
    ASSERT_NE(p.triggerBuff, nullptr);
    EXPECT_EQ(p.triggerBuff->id, 50002);
    EXPECT_EQ(p.triggerBuff->cd, 2);
    EXPECT_FLOAT_EQ(p.triggerBuff->hit, 0.8f);
    EXPECT_TRUE(p.triggerBuff->isMe);
    EXPECT_FLOAT_EQ(p.triggerBuff->value, 140);
    EXPECT_EQ(p.triggerBuff->type, BuffType::Attr);
    // Loading the short text passed; the error comes when a record is built from it.
    EXPECT_THROW(PassiveSkillData(nullptr, 30004, 1), TableDataError) << "a buff text of two numbers";
}

} // namespace
} // namespace Devozaz::test
