/*
 * Reads single cells of two building tables and hands them on as text or numbers. The text readers
 * copy what they find, and BuildInt and ExpInt parse that copy and put the caller's fallback in
 * place of anything missing or unreadable. List cells hold entries parted by "@" and are indexed
 * from 0.
 */
#include "src/world/HomelandTables.h"

#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"

namespace Devozaz::homeland {
namespace {

std::optional<std::string_view> ExpCell(int32_t row, std::string_view column) {
    return XmlManager::GetValue(XmlType::BuildingExpTemplate, row, column, false);
}

} // namespace

std::string BuildText(int32_t buildId, std::string_view column) {
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::BuildingTemplate, buildId, column, false);
    return v ? std::string(*v) : std::string();
}

int32_t BuildInt(int32_t buildId, std::string_view column, int32_t fallback) {
    return TableRead::TryInt(BuildText(buildId, column)).value_or(fallback);
}

std::string BuildName(int32_t buildId) { return DevozazTools::GetLanguage(BuildInt(buildId, "name_i18n")); }

std::optional<std::string> ExpEntry(int32_t row, std::string_view column, int32_t index) {
    std::optional<std::string_view> cell = ExpCell(row, column);
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (!cell || index < 0) return std::nullopt;
    std::optional<std::string_view> e = TableRead::Element(*cell, '@', static_cast<size_t>(index));
    if (!e) return std::nullopt;
    return std::string(*e);
}

int32_t ExpInt(int32_t row, std::string_view column, int32_t index, int32_t fallback) {
    std::optional<std::string> e = ExpEntry(row, column, index);
    return e ? TableRead::TryInt(*e).value_or(fallback) : fallback;
}

std::string ExpImage(int32_t row, int32_t index) {
    std::optional<std::string_view> cell = ExpCell(row, "image");
    if (!cell) return {};
    // A negative index is raised to 0, so on "a@b" index -1 gives "a" and index 5 gives "b".
    return std::string(TableRead::ElementOrLast(*cell, '@', static_cast<size_t>(index < 0 ? 0 : index)));
}

int32_t ExpLevels(int32_t row) {
    std::optional<std::string_view> cell = ExpCell(row, "level");
    // An empty cell is tested for apart from the count, so it means 0 levels.
    return cell && !cell->empty() ? static_cast<int32_t>(TableRead::Count(*cell, '@')) : 0;
}

int32_t ElementRow(int32_t buildId) {
    // Country 2 gives row 1002, and row 1000 stands in while there is no player data.
    if (buildId != 1) return buildId;
    const PlayerData* p = NetData::playerData.get();
    return 1000 + (p ? static_cast<int32_t>(p->country) : 0);
}

} // namespace Devozaz::homeland
