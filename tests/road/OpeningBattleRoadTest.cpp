// The opening show battle of a new role as the programs play it: the game server hears the point
// log of its preparation, the battle scene's entry line, the start report of each wave only after
// that line, the point log of its end and the city's entry line, in that order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class OpeningBattleRoadTest : public ProgramRoadTest {
protected:
    // A frame as the game server read it: the client's text of a 105, the first int of a 10012,
    // the check type of a 12005.
    static std::string Said(int id, const std::string& hex) {
        const std::string body = hex.substr(16);
        if (id == 105) {
            std::string text;
            for (size_t i = 4; i + 1 < body.size(); i += 2)
                text.push_back(static_cast<char>(std::stoi(body.substr(i, 2), nullptr, 16)));
            return "105 " + text;
        }
        if (id == 10012)
            return "10012 " + std::to_string(std::stoul(body.substr(0, 8), nullptr, 16));
        if (id == 12005)
            return "12005 " + std::to_string(std::stoul(body.substr(0, 2), nullptr, 16));
        return {};
    }
};

TEST_F(OpeningBattleRoadTest, TheShowBattlesReportsComeInTheOrderOfItsScenes) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    std::vector<std::string> said;
    bool inBattle = false;
    for (const auto& [id, hex] : FrameLog()) {
        const std::string s = Said(id, hex);
        if (s == "10012 1001")
            inBattle = true;
        if (inBattle && !s.empty())
            said.push_back(s);
        if (s == "105 Entry Main Scene")
            break;
    }
    // The show battle has two waves (the boss comes in the second); each opens with its report.
    const std::vector<std::string> expected{"10012 1001", "105 Entry Battle Scene:Show", "12005 1", "12005 1",
                                            "10012 2001", "105 Entry Main Scene"};
    EXPECT_EQ(said, expected);
}

} // namespace
