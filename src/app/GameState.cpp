/*
 * Converts game states to and from text through one shared table, so a state missing from Names
 * prints as empty text and can't be parsed.
 */
#include "src/app/GameState.h"

#include <array>
#include <charconv>
#include <utility>

namespace Devozaz {
namespace {

constexpr std::array<std::pair<GameState, std::string_view>, 6> Names{{
    {GameState::Logo, "Logo"},
    {GameState::Login, "Login"},
    {GameState::Load, "Load"},
    {GameState::Main, "Main"},
    {GameState::Battle, "Battle"},
    {GameState::Union, "Union"},
}};

} // namespace

std::string_view GameStateName(GameState s) {
    for (const auto& [state, name] : Names)
        if (state == s) return name;
    return {};
}

std::optional<GameState> ParseGameState(std::string_view text) {
    for (const auto& [state, name] : Names)
        if (name == text) return state;
    int32_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The number must fill the whole text: "4" gives Main, while "4x", "+4" and empty text give
    // none. "7" passes here but matches no member below.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    for (const auto& [state, name] : Names)
        if (static_cast<int32_t>(state) == n) return state;
    return std::nullopt;
}

} // namespace Devozaz
