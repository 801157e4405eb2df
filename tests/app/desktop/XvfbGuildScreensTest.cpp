// The guild list in the desktop window: in the city a real click (made by the X server) on the
// main screen's guild button opens the guild list on the road's one short page, which ends the
// script.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "src/guild/RootMeetMain.h"
#include "src/main/hud/GameUIMain.h"
#include "tests/app/desktop/XvfbFixture.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, ARealClickOnTheGuildButtonOpensTheGuildList) {
    Devozaz::GameUIMain::RegisterTemplate();
    const Vec2 guild = Middle("MainPanel", "RootBottomRight/VGrid/gonghui");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    EXPECT_EQ(ClickInTheCityUntilItEnds("wait-window MeetPanel/MeetList/Scroll/Grid/MeetListItem2\n", guild), 0)
        << "the click did not open the guild list\n" << ReadFile(dir / "client.err");
    EXPECT_TRUE(Opened("MeetPanel")) << "the window's opening is reported by its name";
}

} // namespace
} // namespace eng::sdl::test

namespace eng::sdl::test {
namespace {

// A member's road (the guild member's scenario over the road's): a real click on the main screen's
// guild button opens the guild hall.
TEST_F(XvfbRoadTest, ARealClickOnTheGuildButtonOpensTheHallOfAMember) {
    Devozaz::GameUIMain::RegisterTemplate();
    const Vec2 guild = Middle("MainPanel", "RootBottomRight/VGrid/gonghui");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad(Over({"guild-member.json"})));
    EXPECT_EQ(ClickInTheCityUntilItEnds("wait-window MeetMainPanel/Npc/1018\n", guild), 0)
        << "the click did not open the guild hall\n" << ReadFile(dir / "client.err");
    EXPECT_TRUE(Opened("MeetMainPanel")) << "the hall's opening is reported by its name";
}

} // namespace
} // namespace eng::sdl::test

namespace eng::sdl::test {
namespace {

// A member in the arena's match phase (the hall's and the arena's scenarios over the road's): the
// script walks into the guild hall, and a real click on the hall's arena entry opens the arena.
TEST_F(XvfbRoadTest, ARealClickOnTheHallsArenaEntryOpensTheArena) {
    Devozaz::RootMeetMain::RegisterTemplate();
    const Vec2 arena = Middle("MeetMainPanel", "TopRight/GuildArena");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad(Over({"guild-member.json", "guild-hall.json", "guild-arena.json"})));
    const pid_t pid = SpawnIntoTheCity("click MainPanel/RootBottomRight/VGrid/gonghui\n"
                                       "wait-window MeetMainPanel/TopRight/GuildArena\n"
                                       "wait-window GuildArenaPanel/0/Begin/Match\n");
    Reaper reaper{pid};
    const std::string window = WindowInTheCity(pid);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(WaitUntil([&] { return Opened("MeetMainPanel"); }, std::chrono::seconds(60))) << Printed();
    const int code = ClickUntilItEnds(pid, window, arena);
    reaper.pid = code < 0 ? pid : -1;
    EXPECT_EQ(code, 0) << "the click did not open the arena\n" << ReadFile(dir / "client.err");
    EXPECT_TRUE(Opened("GuildArenaPanel")) << "the arena's opening is reported by its name";
}

} // namespace
} // namespace eng::sdl::test
