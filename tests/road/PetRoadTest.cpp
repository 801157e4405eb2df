// The pets the player owns, as the programs run them: at each entry to the world the client asks
// for the pet list, and the road's owned pet, bound to the role's own hero, lends that hero its
// guard. The road answers the first entry with an empty list and the next with its pet: the main
// screen's fight power of the second entry is the higher.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class PetRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json& game = scenario["game"];
        const json owned = game["replies"]["10300"];
        const json none = json::array({json::object({{"id", 20300}, {"fields", json::array({Field("short", 0)})}})});
        game["turns"]["10300"] = json::array({none, owned});
    }
    // Enters the world with the login steps, waits for the city to settle and returns the main
    // screen's fight power.
    std::string EnterAndReadFightPower(const std::vector<std::string>& login, const std::string& name) {
        const fs::path script = work / (name + ".txt"), tree = work / (name + "-tree.txt");
        {
            std::ofstream out(script);
            for (const std::string& step : login) out << step << "\n";
            out << "frames 60\ndump-tree " << tree.string() << "\n";
        }
        StartClient({"--frames", "5400", "--until", "Main", "--script", script.string()}, name + ".err");
        EXPECT_EQ(client->Wait(90s), 0) << client->Errors();
        const std::string log = ReadFile(work / (name + ".err"));
        EXPECT_EQ(log.find("pet list:"), std::string::npos) << "the road's list reads whole";
        EXPECT_EQ(log.find("message 20300"), std::string::npos);
        const std::string line = LineOf(ReadFile(tree), FightNum);
        return line.substr(line.rfind('\t') + 1);
    }

    static constexpr const char* FightNum = "UI Root/Camera/MainPanel/RootTopLeft/FightNum";
};

TEST_F(PetRoadTest, TheOwnedPetBoundToTheRolesHeroRaisesItsFightPower) {
    const std::string without = EnterAndReadFightPower(LoginSteps("road-first.txt"), "first");
    const std::string with = EnterAndReadFightPower(LoginSteps("road-campaign-after-road-first.txt"), "again");
    ASSERT_FALSE(without.empty());
    ASSERT_FALSE(with.empty());
    EXPECT_GT(std::stoll(with), std::stoll(without));
    std::vector<std::string> asked;
    for (const auto& [id, body] : Frames())
        if (id == 10300) asked.push_back(body);
    EXPECT_EQ(asked, (std::vector<std::string>{"", ""})) << "one empty request at each entry";
}

} // namespace
