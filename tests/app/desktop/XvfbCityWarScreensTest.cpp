// The sea map in the desktop window, played with the X server's clicks: a guild member's script
// (the guild member's, hall's and city war's scenarios over the road's) opens the hall and its
// soldier's sea map; a real click on a city's icon, at its place as the running client laid it out
// (told by the script's `point` step), enters the city and opens its panel, which ends the script.
#include "tests/app/desktop/XvfbFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace eng::sdl::test {
namespace {

constexpr const char* City = "IslandPanel/Parent/1/Island";

TEST_F(XvfbRoadTest, ARealClickOnACityOfTheSeaMapOpensItsPanel) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad(Over({"guild-member.json", "guild-hall.json", "city-war.json"})));
    const std::string shot = (dir / "city.png").string();
    const pid_t pid = SpawnIntoTheCity(std::string("click MainPanel/RootBottomRight/VGrid/gonghui\nwait-window MeetMainPanel/Npc/1020\n"
                                                   "frames 30\nclick MeetMainPanel/Npc/1020\nwait-window ") +
                                           City + "\nframes 60\npoint " + City +
                                           "\nwait-window GuildSmallCityPanel/Fields/Pos0/Cell\nframes 30\n",
                                       {"--verbose", "--screenshot", shot});
    Reaper reaper{pid};
    const std::string window = WindowInTheCity(pid);
    ASSERT_FALSE(window.empty());
    Vec2 city{};
    ASSERT_TRUE(Told(City, city, std::chrono::seconds(120))) << Printed();
    const int code = ClickUntilItEnds(pid, window, city);
    reaper.pid = code < 0 ? pid : -1;
    EXPECT_EQ(code, 0) << "the click did not open the city panel\n" << ReadFile(dir / "client.err");
    EXPECT_TRUE(Opened("GuildSmallCityPanel")) << "the panel's opening is reported by its name";
    EXPECT_TRUE(Opened("IslandPanel"));
    KeepScreenshot(shot, "citywar-click.png");
}

} // namespace
} // namespace eng::sdl::test
