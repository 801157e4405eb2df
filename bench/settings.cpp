// The settings store under the frame loop: 1,000 writes spread over 1,000 frames (every hundredth a
// 64 KB text, as a stored table is, so the store's log is copied into its file along the way) on a
// file on disk. Reported: the longest frame and the 99th percentile, and the mean write beside the
// same writes made by a bare SQLite loop that syncs each commit ("vs_synced_sqlite": how many
// times faster a write of the store is).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/backend/TestDriver.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kWrites = 1000;
const std::string kBigText(64 * 1024, 't');

fs::path Folder() {
    fs::path dir = fs::temp_directory_path() / ("devozaz_bench_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Writes one setting each frame, as the game's windows and managers do.
class Writer : public eng::Component {
public:
    int written = 0;

protected:
    void Update() override {
        if (written >= kWrites) return;
        eng::Settings& s = eng::Settings::Current();
        const std::string key = "key" + std::to_string(written % 50);
        if (written % 100 == 99)
            s.SetString(key + ".xml", kBigText);
        else if (written % 2 == 0)
            s.SetInt(key, written);
        else
            s.SetString(key, "value " + std::to_string(written));
        ++written;
    }
};

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

// The same writes through SQLite itself, each commit synced: what a write cost before.
double BareSyncedSeconds(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", -1, &put, nullptr);
    auto start = Clock::now();
    for (int i = 0; i < kWrites; ++i) {
        std::string key = "key" + std::to_string(i % 50);
        std::string text = i % 100 == 99 ? kBigText : "value " + std::to_string(i);
        if (i % 100 == 99) key += ".xml";
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (i % 2 == 0 && i % 100 != 99) {
            sqlite3_bind_int(put, 2, 1);
            sqlite3_bind_int(put, 3, i);
        } else {
            sqlite3_bind_int(put, 2, 3);
            sqlite3_bind_blob(put, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_finalize(put);
    sqlite3_close(db);
    return seconds;
}

void BM_SettingsWritesOverFrames(benchmark::State& state) {
    eng::Log::SetConsole(false);
    const fs::path dir = Folder();
    std::vector<double> frames;
    double writeSeconds = 0;
    double bareSeconds = 0;
    int runs = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::Settings::OpenCurrent(dir / eng::Settings::kFileName);
        {
            eng::TestDriver driver;
            eng::GameObject::Create("Writer")->AddComponent<Writer>();
            for (int f = 0; f < kWrites; ++f) {
                auto start = Clock::now();
                driver.Step();
                double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                frames.push_back(seconds);
                writeSeconds += seconds;
            }
        }
        eng::Settings::SetCurrent(nullptr);
        bareSeconds += BareSyncedSeconds(dir / "bare.db");
        ++runs;
    }
    fs::remove_all(dir);
    state.counters["max_frame_ms"] = *std::max_element(frames.begin(), frames.end()) * 1000.0;
    state.counters["p99_frame_ms"] = Percentile(frames, 0.99) * 1000.0;
    state.counters["mean_frame_us"] = writeSeconds / static_cast<double>(frames.size()) * 1e6;
    state.counters["vs_synced_sqlite"] = bareSeconds / writeSeconds;
    (void)runs;
}
BENCHMARK(BM_SettingsWritesOverFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
