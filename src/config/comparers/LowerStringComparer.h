#pragma once
// Bundle names compare by character code ignoring letter case; the hash agrees with that equality,
// so two names that differ only in case are one key of an unordered map:
//   std::unordered_map<std::string, Bundle, LowerStringComparer, LowerStringComparer>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Devozaz {

struct LowerStringComparer {
    using is_transparent = void; // look-ups by std::string_view without a copy

    bool Equals(std::string_view x, std::string_view y) const;
    int32_t GetHashCode(std::string_view key) const;

    size_t operator()(std::string_view key) const {
        return static_cast<size_t>(static_cast<uint32_t>(GetHashCode(key)));
    }
    bool operator()(std::string_view x, std::string_view y) const { return Equals(x, y); }
};

} // namespace Devozaz
