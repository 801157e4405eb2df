// The treasure boss's help link of the chat store.
#include "src/social/ChatManger.h"

#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"

namespace Devozaz {

void ChatManger::SaveFindBoxBoss(const std::string& str, int32_t bossID, int32_t tempID) {
    std::optional<Row> row = XmlManager::GetRow(XmlType::treasureBossTemplate, tempID, true);
    std::optional<std::string_view> name = TableRead::Cell(row, "name_i18n");
    const std::string lv(TableRead::Cell(row, "level").value_or("0"));
    saveKey = "(" + DevozazTools::GetLanguage(name ? TableRead::TryInt(*name).value_or(0) : 0) + " Lv." + lv + ")";
    // The typed text loses its markup here, so it can open neither a colour nor a link.
    saveData = "[url=SaveFindBoxBoss," + std::to_string(bossID) + "," + lv + "]" + StripMarkup(str) + "[00FF00]" + saveKey +
               "[-][/url]";
}

} // namespace Devozaz
