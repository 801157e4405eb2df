#include "src/config/XmlManager.h"

#include "engine/core/Log.h"
#include "src/app/Debuger.h"
#include "src/config/Config.h"
#include "src/config/DefaultHandler.h"

#include <vector>

namespace Devozaz {

TableStore& XmlManager::xmlData() {
    static TableStore store;
    return store;
}

TableParseResult XmlManager::ParseXmlInPlace(XmlType type, std::span<char> text) {
    TableStore& store = xmlData();
    std::string_view name = XmlTypeName(type);
    Debuger::Log(name);
    TableBuilder table(store.PoolFor(type));
    DefaultHandler handler(name, table);
    TableParseResult result;
    eng::XmlResult parsed = eng::Xml::ParseInPlace(text, handler);
    if (!parsed.ok()) {
        result.error = parsed.error;
        if (parsed.offset) {
            result.error += " (at byte " + std::to_string(parsed.offset) + ")";
        }
    } else {
        table.Finish(result.error);
    }
    if (!result.ok()) {
        eng::Log::Error("table " + std::string(name) + " not stored: " + result.error);
        return result;
    }
    result.rows = table.RowCount();
    store.Put(type, table.Take());
    return result;
}

TableParseResult XmlManager::ParseXml(XmlType type, std::string_view text) {
    std::vector<char> copy(text.begin(), text.end());
    return ParseXmlInPlace(type, copy);
}

const Table* XmlManager::GetTable(XmlType type) { return xmlData().Get(type); }

std::optional<Row> XmlManager::GetRow(XmlType type, int32_t id, bool isLogError) {
    const Table* table = GetTable(type);
    std::optional<Row> row = table ? table->Get(id) : std::nullopt;
    if (!row && isLogError) {
        eng::Log::Error("类型:" + std::string(XmlTypeName(type)) + ",key:" + std::to_string(id) + " is null");
    }
    return row;
}

std::optional<std::string_view> XmlManager::GetValue(XmlType type, int32_t id, std::string_view column,
                                                     bool isLogError) {
    const Table* table = GetTable(type);
    std::optional<Row> row = table ? table->Get(id) : std::nullopt;
    std::optional<std::string_view> value = row ? row->Get(column) : std::nullopt;
    if (!value && isLogError) {
        eng::Log::Warning("no find Value:" + std::string(XmlTypeName(type)) + "," + std::to_string(id) + "," +
                          std::string(column));
    }
    return value;
}

std::string XmlManager::GetLanguageTableName() {
    return std::string(LanguageTableName(Config::Instance().language()));
}

} // namespace Devozaz
