#pragma once
// Filling the table store from a test: rows of attribute columns written out as the XML the store
// reads, then loaded through the store's own reader so the test sees what a shipped table gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/config/XmlManager.h"

namespace Devozaz::test {

using Columns = std::vector<std::pair<std::string, std::string>>;

struct TableRow {
    int32_t id;
    Columns columns;
};

inline std::string XmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Replaces the table of a kind with these rows, through the store's own XML reader.
inline void LoadTable(XmlType type, const std::vector<TableRow>& rows) {
    std::string name(XmlTypeName(type));
    std::string xml = "<root>";
    for (const TableRow& r : rows) {
        xml += "<" + name + " id=\"" + std::to_string(r.id) + "\"";
        for (const auto& [k, v] : r.columns)
            xml += " " + k + "=\"" + XmlEscape(v) + "\"";
        xml += "/>";
    }
    xml += "</root>";
    TableParseResult result = XmlManager::ParseXml(type, xml);
    ASSERT_TRUE(result.ok()) << name << ": " << result.error;
}

} // namespace Devozaz::test
