// The formation window's drag as the programs play it: a stage opened from the city shows the
// standard line-up, whose stored slots hold no hero, so the role's own hero stands on site 1. The
// script drags his model with the pointer onto site 4, and the fight request carries him there.
#include "tests/road/ProgramFixture.h"
#include "tests/support/TreeDump.h"

#include <cstdint>
#include <string>
#include <vector>

namespace roadtest {
namespace {

class FormationDragRoadTest : public ProgramRoadTest {};

TEST_F(FormationDragRoadTest, AHeroDraggedOntoAnotherSiteFightsFromThere) {
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const size_t before = FrameLog().size();

    const fs::path tree = work / "dragged-tree.txt";
    {
        std::ofstream script(work / "drag.txt");
        for (const std::string& step : LoginSteps("tests/road/road-stage.txt")) script << step << "\n";
        script << "frames 30\nopen-stages\nwait-window UI Root/Camera/PassInfoPanel/List/1003\n"
                  "click UI Root/Camera/PassInfoPanel/List/1003\nwait-window FightChangePanel\nframes 30\n"
                  "drag FightChangePanel/RootAvata/Hero/1/Avata FightChangePanel/RootDragBig/4\nframes 5\n"
               << "dump-tree " << tree.string() << "\n"
               << "click FightChangePanel/RootNormal/ButtonFight\nframes 30\nclick TheEnd\n";
    }
    StartClient({"--frames", "7200", "--script", (work / "drag.txt").string()}, "drag.err");
    ASSERT_EQ(client->Wait(120s), 3) << client->Errors();
    ASSERT_NE(client->Errors().find("`click TheEnd`: no such object"), std::string::npos) << client->Errors();

    // The model left site 1 for site 4.
    const std::string dump = ReadFile(tree);
    const std::string sites = "UI Root/Camera/FightChangePanel/RootAvata/Hero/";
    auto hasModel = [&](int site) { return testsupport::HasChildIn(dump, sites + std::to_string(site) + "/Avata/"); };
    EXPECT_FALSE(hasModel(1)) << dump.substr(0, 3000);
    EXPECT_TRUE(hasModel(4)) << dump.substr(0, 3000);

    // The fight request: stage 1003, difficulty 0 + 1, then the six slots with the hero on site 4.
    const std::vector<std::pair<int, std::string>> log = FrameLog();
    std::string body;
    for (size_t i = before; i < log.size(); ++i)
        if (log[i].first == 12002) body = log[i].second.substr(16);
    ASSERT_FALSE(body.empty()) << "no fight request";
    ASSERT_GE(body.size(), size_t{10 + 6 * 8});
    EXPECT_EQ(body.substr(0, 10), "000003eb01");
    std::vector<uint32_t> slots;
    for (size_t s = 0; s < 6; ++s) slots.push_back(static_cast<uint32_t>(std::stoul(body.substr(10 + s * 8, 8), nullptr, 16)));
    EXPECT_NE(slots[4], 0u) << body;
    for (size_t s : {0u, 1u, 2u, 3u, 5u}) EXPECT_EQ(slots[s], 0u) << "slot " << s << ": " << body;
}

} // namespace
} // namespace roadtest
