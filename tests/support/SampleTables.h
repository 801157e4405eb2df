#pragma once
// The shipped sample tables (assets/tables) stored the way the client stores an archive's
// entries, with the values derived from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Files.h"
#include "src/config/TableArchive.h"
#include "src/config/XmlManager.h"

namespace Devozaz::test {

inline const std::filesystem::path kSampleTables = std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets" / "tables";

// Stores every sample table; a failure is reported on the calling test.
inline void LoadSampleTables() {
    int stored = 0;
    for (const std::string& file : eng::Files::List(kSampleTables)) {
        if (!file.ends_with(".xml"))
            continue;
        ArchiveEntryRule rule = ClassifyArchiveEntry(file.substr(0, file.size() - 4), "language_en-ww");
        if (rule.action != ArchiveEntryAction::Store)
            continue;
        std::optional<std::string> text = eng::Files::ReadText(kSampleTables / file);
        ASSERT_TRUE(text) << file;
        TableParseResult r = XmlManager::ParseXml(rule.type, *text);
        ASSERT_TRUE(r.ok()) << file << ": " << r.error;
        ++stored;
    }
    ASSERT_EQ(stored, kXmlTypeCount);
    XmlManager::InitValue();
}

} // namespace Devozaz::test
