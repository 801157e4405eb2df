#pragma once
// Shared records that a battle makes and drops by the dozen (the buffs fighters carry, which
// every landing copies and every ending frees) come from blocks kept for reuse instead of the
// heap: MakePooled<T>(args...) is std::make_shared with an allocator whose freed blocks wait, a
// few hundred at most per block size, for the next record of that size. Like the battle itself,
// it is used from the frame thread only.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define DEVOZAZ_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define DEVOZAZ_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define DEVOZAZ_POOL_POISON(p, n) ((void)(p), (void)(n))
#define DEVOZAZ_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Devozaz {

namespace detail {

inline constexpr size_t kKeptBlocks = 256;

// The kept blocks of one size. Never destroyed: a record may outlive the program's statics.
template <size_t Size>
std::vector<void*>& KeptBlocks() {
    static auto* kept = [] {
        auto* k = new std::vector<void*>();
        k->reserve(kKeptBlocks);
        return k;
    }();
    return *kept;
}

// A kept block of Size bytes, or a new one from the heap when none is kept.
template <size_t Size>
void* TakeBlock() {
    std::vector<void*>& kept = KeptBlocks<Size>();
    if (kept.empty())
        return ::operator new(Size);
    void* block = kept.back();
    kept.pop_back();
    DEVOZAZ_POOL_UNPOISON(block, Size);
    return block;
}

// Keeps a block of Size bytes for the next taker, or gives it back to the heap when enough are kept.
template <size_t Size>
void GiveBlock(void* block) noexcept {
    std::vector<void*>& kept = KeptBlocks<Size>();
    if (kept.size() < kKeptBlocks) {
        DEVOZAZ_POOL_POISON(block, Size); // a kept block is still a freed one
        kept.push_back(block);
        return;
    }
    ::operator delete(block);
}

} // namespace detail

template <class T>
class RecordAllocator {
public:
    using value_type = T;

    RecordAllocator() = default;
    template <class U>
    RecordAllocator(const RecordAllocator<U>&) noexcept {}

    // Blocks come from plain operator new, so every kept block of a size suits any record of it.
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    T* allocate(size_t n) {
        if (n != 1)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(detail::TakeBlock<sizeof(T)>());
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n != 1) {
            std::allocator<T>().deallocate(p, n);
            return;
        }
        detail::GiveBlock<sizeof(T)>(p);
    }

    template <class U>
    bool operator==(const RecordAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(RecordAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace Devozaz
