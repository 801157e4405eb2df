// The composite formatter and the numeric formats behind "{0:...}" items.
//
// Numbers are first written as a decimal digit string: integers exactly, floats to 7 and doubles
// to 15 significant digits (the precision the language texts were written against), then rounded
// half away from zero to the places the format shows. The culture is the invariant one: "." for
// decimals and "," for groups of three.
#include "engine/util/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// Widths and precisions that come from outside texts are bounded so a broken text cannot ask for
// a huge allocation.
constexpr int kMaxIndex = 1000000;
// Limits the padding of one item to this many spaces; ReadNumber refuses a larger width, and the
// item then stays in the result as written.
constexpr int kMaxAlignment = 10000;

// value = 0.d1d2d3... x 10^exponent; digits carry no leading or trailing zeros, empty is zero.
struct Decimal {
    // 1234.5 is held as "12345" with exponent 4, 0.05 as "5" with exponent -1, and 100 as "1" with
    // exponent 3.
    std::string digits;
    int exponent = 0;
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
};

// Brings a Decimal back to its rule of no outer zeros. A dropped leading zero lowers the exponent
// by one, since it held a place after the point; trailing zeros carry no value and go without a
// change. Zero always ends as empty digits with exponent 0, which IsZero relies on.
void Normalise(Decimal& d) {
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.exponent -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    d.digits = std::to_string(v);
    // With the point in front of the first digit, the exponent equals the digit count: 250 is
    // 0.250 x 10^3, and Normalise then shortens the digits to "25" and keeps the 3.
    d.exponent = static_cast<int>(d.digits.size());
    d.negative = negative;
    Normalise(d);
    return d;
}

Decimal FromFloating(double v, int precision) {
    Decimal d;
    d.negative = std::signbit(v);
    // Exponent style prints one digit before the point, so precision - 1 decimals give precision
    // significant digits. At 15 digits the double 0.1 + 0.2 prints as 3.00000000000000e-01 and
    // becomes a plain 0.3.
    const std::string printed = FormatFloat(std::fabs(v), FloatStyle::Exponent, precision - 1);
    // printed is "d.ddddde[+-]xx"
    std::string_view text(printed);
    size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits += c;
    // One is added because the printed form has a digit before the point and Decimal has none:
    // 1.2345e+03 becomes 0.12345 x 10^4.
    d.exponent = std::atoi(printed.c_str() + e + 1) + 1;
    Normalise(d);
    return d;
}

// Rounds half away from zero to `places` digits after the point.
void RoundTo(Decimal& d, int places) {
    if (d.IsZero())
        return;
    // The number of leading digits that survive. For 1234.565 (exponent 4) and two places it is 6,
    // so the seventh digit, a 5, decides and the result is 1234.57.
    long keep = static_cast<long>(d.exponent) + places;
    if (keep >= static_cast<long>(d.digits.size()))
        return;
    // The first digit lies at least one place beyond the one that decides, so the value is below
    // half a unit: 0.04 to no places is zero.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        size_t i = d.digits.size();
        // The carry runs left through nines. When it passes the front, a new leading 1 moves the
        // point by one: 0.96 to one place turns "9" into "0", then "10" with exponent 1, which is
        // 1.
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    }
    // The carry leaves trailing zeros, and rounding down can leave none but zeros or no digits at
    // all, so the form has to be restored.
    Normalise(d);
}

// Gives an empty string, not "0", for values below one; callers decide for themselves whether a
// zero is shown.
std::string IntegerDigits(const Decimal& d) {
    if (d.exponent <= 0 || d.IsZero())
        return {};
    std::string out = d.digits.substr(0, static_cast<size_t>(d.exponent));
    // Puts back the trailing zeros that Normalise removed: "1" with exponent 3 becomes "100".
    out.resize(static_cast<size_t>(d.exponent), '0');
    return out;
}

char FractionDigit(const Decimal& d, int i) {
    // i counts from 0 just after the point. For 0.05 (digits "5", exponent -1) i = 0 falls before
    // the digits and reads "0", and i = 1 reads "5".
    long index = static_cast<long>(d.exponent) + i;
    if (index < 0 || index >= static_cast<long>(d.digits.size()))
        return '0';
    return d.digits[static_cast<size_t>(index)];
}

int SignificantFractionDigits(const Decimal& d) {
    // Digits beyond the exponent lie after the point: 1234.5 has 5 - 4 = 1, and 0.05 has 1 + 1 =
    // 2.
    int n = static_cast<int>(d.digits.size()) - d.exponent;
    return n > 0 ? n : 0;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        // Commas are placed by the digits still to come, so groups count from the right: "1234567"
        // gives "1,234,567".
        size_t left = digits.size() - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += ',';
    }
    return out;
}

// ---- the numeric value of an argument -------------------------------------------------------

struct Number {
    enum class Kind { Integer, Float, Double } kind;
    Decimal value;
    // For a NaN or an infinity, value is an empty Decimal that looks like zero, so NonFinite has
    // to be asked before value is used.
    double raw = 0; // for NaN and infinities
};

std::optional<Number> ToNumber(const FormatArg& arg) {
    const auto& v = arg.Get();
    if (auto* i = std::get_if<int64_t>(&v)) {
        bool neg = *i < 0;
        // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude
        // does not fit the signed type.
        uint64_t mag = neg ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
        return Number{Number::Kind::Integer, FromUnsigned(mag, neg), 0};
    }
    if (auto* u = std::get_if<uint64_t>(&v))
        return Number{Number::Kind::Integer, FromUnsigned(*u, false), 0};
    if (auto* f = std::get_if<float>(&v))
        return Number{Number::Kind::Float, std::isfinite(*f) ? FromFloating(*f, 7) : Decimal{}, *f};
    if (auto* d = std::get_if<double>(&v))
        return Number{Number::Kind::Double, std::isfinite(*d) ? FromFloating(*d, 15) : Decimal{}, *d};
    return std::nullopt;
}

std::optional<std::string> NonFinite(const Number& n) {
    if (n.kind == Number::Kind::Integer || std::isfinite(n.raw))
        return std::nullopt;
    if (std::isnan(n.raw))
        return std::string("NaN");
    return std::string(n.raw < 0 ? "-Infinity" : "Infinity");
}

std::string Signed(const Decimal& d, std::string body) {
    // The sign depends on the digits as they are after rounding, so -0.004 shown with two places
    // reads "0.00" and not "-0.00".
    return (d.negative && !d.IsZero()) ? "-" + body : body;
}

// The text of a number with no format: integers in full, floats in the shortest general form
// of their precision ("1.5", "1E+15").
std::string DefaultText(const Number& n) {
    if (auto text = NonFinite(n))
        return *text;
    if (n.kind == Number::Kind::Integer)
        return Signed(n.value, n.value.IsZero() ? "0" : IntegerDigits(n.value));
    std::string out = FormatFloat(n.raw, FloatStyle::General, n.kind == Number::Kind::Float ? 7 : 15);
    for (char& c : out)
        if (c == 'e')
            c = 'E';
    // Negative zero prints as "-0" in general style; it is shown like any other zero.
    if (out == "-0")
        out = "0";
    return out;
}

// ---- standard formats: N, F, D, G -----------------------------------------------------------

std::optional<std::string> StandardFormat(const Number& n, char letter, int precision) {
    switch (letter) {
    case 'G':
        // "G" is accepted only without a precision; "G5" gives no value and the item stays as
        // written.
        if (precision >= 0)
            return std::nullopt;
        return DefaultText(n);
    case 'D': {
        if (n.kind != Number::Kind::Integer)
            return std::nullopt;
        std::string digits = IntegerDigits(n.value);
        // At least one digit is asked for because IntegerDigits is empty for zero, which would
        // otherwise print as nothing. With precision 3, -5 becomes "-005": the sign is not counted
        // in the width.
        if (precision < 1)
            precision = 1;
        if (digits.size() < static_cast<size_t>(precision))
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        return Signed(n.value, digits);
    }
    case 'F':
    case 'N': {
        if (auto text = NonFinite(n))
            return text;
        if (precision < 0)
            precision = 2;
        Decimal d = n.value;
        // Rounding comes before the digits are taken, since a carry can change the integer part:
        // 999.995 becomes 1,000.00 under "N2".
        RoundTo(d, precision);
        std::string digits = IntegerDigits(d);
        if (digits.empty())
            digits = "0";
        std::string out = letter == 'N' ? Grouped(digits) : digits;
        if (precision > 0) {
            out += '.';
            for (int i = 0; i < precision; ++i)
                out += FractionDigit(d, i);
        }
        return Signed(d, out);
    }
    default:
        return std::nullopt;
    }
}

// ---- custom formats: 0 # . , % and literals --------------------------------------------------

struct Token {
    enum class Kind { Zero, Hash, Point, Comma, Percent, PerMille, Literal } kind;
    std::string text;
};

// Cuts one ';' section into tokens; false for an unterminated quote.
bool Tokenise(std::string_view section, std::vector<Token>& tokens) {
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
        case '0': tokens.push_back({Token::Kind::Zero, {}}); break;
        case '#': tokens.push_back({Token::Kind::Hash, {}}); break;
        case '.': tokens.push_back({Token::Kind::Point, {}}); break;
        case ',': tokens.push_back({Token::Kind::Comma, {}}); break;
        case '%': tokens.push_back({Token::Kind::Percent, {}}); break;
        case '\\':
            // The escaped character is taken literally whatever it is, and the step past it keeps
            // it out of the switch. A backslash at the very end has nothing to escape and is
            // dropped.
            if (i + 1 < section.size())
                tokens.push_back({Token::Kind::Literal, std::string(1, section[++i])});
            break;
        case '\'':
        case '"': {
            // Only the same quote character closes the text, and a backslash inside has no special
            // meaning. Sections scans quotes by the same rule, so both agree on where a quoted
            // part ends.
            size_t close = section.find(c, i + 1);
            if (close == std::string_view::npos)
                return false;
            tokens.push_back({Token::Kind::Literal, std::string(section.substr(i + 1, close - i - 1))});
            i = close;
            break;
        }
        default:
            if (section.substr(i, 3) == "\xE2\x80\xB0") { // per mille sign
                tokens.push_back({Token::Kind::PerMille, {}});
                i += 2;
            } else {
                // Characters outside ASCII arrive here one byte at a time; Render writes the bytes
                // in the same order, so the character comes out whole.
                tokens.push_back({Token::Kind::Literal, std::string(1, c)});
            }
        }
    }
    return true;
}

bool IsDigitToken(const Token& t) { return t.kind == Token::Kind::Zero || t.kind == Token::Kind::Hash; }

struct Layout {
    int intPlaces = 0;
    // Least number of integer digits, padded with zeros: counted from the leftmost "0" to the
    // point, so "#,##0" gives 1 and "0,00" gives 3.
    int minIntDigits = 0;
    int decPlaces = 0;
    // Decimals shown even when they are zero: the place of the last "0" after the point, so
    // "0.0##" gives 1 and "0.#0" gives 2.
    int minDecDigits = 0;
    bool grouping = false;
    int scaleExponent = 0; // powers of ten applied before rounding
};

// Reads placeholders, grouping and scaling from the tokens; false when there is no placeholder.
bool Analyse(const std::vector<Token>& tokens, Layout& layout) {
    bool afterPoint = false;
    int firstZero = -1;
    int trailingCommas = 0;
    bool sawIntDigit = false;
    for (const Token& t : tokens) {
        if (!afterPoint) {
            if (IsDigitToken(t)) {
                if (t.kind == Token::Kind::Zero && firstZero < 0)
                    firstZero = layout.intPlaces;
                // Only a comma with a digit placeholder on both sides turns grouping on. Clearing
                // the count afterwards leaves just the commas next to the point for scaling.
                if (trailingCommas > 0 && sawIntDigit)
                    layout.grouping = true;
                trailingCommas = 0;
                sawIntDigit = true;
                ++layout.intPlaces;
            } else if (t.kind == Token::Kind::Comma) {
                ++trailingCommas;
            } else if (t.kind == Token::Kind::Point) {
                afterPoint = true;
            }
        } else if (IsDigitToken(t)) {
            ++layout.decPlaces;
            if (t.kind == Token::Kind::Zero)
                layout.minDecDigits = layout.decPlaces;
        }
        if (t.kind == Token::Kind::Percent)
            layout.scaleExponent += 2;
        if (t.kind == Token::Kind::PerMille)
            layout.scaleExponent += 3;
    }
    // Commas right before the (explicit or implicit) point divide by a thousand each.
    if (sawIntDigit)
        layout.scaleExponent -= 3 * trailingCommas;
    layout.minIntDigits = firstZero < 0 ? 0 : layout.intPlaces - firstZero;
    return layout.intPlaces + layout.decPlaces > 0;
}

// Writes the tokens in order and fits the integer digits to the placeholders from the right. It
// expects d to be scaled and rounded for this layout already, and it adds no sign.
std::string Render(const std::vector<Token>& tokens, const Layout& layout, const Decimal& d) {
    std::string digits = IntegerDigits(d);
    if (digits.size() < static_cast<size_t>(layout.minIntDigits))
        digits.insert(0, static_cast<size_t>(layout.minIntDigits) - digits.size(), '0');
    const long total = static_cast<long>(digits.size());
    // Positive when the number has more integer digits than the section has places, negative when
    // it has fewer: 1234 in "0" gives 3, and 7 in "###0" gives -3.
    const long offset = total - layout.intPlaces;
    int fraction = SignificantFractionDigits(d);
    if (fraction > layout.decPlaces)
        fraction = layout.decPlaces;
    // Optional places appear only as far as the number has digits: under "0.0##" 1.25 shows two
    // decimals and 3 shows one.
    const int shownDecimals = fraction > layout.minDecDigits ? fraction : layout.minDecDigits;

    std::string out;
    auto emitDigit = [&](long pos) {
        out += digits[static_cast<size_t>(pos)];
        long left = total - 1 - pos;
        // pos indexes the whole integer part, so commas fall correctly even when literals stand
        // between the placeholders.
        if (layout.grouping && left > 0 && left % 3 == 0)
            out += ',';
    };
    bool afterPoint = false;
    bool intEmitted = false;
    int intIndex = 0;
    int decIndex = 0;
    // Covers sections with no placeholder before the point, such as ".00": the integer part of
    // 12.5 is still written, giving "12.50".
    auto emitRemainingInt = [&]() {
        if (!intEmitted)
            for (long p = 0; p < total; ++p)
                emitDigit(p);
        intEmitted = true;
    };
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Token::Kind::Zero:
        case Token::Kind::Hash:
            if (afterPoint) {
                if (decIndex < shownDecimals)
                    out += FractionDigit(d, decIndex);
                ++decIndex;
                break;
            }
            // Surplus leading digits go out at the first placeholder, so no part of a large number
            // is lost: 1234 in "0" writes "123" here and "4" below.
            if (intIndex == 0)
                for (long p = 0; p < offset; ++p)
                    emitDigit(p);
            // Placeholders to the left of the number's first digit write nothing. Required zeros
            // are not affected, as they were added to digits above.
            if (offset + intIndex >= 0)
                emitDigit(offset + intIndex);
            intEmitted = true;
            ++intIndex;
            break;
        case Token::Kind::Point:
            if (!afterPoint) {
                // Must run before the point is written, or an integer part without placeholders
                // would be missing.
                emitRemainingInt();
                if (shownDecimals > 0)
                    out += '.';
                afterPoint = true;
            }
            break;
        // Commas have done their work in Analyse, as grouping or as scale, and are never copied
        // out.
        case Token::Kind::Comma: break;
        case Token::Kind::Percent: out += '%'; break;
        case Token::Kind::PerMille: out += "\xE2\x80\xB0"; break;
        case Token::Kind::Literal: out += t.text; break;
        }
    }
    return out;
}

// Splits at ';' outside quotes and escapes, at most three sections.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\\') {
            // Skips the escaped character, so an escaped ";" does not split.
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}


std::optional<std::string> CustomFormat(const Number& n, std::string_view format) {
    std::vector<std::string_view> sections = Sections(format);
    std::vector<std::vector<Token>> tokens(sections.size());
    std::vector<Layout> layouts(sections.size());
    // The first section must hold a placeholder (else the format is not a number format at all);
    // the negative and zero sections may be plain text.
    for (size_t i = 0; i < sections.size(); ++i) {
        // Every section is checked, also those this value will not use, so whether a format is
        // accepted does not depend on the number.
        if (!Tokenise(sections[i], tokens[i]))
            return std::nullopt;
        bool placeholders = Analyse(tokens[i], layouts[i]);
        if (i == 0 && !placeholders)
            return std::nullopt;
    }
    if (auto text = NonFinite(n))
        return text;

    auto rounded = [&](size_t s) {
        Decimal d = n.value;
        // Scaling just moves the point and stays exact: 0.256 under "0%" goes from exponent 0 to 2
        // and rounds to 26.
        d.exponent += layouts[s].scaleExponent;
        // Shifting the exponent of a zero would break the rule that zero has exponent 0, and
        // IntegerDigits and SignificantFractionDigits work from that field.
        if (d.IsZero())
            d.exponent = 0;
        RoundTo(d, layouts[s].decPlaces);
        return d;
    };
    // A negative section writes its own sign; a zero section takes values that round to zero.
    size_t s = 0;
    // An empty negative section falls back to the first one, which then gets its minus sign from
    // Signed.
    if (n.value.negative && !n.value.IsZero() && sections.size() > 1 && !sections[1].empty())
        s = 1;
    Decimal d = rounded(s);
    // Tested after rounding, so 0.4 under "0;-0;none" takes the zero section and reads "none". The
    // value is then rounded again for that section's own places.
    if (d.IsZero() && sections.size() > 2 && !sections[2].empty()) {
        s = 2;
        d = rounded(s);
    }
    std::string body = Render(tokens[s], layouts[s], d);
    return s == 0 ? Signed(d, body) : body;
}

std::optional<std::string> NumberText(const Number& n, std::string_view format) {
    if (format.empty())
        return DefaultText(n);
    char letter = static_cast<char>(format[0] & ~0x20); // upper case of an ASCII letter
    if (letter >= 'A' && letter <= 'Z') {
        // A letter and digits is a standard format; its precision is at most two digits.
        std::string_view rest = format.substr(1);
        // Stays true when nothing follows the letter, so a lone letter is also a standard format.
        // Anything else after it, as in "x0", makes the text a custom pattern with a literal
        // letter.
        bool allDigits = true;
        for (char c : rest)
            allDigits = allDigits && c >= '0' && c <= '9';
        if (allDigits) {
            if (rest.size() > 2)
                return std::nullopt;
            // -1 marks a missing precision, which StandardFormat tells apart from an explicit 0:
            // "F" shows two places and "F0" none.
            int precision = rest.empty() ? -1 : std::atoi(std::string(rest).c_str());
            return StandardFormat(n, letter, precision);
        }
    }
    return CustomFormat(n, format);
}

// Texts and flags are answered before ToNumber, which has no number for them. No value means the
// format was refused, and FormatImpl then leaves the item as written.
std::optional<std::string> ArgText(const FormatArg& arg, std::string_view format) {
    const auto& v = arg.Get();
    if (auto* s = std::get_if<std::string>(&v))
        return *s;
    if (auto* b = std::get_if<bool>(&v))
        return std::string(*b ? "True" : "False");
    auto number = ToNumber(arg);
    if (!number)
        return std::nullopt;
    return NumberText(*number, format);
}

// ---- composite format items ------------------------------------------------------------------

struct Item {
    int index = 0;
    int alignment = 0;
    // A view into the pattern, so it holds only while the pattern does. It stays empty when the
    // item has no ":" part, which selects the default text.
    std::string_view format;
    size_t end = 0; // one past the closing brace
};

bool ReadNumber(std::string_view p, size_t& i, int limit, int& value) {
    size_t start = i;
    long v = 0;
    while (i < p.size() && p[i] >= '0' && p[i] <= '9') {
        v = v * 10 + (p[i] - '0');
        // Checked after each digit, so v never grows far past the limit and cannot overflow
        // however long the run of digits is.
        if (v > limit)
            return false;
        ++i;
    }
    value = static_cast<int>(v);
    // False when not one digit was read, which makes "{}" and "{x}" no items.
    return i > start;
}

void SkipSpaces(std::string_view p, size_t& i) {
    while (i < p.size() && p[i] == ' ')
        ++i;
}

// Parses the item whose '{' is at open; false when it is not a well-formed item.
bool ParseItem(std::string_view p, size_t open, Item& item) {
    size_t i = open + 1;
    if (!ReadNumber(p, i, kMaxIndex, item.index))
        return false;
    SkipSpaces(p, i);
    if (i < p.size() && p[i] == ',') {
        ++i;
        SkipSpaces(p, i);
        bool left = i < p.size() && p[i] == '-';
        if (left)
            ++i;
        if (!ReadNumber(p, i, kMaxAlignment, item.alignment))
            return false;
        if (left)
            item.alignment = -item.alignment;
        SkipSpaces(p, i);
    }
    if (i < p.size() && p[i] == ':') {
        // The format runs to the nearest brace, which has to be a closing one. A "{" inside the
        // format therefore breaks the item, and there is no escape for either brace here.
        size_t close = p.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || p[close] != '}')
            return false;
        item.format = p.substr(i + 1, close - i - 1);
        i = close;
    }
    if (i >= p.size() || p[i] != '}')
        return false;
    item.end = i + 1;
    return true;
}

void Align(std::string& text, int alignment) {
    size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    // Width is counted in code points, not bytes, so a two-byte letter still fills one place:
    // aligned to 3 it gets two spaces.
    size_t length = Utf8Length(text);
    if (length >= width)
        return;
    // A positive alignment pads on the left and so moves the text to the right; a negative one
    // pads on the right.
    if (alignment > 0)
        text.insert(0, width - length, ' ');
    else
        text.append(width - length, ' ');
}

// Builds the result in one pass and clears complete whenever something had to stay as written. For
// "{x} {0}" with 5, both braces around x are kept as strays and the rest still fills, giving "{x}
// 5".
std::string FormatImpl(std::string_view p, const std::vector<FormatArg>& args, bool& complete) {
    complete = true;
    std::string out;
    out.reserve(p.size() + 16);
    size_t i = 0;
    while (i < p.size()) {
        char c = p[i];
        if (c == '}') {
            if (i + 1 >= p.size() || p[i + 1] != '}')
                complete = false; // a stray brace stays as it is
            out += '}';
            i += (i + 1 < p.size() && p[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            // Copies the whole run up to the next brace at once. The current character is not a
            // brace, so i always moves forward.
            size_t next = p.find_first_of("{}", i);
            if (next == std::string_view::npos)
                next = p.size();
            out.append(p.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < p.size() && p[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        Item item;
        if (!ParseItem(p, i, item)) {
            // Not an item: keep the brace and read on, so any later item still fills.
            complete = false;
            out += '{';
            ++i;
            continue;
        }
        std::optional<std::string> text;
        // An index past the arguments leaves text empty and takes the same path as a refused
        // format.
        if (static_cast<size_t>(item.index) < args.size())
            text = ArgText(args[static_cast<size_t>(item.index)], item.format);
        if (!text) {
            complete = false;
            out.append(p.substr(i, item.end - i));
        } else {
            Align(*text, item.alignment);
            out += *text;
        }
        // Inserted text is not scanned again, so braces inside an argument stay plain text.
        i = item.end;
    }
    return out;
}

} // namespace

std::string Format(std::string_view pattern, const std::vector<FormatArg>& args) {
    bool complete;
    // The flag is dropped on purpose of the signature: what could not be filled is already in the
    // result as written.
    return FormatImpl(pattern, args, complete);
}

std::optional<std::string> TryFormat(std::string_view pattern, const std::vector<FormatArg>& args) {
    bool complete;
    std::string out = FormatImpl(pattern, args, complete);
    if (!complete)
        return std::nullopt;
    return out;
}

std::optional<std::string> FormatNumber(const FormatArg& value, std::string_view format) {
    // A text or a flag is not refused here; it comes back as its own text and the format is
    // ignored.
    return ArgText(value, format);
}

// ---- floating-point numbers -----------------------------------------------------------------

namespace {

// Precisions beyond any digit a double holds only pad zeros; bounded so no call asks for a huge text.
constexpr int kMaxFloatPrecision = 400;

template <class T>
std::string ShortestText(T value) {
    char buf[32]; // the longest double ("-2.2250738585072014e-308") takes 24
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

template <class... A>
std::string Printed(const char* spec, A... args) {
    // The first call only measures, so the string gets its exact size before the second call
    // writes. The argument pack is passed by value and can be used twice.
    const int size = std::snprintf(nullptr, 0, spec, args...);
    if (size <= 0)
        return {};
    std::string out(static_cast<size_t>(size), '\0');
    // The size given includes the terminating zero, which lands on the string's own terminator;
    // without the + 1 the last character would be cut off.
    std::snprintf(out.data(), out.size() + 1, spec, args...);
    return out;
}

} // namespace

std::string FormatFloat(double value, FloatStyle style, int precision) {
    // A negative precision becomes 0; printf would otherwise take it as not given and use 6.
    precision = std::clamp(precision, 0, kMaxFloatPrecision);
    switch (style) {
    case FloatStyle::Shortest: return ShortestText(value);
    case FloatStyle::Fixed: return Printed("%.*f", precision, value);
    case FloatStyle::Exponent: return Printed("%.*e", precision, value);
    case FloatStyle::General: return Printed("%.*g", precision, value);
    }
    return ShortestText(value);
}

std::string FormatFloat(float value, FloatStyle style, int precision) {
    // Shortest has to see the float itself: 0.1f gives "0.1", while widened to double it would
    // need "0.10000000149011612" to read back the same.
    if (style == FloatStyle::Shortest)
        return ShortestText(value);
    return FormatFloat(static_cast<double>(value), style, precision);
}

} // namespace eng
