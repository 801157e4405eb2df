#pragma once
// Whether a role name holds a punctuation character: one of the Unicode categories connector,
// dash, open, close, initial quote, final quote or other punctuation (Pc, Pd, Ps, Pe, Pi, Pf, Po).
// The table covers the blocks where names meet punctuation: ASCII, Latin-1, General and
// Supplemental Punctuation, CJK Symbols, CJK Compatibility Forms, Small Form Variants and the
// fullwidth forms. Symbols such as "$", "+", "<" or "|" are not punctuation.
#include <string_view>

namespace Devozaz {

bool IsPunctuation(char32_t c);
// Ill-formed UTF-8 counts as no punctuation (each bad byte reads as U+FFFD, a symbol).
bool HasPunctuation(std::string_view utf8);

} // namespace Devozaz
