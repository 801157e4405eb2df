// Every text id the client shows has its text in each shipped language table: the ids written in
// src/ (negative numbers of five digits, other than the client's event ids) and those the sample
// tables name, and the families the code counts from a base (resource and attribute names).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
// gcc 12 with the sanitizers reads std::regex's own state as maybe uninitialised (a false alarm
// inside the library), which -Werror would turn into a failed build.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/net/AttributeType.h"
#include "src/net/ResType.h"
#include "tests/support/ResetClient.h"
#include "tests/support/SampleTables.h"

namespace Devozaz {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = DEVOZAZ_SOURCE_DIR;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Text ids are -10001 to -59999; the client's own events lie past them or are named EVENT_.
bool TextIdRange(long id) { return id <= -10001 && id >= -59999; }

// The numbers of src/ that are not text ids although they look like one.
const std::set<long> kNotTexts = {
    -30000, // a mail whose title and text the server sends itself
};

// Id -> the first place that uses it.
using Uses = std::map<long, std::string>;

void ScanSource(Uses& uses) {
    const std::regex number(R"((^|[^0-9A-Za-z_.])(-[1-5][0-9]{4})(?![0-9.]))");
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::istringstream in(ReadAll(entry.path()));
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            if (size_t comment = line.find("//"); comment != std::string::npos) line.resize(comment);
            if (line.find("EVENT_") != std::string::npos) continue;
            for (std::sregex_iterator m(line.begin(), line.end(), number), end; m != end; ++m) {
                const long id = std::stol((*m)[2].str());
                if (!TextIdRange(id) || kNotTexts.contains(id)) continue;
                uses.emplace(id, fs::relative(entry.path(), kSource).string() + ":" + std::to_string(lineNo));
            }
        }
    }
}

// Every attribute value of the sample tables, other than the language tables: its text ids.
void ScanTables(Uses& uses) {
    const std::regex value("=\"([^\"]*)\"");
    const std::regex number(R"((^|[^0-9])(-[1-5][0-9]{4})(?![0-9]))");
    for (const auto& entry : fs::directory_iterator(kSource / "assets" / "tables")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("language", 0) == 0 || entry.path().extension() != ".xml") continue;
        const std::string text = ReadAll(entry.path());
        for (std::sregex_iterator v(text.begin(), text.end(), value), end; v != end; ++v) {
            const std::string cell = (*v)[1].str();
            for (std::sregex_iterator m(cell.begin(), cell.end(), number); m != end; ++m) {
                const long id = std::stol((*m)[2].str());
                if (TextIdRange(id)) uses.emplace(id, "assets/tables/" + name);
            }
        }
    }
}

std::set<long> LanguageIds(const fs::path& table) {
    const std::string text = ReadAll(table);
    const std::regex id("<language id=\"(-?[0-9]+)\"");
    std::set<long> ids;
    for (std::sregex_iterator m(text.begin(), text.end(), id), end; m != end; ++m) ids.insert(std::stol((*m)[1].str()));
    return ids;
}

TEST(LanguageIds, EveryIdOfTheCodeAndTheTablesHasItsText) {
    Uses uses;
    ScanSource(uses);
    ScanTables(uses);
    ASSERT_GT(uses.size(), 100u) << "the scan found too little to mean anything";
    for (const char* table : {"language_zh-hk.xml", "language_en-ww.xml"}) {
        SCOPED_TRACE(table);
        const std::set<long> have = LanguageIds(kSource / "assets" / "tables" / table);
        std::string missing;
        for (const auto& [id, where] : uses)
            if (!have.contains(id)) missing += std::to_string(id) + " (" + where + ")\n";
        EXPECT_EQ(missing, "");
    }
}

// Ids the code counts from a base: asked through the client's own lookups over every member.
TEST(LanguageIds, TheNamesCountedFromABaseHaveTheirTexts) {
    testsupport::ResetClient();
    test::LoadSampleTables();
    eng::LogCapture log;
    for (int32_t t = 1; t <= static_cast<int32_t>(ResType::Wood); ++t) {
        DevozazTools::GetResLanguage(static_cast<ResType>(t));
        DevozazTools::GetResSm(static_cast<ResType>(t));
    }
    for (int32_t t = 1; t <= 14; ++t) DevozazTools::GetAttrName(static_cast<AttributeType>(t));
    std::string missing;
    for (const eng::LogLine& l : log.Lines())
        if (l.text.find("language no id") != std::string::npos) missing += l.text + "\n";
    EXPECT_EQ(missing, "");
    testsupport::ResetClient();
}

} // namespace
} // namespace Devozaz
