#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
    std::function<bool(const LogLine&)> consoleFilter;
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

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogLine line{level, std::string(text)};
    if (s.console && (!s.consoleFilter || s.consoleFilter(line)))
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
    for (auto& entry : s.sinks)
        entry.sink(line);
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
