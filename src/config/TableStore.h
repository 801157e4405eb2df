#pragma once
// The tables of every kind, one slot per XmlType. The tables of one table version share one
// string pool, so equal texts across rows and tables are stored once; the language table,
// which lives on when the other tables are replaced, keeps a pool of its own so that dropping
// the others frees their texts at once.
#include "src/config/StringPool.h"
#include "src/config/Table.h"
#include "src/config/XmlType.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Devozaz {

class TableStore {
public:
    TableStore();
    TableStore(const TableStore&) = delete;
    TableStore& operator=(const TableStore&) = delete;

    const Table* Get(XmlType type) const;
    // Stores table under type, replacing (and freeing) the table there.
    void Put(XmlType type, std::unique_ptr<Table> table);
    // The pool a new table of that kind is built in.
    std::shared_ptr<StringPool> PoolFor(XmlType type);
    // Drops every table but the one of kind keep, with their texts.
    void DropAllExcept(XmlType keep);
    void Clear();
    // Gives back the spare room the pools kept for growing; for the end of a load.
    void Trim();

    int Count() const;
    // Counts every change of the store (a table put, dropped or cleared), so that what is derived
    // from the tables can tell when to derive it again.
    uint64_t Changes() const { return changes; }
    // Heap bytes of the tables and their pools, each pool counted once.
    size_t HeapBytes() const;

private:
    std::array<std::unique_ptr<Table>, kXmlTypeCount> tables;
    std::shared_ptr<StringPool> shared; // pool of the current table version
    uint64_t changes = 0;
};

} // namespace Devozaz
