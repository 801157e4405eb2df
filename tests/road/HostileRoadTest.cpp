// The real client on the road against a game server that turns hostile while the client enters
// the world: at the burst's first request the sandbox sends one hostile case on the first
// connection. Whatever it sends, the client does not crash, stays within a fixed memory bound, and
// either drops the bad message and goes on into the main city, or ends the connection by itself
// within a few seconds, shows the reconnect box, and once the player confirms it enters the main
// city on a second connection. Every case runs its own sandbox and client, all at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;
using Clock = std::chrono::steady_clock;

constexpr int HostileAt = 11000; // the first request of the world entry's burst
// Peak resident memory of a client run, sanitizers included. The road itself, with every window the
// start gate makes, peaks near 530 MB under the sanitizers; a hostile case that grew a buffer or a
// queue without bound (a body of the largest announced length alone is 2 GB) would pass this well
// within its time.
constexpr long MemoryBoundKb = 768 * 1024;
// From the hostile request to the end of its connection: the hold-back below, the body limit and
// the frame that notices. What follows (the box, the click, the reconnect) goes at the pace of the
// client's frames, which a loaded machine slows; it is bounded by the run's guard alone.
constexpr auto NoticedWithin = 9s;

json Fields(std::vector<json> fields) { return json(std::move(fields)); }
template <class T>
json F(const char* key, T value) {
    json f = json::object();
    f[key] = value;
    return f;
}
json Frame(int id, json fields) {
    json f = json::object();
    f["id"] = id;
    f["fields"] = std::move(fields);
    return f;
}
template <class T>
json Flood(const char* key, T value, const char* key2, int64_t value2) {
    json f = F(key, value);
    f[key2] = value2;
    return f;
}
json Rate(json step, int64_t rate) {
    step["rate"] = rate;
    return step;
}
std::string Zeros(size_t bytes) { return std::string(2 * bytes, '0'); }

struct Case {
    const char* name;
    json steps;
    bool closes; // the connection ends and the box reconnects; otherwise the message is dropped
    const char* logged; // what the client's log says of it
};

std::vector<Case> Cases() {
    json announced = Frame(21001, Fields({F("int", 1)}));
    announced["bodyLength"] = 500;
    // A chat push from one sender whose name claims 32768 bytes.
    json topBit = Frame(25001, Fields({F("byte", 1), F("byte", 1), F("int", 7), F("short", -32768), F("bytes", Zeros(64))}));
    // A chat push that claims 200 senders in a body of a few bytes.
    json pastBody = Frame(25001, Fields({F("byte", 1), F("byte", 200), F("int", 7)}));
    return {
        {"negative body length", Fields({F("raw", "80004e2000000000")}), true, "negative body length"},
        {"largest body length", Fields({Frame(29999, Fields({F("bytes", Zeros(32767))}))}), false,
         "Receive id :29999"},
        {"body announced but never sent", Fields({announced, F("hold", true)}), true, "stayed unfinished"},
        {"truncated frame then close", Fields({announced, F("close", true)}), true,
         "closed the connection"},
        {"string count with its top bit set", Fields({topBit}), false, "is negative"},
        {"list count past the body", Fields({pastBody}), false, "does not fit"},
        {"1 MB of random bytes", Fields({Flood("random", 1048576, "seed", 7)}), true, "disconnecting"},
        {"heartbeat flood", Fields({Flood("flood", Frame(101, json::array()), "count", 100000)}), true,
         "received queue passed its bound"},
        {"20,000 frames a second", Fields({Rate(Flood("flood", Frame(29998, Fields({F("int", 1)})), "count", 60000), 20000)}),
         true, "received queue passed its bound"},
        {"unsolicited reply", Fields({Frame(20006, Fields({F("string", "Nobody")}))}), false,
         "Receive id :20006"},
    };
}

// One case's programs, in a folder of its own.
struct CaseRun {
    const Case* c = nullptr;
    fs::path work;
    json ready;
    std::unique_ptr<Program> sandbox, client;
    std::optional<int> code;
    std::optional<Clock::time_point> hostile, ended, reconnected;
};

// The road's first script up to the main city. A closing case confirms the reconnect box where it
// shows, while the entry's burst waits for its replies, before the opening battle.
std::string Script(bool closes) {
    std::ifstream in(Source("assets/scripts/road-first.txt"));
    std::stringstream text;
    text << in.rdbuf();
    // The login part and the opening battle: the road goes on in the city after them.
    std::string s = text.str();
    s = s.substr(0, s.find("wait-state Main"));
    if (!closes) return s + "wait-state Main\n";
    return s.substr(0, s.find("wait-state Battle")) + "wait-window MessageBox/0/ButtonOK\nclick MessageBox/0/ButtonOK\nwait-state Main\n";
}

class HostileRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("devozaz_hostile_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        PublishResources(root / "resources", root / "tools.err");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root); // kept to read the programs' logs
    }

    void Start(CaseRun& run, size_t index) {
        run.work = root / ("case" + std::to_string(index));
        fs::create_directories(run.work);
        MakePackage(run.work / "package", root / "resources");
        json scenario = RoadScenario();
        json hostile = json::object();
        hostile["at"] = HostileAt;
        hostile["connection"] = 1;
        // Held back until the loading scene is up and waits for the burst's replies (the replies
        // behind it wait too): the reconnect box then reconnects rather than reloading the login
        // scene, and no change of scene closes it.
        hostile["steps"] = json::array({F("delayMs", 1500)});
        for (const json& step : run.c->steps) hostile["steps"].push_back(step);
        scenario["game"]["hostile"] = json::array({hostile});
        run.sandbox = StartSandbox(run.work, scenario, root / "resources", run.ready);
        ASSERT_FALSE(run.ready.is_null());
        PointSdkAtSandbox(run.work / "package", run.ready);
        std::ofstream(run.work / "script.txt") << Script(run.c->closes);
        run.client = StartClientIn(run.work, run.ready,
                                   {"--frames", "100000", "--until", "Main", "--script", (run.work / "script.txt").string()},
                                   "client.err");
    }

    // Notes when the hostile request reached the server, when its connection ended and when the
    // reconnect's first frame came.
    static void Watch(CaseRun& run) {
        for (const json& f : FrameRecords(run.work)) {
            if (!run.hostile && f["connection"] == 1 && f["id"] == HostileAt) run.hostile = Clock::now();
            if (!run.reconnected && f["connection"] == 2) run.reconnected = Clock::now();
        }
        if (run.hostile && !run.ended)
            for (const std::string& line : WholeLines(run.work / "sandbox.err"))
                if (line == "[sandbox game] connection 1 ended") run.ended = Clock::now();
    }

    fs::path root;
};

TEST_F(HostileRoadTest, EveryCaseEndsDroppedOrReconnectedAndTheRoadReachesMain) {
    const std::vector<Case> cases = Cases();
    std::vector<CaseRun> runs(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        runs[i].c = &cases[i];
        Start(runs[i], i);
    }
    const auto deadline = Clock::now() + 240s; // a guard against a hang: the clients end by themselves
    for (bool running = true; running && Clock::now() < deadline;) {
        running = false;
        for (CaseRun& run : runs) {
            if (run.code || !run.client) continue;
            Watch(run);
            run.code = run.client->TryWait();
            running = running || !run.code;
        }
        std::this_thread::sleep_for(20ms); // waiting on other processes, not on the game clock
    }
    for (CaseRun& run : runs) {
        SCOPED_TRACE(run.c->name);
        if (!run.client) continue;
        if (!run.code) run.client->Kill();
        Watch(run);
        const std::string errors = run.client->Errors();
        EXPECT_EQ(run.code, std::optional<int>(0)) << errors;
        if (run.code != std::optional<int>(0)) continue;
        EXPECT_LT(run.client->peakResidentKb, MemoryBoundKb);
        std::printf("%-36s peak %5ld MB", run.c->name, run.client->peakResidentKb / 1024);
        if (run.hostile && run.ended && run.reconnected)
            std::printf(", ended %.1f s and reconnected %.1f s after the hostile request",
                        std::chrono::duration<double>(*run.ended - *run.hostile).count(),
                        std::chrono::duration<double>(*run.reconnected - *run.hostile).count());
        std::printf("\n");
        EXPECT_TRUE(run.hostile) << "the hostile step was never reached";
        std::ifstream in(run.work / "client.err");
        std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(log.find(run.c->logged), std::string::npos) << errors;
        if (run.c->closes) {
            EXPECT_TRUE(run.ended) << "the first connection did not end";
            EXPECT_TRUE(run.reconnected) << "no second connection";
            if (run.ended && run.hostile) {
                EXPECT_LT(*run.ended - *run.hostile, NoticedWithin);
            }
        } else {
            EXPECT_FALSE(run.reconnected) << "the connection was dropped for a message it could drop";
        }
    }
}

} // namespace
