#pragma once
// The packed table archive: one zlib stream whose inflated bytes are length-prefixed strings in
// pairs (entry name, entry text), ended by an empty name. A length prefix is the byte count in
// groups of 7 bits, low group first, bit 7 set on every byte but the last, one to five bytes.
#include "engine/util/Zlib.h"
#include "src/config/XmlType.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Devozaz {

// What the client does with an archive entry of a given name.
enum class ArchiveEntryAction {
    Store,        // parsed and stored under `type`
    SkipLanguage, // a language table of another language
    SkipUnknown,  // a name that is no table kind
};

struct ArchiveEntryRule {
    ArchiveEntryAction action;
    XmlType type = XmlType::language;
};

// A name containing "language" is a language table, stored as kind language only when it is
// the configured language's table; any other name must be a kind's name exactly.
ArchiveEntryRule ClassifyArchiveEntry(std::string_view name, std::string_view languageTableName);

class TableArchive {
public:
    // Ceiling of the inflated archive; an archive that inflates further is refused.
    static constexpr size_t kMaxInflatedBytes = size_t{512} << 20;

    enum class ReadStatus { Entry, End, Error };

    struct Entry {
        std::string_view name;
        std::span<char> text; // inside the archive's buffer; may be parsed in place
    };

    // Inflates a whole archive file. False, with Error(), for a broken stream.
    bool Open(std::span<const uint8_t> file);
    // Takes an archive inflated elsewhere (by Inflate, on another thread).
    bool Open(eng::InflateResult inflated);
    // Inflates an archive file; safe on any thread.
    static eng::InflateResult Inflate(std::span<const uint8_t> file);

    // The next entry; End at the empty name; Error (with Error()) when the data stops early or
    // a length prefix is too long or reaches past the end. End and Error are final.
    ReadStatus Next(Entry& entry);

    const std::string& Error() const { return error; }
    size_t InflatedSize() const { return data.size(); }

    // An archive file holding entries in order, ended by the empty name.
    static std::vector<uint8_t> Pack(const std::vector<std::pair<std::string, std::string>>& entries,
                                     int level = 6);
    // Appends one length-prefixed string (for building archives, also broken ones in tests).
    static void AppendString(std::vector<uint8_t>& out, std::string_view text);

private:
    // Reads an entry name (textOf empty) or the text of the entry named textOf.
    bool ReadString(std::string_view textOf, std::span<char>& out);

    eng::ByteBlock data;
    size_t pos = 0;
    bool finished = false;
    bool failed = false;
    std::string error;
};

} // namespace Devozaz
