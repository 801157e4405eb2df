// Fighters built from a hero of a line-up and from a monster row or a record entry: fighter ids,
// attributes, immunities, lines, skill orders, cool-downs, and a fighter id taken twice.
#include "tests/battle/BattleFixture.h"
#include "tests/data/AttrWorld.h"

#include "src/battle/PassiveSkillData.h"

namespace Devozaz::test {
namespace {

using A = AttributeType;

// Builds fighters from small tables and checks what the constructors and the later set-up steps
// leave in them. Monsters fills the monster, talk and hero tables and has to run before a test
// builds fighters from those rows. Named makes a skill record known by its id alone, so skill
// orders can be checked without a skill table. SetSkillOrder and SkillRefresh then work on the
// records a test has put into the fighter. The last test fills in bare fighters by hand, to give
// the battle the same id twice.
class FighterDataTest : public BattleTest {
protected:
    // Row 60001 has skill orders but no type, talk or immunities; 60002 has those but no orders,
    // so each of these columns is met both filled and missing. The talk cell goes in threes of
    // condition, percent and text id: 5|50|-20 is a line on Hit, at 50 percent, with text -20.
    void Monsters() {
        LoadTable(XmlType::monsterTemplate,
                  {{60001, {{"prefab", "monster60001"}, {"radius", "0.5"}, {"radiusValue", "1.2"}, {"hp", "900"},
                            {"attack", "80"}, {"speed", "90"}, {"skillOrder", "2,1"}, {"skillCycleOrder", "3,9,1"}}},
                   {60002, {{"prefab", "monster60002"}, {"type", "1"}, {"buffImmunity", "103,105"}, {"talk", "7"},
                            {"hp", "3000"}, {"power", "25"}}}});
        LoadTable(XmlType::monsterTalkTemplate, {{7, {{"talk", "5|50|-20|1|100|-21"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{10001, {{"prefab", "hero10001"}, {"job", "2"}, {"skillOrder", "1,2"}}}});
    }
    static std::shared_ptr<SkillData> Named(int32_t id) {
        auto sd = std::make_shared<SkillData>(0, 1);
        sd->id = id;
        return sd;
    }
};

TEST_F(FighterDataTest, SkillOrdersAndFighterIds) {
    Monsters();
    FighterData fd(60001, 3, false, 0, 0, 0, FighterType::Normal, 2);
    fd.attackData = Named(20001);
    fd.skillData = {Named(20002), Named(20003)};
    struct Case {
        const char* order;
        std::vector<int32_t> ids;
    };
    // 1 picks attackData, 2 and 3 pick skillData[0] and skillData[1]. The other entries fall back
    // to the normal attack: 0, a negative number, text, and 4 or 9, which lie past the two skills.
    // No entry is dropped, so 0,-1,x,4 gives four attacks.
    const Case cases[] = {
        {"1,2,9", {20001, 20002, 20001}},
        {"3,2,1", {20003, 20002, 20001}},
        {"0,-1,x,4", {20001, 20001, 20001, 20001}},
        {"2", {20002}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> ids;
        for (const auto& sd : fd.GetSkillOrder(c.order))
            ids.push_back(sd->id);
        EXPECT_EQ(ids, c.ids) << c.order;
    }
    // Called after the skills are set, since the orders point at the fighter's own records: the
    // row's 2,1 gives skillData[0] and then attackData. The checks below compare pointers, so a
    // copy with the same id would fail.
    fd.SetSkillOrder();
    ASSERT_TRUE(fd.skillBeginOrder && fd.skillCycleOrder);
    EXPECT_EQ((*fd.skillBeginOrder)[0], fd.skillData[0]);
    EXPECT_EQ((*fd.skillBeginOrder)[1], fd.attackData);
    EXPECT_EQ(fd.skillCycleOrder->size(), 3u);
    EXPECT_EQ((*fd.skillCycleOrder)[1], fd.attackData);
    FighterData plain(60002, 1, false, 0, 0, 0, FighterType::Normal, 1);
    plain.SetSkillOrder();
    // Row 60002 has no order columns, and both orders then stay unset rather than empty, so code
    // that reads them has to test them first.
    EXPECT_FALSE(plain.skillBeginOrder);
    EXPECT_FALSE(plain.skillCycleOrder);
    FighterData hero(10001, 2, true, 0, 1, 1, FighterType::Hero, 1);
    hero.attackData = Named(20001);
    hero.skillData = {Named(20005)};
    hero.SetSkillOrder();
    ASSERT_TRUE(hero.skillBeginOrder) << "a hero reads the hero table";
    EXPECT_EQ((*hero.skillBeginOrder)[1], hero.skillData[0]);

    struct Id {
        int32_t site;
        bool we;
        FighterType ft;
        int32_t turn;
        int32_t fid;
    };
    // An enemy's id is wave x 100 + site, so site 3 of wave 2 is 203, and an enemy hero follows
    // the same rule with 103. Our own fighter has its bare site, 4.
    const Id ids[] = {
        {3, false, FighterType::Normal, 2, 203}, {1, false, FighterType::Normal, 1, 101},
        {6, false, FighterType::Normal, 3, 306}, {3, false, FighterType::Hero, 1, 103},
        {4, true, FighterType::Hero, 1, 4},
    };
    for (const Id& c : ids) {
        FighterData f(c.ft == FighterType::Hero ? 10001 : 60001, c.site, c.we, 0, 0, 0, c.ft, c.turn);
        EXPECT_EQ(f.fid, c.fid) << c.site << " of wave " << c.turn;
    }
}

TEST_F(FighterDataTest, AMonsterKeepsItsRowsAttributesARecordHeroItsPower) {
    Monsters();
    FighterData monster(60001, 2, false, 0, 0, 0, FighterType::Normal, 1);
    // With no power in the row and 0 as the argument, the attribute is absent rather than stored
    // as 0. The whole map is compared, so an extra entry fails.
    EXPECT_EQ(monster.attrBase, (AttrDic{{A::hp, 900}, {A::attack, 80}, {A::speed, 90}})) << "no power 0 left";
    EXPECT_EQ(monster.type, FighterType::Normal);
    EXPECT_EQ(monster.prefab, "monster60001");
    EXPECT_EQ(monster.radius, 0.5f);
    EXPECT_EQ(monster.volume, 1.2f);
    EXPECT_TRUE(monster.buffImmunity.empty());
    EXPECT_TRUE(monster.talk.empty());
    EXPECT_EQ(monster.level, 0);
    EXPECT_EQ(monster.star, 0);

    // Here the row wins over the arguments: type 1 makes a Boss of the Normal passed in, and power
    // 25 stands instead of 40.
    FighterData boss(60002, 2, false, 40, 5, 2, FighterType::Normal, 1);
    EXPECT_EQ(boss.type, FighterType::Boss);
    EXPECT_EQ(boss.attrBase, (AttrDic{{A::hp, 3000}, {A::power, 25}})) << "the row's power, not the argument";
    EXPECT_EQ(boss.buffImmunity, (std::vector<BuffType>{BuffType::Stun, BuffType::Frozen}));
    EXPECT_EQ(boss.talkIF, (std::vector<TalkIF>{TalkIF::Hit, TalkIF::Die}));
    // Written as products because the comparison is exact, and 50 * 0.01f need not be the same
    // float as 0.5f.
    EXPECT_EQ(boss.talkProbability, (std::vector<float>{50 * 0.01f, 100 * 0.01f}));
    EXPECT_EQ(boss.talk, (std::vector<std::string>{"L-20", "L-21"}));

    // For a record hero the arguments count: 40 becomes power, its one attribute, 7 the level and
    // 3 the stars. Prefab and job come from the hero table, where job 2 reads as QiShi.
    FighterData hero(10001, 3, false, 40, 7, 3, FighterType::Hero, 1);
    EXPECT_EQ(hero.attrBase, (AttrDic{{A::power, 40}}));
    EXPECT_EQ(hero.prefab, "hero10001");
    EXPECT_EQ(hero.oc, OCType::QiShi);
    EXPECT_EQ(hero.level, 7);
    EXPECT_EQ(hero.star, 3);
    EXPECT_EQ(hero.type, FighterType::Hero);

    EXPECT_THROW(FighterData(69999, 1, false, 0, 0, 0, FighterType::Normal, 1), TableDataError)
        << "a monster without its row has no attributes";
}

// Lines are parsed once per tables: a stage set up again reads them as before, new tables give
// the new lines, and a cell that does not read fails every time.
TEST_F(FighterDataTest, AMonstersLinesFollowTheTables) {
    Monsters();
    // Builds a new fighter on each call, so the lines come from the tables loaded at that moment.
    const auto lines = [] { return FighterData(60002, 2, false, 0, 0, 0, FighterType::Normal, 1).talk; };
    EXPECT_EQ(lines(), (std::vector<std::string>{"L-20", "L-21"}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"L-20", "L-21"})) << "the second set-up";
    LoadTable(XmlType::monsterTalkTemplate, {{7, {{"talk", "1|30|-22"}}}});
    FighterData again(60002, 2, false, 0, 0, 0, FighterType::Normal, 1);
    EXPECT_EQ(again.talkIF, (std::vector<TalkIF>{TalkIF::Die}));
    EXPECT_EQ(again.talkProbability, (std::vector<float>{30 * 0.01f}));
    EXPECT_EQ(again.talk, (std::vector<std::string>{"L-22"}));
    LoadTable(XmlType::monsterTalkTemplate, {{7, {{"talk", "1|x|-22"}}}});
    // Tried twice because a failed parse must not be remembered as an empty list; the second
    // fighter has to throw as well.
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(lines(), TableDataError) << "set-up " << i + 1;
}

TEST_F(FighterDataTest, AHeroOfALineUp) {
    // Loaded first, so that the trigger row below is the one in force when the attributes are
    // worked out.
    LoadReferenceTables();
    // The awakening skill of the reference hero grants three immunities.
    LoadTable(XmlType::skillTriggerTemplate,
              {{30012, {{"trigger_condition", "1"}, {"skill_target", "1"}, {"attribute", "43|1|40|1|41|1"}}}});
    HeroData hd(1001, 37, 3, 0, 2);
    hd.hpPercent = 0.5f;
    hd.power = 30;
    hd.weaponID = 7;
    hd.RefreshAttr();
    // Keeps the later comparison of attrBase from passing on two empty maps.
    ASSERT_FALSE(hd.attrBase.empty());
    FighterData ours(2, hd, true);
    // The same hero and site on the other side: wave 1 gives 100 + 2 = 102.
    FighterData theirs(2, hd, false);
    EXPECT_EQ(ours.fid, 2);
    EXPECT_EQ(theirs.fid, 102);
    EXPECT_EQ(ours.rid, 1001);
    EXPECT_EQ(ours.level, 37);
    EXPECT_EQ(ours.star, 3);
    EXPECT_EQ(ours.site, 2);
    EXPECT_EQ(ours.turn, 1);
    EXPECT_EQ(ours.name, hd.name);
    EXPECT_EQ(ours.wakeLv, 2);
    EXPECT_EQ(ours.hpPercent, 0.5f);
    EXPECT_EQ(ours.power, 30.0f);
    EXPECT_EQ(ours.weaponID, 7);
    EXPECT_EQ(ours.type, FighterType::Hero);
    EXPECT_EQ(ours.oc, hd.oc);
    EXPECT_EQ(ours.attrBase, hd.attrBase);
    EXPECT_EQ(ours.buffImmunity, (std::vector<BuffType>{BuffType::Frozen, BuffType::Stun, BuffType::Poison}))
        << "in the rule's order, whatever the attributes' order";
    EXPECT_EQ(ours.hp, 0.0f) << "the set-up fills the hit points";
}

TEST_F(FighterDataTest, CoolDownsStayInTheFightersOwnRecords) {
    LoadTable(XmlType::skillTemplate, {{20001, {{"icon", "a"}}}, {20002, {{"icon", "b"}}}});
    LoadTable(XmlType::skillTriggerTemplate, {{30001, {{"trigger_condition", "6"}, {"skill_target", "1"}, {"cd", "2"}}}});
    auto one = Stand(1, true);
    auto two = Stand(2, true);
    // Both fighters ask for the same skills at the same level, so a record shared between them
    // would show one's countdown in the other. CDRest starts the passive at its full cd of 2.
    for (const auto& f : {one, two}) {
        f->attackData = SkillData::Get(20001, 1);
        f->skillData = {SkillData::Get(20002, 1)};
        f->passiveData = {std::make_shared<PassiveSkillData>(f.get(), 30001, 1)};
        f->passiveData[0]->CDRest();
    }
    // Counts once for the first fighter alone: its passive goes from 2 to 1 and its skill from 0
    // to -1, as that count does not stop at zero.
    one->SkillRefresh();
    EXPECT_EQ(one->skillData[0]->cdNow, -1);
    EXPECT_EQ(one->passiveData[0]->cdNow, 1);
    EXPECT_EQ(two->skillData[0]->cdNow, 0);
    EXPECT_EQ(two->passiveData[0]->cdNow, 2);
    EXPECT_EQ(one->attackData->cdNow, 0) << "the normal attack counts nothing";
}

TEST_F(FighterDataTest, AFighterIdTakenTwiceIsRefused) {
    auto first = std::make_shared<FighterData>();
    first->fid = 103;
    first->rid = 60001;
    auto second = std::make_shared<FighterData>();
    second->fid = 103;
    second->rid = 60002;
    eng::LogCapture log;
    EXPECT_TRUE(Battle().AddFighter(first));
    // The refusal shows in the result and the log, without an exception, so a caller that ignores
    // the result goes on with a fighter the battle does not hold.
    EXPECT_FALSE(Battle().AddFighter(second));
    EXPECT_TRUE(log.Contains("fighter id 103 is already in the battle; the second fighter (60002) is left out"));
    EXPECT_EQ(Battle().GetFighter(103), first);
    EXPECT_EQ(Battle().allFighters.size(), 1u);
    EXPECT_EQ(Battle().GetFighter(104), nullptr);
}

} // namespace
} // namespace Devozaz::test
