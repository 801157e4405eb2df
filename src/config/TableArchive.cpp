/*
 * Turns a zlib-packed archive into a sequence of named texts, and builds such archives. Inflated
 * bytes go into one buffer through Open, then repeated calls to Next move a single read position
 * through it, handing out views into that buffer rather than copies. A failure is remembered along
 * with its message, so reading can't resume until another Open succeeds. Pack writes the same
 * layout that Next reads.
 */
#include "src/config/TableArchive.h"

namespace Devozaz {

ArchiveEntryRule ClassifyArchiveEntry(std::string_view name, std::string_view languageTableName) {
    // This test comes first, so a name containing "language" never reaches the lookup by kind
    // name, even when it matches no configured table.
    if (name.find("language") != std::string_view::npos) {
        if (name == languageTableName) {
            return {ArchiveEntryAction::Store, XmlType::language};
        }
        return {ArchiveEntryAction::SkipLanguage};
    }
    if (auto type = XmlTypeFromName(name)) {
        return {ArchiveEntryAction::Store, *type};
    }
    return {ArchiveEntryAction::SkipUnknown};
}

eng::InflateResult TableArchive::Inflate(std::span<const uint8_t> file) {
    return eng::Zlib::Inflate(file, eng::ZlibFormat::Zlib, kMaxInflatedBytes);
}

bool TableArchive::Open(std::span<const uint8_t> file) { return Open(Inflate(file)); }

bool TableArchive::Open(eng::InflateResult r) {
    // Everything from an earlier archive is cleared before the result is checked, so after a
    // failed Open, Next gives Error and not old entries.
    data = {};
    pos = 0;
    finished = false;
    failed = false;
    error.clear();
    if (!r.ok()) {
        failed = true;
        error = "table archive: " + r.error;
        return false;
    }
    data = std::move(r.bytes);
    return true;
}

namespace {

// What a string of the archive is, for the errors: built only for one, not for every entry read.
std::string StringLabel(std::string_view textOf) {
    return textOf.empty() ? std::string("an entry name") : "the text of \"" + std::string(textOf) + "\"";
}

} // namespace

bool TableArchive::ReadString(std::string_view textOf, std::span<char>& out) {
    const size_t size = data.size();
    const size_t start = pos;
    if (pos >= size) {
        error = "table archive ends at byte " + std::to_string(pos) + " where " + StringLabel(textOf) +
                " was expected (no end marker)";
        return false;
    }
    uint64_t length = 0;
    // The low group comes first: bytes AC 02 give 0x2C + (2 << 7) = 300. Stopping at five bytes
    // keeps the largest shift at 28, well inside 64 bits.
    for (int i = 0;; ++i) {
        if (i == 5) {
            error = "table archive: length prefix at byte " + std::to_string(start) + " is longer than five bytes";
            return false;
        }
        if (pos >= size) {
            error = "table archive: length prefix at byte " + std::to_string(start) + " runs past the end";
            return false;
        }
        uint8_t b = data.data()[pos++];
        length |= uint64_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            break;
        }
    }
    // Compared with the bytes left, not as pos + length, so a huge length can't wrap; pos never
    // exceeds size here.
    if (length > size - pos) {
        error = "table archive: " + StringLabel(textOf) + " of " + std::to_string(length) + " bytes at byte " +
                std::to_string(start) + " runs past the end (" + std::to_string(size - pos) + " left)";
        return false;
    }
    out = {reinterpret_cast<char*>(data.data()) + pos, static_cast<size_t>(length)};
    pos += static_cast<size_t>(length);
    return true;
}

TableArchive::ReadStatus TableArchive::Next(Entry& entry) {
    if (failed) {
        return ReadStatus::Error;
    }
    if (finished) {
        return ReadStatus::End;
    }
    std::span<char> name;
    if (!ReadString({}, name)) {
        failed = true;
        return ReadStatus::Error;
    }
    // Only an empty name ends the archive; an empty text is an ordinary entry. Bytes after the end
    // marker are not looked at.
    if (name.empty()) {
        finished = true;
        return ReadStatus::End;
    }
    entry.name = {name.data(), name.size()};
    if (!ReadString(entry.name, entry.text)) {
        failed = true;
        return ReadStatus::Error;
    }
    return ReadStatus::Entry;
}

void TableArchive::AppendString(std::vector<uint8_t>& out, std::string_view text) {
    uint64_t v = text.size();
    // The body runs at least once, so an empty string still writes its one zero length byte.
    do {
        uint8_t b = v & 0x7F;
        v >>= 7;
        out.push_back(static_cast<uint8_t>(b | (v ? 0x80 : 0)));
    } while (v);
    out.insert(out.end(), text.begin(), text.end());
}

std::vector<uint8_t> TableArchive::Pack(const std::vector<std::pair<std::string, std::string>>& entries, int level) {
    std::vector<uint8_t> raw;
    size_t total = 1;
    for (const auto& [name, text] : entries) {
        // Ten bytes leave room for two prefixes of up to five each.
        total += name.size() + text.size() + 10;
    }
    raw.reserve(total);
    for (const auto& [name, text] : entries) {
        AppendString(raw, name);
        AppendString(raw, text);
    }
    raw.push_back(0);
    return eng::Zlib::Deflate(raw, eng::ZlibFormat::Zlib, level);
}

} // namespace Devozaz
