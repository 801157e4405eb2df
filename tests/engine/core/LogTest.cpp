#include "engine/core/Log.h"

#include <gtest/gtest.h>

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
