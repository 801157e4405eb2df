// A resource field collected from the campaign map as a player does it: the field of stage 1003
// was built and holds output when the role enters the world, the map shows its output sign, and
// a tap on the sign collects the field without opening the field window.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

json Byte(int v) { return json{{"byte", v}}; }

class FieldRoadTest : public ProgramRoadTest {
protected:
    // Both stages of chapter one won and chapter two unlocked, its first stage (1003, the one with
    // field 2) won; field 2 built to level 1 with 30 stored.
    void EditScenario(json& scenario) override {
        json fields = CampaignFields({{{1, 1}, 0}, {{1, 0}, 1}});
        scenario["game"]["replies"]["12000"] = json::array({json{{"id", 22000}, {"fields", fields}}});
        json& state = scenario["game"]["replies"]["12030"][0];
        ASSERT_EQ(state["id"], 22030);
        state["fields"] = json::array({Byte(1), json{{"int", 2}}, Byte(1), Byte(1), json{{"int", 30}}, json{{"int", 0}}});
    }
};

TEST_F(FieldRoadTest, TheMapsOutputSignCollectsTheFieldWithoutItsWindow) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = Frames().size();
    const std::string sign = "ChoosePassPanel/Pages/ChapterGrid/2/Grid/Box1/Res0/Full";
    const fs::path tree = work / "field-tree.txt";
    {
        std::ofstream out(work / "field.txt");
        for (const std::string& step : LoginSteps("tests/road/road-chapter.txt")) out << step << "\n";
        for (const std::string& step : std::vector<std::string>{"frames 30", "click MainPanel/RootLeft/ChoosePass", "wait-window " + sign, "frames 20", "click " + sign,
              "wait-window MessageJump/AwardBox", "frames 40", "click MessageJump/Back", "wait-closed MessageJump/AwardBox",
              "frames 10", "dump-tree " + tree.string()})
            out << step << "\n";
    }
    StartClient({"--unpaced", "--frames", "20000", "--until", "Main", "--script", (work / "field.txt").string()}, "field.err");
    ASSERT_EQ(client->Wait(120s), 0) << ReadFile(work / "field.err");
    std::vector<std::pair<int, std::string>> frames = Frames();
    frames.erase(frames.begin(), frames.begin() + static_cast<long>(before));
    std::vector<std::pair<int, std::string>> fieldFrames;
    for (const auto& [id, body] : frames)
        if (id == 12030 || id == 12031 || id == 12032) fieldFrames.emplace_back(id, body);
    EXPECT_EQ(fieldFrames, (std::vector<std::pair<int, std::string>>{{12030, "00000000"}, {12031, "00000002"}}))
        << "every field's state at entering the world, then field 2 collected, its window never asking for its state";
    const std::string dump = ReadFile(tree);
    EXPECT_EQ(LineOf(dump, "UI Root/Camera/" + sign).rfind("UI Root/Camera/" + sign + "\t0\t", 0), 0u)
        << "the collected field's output sign is gone";
    EXPECT_EQ(LineOf(dump, "UI Root/Camera/PassFieldPanel").rfind("UI Root/Camera/PassFieldPanel\t0\t", 0), 0u)
        << "the field window stayed closed";
    const std::string log = ReadFile(work / "field.err");
    for (const char* fault : {"handlers of message", "read of"}) EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

} // namespace
