#pragma once
// The game server stand-in: a TCP listener on loopback that reads the client's frames, logs every
// one with its exact bytes, and answers each request id with the steps the scenario gives for it.
// Each connection has a reader thread (cuts and logs frames, queues replies) and a writer thread
// (waits the steps' delays and writes), so a delayed reply never stops the log.
#include "tools/sandbox/Scenario.h"
#include "tools/sandbox/Service.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sandbox {

struct ReceivedFrame {
    int connection = 0;        // 1 for the first accepted connection, and so on
    int16_t id = 0;
    int32_t account = 0;
    std::vector<uint8_t> bytes; // the whole frame, header included
    std::vector<uint8_t> Body() const { return {bytes.begin() + 8, bytes.end()}; }
};

// The frame log that the game listeners share: one JSON line per frame, naming its listener.
struct FrameLogFile {
    std::mutex mutex;
    std::string path;
    std::ofstream out;
    int users = 0; // listeners started on it
};

class GameServer : public Service {
public:
    explicit GameServer(GameScenario scenario = {}, uint16_t port = 0, std::string name = "game");
    ~GameServer() override;

    // "game", or "cross" for the cross server's listener.
    std::string Name() const override { return name; }
    bool Start(std::string* error) override;
    void Stop() override;
    std::string Address() const override;
    uint16_t Port() const { return port; }

    // Appends one JSON line per received frame to this file ({"connection","id","account","hex"}).
    // Call before Start.
    void SetFrameLog(const std::string& path);
    // Writes its frames into the other listener's log as well. Call before Start.
    void ShareFrameLog(const GameServer& other) { frameLog = other.frameLog; }
    void SetVerbose(bool on) { verbose = on; }
    // A request id that another part of the sandbox answers (the road's roles, seats, trials):
    // its arrival is not logged as unanswered. Call before Start.
    void AnswersToo(int16_t id) { answeredElsewhere.insert(id); }
    // Whether a request id is a report the server only reads, which no reply answers.
    static bool IsReport(int16_t id);
    // Whether the scenario or another part of the sandbox answers a request id (by its body's
    // first byte too, or by an earlier reply's next steps: those count as answers as well).
    bool Answers(int16_t id) const;
    // Replaces the steps that answer one request id (also while running).
    void SetReply(int16_t id, std::vector<Step> steps);
    // Replies and turns of one role's own: a connection that has entered the role is answered
    // from them before the scenario. Call before Start; the number returned names them.
    size_t AddRoleReplies(GameScenario replies);
    // From now on the connection is answered from these role replies first (none: the scenario's).
    void AnswerFrom(int connection, std::optional<size_t> roleReplies);

    std::vector<ReceivedFrame> Received() const;
    // Blocks until count frames have been received or timeout passes.
    bool WaitForReceived(size_t count, std::chrono::milliseconds timeout) const;
    int Accepted() const;
    bool WaitForAccepted(int count, std::chrono::milliseconds timeout) const;
    // Connections whose client has closed or that a step closed.
    int Ended() const;
    bool WaitForEnded(int count, std::chrono::milliseconds timeout) const;

    // Runs steps on every open connection, after what is already queued there.
    void Push(const std::vector<Step>& steps);
    void Push(const Step& step) { Push(std::vector<Step>{step}); }

private:
    struct Connection;
    void AcceptLoop();
    void ReadLoop(std::shared_ptr<Connection> c);
    void WriteLoop(std::shared_ptr<Connection> c);
    // Queues steps; request is the body of the request they answer (none for pushes).
    void Enqueue(Connection& c, const std::vector<Step>& steps, const std::vector<uint8_t>& request = {});
    // Writes a flood step; false when the connection ended meanwhile. Called with the lock held.
    bool Flood(Connection& c, const Step& step, std::unique_lock<std::mutex>& lock);
    // The steps a scenario gives for a request, if any (turns are counted in turnsPlayed).
    static const std::vector<Step>* Answer(const GameScenario& from, std::map<int16_t, size_t>& turnsPlayed, int16_t id,
                                           const std::vector<uint8_t>& body);
    void Record(ReceivedFrame frame);
    void Say(const std::string& text) const;

    GameScenario scenario;
    std::vector<bool> hostilePlayed; // one flag per hostile entry of the scenario
    std::map<int16_t, size_t> turnsPlayed; // arrivals of each request id that has turns
    std::map<int16_t, std::vector<Step>> armed; // set by next steps: the next reply of a request id
    std::set<int16_t> answeredElsewhere;
    std::vector<GameScenario> roleReplies;
    uint16_t requestedPort;
    uint16_t port = 0;
    int listenFd = -1;
    bool verbose = false;
    std::string name;
    std::shared_ptr<FrameLogFile> frameLog; // none: no log
    bool onFrameLog = false;                 // counted among its users since Start

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    std::vector<std::shared_ptr<Connection>> connections;
    std::vector<ReceivedFrame> received;
    int accepted = 0;
    int ended = 0;
    std::thread acceptThread;
};

} // namespace sandbox
