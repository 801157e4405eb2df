#pragma once
// One configuration table, stored flat: rows in document order, each naming a column layout
// (the attribute names shared by the rows that have the same ones in the same order) and a run of
// cells (interned value ids, or tiny values held in the cell). Readers get light views with a map's lookups; a view and every text it
// gives are valid until the table of that kind is replaced (a new table version at login), so
// keep ids and copies, never views, across frames.
#include "engine/util/Xml.h"
#include "src/config/StringPool.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Devozaz {

class Table;
class Row;

// A forward iterator over a table's positions: the rows of a table (row unused), or the cells
// of one row. What a position gives is its container's value_type.
template <class V>
class TableIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = V;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    TableIterator() = default;
    value_type operator*() const;
    TableIterator& operator++() {
        ++pos;
        return *this;
    }
    TableIterator operator++(int) {
        TableIterator old = *this;
        ++pos;
        return old;
    }
    bool operator==(const TableIterator& o) const { return table == o.table && row == o.row && pos == o.pos; }

private:
    friend class Row;
    friend class Table;
    TableIterator(const Table* t, uint32_t r, uint32_t p) : table(t), row(r), pos(p) {}
    const Table* table = nullptr;
    uint32_t row = 0;
    uint32_t pos = 0;
};

// One row: column name to text.
class Row {
public:
    using value_type = std::pair<std::string_view, std::string_view>;

    using iterator = TableIterator<value_type>;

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
    template <class V>
    friend class TableIterator;
    Row(const Table* t, uint32_t i) : table(t), index(i) {}
    int Column(std::string_view column) const;

    const Table* table;
    uint32_t index;
};

// Row id to row, iterated in document order.
class Table {
public:
    using value_type = std::pair<int32_t, Row>;

    using iterator = TableIterator<value_type>;

    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    size_t size() const { return rowCount; }
    bool empty() const { return rowCount == 0; }
    iterator begin() const { return {this, 0, 0}; }
    iterator end() const { return {this, 0, rowCount}; }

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
    template <class V>
    friend class TableIterator;
    friend class TableBuilder;
    friend class TableStore;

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

    // The parts of the table, one after the other in one block (a hundred small tables cost a
    // block each rather than five vectors each): the rows in document order, the row indices
    // ordered by id (none when the rows already are), the layouts, their name ids, the cells.
    const RowRecord* Rows() const { return reinterpret_cast<const RowRecord*>(block.get()); }
    const uint32_t* ById() const { return reinterpret_cast<const uint32_t*>(Rows() + rowCount); }
    const Layout* Layouts() const { return reinterpret_cast<const Layout*>(ById() + byIdCount); }
    const uint32_t* LayoutNames() const { return reinterpret_cast<const uint32_t*>(Layouts() + layoutCount); }
    const uint32_t* Cells() const { return LayoutNames() + nameCount; }
    size_t BlockBytes() const {
        return rowCount * sizeof(RowRecord) + (byIdCount + nameCount + cellCount) * sizeof(uint32_t) +
               layoutCount * sizeof(Layout);
    }

    std::shared_ptr<StringPool> pool;
    std::unique_ptr<std::byte[]> block;
    uint32_t rowCount = 0;
    uint32_t byIdCount = 0;
    uint32_t layoutCount = 0;
    uint32_t nameCount = 0;
    uint32_t cellCount = 0;
};

// Each position reads its container's storage.
template <>
Row::value_type TableIterator<Row::value_type>::operator*() const;
template <>
Table::value_type TableIterator<Table::value_type>::operator*() const;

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
    // The same for rows in document order, up to the first that breaks the rules: one call for
    // the rows a reader hands over together.
    bool AddRows(std::span<const eng::XmlAttributes> rows, std::string& error);
    // Indexes the rows; false, with the reason, when a row id occurs twice.
    bool Finish(std::string& error);
    // The finished table; the builder is spent. Finish must have succeeded.
    std::unique_ptr<Table> Take() { return std::move(table); }

    size_t RowCount() const { return s.rows.size(); }

private:
    // What a table is built in: the growing vectors and the look-up aids of the rows being
    // added. They are kept from table to table (one set per thread), so that a load pass of a
    // hundred tables grows them once instead of once per table; a builder made while another is
    // at work gets a set of its own.
    struct Scratch {
        std::vector<Table::RowRecord> rows;
        std::vector<uint32_t> cells;
        std::vector<Table::Layout> layouts;
        std::vector<uint32_t> layoutNames;
        std::vector<uint64_t> layoutHashes; // per layout, of its name ids
        std::vector<uint32_t> layoutSlots;  // open addressing over layoutHashes: layout + 1, 0 free
        std::vector<std::string_view> lastNames;
        std::vector<uint32_t> lastIds;
        std::vector<std::string_view> rowNames; // of the row being added
        std::vector<uint32_t> ids;
        std::vector<uint32_t> sorted;
        // The values of the rows added since the last flush: the first valueCount of values,
        // which is kept at its full size so that a row writes its values without a size update
        // per value.
        std::vector<std::string_view> values;
        size_t valueCount = 0;
        bool busy = false;
        void Reset();
    };
    static thread_local Scratch shared;

    size_t AddSameRows(std::span<const eng::XmlAttributes> rows);
    bool NewLayout(std::string& error);
    void GrowValues();
    uint32_t FindLayout(uint64_t hash) const;
    void Flush();

    std::unique_ptr<Table> table;
    StringPool* pool;
    std::unique_ptr<Scratch> own;
    Scratch& s;
    uint32_t lastLayout = UINT32_MAX;
};

// Parses a row id: a decimal 32-bit signed integer with an optional sign and surrounding white
// space.
bool ParseRowId(std::string_view text, int32_t& id);

} // namespace Devozaz
