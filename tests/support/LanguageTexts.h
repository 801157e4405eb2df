#pragma once
// Language texts for a test, stored in the language table so that the client's own lookup answers
// them. Texts "L<id>" name their id, so a test sees which text a record or a window took.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/config/XmlManager.h"

namespace Devozaz::test {

using LanguageTexts = std::map<int32_t, std::string>;

// Replaces the language table with these texts, through the store's own XML reader. (Written here
// rather than with TableWorld's LoadTable, which some fixtures overload with a table of their own.)
inline void SetLanguageTexts(const LanguageTexts& texts) {
    std::string xml = "<root>";
    for (const auto& [id, text] : texts) {
        xml += "<language id=\"" + std::to_string(id) + "\" name=\"";
        for (char c : text) {
            switch (c) {
            case '&': xml += "&amp;"; break;
            case '<': xml += "&lt;"; break;
            case '"': xml += "&quot;"; break;
            default: xml += c;
            }
        }
        xml += "\"/>";
    }
    xml += "</root>";
    TableParseResult result = XmlManager::ParseXml(XmlType::language, xml);
    ASSERT_TRUE(result.ok()) << "language: " << result.error;
}

// Replaces the language table with "L<id>" for every id from first to last, and texts over them.
inline void SetNamedLanguageTexts(int32_t first, int32_t last, const LanguageTexts& texts = {}) {
    LanguageTexts all;
    for (int32_t id = first; id <= last; ++id)
        all.emplace_hint(all.end(), id, "L" + std::to_string(id));
    for (const auto& [id, text] : texts)
        all[id] = text;
    SetLanguageTexts(all);
}

// The ids the client's tables and texts use in tests.
inline constexpr int32_t FirstTextId = -45000;
inline constexpr int32_t LastTextId = 2000;

} // namespace Devozaz::test
