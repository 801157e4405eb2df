#pragma once
// Reading a widget-tree dump (the client's `dump-tree`): one line an object, "path\tactive\tkind"
// and, for a widget that describes itself, a fourth field (a label's text, a sprite's name).
#include <sstream>
#include <string>
#include <vector>

namespace roadtest {

// The path of a dump's line (its first field).
inline std::string PathOf(const std::string& line) { return line.substr(0, line.find('\t')); }

// The fields of a dump's line, none for an empty one.
inline std::vector<std::string> FieldsOfLine(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    return fields;
}

// The line of the object at path (from the root), or empty.
inline std::string LineOf(const std::string& dump, const std::string& path) {
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(path + "\t", 0) == 0) return line;
    return {};
}

// The windows hang under the interface camera: a path that names no object from the root is read
// from there ("BossPanel/Window/Down" for "UI Root/Camera/BossPanel/Window/Down").
inline constexpr const char* UnderCamera = "UI Root/Camera/";

// The fields of the object's line (path, active flag, kind, description), none for no object.
inline std::vector<std::string> FieldsOf(const std::string& dump, const std::string& path) {
    std::string line = LineOf(dump, path);
    if (line.empty()) line = LineOf(dump, UnderCamera + path);
    return FieldsOfLine(line);
}

// The object's own active flag: "1" or "0", empty for no object (so that a missing object is
// never read as a hidden one).
inline std::string Active(const std::string& dump, const std::string& path) {
    const std::vector<std::string> fields = FieldsOf(dump, path);
    return fields.size() > 1 ? fields[1] : std::string();
}

// Whether the object and every object above it are active (the object shows); a missing one does
// not.
inline bool ActiveInHierarchy(const std::string& dump, std::string path) {
    for (;;) {
        if (Active(dump, path) != "1") return false;
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) return true;
        path.resize(slash);
    }
}

// The object's description (a label's text, as the dump escapes it): empty when it has none,
// "<no line>" for no object.
inline std::string Text(const std::string& dump, const std::string& path) {
    const std::vector<std::string> fields = FieldsOf(dump, path);
    if (fields.empty()) return "<no line>";
    return fields.size() > 3 ? fields[3] : std::string();
}

} // namespace roadtest
