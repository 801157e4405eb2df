#pragma once
// A number read from a table cell, or the error its text gave, for the set-up's memos of cells:
// a bad cell is kept with its error, which is raised each time the value is taken, where a fresh
// read of the cell would have raised it.
#include "src/data/TableRead.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Devozaz {

class KeptInt {
public:
    // The number, or TableDataError(error()) when there is none.
    static KeptInt Of(std::optional<int32_t> v, std::string error) {
        return v ? KeptInt(*v, {}) : KeptInt(0, std::move(error));
    }
    // A whole cell as TableRead::IntCell reads it, with its error.
    static KeptInt Cell(std::string_view text, XmlType type, int32_t id, std::string_view column) {
        try {
            return KeptInt(TableRead::IntCell(text, type, id, column), {});
        } catch (const TableDataError& e) {
            return KeptInt(0, e.what());
        }
    }

    int32_t Value() const {
        if (!error.empty())
            throw TableDataError(error);
        return value;
    }

private:
    KeptInt(int32_t v, std::string e) : value(v), error(std::move(e)) {}

    int32_t value = 0;
    std::string error;
};

} // namespace Devozaz
