/*
 * Feeds XML row elements to a TableBuilder, singly through OnStartElement or in batches through
 * VisitRows, and reports the row's number when the builder refuses one.
 */
#include "src/config/DefaultHandler.h"

namespace Devozaz {

namespace {

// The builder appends a row only once it is accepted, so after 4 good rows a refused one is
// reported as row 5.
std::string RowError(const TableBuilder& table, const std::string& error) {
    return "row " + std::to_string(table.RowCount() + 1) + ": " + error;
}

} // namespace

void DefaultHandler::OnStartElement(std::string_view element, eng::XmlAttributes attributes) {
    if (element != name) {
        return;
    }
    if (!table.AddRow(attributes, error)) {
        Abort(RowError(table, error));
    }
}

namespace {

// Out of line, so that the call per row keeps only what the row needs.
[[gnu::noinline, gnu::cold]] bool Refuse(const TableBuilder& table, const std::string& error, std::string& reason) {
    reason = RowError(table, error);
    return false;
}

} // namespace

bool DefaultHandler::VisitRows(void* handler, std::span<const eng::XmlAttributes> rows, std::string& reason) {
    auto& self = *static_cast<DefaultHandler*>(handler);
    if (self.table.AddRows(rows, self.error)) [[likely]] {
        return true;
    }
    return Refuse(self.table, self.error, reason);
}

} // namespace Devozaz
