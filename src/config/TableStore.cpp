/*
 * Owns one table per kind and the string pool that tables of one version share. A new table is
 * built in the pool from PoolFor, handed over through Put, and the pools are trimmed when the load
 * ends. Puts and drops raise changes, which TableMemo compares to find its values outdated.
 */
#include "src/config/TableStore.h"

#include <set>

namespace Devozaz {

TableStore::TableStore() : shared(std::make_shared<StringPool>()) {}

const Table* TableStore::Get(XmlType type) const {
    auto i = static_cast<size_t>(type);
    return i < tables.size() ? tables[i].get() : nullptr;
}

void TableStore::Put(XmlType type, std::unique_ptr<Table> table) {
    auto i = static_cast<size_t>(type);
    if (i < tables.size()) {
        // The old table is freed here, so pointers that Get gave to it must no longer be used.
        tables[i] = std::move(table);
    }
    ++changes;
}

std::shared_ptr<StringPool> TableStore::PoolFor(XmlType type) {
    if (type == XmlType::language) {
        return std::make_shared<StringPool>();
    }
    return shared;
}

void TableStore::DropAllExcept(XmlType keep) {
    for (size_t i = 0; i < tables.size(); ++i) {
        if (i != static_cast<size_t>(keep)) {
            tables[i].reset();
        }
    }
    // A new pool is started instead of emptying the old one, which a kept table may still use.
    shared = std::make_shared<StringPool>();
    ++changes;
}

void TableStore::Clear() {
    for (auto& t : tables) {
        t.reset();
    }
    shared = std::make_shared<StringPool>();
    ++changes;
}

void TableStore::Trim() {
    std::set<StringPool*> pools;
    for (const auto& t : tables) {
        if (t && pools.insert(t->pool.get()).second) {
            t->pool->Trim();
        }
    }
}

int TableStore::Count() const {
    int n = 0;
    for (const auto& t : tables) {
        n += t ? 1 : 0;
    }
    return n;
}

size_t TableStore::HeapBytes() const {
    size_t bytes = 0;
    std::set<const StringPool*> pools;
    for (const auto& t : tables) {
        if (t) {
            bytes += sizeof(Table) + t->HeapBytes();
            if (pools.insert(&t->Pool()).second) {
                bytes += sizeof(StringPool) + t->Pool().HeapBytes();
            }
        }
    }
    return bytes;
}

} // namespace Devozaz
