#pragma once
// The homeland's table reads: BuildingTemplate columns and the per-level "@" lists of
// BuildingExpTemplate, entry k - 1 for level k. A missing row, column or entry reads as empty
// (or the fallback): the windows draw what the tables hold.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Devozaz::homeland {

// Column of BuildingTemplate row buildId; empty when missing.
std::string BuildText(int32_t buildId, std::string_view column);
int32_t BuildInt(int32_t buildId, std::string_view column, int32_t fallback = 0);
// The building's name (language of "name_i18n").
std::string BuildName(int32_t buildId);
// Entry index of the "@" list of BuildingExpTemplate row `row`, or none.
std::optional<std::string> ExpEntry(int32_t row, std::string_view column, int32_t index);
int32_t ExpInt(int32_t row, std::string_view column, int32_t index, int32_t fallback = 0);
// Entry index of "image", or the last entry when the list is shorter (a building at its top level).
std::string ExpImage(int32_t row, int32_t index);
// Entries of "level": the building's highest level.
int32_t ExpLevels(int32_t row);
// The row the map element reads for a building: 1000 + the player's country for the main building.
int32_t ElementRow(int32_t buildId);

} // namespace Devozaz::homeland
