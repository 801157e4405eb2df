#pragma once
// The version and patch lists of the resource server: one line of comma-separated fields, four
// per bundle (name, size, version, crc), no header and no trailing comma; an empty file holds no
// records. A list is taken whole or not at all: a field count that is not a multiple of four, a
// number that is not decimal or out of range, or a name that could leave its folder refuses it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

struct UpdateData {
    std::string name; // the bundle file's base name, without extension
    int32_t size = 0; // bytes
    int32_t version = 0; // cache version number of the folder that serves the file
    uint32_t crc = 0; // CRC-32 of the file; 0: not given

    bool operator==(const UpdateData&) const = default;
};

struct ParsedUpdateList {
    std::vector<UpdateData> entries;
    std::string error; // empty when the list was taken
    bool ok() const { return error.empty(); }
};

ParsedUpdateList ParseUpdateList(std::string_view text);

} // namespace Devozaz
