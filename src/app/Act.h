#pragma once
// The character actions; a member's name is the animation state or parameter it drives.
#include <cstdint>
#include <string_view>

namespace Devozaz {

enum class Act : int32_t {
    none = 0,
    speed = 1,    // float parameter: 1 while moving, 0 standing
    attack = 2,   // state
    skill = 3,    // state
    bigskill = 4, // state
    hurt = 5,     // state
    die = 6,      // bool parameter
    show = 7,     // state and bool parameter
    stun = 8,     // bool parameter
};

// The member's name ("attack"); empty for a value that is no member.
std::string_view ActName(Act a);

} // namespace Devozaz
