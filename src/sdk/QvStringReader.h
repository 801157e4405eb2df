#pragma once
// QvStringReader: reads a text line by line, cell by cell (TAB) or block by block (ten '-').
// Positions count bytes; the separators are all ASCII, so UTF-8 text passes through whole.
#include <optional>
#include <string>

namespace Devozaz {

class QvStringReader {
public:
    explicit QvStringReader(std::string s) : _s(std::move(s)), _length(_s.size()) {}

    // The next line without its end (LF, CR or CR LF); none at the end.
    std::optional<std::string> ReadLine();
    // The next TAB-separated cell; none at the end.
    std::optional<std::string> ReadTab();
    // The next block up to "----------", leading white space removed; none when nothing is left.
    std::optional<std::string> ReadTableSplite();
    // The rest from the position; the position does not move.
    std::optional<std::string> ReadAll() const;
    size_t Index() const { return _pos; }
    void ReSet() { _pos = 0; }

private:
    std::string _s;
    size_t _length = 0;
    size_t _pos = 0;
};

} // namespace Devozaz
