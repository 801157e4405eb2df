// A quest record built from its questTemplate row: category and side flag, the target its finish
// type takes from the arguments, follow-ups and the rewards of its reward bag.
#include <algorithm>

#include "tests/campaign/QuestFixture.h"

namespace Devozaz::test {
namespace {

using Q = QuestionFinishType;

// Adds nothing to the quest fixture. Each test loads its own rows before it constructs
// QuestionData by id, because the record takes its fields from the table while it is being built.
class QuestRecordTest : public QuestTest {};

// Where the target sits depends on the type: Pass takes the fourth argument, so 1,0,0,10 gives 10,
// StrengthNum the second, HeroQualityNumLv the first. Types that list ids count them, and
// HeroEquip leaves out the leading 1001 and gets 3. A type without a target, an undefined type or
// a missing element falls back to 1.
TEST_F(QuestRecordTest, TheTargetComesFromTheArgumentsByFinishType) {
    struct Case {
        Q type;
        const char* args;
        int32_t target;
    };
    const Case cases[] = {
        {Q::GetHero, "1001", 1},
        {Q::GetHeroMore, "1001,1002,1003", 3},
        {Q::HeroEquip, "1001,300,301,302", 3},
        {Q::Pass, "1,0,0,10", 10},
        {Q::HeroQualityNumLv, "4,3,20", 4},
        {Q::StrengthNum, "0,12", 12},
        {Q::TeamLv, "15", 15},
        {Q::None, "7", 1},
        {Q::Arg_6, "7", 1},
        {static_cast<Q>(99), "7", 1},
        {Q::Pass, "1,0,0", 1}, // no count element
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int32_t>(c.type)) + " " + c.args);
        Quests({{10, 1, c.type, c.args}});
        EXPECT_EQ(QuestionData(10).AllNum, c.target);
    }
}

TEST_F(QuestRecordTest, ARowGivesItsCategorySideFlagFollowUpsAndRewards) {
    // Both columns are flat lists of pairs: 2001|5|2002|1 is five of 2001 and one of 2002, and
    // 1|500 in the resources is 500 Gold.
    LoadTable(XmlType::dropFixedTemplate, {{7, {{"item", "2001|5|2002|1"}, {"resource", "1|500|2|10"}}}});
    Quests({{1, 1, Q::TeamLv, "5", {{"branch", "1"}, {"backQuest", "2,3"}, {"dropBagId", "7"}, {"npcID", "2006"}, {"level", "4"}}},
            {2, 1, Q::TeamLv, "5", {{"branch", "2"}, {"backQuest", ""}}},
            {3, 5, Q::PVPFight, "3", {{"dropBagId", "20"}}}});
    QuestionData side(1);
    EXPECT_TRUE(side.isSmall);
    EXPECT_EQ(side.afterQuestionIDList, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(side.npcID, 2006);
    EXPECT_EQ(side.lv, 4);
    EXPECT_EQ(side.state, -1);
    ASSERT_EQ(side.itemList.size(), 2u);
    EXPECT_EQ(side.itemList[0]->rid, 2001);
    EXPECT_EQ(side.itemList[0]->num, 5);
    EXPECT_EQ(side.itemList[1]->rid, 2002);
    EXPECT_EQ(side.resList.size(), 2u);
    EXPECT_EQ(*side.resList.Find(ResType::Gold), 500);

    QuestionData main(2);
    EXPECT_FALSE(main.isSmall) << "branch 2 is a main-line quest";
    EXPECT_TRUE(main.afterQuestionIDList.empty());

    // For type 5 the dropBagId is itself the amount: 20 becomes 20 Active points, although the bag
    // table holds just row 7.
    QuestionData liveness(3);
    EXPECT_EQ(liveness.type, QuestionType::Active);
    EXPECT_TRUE(liveness.itemList.empty());
    ASSERT_EQ(liveness.resList.size(), 1u) << "20 liveness points, no reward row read";
    EXPECT_EQ(*liveness.resList.Find(ResType::Active), 20);
}

TEST_F(QuestRecordTest, RecordsSortByAscendingId) {
    Quests({{305, 1, Q::TeamLv, "1"}, {12, 1, Q::TeamLv, "1"}, {140, 1, Q::TeamLv, "1"}});
    std::vector<QuestionData> list{QuestionData(305), QuestionData(12), QuestionData(140)};
    // CompareTo gives a three-way result; testing it for less than zero yields the strict ordering
    // std::sort needs.
    std::sort(list.begin(), list.end(), [](const QuestionData& a, const QuestionData& b) { return a.CompareTo(b) < 0; });
    EXPECT_EQ(list[0].id, 12);
    EXPECT_EQ(list[1].id, 140);
    EXPECT_EQ(list[2].id, 305);
}

TEST_F(QuestRecordTest, AnUnknownQuestIsAMainQuestWithTargetOne) {
    // The empty table leaves id 77 without a row, so what follows are the record's defaults.
    Quests({});
    QuestionData unknown(77);
    EXPECT_EQ(unknown.type, QuestionType::Main);
    EXPECT_EQ(unknown.AllNum, 1);
    EXPECT_TRUE(unknown.itemList.empty());
}

} // namespace
} // namespace Devozaz::test
