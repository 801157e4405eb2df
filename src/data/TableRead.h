#pragma once
// Reading the texts of table cells: splitting without copies, strict parses for the attribute and
// power formulas (a bad cell ends the computation with TableDataError, which the caller reports)
// and lenient ones for records that must be built whatever the table holds.
#include "src/config/Table.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"
#include "src/net/AttributeType.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Devozaz {

// A table cell that a formula needs is missing or not a number.
class TableDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace TableRead {

// Every piece between separators, empty ones included ("" gives one empty piece).
std::vector<std::string_view> Split(std::string_view text, char sep);
// Number of pieces Split would give.
size_t Count(std::string_view text, char sep);
// Piece index, or none past the end.
std::optional<std::string_view> Element(std::string_view text, char sep, size_t index);
// Piece index, the last piece when index is past the end.
std::string_view ElementOrLast(std::string_view text, char sep, size_t index);

std::optional<int32_t> TryInt(std::string_view text);
std::optional<float> TryFloat(std::string_view text);

// Strict forms: what names the cell in the error text.
int32_t Int(std::string_view text, std::string_view what);
float Float(std::string_view text, std::string_view what);

// A row that must exist (logged by the table store when asked), else TableDataError.
Row NeedRow(XmlType type, int32_t id, bool isLogError = true);
// A column that must exist.
std::string_view NeedCell(const Row& row, std::string_view column, XmlType type);

// A type|value|type|value list, each pair in order; an empty text has none. An odd trailing
// piece is an error (named by type, id and column).
std::vector<std::pair<AttributeType, float>> Pairs(std::string_view text, XmlType type, int32_t id,
                                                   std::string_view column);
// A whole cell as an integer or a float; anything else is an error (named by type, id and column).
int32_t IntCell(std::string_view text, XmlType type, int32_t id, std::string_view column);
float FloatCell(std::string_view text, XmlType type, int32_t id, std::string_view column);
// Piece index of a "@" list as a float; a missing piece or a bad number is an error.
float FloatAt(std::string_view cell, size_t index, XmlType type, int32_t id, std::string_view column);

// Lenient reads of an optional row's column.
std::optional<std::string_view> Cell(const std::optional<Row>& row, std::string_view column);
int32_t IntOr(const std::optional<Row>& row, std::string_view column, int32_t fallback);
float FloatOr(const std::optional<Row>& row, std::string_view column, float fallback);
std::string TextOr(const std::optional<Row>& row, std::string_view column, std::string fallback = {});

// Column "value" of constantTemplate row id split at commas and parsed as integers; an entry that
// is not a number reads as 0. Empty when the row is missing.
std::vector<int32_t> ConstantList(int32_t id);
// Column "value" of constantTemplate row id as one integer; fallback when missing or bad.
int32_t ConstantInt(int32_t id, int32_t fallback = 0);

std::string ContextOf(XmlType type, int32_t id, std::string_view column);

} // namespace TableRead
} // namespace Devozaz
