#pragma once
// Loads of a few bytes from any address, in the machine's byte order: the word-at-a-time compares
// and hashes of texts read them this way.
#include <cstdint>
#include <cstring>

namespace eng {

inline uint64_t Load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline uint32_t Load4(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace eng
