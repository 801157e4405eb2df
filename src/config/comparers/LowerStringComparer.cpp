#include "src/config/comparers/LowerStringComparer.h"

namespace Devozaz {
namespace {

// Letter case is folded for A-Z only; bundle names are ASCII, and every other byte (UTF-8 included)
// must match exactly, which keeps the fold independent of any locale.
constexpr unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

} // namespace

bool LowerStringComparer::Equals(std::string_view x, std::string_view y) const {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (Fold(static_cast<unsigned char>(x[i])) != Fold(static_cast<unsigned char>(y[i]))) return false;
    return true;
}

int32_t LowerStringComparer::GetHashCode(std::string_view key) const {
    // FNV-1a over the folded bytes.
    uint32_t h = 2166136261u;
    for (char ch : key) {
        h ^= Fold(static_cast<unsigned char>(ch));
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

} // namespace Devozaz
