// The hero collection, the look panel, the recommended line-ups, rebirth, the assistant heroes,
// awakening and the hero trial as the programs play them, after the first road. What each window
// shows is read from the tree files the scripts write, what the server heard from its frame log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class HeroFeaturesRoadTest : public ProgramRoadTest {
protected:
    // The first road, then the script; the client's log. The stand-ins replaced here are not met.
    std::string Play(const std::string& script) {
        StartClient({"--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()}, "first.err");
        EXPECT_EQ(client->Wait(180s), 0) << client->Errors();
        StartClient({"--frames", "100000", "--until", "Main", "--script", Script(script).string()}, "second.err");
        const int exit = client->Wait(240s);
        const std::string log = ReadFile(work / "second.err");
        EXPECT_EQ(exit, 0) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
        for (const char* fault : {"not built: GameUIHeroList", "not built: GameUILookHero", "not built: HeroTrialPanel",
                                  "not built: Rebirth", "not built: AssistantHeroPanel", "not built: HeroAwakening", "does not read"})
            EXPECT_EQ(log.find(fault), std::string::npos) << fault;
        return log;
    }
};

TEST_F(HeroFeaturesRoadTest, TheCollectionRecruitsAndTheLookPanelShowsAnUnownedHero) {
    Play("road-collection-after-road-first.txt");
    const std::string open = Tree("collection-open.txt");
    ASSERT_FALSE(open.empty());
    const char* list = "HeroListPanel/Scroll/Table/";
    // The role's own hero owned; the hero whose 30 fragments the bag holds leads the others.
    EXPECT_EQ(Active(open, std::string(list) + "Have/0"), "1");
    EXPECT_EQ(Active(open, std::string(list) + "Have/1"), "");
    EXPECT_EQ(Active(open, std::string(list) + "Line"), "1");
    EXPECT_EQ(Active(open, std::string(list) + "NoHave/0/ButtonGet"), "1");
    EXPECT_EQ(Active(open, std::string(list) + "NoHave/1/RootInfo"), "1");
    EXPECT_EQ(Text(open, std::string(list) + "NoHave/1/RootInfo/Info"), "[FE6464]20/50") << "the bag's 20 of 50";
    // Country 4 lists its two heroes, both unowned.
    const std::string qun = Tree("collection-qun.txt");
    EXPECT_EQ(Active(qun, std::string(list) + "Have/0"), "0");
    EXPECT_EQ(Active(qun, std::string(list) + "NoHave/1"), "1");
    EXPECT_EQ(Active(qun, std::string(list) + "NoHave/2"), "0");
    const std::string look = Tree("look-open.txt");
    EXPECT_EQ(Active(look, "LookHeroPanel"), "1");
    EXPECT_EQ(Active(look, "HeroListPanel"), "1") << "the collection stays open under the look panel";
    EXPECT_EQ(Active(look, "LookHeroPanel/Scroll/RootTeam/0"), "1") << "a bond row";
    // The recruit: 10102 with hero 10004; the new hero shown; its fragments gone, the hero owned.
    EXPECT_EQ(Asked(10102), (std::vector<std::string>{"00002714"}));
    EXPECT_EQ(Active(Tree("collection-result.txt"), "HeroResult"), "1");
    const std::string recruited = Tree("collection-recruited.txt");
    EXPECT_EQ(Active(recruited, std::string(list) + "Have/1"), "1");
    EXPECT_EQ(Active(recruited, std::string(list) + "NoHave/0/ButtonGet"), "0") << "no other hero has all its fragments";
}

TEST_F(HeroFeaturesRoadTest, AnAssistantIsTakenOffAndWornAgain) {
    Play("road-assistant-after-road-first.txt");
    const std::string open = Tree("assistant-open.txt");
    ASSERT_FALSE(open.empty());
    // Star 2: slot 1 open and filled by hero 10004, slot 2 locked (row 223 asks 3).
    EXPECT_EQ(Active(open, "AssistantHeroPanel/Down/One/Have"), "1");
    EXPECT_EQ(Active(open, "AssistantHeroPanel/Down/Two/NoHave"), "1");
    EXPECT_EQ(Text(open, "AssistantHeroPanel/Down/Two/NoHave/Label"), "更高星級開放");
    // A share of 1000/10000 + 1 x 500/10000: 15 percent.
    EXPECT_EQ(Text(open, "AssistantHeroPanel/Down/One/Have/Label1"), "提供15%基礎屬性");
    EXPECT_EQ(Active(open, "AssistantHeroPanel/Right/0"), "") << "the serving assistant is in no list";
    EXPECT_EQ(Active(Tree("assistant-popup.txt"), "AssistantHeroPanel/ItemInfo"), "1");
    const std::string unworn = Tree("assistant-unworn.txt");
    EXPECT_EQ(Active(unworn, "AssistantHeroPanel/Down/One/NoHave"), "1");
    EXPECT_EQ(Active(unworn, "AssistantHeroPanel/Right/0"), "1");
    EXPECT_EQ(Active(Tree("assistant-worn.txt"), "AssistantHeroPanel/Down/One/Have"), "1");
    EXPECT_EQ(Active(Tree("assistant-worn.txt"), "AssistantHeroPanel/Right/0"), "0");
    // The own hero's template is the role's: the slot and the assistant after it.
    const std::vector<std::string> off = Asked(29061), on = Asked(29060);
    ASSERT_EQ(off.size(), 1u);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(off[0].substr(8), "00000001");
    EXPECT_EQ(on[0].substr(0, 8), off[0].substr(0, 8));
    EXPECT_EQ(on[0].substr(8), "0000000100002714");
}

TEST_F(HeroFeaturesRoadTest, ATrialLevelIsFoughtInTheRealBattleAndItsChestClaimed) {
    Play("road-trial-after-road-first.txt");
    const std::string open = Tree("trial-open.txt");
    ASSERT_FALSE(open.empty());
    // The own hero first (two levels cleared, both chests opened), the heroes not owned after.
    EXPECT_EQ(Active(open, "HeroTrialPanel/Grid/10001/Star"), "1");
    EXPECT_EQ(Active(open, "HeroTrialPanel/Grid/10001/Red"), "0");
    EXPECT_EQ(Active(open, "HeroTrialPanel/Grid/10002/Lock"), "1");
    EXPECT_EQ(Active(open, "HeroTrialPanel/Boxes/0/1"), "1") << "chest 1 opened";
    EXPECT_EQ(Active(open, "HeroTrialPanel/Boxes/2/0"), "1") << "chest 3 closed";
    EXPECT_EQ(Active(open, "HeroTrialPanel/Down/ButtonGo/warn"), "0");
    // Level 4 asks 8 stars: the second moon.
    EXPECT_EQ(Text(open, "HeroTrialPanel/Boxes/3/star"), "2");
    EXPECT_EQ(Active(Tree("trial-unowned.txt"), "HeroTrialPanel/Down/Part"), "1");
    // The fight: hero 10001 and the line-up's six slots and pet.
    const std::vector<std::string> fight = Asked(12041);
    ASSERT_EQ(fight.size(), 1u);
    EXPECT_EQ(fight[0].size(), 8u * 8u);
    EXPECT_EQ(fight[0].substr(0, 8), "00002711");
    const std::string won = Tree("trial-won.txt");
    EXPECT_EQ(Active(won, "HeroTrialPanel"), "1") << "the result's OK opens the trial over the battle";
    EXPECT_EQ(Active(won, "HeroTrialPanel/Grid/10001/Red"), "1") << "three cleared, two claimed";
    EXPECT_EQ(Asked(12042), (std::vector<std::string>{"0000271103"}));
    const std::string chest = Tree("trial-chest.txt");
    EXPECT_EQ(Active(chest, "HeroTrialPanel/Boxes/2/1"), "1");
    EXPECT_EQ(Active(chest, "HeroTrialPanel/Grid/10001/Red"), "0");
}

TEST_F(HeroFeaturesRoadTest, AStrengthenedPieceIsPreviewedAndReborn) {
    Play("road-rebirth-after-road-first.txt");
    const std::string open = Tree("rebirth-open.txt");
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(Text(open, "RebirthPanel/Cost"), "消耗：1000銀兩") << "row 201's hero cost";
    EXPECT_EQ(Active(Tree("rebirth-heroes.txt"), "RebirthPanel/SelectPanel/Grid/0"), "") << "the own hero is never a candidate";
    const std::string pieces = Tree("rebirth-pieces.txt");
    EXPECT_EQ(Active(pieces, "RebirthPanel/SelectPanel/Grid/0/Item"), "1");
    EXPECT_EQ(Active(pieces, "RebirthPanel/SelectPanel/Grid/1"), "") << "one piece strengthened";
    EXPECT_NE(Text(pieces, "RebirthPanel/SelectPanel/Grid/0/smLabel").find("穿戴中"), std::string::npos) << "its wearer named";
    EXPECT_EQ(Active(Tree("rebirth-chosen.txt"), "RebirthPanel/ShowItem"), "1");
    // The preview lists the item before the resource.
    const std::string preview = Tree("rebirth-preview.txt");
    EXPECT_EQ(Active(preview, "RebirthPanel/RebirthLook/Scroll/Grid/1"), "1");
    EXPECT_EQ(Active(preview, "RebirthPanel/RebirthLook/Scroll/Grid/2"), "");
    EXPECT_EQ(Asked(11007), (std::vector<std::string>{"00001b63"}));
    EXPECT_EQ(Asked(11010), (std::vector<std::string>{"00001b63"}));
    EXPECT_EQ(Active(Tree("rebirth-done.txt"), "RebirthPanel/AddBtn"), "1");
    EXPECT_EQ(Text(Tree("rebirth-pet.txt"), "RebirthPanel/Cost"), "消耗：3000銀兩");
    for (int id : {12043, 12044}) EXPECT_TRUE(Asked(id).empty()) << id;
}

TEST_F(HeroFeaturesRoadTest, TheRecommendedLineUpsOpenOnTheFirstCountry) {
    Play("tests/road/road-recommend.txt");
    const std::string open = Tree("recommend-open.txt");
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(Text(open, "RecommendTeamPanel/Scroll/Grid/0/tittle"), "Iron wall");
    EXPECT_EQ(Active(open, "RecommendTeamPanel/Scroll/Grid/1"), "1");
    const std::string wu = Tree("recommend-wu.txt");
    EXPECT_EQ(Text(wu, "RecommendTeamPanel/Scroll/Grid/0/tittle"), "River fleet");
    EXPECT_EQ(Active(wu, "RecommendTeamPanel/Scroll/Grid/1"), "0");
}

// The hero list of this scenario: the role's own hero at level 50 and star 3, wearing the
// road's weapon and coat, and hero 10002 owned at level 10 with 50 experience and two stars.
json HeroList() {
    json f = json::array({Field("byte", 2)});
    struct Entry {
        int rid, level, exp, star, weapon, body, stone, trial;
    };
    for (const Entry& e : {Entry{10001, 50, 20, 3, 7011, 7012, 300001, 2}, Entry{10002, 10, 50, 2, 0, 0, 0, 0}}) {
        for (json x : {Field("int", e.rid), Field("byte", e.level), Field("int", e.exp), Field("byte", e.star), Field("byte", 0)})
            f.push_back(x);
        for (int skill : {1, 1, 1, 1}) f.push_back(Field("int", skill));
        for (int fid : {e.weapon, e.body, 0, 0, 0, 0}) f.push_back(Field("int", fid));
        f.push_back(Field("byte", e.stone ? 1 : 0));
        if (e.stone) {
            f.push_back(Field("byte", 1));
            f.push_back(Field("int", e.stone));
        }
        f.push_back(Field("byte", e.trial));
        f.push_back(Field("byte", 0));
        for (int i = 0; i < 4; ++i) f.push_back(Field("int", 0));
    }
    return json::array({json{{"id", 20003}, {"fields", f}}});
}

class AwakenRoadTest : public HeroFeaturesRoadTest {
protected:
    void EditScenario(json& scenario) override { scenario["game"]["replies"]["10006"] = HeroList(); }
};

TEST_F(AwakenRoadTest, TheOwnHeroAwakensAndAnotherHeroIsReborn) {
    Play("tests/road/road-awaken.txt");
    const std::string open = Tree("awaken-open.txt");
    ASSERT_FALSE(open.empty());
    // Both heroes can awaken; the own hero stands first and is focused.
    EXPECT_EQ(Active(open, "HeroAwakeningPanel/Grid/10001"), "1");
    EXPECT_EQ(Active(open, "HeroAwakeningPanel/Grid/10002"), "1");
    EXPECT_EQ(Text(open, "HeroAwakeningPanel/Root/StarLabel").substr(0, 8), "[00FF00]");
    EXPECT_EQ(Text(open, "HeroAwakeningPanel/Root/ItemGrid/0/Num"), "[00FF00]3/1[-]");
    EXPECT_EQ(Asked(10104), (std::vector<std::string>{"00002711"}));
    const std::string result = Tree("awaken-result.txt");
    EXPECT_EQ(Active(result, "HeroUpPanel"), "1");
    EXPECT_EQ(Text(result, "HeroUpPanel/Title/Label"), "覺醒成功") << "the popup in awakening mode";
    // The step's one piece spent; the next step asks star 4, which the hero lacks.
    const std::string after = Tree("awaken-after.txt");
    EXPECT_EQ(Text(after, "HeroAwakeningPanel/Root/ItemGrid/0/Num"), "[00FF00]2/2[-]");
    EXPECT_EQ(Text(after, "HeroAwakeningPanel/Root/StarLabel").substr(0, 8), "[FF0000]");
    // Rebirth: hero 10002 is the one candidate; after it, no hero is.
    EXPECT_EQ(Active(Tree("reborn-heroes.txt"), "RebirthPanel/SelectPanel/Grid/0/Head"), "1");
    EXPECT_EQ(Active(Tree("reborn-heroes.txt"), "RebirthPanel/SelectPanel/Grid/1"), "");
    EXPECT_EQ(Asked(12044), (std::vector<std::string>{"00002712"}));
    EXPECT_EQ(Asked(12043), (std::vector<std::string>{"00002712"}));
    EXPECT_EQ(Active(Tree("reborn-after.txt"), "RebirthPanel/SelectPanel/Grid/0"), "0") << "level 1, star 1, no experience";
}

} // namespace
