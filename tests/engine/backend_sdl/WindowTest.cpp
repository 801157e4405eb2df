// The window and the desktop frame loop on SDL's dummy video driver: no display is needed, the
// events go through SDL's own queue as a real mouse's would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/World.h"
#include "engine/net/NetWait.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace eng::sdl::test {
namespace {

// Runs the SDL window and frame loop against a one-button UI and checks what reaches the screen,
// the button and the screenshot file. Clicks and the close request are pushed into SDL's queue,
// the pump or the loop takes them out, and the button's callback counts the clicks that land.
// Tests that run the loop steer it from its after-frame callback and read the outcome from the
// returned result, a captured frame or the saved PNG.
class WindowTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        // SDL reads these variables when it initialises its video and audio, so they have to be
        // set before a test opens a window or runs the loop.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ui::Node root(GameObject::Create("Window").Get());
        root.Panel(0);
        // The callback holds this fixture, so the button must not be clicked once the fixture is
        // gone.
        root.Child("Ok").Widget(100, 40).Button(ui::Callback(std::function<void()>([this] { ++clicks; })))
            .Child("Label").Label("OK", 24).Size(60, 30);
        // The process id keeps test processes running side by side from deleting each other's
        // files.
        dir = std::filesystem::temp_directory_path() / ("devozaz_window_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        // This also clears the made-up driver name that the test without a display puts here.
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        PaintTest::TearDown();
    }
    // Only queues the press and the release; nothing reaches the UI until the events are pumped. A
    // failed assertion in here leaves this helper, not the test that called it.
    static void PushClick(int x, int y) {
        for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            // SDL returns 1 for a queued event, 0 for a filtered one and a negative value on
            // error, so only 1 will do.
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
    }

    int clicks = 0;
    std::filesystem::path dir;
};

TEST_F(WindowTest, AClickThroughSdlsQueueReachesTheButton) {
    SdlWindow window;
    std::string error;
    ASSERT_TRUE(window.Open("Devozaz test", 1280, 720, &error)) << error;
    EXPECT_EQ(window.driverName(), "dummy");
    SdlInput input;
    // The middle of a 1280 x 720 frame. The button is 100 x 40 around it, so it covers y from 340
    // to 380 and a click at y 300 misses.
    PushClick(640, 360);
    window.PumpEvents(input);
    driver.Step();
    EXPECT_EQ(clicks, 1);
    // A click beside the button reaches nothing.
    PushClick(640, 300);
    window.PumpEvents(input);
    EXPECT_EQ(clicks, 1);
    Canvas frame = CaptureFrame();
    window.Present(frame);
    EXPECT_EQ(window.width(), 1280);
}

TEST_F(WindowTest, TheLoopShowsTheFramesAndFollowsTheRenderSize) {
    RunOptions options;
    options.realTime = false;
    options.screenshot = dir / "last.png";
    int widthAtFrame3 = 0;
    // The argument counts finished frames from 1. The resize after frame 2 shows in the capture
    // after frame 3, and the click queued after frame 4 still has frames 5 and 6 to be delivered
    // in. Its x of 450 is the middle of the new 900-pixel width.
    options.afterFrame = [&](int64_t frames) {
        if (frames == 2) Device::SetResolution(900, 720, true);
        if (frames == 3) widthAtFrame3 = CaptureFrame().width();
        if (frames == 4) PushClick(450, 360);
    };
    RunResult r = SdlBackend::Run(6, nullptr, options);
    EXPECT_TRUE(r.windowShown);
    EXPECT_EQ(r.frames, 6);
    EXPECT_TRUE(r.screenshotWritten);
    EXPECT_EQ(widthAtFrame3, 900);
    EXPECT_EQ(clicks, 1);
    Image shot = LoadPng(options.screenshot);
    EXPECT_EQ(shot.width, 900);
    EXPECT_EQ(shot.height, 720);
}

TEST_F(WindowTest, TheLoopEndsOnQuitOnClosingAndOnItsStopCondition) {
    struct Case {
        const char* name;
        std::function<void(int64_t)> afterFrame;
        std::function<bool()> stop;
        int64_t frames;
    };
    // Written by the last case's after-frame callback and read by its stop condition, which turns
    // true once frame 4 is done.
    int64_t seen = 0;
    const Case cases[] = {
        {"Quit", [](int64_t f) { if (f == 3) SdlBackend::Quit(); }, nullptr, 3},
        {"window closed",
         [](int64_t f) {
             // One close request, queued after frame 2, has to end the loop before a third frame
             // counts.
             if (f != 2) return;
             SDL_Event e{};
             e.type = SDL_QUIT;
             SDL_PushEvent(&e);
         },
         nullptr, 2},
        {"stop condition", [&](int64_t f) { seen = f; }, [&] { return seen >= 4; }, 4},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.realTime = false;
        options.afterFrame = c.afterFrame;
        // The limit of 100 is far above each expected count, so running to the limit fails the
        // case. The cases share one process, so a quit left over from one would cut the next
        // short.
        EXPECT_EQ(SdlBackend::Run(100, c.stop, options).frames, c.frames) << c.name;
    }
}

TEST_F(WindowTest, WithoutAWindowTheFramesRunAndTheScreenshotIsPaintedOffscreen) {
    RunOptions options;
    options.realTime = false;
    options.window = false;
    options.sound = false;
    options.screenshot = dir / "offscreen.png";
    RunResult r = SdlBackend::Run(3, nullptr, options);
    EXPECT_FALSE(r.windowShown);
    EXPECT_EQ(r.frames, 3);
    ASSERT_TRUE(r.screenshotWritten);
    Image shot = LoadPng(options.screenshot);
    ASSERT_EQ(shot.width, 1280);
    // The same pixels as the frame, the button's label among them.
    EXPECT_EQ(CaptureFrame().pixels(), shot.rgba);
    PixelRect label = BoxOf(driver.Find("Window/Ok/Label").Get());
    // Two blank pictures would also be equal, so the label's ink is counted as well.
    int ink = 0;
    for (int y = label.y; y < label.y + label.height; ++y)
        for (int x = label.x; x < label.x + label.width; ++x) ink += shot.At(x, y) == kBackground ? 0 : 1;
    EXPECT_GT(ink, 20);

    // The parent folders do not exist: the run still returns, and reports the failed write in its
    // result.
    options.screenshot = dir / "missing" / "folder" / "x.png";
    EXPECT_FALSE(SdlBackend::Run(1, nullptr, options).screenshotWritten);
}

TEST(WindowSize, FitsThePictureToTheUsableDesktopKeepingItsProportions) {
    struct Case {
        int w, h, usableW, usableH;
        Size expected;
    };
    // The picture shrinks by the tighter of the two ratios and never grows. For 1280 x 720 on 1280
    // x 690 that is 690 / 720, and 1280 times it is 1226.67, cut to 1226.
    const Case cases[] = {
        {1280, 720, 1920, 1050, {1280, 720}}, // fits as it is
        {1280, 720, 1280, 690, {1226, 690}},  // a desktop panel takes some height
        {1920, 1080, 1280, 720, {1280, 720}},
        {1280, 720, 1024, 768, {1024, 576}},  // narrower than the picture
        {1280, 720, 0, 0, {1280, 720}},       // the desktop's size is unknown
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlWindow::FittedSize(c.w, c.h, c.usableW, c.usableH), c.expected)
            << c.w << "x" << c.h << " on " << c.usableW << "x" << c.usableH;
}

TEST_F(WindowTest, AWindowLargerThanTheDesktopOpensShrunkAndOnIt) {
    SdlWindow window;
    std::string error;
    ASSERT_TRUE(window.Open("Devozaz test", 4000, 2250, &error)) << error;
    // Asks SDL for the real window, because the wrapper's own width stays that of the picture.
    SDL_Window* w = SDL_GetWindowFromID(window.windowId());
    ASSERT_NE(w, nullptr);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int width = 0, height = 0, x = 0, y = 0;
    SDL_GetWindowSize(w, &width, &height);
    SDL_GetWindowPosition(w, &x, &y);
    EXPECT_LE(width, usable.w);
    EXPECT_LE(height, usable.h);
    // The tolerance allows for whole pixels: 1024 x 575 instead of 1024 x 576 already moves the
    // ratio by 0.003.
    EXPECT_NEAR(static_cast<double>(width) / height, 16.0 / 9.0, 0.01);
    EXPECT_GE(x, usable.x);
    EXPECT_GE(y, usable.y);
    EXPECT_LE(x + width, usable.x + usable.w);
    EXPECT_LE(y + height, usable.y + usable.h);
    // The picture itself keeps its size; the window shows it scaled.
    EXPECT_EQ(window.width(), 4000);
}

TEST_F(WindowTest, WithoutADisplayTheLoopRunsOnWithoutAWindow) {
    // A driver that cannot exist stands for a machine without a display.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    RunOptions options;
    options.realTime = false;
    options.sound = false;
    RunResult r = SdlBackend::Run(2, nullptr, options);
    EXPECT_FALSE(r.windowShown);
    EXPECT_EQ(r.frames, 2);
}

// Unpaced frames wait on the network while a reply is awaited, as the headless loop's do: else a
// reply's time-out, counted in frames, runs out before the reply could have come.
TEST_F(WindowTest, UnpacedFramesWaitWhileAReplyIsAwaitedAndRunOnOnceNoneIs) {
    using Clock = std::chrono::steady_clock;
    RunOptions options;
    options.realTime = false;
    options.window = false;
    options.sound = false;
    // The awaited state is shared by the whole process, so it is reset before and after to keep
    // other tests apart from this one.
    net::NetWait::Reset();
    net::NetWait::SetRepliesAwaited(true);
    const auto before = Clock::now();
    EXPECT_EQ(SdlBackend::Run(6, nullptr, options).frames, 6);
    const auto awaited = Clock::now() - before;
    net::NetWait::SetRepliesAwaited(false);
    // Six waits of 1/60 s come to 100 ms; the bound of 60 leaves room for waits that end a little
    // early.
    EXPECT_GE(awaited, std::chrono::milliseconds(60)) << "six frames of 1/60 s, each waiting on the reply";
    const auto free = Clock::now();
    // At 1/60 s each, 600 frames would take 10 s, so finishing within 5 shows that they did not
    // wait.
    EXPECT_EQ(SdlBackend::Run(600, nullptr, options).frames, 600);
    EXPECT_LT(Clock::now() - free, std::chrono::seconds(5)) << "nothing awaited: no wait";
    net::NetWait::Reset();
}

} // namespace
} // namespace eng::sdl::test
