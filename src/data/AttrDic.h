#pragma once
// An attribute dictionary: attribute kind to a single-precision amount, enumerated in the order
// in which the kinds first entered it (the order item tips list attributes in). An absent kind
// reads as 0. A hero holds four of them and rebuilds them on every recomputation, so the store is
// a small flat vector: a dictionary rarely holds more than thirty kinds. The battle formulas read
// them many times per cast, mostly for kinds a dictionary does not hold, so a bit per kind the
// game defines tells those at once, and its place in the vector finds those it holds.
#include "src/net/AttributeType.h"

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
        present = 0;
    }

    const float* Find(AttributeType t) const {
        if (!MayHold(t))
            return nullptr;
        if (const size_t k = Key(t); k < kMarked && slot[k] != kUnindexed)
            return &entries[slot[k]].second;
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
        if (const size_t k = Key(t); k < kMarked) {
            present |= uint64_t{1} << k;
            slot[k] = SlotOf(entries.size() - 1);
        }
        return entries.back().second;
    }
    void Set(AttributeType t, float value) { (*this)[t] = value; }
    // Removes t, keeping the order of the others; false when absent.
    bool Erase(AttributeType t) {
        auto it = std::find_if(entries.begin(), entries.end(), [t](const value_type& e) { return e.first == t; });
        if (it == entries.end())
            return false;
        const auto from = static_cast<size_t>(it - entries.begin());
        entries.erase(it);
        if (const size_t k = Key(t); k < kMarked)
            present &= ~(uint64_t{1} << k);
        // The entries behind it moved up one place.
        for (size_t i = from; i < entries.size(); ++i)
            if (const size_t k = Key(entries[i].first); k < kMarked)
                slot[k] = SlotOf(i);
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
    // Kinds below this have a bit in `present`; others, which only a table could name, are
    // always looked for along the vector.
    static constexpr size_t kMarked = 64;

    static size_t Key(AttributeType t) { return static_cast<size_t>(static_cast<uint32_t>(t)); }
    bool MayHold(AttributeType t) const {
        const size_t k = Key(t);
        return k >= kMarked || (present >> k & 1) != 0;
    }

    // The place in the vector of a marked kind, so that a read of a kind it holds is no walk
    // either; a place past what a byte holds is looked for along the vector.
    static constexpr uint8_t kUnindexed = 255;
    static uint8_t SlotOf(size_t i) { return i < kUnindexed ? static_cast<uint8_t>(i) : kUnindexed; }

    std::vector<value_type> entries;
    uint64_t present = 0;
    std::array<uint8_t, kMarked> slot{}; // valid where the kind's bit in `present` is set
};

} // namespace Devozaz
