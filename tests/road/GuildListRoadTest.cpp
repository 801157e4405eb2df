// The guild list as a player without a guild goes through it, on the guild scenario
// (tools/sandbox/scenarios/guild-list.json, merged over the road's): the main screen's guild
// button, two pages, a search, an application and a founding that hands on to the guild hall.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class GuildListRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json list;
        std::ifstream(Source("tools/sandbox/scenarios/guild-list.json")) >> list;
        scenario.merge_patch(list);
    }
    // The script with each "@name" of its tree dumps made a file of the run's folder.
    fs::path Script(const std::string& relative) {
        std::ifstream in(Source(relative));
        const fs::path out = work / "guild.txt";
        std::ofstream o(out);
        for (std::string line; std::getline(in, line);) {
            if (const size_t at = line.find(" @"); line.rfind("dump-tree", 0) == 0 && at != std::string::npos)
                line = "dump-tree " + (work / (line.substr(at + 2) + "-tree.txt")).string();
            o << line << "\n";
        }
        return out;
    }
    std::string Tree(const std::string& name) { return ReadFile(work / (name + "-tree.txt")); }
};

TEST_F(GuildListRoadTest, PagesSearchApplicationAndFoundingReachTheHall) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = Frames().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script",
                 Script("tests/road/road-guild-after-road-first.txt").string()},
                "guild.err");
    const int exit = client->Wait(280s);
    const std::string log = ReadFile(work / "guild.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    std::vector<std::pair<int, std::string>> asked;
    for (const auto& [id, body] : Frames())
        if (id == 14000 || id == 14006 || id == 14002 || id == 14001) asked.emplace_back(id, body);
    (void)before;
    const std::vector<std::pair<int, std::string>> expected = {
        {14000, "00010009"}, {14000, "00090011"}, {14006, "000452656566"}, {14002, "0000002801"}, {14001, "0005436f72616c"}};
    EXPECT_EQ(asked, expected);

    const std::string list = Tree("list");
    EXPECT_NE(LineOf(list, "UI Root/Camera/MeetPanel/MeetList/Scroll/Grid/MeetListItem3/PeopleLabel").find("[FF0000]25/25"), std::string::npos)
        << LineOf(list, "UI Root/Camera/MeetPanel/MeetList/Scroll/Grid/MeetListItem3/PeopleLabel");
    EXPECT_NE(LineOf(list, "UI Root/Camera/MeetPanel/MeetList/Detail/NameLabel").find("Lead 1"), std::string::npos);
    EXPECT_EQ(LineOf(list, "UI Root/Camera/MeetPanel/MeetList/Scroll/Grid/MeetListItem9"), "") << "one page so far";
    const std::string applied = Tree("applied");
    EXPECT_NE(LineOf(applied, "UI Root/Camera/MeetPanel/MeetList/XBtn").find("\t1\t"), std::string::npos) << "in the search's results";
    EXPECT_EQ(LineOf(applied, "UI Root/Camera/MeetPanel/MeetList/Scroll/Grid/MeetListItem1"), "") << "the search replaced the rows";
    const std::string create = Tree("create");
    EXPECT_NE(LineOf(create, "UI Root/Camera/MeetPanel/CreateMeet/p_ui/money").find("x 200"), std::string::npos)
        << LineOf(create, "UI Root/Camera/MeetPanel/CreateMeet/p_ui/money");
    EXPECT_NE(log.find("not built: RootMeetMain.ButtonOpen"), std::string::npos) << "the hall's stand-in";
    for (const char* fault : {"guild list refused", "guild info refused", "message 24000", "message 30001", "read of"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
