#include "src/config/DefaultHandler.h"

namespace Devozaz {

namespace {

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

bool DefaultHandler::VisitRow(void* handler, eng::XmlAttributes attributes, std::string& reason) {
    auto& self = *static_cast<DefaultHandler*>(handler);
    if (!self.table.AddRow(attributes, self.error)) [[unlikely]] {
        reason = RowError(self.table, self.error);
        return false;
    }
    return true;
}

} // namespace Devozaz
