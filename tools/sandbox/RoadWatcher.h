#pragma once
// What the road's stateful answerers share: a thread that hands every frame the game server
// receives to one handler, in arrival order, and the reads and writes of their small bodies.
#include "tools/sandbox/GameServer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

class RoadWatcher {
public:
    RoadWatcher(GameServer& game, std::function<void(const ReceivedFrame&)> handle);
    ~RoadWatcher();
    RoadWatcher(const RoadWatcher&) = delete;
    RoadWatcher& operator=(const RoadWatcher&) = delete;

    // Starts with the frames that arrive from now on; safe more than once.
    void Start();
    void Stop();

    // An integer member of a scenario section, or the fallback.
    static int32_t IntOf(const nlohmann::json& o, const char* key, int32_t fallback = 0);
    // Big-endian reads of a request body; false when it is too short.
    static bool ReadByte(const std::vector<uint8_t>& body, size_t at, uint8_t& v);
    static bool ReadInt(const std::vector<uint8_t>& body, size_t at, int32_t& v);
    static Step Write(int16_t id, const std::vector<uint8_t>& body);
    // The error reply 20000 that names the reply the client awaits.
    static Step Refusal(int16_t awaited);

private:
    void Watch(size_t seen);

    GameServer& game;
    std::function<void(const ReceivedFrame&)> handle;
    std::atomic<bool> stopping{false};
    std::thread watcher;
};

} // namespace sandbox
