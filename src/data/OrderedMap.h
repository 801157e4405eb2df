#pragma once
// A dictionary that enumerates its entries in the order they were first inserted (removing an
// entry closes the gap; inserting again appends). The records of the player are enumerated in
// this order by many rules ("the first item in bag order", "the later hero wins"), so a hash map
// alone would not do; the index keeps lookups by id constant-time for the large ones (every hero
// and pet template, every item of the bag).
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Devozaz {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() {
        entries.clear();
        index.clear();
    }
    void reserve(size_t n) {
        entries.reserve(n);
        index.reserve(n);
    }

    V* Find(const K& key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    bool Contains(const K& key) const { return index.contains(key); }
    size_t count(const K& key) const { return Contains(key) ? 1 : 0; }

    // The value of key, inserted default-made at the end when absent.
    V& operator[](const K& key) {
        auto it = index.find(key);
        if (it != index.end())
            return entries[it->second].second;
        index.emplace(key, entries.size());
        entries.emplace_back(key, V{});
        return entries.back().second;
    }
    // Replaces the value in place when key is present, else appends.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    bool Erase(const K& key) {
        auto it = index.find(key);
        if (it == index.end())
            return false;
        size_t pos = it->second;
        index.erase(it);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(pos));
        for (size_t i = pos; i < entries.size(); ++i)
            index[entries[i].first] = i;
        return true;
    }

    // Keeps the entries for which keep(key, value) is true, in order.
    template <class Pred>
    void Filter(Pred keep) {
        std::vector<value_type> kept;
        kept.reserve(entries.size());
        for (auto& e : entries)
            if (keep(e.first, e.second))
                kept.push_back(std::move(e));
        entries = std::move(kept);
        index.clear();
        for (size_t i = 0; i < entries.size(); ++i)
            index.emplace(entries[i].first, i);
    }

private:
    std::vector<value_type> entries;
    std::unordered_map<K, size_t, Hash> index;
};

} // namespace Devozaz
