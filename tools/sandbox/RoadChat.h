#pragma once
// The chat of the road's game server: each channel line (15001) comes back to the sender as a
// chat push (25001) of one player block, as the game server echoes it to every listener; each
// voice line (15002) is stored under a new voice id and its 25001 pushed; a voice fetch (15003)
// is answered with 25002 carrying the stored bytes, or refused with 20000 for an unknown id.
// After the line named by "broadcastAfter" the scenario's broadcast (30002) follows. An id the
// scenario answers itself stays the scenario's.
//
// Section "chat" of the scenario: {"sender": {"id", "name", "level", "hero", "country"} (the
//   player block of the echoes), "firstVoice": N (the first voice id, 1 by default),
//   "broadcastAfter": N (lines sent before the broadcast; 0: none), "broadcast": [fields]}
#include "tools/sandbox/GameServer.h"
#include "tools/sandbox/RoadWatcher.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

class RoadChat {
public:
    RoadChat(GameServer& game, const nlohmann::json& section, const GameScenario& scenario);
    RoadChat(const RoadChat&) = delete;
    RoadChat& operator=(const RoadChat&) = delete;

    void Start() { watcher.Start(); }
    void Stop() { watcher.Stop(); }

private:
    void Handle(const ReceivedFrame& frame);
    void Line(const std::vector<uint8_t>& body);
    void Voice(const std::vector<uint8_t>& body);
    void Fetch(const std::vector<uint8_t>& body);
    // The push of one line: the channel, one player block, then the rest.
    std::vector<uint8_t> Echo(uint8_t channel, const std::vector<uint8_t>& rest) const;

    GameServer& game;
    std::vector<int16_t> answered; // request ids the scenario answers itself
    int32_t senderId = 0, senderHero = 0;
    std::string senderName;
    uint8_t senderLevel = 1, senderCountry = 0;
    int32_t nextVoice = 1;
    int32_t broadcastAfter = 0, lines = 0;
    std::vector<Step> broadcast;
    std::map<int32_t, std::vector<uint8_t>> voices;

    std::mutex mutex;
    RoadWatcher watcher; // last: it stops before the state it reads goes
};

} // namespace sandbox
