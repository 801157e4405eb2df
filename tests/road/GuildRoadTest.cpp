// The guild as a member plays it: the guild member's scenario (tools/sandbox/scenarios/
// guild-member.json, merged over the road's) enters the world as the leader of a guild with one
// applicant waiting. The guild info names the role among the members with a post that decides
// applications, so the client asks for them and the main screen's guild button shows its dot.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class GuildRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json member;
        std::ifstream(Source("tools/sandbox/scenarios/guild-member.json")) >> member;
        scenario.merge_patch(member);
    }
    // Runs the first road into the city (to the closed advert picture when more steps follow,
    // so that nothing covers the main screen) and returns the widget tree there.
    std::string EnterCity(const std::string& name, const std::vector<std::string>& more = {}) {
        std::vector<std::string> steps = more.empty() ? LoginSteps("road-first.txt") : StepsTo("wait-closed MainPanel/Picture");
        const fs::path tree = work / (name + "-tree.txt");
        steps.push_back("wait-window MainPanel");
        for (const std::string& s : more) steps.push_back(s);
        steps.push_back("frames 30");
        steps.push_back("dump-tree " + tree.string());
        {
            std::ofstream out(work / (name + ".txt"));
            for (const std::string& s : steps) out << s << "\n";
        }
        StartClient({"--frames", "5400", "--until", "Main", "--script", (work / (name + ".txt")).string()}, name + ".err");
        const int exit = client->Wait(120s);
        log = ReadFile(work / (name + ".err"));
        EXPECT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
        return ReadFile(tree);
    }
    // The first road's steps up to and with the line last.
    static std::vector<std::string> StepsTo(const std::string& last) {
        std::ifstream in(Source("assets/scripts/road-first.txt"));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] != '#') out.push_back(line);
            if (line == last) break;
        }
        return out;
    }
    // The guild button's dot line of the dump ("...\t1\t..." when shown).
    static std::string GuildDot(const std::string& dump) {
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);)
            if (line.find("/gonghui/Red\t") != std::string::npos) return line;
        return {};
    }
    static std::string Active(const std::string& line) {
        const size_t tab = line.find('\t');
        return tab == std::string::npos ? "" : line.substr(tab + 1, 1);
    }

    std::string log;
};

TEST_F(GuildRoadTest, ALeaderEnteringWithAnApplicantWaitingSeesTheGuildDot) {
    const std::string dump = EnterCity("member");
    for (const char* fault : {"guild info refused", "guild applicants refused", "message 24003", "message 24004"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    int applicantAsks = 0;
    for (const auto& [id, body] : Frames()) applicantAsks += id == 14009 ? 1 : 0;
    EXPECT_EQ(applicantAsks, 1) << "asked once, at the world's entry";
    const std::string dot = GuildDot(dump);
    ASSERT_NE(dot, "") << dump.substr(0, 2000);
    EXPECT_EQ(Active(dot), "1") << dot;
}

// The cross button: the first press asks the game server for the cross server and keeps the
// address it names; the road names port 0, so the second press keeps the game connection.
TEST_F(GuildRoadTest, TheCrossButtonKeepsTheNamedServerAndStaysWithoutAUsablePort) {
    EnterCity("cross", {"click MainPanel/CrossButton", "frames 60", "click MainPanel/CrossButton", "frames 60"});
    const size_t named = log.find("可以进入跨服服务器 ip=127.0.0.1 port=0");
    EXPECT_NE(named, std::string::npos);
    const size_t skipped = log.find("cross server entry skipped");
    EXPECT_NE(skipped, std::string::npos);
    EXPECT_LT(named, skipped);
    EXPECT_EQ(log.find("message 31001"), std::string::npos);
    int asks = 0;
    for (const auto& [id, body] : Frames()) asks += id == 31001 ? 1 : 0;
    EXPECT_EQ(asks, 1);
}

} // namespace
