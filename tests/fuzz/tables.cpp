// The packed table archive as the table load reads it: inflated, walked entry by entry, each
// entry that names a table kind parsed in place into the table store. An input whose first byte
// is 1 skips the archive and is one table's XML, of the kind its second byte names, so the
// table parser is reached without going through zlib.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/config/TableArchive.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"

using namespace Devozaz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    if (data[0] == 1) {
        std::vector<char> text(data + 2, data + size);
        XmlManager::ParseXmlInPlace(static_cast<XmlType>(data[1] % kXmlTypeCount), text);
        return 0;
    }
    TableArchive archive;
    if (!archive.Open(std::span<const uint8_t>(data + 1, size - 1))) return 0;
    TableArchive::Entry entry;
    while (archive.Next(entry) == TableArchive::ReadStatus::Entry) {
        const ArchiveEntryRule rule = ClassifyArchiveEntry(entry.name, "languageEnglish");
        if (rule.action == ArchiveEntryAction::Store) XmlManager::ParseXmlInPlace(rule.type, entry.text);
    }
    return 0;
}
