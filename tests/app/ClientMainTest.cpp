/*
 * Runs the whole client through ClientMain with the arguments of a command line and checks its
 * exit code. It is 0 when the wanted state is reached or a plain frame count is used up, 1 when
 * the frames run out before the state, and 2 when an option cannot be read. The runs work in the
 * fixture's own folders, and their error output is captured. ParseClientOptions is also tested
 * alone, against a table of argument lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/app/top/ClientMain.h"
#include "src/sdk/SdkBridge.h"
#include "tests/app/AppFixture.h"

namespace Devozaz::test {
namespace {

class ClientMainTest : public AppTest {
protected:
    // Uses both spellings, "--name value" and "--name=value", so each run that takes these folders
    // exercises the two of them.
    std::vector<std::string> Folders() const {
        return {"--data-dir", (dir / "data").string(), "--package-dir=" + (dir / "package").string(), "--temp-dir",
                (dir / "temp").string()};
    }
    std::vector<std::string> With(std::vector<std::string> extra) const {
        auto args = Folders();
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
};

// ClientMain leaves the world standing when it returns, so the state and the root object can still
// be inspected here; TearDown resets them.
TEST_F(ClientMainTest, ReachesTheLogoState) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ClientMain(With({"--until", "Logo"}), false), 0);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameData::gameState, GameState::Logo);
    ASSERT_NE(GameControl::instance(), nullptr);
    EXPECT_EQ(GameControl::instance()->gameObject()->name(), "GameControl");
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "settings.db"));
}

TEST_F(ClientMainTest, StartUpRunsWithinTheBudgetEvenWithoutAVersionName) {
    // The failure must be in place before the run, because the version name is asked for during
    // start-up.
    eng::NativeBridge::Current().SetFailure(std::string(SdkBridge::ActivityClass), "GetVersionName");
    ::testing::internal::CaptureStderr();
    // Through the intro (no video on this build) to the start scene and its first step.
    EXPECT_EQ(ClientMain(With({"--frames", "20"}), false), 0);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameData::VERSION_PACKAGE, "1.9.0");
    EXPECT_EQ(GameData::platformType, 1);
}

// With --until the frame count is a limit, and using it up is a failure. Without --until, as in
// the test above, it is simply the length of the run.
TEST_F(ClientMainTest, ABudgetThatRunsOutFails) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ClientMain(With({"--until", "Main", "--frames", "10"}), false), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("game state Main not reached within 10 frames"), std::string::npos) << err;
}

// The parser needs no world or folders, so this is a plain test without the fixture.
TEST(ClientOptions, Table) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int64_t frames;
        std::optional<GameState> until;
    };
    // An explicit "--frames 0" is refused, so frames 0 in a result means that no count was given.
    // A state may be named or numbered: "4" is Main, while "7" is refused. Numbers must be
    // readable to the last character, which rules out "9x".
    const Case cases[] = {
        {{}, true, 0, std::nullopt},
        {{"--frames", "12"}, true, 12, std::nullopt},
        {{"--frames=3", "--until=Login"}, true, 3, GameState::Login},
        {{"--until", "4"}, true, 0, GameState::Main},
        {{"--data-dir", "/tmp/x", "--until", "Logo"}, true, 0, GameState::Logo},
        {{"--frames"}, false, 0, std::nullopt},
        {{"--frames", "0"}, false, 0, std::nullopt},
        {{"--frames", "-2"}, false, 0, std::nullopt},
        {{"--frames", "9x"}, false, 0, std::nullopt},
        {{"--until", "Lobby"}, false, 0, std::nullopt},
        {{"--until", "7"}, false, 0, std::nullopt},
        {{"--data-dir"}, false, 0, std::nullopt},
        {{"--package-dir="}, false, 0, std::nullopt},
        {{"Logo"}, false, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        auto o = ParseClientOptions(c.args, error);
        ASSERT_EQ(o.has_value(), c.ok) << error;
        // A refusal must also leave a message, since that text is what the user gets to see.
        if (!o) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(o->frames, c.frames);
        EXPECT_EQ(o->until, c.until);
    }
}

// The whole error output is compared, so any further line written before the options are refused
// would fail the test.
TEST_F(ClientMainTest, BadOptionsExitWithOneLineNamingThem) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ClientMain(std::vector<std::string>{"--until", "Nowhere"}, false), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "devozaz-client: --until: unknown game state \"Nowhere\" (see --help)\n");
}

} // namespace
} // namespace Devozaz::test
