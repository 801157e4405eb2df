// The co-op recruitment link of the chat store.
#include "src/net/ChatManger.h"

#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"

namespace Devozaz {
namespace {

// Markup symbols a player may not send: they would open colour or link codes in every reader.
std::string Strip(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '[' && c != ']') out += c;
    return out;
}

} // namespace

void ChatManger::SavePass(const std::string& str, int32_t passID, int32_t teamID) {
    std::optional<Row> row = XmlManager::GetRow(XmlType::teamDuplicateTemplate, passID, true);
    std::optional<std::string_view> name = TableRead::Cell(row, "name_i18n");
    std::optional<std::string_view> level = TableRead::Cell(row, "level");
    const std::string lv(level.value_or("0"));
    saveKey = "(" + DevozazTools::GetLanguage(name ? TableRead::TryInt(*name).value_or(0) : 0) + " Lv." + lv + ")";
    saveData = "[url=SavePass," + std::to_string(teamID) + "," + lv + "]" + Strip(str) + "[00FF00]" + saveKey + "[-][/url]";
}

std::string ChatManger::FixStr(const std::string& str) const {
    std::string out = Strip(str);
    const std::string key = Strip(saveKey);
    if (!key.empty())
        if (size_t at = out.find(key); at != std::string::npos) out.replace(at, key.size(), saveData);
    return out;
}

} // namespace Devozaz
