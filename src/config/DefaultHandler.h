#pragma once
// The content handler that turns one table's XML into rows: every element named like the
// table's kind, at any depth, is a row; everything else in the document is ignored.
#include "engine/util/Xml.h"
#include "src/config/Table.h"

#include <span>
#include <string>
#include <string_view>

namespace Devozaz {

class DefaultHandler : public eng::XmlContentHandler {
public:
    DefaultHandler(std::string_view elementName, TableBuilder& table) : name(elementName), table(table) {}

    void OnStartElement(std::string_view element, eng::XmlAttributes attributes) override;
    // The same for the row elements that eng::Xml::ParseElementsInPlace found; handler is the
    // DefaultHandler.
    static bool VisitRows(void* handler, std::span<const eng::XmlAttributes> rows, std::string& reason);

private:
    std::string_view name;
    TableBuilder& table;
    std::string error;
};

} // namespace Devozaz
