// The city war on the main screen: the server pushes the war's window right behind the world's
// entry, and a guild member sees the city-war slot of the event grid while the war runs. The city
// war scenario (tools/sandbox/scenarios/city-war.json) runs it from ten minutes ago; the road's
// own window starts in an hour.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr const char* Slot = "UI Root/Camera/MainPanel/EventGrid/Event1";

class CityWarRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        for (const char* file : {"tools/sandbox/scenarios/guild-member.json", "tools/sandbox/scenarios/city-war.json"}) {
            if (!warRunning && std::string(file).ends_with("city-war.json")) continue;
            json patch;
            std::ifstream(Source(file)) >> patch;
            scenario.merge_patch(patch);
        }
    }
    // The active flag of the city-war slot in the city ("1" shown, "0" hidden).
    std::string SlotInCity(const std::string& name) {
        const CityVisit city = VisitCity(name);
        for (const char* fault : {"message 29038", "message 29040", "not built: GuildSmallCity"})
            EXPECT_EQ(city.log.find(fault), std::string::npos) << fault;
        const std::string line = LineOf(city.tree, Slot);
        EXPECT_NE(line, "") << Slot;
        const size_t tab = line.find('\t');
        return tab == std::string::npos ? "" : line.substr(tab + 1, 1);
    }

    bool warRunning = true;
};

TEST_F(CityWarRoadTest, AGuildMemberSeesTheSlotWhileTheWarRuns) { EXPECT_EQ(SlotInCity("running"), "1"); }

class CityWarAheadRoadTest : public CityWarRoadTest {
protected:
    void SetUp() override {
        warRunning = false;
        CityWarRoadTest::SetUp();
    }
};

TEST_F(CityWarAheadRoadTest, BeforeTheWarStartsTheSlotStaysHidden) { EXPECT_EQ(SlotInCity("ahead"), "0"); }

} // namespace
