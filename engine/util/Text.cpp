/*
 * Decodes and encodes UTF-8, compares text without ASCII case, and cuts, trims and parses strings,
 * keeping no state between calls. Decoding rests on Utf8At, which judges one sequence by LeadOf's
 * ranges; Utf8Next adds the move forward, and the walking functions loop over one of the two until
 * the position reaches the end of the text. The case functions share AsciiToLower, which keeps
 * equality, order and hash in agreement. Number parsing runs through Trim, SplitSign and
 * std::from_chars, and gives a value only when the whole remainder was read and the result fits
 * the type.
 */
#include "engine/util/Text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

// ---- UTF-8 ------------------------------------------------------------------------------------

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Bytes a sequence led by lead takes and the range its second byte must fall in (narrower than
// 80..BF after E0, ED, F0 and F4, which rules out overlong forms, surrogates and values above
// U+10FFFF); 0 for a byte that leads nothing.
struct Lead {
    size_t length;
    unsigned char low, high;
};

// E0, ED, F0 and F4 need their own answers because their second byte is limited further: E0 80
// would be overlong, ED A0 a surrogate, F4 90 above U+10FFFF. The E1..EF test also covers ED, so
// the ED line has to stay before it.
Lead LeadOf(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    if (c == 0xED) return {3, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

Utf8Unit Utf8At(std::string_view text, size_t pos) {
    if (pos >= text.size())
        return {kReplacement, 0, false};
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return {lead, 1, true};
    const Lead l = LeadOf(lead);
    if (l.length == 0)
        return {kReplacement, 1, false};
    // The shift leaves just the payload bits of the lead: 1F for two bytes, 0F for three, 07 for
    // four. E2 82 AC starts as 2, becomes 82 after the second byte and 20AC after the third.
    char32_t cp = lead & (0x7F >> l.length);
    for (size_t k = 1; k < l.length; ++k) {
        const bool inText = pos + k < text.size();
        const unsigned char c = inText ? byte(pos + k) : 0;
        const unsigned char low = k == 1 ? l.low : 0x80;
        const unsigned char high = k == 1 ? l.high : 0xBF;
        // The unit ends before the byte that broke it, so that byte starts the next unit. In E9 41
        // the E9 alone is replaced and the "A" survives.
        if (!inText || c < low || c > high)
            return {kReplacement, k, false};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, l.length, true};
}

char32_t Utf8Next(std::string_view text, size_t& pos) {
    const Utf8Unit u = Utf8At(text, pos);
    // At the end of the text the size is 0 and pos stays put, so a loop over this function must
    // test pos against the text size itself.
    pos += u.size;
    return u.codePoint;
}

void Utf8Append(std::string& out, char32_t cp) {
    // Surrogates and values above U+10FFFF have no UTF-8 form; swapping them first means the
    // branches below write well-formed bytes for whatever is passed in.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 gives C0 | 3 = C3 here and 80 | 29 = A9 on the next line.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::vector<char32_t> Utf8Decode(std::string_view text) {
    std::vector<char32_t> out;
    // A unit spans at least one byte, so the byte count is an upper bound for the code points and
    // the vector never regrows.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        out.push_back(Utf8Next(text, pos));
    return out;
}

std::string Utf8Encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints)
        Utf8Append(out, cp);
    return out;
}

namespace {

// How many bytes at the front of text are ASCII: sixty-four, sixteen and eight at a time, then
// byte by byte up to the first that is not.
[[gnu::always_inline]] inline size_t AsciiPrefix(std::string_view text) {
    const char* p = text.data();
    const size_t n = text.size();
    size_t at = 0;
#if defined(__SSE2__)
    auto load = [p](size_t i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)); };
    for (; n - at >= 64; at += 64) {
        // A byte outside ASCII has its top bit set, and OR keeps that bit, so one test covers 64
        // bytes. A hit only ends this loop; the smaller steps below then find the exact place.
        const __m128i any = _mm_or_si128(_mm_or_si128(load(at), load(at + 16)), _mm_or_si128(load(at + 32), load(at + 48)));
        if (_mm_movemask_epi8(any) != 0)
            break;
    }
    for (; n - at >= 16; at += 16)
        if (_mm_movemask_epi8(load(at)) != 0)
            break;
#endif
    for (; n - at >= 8; at += 8) {
        uint64_t word;
        // The copy reads eight bytes from any address, where a cast pointer would need alignment.
        std::memcpy(&word, p + at, sizeof word);
        if ((word & 0x8080808080808080ull) != 0)
            break;
    }
    while (at < n && static_cast<unsigned char>(p[at]) < 0x80)
        ++at;
    return at;
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    // Most texts are ASCII throughout; the rest are walked from their first other byte.
    for (size_t pos = AsciiPrefix(text); pos < text.size();) {
        // After a multi-byte sequence the fast scan is taken up again as soon as ASCII returns. It
        // moves at least one byte here, because the current byte is already known to be ASCII.
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            pos += AsciiPrefix(text.substr(pos));
            continue;
        }
        const Utf8Unit u = Utf8At(text, pos);
        if (!u.wellFormed)
            return false;
        pos += u.size;
    }
    return true;
}

std::string Utf8Scrub(std::string_view text) {
    std::string out;
    // Only a first guess: a single bad byte turns into the three bytes of U+FFFD, so the result
    // can outgrow the input.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Utf8Unit u = Utf8At(text, pos);
        if (u.wellFormed)
            out.append(text, pos, u.size);
        else
            Utf8Append(out, u.codePoint);
        pos += u.size;
    }
    return out;
}

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count)
        Utf8Next(text, pos);
    return count;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();)
        units += Utf8Next(text, pos) > 0xFFFF ? 2 : 1;
    return units;
}

// The result is a view into the caller's bytes, valid only as long as they are. Ill-formed
// subparts count as one code point but are returned unchanged, and a start past the end gives an
// empty view.
std::string_view Utf8Substring(std::string_view text, size_t start, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < start && pos < text.size(); ++i)
        Utf8Next(text, pos);
    size_t begin = pos;
    for (size_t i = 0; i < count && pos < text.size(); ++i)
        Utf8Next(text, pos);
    return text.substr(begin, pos - begin);
}

// ---- ASCII case folding -----------------------------------------------------------------------

char AsciiToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Bytes from 80 upward are left alone, so multi-byte characters pass through whole and the length
// does not change.
std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = AsciiToLower(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so texts of different length can never be equal.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiToLower(a[i]) != AsciiToLower(b[i]))
            return false;
    return true;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned so that bytes from 80 upward sort after ASCII even where char is
        // signed. Folding goes to lower case, which puts "_" (5F) before the letters.
        auto x = static_cast<unsigned char>(AsciiToLower(a[i]));
        auto y = static_cast<unsigned char>(AsciiToLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

size_t HashIgnoreCase(std::string_view text) {
    // FNV-1a over the folded bytes: equal names without case hash alike.
    uint64_t h = 14695981039346656037ull;
    for (char c : text) {
        // Must fold exactly as EqualsIgnoreCase does, or a map using both would miss keys that
        // differ only in case.
        h ^= static_cast<unsigned char>(AsciiToLower(c));
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

// ---- Splitting, trimming, parsing -------------------------------------------------------------

std::vector<std::string> Split(std::string_view text, char separator, bool skipEmpty) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // The last piece has no separator after it, so npos is passed on as the length and takes
        // the rest. An empty text gives one empty piece, and "a," gives "a" and an empty one,
        // unless empties are skipped.
        std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!skipEmpty || !piece.empty())
            parts.emplace_back(piece);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The trimmed text without its one optional sign; false when nothing number-like remains.
bool SplitSign(std::string_view text, std::string_view& digits, bool& negative) {
    digits = Trim(text);
    negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A second sign is refused here because from_chars would accept a minus of its own for
    // floating types, letting "--5" through.
    return !digits.empty() && digits.front() != '+' && digits.front() != '-';
}

template <class T>
std::optional<T> ParseIntegral(std::string_view text) {
    std::string_view digits;
    bool negative;
    if (!SplitSign(text, digits, negative))
        return std::nullopt;
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // from_chars stops quietly at the first character it cannot use, so "12x" is caught only by
    // comparing end. The same test refuses a space between sign and digits.
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    constexpr auto maxPositive = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (negative) {
        // The negative range reaches one further than the positive: for int32_t a magnitude of
        // 2147483648 passes with a minus and fails without.
        if (magnitude > maxPositive + 1)
            return std::nullopt;
        // Two's complement negation in unsigned arithmetic avoids overflow at the minimum.
        return static_cast<T>(static_cast<int64_t>(0 - magnitude));
    }
    if (magnitude > maxPositive)
        return std::nullopt;
    return static_cast<T>(magnitude);
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    std::string_view digits;
    bool negative;
    if (!SplitSign(text, digits, negative))
        return std::nullopt;
    // front() is valid because SplitSign returns true only when digits is not empty.
    char first = digits.front();
    if (!(first >= '0' && first <= '9') && first != '.')
        return std::nullopt; // refuses "nan", "inf" and "infinity"
    T value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::optional<int32_t> ParseInt(std::string_view text) { return ParseIntegral<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseIntegral<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

} // namespace eng
