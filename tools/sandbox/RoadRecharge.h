#pragma once
// The recharge events of the road's game server: which events run, each one's progress, the wheel's
// tickets and pool, the slot machine's plays, the group buy's purchases and the exchanges left. It
// writes the events into the VIP data reply, answers one event's progress (17400), a claim, a spin
// or an exchange (17300), a wheel draw (17210), the spending ranking (18110) and the group buy's
// state and purchase (17212, 17211), and refuses with 20000 what the state does not allow. The road
// shop holds it and calls it under its own lock.
//
// Member "recharge" of the scenario's "shop" section:
//   {"seconds": N (the events end N seconds from the start), "tickets": N, "results": [slot, ...],
//    "ranking": {"own": [name, amount], "rows": [[name, amount], ...]},
//    "events": [{"id": ID, "award": DROP, ...progress of its mode}, ...]}
// with the progress of mode 1 "sum", "num"; 2 "can", "got", "limit"; 3 and 10 "states", "all";
// 4 "marks"; 5 "pool"; 8 "total", "own", "allowed", "needs", "states"; 9 "counts"; 13 "states";
// 14 "play", "pay", "winners" [[name, amount], ...], "prizes" [diamonds of each spin].
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sandbox/GameServer.h"

namespace sandbox {

class RoadRecharge {
public:
    explicit RoadRecharge(const nlohmann::json& section);

    // The requests it answers.
    static constexpr int16_t Requests[] = {17400, 17300, 17210, 18110, 17212, 17211};

    // The active events as the VIP data lists them: a count, then each id and its progress.
    void Events(std::vector<uint8_t>& b) const;
    // The reply to one of Requests.
    std::vector<Step> Answer(int16_t request, const std::vector<uint8_t>& body);

private:
    struct Event {
        int32_t id = 0;
        nlohmann::json award;
        std::vector<int32_t> a, b, c; // the mode's lists, in the order its block names them
        int32_t x = 0, y = 0, z = 0;  // the mode's figures
        std::vector<std::pair<std::string, int32_t>> winners;
    };
    void Block(std::vector<uint8_t>& b, const Event& e) const;
    Event* Find(int32_t id);
    Event* OfMode(int32_t mode);
    bool Claim(Event& e, uint8_t index);
    std::vector<Step> Draw(uint8_t kind);

    std::vector<Event> events;
    int64_t endMs = 0;
    int32_t tickets = 0;
    std::vector<int32_t> results;
    std::pair<std::string, int32_t> own;
    std::vector<std::pair<std::string, int32_t>> ranking;
    int32_t lastPrize = 0;
};

} // namespace sandbox
