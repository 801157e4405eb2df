#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A line that repeats is written once; when it stops (its pause passes RepeatSeconds, or the run
// ends) one line gives the count. Lines that take turns fold each on its own.
TEST(Log, TheConsoleWritesARepeatOnceAndItsCountWhenItStops) {
    struct Step {
        double at;          // the clock when the line is written
        const char* line;   // null: only the clock moves
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool endRun;
        const char* console;
    };
    const double pause = eng::Log::RepeatSeconds;
    const Case cases[] = {
        {"a line every second, then silence",
         {{1, "tick"}, {2, "tick"}, {3, "tick"}, {3 + pause + 1, nullptr}},
         false,
         "[error] tick\n[error] tick (repeated: 3 times in all)\n"},
        {"two lines taking turns",
         {{1, "a"}, {1, "b"}, {2, "a"}, {2, "b"}, {3, "a"}},
         true,
         "[error] a\n[error] b\n[error] a (repeated: 3 times in all)\n[error] b (repeated: 2 times in all)\n"},
        {"a line once: no count",
         {{1, "once"}, {2 + pause, nullptr}},
         true,
         "[error] once\n"},
        {"a repeat after a long pause is written again",
         {{1, "late"}, {2, "late"}, {3 + pause, "late"}},
         true,
         "[error] late\n[error] late (repeated: 2 times in all)\n[error] late\n"},
        {"a clock that goes back (a new world) ends the repeat",
         {{500, "again"}, {501, "again"}, {1, "again"}},
         true,
         "[error] again\n[error] again (repeated: 2 times in all)\n[error] again\n"},
    };
    eng::Log::SetConsole(true);
    eng::Log::SetFoldRepeats(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Log::EndRepeats();
        eng::LogCapture capture;
        ::testing::internal::CaptureStderr();
        size_t written = 0;
        for (const Step& s : c.steps) {
            eng::Log::SetTime(s.at);
            if (s.line) {
                eng::Log::Error(s.line);
                ++written;
            }
        }
        if (c.endRun) eng::Log::EndRepeats();
        const std::string console = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(console, c.console);
        EXPECT_EQ(capture.Lines().size(), written); // the other sinks see every line
    }
    eng::Log::SetFoldRepeats(false);
    eng::Log::SetTime(0);
    eng::Log::SetConsole(false);
}

// Warnings and errors of the same text are two lines; without folding (a developer's console)
// every line is written.
TEST(Log, ALevelIsPartOfTheRepeat) {
    eng::Log::SetConsole(true);
    eng::Log::SetFoldRepeats(true);
    eng::Log::SetTime(1);
    ::testing::internal::CaptureStderr();
    eng::Log::Warning("same");
    eng::Log::Error("same");
    eng::Log::Warning("same");
    eng::Log::SetFoldRepeats(false);
    eng::Log::Warning("same");
    eng::Log::Warning("same");
    const std::string console = ::testing::internal::GetCapturedStderr();
    eng::Log::SetTime(0);
    eng::Log::SetConsole(false);
    EXPECT_EQ(console, "[warning] same\n[error] same\n[warning] same (repeated: 2 times in all)\n"
                       "[warning] same\n[warning] same\n");
}
