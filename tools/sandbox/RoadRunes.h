#pragma once
// The rune altar of the road's game server: it keeps the altars, the lamps, the VIP lightings and
// the temporary bag, and answers the altar's state (17500 with 27500), a summon (17501 [u8 altar]
// [u8 0 when automatic], with 27501: the next of the section's summons, put in the first empty
// slot), a VIP lighting (17506, with 30001), a pick-up of one slot or of all (17505 [u8 0][u8
// slot] or [u8 1][u8 0], with 21003 [u8 1][u8 1] and one drop block of the items, each a new
// bag instance) and a decompose (17507 [u8 1][u8 1][i32 quality], with 21003 [u8 1][u8 1] and
// one drop block of chips). What the state forbids is refused with 20000 naming the awaited
// reply: a summon at a dark altar or into a full bag, a lighting past the allowance, a pick-up of
// an empty slot, a decompose with nothing to decompose. 17507 with another first byte is the rune
// tab's and stays the scenario's.
//
// Section "runes" of the scenario: {"crystal": N, "lit": [altar 1, 2, 3 as 0/1], "lamps": N,
//   "lightsUsed": N, "lights": allowance, "bag": [[template, count], ...],
//   "summons": [[template, count, next], ...] (taken in turn, the last repeated),
//   "quality": {"template": quality, ...} (of the runes), "chip": template, "chipItem": bag id
//   of the chip stack, "chipsPerRune": N, "firstItem": the first new instance id}
#include "tools/sandbox/GameServer.h"
#include "tools/sandbox/RoadWatcher.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

class RoadRunes {
public:
    RoadRunes(GameServer& game, const nlohmann::json& section, const GameScenario& scenario);

    void Start() { watcher.Start(); }
    void Stop() { watcher.Stop(); }

private:
    void Handle(const ReceivedFrame& frame);
    void State();
    void Summon(const std::vector<uint8_t>& body);
    void Light();
    void PickUp(const std::vector<uint8_t>& body);
    void Decompose(const std::vector<uint8_t>& body);
    // One drop block of the listed items, each a new bag instance.
    void Items(const std::vector<std::pair<int32_t, int32_t>>& items);
    bool Rune(int32_t temp) const;

    GameServer& game;
    std::vector<int16_t> answered; // request ids the scenario answers itself
    int32_t crystal = 0, lamps = 0, lightsUsed = 0, lights = 0, chip = 0, chipItem = 0, chipsPerRune = 1, nextItem = 0;
    std::array<bool, 3> lit{};
    std::vector<std::pair<int32_t, int32_t>> bag;
    std::vector<std::array<int32_t, 3>> summons;
    size_t summoned = 0;
    std::map<int32_t, int32_t> quality;
    std::mutex mutex;
    RoadWatcher watcher; // last: it stops before the state it reads goes
};

} // namespace sandbox
