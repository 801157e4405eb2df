#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

TEST(Log, CaptureSeesLinesOnlyWhileAlive) {
    eng::Log::SetConsole(false);
    {
        eng::LogCapture capture;
        eng::Log::Error("first");
        eng::Log::Info("second first");
        EXPECT_EQ(capture.Count("first"), 2u);
        ASSERT_EQ(capture.Lines().size(), 2u);
        EXPECT_EQ(capture.Lines()[0].level, eng::LogLevel::Error);
    }
    eng::LogCapture later;
    EXPECT_FALSE(later.Contains("first"));
}

// The quiet console drops the lines its filter refuses but every other sink still sees them.
TEST(Log, ConsoleFilterFiltersOnlyTheConsole) {
    eng::Log::SetConsole(true);
    eng::Log::SetConsoleFilter([](const eng::LogLine& line) { return line.level != eng::LogLevel::Info; });
    eng::LogCapture capture;
    ::testing::internal::CaptureStderr();
    eng::Log::Info("quiet detail");
    eng::Log::Warning("loud warning");
    eng::Log::Error("loud error");
    const std::string console = ::testing::internal::GetCapturedStderr();
    eng::Log::SetConsoleFilter({});
    ::testing::internal::CaptureStderr();
    eng::Log::Info("detail again");
    const std::string verbose = ::testing::internal::GetCapturedStderr();
    eng::Log::SetConsole(false);
    EXPECT_EQ(console, "[warning] loud warning\n[error] loud error\n");
    EXPECT_EQ(verbose, "[info] detail again\n");
    EXPECT_EQ(capture.Lines().size(), 4u);
}
