// The helper belt's table-driven services: skill descriptions, star-up previews, fixed drop
// bags (malformed table texts included), quest discovery and the order of hero lists.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "src/app/NotBuilt.h"
#include "src/app/DevozazTools.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/net/EnumValue.h"
#include "tests/app/BeltFixture.h"

namespace Devozaz::test {
namespace {

// A value as the skill texts show it: green markup around the number, closed again so that the
// words after it keep their own colour.
std::string G(const std::string& v) { return "[00FF00]" + v + "[-]"; }

// The rows form a chain: a skill or trigger row names its language row in description_i18n, that
// row holds a text with placeholders, and the other cells of the skill row supply the numbers. A
// trigger row can also borrow numbers from the skill named in its triggerSkillId.
class BeltSkillTest : public BeltTest {
protected:
    void SetUp() override {
        BeltTest::SetUp();
        // The rows from -40461 on are attribute names, found at -40460 minus the attribute's
        // number: hp is 1 and reads -40461, crit is 11 and reads -40471, speed is 26 and reads
        // -40486.
        SetTable(XmlType::language,
                 {
                     {-60001, {{"name", "{N} deals {hurt}, then {hurt} again"}}},
                     {-60002, {{"name", "{baseValue}|{buffValue1}|{buffValue2}|{buffValue}"}}},
                     {-60003, {{"name", "{hurt} {baseValue} {buffValue1} {buffValue}"}}},
                     {-60004, {{"name", "plain words"}}},
                     {-60011, {{"name", "{triggerPro} {baseValue} {hurt} {deAttrCorrect} {0} {1} {buffValue}"}}},
                     {-60012, {{"name", "{triggerPro}"}}},
                     {-60013, {{"name", "{0};{1};{2};{3}"}}},
                     {-40461, {{"name", "HP"}}},
                     {-40463, {{"name", "ATK"}}},
                     {-40471, {{"name", "CRIT"}}},
                     {-40486, {{"name", "SPD"}}},
                 });
        // A cell "a,b" means a + b * level, so "100,10" is 110 at level 1 and 130 at level 3. In
        // the buff cell of 20002 the second part feeds {buffValue1} and the fourth {buffValue2}:
        // "20,2" and "40,4" give 26 and 52 at level 3. hurt counts hundredths of a percent, so
        // 15000 reads 150%.
        SetTable(XmlType::skillTemplate,
                 {
                     {20001, {{"description_i18n", "-60001"}, {"hurt", "15000"}}},
                     {20002,
                      {{"description_i18n", "-60002"},
                       {"baseValue", "100,10"},
                       {"buff", "50001|20,2|3|40,4"},
                       {"buffValue", "7,1"}}},
                     {20003, {{"description_i18n", "-60003"}, {"hurt", "abc"}, {"baseValue", "x"}, {"buff", "1"}}},
                     {20004, {{"description_i18n", "-60004"}}},
                     {20005, {{"description_i18n", "not a number"}}},
                     {20010, {{"hurt", "20000"}, {"baseValue", "50,5"}, {"deAttrCorrect", "1|300|2"}}},
                 });
        // The attribute cell is a list of type|value pairs, numbered from 0 for {0}, {1} and so
        // on. In row 30001, 11|1500 is crit and reads 15%, while 1|500,10 is hp and reads 510 at
        // level 1. Row 30003 has two unreadable pairs and a last part without a partner.
        SetTable(XmlType::skillTriggerTemplate,
                 {
                     {30001,
                      {{"description_i18n", "-60011"},
                       {"triggerPro", "2500"},
                       {"triggerSkillId", "20010"},
                       {"attribute", "11|1500|1|500,10"},
                       {"buffValue", "3"}}},
                     {30002, {{"description_i18n", "-60012"}, {"triggerPro", "1000,100"}, {"triggerSkillId", "29999"}}},
                     {30003,
                      {{"description_i18n", "-60013"}, {"attribute", "x|100|1|abc|2|5|7"}, {"triggerSkillId", "20010"}}},
                 });
    }
};

// Values are put in green, but the hero's name replaces {N} without markup. A value that cannot be
// read leaves its placeholder standing, while a missing row or description id gives an empty text.
TEST_F(BeltSkillTest, SkillTextsFillTheirPlaceholders) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t level;
        std::string expected;
    };
    // Row 30001 mixes its sources: 2500 gives 25% from the trigger row itself, while "50,5", 20000
    // and "1|300|2" of skill 20010 give 55, 200% and 300. In row 30003 only the third pair, 2|5,
    // can be read; it still fills {2}, because the bad pairs before it keep their numbers.
    const Case cases[] = {
        {"name and every hurt", 20001, 1, "Hero deals " + G("150%") + ", then " + G("150%") + " again"},
        {"level-scaled values at level 3", 20002, 3, G("130") + "|" + G("26") + "|" + G("52") + "|" + G("10")},
        {"buffValue and its numbered kin are told apart", 20002, 1,
         G("110") + "|" + G("22") + "|" + G("44") + "|" + G("8")},
        {"unreadable cells keep their placeholders", 20003, 1, "{hurt} {baseValue} {buffValue1} {buffValue}"},
        {"nothing to fill", 20004, 1, "plain words"},
        {"trigger skill: own, cast and attribute values", 30001, 1,
         G("25%") + " " + G("55") + " " + G("200%") + " " + G("300") + " " + G("15%") + " " + G("510") + " " +
             G("3")},
        {"trigger chance scales with the level", 30002, 2, G("12%")},
        {"unreadable attribute pairs keep their places", 30003, 1, "{0};{1};" + G("0.05%") + ";{3}"},
        {"no description id", 20005, 1, ""},
        {"no row", 20099, 1, ""},
        {"no trigger row", 39999, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DevozazTools::ChangeSkillAbout(c.id, c.level, "Hero"), c.expected);
    }
}

// The level is raised to 1 before it is multiplied in: for "100,10" level 0 gives 110, not 100.
TEST_F(BeltSkillTest, LevelZeroReadsAsLevelOne) {
    for (int32_t id : {20002, 30001, 30002})
        EXPECT_EQ(DevozazTools::ChangeSkillAbout(id, 0, "x"), DevozazTools::ChangeSkillAbout(id, 1, "x")) << id;
}

TEST_F(BeltSkillTest, TheCastSkillIsReadOnlyWhenAPlaceholderNeedsIt) {
    // The capture has to exist before the call. The test relies on a search for the missing row
    // 29999 leaving that number in the log.
    eng::LogCapture log;
    // 30002 casts a skill that has no row; its text needs nothing of it.
    EXPECT_EQ(DevozazTools::ChangeSkillAbout(30002, 1, "x"), G("11%"));
    EXPECT_FALSE(log.Contains("29999"));
}

TEST_F(BeltSkillTest, StarUpRowsListTheCurrentAttributesThatMatter) {
    // Writes each row as "type name current > next", so that a whole list can be compared at once,
    // order included.
    auto rows = [](const std::vector<StarUpDataBase>& list) {
        std::vector<std::string> out;
        for (const auto& r : list) {
            EXPECT_EQ(r.starLv, 0);
            out.push_back(std::to_string(EnumValue(r.attributeType)) + " " + r.name + " " + r.curValue + " > " +
                          r.nextValue);
        }
        return out;
    };
    AttrDic cur{{AttributeType::hp, 100}, {AttributeType::crit, 0}, {AttributeType::attack, 0}, {AttributeType::speed, 10}};
    // 120.7 is shown as 120, so the fraction is cut off and not rounded. The crit value 500 is
    // shown as 5%, while hp and speed are plain numbers.
    AttrDic next{{AttributeType::crit, 500}, {AttributeType::hp, 120.7f}, {AttributeType::attack, 0}, {AttributeType::hit, 9}};
    // In cur's order; a type that is 0 now and next is skipped; next's own types are not listed;
    // a type next lacks reads as 0 there.
    EXPECT_EQ(rows(DevozazTools::GetStarUpInfo(cur, &next)),
              (std::vector<std::string>{"1 HP 100 > 120", "11 CRIT 0% > 5%", "26 SPD 10 > 0"}));
    // Without a next level every next value is "0" and only the non-zero types are listed.
    EXPECT_EQ(rows(DevozazTools::GetStarUpInfo(cur, nullptr)),
              (std::vector<std::string>{"1 HP 100 > 0", "26 SPD 10 > 0"}));
    // The rows are led by the current attributes, so without any of them the next level alone adds
    // nothing.
    EXPECT_TRUE(DevozazTools::GetStarUpInfo(AttrDic{}, &next).empty());
}

// ---- drop bags

class BeltDropTest : public BeltTest {
protected:
    void SetUp() override {
        BeltTest::SetUp();
        // Both cells are flat lists of pairs: item id and amount, or resource kind and amount. In
        // row 4 "abc" and "x" spoil their pairs and the final 7 has no partner, which leaves
        // 200002 with 4. Among its resources 999 and -1 are no known kinds and "x" is no amount,
        // which leaves kind 3 with 7.
        SetTable(XmlType::dropFixedTemplate,
                 {
                     {1, {{"item", "222019|2"}, {"resource", "1|100|1|50"}}},
                     {2, {{"item", "200001|1|200002|3"}}},
                     {3, {{"resource", "2|10"}}},
                     {4, {{"item", "abc|2|200001|x|200002|4|7"}, {"resource", "999|5|1|x|3|7|-1|2"}}},
                     {5, {{"item", ""}, {"resource", " "}}},
                     {6, {{"resource", "1|2147483647|1|10"}}},
                     {7, {{"item", "||"}, {"resource", "|1|"}}},
                 });
    }

    // Gives the result of GetDragBag as one text, items before resources. Both outputs go in
    // already filled, so an entry that is not replaced would show up in the text, most plainly in
    // the cases that expect an empty one.
    static std::string Bag(int32_t drop) {
        std::vector<std::shared_ptr<ItemData>> items{std::make_shared<ItemData>(0, 0, 1)}; // replaced
        OrderedMap<ResType, int32_t> res;
        res.Set(ResType::Wood, 1); // replaced
        DevozazTools::GetDragBag(drop, items, res);
        std::string s;
        for (const auto& i : items)
            s += "i" + std::to_string(i->rid) + "x" + std::to_string(i->num) + " ";
        for (const auto& [t, v] : res)
            s += "r" + std::to_string(EnumValue(t)) + "=" + std::to_string(v) + " ";
        return s;
    }

    // Gives the flat list as a text of the same form. An entry is one of two sorts: an item has
    // its itemBase set, while a resource has none and uses type and value.
    static std::string Parsed(int32_t drop) {
        std::string s;
        for (const DragItemVO& vo : DevozazTools::DragBagIdParse(drop)) {
            if (vo.isItem) {
                EXPECT_NE(vo.itemBase, nullptr);
                s += "i" + std::to_string(vo.itemBase->rid) + "x" + std::to_string(vo.itemBase->num) + " ";
            } else {
                EXPECT_EQ(vo.itemBase, nullptr);
                s += "r" + std::to_string(vo.type) + "=" + std::to_string(vo.value) + " ";
            }
        }
        return s;
    }
};

// The map adds up equal resource kinds, and the list keeps every pair: 1|100|1|50 is 150 in one
// and 100 followed by 50 in the other. The sum stops at 2147483647 when 10 more are added, instead
// of turning negative.
TEST_F(BeltDropTest, DropBagsAsItemsWithAResourceMapAndAsAFlatList) {
    struct Case {
        const char* name;
        int32_t drop;
        std::string bag, parsed;
    };
    const Case cases[] = {
        {"a type twice is summed in the map, twice in the list", 1, "i222019x2 r1=150 ", "i222019x2 r1=100 r1=50 "},
        {"items only", 2, "i200001x1 i200002x3 ", "i200001x1 i200002x3 "},
        {"resources only", 3, "r2=10 ", "r2=10 "},
        {"malformed pairs and kinds are left out", 4, "i200002x4 r3=7 ", "i200002x4 r3=7 "},
        {"empty cells", 5, "", ""},
        {"a sum beyond 32 bits saturates", 6, "r1=2147483647 ", "r1=2147483647 r1=10 "},
        {"separators only", 7, "", ""},
        {"no row", 77, "", ""},
        {"drop id 0", 0, "", ""},
    };
    // Both functions read the same cells, so they must agree on which pairs count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bag(c.drop), c.bag);
        EXPECT_EQ(Parsed(c.drop), c.parsed);
    }
}

// Bad pairs do not disappear silently: the log entry names the table, the row and the column, once
// for each of the two cells.
TEST_F(BeltDropTest, AMalformedCellIsLogged) {
    eng::LogCapture log;
    DevozazTools::DragBagIdParse(4);
    EXPECT_TRUE(log.Contains("dropFixedTemplate 4 item"));
    EXPECT_TRUE(log.Contains("dropFixedTemplate 4 resource"));
}

// ---- quests

class BeltQuestTest : public BeltTest {
protected:
    void SetUp() override {
        BeltTest::SetUp();
        // The analytics records belong to the whole process and have to be emptied, or Begun would
        // also list quests of an earlier test.
        eng::Analytics::Clear();
        ResetNotBuilt();
        // backQuest names the quests that follow a quest, separated by commas. A quest named
        // there, such as 11 after 10, is not opened by the level. The names must be compared as
        // whole numbers, which row 1 checks against the "11" of row 10.
        SetTable(XmlType::questTemplate,
                 {
                     {10, {{"type", "1"}, {"level", "20"}, {"backQuest", "11"}}},
                     {11, {{"type", "1"}, {"level", "20"}}}, // follows 10
                     {12, {{"type", "2"}, {"level", "20"}, {"condition_task", "11"}, {"args", "99"}}}, // counts the level
                     {13, {{"type", "4"}, {"level", "20"}}}, // guild quests are not taken here
                     {14, {{"type", "1"}, {"level", "21"}}},
                     {15, {{"type", "1"}, {"level", "20"}}}, // already in the list
                     {1, {{"type", "3"}, {"level", "20"}}},  // "11" names 11, not 1
                     {16, {{"type", "1"}, {"level", "5"}, {"backQuest", "17,0,18"}}},
                     {17, {{"type", "2"}, {"level", "5"}}},
                 });
    }
    // The quests whose start went to the analytics service, in order.
    static std::vector<std::string> Begun() {
        std::vector<std::string> ids;
        for (const eng::AnalyticsRecord& r : eng::Analytics::Records())
            if (r.kind == eng::AnalyticsRecord::Kind::TaskBegin) ids.push_back(r.name);
        return ids;
    }
    // Whether a taken quest that counts the player's level was recounted by the quest engine.
    static bool Flushed(const PlayerData& p, int32_t id) {
        // Find gives null for a quest that is not in the list, and that counts as not recounted.
        const std::shared_ptr<QuestionData>* q = p.questionList.Find(id);
        return q && (*q)->curNum == p.level;
    }
    eng::LogCapture engineLog;
};

// The level has to match exactly: at level 20 the quests 10, 12 and 1 are taken, but neither 14
// with level 21 nor 16 with level 5.
TEST_F(BeltQuestTest, ALevelOpensItsQuestsThatFollowNoOther) {
    auto p = NewPlayer(20);
    // Quest 15 is in the list beforehand with state 2, so a second record made for it would show
    // as a changed state.
    auto done = std::make_shared<QuestionData>();
    done->id = 15;
    done->state = 2;
    p->questionList.Set(15, done);
    DevozazTools::FindQuestion();
    std::vector<int32_t> ids;
    for (const auto& [id, q] : p->questionList) {
        ids.push_back(id);
        if (id != 15) {
            EXPECT_EQ(q->state, 0) << id;
        }
    }
    // The list keeps the order of insertion: 15 was there first, and the new quests follow in the
    // order of the table, where 1 stands after 15.
    EXPECT_EQ(ids, (std::vector<int32_t>{15, 10, 12, 1}));
    EXPECT_EQ(p->questionList.Find(12)->get()->type, QuestionType::EveryDay);
    EXPECT_EQ(p->questionList.Find(1)->get()->type, QuestionType::Achievement);
    EXPECT_EQ(done->state, 2);
    EXPECT_EQ(Begun(), (std::vector<std::string>{"10", "12", "1"}));
    EXPECT_TRUE(Flushed(*p, 12));

    // A level-up of the player runs the same discovery.
    eng::Analytics::Clear();
    // AddLevel takes the player to 21, the level of quest 14. The records were emptied just
    // before, so only what this level opens is listed.
    p->AddLevel();
    ASSERT_EQ(p->level, 21);
    EXPECT_TRUE(p->questionList.Contains(14));
    EXPECT_EQ(Begun(), (std::vector<std::string>{"14"}));
}

// With an id, FindQuestion takes the quests named in that row's backQuest, whatever the player's
// level is. Quest 16 itself is not added, hence the size of 2. Quest 18 gets a record although it
// has no row.
TEST_F(BeltQuestTest, AFinishedQuestOpensTheQuestsThatFollowIt) {
    auto p = NewPlayer(5);
    DevozazTools::FindQuestion(16); // follow-ups 17, 0 (skipped) and 18 (no row)
    ASSERT_TRUE(p->questionList.Contains(17));
    ASSERT_TRUE(p->questionList.Contains(18));
    EXPECT_EQ(p->questionList.Find(17)->get()->state, 0);
    EXPECT_EQ(p->questionList.Find(17)->get()->type, QuestionType::EveryDay);
    EXPECT_EQ(p->questionList.size(), 2u);
    EXPECT_EQ(Begun(), (std::vector<std::string>{"17", "18"}));

    // A follow-up already taken is reported and re-evaluated again, not added twice.
    eng::Analytics::Clear();
    auto taken = *p->questionList.Find(17);
    taken->state = 1;
    DevozazTools::FindQuestion(16);
    // Compares the pointers, so the record must be the same object and not an equal copy; its
    // state 1 must survive too.
    EXPECT_EQ(*p->questionList.Find(17), taken);
    EXPECT_EQ(taken->state, 1);
    EXPECT_EQ(p->questionList.size(), 2u);
    EXPECT_EQ(Begun(), (std::vector<std::string>{"17", "18"}));

    eng::Analytics::Clear();
    // Quest 12 has a row without followers and 404 has no row; both end without a report.
    DevozazTools::FindQuestion(12); // nothing follows
    DevozazTools::FindQuestion(404);
    EXPECT_TRUE(Begun().empty());
}

TEST_F(BeltQuestTest, AFollowUpRecordTakesItsKindFromItsRow) {
    auto p = NewPlayer(5);
    // The quest that opens 12 has type 1 and row 12 has type 6, so the expected kind SEVEN can
    // only come from the row of the follower.
    SetTable(XmlType::questTemplate,
             {{1, {{"type", "1"}, {"backQuest", "12"}}}, {12, {{"type", "6"}, {"condition_task", "11"}, {"args", "99"}}}});
    DevozazTools::FindQuestion(1);
    ASSERT_TRUE(p->questionList.Contains(12));
    EXPECT_EQ(p->questionList.Find(12)->get()->type, QuestionType::SEVEN);
    EXPECT_FALSE(p->questionList.Find(12)->get()->isSmall);
    EXPECT_EQ(p->questionList.Find(12)->get()->state, 0);
    EXPECT_EQ(Begun(), (std::vector<std::string>{"12"}));
    EXPECT_TRUE(Flushed(*p, 12));
}

// The first two calls run before NewPlayer and so without a player; the later two have a player
// but emptied tables. Both forms of FindQuestion must get through each situation without taking a
// quest.
TEST_F(BeltQuestTest, NoPlayerOrNoTableTakesNothing) {
    DevozazTools::FindQuestion();
    DevozazTools::FindQuestion(16);
    auto p = NewPlayer(20);
    XmlManager::xmlData().Clear();
    DevozazTools::FindQuestion();
    DevozazTools::FindQuestion(16);
    EXPECT_TRUE(p->questionList.empty());
    EXPECT_TRUE(Begun().empty());
    EXPECT_FALSE(Flushed(*p, 12));
}

// ---- hero order

TEST_F(BeltTest, HeroListsSortByQualityStarLevelThenPower) {
    // Each hero differs from the next in one deciding key: 3 leads by its quality, 4 by its fourth
    // star, 5 by level 11 and 2 by power 200. Quality outweighs all the rest, as hero 3 has the
    // lowest star, level and power.
    auto p = NewPlayer(30);
    auto hero = [&](int32_t id, QualityType q, uint8_t star, int32_t level, int32_t power) {
        // The fields are set again after construction, so the sort keys are exactly the values
        // named in the calls below.
        auto h = std::make_shared<HeroData>(id, level, star, 0, 0);
        h->quality = q;
        h->star = star;
        h->level = level;
        h->fightNum = power;
        p->heroList.Set(id, h);
    };
    hero(1, QualityType::Orange, 3, 10, 100);
    hero(2, QualityType::Orange, 3, 10, 200);
    hero(3, QualityType::Red, 1, 1, 1);
    hero(4, QualityType::Orange, 4, 1, 1);
    hero(5, QualityType::Orange, 3, 11, 1);
    hero(6, QualityType::Orange, 3, 10, 100); // ties with 1
    // Hero 99 is not in the player's list and must end up last. Heroes 1 and 6 are equal in every
    // key, go in as 1, 6 and come out as 6, 1, so a stable sort in SortList would change the
    // result.
    std::vector<int32_t> list = {1, 99, 2, 6, 3, 4, 5};
    DevozazTools::SortList(list);
    // Ties keep the order the exchange sort gives them; heroes the record lacks go last.
    EXPECT_EQ(list, (std::vector<int32_t>{3, 4, 5, 2, 6, 1, 99}));

    // These two differ in power alone, so the last key is seen deciding by itself.
    std::vector<int32_t> byPower = {1, 2};
    DevozazTools::SortList(byPower);
    EXPECT_EQ(byPower, (std::vector<int32_t>{2, 1}));

    std::vector<int32_t> empty;
    DevozazTools::SortList(empty);
    EXPECT_TRUE(empty.empty());
}

} // namespace
} // namespace Devozaz::test
