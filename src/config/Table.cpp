#include "src/config/Table.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace Devozaz {

// ---- Row ---------------------------------------------------------------------------------

int32_t Row::Id() const { return table->rows[index].id; }

size_t Row::size() const { return table->layouts[table->rows[index].layout].count; }

Row::value_type Row::iterator::operator*() const {
    const Table::RowRecord& r = table->rows[row];
    const Table::Layout& l = table->layouts[r.layout];
    return {table->pool->View(table->layoutNames[l.names + col]), table->pool->View(table->cells[r.cells + col])};
}

int Row::Column(std::string_view column) const {
    const Table::RowRecord& r = table->rows[index];
    const Table::Layout& l = table->layouts[r.layout];
    // Column names are interned, so one lookup of the name turns the walk over the layout into
    // a comparison of ids; a name the pool has never seen is in no layout.
    const std::optional<StringPool::Id> id = table->pool->Find(column);
    if (!id) {
        return -1;
    }
    const uint32_t* names = table->layoutNames.data() + l.names;
    for (uint32_t i = 0; i < l.count; ++i) {
        if (names[i] == *id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Row::iterator Row::find(std::string_view column) const {
    int c = Column(column);
    return c < 0 ? end() : iterator(table, index, static_cast<uint32_t>(c));
}

std::string_view Row::at(std::string_view column) const {
    auto v = Get(column);
    if (!v) {
        throw std::out_of_range("no column " + std::string(column));
    }
    return *v;
}

std::optional<std::string_view> Row::Get(std::string_view column) const {
    int c = Column(column);
    if (c < 0) {
        return std::nullopt;
    }
    return table->pool->View(table->cells[table->rows[index].cells + static_cast<uint32_t>(c)]);
}

bool Row::TryGetValue(std::string_view column, std::string_view& value) const {
    auto v = Get(column);
    if (v) {
        value = *v;
    }
    return v.has_value();
}

// ---- Table -------------------------------------------------------------------------------

Table::value_type Table::iterator::operator*() const { return {table->rows[index].id, Row(table, index)}; }

Table::iterator Table::find(int32_t id) const {
    if (byId.empty()) {
        auto it = std::lower_bound(rows.begin(), rows.end(), id,
                                   [](const RowRecord& r, int32_t v) { return r.id < v; });
        if (it == rows.end() || it->id != id) {
            return end();
        }
        return {this, static_cast<uint32_t>(it - rows.begin())};
    }
    auto it = std::lower_bound(byId.begin(), byId.end(), id,
                               [this](uint32_t r, int32_t v) { return rows[r].id < v; });
    if (it == byId.end() || rows[*it].id != id) {
        return end();
    }
    return {this, *it};
}

Row Table::at(int32_t id) const {
    auto r = Get(id);
    if (!r) {
        throw std::out_of_range("no row " + std::to_string(id));
    }
    return *r;
}

std::optional<Row> Table::Get(int32_t id) const {
    iterator it = find(id);
    if (it == end()) {
        return std::nullopt;
    }
    return Row(this, it.index);
}

size_t Table::HeapBytes() const {
    return rows.capacity() * sizeof(RowRecord) + byId.capacity() * sizeof(uint32_t) +
           layouts.capacity() * sizeof(Layout) + layoutNames.capacity() * sizeof(uint32_t) +
           cells.capacity() * sizeof(uint32_t);
}

// ---- TableBuilder ------------------------------------------------------------------------

thread_local TableBuilder::Vectors TableBuilder::shared;

TableBuilder::TableBuilder(std::shared_ptr<StringPool> p)
    : table(new Table(std::move(p))), rows(shared.busy ? ownRows : shared.rows),
      cells(shared.busy ? ownCells : shared.cells), sharesVectors(!shared.busy) {
    pool = table->pool.get();
    shared.busy = true;
    rows.clear();
    cells.clear();
}

TableBuilder::~TableBuilder() {
    if (sharesVectors) {
        shared.busy = false;
        // Keep what a typical table needs, not what the largest one did.
        if (cells.capacity() > (size_t{4} << 20)) {
            std::vector<uint32_t>().swap(cells);
            std::vector<Table::RowRecord>().swap(rows);
        }
    }
}

namespace {

inline uint64_t Load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline uint32_t Load4(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Equality of two column names, inline: the names of a table are short, and a library call per
// comparison would cost more than the comparison.
inline bool SameName(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    const char* p = a.data();
    const char* q = b.data();
    if (n > 16) {
        return std::memcmp(p, q, n) == 0;
    }
    if (n >= 8) {
        return Load8(p) == Load8(q) && Load8(p + n - 8) == Load8(q + n - 8);
    }
    if (n >= 4) {
        return Load4(p) == Load4(q) && Load4(p + n - 4) == Load4(q + n - 4);
    }
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

uint32_t TableBuilder::ColumnId(std::string_view name) {
    // The rows of a table name their columns in much the same order, so the column after the one
    // found last is nearly always the one.
    const size_t k = columns.size();
    for (size_t i = 0; i < k; ++i) {
        size_t j = columnHint + i;
        if (j >= k) {
            j -= k;
        }
        if (SameName(columns[j].first, name)) {
            columnHint = j + 1;
            return columns[j].second;
        }
    }
    const uint32_t id = pool->Intern(name);
    if (k < kScannedColumns) {
        columns.emplace_back(pool->View(id), id);
        columnHint = columns.size();
    }
    return id;
}

bool TableBuilder::NewLayout(std::string& error) {
    // A row that changes the layout mostly leaves out or adds a column or two of the row before:
    // each name is looked for a few places ahead in the previous layout first.
    scratch.clear();
    size_t cursor = 0;
    for (std::string_view name : rowNames) {
        uint32_t id = UINT32_MAX;
        for (size_t d = 0; d < 4 && cursor + d < lastNames.size(); ++d) {
            if (SameName(lastNames[cursor + d], name)) {
                id = lastIds[cursor + d];
                cursor += d + 1;
                break;
            }
        }
        scratch.push_back(id != UINT32_MAX ? id : ColumnId(name));
    }
    const std::string_view key(reinterpret_cast<const char*>(scratch.data()), scratch.size() * sizeof(uint32_t));
    auto it = layoutIndex.find(key);
    if (it == layoutIndex.end()) {
        std::vector<uint32_t> sorted = scratch;
        std::sort(sorted.begin(), sorted.end());
        auto dup = std::adjacent_find(sorted.begin(), sorted.end());
        if (dup != sorted.end()) {
            error = "column \"" + std::string(pool->View(*dup)) + "\" given twice in one row";
            return false;
        }
        it = layoutIndex.emplace(std::string(key), static_cast<uint32_t>(table->layouts.size())).first;
        table->layouts.push_back({static_cast<uint32_t>(table->layoutNames.size()),
                                  static_cast<uint32_t>(scratch.size())});
        table->layoutNames.insert(table->layoutNames.end(), scratch.begin(), scratch.end());
    }
    lastLayout = it->second;
    lastIds.swap(scratch);
    lastNames.clear();
    for (uint32_t id : lastIds) {
        lastNames.push_back(pool->View(id));
    }
    return true;
}

bool TableBuilder::AddRow(eng::XmlAttributes attributes, std::string& error) {
    eng::XmlAttributes::iterator at = attributes.begin();
    const eng::XmlAttributes::iterator end = attributes.end();
    if (at == end) {
        error = "a row without attributes";
        return false;
    }
    int32_t id = 0;
    if (std::string_view idText = at.Value(); !ParseRowId(idText, id)) {
        error = "row id \"" + std::string(idText) + "\" is not a 32-bit integer";
        return false;
    }
    ++at;
    // One walk over the columns: their values are collected while their names are compared with
    // the layout of the row before, which rows of one table nearly always repeat. The values are
    // interned in batches across rows (the lookups of a batch overlap their memory reads); their
    // texts stay in the parsed buffer until Finish.
    const size_t mark = values.size();
    auto first = static_cast<uint32_t>(cells.size() + mark);
    bool same = lastLayout != UINT32_MAX;
    rowNames.clear();
    for (auto c = at; c != end; ++c) {
        const std::string_view name = c.Name();
        same = same && rowNames.size() < lastNames.size() && SameName(lastNames[rowNames.size()], name);
        rowNames.push_back(name);
        values.push_back(c.Value());
    }
    same = same && rowNames.size() == lastNames.size();
    if (!same && !NewLayout(error)) {
        values.resize(mark);
        return false;
    }
    if (values.size() >= 1024) {
        Flush();
    }
    rows.push_back({id, lastLayout, first});
    return true;
}

void TableBuilder::Flush() {
    size_t first = cells.size();
    cells.resize(first + values.size());
    pool->AddValues(values.data(), values.size(), cells.data() + first);
    values.clear();
}

bool TableBuilder::Finish(std::string& error) {
    Flush();
    bool ascending = true;
    bool descending = true;
    for (size_t i = 1; i < rows.size() && (ascending || descending); ++i) {
        ascending = ascending && rows[i - 1].id < rows[i].id;
        descending = descending && rows[i - 1].id > rows[i].id;
    }
    if (!ascending && descending) {
        // Language tables count down from -1: their order by id is the document's, reversed.
        auto& byId = table->byId;
        byId.resize(rows.size());
        byId.shrink_to_fit();
        for (size_t i = 0; i < rows.size(); ++i) {
            byId[i] = static_cast<uint32_t>(rows.size() - 1 - i);
        }
    } else if (!ascending) {
        auto& byId = table->byId;
        byId.resize(rows.size());
        byId.shrink_to_fit();
        std::iota(byId.begin(), byId.end(), 0u);
        std::stable_sort(byId.begin(), byId.end(), [&](uint32_t a, uint32_t b) { return rows[a].id < rows[b].id; });
        for (size_t i = 1; i < byId.size(); ++i) {
            if (rows[byId[i - 1]].id == rows[byId[i]].id) {
                error = "row id " + std::to_string(rows[byId[i]].id) + " given twice";
                return false;
            }
        }
    }
    // Exactly sized copies: the building vectors are kept for the next table.
    table->rows.assign(rows.begin(), rows.end());
    table->cells.assign(cells.begin(), cells.end());
    table->layouts.shrink_to_fit();
    table->layoutNames.shrink_to_fit();
    return true;
}

// ---- row ids -----------------------------------------------------------------------------

bool ParseRowId(std::string_view text, int32_t& id) {
    // Nearly every id is plain digits with at most a minus sign and fits without a range check.
    if (const size_t n = text.size(); n > 0 && n <= 10) {
        const bool negative = text[0] == '-';
        size_t i = negative ? 1 : 0;
        if (i < n && n - i <= 9) {
            int32_t v = 0;
            for (; i < n; ++i) {
                const unsigned d = static_cast<unsigned char>(text[i]) - '0';
                if (d > 9) {
                    break;
                }
                v = v * 10 + static_cast<int32_t>(d);
            }
            if (i == n) {
                id = negative ? -v : v;
                return true;
            }
        }
    }
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t b = 0;
    size_t e = text.size();
    while (b < e && blank(text[b])) {
        ++b;
    }
    while (e > b && blank(text[e - 1])) {
        --e;
    }
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) {
        negative = text[b] == '-';
        ++b;
    }
    if (b == e) {
        return false;
    }
    int64_t v = 0;
    for (size_t i = b; i < e; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
        if (v > int64_t{INT32_MAX} + 1) {
            return false;
        }
    }
    if (negative) {
        v = -v;
    }
    if (v > INT32_MAX || v < INT32_MIN) {
        return false;
    }
    id = static_cast<int32_t>(v);
    return true;
}

} // namespace Devozaz
