#pragma once
// The live handler lists of a dispatcher by event id: an open-addressed table (linear probing,
// a power-of-two size at most half full, erase by shifting back) so that the look-up each
// received message makes is one multiply and, almost always, one probe. A list's address holds
// only until the next insert or erase.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Handler.h"

namespace Devozaz {

class HandlerTable {
public:
    using HandlerList = std::vector<eng::Handler>;

    HandlerList* Find(int32_t id) {
        if (used == 0)
            return nullptr;
        for (size_t at = Home(id);; at = Next(at)) {
            Slot& s = slots[at];
            if (!s.taken)
                return nullptr;
            if (s.id == id)
                return &s.list;
        }
    }
    const HandlerList* Find(int32_t id) const { return const_cast<HandlerTable*>(this)->Find(id); }
    bool Contains(int32_t id) const { return Find(id) != nullptr; }

    // The list of id, made empty when id has none.
    HandlerList& operator[](int32_t id) {
        if (HandlerList* found = Find(id))
            return *found;
        if ((used + 1) * 2 > slots.size())
            Grow();
        size_t at = Home(id);
        while (slots[at].taken)
            at = Next(at);
        slots[at].taken = true;
        slots[at].id = id;
        ++used;
        return slots[at].list;
    }

    void Erase(int32_t id) {
        if (used == 0)
            return;
        size_t at = Home(id);
        for (;; at = Next(at)) {
            if (!slots[at].taken)
                return;
            if (slots[at].id == id)
                break;
        }
        // Shift back the entries behind the hole that would no longer be found past it.
        size_t hole = at;
        for (size_t next = Next(hole); slots[next].taken; next = Next(next)) {
            const size_t home = Home(slots[next].id);
            const bool reachable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
            if (reachable) {
                slots[hole].id = slots[next].id;
                slots[hole].list = std::move(slots[next].list);
                hole = next;
            }
        }
        slots[hole] = Slot{};
        --used;
    }

    void Clear() {
        for (Slot& s : slots)
            s = Slot{};
        used = 0;
    }

    size_t Size() const { return used; }

private:
    // Two to a cache line and never across two: a look-up reads the id and the list's bounds.
    struct alignas(32) Slot {
        int32_t id = 0;
        bool taken = false;
        HandlerList list;
    };

    size_t Home(int32_t id) const { return (static_cast<uint32_t>(id) * 0x9E3779B1u) & mask; }
    size_t Next(size_t at) const { return (at + 1) & mask; }

    void Grow() {
        std::vector<Slot> old = std::move(slots);
        slots = std::vector<Slot>(old.empty() ? 16 : old.size() * 2);
        mask = slots.size() - 1;
        used = 0;
        for (Slot& s : old)
            if (s.taken)
                (*this)[s.id] = std::move(s.list);
    }

    std::vector<Slot> slots;
    size_t mask = 0; // slots.size() - 1 once there are slots
    size_t used = 0;
};

} // namespace Devozaz
