#pragma once
// Reading a widget-tree dump as the client's `dump-tree` step writes it: a line per object,
// "path\tactive\tkind...".
#include <sstream>
#include <string>

namespace testsupport {

// Whether the dump holds an object right under parent (a path ending in '/').
inline bool HasChildIn(const std::string& dump, const std::string& parent) {
    std::istringstream lines(dump);
    for (std::string l; std::getline(lines, l);) {
        const std::string path = l.substr(0, l.find('\t'));
        if (path.rfind(parent, 0) == 0 && path.size() > parent.size() && path.find('/', parent.size()) == std::string::npos)
            return true;
    }
    return false;
}

} // namespace testsupport
