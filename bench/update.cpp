// The full resource update of 200 small bundles from the loopback sandbox, in bundles per second,
// and the same files fetched by a plain loop of libcurl requests. BM_FullUpdate runs the update
// as the paced client does (frames 1/45 s apart, the wait between them moving the transfers;
// first argument 1) or unpaced (frames one after another, waiting for the network between them;
// 0). "vs_curl" is its speed as a share of the plain loop's (1 = as fast), "ratio_bundles_to_curl"
// the time from the frame that starts the first bundle to the update's end over the plain loop's
// ("ratio_update_to_curl" from the update's start, its list's fetch included), "frames" the frames
// the update spans; all time the update alone, not the making and removing of its data folder.
// The client's data folder (bundle cache and settings file) is on a memory file system (/dev/shm,
// second argument 0) or on disk (the temp folder, 1).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpPump.h"
#include "engine/net/NetWait.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/res/BundleFile.h"
#include "engine/res/DownloadCache.h"
#include "src/app/GameControl.h"
#include "src/app/SaveManager.h"
#include "src/config/Config.h"
#include "src/update/DownloadData.h"
#include "src/update/DownloadManager.h"
#include "src/update/VersionManager.h"
#include "tools/sandbox/Sandbox.h"

namespace {

namespace fs = std::filesystem;
constexpr int kBundles = 200;
constexpr int kFolder = 1900000;

struct Tree {
    fs::path dir;
    std::unique_ptr<sandbox::Sandbox> box;
    std::vector<std::string> urls;

    Tree() {
        eng::Log::SetConsole(std::getenv("DEVOZAZ_BENCH_LOG") != nullptr);
        dir = fs::temp_directory_path() / ("devozaz_bench_update_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::path folder = dir / "tree" / std::to_string(kFolder) / "Android";
        fs::create_directories(folder);
        std::mt19937 random(7);
        std::string list;
        for (int i = 0; i < kBundles; ++i) {
            std::string name = std::to_string(i);
            name.insert(name.begin(), 'b');
            std::string data(2048, '\0');
            for (char& c : data) c = static_cast<char>(random());
            eng::res::BundleContent content;
            content.name = name;
            content.assets.push_back({eng::res::AssetKind::Text, name, eng::res::BundleFile::EncodeText(data)});
            std::vector<uint8_t> bytes = eng::res::BundleFile::Write(content);
            std::ofstream(folder / (name + ".bundle"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            for (const std::string& field : {name, std::to_string(bytes.size()), std::to_string(kFolder),
                                             std::to_string(eng::res::Crc32(bytes))}) {
                if (!list.empty()) list.push_back(',');
                list.append(field);
            }
        }
        std::ofstream(folder / "Version") << list;
        sandbox::SandboxOptions options;
        options.resourcesDir = (dir / "tree").string();
        box = std::make_unique<sandbox::Sandbox>(std::move(options));
        std::string error;
        if (!box->Start(&error)) throw std::runtime_error(error);
        const std::string folderUrl = box->Resources().RootUrl() + std::to_string(kFolder) + "/Android/";
        for (int i = 0; i < kBundles; ++i) {
            std::string url = folderUrl;
            url.append("b").append(std::to_string(i)).append(".bundle");
            urls.push_back(std::move(url));
        }
        CurlPass(); // warms the server's file reads
    }
    ~Tree() {
        box->Stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static size_t Keep(char* data, size_t size, size_t count, void* user) {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    }
    // Every file once, one request after another on one reused handle.
    double CurlPass() const {
        CURL* curl = curl_easy_init();
        std::string body;
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Keep);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        auto start = std::chrono::steady_clock::now();
        for (const std::string& url : urls) {
            body.clear();
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_perform(curl);
        }
        auto end = std::chrono::steady_clock::now();
        curl_easy_cleanup(curl);
        return std::chrono::duration<double>(end - start).count();
    }
};

Tree& Shared() {
    static Tree tree;
    return tree;
}

fs::path DataRoot(bool onDisk) {
    fs::path base = onDisk ? fs::temp_directory_path() : fs::path("/dev/shm");
    return base / ("devozaz_bench_update_data_" + std::to_string(::getpid()));
}

double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One line a frame (DEVOZAZ_BENCH_TRACE, second run only, printed after it): when it began, the wait
// before it and the step (wall and this thread's CPU), the transfers on the network and in the cache,
// how many bundles are kept (in the cache) and whether the first, the 128th and the last are recorded.
struct FrameTrace {
    double at = 0, wait = 0, waitCpu = 0, step = 0, stepCpu = 0;
    size_t http = 0, cache = 0;
    long long kept = -1;
    std::string recorded;
};

FrameTrace TraceFrame(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point before,
                      std::chrono::steady_clock::time_point waited, double waitCpu, double stepCpu) {
    using Ms = std::chrono::duration<double, std::milli>;
    FrameTrace t;
    t.at = Ms(before - start).count();
    t.wait = Ms(waited - before).count();
    t.waitCpu = waitCpu;
    t.step = Ms(std::chrono::steady_clock::now() - waited).count();
    t.stepCpu = stepCpu;
    t.http = eng::net::HttpPump::Pending();
    t.cache = eng::res::DownloadCache::Current().Pending();
    const Devozaz::VersionManager* vm = Devozaz::VersionManager::existing();
    if (vm && vm->maxSize > 0) t.kept = vm->nowSize * static_cast<int64_t>(vm->needDown.size()) / vm->maxSize;
    for (const char* key : {"b0_SV", "b127_SV", "b199_SV"})
        t.recorded.push_back(eng::Settings::Current().HasKey(key) ? 'R' : '-');
    return t;
}

void PrintTrace(const std::vector<FrameTrace>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameTrace& t = frames[i];
        std::fprintf(stderr, "frame %3zu at %7.3f wait %6.3f (cpu %5.3f) step %6.3f (cpu %5.3f) http %zu cache %2zu kept %3lld %s\n",
                     i + 1, t.at, t.wait, t.waitCpu, t.step, t.stepCpu, t.http, t.cache, t.kept, t.recorded.c_str());
    }
}

struct UpdateRun {
    int64_t frames = 0;
    double seconds = 0; // from the update's start to its end, without making and removing the data folder
    double bundleSeconds = 0; // from the start of the frame that starts the first bundle
};

// One full update from an empty cache: the list, then every bundle through the download cache.
UpdateRun RunFullUpdate(Tree& tree, const fs::path& root, int run, bool paced) {
    fs::path data = root / "data";
    data += std::to_string(run);
    fs::create_directories(data);
    eng::Paths::Init(eng::PathSet{data, tree.dir / "package", tree.dir / "temp"});
    eng::Settings::OpenCurrent(data / eng::Settings::kFileName);
    UpdateRun result;
    eng::res::DownloadCache::SetCurrent(std::make_unique<eng::res::DownloadCache>(data / "BundleCache"));
    Devozaz::GameControl::managerList().clear();
    {
        eng::TestDriver driver;
        eng::Ref<eng::GameObject> root = eng::GameObject::Create("GameControl");
        root->AddComponent<Devozaz::GameControl>()->StopAllRoutines();
        Devozaz::DownloadData::DownServer = tree.box->Resources().RootUrl();
        Devozaz::VersionManager* vm = Devozaz::VersionManager::instance();
        Devozaz::DownloadManager::instance()->Init();
        const bool trace = std::getenv("DEVOZAZ_BENCH_TRACE") != nullptr && run == 1;
        std::vector<FrameTrace> traced;
        constexpr auto kFrame = std::chrono::microseconds(22222); // the client's 45 frames a second
        auto frameBegan = std::chrono::steady_clock::now();
        const auto start = frameBegan;
        std::optional<std::chrono::steady_clock::time_point> bundlesBegan;
        vm->StartRoutine(vm->GetVesionLog(kFolder, true), "Update");
        while (Devozaz::VersionManager* live = Devozaz::VersionManager::existing()) {
            if (live->failed()) throw std::runtime_error(live->failure());
            if (!bundlesBegan && live->maxSize > 0) bundlesBegan = frameBegan;
            const auto before = std::chrono::steady_clock::now();
            const double cpuBefore = ThreadCpuMs();
            if (paced) {
                // As the paced client's loop waits between frames: moving the transfers meanwhile.
                eng::net::HttpPump::MoveUntil(frameBegan + kFrame);
            } else {
                // As an unpaced client does: wait for the loopback server or the cache's thread.
                eng::net::NetWait::Wait(std::chrono::milliseconds(1));
            }
            const auto waited = std::chrono::steady_clock::now();
            const double cpuWaited = ThreadCpuMs();
            frameBegan = waited;
            driver.Step();
            ++result.frames;
            if (trace) traced.push_back(TraceFrame(start, before, waited, cpuWaited - cpuBefore, ThreadCpuMs() - cpuWaited));
        }
        const auto end = std::chrono::steady_clock::now();
        result.seconds = std::chrono::duration<double>(end - start).count();
        result.bundleSeconds = std::chrono::duration<double>(end - bundlesBegan.value_or(start)).count();
        if (Devozaz::SaveManager::LoadInt("b199_SV") != kFolder) throw std::runtime_error("the update kept too little");
        PrintTrace(traced);
    }
    eng::res::DownloadCache::SetCurrent(nullptr);
    eng::Settings::SetCurrent(nullptr);
    std::error_code ec;
    fs::remove_all(data, ec);
    return result;
}

void BM_FullUpdate(benchmark::State& state) {
    Tree& tree = Shared();
    const bool paced = state.range(0) != 0;
    const fs::path root = DataRoot(state.range(1) != 0);
    int run = 0;
    double seconds = 0;
    double bundleSeconds = 0;
    double curlSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const UpdateRun r = RunFullUpdate(tree, root, run++, paced);
        frames += r.frames;
        seconds += r.seconds;
        bundleSeconds += r.bundleSeconds;
        state.SetIterationTime(r.seconds);
        // The plain loop right after, so both meet the same load of the machine.
        state.PauseTiming();
        curlSeconds += tree.CurlPass();
        state.ResumeTiming();
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    state.SetLabel(std::string(paced ? "paced, " : "unpaced, ") + (state.range(1) != 0 ? "disk" : "/dev/shm"));
    state.counters["bundles_per_s"] =
        benchmark::Counter(static_cast<double>(kBundles) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["vs_curl"] = curlSeconds / seconds;
    state.counters["ratio_update_to_curl"] = seconds / curlSeconds;
    state.counters["ratio_bundles_to_curl"] = bundleSeconds / curlSeconds;
    state.counters["curl_ms"] = curlSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullUpdate)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"paced", "disk"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_PlainCurlLoop(benchmark::State& state) {
    Tree& tree = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(tree.CurlPass());
    state.counters["bundles_per_s"] =
        benchmark::Counter(static_cast<double>(kBundles) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainCurlLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
