#pragma once
// One configuration table, stored flat: rows in document order, each naming a column layout
// (the attribute names shared by the rows that have the same ones in the same order) and a run of
// interned value ids. Readers get light views with a map's lookups; a view and every text it
// gives are valid until the table of that kind is replaced (a new table version at login), so
// keep ids and copies, never views, across frames.
#include "engine/util/Xml.h"
#include "src/config/StringPool.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Devozaz {

class Table;

// One row: column name to text.
class Row {
public:
    using value_type = std::pair<std::string_view, std::string_view>;

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        iterator() = default;
        value_type operator*() const;
        iterator& operator++() {
            ++col;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++col;
            return old;
        }
        bool operator==(const iterator& o) const { return table == o.table && row == o.row && col == o.col; }

    private:
        friend class Row;
        iterator(const Table* t, uint32_t r, uint32_t c) : table(t), row(r), col(c) {}
        const Table* table = nullptr;
        uint32_t row = 0;
        uint32_t col = 0;
    };

    int32_t Id() const;
    size_t size() const;
    bool empty() const { return size() == 0; }
    iterator begin() const { return {table, index, 0}; }
    iterator end() const { return {table, index, static_cast<uint32_t>(size())}; }

    iterator find(std::string_view column) const;
    bool contains(std::string_view column) const { return find(column) != end(); }
    size_t count(std::string_view column) const { return contains(column) ? 1 : 0; }
    // Throws std::out_of_range for a missing column.
    std::string_view at(std::string_view column) const;
    std::optional<std::string_view> Get(std::string_view column) const;
    bool TryGetValue(std::string_view column, std::string_view& value) const;

private:
    friend class Table;
    Row(const Table* t, uint32_t i) : table(t), index(i) {}
    int Column(std::string_view column) const;

    const Table* table;
    uint32_t index;
};

// Row id to row, iterated in document order.
class Table {
public:
    using value_type = std::pair<int32_t, Row>;

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Table::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        iterator() = default;
        value_type operator*() const;
        iterator& operator++() {
            ++index;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++index;
            return old;
        }
        bool operator==(const iterator& o) const { return table == o.table && index == o.index; }

    private:
        friend class Table;
        iterator(const Table* t, uint32_t i) : table(t), index(i) {}
        const Table* table = nullptr;
        uint32_t index = 0;
    };

    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, static_cast<uint32_t>(rows.size())}; }

    iterator find(int32_t id) const;
    bool contains(int32_t id) const { return find(id) != end(); }
    size_t count(int32_t id) const { return contains(id) ? 1 : 0; }
    // Throws std::out_of_range for a missing row.
    Row at(int32_t id) const;
    std::optional<Row> Get(int32_t id) const;

    const StringPool& Pool() const { return *pool; }
    // Heap bytes of this table's own storage, without its string pool.
    size_t HeapBytes() const;

private:
    friend class Row;
    friend class TableBuilder;

    struct RowRecord {
        int32_t id;
        uint32_t layout; // index into layouts
        uint32_t cells;  // first value id in cells
    };
    struct Layout {
        uint32_t names; // first name id in layoutNames
        uint32_t count;
    };

    explicit Table(std::shared_ptr<StringPool> p) : pool(std::move(p)) {}

    std::shared_ptr<StringPool> pool;
    std::vector<RowRecord> rows;      // document order
    std::vector<uint32_t> byId;       // row indices ordered by id; empty when rows already are
    std::vector<Layout> layouts;
    std::vector<uint32_t> layoutNames; // name ids
    std::vector<uint32_t> cells;       // value ids
};

// Builds a table row by row, from the attributes of the row elements in document order.
class TableBuilder {
public:
    explicit TableBuilder(std::shared_ptr<StringPool> pool);
    ~TableBuilder();
    TableBuilder(const TableBuilder&) = delete;
    TableBuilder& operator=(const TableBuilder&) = delete;

    // The first attribute is the row id, the others are the columns; their texts must stay
    // valid until Finish (they do in a buffer parsed in place). False, with the reason,
    // when the row breaks the rules (no attribute, an id that is not a 32-bit integer, a column
    // named twice).
    bool AddRow(eng::XmlAttributes attributes, std::string& error);
    // Indexes the rows; false, with the reason, when a row id occurs twice.
    bool Finish(std::string& error);
    // The finished table; the builder is spent. Finish must have succeeded.
    std::unique_ptr<Table> Take() { return std::move(table); }

    size_t RowCount() const { return rows.size(); }

private:
    // The growing vectors of the table being built, kept from table to table so that a load
    // pass grows them once instead of once per table.
    struct Vectors {
        std::vector<Table::RowRecord> rows;
        std::vector<uint32_t> cells;
        bool busy = false;
    };
    static thread_local Vectors shared;

    bool NewLayout(std::string& error);
    uint32_t ColumnId(std::string_view name);
    void Flush();

    // Layout keys (the name ids as bytes), looked up without making a key string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unique_ptr<Table> table;
    StringPool* pool;
    std::vector<Table::RowRecord> ownRows;
    std::vector<uint32_t> ownCells;
    std::vector<Table::RowRecord>& rows;
    std::vector<uint32_t>& cells;
    bool sharesVectors;
    uint32_t lastLayout = UINT32_MAX;
    std::vector<std::string_view> lastNames;
    std::vector<uint32_t> lastIds;
    std::vector<std::string_view> rowNames; // of the row being added
    std::vector<uint32_t> scratch;
    std::vector<std::string_view> values;
    std::unordered_map<std::string, uint32_t, KeyHash, std::equal_to<>> layoutIndex; // name ids as bytes -> layout
    // The table's column names seen so far, in the order first seen, with their ids; a few dozen
    // at most, so a name is found by a scan from where the last one was found.
    static constexpr size_t kScannedColumns = 64;
    std::vector<std::pair<std::string_view, uint32_t>> columns;
    size_t columnHint = 0;
};

// Parses a row id: a decimal 32-bit signed integer with an optional sign and surrounding white
// space.
bool ParseRowId(std::string_view text, int32_t& id);

} // namespace Devozaz
