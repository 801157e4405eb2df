#pragma once
// Values worked out from the tables alone (a passive at a level, a hero's template attributes),
// kept so that setting up the next battle reads and parses the same cells no more. Everything
// kept is forgotten as soon as the table store changes (a new table version, a language), and
// when the memo grows past a bound. A value that fails to be made (a table error) is not kept,
// so it fails again the next time.
#include "src/config/TableStore.h"
#include "src/config/XmlManager.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace Devozaz {

template <class Key, class Value>
class TableMemo {
public:
    // The value kept for key, made by make() when there is none. The reference is good until
    // the next call.
    template <class Make>
    const Value& Get(const Key& key, Make&& make) {
        const uint64_t now = XmlManager::xmlData().Changes();
        if (now != tables) {
            entries.clear();
            tables = now;
        }
        if (auto it = entries.find(key); it != entries.end())
            return it->second;
        Value made = std::forward<Make>(make)();
        if (entries.size() >= kMaxEntries)
            entries.clear();
        return entries.emplace(key, std::move(made)).first->second;
    }

    size_t size() const { return entries.size(); }

private:
    // Keys come from the hero and battle data a server sends; this keeps their count in check.
    static constexpr size_t kMaxEntries = 4096;

    uint64_t tables = UINT64_MAX;
    std::map<Key, Value> entries;
};

} // namespace Devozaz
