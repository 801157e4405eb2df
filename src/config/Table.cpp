#include "src/config/Table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>

namespace Devozaz {

// ---- Row ---------------------------------------------------------------------------------

int32_t Row::Id() const { return table->Rows()[index].id; }

size_t Row::size() const { return table->Layouts()[table->Rows()[index].layout].count; }

template <>
Row::value_type TableIterator<Row::value_type>::operator*() const {
    const Table::RowRecord& r = table->Rows()[row];
    const Table::Layout& l = table->Layouts()[r.layout];
    return {table->pool->View(table->LayoutNames()[l.names + pos]), table->pool->Value(table->Cells()[r.cells + pos])};
}

int Row::Column(std::string_view column) const {
    const Table::RowRecord& r = table->Rows()[index];
    const Table::Layout& l = table->Layouts()[r.layout];
    // Column names are interned, so one lookup of the name turns the walk over the layout into
    // a comparison of ids; a name the pool has never seen is in no layout.
    const std::optional<StringPool::Id> id = table->pool->Find(column);
    if (!id) {
        return -1;
    }
    const uint32_t* names = table->LayoutNames() + l.names;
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
    return table->pool->Value(table->Cells()[table->Rows()[index].cells + static_cast<uint32_t>(c)]);
}

bool Row::TryGetValue(std::string_view column, std::string_view& value) const {
    auto v = Get(column);
    if (v) {
        value = *v;
    }
    return v.has_value();
}

// ---- Table -------------------------------------------------------------------------------

template <>
Table::value_type TableIterator<Table::value_type>::operator*() const { return {table->Rows()[pos].id, Row(table, pos)}; }

Table::iterator Table::find(int32_t id) const {
    const RowRecord* rows = Rows();
    if (byIdCount == 0) {
        auto it = std::lower_bound(rows, rows + rowCount, id, [](const RowRecord& r, int32_t v) { return r.id < v; });
        if (it == rows + rowCount || it->id != id) {
            return end();
        }
        return {this, 0, static_cast<uint32_t>(it - rows)};
    }
    const uint32_t* byId = ById();
    auto it = std::lower_bound(byId, byId + byIdCount, id, [rows](uint32_t r, int32_t v) { return rows[r].id < v; });
    if (it == byId + byIdCount || rows[*it].id != id) {
        return end();
    }
    return {this, 0, *it};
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
    return Row(this, it.pos);
}

size_t Table::HeapBytes() const { return BlockBytes(); }

// ---- TableBuilder ------------------------------------------------------------------------

// The values of this many cells are interned together.
constexpr size_t kFlushAt = 1024;

thread_local TableBuilder::Scratch TableBuilder::shared;

void TableBuilder::Scratch::Reset() {
    rows.clear();
    cells.clear();
    layouts.clear();
    layoutNames.clear();
    layoutHashes.clear();
    layoutSlots.assign(16, 0);
    lastNames.clear();
    lastIds.clear();
    rowNames.clear();
    valueCount = 0;
    if (values.size() < kFlushAt * 2) {
        values.resize(kFlushAt * 2);
    }
}

TableBuilder::TableBuilder(std::shared_ptr<StringPool> p)
    : table(new Table(std::move(p))), own(shared.busy ? std::make_unique<Scratch>() : nullptr),
      s(own ? *own : shared) {
    pool = table->pool.get();
    s.busy = true;
    s.Reset();
}

TableBuilder::~TableBuilder() {
    if (!own) {
        s.busy = false;
        // Keep what a typical table needs, not what the largest one did.
        if (s.cells.capacity() > (size_t{4} << 20)) {
            std::vector<uint32_t>().swap(s.cells);
            std::vector<Table::RowRecord>().swap(s.rows);
        }
    }
}

namespace {

// Equality of two column names, inline: the names of a table are short, and a library call per
// comparison would cost more than the comparison.
inline bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && eng::XmlAttributes::SameBytes(a.data(), b.data(), a.size());
}

} // namespace

namespace {

uint64_t LayoutHash(const uint32_t* ids, size_t n) {
    uint64_t h = n;
    for (size_t i = 0; i < n; ++i) {
        h = (h ^ ids[i]) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return h;
}

} // namespace

uint32_t TableBuilder::FindLayout(uint64_t hash) const {
    const size_t m = s.layoutSlots.size() - 1;
    const size_t n = s.ids.size();
    for (size_t i = hash & m; s.layoutSlots[i]; i = (i + 1) & m) {
        const uint32_t l = s.layoutSlots[i] - 1;
        if (s.layoutHashes[l] == hash && s.layouts[l].count == n &&
            std::equal(s.ids.begin(), s.ids.end(), s.layoutNames.begin() + s.layouts[l].names)) {
            return l;
        }
    }
    return UINT32_MAX;
}

bool TableBuilder::NewLayout(std::string& error) {
    // A row that changes the layout mostly leaves out or adds a column or two of the row before:
    // each name is looked for a few places ahead in the previous layout first.
    auto& ids = s.ids;
    ids.clear();
    size_t cursor = 0;
    for (std::string_view name : s.rowNames) {
        uint32_t id = UINT32_MAX;
        for (size_t d = 0; d < 4 && cursor + d < s.lastNames.size(); ++d) {
            if (SameName(s.lastNames[cursor + d], name)) {
                id = s.lastIds[cursor + d];
                cursor += d + 1;
                break;
            }
        }
        // Elsewhere the pool's own index finds it: a column new to the table (every column of
        // its first row) costs one lookup, not a scan over the columns seen so far.
        ids.push_back(id != UINT32_MAX ? id : pool->Intern(name));
    }
    const uint64_t hash = LayoutHash(ids.data(), ids.size());
    uint32_t layout = FindLayout(hash);
    if (layout == UINT32_MAX) {
        s.sorted.assign(ids.begin(), ids.end());
        std::sort(s.sorted.begin(), s.sorted.end());
        auto dup = std::adjacent_find(s.sorted.begin(), s.sorted.end());
        if (dup != s.sorted.end()) {
            error = "column \"" + std::string(pool->View(*dup)) + "\" given twice in one row";
            return false;
        }
        layout = static_cast<uint32_t>(s.layouts.size());
        s.layouts.push_back({static_cast<uint32_t>(s.layoutNames.size()), static_cast<uint32_t>(ids.size())});
        s.layoutNames.insert(s.layoutNames.end(), ids.begin(), ids.end());
        s.layoutHashes.push_back(hash);
        // Index the new layout, keeping the index at most half full.
        if (s.layouts.size() * 2 > s.layoutSlots.size()) {
            s.layoutSlots.assign(s.layoutSlots.size() * 2, 0);
            const size_t m = s.layoutSlots.size() - 1;
            for (uint32_t l = 0; l < s.layouts.size(); ++l) {
                size_t i = s.layoutHashes[l] & m;
                while (s.layoutSlots[i]) {
                    i = (i + 1) & m;
                }
                s.layoutSlots[i] = l + 1;
            }
        } else {
            const size_t m = s.layoutSlots.size() - 1;
            size_t i = hash & m;
            while (s.layoutSlots[i]) {
                i = (i + 1) & m;
            }
            s.layoutSlots[i] = layout + 1;
        }
    }
    lastLayout = layout;
    s.lastIds.swap(ids);
    s.lastNames.swap(s.rowNames); // collected afresh by the next row of a new layout
    return true;
}

namespace {

// Orders the rows by id, stably, into keys (the id, biased to sort unsigned, above the row index):
// a radix sort low digit first over only the bits in which the ids differ, in as few passes of at
// most eight bits as they take (a table's ids mostly share their high bits, and a few hundred rows
// differ in a dozen or so). It reads each row once, where a comparison sort through the row
// indices read the rows again at every comparison.
// Below this many rows, clearing and summing the digit counts costs more than a comparison sort.
constexpr size_t kRadixFrom = 256;

template <class Rows>
void SortById(const Rows& rows, std::vector<uint64_t>& keys, std::vector<uint64_t>& spare) {
    const size_t n = rows.size();
    keys.resize(n);
    if (n == 0) {
        return;
    }
    const uint32_t first = static_cast<uint32_t>(rows[0].id) ^ 0x80000000u;
    uint32_t varying = 0; // the bits set in some id ^ the first id
    for (size_t i = 0; i < n; ++i) {
        // The row index in every key makes the keys distinct, so any sort keeps equal ids in order.
        const uint32_t key = static_cast<uint32_t>(rows[i].id) ^ 0x80000000u;
        keys[i] = (uint64_t{key} << 32) | i;
        varying |= key ^ first;
    }
    if (n < kRadixFrom) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    if (varying == 0) {
        return; // one id throughout: in row order already
    }
    spare.resize(n);
    const int low = std::countr_zero(varying);
    const int bits = 32 - std::countl_zero(varying) - low;
    const int passes = (bits + 7) / 8;
    const int width = (bits + passes - 1) / passes;
    const uint32_t mask = (uint32_t{1} << width) - 1;
    uint32_t counts[4][256];
    for (int pass = 0; pass < std::max(passes, 2); ++pass) {
        std::fill_n(counts[pass], mask + 1, 0u);
    }
    if (passes <= 2) { // ids that differ in at most sixteen bits: most tables
        for (size_t i = 0; i < n; ++i) {
            const auto key = static_cast<uint32_t>(keys[i] >> (32 + low));
            ++counts[0][key & mask];
            ++counts[1][(key >> width) & mask];
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            const auto key = static_cast<uint32_t>(keys[i] >> (32 + low));
            for (int pass = 0; pass < passes; ++pass) {
                ++counts[pass][(key >> (pass * width)) & mask];
            }
        }
    }
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = 32 + low + pass * width;
        uint32_t* c = counts[pass];
        if (c[(keys[0] >> shift) & mask] == n) {
            continue;
        }
        uint32_t sum = 0;
        for (uint32_t& k : std::span(c, mask + 1)) {
            const uint32_t here = k;
            k = sum;
            sum += here;
        }
        for (size_t i = 0; i < n; ++i) {
            const uint64_t x = keys[i];
            spare[c[(x >> shift) & mask]++] = x;
        }
        keys.swap(spare);
    }
}

// Nearly every id is plain digits with at most a minus sign and fits without a range check; inline
// where rows are added.
inline bool ParsePlainRowId(std::string_view text, int32_t& id) {
    const size_t n = text.size();
    if (n == 0 || n > 10) {
        return false;
    }
    const bool negative = text[0] == '-';
    const size_t digits = n - (negative ? 1 : 0);
    // The digits straight through, most significant first, without a bound check per digit.
    const char* end = text.data() + n;
    int32_t v = 0;
    auto digit = [&](size_t back) {
        const unsigned d = static_cast<unsigned char>(end[-static_cast<ptrdiff_t>(back)]) - '0';
        v = v * 10 + static_cast<int32_t>(d & 15); // in range whatever the byte; a bad one ends the parse
        return d <= 9;
    };
    switch (digits) {
    case 9:
        if (!digit(9)) {
            return false;
        }
        [[fallthrough]];
    case 8:
        if (!digit(8)) {
            return false;
        }
        [[fallthrough]];
    case 7:
        if (!digit(7)) {
            return false;
        }
        [[fallthrough]];
    case 6:
        if (!digit(6)) {
            return false;
        }
        [[fallthrough]];
    case 5:
        if (!digit(5)) {
            return false;
        }
        [[fallthrough]];
    case 4:
        if (!digit(4)) {
            return false;
        }
        [[fallthrough]];
    case 3:
        if (!digit(3)) {
            return false;
        }
        [[fallthrough]];
    case 2:
        if (!digit(2)) {
            return false;
        }
        [[fallthrough]];
    case 1:
        if (!digit(1)) {
            return false;
        }
        break;
    default:
        return false; // no digits, or more than fit without a range check
    }
    id = negative ? -v : v;
    return true;
}

} // namespace

bool TableBuilder::AddRow(eng::XmlAttributes attributes, std::string& error) {
    if (attributes.empty()) {
        error = "a row without attributes";
        return false;
    }
    // One walk over the attributes, the first being the row id: the values of the columns are
    // collected while their names are compared with the layout of the row before, which rows of
    // one table nearly always repeat. The values are interned in batches across rows (the
    // lookups of a batch overlap their memory reads); their texts stay in the parsed buffer until
    // Finish. The walk keeps what it reads and writes in locals, stored back once per row.
    std::string_view* values = s.values.data();
    size_t room = s.values.size();
    const size_t mark = s.valueCount;
    size_t used = mark;
    const std::string_view* lastNames = s.lastNames.data();
    const size_t lastCount = s.lastNames.size();
    const auto first = static_cast<uint32_t>(s.cells.size() + mark);
    std::string_view idText;
    size_t k = 0; // attributes seen
    bool same = lastLayout != UINT32_MAX;
    // While the names are those of the row before they are only compared; from the first that
    // differs on they are collected for the new layout, those before it being the last row's.
    auto& rowNames = s.rowNames;
    if (!same) {
        rowNames.clear();
    }
    attributes.ForEach([&](std::string_view name, std::string_view value) {
        if (k++ == 0) {
            idText = value;
            return;
        }
        if (used == room) [[unlikely]] {
            s.valueCount = used;
            GrowValues();
            values = s.values.data();
            room = s.values.size();
        }
        values[used++] = value;
        if (same) {
            const size_t c = k - 2;
            if (c < lastCount && SameName(lastNames[c], name)) {
                return;
            }
            same = false;
            rowNames.assign(lastNames, lastNames + c);
        }
        rowNames.push_back(name);
    });
    if (same && k - 1 != lastCount) {
        same = false;
        rowNames.assign(lastNames, lastNames + (k - 1));
    }
    int32_t id = 0;
    if (!ParsePlainRowId(idText, id) && !ParseRowId(idText, id)) {
        error = "row id \"" + std::string(idText) + "\" is not a 32-bit integer";
        s.valueCount = mark;
        return false;
    }
    if (!same && !NewLayout(error)) {
        s.valueCount = mark;
        return false;
    }
    s.valueCount = used;
    if (used >= kFlushAt) {
        Flush();
    }
    s.rows.push_back({id, lastLayout, first});
    return true;
}

void TableBuilder::GrowValues() { s.values.resize(s.values.size() * 2); }

// The rows of a table nearly all repeat the layout of the row before and have plain ids: those
// take the loop below, which keeps the builder's state in locals across the rows of a batch and
// only compares names and records values. Any other row (a new layout, an id to check closely,
// no room for its values) goes through AddRow. A row the loop refuses has been walked twice, so
// where the layout changes often (more than one row in eight of the batch so far) the rows go
// straight through AddRow.
bool TableBuilder::AddRows(std::span<const eng::XmlAttributes> rows, std::string& error) {
    size_t refused = 0;
    for (size_t i = 0; i < rows.size();) {
        if (refused * 8 <= i) {
            i += AddSameRows(rows.subspan(i));
            if (i == rows.size()) {
                break;
            }
            ++refused;
        }
        if (!AddRow(rows[i++], error)) {
            return false;
        }
    }
    return true;
}

size_t TableBuilder::AddSameRows(std::span<const eng::XmlAttributes> rows) {
    if (lastLayout == UINT32_MAX) {
        return 0;
    }
    const uint32_t layout = lastLayout;
    std::string_view* values = s.values.data();
    const size_t room = s.values.size();
    size_t used = s.valueCount;
    size_t cellBase = s.cells.size();
    size_t n = 0;
    // The loop for a layout of columns columns, or of any number (0): the language tables, the
    // largest, have rows of one column beside the id, and a loop that knows it reads them unrolled.
    auto add = [&]<size_t columns>() {
        const std::span<const std::string_view> names =
            columns ? std::span<const std::string_view>(s.lastNames).first(columns) : s.lastNames;
        const size_t count = names.size();
        for (; n < rows.size(); ++n) {
            if (used >= kFlushAt) {
                s.valueCount = used;
                Flush();
                used = 0;
                cellBase = s.cells.size();
            }
            if (used + count > room) {
                break;
            }
            std::string_view idText;
            int32_t id = 0;
            if (!rows[n].MatchNames(names, idText, values + used) || !ParsePlainRowId(idText, id)) {
                break;
            }
            s.rows.push_back({id, layout, static_cast<uint32_t>(cellBase + used)});
            used += count;
        }
    };
    if (s.lastNames.size() == 1) {
        add.template operator()<1>();
    } else {
        add.template operator()<0>();
    }
    s.valueCount = used;
    return n;
}

void TableBuilder::Flush() {
    size_t first = s.cells.size();
    s.cells.resize(first + s.valueCount);
    pool->AddValues(s.values.data(), s.valueCount, s.cells.data() + first);
    s.valueCount = 0;
}

bool TableBuilder::Finish(std::string& error) {
    Flush();
    const auto& rows = s.rows;
    bool ascending = true;
    bool descending = true;
    for (size_t i = 1; i < rows.size() && (ascending || descending); ++i) {
        ascending = ascending && rows[i - 1].id < rows[i].id;
        descending = descending && rows[i - 1].id > rows[i].id;
    }
    auto& byId = s.sorted; // free by now
    byId.clear();
    if (!ascending && descending) {
        // Language tables count down from -1: their order by id is the document's, reversed.
        byId.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            byId[i] = static_cast<uint32_t>(rows.size() - 1 - i);
        }
    } else if (!ascending) {
        // Kept from table to table, as the builder's vectors are, up to a typical table's size.
        thread_local std::vector<uint64_t> keys, spare;
        SortById(rows, keys, spare);
        struct Release {
            ~Release() {
                if (keys.capacity() > (size_t{1} << 16)) {
                    std::vector<uint64_t>().swap(keys);
                    std::vector<uint64_t>().swap(spare);
                }
            }
        } release;
        byId.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            byId[i] = static_cast<uint32_t>(keys[i]);
            if (i > 0 && keys[i - 1] >> 32 == keys[i] >> 32) {
                error = "row id " + std::to_string(rows[byId[i]].id) + " given twice";
                return false;
            }
        }
    }
    // One exactly sized block: the building vectors are kept for the next table.
    Table& t = *table;
    t.rowCount = static_cast<uint32_t>(rows.size());
    t.byIdCount = static_cast<uint32_t>(byId.size());
    t.layoutCount = static_cast<uint32_t>(s.layouts.size());
    t.nameCount = static_cast<uint32_t>(s.layoutNames.size());
    t.cellCount = static_cast<uint32_t>(s.cells.size());
    t.block = std::make_unique_for_overwrite<std::byte[]>(t.BlockBytes());
    std::uninitialized_copy(rows.begin(), rows.end(), const_cast<Table::RowRecord*>(t.Rows()));
    std::uninitialized_copy(byId.begin(), byId.end(), const_cast<uint32_t*>(t.ById()));
    std::uninitialized_copy(s.layouts.begin(), s.layouts.end(), const_cast<Table::Layout*>(t.Layouts()));
    std::uninitialized_copy(s.layoutNames.begin(), s.layoutNames.end(), const_cast<uint32_t*>(t.LayoutNames()));
    std::uninitialized_copy(s.cells.begin(), s.cells.end(), const_cast<uint32_t*>(t.Cells()));
    return true;
}

// ---- row ids -----------------------------------------------------------------------------

bool ParseRowId(std::string_view text, int32_t& id) {
    if (ParsePlainRowId(text, id)) {
        return true;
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
