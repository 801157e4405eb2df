// The top arena and the holy relics as the programs run them, for the sandbox's veteran account,
// each stage from its scenario merged over the road's (tools/sandbox/scenarios/top-arena*.json,
// holy.json): the ranked page, a challenge replayed, the window back in the battle scene and a
// milestone claimed; the knock-out with a bet refused and placed and a pair watched; a round's
// game replayed; the relics combined, plundered in one battle and in a series of three, and the
// records. The scripts' tree dumps show the pages, the watch panel and the relic views.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

// Runs one script per test against a scenario made by merging a patch file over the road's own,
// then checks the requests sent and the widget trees dumped. The derived fixtures differ only in
// the patch they name, which must be set before this fixture's SetUp. Play starts the client,
// waits for a clean exit and searches its log for faults. Line finds a widget's row in a dump, and
// Text and Active read their answers from that row. Paths here may start at any widget, so the
// tests leave out the root and the camera.
class TopArenaRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json patch;
        // A file that is missing or is not valid JSON makes the parse throw, so a wrong name fails
        // the test and does not quietly leave the road's scenario in place.
        std::ifstream(Source("tools/sandbox/scenarios/" + scenarioFile)) >> patch;
        // A merge patch joins objects key by key but replaces arrays whole. The resources below
        // must therefore be looked up after it, or a patched reply would lose the added row.
        scenario.merge_patch(patch);
        // The resources at the world's entry carry 50 energy, enough for four plunders.
        json& resources = scenario["game"]["replies"]["10008"][0]["fields"];
        // The first field is the number of rows that follow, so it has to grow by one together
        // with the four fields appended below. Without that the reader would not expect the new
        // row.
        resources[0]["byte"] = resources[0]["byte"].get<int>() + 1;
        for (json f : {json{{"byte", 4}}, json{{"int", 50}}, json{{"int", 0}}, json{{"byte", 0}}}) resources.push_back(f);
    }
    // The log is named after the script, as in road-holy.txt.err. The exit code is a fatal check,
    // so the search for faults runs only after a finished run.
    void Play(const std::string& script) {
        StartClient({"--unpaced", "--frames", "60000", "--until", "Main", "--script", Script("tests/road/" + script).string()},
                    script + ".err");
        ASSERT_EQ(client->Wait(240s), 0) << client->Errors();
        const std::string log = ReadFile(work / (script + ".err"));
        for (const char* fault : {"handlers of message", "read of", "not built: TopArenaPanel", "not built: HolyPanel", "refused, the",
                                  "do not read", "cut short", "no top arena window", "no relic window"})
            if (const size_t at = log.find(fault); at != std::string::npos) {
                // Does not stop the loop, so every fault found is reported. The text starts at the
                // beginning of the fault's line; on the first line rfind gives npos, and adding 1
                // wraps it to 0.
                ADD_FAILURE() << fault << ": " << log.substr(log.rfind('\n', at) + 1, 300);
            }
    }
    // Splits the first row that matches into path, active flag, kind and text. The tab after the
    // path keeps "TopArenaPanel/0" from matching "TopArenaPanel/0/Rank", and the slash test keeps
    // it from matching the tail of a longer widget name. An empty result means that no row
    // matched.
    static std::vector<std::string> Line(const std::string& dump, const std::string& path) {
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(path + "\t");
            if (at == std::string::npos || (at != 0 && line[at - 1] != '/')) continue;
            std::vector<std::string> parts;
            std::istringstream fields(line.substr(at));
            for (std::string f; std::getline(fields, f, '\t');) parts.push_back(f);
            return parts;
        }
        return {};
    }
    // Gives "?" for a widget that is not in the dump and "" for one without text. An empty last
    // field yields no part, so a label with no text has three parts and not four.
    static std::string Text(const std::string& dump, const std::string& path) {
        std::vector<std::string> parts = Line(dump, path);
        return parts.size() > 3 ? parts[3] : parts.empty() ? "?" : "";
    }
    // A widget missing from the dump counts as inactive, so EXPECT_FALSE holds for both hidden and
    // absent ones.
    static bool Active(const std::string& dump, const std::string& path) {
        std::vector<std::string> parts = Line(dump, path);
        return parts.size() > 1 && parts[1] == "1";
    }

    // Read by EditScenario. A derived fixture sets it before it calls TopArenaRoadTest::SetUp;
    // later would be too late to change the scenario.
    std::string scenarioFile = "top-arena.json";
};

TEST_F(TopArenaRoadTest, TheRankedStageChallengeReplayAndMilestone) {
    ASSERT_NO_FATAL_FAILURE(Play("road-top-arena.txt"));
    const std::vector<std::string> fights = Asked(18610);
    ASSERT_EQ(fights.size(), 1u);
    // Bodies are hex, two digits a byte: six heroes and the pet at 4 bytes each and 1 byte for the
    // opponent make 29 bytes, or 58 digits.
    EXPECT_EQ(fights[0].size(), 2u * (6 * 4 + 4 + 1)) << "six heroes, the pet and the opponent";
    EXPECT_EQ(fights[0].substr(fights[0].size() - 2), "00") << "the first opponent";
    // One request with an empty body, which differs from an empty list, meaning no request at all.
    EXPECT_EQ(Asked(18612), (std::vector<std::string>{""}));
    EXPECT_GE(Asked(18600).size(), 4u) << "at login, at the button, at the result's exit and after the claim";

    const std::string ranked = Tree("top-arena-ranked.txt");
    EXPECT_TRUE(Active(ranked, "TopArenaPanel/0"));
    EXPECT_FALSE(Active(ranked, "TopArenaPanel/1"));
    EXPECT_EQ(Text(ranked, "TopArenaPanel/0/Rank"), "12");
    EXPECT_EQ(Text(ranked, "TopArenaPanel/0/Num"), "150");
    EXPECT_EQ(Text(ranked, "TopArenaPanel/0/Change"), "3/5");
    EXPECT_EQ(Text(ranked, "TopArenaPanel/0/Defyer/0/Label"), "Rival [FFD000]S.3");
    EXPECT_EQ(Text(ranked, "TopArenaPanel/0/Defyer/1/Power"), "950");
    EXPECT_EQ(Text(ranked, "TopArenaPanel/0/Reward/1/Label"), "300");
    // The second reward's label is 300, so 320 points reach the first two rewards but not the
    // third, which must still show its lock.
    EXPECT_TRUE(Active(ranked, "TopArenaPanel/0/Reward/0/have")) << "320 highest points pass 100 and 300";
    EXPECT_TRUE(Active(ranked, "TopArenaPanel/0/Reward/1/have"));
    EXPECT_TRUE(Active(ranked, "TopArenaPanel/0/Reward/2/lock"));

    const std::string claimed = Tree("top-arena-claimed.txt");
    EXPECT_TRUE(Active(claimed, "TopArenaPanel/0"));
}

// The knock-out stage open for bets. The file name is set first because the base SetUp prepares
// the scenario from it.
class TopArenaBetsRoadTest : public TopArenaRoadTest {
protected:
    void SetUp() override {
        scenarioFile = "top-arena-bets.json";
        TopArenaRoadTest::SetUp();
    }
};

TEST_F(TopArenaBetsRoadTest, ABetRefusedThenPlacedAndAPairWatched) {
    ASSERT_NO_FATAL_FAILURE(Play("road-top-arena-bets.txt"));
    // The refusal must leave the choice as it was: the second try sends the same body as the
    // first.
    EXPECT_EQ(Asked(18631), (std::vector<std::string>{"0001", "0001"})) << "refused, then taken";
    EXPECT_EQ(Asked(18630), (std::vector<std::string>{"01"}));

    const std::string bets = Tree("top-arena-bets.txt");
    EXPECT_TRUE(Active(bets, "TopArenaPanel/1"));
    EXPECT_EQ(Text(bets, "TopArenaPanel/1/Grid/0/Name1"), "North0 [FFD000]S.1");
    EXPECT_EQ(Text(bets, "TopArenaPanel/1/Grid/3/Power2"), "1032");
    for (const char* tab : {"0", "1", "2", "3"}) EXPECT_TRUE(Active(bets, std::string("TopArenaPanel/1/Tabs/") + tab));
    // Pairs count from 0, so 3 is the last on the page and a row 4 must be hidden or absent.
    EXPECT_FALSE(Active(bets, "TopArenaPanel/1/Grid/4")) << "four pairs a page";

    const std::string watch = Tree("top-arena-watch.txt");
    EXPECT_TRUE(Active(watch, "TopArenaPanel/VsInfo"));
    EXPECT_EQ(Text(watch, "TopArenaPanel/VsInfo/Team1/Power0"), "2000");
    EXPECT_EQ(Text(watch, "TopArenaPanel/VsInfo/Team2/Power5"), "2500");
    EXPECT_TRUE(Active(watch, "TopArenaPanel/VsInfo/Team1/Unit0/6")) << "the first line-up's pet";
    EXPECT_FALSE(Active(watch, "TopArenaPanel/VsInfo/Team1/Unit0/1"));
    // While bets are open the panel offers the vote and keeps the result part away.
    EXPECT_TRUE(Active(watch, "TopArenaPanel/VsInfo/1/Vote1"));
    EXPECT_FALSE(Active(watch, "TopArenaPanel/VsInfo/Result"));
    EXPECT_TRUE(Active(watch, "TopArenaPanel/1/Grid/0/Voted1")) << "the bet marked on its pair";
}

// The same knock-out page with games already played, from its own patch file.
class TopArenaGamesRoadTest : public TopArenaRoadTest {
protected:
    void SetUp() override {
        scenarioFile = "top-arena-games.json";
        TopArenaRoadTest::SetUp();
    }
};

TEST_F(TopArenaGamesRoadTest, AWatchedPairsGameIsReplayed) {
    ASSERT_NO_FATAL_FAILURE(Play("road-top-arena-games.txt"));
    EXPECT_EQ(Asked(18630), (std::vector<std::string>{"00"}));
    EXPECT_EQ(Asked(12214), (std::vector<std::string>{"00000007"}));
    const std::string results = Tree("top-arena-results.txt");
    EXPECT_TRUE(Active(results, "TopArenaPanel/1/Grid/0/true"));
    EXPECT_TRUE(Active(results, "TopArenaPanel/1/Grid/1/false"));
    const std::string games = Tree("top-arena-games.txt");
    // A score of 2:1 means three games, in rows 0 to 2, so row 3 must not show.
    EXPECT_EQ(Text(games, "TopArenaPanel/VsInfo/Result/Score"), "2:1");
    EXPECT_FALSE(Active(games, "TopArenaPanel/VsInfo/Result/3"));
}

// Takes over the arena fixture's run and dump helpers for the relic window; only the patch file
// changes.
class HolyRoadTest : public TopArenaRoadTest {
protected:
    void SetUp() override {
        scenarioFile = "holy.json";
        TopArenaRoadTest::SetUp();
    }
};

TEST_F(HolyRoadTest, ARelicCombinedPlunderedOnceAndInASeriesAndTheRecords) {
    ASSERT_NO_FATAL_FAILURE(Play("road-holy.txt"));
    // Hex for 500001, the same number that names the badge's widget in the open dump below; the
    // contract is the next one, 500002.
    EXPECT_EQ(Asked(12301), (std::vector<std::string>{"0007a121"})) << "the badge";
    EXPECT_EQ(Asked(12310), (std::vector<std::string>{"0007a122", "0007a122"})) << "the contract";
    const std::vector<std::string> plunders = Asked(12311);
    ASSERT_EQ(plunders.size(), 2u);
    // Only the first five bytes are compared: a signed 32-bit rival id, then the series flag.
    // fffffffb is -5 in two's complement, which is why the rival's row below is named "-5".
    EXPECT_EQ(plunders[0].substr(0, 10), "fffffffb00") << "the first rival, one battle";
    EXPECT_EQ(plunders[1].substr(0, 10), "0000000601") << "the second, the series";
    // A single request although four battles were fought: the series is not replayed.
    EXPECT_EQ(Asked(12214), (std::vector<std::string>{"00000009"})) << "the one battle's record";
    EXPECT_EQ(Asked(12303), (std::vector<std::string>{""}));

    const std::string open = Tree("holy-open.txt");
    EXPECT_NE(Text(open, "HolyPanel/Picture/Name"), "") << "the badge's name";
    EXPECT_TRUE(Active(open, "HolyPanel/Function/Combin")) << "every fragment of the badge";
    EXPECT_TRUE(Active(open, "HolyPanel/HZ/500001/Red"));
    EXPECT_TRUE(Active(open, "HolyPanel/Function/Record/Red")) << "the notice of a new record";
    EXPECT_EQ(Text(open, "HolyPanel/Picture/Part0/Num"), "1");
    // With no protection running the panel shows its price in place of the time left.
    EXPECT_TRUE(Active(open, "HolyPanel/Protect/Cost"));
    EXPECT_FALSE(Active(open, "HolyPanel/Protect/Time"));
    EXPECT_EQ(Text(open, "HolyPanel/Protect/Cost/Value"), "100");

    const std::string contract = Tree("holy-contract.txt");
    EXPECT_FALSE(Active(contract, "HolyPanel/Function/Combin")) << "one of the contract's two";
    EXPECT_TRUE(Active(contract, "HolyPanel/Picture/Part1/Black"));
    EXPECT_EQ(Text(contract, "HolyPanel/Picture/Part0/Num"), "2");

    const std::string rivals = Tree("holy-rivals.txt");
    EXPECT_EQ(Text(rivals, "HolyPanel/Fight/Grid/-5/Name"), "Raider");
    EXPECT_EQ(Text(rivals, "HolyPanel/Fight/Grid/-5/Lv"), "Lv.20");
    EXPECT_TRUE(Active(rivals, "HolyPanel/Fight/Grid/-5/Low"));
    EXPECT_TRUE(Active(rivals, "HolyPanel/Fight/Grid/6/High"));
    EXPECT_TRUE(Active(rivals, "HolyPanel/Fight/Grid/-5/1"));
    EXPECT_FALSE(Active(rivals, "HolyPanel/Fight/Grid/6/1"));

    const std::string records = Tree("holy-records.txt");
    EXPECT_EQ(Text(records, "HolyPanel/FightRecord/Grid/0/Name"), "Raider");
    EXPECT_TRUE(Active(records, "HolyPanel/FightRecord/Grid/0/Win"));
    EXPECT_TRUE(Active(records, "HolyPanel/FightRecord/Grid/1/Fail"));
    // The same dot was on in the first dump, so opening the records is what turns it off.
    EXPECT_FALSE(Active(records, "HolyPanel/Function/Record/Red")) << "the records clear the dots";
}

} // namespace
