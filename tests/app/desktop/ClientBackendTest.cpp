// The client's backend options: chosen at start, a screenshot of the last frame from any backend.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/UiPainter.h"
#include "src/app/top/ClientMain.h"
#include "tests/app/AppFixture.h"

namespace Devozaz::test {
namespace {

// Checks the client's command line twice over: as a parser, with a table of argument lists, and as
// whole runs through ClientMain that end in a screenshot. The runs share a fixture that points the
// client's folders into the test's own directory, and they are judged by exit code, by the PNG
// read back, by the state of the shared painter or by the text on stderr.
TEST(ClientBackendOptions, Table) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::optional<std::string> backend;
        std::string screenshot;
        // Left out of the rows that do not ask for sprite names, which then expect false.
        bool spriteNames = false;
    };
    const Case cases[] = {
        {{}, true, std::nullopt, ""},
        {{"--backend", "sdl"}, true, "sdl", ""},
        {{"--backend=headless"}, true, "headless", ""},
        {{"--backend", "vulkan"}, false, std::nullopt, ""},
        {{"--backend"}, false, std::nullopt, ""},
        {{"--screenshot", "shot.png", "--frames", "3"}, true, std::nullopt, "shot.png"},
        {{"--screenshot="}, false, std::nullopt, ""},
        {{"--screenshot"}, false, std::nullopt, ""},
        {{"--sprite-names", "--screenshot", "shot.png"}, true, std::nullopt, "shot.png", true},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<ClientOptions> o = ParseClientOptions(c.args, error);
        // The first row has no arguments, so the message must not index args[0] without looking.
        ASSERT_EQ(o.has_value(), c.ok) << (c.args.empty() ? "" : c.args[0]) << ": " << error;
        // The assertion above has already matched the result to ok, so an empty result here is a
        // row that expects refusal, such as --backend vulkan; it must carry an error text and has
        // no options to compare.
        if (!o) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(o->backend, c.backend);
        EXPECT_EQ(o->screenshot, c.screenshot);
        EXPECT_EQ(o->spriteNames, c.spriteNames);
    }
}

class ClientBackendTest : public AppTest {
protected:
    // The folder arguments come first and the test's own follow, so a test states just what it
    // varies.
    std::vector<std::string> With(std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--data-dir", (dir / "data").string(), "--package-dir", (dir / "package").string(),
                                         "--temp-dir", (dir / "temp").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
};

TEST_F(ClientBackendTest, TheHeadlessRunPaintsItsLastFrameForAScreenshot) {
    const auto shot = dir / "start.png";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ClientMain(With({"--backend", "headless", "--frames", "30", "--screenshot", shot.string()}), false), 0);
    ::testing::internal::GetCapturedStderr();
    // Reading the file back shows that a PNG was really written, which the exit code alone would
    // not.
    eng::Image image = eng::sdl::LoadPng(shot);
    // The start screen at the render size of a 1920 x 1080 screen.
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
}

// The painter's developer overlay (drawn as PainterTest shows) is on for a run that asks for it,
// and off again for the next run in the same process.
TEST_F(ClientBackendTest, TheSpriteNamesShowOnlyWhenAsked) {
    auto run = [&](bool spriteNames) {
        std::vector<std::string> extra{"--backend", "headless", "--frames", "3", "--screenshot", (dir / "shot.png").string()};
        if (spriteNames) extra.push_back("--sprite-names");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ClientMain(With(extra), false), 0);
        ::testing::internal::GetCapturedStderr();
        // The flag is read after ClientMain has returned, from the painter that outlives the run;
        // this is how one run's setting could leak into the next.
        return eng::sdl::SharedPainter().showSpriteNames();
    };
    EXPECT_FALSE(run(false));
    EXPECT_TRUE(run(true));
    // The order of the three runs matters: this one follows a run with the names on, so it fails
    // if the flag is set but not cleared.
    EXPECT_FALSE(run(false));
}

TEST_F(ClientBackendTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    ::testing::internal::CaptureStderr();
    // The test does not create the folders no/such, so the PNG has nowhere to go. The run must
    // then end with code 2 instead of 0, with the reason on stderr.
    const int code = ClientMain(With({"--frames", "3", "--screenshot", (dir / "no" / "such" / "x.png").string()}), false);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("cannot write the screenshot"), std::string::npos) << err;
}

} // namespace
} // namespace Devozaz::test
