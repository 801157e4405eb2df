#pragma once
// What a team avatar of the main-island battle is told to do.
#include <cstdint>

namespace Devozaz {

enum class IslandPeopleAction : int32_t {
    Run = 1,     // enter or move to a slot
    PK = 2,      // attack the opposite front team
    Win = 3,     // won the fight and stays
    WinOut = 4,  // won the fight and leaves the island
    FailOut = 5, // lost the fight and leaves
    Over = 6,    // battle over: walk off to the line's "Out" node
};

} // namespace Devozaz
