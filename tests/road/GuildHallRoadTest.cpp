// The guild hall as a member walks it by clicks (tests/road/road-guild-hall.txt) on the hall's
// scenario (tools/sandbox/scenarios/guild-member.json and guild-hall.json merged over the road's):
// the hall and its characters, the notice, a building levelled, a prayer, a task redrawn, taken
// and committed, the pet fed and its task rewards, and the pet fought in the real battle, after
// which the hall reopens into the pet panel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/road/GuildRoadFixture.h"

namespace {

using namespace roadtest;

class GuildHallRoadTest : public GuildScriptRoadTest {
protected:
    // No refusals are merged in here, so each request is answered by the hall's scenario; the
    // refusal test below starts from the same two files, which makes the numbers of both tests
    // comparable.
    std::vector<std::string> Scenarios() const override { return {"guild-member.json", "guild-hall.json"}; }
};

TEST_F(GuildHallRoadTest, EachCharacterOfTheHallByClicks) {
    const std::string log = RunAfterFirst("tests/road/road-guild-hall.txt");
    // Ends the test when the run itself failed, since the checks below read dumps that such a run
    // may not have written.
    ASSERT_FALSE(HasFailure());
    const std::string root = "UI Root/Camera/MeetMainPanel/";

    const std::string hall = Tree("hall");
    EXPECT_NE(LineOf(hall, root + "Top/titleLabel").find("Tide"), std::string::npos) << LineOf(hall, root + "Top/titleLabel");
    EXPECT_NE(LineOf(hall, root + "Top/levelLabel").find("3"), std::string::npos);
    // The steward, the merchant, the soldier, the pet keeper, the statue and the task envoy, in
    // the traditional Chinese the client shows.
    for (const char* name : {"管家", "商人", "士兵", "寵物師", "神像", "任務使"})
        EXPECT_NE(hall.find(name), std::string::npos) << name;
    // The dots depend on the state at entry: the prayer's and the building's are lit because
    // something can be done there, and 1020 is the counterexample that must stay dark.
    EXPECT_TRUE(Shown(LineOf(hall, root + "Npc/1022/Red"))) << "not prayed today";
    EXPECT_TRUE(Shown(LineOf(hall, root + "Npc/1018/Red"))) << "the funds cover a building";
    EXPECT_FALSE(Shown(LineOf(hall, root + "Npc/1020/Red")));
    EXPECT_TRUE(Shown(LineOf(hall, root + "TopRight/GuildArena"))) << "row 11 is there";
    // A lower bound, as the number of these requests in a whole run is not fixed.
    EXPECT_EQ(Bodies(14020).size() >= 1, true);
    // The notice as sent: the int 7, the length 0x000c = 12, then the twelve bytes of "Sail at
    // dawn".
    EXPECT_EQ(Bodies(14004).front(), "00000007000c5361696c206174206461776e");

    const std::string levelwin = Tree("levelwin");
    // The colour code stands in the label's text ahead of the number, so this checks the cost of
    // 1200 and its green together.
    EXPECT_NE(LineOf(levelwin, root + "LevelWin/p_ui/payLabel").find("[00FF00]1200"), std::string::npos)
        << LineOf(levelwin, root + "LevelWin/p_ui/payLabel");
    const std::string levelled = Tree("levelled");
    // The building goes from Lv.2 to Lv.3 and the funds from 2000 to 2000 - 1200 = 800; the
    // starting values are those the refusal test still finds.
    EXPECT_NE(LineOf(levelled, root + "LevelWin/p_ui/Level").find("Lv.3"), std::string::npos) << LineOf(levelled, root + "LevelWin/p_ui/Level");
    EXPECT_NE(LineOf(levelled, root + "LevelWin/p_ui/MoneyLabel").find("800"), std::string::npos);
    EXPECT_EQ(Bodies(14011), (std::vector<std::string>{"02"}));

    const std::string prayed = Tree("prayed");
    EXPECT_EQ(Bodies(14013), (std::vector<std::string>{"00"}));
    const std::string tasks = Tree("tasks");
    EXPECT_NE(tasks.find("巡邏海岸"), std::string::npos);
    EXPECT_TRUE(Shown(LineOf(tasks, root + "MeetTask/p_ui/taskThree/freeLabel"))) << "the first redraw is free";
    EXPECT_EQ(Bodies(14032).size(), 1u);
    // 0x25c is 2 * 256 + 92 = 604, the number of the task taken; the detail page must then show
    // the task's name.
    EXPECT_EQ(Bodies(14031), (std::vector<std::string>{"0000025c"}));
    const std::string taken = Tree("taken");
    EXPECT_NE(LineOf(taken, root + "MeetTask/p_ui/taskDetail/nameLabel").find("清理港口"), std::string::npos)
        << LineOf(taken, root + "MeetTask/p_ui/taskDetail/nameLabel");
    EXPECT_EQ(Bodies(14033), (std::vector<std::string>{"00000000"}));

    const std::string pet = Tree("pet");
    // The pet is dumped before and after feeding. Until it is fed the petFood page is up, and
    // afterwards petFight replaces it with a percentage of its own.
    EXPECT_NE(LineOf(pet, root + "MeetPet/p_ui/petFood/Percent").find("90.00%"), std::string::npos) << LineOf(pet, root + "MeetPet/p_ui/petFood/Percent");
    // The script has to pray before it visits the pet, or this count would lack what the prayer
    // gave. The search is case-sensitive, and this label writes its colour in small letters,
    // unlike the cost label above.
    EXPECT_NE(LineOf(pet, root + "MeetPet/p_ui/petFood/FoodCountLabel").find("[00ff00]3"), std::string::npos)
        << "the prayer brought the food";
    const std::string fed = Tree("fed");
    EXPECT_TRUE(Shown(LineOf(fed, root + "MeetPet/p_ui/petFight"))) << "the fed pet is fought";
    EXPECT_NE(LineOf(fed, root + "MeetPet/p_ui/petFight/FightPercent").find("80.00%"), std::string::npos)
        << LineOf(fed, root + "MeetPet/p_ui/petFight/FightPercent");
    EXPECT_EQ(Bodies(14021).size(), 1u);
    // Each pet info before the server's answer reports it again.
    ASSERT_FALSE(Bodies(13201).empty()) << "the damage task of 5000 at exactly 5000";
    // 0x2bd is 2 * 256 + 189 = 701, the task reported. A loop over no bodies would pass unnoticed,
    // which is why the list is first required to hold something.
    for (const std::string& body : Bodies(13201)) EXPECT_EQ(body, "000002bd");
    const std::string petTasks = Tree("pettasks");
    EXPECT_TRUE(Shown(LineOf(petTasks, root + "MeetPetTaskReward/p_ui/grid/OneMeetPetTask/buttonGet")));

    EXPECT_EQ(Bodies(14022).size(), 1u);
    const std::string back = Tree("back");
    EXPECT_TRUE(Shown(LineOf(back, root + "MeetPet"))) << "the hall reopens into the pet panel";
    // The bare "refused" already covers the two longer texts; they are listed so that a failure
    // names the reply concerned.
    for (const char* fault : {"guild task state refused", "guild pet refused", "refused", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace

namespace {

using namespace roadtest;

// The hall against a server that refuses each request the hall's clicks send
// (tools/sandbox/scenarios/guild-hall-refusals.json over the hall's scenario): every refusal
// ends its own request and changes nothing.
class GuildHallRefusalsRoadTest : public GuildScriptRoadTest {
protected:
    // The refusals go last, so that their replies replace the hall's while the rest of its state
    // stays.
    std::vector<std::string> Scenarios() const override { return {"guild-member.json", "guild-hall.json", "guild-hall-refusals.json"}; }
};

TEST_F(GuildHallRefusalsRoadTest, EachRefusalChangesNothing) {
    const std::string log = RunAfterFirst("tests/road/road-guild-hall-refusals.txt");
    ASSERT_FALSE(HasFailure());
    const std::string root = "UI Root/Camera/MeetMainPanel/";
    // Exactly one of each: a refused request is not sent again by the client on its own.
    for (int id : {14004, 14011, 14032, 14031, 14021}) EXPECT_EQ(Bodies(id).size(), 1u) << id;
    // The second prayer also shows that a refusal leaves the way open for the same request.
    EXPECT_EQ(Bodies(14013), (std::vector<std::string>{"00", "00"})) << "refused, then made";
    EXPECT_FALSE(Bodies(13201).empty());

    const std::string levelwin = Tree("levelwin");
    // The values from before the levelling: an accepted request would have left Lv.3 and 800, as
    // in the test above.
    EXPECT_NE(LineOf(levelwin, root + "LevelWin/p_ui/Level").find("Lv.2"), std::string::npos) << LineOf(levelwin, root + "LevelWin/p_ui/Level");
    EXPECT_NE(LineOf(levelwin, root + "LevelWin/p_ui/MoneyLabel").find("2000"), std::string::npos)
        << LineOf(levelwin, root + "LevelWin/p_ui/MoneyLabel");
    const std::string pray = Tree("pray");
    EXPECT_TRUE(Shown(LineOf(pray, root + "Npc/1022/Red"))) << "still not prayed";
    const std::string tasks = Tree("tasks");
    // The choice of three stays up; a task taken would be shown on the taskDetail page.
    EXPECT_TRUE(Shown(LineOf(tasks, root + "MeetTask/p_ui/taskThree"))) << "no task taken";
    EXPECT_TRUE(Shown(LineOf(tasks, root + "MeetTask/p_ui/taskThree/freeLabel"))) << "the redraw still free";
    const std::string pet = Tree("pet");
    // Still the percentage from before the feeding, on the petFood page that an accepted feeding
    // would have replaced.
    EXPECT_NE(LineOf(pet, root + "MeetPet/p_ui/petFood/Percent").find("90.00%"), std::string::npos) << LineOf(pet, root + "MeetPet/p_ui/petFood/Percent");
    const std::string petTasks = Tree("pettasks");
    EXPECT_FALSE(Shown(LineOf(petTasks, root + "MeetPetTaskReward/p_ui/grid/OneMeetPetTask/buttonGet"))) << "the report refused";
    // A reply's id is its request's plus 10000, so 24021 answers 14021. The word "refused" is not
    // searched for here, since refusals are what this run is about.
    for (const char* fault : {"read of", "message 30001", "message 24030", "message 24021", "message 23200"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
