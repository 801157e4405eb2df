/*
 * Turns the text of a list into UpdateData records, checking each field before its record is
 * added. The first bad field ends the parse with an error and no entries.
 */
#include "src/update/UpdateList.h"

#include "engine/util/Text.h"
#include "src/update/DownloadData.h"

namespace Devozaz {

ParsedUpdateList ParseUpdateList(std::string_view text) {
    ParsedUpdateList out;
    // Blank text is a valid list without records, so ok() stays true.
    if (eng::Trim(text).empty()) return out;
    std::vector<std::string> fields = eng::Split(text, ',');
    if (fields.size() % 4 != 0) {
        out.error = std::to_string(fields.size()) + " fields, not a whole number of records of four";
        return out;
    }
    out.entries.reserve(fields.size() / 4);
    for (size_t i = 0; i < fields.size(); i += 4) {
        const size_t record = i / 4;
        // Drops the records already read, so a caller never sees half a list. Records count from
        // 0: a bad field 5 is reported as record 1.
        auto fail = [&](const std::string& why) {
            out.entries.clear();
            out.error = "record " + std::to_string(record) + ": " + why;
            return out;
        };
        UpdateData d;
        d.name = std::string(eng::Trim(fields[i]));
        if (!DownloadData::IsSafeName(d.name)) return fail("refused name \"" + d.name.substr(0, 64) + "\"");
        std::optional<int32_t> size = eng::ParseInt(fields[i + 1]);
        if (!size || *size < 0) return fail("size \"" + fields[i + 1].substr(0, 32) + "\" is not a byte count");
        std::optional<int32_t> version = eng::ParseInt(fields[i + 2]);
        if (!version || *version < 0) return fail("version \"" + fields[i + 2].substr(0, 32) + "\" is not a number");
        // Read as 64 bits because a crc may reach 4294967295, beyond a signed 32-bit number; the
        // range check makes the later cast lossless.
        std::optional<int64_t> crc = eng::ParseInt64(fields[i + 3]);
        if (!crc || *crc < 0 || *crc > 0xFFFFFFFFll)
            return fail("crc \"" + fields[i + 3].substr(0, 32) + "\" is not an unsigned 32-bit number");
        d.size = *size;
        d.version = *version;
        d.crc = static_cast<uint32_t>(*crc);
        out.entries.push_back(std::move(d));
    }
    return out;
}

} // namespace Devozaz
