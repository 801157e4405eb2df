#pragma once
// The kind of a fighter: every hero record carries one (HeroBase::type), and the battle tells its
// bosses and heroes by it. Its numbers stand in the tables.
#include <cstdint>

namespace Devozaz {

enum class FighterType : int32_t {
    Normal = 0,
    Boss = 1,
    Hero = 10,
};

} // namespace Devozaz
