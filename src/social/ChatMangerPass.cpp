// The co-op recruitment link of the chat store.
#include "src/social/ChatManger.h"

#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"

namespace Devozaz {

// A missing name falls back to language id 0 and a missing level to "0". Team 12 with level 30
// gives a key of "SavePass,12,30", whose last field ChatClick::Open compares with the clicking
// player's level. saveKey is built first because saveData contains it.
void ChatManger::SavePass(const std::string& str, int32_t passID, int32_t teamID) {
    std::optional<Row> row = XmlManager::GetRow(XmlType::teamDuplicateTemplate, passID, true);
    std::optional<std::string_view> name = TableRead::Cell(row, "name_i18n");
    std::optional<std::string_view> level = TableRead::Cell(row, "level");
    const std::string lv(level.value_or("0"));
    saveKey = "(" + DevozazTools::GetLanguage(name ? TableRead::TryInt(*name).value_or(0) : 0) + " Lv." + lv + ")";
    saveData = "[url=SavePass," + std::to_string(teamID) + "," + lv + "]" + StripMarkup(str) + "[00FF00]" + saveKey + "[-][/url]";
}

} // namespace Devozaz
