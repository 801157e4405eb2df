#pragma once
// One table's XML turned into a stored table in shares: the parse (which may run on another
// thread, as it touches only the text and the document), the rows a share at a time on the
// frame thread, and the storing. A large table can so be spread over several frames; a small one
// goes through all three at once.
#include "engine/util/XmlElementReader.h"
#include "src/config/DefaultHandler.h"
#include "src/config/Table.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace Devozaz {

class TableParse {
public:
    // The table is built in the store's pool for type.
    explicit TableParse(XmlType type);
    TableParse(const TableParse&) = delete;
    TableParse& operator=(const TableParse&) = delete;

    // Parses text in place; text must outlive the parse.
    void Parse(std::span<char> text);
    // Adds at most rows more rows; false once none are left or the table failed.
    bool AddRows(size_t rows);
    // Stores the table under its kind, replacing the one there, or logs why it is not stored
    // (the previous one then stays).
    TableParseResult Finish();

private:
    XmlType type;
    std::string_view name;
    TableBuilder table;
    DefaultHandler handler;
    eng::XmlElementReader reader;
    eng::XmlResult parsed;
};

} // namespace Devozaz
