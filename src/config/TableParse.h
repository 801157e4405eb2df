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
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Devozaz {

// A table's text parsed into its document, apart from the table it becomes: a large table's
// parse can so run beside the frames before its turn comes (it touches only the text and itself).
struct TableText {
    eng::XmlElementReader reader;
    eng::XmlResult parsed;
    // Parses text in place; text must outlive the reader.
    void Parse(std::span<char> text) { parsed = reader.Parse(text); }
};

class TableParse {
public:
    // The table is built in the store's pool for type; from text when it is given (parsed, or
    // being parsed on another thread until the first AddRows), else from what Parse reads.
    explicit TableParse(XmlType type, std::unique_ptr<TableText> text = nullptr);
    TableParse(const TableParse&) = delete;
    TableParse& operator=(const TableParse&) = delete;

    // Parses text in place; text must outlive the parse.
    void Parse(std::span<char> text);
    // Adds at most rows more rows; false once none are left or the table failed.
    bool AddRows(size_t rows);
    // Rows added so far.
    size_t Rows() const { return table.RowCount(); }
    // Stores the table under its kind, replacing the one there, or logs why it is not stored
    // (the previous one then stays).
    TableParseResult Finish();

private:
    XmlType type;
    std::string_view name;
    TableBuilder table;
    DefaultHandler handler;
    std::unique_ptr<TableText> text;
};

} // namespace Devozaz
