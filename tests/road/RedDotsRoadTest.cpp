// The seven-day event's dot and the guild dot as the programs play them, read from the widget
// tree in the city. The seven-day dot counts only the days that have come: on day 2 with nothing
// left on days 1 and 2 it stays out whatever the later days hold, while the road's own day 1 with
// everything left lights it. A guild leader who has prayed today and has no applicant waiting
// still sees the guild dot: the guild shop has not been seen today.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr const char* Grid = "UI Root/Camera/MainPanel/RootTopLeft/Grid2/";

// The scenario is edited while the fixture sets up: each road is a fixture of its own.
class RedDotsRoadTest : public ProgramRoadTest {
protected:
    RedDotsRoadTest(bool laterDaysOnly, bool guildLeader) : laterDaysOnly(laterDaysOnly), guildLeader(guildLeader) {}

    void EditScenario(json& scenario) override {
        json& replies = scenario["game"]["replies"];
        if (laterDaysOnly) {
            // Day 2; days 1 and 2 with nothing left, days 3 to 7 with a purchase and a gift; the end.
            json seven = json::array({Field("byte", 2)});
            for (int d = 1; d <= 7; ++d)
                for (int k = 0; k < 2; ++k) seven.push_back(Field("byte", d >= 3 ? 1 : 0));
            seven.push_back(json::object({{"long", int64_t{1767225600000}}}));
            replies["16020"] = json::array({json{{"id", 26020}, {"fields", seven}}});
        }
        if (guildLeader) {
            json member;
            std::ifstream(Source("tools/sandbox/scenarios/guild-member.json")) >> member;
            scenario.merge_patch(member);
            // The guild's day: prayed (the byte after the funds); no applicant waiting.
            json& guild = replies["14003"][0]["fields"];
            for (size_t i = 0; i + 1 < guild.size(); ++i)
                if (guild[i] == json::object({{"int", 880}})) guild[i + 1] = Field("byte", 1);
            replies["14009"] = json::array({json{{"id", 24004}, {"fields", json::array({Field("short", 0)})}}});
        }
    }

    // Logs in, waits in the city and returns the widget tree there.
    std::string CityTree(const std::string& name) {
        const CityVisit city = VisitCity(name);
        log = city.log;
        for (const char* fault : {"seven-day state reply cut short", "guild info refused", "guild applicants refused", "message 26020",
                                  "message 24003", "message 24004"})
            EXPECT_EQ(log.find(fault), std::string::npos) << fault;
        return city.tree;
    }
    // Whether the widget at that path under the main screen is active.
    static bool Shown(const std::string& dump, const std::string& path) {
        const std::string line = LineOf(dump, path);
        EXPECT_NE(line, "") << path << "\n" << dump.substr(0, 2000);
        return line.substr(0, path.size() + 3) == path + "\t1\t";
    }
    static std::string GuildDot(const std::string& dump) {
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);)
            if (line.find("/gonghui/Red\t") != std::string::npos) return line.substr(0, line.find('\t'));
        return {};
    }

    const bool laterDaysOnly;
    const bool guildLeader;
    std::string log;
};

class SevenDayDotRoadTest : public RedDotsRoadTest {
protected:
    SevenDayDotRoadTest() : RedDotsRoadTest(true, false) {}
};

class GuildLeaderDotsRoadTest : public RedDotsRoadTest {
protected:
    GuildLeaderDotsRoadTest() : RedDotsRoadTest(false, true) {}
};

TEST_F(SevenDayDotRoadTest, OnDayTwoTheSevenDayDotIgnoresTheDaysToCome) {
    const std::string dump = CityTree("later");
    EXPECT_TRUE(Shown(dump, std::string(Grid) + "kaifuhuodong")) << "the event runs";
    EXPECT_FALSE(Shown(dump, std::string(Grid) + "kaifuhuodong/Red")) << "days 3 to 7 have not come";
}

TEST_F(GuildLeaderDotsRoadTest, ALeaderWhoPrayedWithNoApplicantSeesTheGuildDotAndTheFirstDaysDot) {
    const std::string dump = CityTree("leader");
    int applicantAsks = 0;
    for (const auto& [id, body] : Frames()) applicantAsks += id == 14009 ? 1 : 0;
    EXPECT_EQ(applicantAsks, 1) << "the leader asks for applicants, and none wait";
    const std::string dot = GuildDot(dump);
    ASSERT_NE(dot, "") << dump.substr(0, 2000);
    EXPECT_TRUE(Shown(dump, dot)) << "the guild shop is not seen today";
    EXPECT_TRUE(Shown(dump, std::string(Grid) + "kaifuhuodong/Red")) << "day 1 has a purchase and a gift left";
}

} // namespace
