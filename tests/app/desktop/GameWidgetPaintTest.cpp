// The game's overlays on the painted frame: the screen fade lies over every window, the
// developer's memory display is a small window of its own.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "src/app/DeveloperDisplays.h"
#include "src/app/ScreenFade.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace eng::sdl::test {
namespace {

TEST_F(PaintTest, TheScreenFadeLiesOverEverythingAndClears) {
    GameObject* bg = ColourBox(Root("Window", 50).Child("Bg"), 1280, 720, Color::White()).Depth(100).go();
    GameObject* host = GameObject::Create("GameControl").Get();
    Devozaz::ScreenFade::AddFade(host, Devozaz::ScreenFade::FadeType::Out, 0.5f, Color::Black());
    driver.Step();
    driver.Step();
    const Rgba under = CaptureFrame().At(100, 100);
    // Black at a little under 0.6 over white.
    EXPECT_LE(under.r, 125);
    EXPECT_GE(under.r, 95);
    driver.Advance(1.0f);
    EXPECT_EQ(CaptureFrame().At(100, 100).r, 255);
    EXPECT_TRUE(bg->activeInHierarchy());
}

TEST_F(PaintTest, TheMemoryDisplayIsAWindowWithItsFigures) {
    GameObject* host = GameObject::Create("Dev").Get();
    host->AddComponent<Devozaz::ShowMemory>();
    driver.Step();
    Canvas frame = CaptureFrame();
    PixelRect window{10, 10, 250, 100};
    EXPECT_GT(CountWhere(frame, window, Greenish), 30); // frame and text in the display's colour
    EXPECT_EQ(InkOutside(frame, {window}), 0);
}

} // namespace
} // namespace eng::sdl::test
