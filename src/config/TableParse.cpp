/*
 * Takes one table from XML to the store, in an order the caller keeps: the text is parsed, AddRows
 * runs until it gives false, then Finish is called. The result in text->parsed links these stages,
 * so after a failure no more rows are added and nothing is stored.
 */
#include "src/config/TableParse.h"

#include "engine/core/Log.h"
#include "src/app/Debuger.h"
#include "src/config/XmlManager.h"

namespace Devozaz {

// handler is built from name and table, so both must stay declared before it.
TableParse::TableParse(XmlType type, std::unique_ptr<TableText> parsedText)
    : type(type), name((Debuger::Log(XmlTypeName(type)), XmlTypeName(type))),
      table(XmlManager::xmlData().PoolFor(type)), handler(name, table),
      text(parsedText ? std::move(parsedText) : std::make_unique<TableText>()) {}

void TableParse::Parse(std::span<char> xml) { text->Parse(xml); }

bool TableParse::AddRows(size_t rows) {
    eng::XmlResult& parsed = text->parsed;
    if (!parsed.ok()) {
        return false;
    }
    bool done = false;
    parsed = text->reader.Visit(name, &DefaultHandler::VisitRows, &handler, rows, done);
    return !done;
}

TableParseResult TableParse::Finish() {
    TableParseResult result;
    const eng::XmlResult& parsed = text->parsed;
    if (!parsed.ok()) {
        result.error = parsed.error;
        if (parsed.offset) {
            result.error += " (at byte " + std::to_string(parsed.offset) + ")";
        }
    } else {
        // The builder can still refuse the table by filling the error, hence the check below.
        table.Finish(result.error);
    }
    if (!result.ok()) {
        eng::Log::Error("table " + std::string(name) + " not stored: " + result.error);
        return result;
    }
    result.rows = table.RowCount();
    XmlManager::xmlData().Put(type, table.Take());
    return result;
}

} // namespace Devozaz
