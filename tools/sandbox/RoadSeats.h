#pragma once
// The hero seats and the hall of fame of the road's game server: it keeps both, answers the
// client's seat requests (29010 seat, 29011 collect, 29012 take out) and worship requests (18632
// look, 18633 worship, 18634 choose the own reward), and before each answer pushes the changed
// seat list (29010) or hall of fame (28631), as the game server does. A request that names no
// known seat or entry, or that the seat's state does not allow, is refused with 20000 naming the
// awaited reply. An id the scenario answers itself stays the scenario's (a test's refusal).
//
// Section "seats" of the scenario: {"seatSeconds": N (length of a seating, 0 by default),
//   "seats": [[seatId, heroTemplateId, seconds left from the start], ...], "worships": N,
//   "hall": [{"id", "userId", "name", "serverId", "likeNum", "battleEffect", "headImg",
//             "celebrithNum", "nowGoods": [...], "nextGoods": [...]}, ...]}
#include "tools/sandbox/GameServer.h"
#include "tools/sandbox/RoadWatcher.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

class RoadSeats {
public:
    RoadSeats(GameServer& game, const nlohmann::json& section, const GameScenario& scenario);
    RoadSeats(const RoadSeats&) = delete;
    RoadSeats& operator=(const RoadSeats&) = delete;

    void Start() { watcher.Start(); }
    void Stop() { watcher.Stop(); }

    struct Seat {
        uint8_t id = 0;
        int32_t hero = 0;
        int32_t end = 0;
    };
    struct Entry {
        int64_t id = 0;
        int32_t userId = 0;
        std::string name;
        int32_t serverId = 0, likeNum = 0, battleEffect = 0, headImg = 0, celebrithNum = 0;
        int32_t dailyLikeNum = 0, dailyCelebrithNum = 0;
        std::vector<int32_t> nowGoods, nextGoods;
    };

    // The push bodies as they now stand.
    std::vector<uint8_t> SeatListBody() const;
    std::vector<uint8_t> HallBody() const;

private:
    void Handle(const ReceivedFrame& frame);
    void Seating(const std::vector<uint8_t>& body);
    void Collect(const std::vector<uint8_t>& body);
    void TakeOut(const std::vector<uint8_t>& body);
    void Worship(int16_t request, const std::vector<uint8_t>& body);
    Seat* FindSeat(uint8_t id);
    Entry* FindEntry(int32_t low32);

    GameServer& game;
    std::vector<int16_t> answered; // request ids the scenario answers itself
    int32_t seatSeconds = 0;
    std::vector<Seat> seats;
    std::vector<Entry> hall;
    int32_t worships = 0;

    mutable std::mutex mutex;
    RoadWatcher watcher; // last: it stops before the state it reads goes
};

} // namespace sandbox
