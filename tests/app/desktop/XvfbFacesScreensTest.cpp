// The desktop window as a person reads it past the login, played under a real X server: the
// expedition map's buttons carry their captions, and a quick real click on the settings panel's close
// box closes it without walking the avatar to the ground under it.
#include "tests/app/desktop/XvfbFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/res/Templates.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/main/city/SetPanel.h"
#include "src/main/hud/GameUIMain.h"

namespace eng::sdl::test {
namespace {

int CountIn(const Image& picture, PixelRect r, bool (*pred)(Rgba)) {
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(picture.height, r.y + r.height); ++y)
        for (int x = std::max(0, r.x); x < std::min(picture.width, r.x + r.width); ++x) n += pred(picture.At(x, y)) ? 1 : 0;
    return n;
}

// White text, seen through a thin shade or not.
bool TextLit(Rgba p) { return p.r > 180 && p.g > 180 && p.b > 180; }

// A quick click (the X server presses and releases at once, no frame between) on the settings
// panel's close box closes the panel; the avatar stays where it stood, so the camera that follows it
// shows a character of the city at the same place before and after.
TEST_F(XvfbRoadTest, AQuickRealClickOnTheSettingsCloseBoxLeavesTheAvatarWhereItStood) {
    Devozaz::GameUIMain::RegisterTemplate();
    Devozaz::SetPanel::RegisterTemplate();
    const Vec2 settings = Middle("MainPanel", "RootBottomRight/VGrid/shezhi");
    const Vec2 close = Middle("SetPanel", "Close");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const std::string npc = "Main/Npc/1001";
    const pid_t pid = SpawnIntoTheCity("wait-window SetPanel\nframes 60\npoint " + npc + "\nwait-closed SetPanel\nframes 240\npoint " +
                                           npc + "\n",
                                       {"--verbose"});
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    ASSERT_TRUE(ClickUntil(window, settings, [&] { return Opened("SetPanel"); })) << "the click did not open the settings\n"
                                                                                << ReadFile(dir / "client.err");
    // Once the panel has grown (the first point is told a second after it opened), one click.
    size_t from = 0;
    Vec2 first{};
    ASSERT_TRUE(WaitUntil([&] { return PointAfter(Printed(), npc, from = 0, first); }, std::chrono::seconds(60))) << Printed();
    ASSERT_TRUE(ClickAt(window, close));
    const int code = WaitFor(pid, std::chrono::seconds(90));
    reaper.pid = -1;
    ASSERT_EQ(code, 0) << "the click did not close the settings\n" << ReadFile(dir / "client.err");
    Vec2 second{};
    ASSERT_TRUE(PointAfter(Printed(), npc, from, second)) << Printed();
    EXPECT_LE(std::abs(second.x - first.x) + std::abs(second.y - first.y), 2.0f)
        << "the character moved on the screen from " << first.x << "," << first.y << " to " << second.x << "," << second.y
        << ": the click walked the avatar";
}

// The expedition's map with the first stage's popup over it: the map's own buttons (the exit, the
// help, the shop and the sweep) show their captions, and the popup's fight and close buttons theirs.
TEST_F(XvfbRoadTest, TheExpeditionMapsButtonsShowTheirCaptions) {
    Devozaz::RegisterExpeditionTemplates();
    Ref<GameObject> map = Templates::Instantiate(Devozaz::GameUIFarFight::TemplateName);
    std::vector<std::pair<std::string, PixelRect>> buttons;
    for (const char* b : {"ButtonExit", "ButtonHelp", "ButtonShop", "ButtonSweep", "Info/ButtonFight", "Info/ButtonExit"})
        if (GameObject* o = map->FindChild(b)) buttons.emplace_back(b, BoxOf(o));
    Object::DestroyImmediate(map.Get());
    ASSERT_EQ(buttons.size(), 6u);
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const Image city = ScreenshotRun("role", "road-first.txt", "the whole script", "", "faces-role.png", {"--frames", "36000"},
                                     std::chrono::seconds(240));
    ASSERT_EQ(city.width, 1280);
    const Image popup = ScreenshotRun("expedition", "road-expedition-after-road-first.txt", "wait-window FarFightPanel/Info/ButtonFight", "frames 60\n",
                                      "faces-expedition.png", {"--frames", "36000"}, std::chrono::seconds(300));
    ASSERT_EQ(popup.width, 1280);
    for (const auto& [name, rect] : buttons) EXPECT_GT(CountIn(popup, rect, TextLit), 6) << name << " shows no caption";
}

} // namespace
} // namespace eng::sdl::test
