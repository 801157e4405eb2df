// The hero screen in the desktop window, played with the X server's clicks: in the city the
// script opens the hero screen from the hero button, and a real click on the skills toggle
// switches the page, which ends the script.
#include "tests/app/desktop/XvfbFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "src/heroes/GameUIHero.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbRoadTest, ARealClickOnAPageToggleSwitchesTheHeroScreensPage) {
    Devozaz::GameUIHero::RegisterTemplate();
    const Vec2 skills = Middle(Devozaz::GameUIHero::TemplateName, "Right/Toggles/Toggle1");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const pid_t pid = SpawnIntoTheCity("click MainPanel/RootBottomRight/Grid/yingxiong\n"
                                       "wait-window HeroPanel/Right/RootAttr\n"
                                       "wait-window HeroPanel/Right/RootSkill\n");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    ASSERT_TRUE(WaitUntil([&] { return Opened("HeroPanel"); }, std::chrono::seconds(60))) << Printed();
    const int code = ClickUntilItEnds(pid, window, skills);
    reaper.pid = code < 0 ? pid : -1;
    EXPECT_EQ(code, 0) << "the click did not switch the page\n" << ReadFile(dir / "client.err");
}

} // namespace
} // namespace eng::sdl::test
