#pragma once
// One side of the main-island battle (a guild, or the island's monster defenders with guild id 0):
// its teams in message order and its grid of 3 lines by 3 slots at the start of the round and
// after the round's moves; with the readers of the battle's two pushes.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "src/data/IslandRecords.h"

namespace Devozaz {

class ReceiveParse;

struct GuildMainIslandData {
    static constexpr int32_t Lines = 3, Slots = 3;
    // (team id, value); team id 0 is an empty slot. Slot 0 is the front slot that fights.
    using Slot = std::pair<int32_t, int32_t>;
    using Grid = std::array<std::array<Slot, Slots>, Lines>;

    int32_t guildID = 0;
    std::vector<std::pair<int32_t, std::shared_ptr<IslandPeopleData>>> list;
    Grid line{};
    Grid newLine{};

    // The record of the first team of that id, or none.
    std::shared_ptr<IslandPeopleData> Find(int32_t teamID) const;
};

// 24050: the end with its winner, or the countdown and both sides with their teams and grids.
struct MainIslandStart {
    bool end = false;
    int32_t winner = 0;
    int32_t waitTime = 0;
    std::vector<GuildMainIslandData> sides;
    std::vector<int32_t> counts; // the team count of each side, as shown
};

// One fight of a round (24051).
struct MainIslandFight {
    int32_t left = 0, right = 0;
    bool leftWon = false;
    int32_t value = 0;
    bool winnerLeaves = false;
};

struct MainIslandRound {
    std::vector<MainIslandFight> fights;
    std::vector<std::pair<GuildMainIslandData::Grid, int32_t>> sides; // new grid, team count
};

// The readers throw FrameReadError on a count the body cannot hold; lines beyond three are read
// and dropped (logged).
MainIslandStart ReadMainIslandStart(ReceiveParse& rp);
MainIslandRound ReadMainIslandRound(ReceiveParse& rp);

} // namespace Devozaz
