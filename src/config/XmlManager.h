#pragma once
// The table store: every game table by kind, row id and column name, always as text. The
// tables are class-wide (one store per process); readers get views of the store's own rows,
// valid until that kind's table is replaced (a new table version), so they keep ids and
// copies, not views, across frames.
#include "src/config/Table.h"
#include "src/config/TableStore.h"
#include "src/config/XmlType.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Devozaz {

struct TableParseResult {
    size_t rows = 0;
    std::string error; // empty when the table was stored
    bool ok() const { return error.empty(); }
};

class XmlManager {
public:
    using XmlType = Devozaz::XmlType;

    static constexpr int32_t EVENT_XML_DONE = -80001;

    // Parses one table's XML and stores it under type, replacing the table there. A table that
    // is not well-formed or breaks the row rules is not stored (the previous one stays); the
    // reason is logged at error level and returned.
    static TableParseResult ParseXml(XmlType type, std::string_view text);
    // The same, parsing text in place (text is changed).
    static TableParseResult ParseXmlInPlace(XmlType type, std::span<char> text);

    // The table of a kind; null when it has not been loaded. No log line.
    static const Table* GetTable(XmlType type);
    // A row; none when the kind or the row is missing, then logged at error level when asked.
    static std::optional<Row> GetRow(XmlType type, int32_t id, bool isLogError = true);
    // A column's text; none when the kind, row or column is missing, then logged at warning
    // level when asked.
    static std::optional<std::string_view> GetValue(XmlType type, int32_t id, std::string_view column,
                                                    bool isLogError = true);

    // The configured language's table name.
    static std::string GetLanguageTableName();

    // The class-wide store.
    static TableStore& xmlData();
};

} // namespace Devozaz
