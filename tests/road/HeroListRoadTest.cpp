// The hero list of entering the world, as the programs play it: the sandbox, left to answer 10006
// itself, sends the entered role's own hero at level 5 and star 2, and the client shows that hero with them on the
// formation window's hero card when a stage is opened from the city.
#include "tests/road/ProgramFixture.h"

#include "tools/sandbox/RoadRoles.h"

namespace roadtest {
namespace {

class HeroListRoadTest : public ProgramRoadTest {
protected:
    // The road's server builds the hero list of the role entered instead of its empty one.
    void EditScenario(json& scenario) override { scenario["game"]["replies"].erase("10006"); }
};

TEST_F(HeroListRoadTest, TheRolesOwnHeroArrivesWithItsLevelAndStars) {
    // A first run creates the role; the second enters it, opens a stage and looks at the
    // formation window. The run ends at a last step that names nothing (exit 3).
    StartClient({"--frames", "5400", "--until", "Main", "--script", LoginPart("road-first.txt", work / "login.txt").string()},
                "first.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    const fs::path tree = work / "formation-tree.txt";
    {
        std::ofstream script(work / "stage.txt");
        for (const std::string& step : LoginSteps("tests/road/road-stage.txt")) script << step << "\n";
        script << "frames 30\nopen-stages\nwait-window UI Root/Camera/PassInfoPanel/List/1003\n"
                  "click UI Root/Camera/PassInfoPanel/List/1003\nwait-window FightChangePanel\nframes 10\n"
               << "dump-tree " << tree.string() << "\nclick TheEnd\n";
    }
    StartClient({"--frames", "7200", "--script", (work / "stage.txt").string()}, "stage.err");
    ASSERT_EQ(client->Wait(120s), 3) << client->Errors();
    ASSERT_NE(client->Errors().find("`click TheEnd`: no such object"), std::string::npos) << client->Errors();

    // The hero list was asked for once per entry to the world and not refused.
    size_t asked = 0;
    for (const json& f : FrameRecords())
        asked += f["id"] == 10006 ? 1 : 0;
    EXPECT_EQ(asked, 2u);
    for (const char* log : {"first.err", "stage.err"})
        for (const char* refusal : {"hero list refused", "hero list: hero"})
            EXPECT_EQ(ReadFile(work / log).find(refusal), std::string::npos) << log;

    const std::string dump = ReadFile(tree);
    const std::string card = "UI Root/Camera/FightChangePanel/RootNormal/Hero";
    const std::string level = LineOf(dump, card + "/Head/Lv");
    EXPECT_EQ(level.substr(level.rfind('\t') + 1), "[FE9000]Lv.[-]" + std::to_string(sandbox::RoadHero::level)) << level;
    size_t stars = 0;
    const std::string row = card + "/Star/Row/";
    std::istringstream lines(dump);
    for (std::string l; std::getline(lines, l);) {
        const std::string path = l.substr(0, l.find('\t'));
        if (path.rfind(row, 0) == 0 && path.find('/', row.size()) == std::string::npos && l.find("\t1\t") != std::string::npos)
            ++stars;
    }
    EXPECT_EQ(stars, size_t{sandbox::RoadHero::star}) << dump.substr(0, 3000);
}

} // namespace
} // namespace roadtest
