#pragma once
// An attribute dictionary: attribute kind to a single-precision amount, enumerated in the order
// in which the kinds first entered it (the order item tips list attributes in). An absent kind
// reads as 0. A hero holds four of them and rebuilds them on every recomputation, so the store is
// a small flat vector: a dictionary rarely holds more than thirty kinds. The battle formulas read
// them many times per cast, so the kinds the game defines also find their entry through a small
// position index instead of a walk over the vector.
#include "src/net/Enums.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Devozaz {

class AttrDic {
public:
    using value_type = std::pair<AttributeType, float>;
    using const_iterator = std::vector<value_type>::const_iterator;

    AttrDic() = default;
    AttrDic(std::initializer_list<value_type> init) {
        for (const auto& [k, v] : init)
            Set(k, v);
    }

    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() {
        entries.clear();
        at.fill(0);
    }

    const float* Find(AttributeType t) const {
        if (const size_t k = Key(t); k < kIndexed)
            return at[k] == 0 ? nullptr : &entries[at[k] - 1].second;
        for (const auto& e : entries)
            if (e.first == t)
                return &e.second;
        return nullptr;
    }
    float* Find(AttributeType t) {
        return const_cast<float*>(static_cast<const AttrDic*>(this)->Find(t));
    }
    bool Contains(AttributeType t) const { return Find(t) != nullptr; }
    size_t count(AttributeType t) const { return Contains(t) ? 1 : 0; }
    // The amount of t, 0 when absent.
    float Get(AttributeType t) const {
        const float* v = Find(t);
        return v ? *v : 0.0f;
    }
    // The entry of t, created with 0 when absent.
    float& operator[](AttributeType t) {
        if (float* v = Find(t))
            return *v;
        entries.emplace_back(t, 0.0f);
        if (const size_t k = Key(t); k < kIndexed)
            at[k] = static_cast<Position>(entries.size());
        return entries.back().second;
    }
    void Set(AttributeType t, float value) { (*this)[t] = value; }
    // Removes t, keeping the order of the others; false when absent.
    bool Erase(AttributeType t) {
        auto it = std::find_if(entries.begin(), entries.end(), [t](const value_type& e) { return e.first == t; });
        if (it == entries.end())
            return false;
        entries.erase(it);
        Reindex();
        return true;
    }

    // Same kinds with bit-equal amounts, in any order.
    friend bool operator==(const AttrDic& a, const AttrDic& b) {
        if (a.size() != b.size())
            return false;
        for (const auto& [k, v] : a) {
            const float* o = b.Find(k);
            if (!o || *o != v)
                return false;
        }
        return true;
    }

private:
    // Kinds below this have their position (plus one, 0 for absent) in `at`; others, which only
    // a table could name, are looked for along the vector.
    static constexpr size_t kIndexed = 64;
    using Position = uint32_t;

    static size_t Key(AttributeType t) { return static_cast<size_t>(static_cast<uint32_t>(t)); }
    void Reindex() {
        at.fill(0);
        for (size_t i = 0; i < entries.size(); ++i)
            if (const size_t k = Key(entries[i].first); k < kIndexed)
                at[k] = static_cast<Position>(i + 1);
    }

    std::vector<value_type> entries;
    std::array<Position, kIndexed> at{};
};

} // namespace Devozaz
