#pragma once
// The storage of short-lived lists of a battle (a cast's targets, the lists a cast's decision
// builds), handed from one use to the next instead of allocated and freed each time: a battle
// makes and drops such lists at every cast. A list is given back empty, with its capacity; a few
// are kept, the rest freed. Like the battle itself, it is used from the frame thread only.
#include <cstddef>
#include <utility>
#include <vector>

namespace Devozaz {

template <class List>
class SpareLists {
public:
    // An empty list, with the storage of one given back before when there is one.
    static List Take() {
        std::vector<List>& spare = Spare();
        if (spare.empty())
            return List();
        List list = std::move(spare.back());
        spare.pop_back();
        return list;
    }
    // Keeps list's storage for a later Take; what it holds is let go now.
    static void Give(List&& list) {
        if (list.capacity() == 0)
            return;
        list.clear();
        std::vector<List>& spare = Spare();
        if (spare.size() < kKeep)
            spare.push_back(std::move(list));
    }

private:
    // Casts overlap by a second at most, so a handful is in use at once.
    static constexpr size_t kKeep = 16;
    // Never destroyed: a cast's component may be freed while the program exits.
    static std::vector<List>& Spare() {
        static auto* spare = [] {
            auto* s = new std::vector<List>();
            s->reserve(kKeep);
            return s;
        }();
        return *spare;
    }
};

// A list taken for one scope and given back at its end.
template <class List>
class ScratchList {
public:
    ScratchList() : list_(SpareLists<List>::Take()) {}
    ~ScratchList() { SpareLists<List>::Give(std::move(list_)); }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    List& operator*() { return list_; }
    List* operator->() { return &list_; }

private:
    List list_;
};

} // namespace Devozaz
