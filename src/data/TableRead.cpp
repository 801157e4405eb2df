/*
 * Cuts the texts of table cells into pieces and turns them into numbers. Failure is handled in two
 * ways: the strict readers throw TableDataError with a text naming the bad cell, while the lenient
 * ones return nothing or the caller's fallback. Pieces are views into the text passed in, so that
 * text must outlive them. Split, Count and Element share one rule for what a piece is and must
 * change together.
 */
#include "src/data/TableRead.h"

#include "engine/util/Text.h"

namespace Devozaz::TableRead {

// With ',' as separator, "a,,b" gives "a", "" and "b", so a piece's position matches its place in
// the cell.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t p = text.find(sep, start);
        if (p == std::string_view::npos) {
            // The rest after the last separator is a piece even when empty: "a," gives "a" and "".
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

size_t Count(std::string_view text, char sep) {
    // Starts at one because k separators bound k + 1 pieces, so the result is at least 1 even for
    // an empty text.
    size_t n = 1;
    for (char c : text)
        if (c == sep)
            ++n;
    return n;
}

// Walks the text without building a list. For "5,7,9" and index 1, the first pass moves start to
// 2, and the second finds the comma at 3 and returns the one character "7".
std::optional<std::string_view> Element(std::string_view text, char sep, size_t index) {
    size_t start = 0;
    for (size_t i = 0;; ++i) {
        size_t p = text.find(sep, start);
        // This test comes before the one for the end of the text, because the last piece has no
        // separator after it and would otherwise be reported as missing.
        if (i == index)
            return text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start);
        if (p == std::string_view::npos)
            return std::nullopt;
        start = p + 1;
    }
}

std::string_view ElementOrLast(std::string_view text, char sep, size_t index) {
    size_t n = Count(text, sep);
    // Count is at least 1, so the index handed on is below the number of pieces and Element has a
    // value to dereference.
    return *Element(text, sep, index < n ? index : n - 1);
}

std::optional<int32_t> TryInt(std::string_view text) { return eng::ParseInt(text); }
std::optional<float> TryFloat(std::string_view text) { return eng::ParseFloat(text); }

int32_t Int(std::string_view text, std::string_view what) {
    if (auto v = eng::ParseInt(text))
        return *v;
    throw TableDataError(std::string(what) + ": \"" + std::string(text) + "\" is not an integer");
}

float Float(std::string_view text, std::string_view what) {
    if (auto v = eng::ParseFloat(text))
        return *v;
    throw TableDataError(std::string(what) + ": \"" + std::string(text) + "\" is not a number");
}

Row NeedRow(XmlType type, int32_t id, bool isLogError) {
    auto row = XmlManager::GetRow(type, id, isLogError);
    if (!row)
        throw TableDataError(std::string(XmlTypeName(type)) + ": no row " + std::to_string(id));
    return *row;
}

std::string_view NeedCell(const Row& row, std::string_view column, XmlType type) {
    auto v = row.Get(column);
    if (!v)
        throw TableDataError(ContextOf(type, row.Id(), column) + ": missing");
    return *v;
}

// "1|5|2|0.5" gives type 1 with 5 and type 2 with 0.5. One bad pair throws, so the pairs read
// before it are lost too and the caller gets the whole list or none.
std::vector<std::pair<AttributeType, float>> Pairs(std::string_view text, XmlType type, int32_t id,
                                                   std::string_view column) {
    std::vector<std::pair<AttributeType, float>> out;
    // Split turns an empty text into one empty piece, which the check for an odd number would
    // reject.
    if (text.empty())
        return out;
    std::vector<std::string_view> parts = Split(text, '|');
    if (parts.size() % 2 != 0)
        throw TableDataError(ContextOf(type, id, column) + ": odd number of entries in \"" + std::string(text) + "\"");
    out.reserve(parts.size() / 2);
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        auto t = eng::ParseInt(parts[i]);
        auto v = eng::ParseFloat(parts[i + 1]);
        // The type is checked against 0 to 255 before the cast below, so a number outside that
        // range ends in an error instead of an odd enum value.
        if (!t || *t < 0 || *t > 255 || !v)
            throw TableDataError(ContextOf(type, id, column) + ": bad pair in \"" + std::string(text) + "\"");
        out.emplace_back(static_cast<AttributeType>(*t), *v);
    }
    return out;
}

int32_t IntCell(std::string_view text, XmlType type, int32_t id, std::string_view column) {
    if (auto v = eng::ParseInt(text))
        return *v;
    throw TableDataError(ContextOf(type, id, column) + ": \"" + std::string(text) + "\" is not an integer");
}

float FloatCell(std::string_view text, XmlType type, int32_t id, std::string_view column) {
    if (auto v = eng::ParseFloat(text))
        return *v;
    throw TableDataError(ContextOf(type, id, column) + ": \"" + std::string(text) + "\" is not a number");
}

float FloatAt(std::string_view cell, size_t index, XmlType type, int32_t id, std::string_view column) {
    auto e = Element(cell, '@', index);
    auto v = e ? eng::ParseFloat(*e) : std::nullopt;
    // A piece past the end and a piece that is no number end in the same error, which quotes the
    // whole cell.
    if (!v)
        throw TableDataError(ContextOf(type, id, column) + ": no number at entry " + std::to_string(index) + " of \"" +
                             std::string(cell) + "\"");
    return *v;
}

std::optional<std::string_view> Cell(const std::optional<Row>& row, std::string_view column) {
    if (!row)
        return std::nullopt;
    return row->Get(column);
}

int32_t IntOr(const std::optional<Row>& row, std::string_view column, int32_t fallback) {
    auto c = Cell(row, column);
    if (!c)
        return fallback;
    // A cell that is present but does not parse gives the fallback as well, so the caller can't
    // tell it from a missing one.
    return eng::ParseInt(*c).value_or(fallback);
}

float FloatOr(const std::optional<Row>& row, std::string_view column, float fallback) {
    auto c = Cell(row, column);
    if (!c)
        return fallback;
    return eng::ParseFloat(*c).value_or(fallback);
}

std::string TextOr(const std::optional<Row>& row, std::string_view column, std::string fallback) {
    auto c = Cell(row, column);
    // Only a missing row or column brings the fallback; a cell that is present but empty is
    // returned as an empty text.
    return c ? std::string(*c) : std::move(fallback);
}

std::vector<int32_t> ConstantList(int32_t id) {
    std::vector<int32_t> out;
    auto v = XmlManager::GetValue(XmlType::constantTemplate, id, "value");
    if (!v)
        return out;
    for (std::string_view p : Split(*v, ','))
        out.push_back(eng::ParseInt(p).value_or(0));
    return out;
}

int32_t ConstantInt(int32_t id, int32_t fallback) {
    auto v = XmlManager::GetValue(XmlType::constantTemplate, id, "value");
    if (!v)
        return fallback;
    return eng::ParseInt(*v).value_or(fallback);
}

std::string ContextOf(XmlType type, int32_t id, std::string_view column) {
    return std::string(XmlTypeName(type)) + " " + std::to_string(id) + " \"" + std::string(column) + "\"";
}

} // namespace Devozaz::TableRead
