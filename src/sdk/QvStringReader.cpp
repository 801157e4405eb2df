/*
 * Cuts a text into pieces from a moving byte position. The line, cell and block readers share that
 * position, so calls to them can be mixed, each continuing where the last one stopped.
 */
#include "src/sdk/QvStringReader.h"

namespace Devozaz {

// A line end closes a line and does not open another: "a\n" gives "a" and then none, while
// "a\n\nb" gives "a", "" and "b".
std::optional<std::string> QvStringReader::ReadLine() {
    if (_pos >= _length) return std::nullopt;
    size_t end = _s.find_first_of("\r\n", _pos);
    if (end == std::string::npos) {
        std::string rest = _s.substr(_pos);
        _pos = _length;
        return rest;
    }
    std::string line = _s.substr(_pos, end - _pos);
    _pos = end + 1;
    // CR LF counts as one end; without the extra step its LF would produce an empty line.
    if (_s[end] == '\r' && _pos < _length && _s[_pos] == '\n') ++_pos;
    return line;
}

std::optional<std::string> QvStringReader::ReadTab() {
    if (_pos >= _length) return std::nullopt;
    size_t end = _s.find('\t', _pos);
    if (end == std::string::npos) {
        std::string rest = _s.substr(_pos);
        _pos = _length;
        return rest;
    }
    std::string cell = _s.substr(_pos, end - _pos);
    _pos = end + 1;
    return cell;
}

namespace {
std::string TrimStart(std::string s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\f' || s[i] == '\v'))
        ++i;
    return s.substr(i);
}
} // namespace

std::optional<std::string> QvStringReader::ReadTableSplite() {
    if (_pos >= _length) return std::nullopt;
    static constexpr const char* Separator = "----------";
    size_t at = _s.find(Separator, _pos);
    if (at == std::string::npos) {
        std::string rest = _s.substr(_pos);
        _pos = _length;
        return TrimStart(std::move(rest));
    }
    std::string block = _s.substr(_pos, at - _pos);
    // Ten is the length of Separator; the two must change together.
    _pos = at + 10;
    return TrimStart(std::move(block));
}

std::optional<std::string> QvStringReader::ReadAll() const {
    if (_pos >= _length) return std::nullopt;
    return _s.substr(_pos);
}

} // namespace Devozaz
