/*
 * Supplies the three-way comparisons behind IListSort: the value's kind selects the rule, and text
 * has its own order.
 */
#include "src/app/IListSort.h"

namespace Devozaz {
namespace {

// Changes ASCII letters only; bytes of multi-byte characters pass through unchanged.
unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

} // namespace

int CompareSortText(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = Lower(static_cast<unsigned char>(a[i]));
        unsigned char y = Lower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // Length decides before case does: "A" sorts before "ab", though its letter is upper case.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Same letters: lower case first.
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // The test is reversed because lower-case codes are higher: for "ab" and "AB", 97 > 65
        // puts "ab" first.
        if (x != y) return x > y ? -1 : 1;
    }
    return 0;
}

int CompareSortValues(const SortValue& a, const SortValue& b) {
    using K = SortValue::Kind;
    // Only a's kind is consulted, so both values must be of the same kind.
    switch (a.kind) {
    case K::Int: {
        int32_t x = a.missing ? 0 : a.i;
        int32_t y = b.missing ? 0 : b.i;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case K::Double: {
        double x = a.missing ? 0.0 : a.d;
        double y = b.missing ? 0.0 : b.d;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case K::DateTime: {
        // Read once for both sides, so two missing instants compare equal.
        auto now = std::chrono::system_clock::now();
        auto x = a.missing ? now : a.t;
        auto y = b.missing ? now : b.t;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case K::Text: break;
    }
    return CompareSortText(a.missing ? std::string() : a.s, b.missing ? std::string() : b.s);
}

} // namespace Devozaz
