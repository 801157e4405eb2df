#pragma once
// Small archives for the table tests: one row per kind, named so that a test can tell the
// tables apart.
#include "src/config/TableArchive.h"
#include "src/config/XmlType.h"
#include "engine/util/Zlib.h"

#include <string>
#include <utility>
#include <vector>

namespace Devozaz::test {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::string OneRowTable(std::string_view element, std::string_view value) {
    return "<root><" + std::string(element) + " id=\"1\" value=\"" + std::string(value) + "\"/></root>";
}

// Every kind but language under its own name, then the language tables named.
inline Entries AllKinds(const std::vector<std::string>& languageTables = {"language_zh-hk"}) {
    Entries e;
    for (std::string_view name : kXmlTypeNames) {
        if (name != "language") {
            e.emplace_back(std::string(name), OneRowTable(name, name));
        }
    }
    for (const std::string& l : languageTables) {
        e.emplace_back(l, "<root><language id=\"-40700\" name=\"" + l + "\"/></root>");
    }
    return e;
}

inline Entries Without(Entries e, std::string_view name) {
    std::erase_if(e, [&](const auto& p) { return p.first == name; });
    return e;
}

inline Entries With(Entries e, std::string name, std::string text) {
    e.emplace_back(std::move(name), std::move(text));
    return e;
}

// The inflated bytes of an archive: strings in pairs, then the end marker when asked.
inline std::vector<uint8_t> Raw(const Entries& entries, bool endMarker = true) {
    std::vector<uint8_t> raw;
    for (const auto& [n, t] : entries) {
        TableArchive::AppendString(raw, n);
        TableArchive::AppendString(raw, t);
    }
    if (endMarker) {
        raw.push_back(0);
    }
    return raw;
}

// A table of rows rows, the row badRow (from 1) with an id that is no integer; wide rows carry a
// long text as well.
inline std::string LargeTable(std::string_view kind, int rows, int badRow = 0, bool wide = true) {
    std::string xml = "<root>\n";
    for (int i = 1; i <= rows; ++i) {
        xml += "  <" + std::string(kind) + " id='" + (i == badRow ? std::string("x") : std::to_string(rows - i)) +
               "' level='" + std::to_string(i % 90) + "'" +
               (wide ? " text='a description of row " + std::to_string(i) + " long enough to be kept as it comes'" : "") +
               "/>\n";
    }
    return xml + "</root>\n";
}

inline std::vector<uint8_t> Zip(const std::vector<uint8_t>& raw) {
    return eng::Zlib::Deflate(raw, eng::ZlibFormat::Zlib);
}

} // namespace Devozaz::test
