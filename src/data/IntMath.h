#pragma once
// Integer steps that must not misbehave on values from outside: sums wrap around as 32-bit
// two's complement (the server's own arithmetic), and a float becomes an integer by truncation
// toward zero, saturating beyond the 32-bit range instead of being undefined.
#include <cstdint>
#include <limits>

namespace Devozaz {

constexpr int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

constexpr int32_t TruncToInt(float f) {
    if (f != f)
        return 0;
    if (f >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (f < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

} // namespace Devozaz
