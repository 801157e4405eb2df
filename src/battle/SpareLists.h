#pragma once
// The storage of short-lived lists of a battle (a cast's targets, the lists a cast's decision
// builds), handed from one use to the next instead of allocated and freed each time: a battle
// makes and drops such lists at every cast. A list is given back empty, with its capacity; a few
// are kept, the rest freed. Like the battle itself, it is used from the frame thread only.
#include <cassert>
#include <cstddef>
#include <memory>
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

// A list taken for one scope and given back at its end. Such lists live and end in the order of
// the scopes that hold them (a call nests in its caller), so they stand in a stack of kept
// lists: taking one is a step up the stack, giving it back empties it and steps down, with no
// list moved in or out. Hence a scratch list is a local of a plain function, never kept across a
// routine's wait (another routine's lists could then end before it).
template <class List>
class ScratchList {
public:
    ScratchList() : list_(Claim()) {}
    ~ScratchList() {
        Stack& s = TheStack();
        assert(s.depth > 0 && s.lists[s.depth - 1].get() == &list_);
        list_.clear();
        --s.depth;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    List& operator*() { return list_; }
    List* operator->() { return &list_; }

private:
    struct Stack {
        std::vector<std::unique_ptr<List>> lists; // in place while the stack grows
        size_t depth = 0;
    };
    // Never destroyed: a list may be in use while the program exits.
    static Stack& TheStack() {
        static auto* stack = new Stack();
        return *stack;
    }
    // A step up, small enough to be made in place; the rare new list is a call of its own.
    static List& Claim() {
        Stack& s = TheStack();
        if (s.depth == s.lists.size()) [[unlikely]]
            AddList(s);
        return *s.lists[s.depth++];
    }
    [[gnu::noinline]] static void AddList(Stack& s) { s.lists.push_back(std::make_unique<List>()); }

    List& list_;
};

} // namespace Devozaz
