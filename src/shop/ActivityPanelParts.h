#pragma once
// The small pieces the welfare window's files share: the clocks its waits count on, the meal
// window the server's time of day lies in, the fund's rows in table order, and a page's cells.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {
class GameObject;
}

namespace Devozaz::welfare {

// Seconds since the application started, and the same truncated to a whole number.
double Now();
int32_t WholeNow();
// The meal window the server's time of day lies in (-1: none) and the seconds left in it.
std::array<int32_t, 2> EatWindow();
// The number of day cells of page 0 or 1 ("Panel/Grid").
int32_t DayCells(int32_t page);
// The fund's rows in table order: (the level that unlocks the row, its drop id).
std::vector<std::pair<int32_t, int32_t>> FundRows();
// The drop's rewards put into the one item cell in turn, items first: the last one stays. False
// when the cell was never shown yet (an item cell builds its parts as it is first shown).
bool ShowDropIn(eng::GameObject* cell, int32_t dropId);

} // namespace Devozaz::welfare
