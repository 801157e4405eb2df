#pragma once
// Walking UTF-8 text one code point at a time, shared by the label's layout and the painter that
// draws it, so both split a broken sequence the same way.
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng::ui {

// Next code point of UTF-8 text; a broken sequence counts as one byte.
inline uint32_t NextCodePoint(const std::string& s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    uint32_t cp = n == 1 ? c : (c & (0xFF >> (n + 1)));
    for (int k = 1; k < n; ++k) {
        auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) {
            n = 1;
            cp = c;
            break;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    i += n;
    return cp;
}

} // namespace eng::ui
