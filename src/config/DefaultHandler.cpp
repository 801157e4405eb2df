#include "src/config/DefaultHandler.h"

namespace Devozaz {

void DefaultHandler::OnStartElement(std::string_view element, eng::XmlAttributes attributes) {
    if (element != name) {
        return;
    }
    if (!table.AddRow(attributes, error)) {
        Abort("row " + std::to_string(table.RowCount() + 1) + ": " + error);
    }
}

} // namespace Devozaz
