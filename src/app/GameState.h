#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Devozaz {

enum class GameState : int32_t {
    Logo = 1,
    Login = 2,
    Load = 3,
    Main = 4,
    Battle = 5,
    Union = 6,
};

// The member's name ("Logo", ...), or empty for a value that is no member.
std::string_view GameStateName(GameState s);
// A member by name or by number ("Logo" or "1"); none for anything else.
std::optional<GameState> ParseGameState(std::string_view text);

} // namespace Devozaz
