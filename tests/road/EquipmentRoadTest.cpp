// The role's own hero wears a sword from the bag, as the programs play it. At each entry to the
// world the client asks for the details of the new sword, and the summon boxes' state. The first
// entry's details say nothing of it, the boxes have no free draw and the hero is bound to no
// building. At the second the sword is strengthened and washed, a free draw is due, and the hero
// is bound to a homeland building that the server's homeland push names: the main screen's fight
// power is the higher and the summon button shows its dot.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr int Sword = 901;        // the sword's instance id
constexpr int SwordRid = 100001;  // an equipment template of the shipped tables
constexpr int RoleHero = 10001;   // the template of the role the road creates
constexpr int Spot = 11;          // the homeland spot the hero is bound to at the second entry

json Frame(int id, const json& fields) { return json::object({{"id", id}, {"fields", fields}}); }

// The hero list: the role's hero at level 5 wearing the sword, bound to a spot or to none.
json HeroList(int spot) {
    json f = json::array({Field("byte", 1), Field("int", RoleHero), Field("byte", 5), Field("int", 20), Field("byte", 2),
                          Field("byte", 0)});
    for (int skill : {3, 2, 2, 1}) f.push_back(Field("int", skill));
    f.push_back(Field("int", Sword));
    for (int part = 1; part < 6; ++part) f.push_back(Field("int", 0));
    for (int v : {0, 0, 0}) f.push_back(Field("byte", v)); // no star stones, trial level, no boxes
    for (int v : {spot, 0, 0, 0}) f.push_back(Field("int", v));
    return json::array({Frame(20003, f)});
}

class EquipmentRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json& game = scenario["game"];
        // The road's two treasure maps (its first two entries) and the sword.
        json bag = game["replies"]["11000"][0];
        bag["fields"].erase(bag["fields"].begin() + 7, bag["fields"].end());
        bag["fields"][0] = Field("short", 3);
        for (const json& f : {Field("int", Sword), Field("int", SwordRid), Field("short", 1)}) bag["fields"].push_back(f);
        // The homeland: the spot holding building 2 at level 3, then wood, stone and the count.
        json homeland = json::array({Field("byte", 1), Field("int", Spot), Field("int", 2), Field("int", 3), Field("int", 0),
                                     Field("byte", 3), Field("int", 0), Field("int", 100), Field("int", 50), Field("int", 0)});
        game["turns"]["11000"] = json::array({json::array({bag}), json::array({bag, Frame(29050, homeland)})});
        game["turns"]["10006"] = json::array({HeroList(0), HeroList(Spot)});
        // The details: none at first, then strengthen level 4 and a wash attack of 500.
        const json strengthened = json::array({Field("byte", 1), Field("int", Sword), Field("short", 1), Field("int", SwordRid),
                                               Field("byte", 4), Field("int", 0), Field("byte", 1), Field("byte", 3),
                                               Field("int", 500), Field("byte", 0)});
        game["turns"]["11001"] = json::array({json::array({Frame(21001, json::array({Field("byte", 0)}))}),
                                              json::array({Frame(21001, strengthened)})});
        // The boxes: no kind at first, then a free single draw due now.
        const json due = json::array({Field("byte", 0), Field("byte", 1), Field("byte", 1), Field("byte", 1), Field("int", 0),
                                      Field("int", 3)});
        game["turns"]["14100"] = json::array({json::array({Frame(24100, json::array({Field("byte", 0), Field("byte", 0)}))}),
                                              json::array({Frame(24100, due)})});
    }
    struct City {
        long long fightPower = 0;
        std::string summonDot; // the dot's line of the widget tree
        std::string log;
    };
    // Enters the world with the login steps, waits for the city to settle and reads the main
    // screen.
    City Enter(const std::vector<std::string>& login, const std::string& name) {
        const fs::path script = work / (name + ".txt"), tree = work / (name + "-tree.txt");
        {
            std::ofstream out(script);
            for (const std::string& step : login) out << step << "\n";
            out << "frames 60\ndump-tree " << tree.string() << "\n";
        }
        StartClient({"--frames", "5400", "--until", "Main", "--script", script.string()}, name + ".err");
        City city;
        EXPECT_EQ(client->Wait(90s), 0) << client->Errors();
        city.log = ReadFile(work / (name + ".err"));
        const std::string dump = ReadFile(tree);
        const std::string line = LineOf(dump, "UI Root/Camera/MainPanel/RootTopLeft/FightNum");
        EXPECT_NE(line, "") << dump.substr(0, 2000);
        if (!line.empty()) city.fightPower = std::stoll(line.substr(line.rfind('\t') + 1));
        city.summonDot = LineOf(dump, SummonDot);
        return city;
    }

    static constexpr const char* SummonDot = "UI Root/Camera/MainPanel/RootBottomRight/Grid/zhaohuan/Red";
};

TEST_F(EquipmentRoadTest, TheStrengthenedSwordAndTheBoundBuildingRaiseTheFightPowerAndADueDrawLightsTheDot) {
    const City first = Enter(LoginSteps("road-first.txt"), "first");
    const City again = Enter(LoginSteps("road-campaign-after-road-first.txt"), "again");
    EXPECT_GT(again.fightPower, first.fightPower);
    EXPECT_EQ(first.summonDot.substr(0, std::string(SummonDot).size() + 3), std::string(SummonDot) + "\t0\t") << first.summonDot;
    EXPECT_EQ(again.summonDot.substr(0, std::string(SummonDot).size() + 3), std::string(SummonDot) + "\t1\t") << again.summonDot;
    for (const City* city : {&first, &again})
        for (const char* fault : {"item details refused", "is not in the bag", "lottery state refused", "message 29050",
                                  "no building point", "error fId"})
            EXPECT_EQ(city->log.find(fault), std::string::npos) << fault;
    EXPECT_NE(first.log.find("item details: item 901 was not answered"), std::string::npos)
        << "a reply that answers none of the ids asked ends the asking";

    std::vector<std::string> asked;
    for (const auto& [id, body] : Frames())
        if (id == 11001) asked.push_back(body);
    EXPECT_EQ(asked, (std::vector<std::string>{"0100000385", "0100000385"})) << "the sword at each entry";
}

} // namespace
