#pragma once
// The table store: every game table by kind, row id and column name, always as text. The
// tables are class-wide (one store per process); readers get views of the store's own rows,
// valid until that kind's table is replaced (a new table version), so they keep ids and
// copies, not views, across frames.
//
// As a manager, Init (at each press of the login button) brings the tables to the chosen
// server's table version: it downloads the packed archive only when that version differs from
// the last complete load, parses it one entry per frame, and raises EVENT_XML_DONE once every
// kind is in.
#include "src/app/ManagerBase.h"
#include "src/config/Table.h"
#include "src/config/TableStore.h"
#include "src/config/XmlDownload.h"
#include "src/config/XmlLoadScreen.h"
#include "src/config/XmlType.h"

#include "engine/time/Routine.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Devozaz {

struct TableParseResult {
    size_t rows = 0;
    std::string error; // empty when the table was stored
    bool ok() const { return error.empty(); }
};

class XmlManager : public ManagerBase<XmlManager> {
public:
    using XmlType = Devozaz::XmlType;

    static constexpr int32_t EVENT_XML_DONE = -80001;
    // Settings key of the table version id of the last complete load.
    static constexpr std::string_view TableVersionKey = "tableversion";
    // The stored archive, in the data folder.
    static constexpr std::string_view ArchiveFileName = "xml.zip";
    // Failed downloads are tried again after this many seconds, this many times in all.
    static constexpr float RetryDelay = 3.0f;
    static constexpr int MaxAttempts = 3;
    // What the start screen says when the load cannot finish: the archive could not be fetched,
    // or it was fetched but is damaged or incomplete.
    static constexpr int32_t DownloadFailedText = -40872;
    static constexpr int32_t ArchiveBrokenText = -40873;
    // Frames the parse waits for the archive's inflate before the first table waits for it.
    static constexpr int MaxInflateFrames = 30;

    // True once the last load pass completed with every table present; cleared by Init.
    static inline bool loadFinish = false;

    bool isLoaded = false;
    int32_t MaxCount = kXmlTypeCount;
    int32_t nowCount = 0;
    int32_t nowProportion = 0;

    // ---- the store, class-wide

    // Parses one table's XML and stores it under type, replacing the table there. A table that
    // is not well-formed or breaks the row rules is not stored (the previous one stays); the
    // reason is logged at error level and returned.
    static TableParseResult ParseXml(XmlType type, std::string_view text);
    // The same, parsing text in place (text is changed).
    static TableParseResult ParseXmlInPlace(XmlType type, std::span<char> text);

    // The table of a kind; null when it has not been loaded. No log line.
    static const Table* GetTable(XmlType type);
    // A row; none when the kind or the row is missing, then logged at error level when asked.
    static std::optional<Row> GetRow(XmlType type, int32_t id, bool isLogError = true);
    // A column's text; none when the kind, row or column is missing, then logged at warning
    // level when asked.
    static std::optional<std::string_view> GetValue(XmlType type, int32_t id, std::string_view column,
                                                    bool isLogError = true);

    // The configured language's table name.
    static std::string GetLanguageTableName();

    // The class-wide store.
    static TableStore& xmlData();

    // ---- the load

    // Clears loadFinish and starts CheckTable (stopping a load still running from an earlier
    // call). Raises EVENT_XML_DONE before returning when this version is already loaded.
    void Init() override;
    // Derives the shared lists of the attribute formulas and the hero records from the tables.
    static void InitValue();

    static std::filesystem::path ArchivePath();

    // The start screen while it exists (null: the load shows nothing).
    static void SetLoadScreen(XmlLoadScreen* screen) { loadScreen = screen; }
    // How archives are fetched (null: over HTTP).
    static void SetDownloadFactory(XmlDownloadFactory factory) { downloadFactory = std::move(factory); }

private:
    eng::Routine CheckTable();
    eng::Routine DownLoadXml();
    // Fetches the archive into ArchivePath(); false when the attempt failed.
    eng::RoutineOf<bool> Download(std::string id);
    void Finished(bool complete, const std::string& id);
    static void ShowFailure(int32_t text);

    static inline XmlLoadScreen* loadScreen = nullptr;
    static inline XmlDownloadFactory downloadFactory;
    std::string loadingVersion;
};

} // namespace Devozaz
