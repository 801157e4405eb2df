#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <limits>
#include <mutex>

namespace eng {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// A console line written recently: repeats of it are counted until it stops.
struct Repeat {
    LogLevel level;
    std::string text;
    double last;
    int64_t more = 0;
};

constexpr double kNever = std::numeric_limits<double>::infinity();
// Lines kept for folding; a line pushed out by newer ones ends like one that stopped.
constexpr size_t kMaxRepeats = 32;

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
    std::function<bool(const LogLine&)> consoleFilter;
    bool fold = false;
    std::vector<Repeat> repeats; // oldest first
    std::atomic<double> now{0};
    // The earliest time a counted repeat ends: the frame loop's SetTime looks no further before it.
    std::atomic<double> nextEnd{kNever};
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void WriteCount(const Repeat& r) {
    std::fprintf(stderr, "[%s] %s (repeated: %lld times in all)\n", LevelName(r.level), r.text.c_str(),
                 static_cast<long long>(r.more + 1));
}

void UpdateNextEnd(LogState& s) {
    double next = kNever;
    for (const Repeat& r : s.repeats)
        if (r.more > 0 && r.last + Log::RepeatSeconds < next) next = r.last + Log::RepeatSeconds;
    s.nextEnd.store(next, std::memory_order_relaxed);
}

// Ends the repeats not seen for RepeatSeconds before now (every one with all), writing their counts.
// A clock that went back (a new world) ends them too.
void EndRepeatsLocked(LogState& s, double now, bool all) {
    std::erase_if(s.repeats, [&](const Repeat& r) {
        if (!all && now >= r.last && now - r.last <= Log::RepeatSeconds) return false;
        if (r.more > 0) WriteCount(r);
        return true;
    });
    UpdateNextEnd(s);
}

// Writes the line, or counts it when it repeats one written lately.
void WriteConsole(LogState& s, const LogLine& line) {
    if (!s.fold) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(line.level), line.text.c_str());
        return;
    }
    const double now = s.now.load(std::memory_order_relaxed);
    EndRepeatsLocked(s, now, false);
    for (Repeat& r : s.repeats) {
        if (r.level != line.level || r.text != line.text) continue;
        ++r.more;
        r.last = now;
        UpdateNextEnd(s);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LevelName(line.level), line.text.c_str());
    if (s.repeats.size() >= kMaxRepeats) {
        if (s.repeats.front().more > 0) WriteCount(s.repeats.front());
        s.repeats.erase(s.repeats.begin());
    }
    s.repeats.push_back({line.level, line.text, now});
    UpdateNextEnd(s);
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogLine line{level, std::string(text)};
    if (s.console && (!s.consoleFilter || s.consoleFilter(line)))
        WriteConsole(s, line);
    for (auto& entry : s.sinks)
        entry.sink(line);
}

void Log::SetFoldRepeats(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!on) EndRepeatsLocked(s, s.now.load(std::memory_order_relaxed), true);
    s.fold = on;
}

void Log::SetTime(double seconds) {
    LogState& s = State();
    s.now.store(seconds, std::memory_order_relaxed);
    // Nearly every frame stops here: nothing counted is due to end.
    if (!(seconds > s.nextEnd.load(std::memory_order_relaxed))) return;
    std::lock_guard lock(s.mutex);
    EndRepeatsLocked(s, seconds, false);
}

void Log::EndRepeats() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    EndRepeatsLocked(s, s.now.load(std::memory_order_relaxed), true);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsole(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

void Log::SetConsoleFilter(std::function<bool(const LogLine&)> filter) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleFilter = std::move(filter);
}

LogCapture::LogCapture() {
    id = Log::AddSink([this](const LogLine& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
    size_t n = 0;
    for (auto& l : lines)
        if (l.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

} // namespace eng
