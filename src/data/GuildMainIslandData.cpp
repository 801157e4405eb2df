/*
 * Turns the two pushes of the main-island battle into plain records: the start with each side's
 * teams and grid, and each round with its fights and the grids that follow. Both readers share
 * ReadLines for the grids and take their fields strictly in message order, so a value that is not
 * kept must still be read. Counts pass through CheckCount with the smallest size an entry can have
 * before their loops run.
 */
#include "src/data/GuildMainIslandData.h"

#include <string>

#include "engine/core/Log.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

// One team of 24050 with an empty name; one line of three slots; one fight of 24051.
constexpr int32_t TeamBytes = 2 + 4 + 2 + 1 + 1 + 4 + 1, LineBytes = 3 * 3, FightBytes = 2 + 2 + 1 + 1 + 1;

// Slots the message does not fill stay (0, 0), which is an empty slot.
GuildMainIslandData::Grid ReadLines(ReceiveParse& rp) {
    GuildMainIslandData::Grid grid{};
    const int32_t m = rp.CheckCount(rp.getByte(), LineBytes);
    if (m > GuildMainIslandData::Lines) eng::Log::Warning("main island: " + std::to_string(m) + " lines, the first 3 are kept");
    for (int32_t x = 0; x < m; ++x)
        for (int32_t y = 0; y < GuildMainIslandData::Slots; ++y) {
            // Both values are read for dropped lines too; skipping them would shift all that
            // follows the grid.
            const int32_t team = rp.getShort();
            const int32_t value = rp.getByte();
            if (x < GuildMainIslandData::Lines) grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = {team, value};
        }
    return grid;
}

} // namespace

std::shared_ptr<IslandPeopleData> GuildMainIslandData::Find(int32_t teamID) const {
    for (const auto& [id, people] : list)
        if (id == teamID) return people;
    return nullptr;
}

MainIslandStart ReadMainIslandStart(ReceiveParse& rp) {
    MainIslandStart s;
    s.end = rp.getByte() == 1;
    // An end message carries the winner alone, so waitTime stays 0 and the sides stay empty.
    if (s.end) {
        s.winner = rp.getInt();
        return s;
    }
    s.waitTime = rp.getShort();
    // The smallest side is 7 bytes: the guild id (4), a team count of 0 (2) and a line count of 0
    // (1).
    const int32_t sides = rp.CheckCount(rp.getByte(), 4 + 2 + 1);
    for (int32_t k = 0; k < sides; ++k) {
        GuildMainIslandData side;
        side.guildID = rp.getInt();
        const int32_t n = rp.CheckCount(rp.getShort(), TeamBytes);
        s.counts.push_back(n);
        for (int32_t t = 0; t < n; ++t) {
            const int32_t team = rp.getShort();
            const int32_t rid = rp.getInt();
            std::string name = rp.getString();
            auto people = std::make_shared<IslandPeopleData>(rid, side.guildID == 0);
            // The name is in the message for monster defenders as well, but only a guild's team
            // takes it; the defenders keep what the record's constructor gave them.
            if (side.guildID != 0) people->name = std::move(name);
            people->winNum = rp.getByte();
            // The byte is inverted: 1 means the team is no longer alive.
            people->isLife = rp.getByte() != 1;
            people->fightNum = rp.getInt();
            people->lifeNum = rp.getByte();
            side.list.emplace_back(team, std::move(people));
        }
        side.line = ReadLines(rp);
        // No moves are known yet, so the grid after the moves starts equal to the grid before
        // them.
        side.newLine = side.line;
        s.sides.push_back(std::move(side));
    }
    return s;
}

MainIslandRound ReadMainIslandRound(ReceiveParse& rp) {
    MainIslandRound r;
    const int32_t f = rp.CheckCount(rp.getByte(), FightBytes);
    for (int32_t k = 0; k < f; ++k) {
        MainIslandFight fight;
        fight.left = rp.getShort();
        fight.right = rp.getShort();
        fight.leftWon = rp.getByte() == 1;
        fight.value = rp.getByte();
        fight.winnerLeaves = rp.getByte() == 1;
        r.fights.push_back(fight);
    }
    // A side here needs at least 3 bytes: a line count of 0 (1) and the team count (2).
    const int32_t sides = rp.CheckCount(rp.getByte(), 1 + 2);
    for (int32_t k = 0; k < sides; ++k) {
        GuildMainIslandData::Grid grid = ReadLines(rp);
        const int32_t count = rp.getShort();
        r.sides.emplace_back(grid, count);
    }
    return r;
}

} // namespace Devozaz
