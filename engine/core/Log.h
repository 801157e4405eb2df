#pragma once
// The engine's log: levels, a console sink and any number of extra sinks (tests capture lines).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The console sink writes to stderr; on by default.
    static void SetConsole(bool on);
    // Only the lines the filter passes reach the console (the other sinks still get every line);
    // an empty filter, the default, passes all.
    static void SetConsoleFilter(std::function<bool(const LogLine&)> filter);

    // With folding on (off by default), the console writes a line once while it repeats: the same
    // level and text again within RepeatSeconds of its last time is counted, not written, and when
    // it stops (RepeatSeconds without it, or EndRepeats) one line gives the count. Other sinks get
    // every line.
    static void SetFoldRepeats(bool on);
    static constexpr double RepeatSeconds = 120;
    // The clock the repeats are timed by, in seconds; the frame loop sets it each frame.
    static void SetTime(double seconds);
    // Writes the count of every line still repeating and forgets them (at the end of a run).
    static void EndRepeats();
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    std::vector<LogLine> lines;
    int id;
};

} // namespace eng
