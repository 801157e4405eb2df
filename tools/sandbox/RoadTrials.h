#pragma once
// The expedition's sweeps and the daily trials' entry purchases of the road's game server: it
// keeps the day's counts and answers a sweep (18306, with 22420: one bundle of gold) and a
// purchase (17001 [u8 kind], with 30001), refusing with 20000 naming the awaited reply what the
// state forbids: a sweep before the run's first box is open (an 18302 moves the run on) or once
// the day's runs are used, a purchase of a kind other than 1 to 3 or past the day's allowance. An
// id the scenario answers itself stays the scenario's.
//
// Section "trials" of the scenario: {"runs": runs a day, "runsUsed": N, "stage": the run's current
//   stage at the start (1-based), "purchases": purchases a day of each kind, "sweepGold": N}
#include "tools/sandbox/GameServer.h"
#include "tools/sandbox/RoadWatcher.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

class RoadTrials {
public:
    RoadTrials(GameServer& game, const nlohmann::json& section, const GameScenario& scenario);

    void Start() { watcher.Start(); }
    void Stop() { watcher.Stop(); }

private:
    void Handle(const ReceivedFrame& frame);
    void Sweep();
    void Purchase(const std::vector<uint8_t>& body);

    GameServer& game;
    std::vector<int16_t> answered; // request ids the scenario answers itself
    int32_t runs = 0, runsUsed = 0, stage = 1, purchases = 0, sweepGold = 0;
    std::array<int32_t, 3> bought{}; // purchases made today, by kind 1 to 3
    std::mutex mutex;
    RoadWatcher watcher; // last: it stops before the state it reads goes
};

} // namespace sandbox
