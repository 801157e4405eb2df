#pragma once
// Text helpers: UTF-8 walking, ASCII case folding, splitting and trimming, parsing that never
// throws, and the "{0}" composite formatter used for every language text.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {

// ---- UTF-8 ------------------------------------------------------------------------------------

// The one walk over UTF-8 text that every reader of text uses (labels, the painter, input
// fields, the wire reader, the text helpers), so they all split ill-formed bytes the same way.
// Ill-formed input becomes U+FFFD per maximal subpart: the longest prefix of a sequence that
// could still have been well-formed is one U+FFFD (a cut-short "\xE9\x87" is one), and a byte
// that cannot start or continue such a prefix is one U+FFFD on its own (a stray continuation
// byte, C0, C1, F5..FF, the lead of an overlong form, of a surrogate or of a value above
// U+10FFFF). Every step moves at least one byte, so every walk over outside bytes ends.
struct Utf8Unit {
    char32_t codePoint; // U+FFFD when ill-formed
    size_t size;        // bytes spanned, at least 1 inside the text
    bool wellFormed;
};
// The unit starting at pos; {U+FFFD, 0, false} at or past the end.
Utf8Unit Utf8At(std::string_view text, size_t pos);
// Decodes the code point at pos and moves pos past it (see Utf8At).
char32_t Utf8Next(std::string_view text, size_t& pos);
// Appends the UTF-8 form of a code point (U+FFFD for values that are not scalar values).
void Utf8Append(std::string& out, char32_t codePoint);
std::vector<char32_t> Utf8Decode(std::string_view text);
std::string Utf8Encode(const std::vector<char32_t>& codePoints);

bool IsValidUtf8(std::string_view text);
// The text with each ill-formed subpart replaced by U+FFFD; well-formed text comes back as is.
std::string Utf8Scrub(std::string_view text);
// Number of code points (each ill-formed subpart counts as one).
size_t Utf8Length(std::string_view text);
// Number of 16-bit units the text takes in UTF-16 (two for a code point above U+FFFF).
size_t Utf16Length(std::string_view text);
// count code points from code point start, clamped to the text; npos takes the rest.
std::string_view Utf8Substring(std::string_view text, size_t start, size_t count = std::string_view::npos);

// ---- ASCII case folding -----------------------------------------------------------------------

char AsciiToLower(char c);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// <0, 0 or >0 as a is before, equal to or after b, comparing bytes after ASCII folding.
int CompareIgnoreCase(std::string_view a, std::string_view b);
size_t HashIgnoreCase(std::string_view text);

// Transparent functors for maps keyed by names compared without case (bundle names).
struct IgnoreCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return HashIgnoreCase(s); }
};
struct IgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};
struct IgnoreCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareIgnoreCase(a, b) < 0; }
};

// ---- Splitting, trimming, parsing -------------------------------------------------------------

// Every piece between separators, empty ones included ("a,,b" gives three), unless skipEmpty.
std::vector<std::string> Split(std::string_view text, char separator, bool skipEmpty = false);
// Without leading and trailing ASCII white space.
std::string_view Trim(std::string_view text);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

// Decimal numbers with optional surrounding white space and one leading sign. Anything else
// (empty, stray characters, out of range, "nan", "inf") gives no value.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// ---- Floating-point numbers -------------------------------------------------------------------

// How FormatFloat writes a number: Shortest, the fewest digits that read back to the same value
// of the argument's type (precision unused); Fixed, Exponent and General, as the C library's
// printf writes "%.{precision}f", "%.{precision}e" and "%.{precision}g".
enum class FloatStyle : uint8_t { Shortest, Fixed, Exponent, General };

// The one writer of floating-point numbers as text (log lines, stored positions, readouts,
// traces), with "." for the point; non-finite values read "inf", "-inf", "nan" or "-nan". A float
// is written as itself by Shortest and widened to double by the other styles, as printf does.
std::string FormatFloat(double value, FloatStyle style = FloatStyle::Shortest, int precision = 6);
std::string FormatFloat(float value, FloatStyle style = FloatStyle::Shortest, int precision = 6);

// ---- Composite formatting ---------------------------------------------------------------------

// One argument of Format: an integer, a float, a double, a flag or a text.
class FormatArg {
public:
    using Value = std::variant<int64_t, uint64_t, float, double, bool, std::string>;

    // The value is made in the initialiser: assigned in the body, GCC 12 takes an argument built
    // inline at the call site for one read before it is made.
    template <std::integral T>
    FormatArg(T v) : value(Widen(v)) {} // NOLINT(google-explicit-constructor): arguments convert like the call site reads
    FormatArg(float v) : value(v) {}
    FormatArg(double v) : value(v) {}
    FormatArg(std::string v) : value(std::move(v)) {}
    FormatArg(std::string_view v) : value(std::string(v)) {}
    FormatArg(const char* v) : value(std::string(v ? v : "")) {}

    const Value& Get() const { return value; }

private:
    template <std::integral T>
    static Value Widen(T v) {
        if constexpr (std::is_same_v<T, bool>)
            return Value(std::in_place_type<bool>, v);
        else if constexpr (std::is_signed_v<T>)
            return Value(std::in_place_type<int64_t>, static_cast<int64_t>(v));
        else
            return Value(std::in_place_type<uint64_t>, static_cast<uint64_t>(v));
    }

    Value value;
};

// Fills "{index[,alignment][:format]}" items from args, with "{{" and "}}" as literal braces.
// Numbers take the invariant-culture numeric formats: standard "N2", "F1", "D3", "G" and custom
// patterns such as "0.##", "0.00", "0,00", "#,##0", "0%" (with ';' sections). Texts and flags
// ignore the format. Never throws: an item that is broken, names a missing argument or carries an
// unknown format stays in the result as written, and so does a stray brace.
std::string Format(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... A>
    requires(std::constructible_from<FormatArg, A> && ...)
std::string Format(std::string_view pattern, A&&... args) {
    return Format(pattern, std::vector<FormatArg>{FormatArg(std::forward<A>(args))...});
}

// As Format, but gives no value when anything in the pattern could not be filled, for callers
// that fall back to the unformatted text and log the failure.
std::optional<std::string> TryFormat(std::string_view pattern, const std::vector<FormatArg>& args);

// One value with a numeric format as a "{0:format}" item would write it; none for an unknown
// format (or "D" of a non-integer).
std::optional<std::string> FormatNumber(const FormatArg& value, std::string_view format);

} // namespace eng
