#include "src/config/TableLoadPass.h"

#include "src/config/XmlManager.h"

namespace Devozaz {

bool TableLoadPass::Open(std::span<const uint8_t> file) {
    if (!archive.Open(file)) {
        error = archive.Error();
        ended = true;
        return false;
    }
    return true;
}

bool TableLoadPass::Step(TableLoadStep* step) {
    if (ended) {
        return false;
    }
    TableArchive::Entry entry;
    switch (archive.Next(entry)) {
    case TableArchive::ReadStatus::End:
        ended = true;
        return false;
    case TableArchive::ReadStatus::Error:
        error = archive.Error();
        ended = true;
        return false;
    case TableArchive::ReadStatus::Entry:
        break;
    }
    ArchiveEntryRule rule = ClassifyArchiveEntry(entry.name, languageTable);
    TableLoadStep local;
    TableLoadStep& s = step ? *step : local;
    s = {};
    s.name = std::string(entry.name);
    s.rule = rule;
    if (rule.action == ArchiveEntryAction::Store) {
        TableParseResult r = XmlManager::ParseXmlInPlace(rule.type, entry.text);
        s.rejected = !r.ok();
        s.rows = r.rows;
        s.error = r.error;
        if (r.ok()) {
            ++stored;
        }
    }
    return true;
}

bool TableLoadPass::Complete() const { return ended && error.empty() && stored == kXmlTypeCount; }

} // namespace Devozaz
