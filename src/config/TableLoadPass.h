#pragma once
// One pass over a packed table archive, one entry per step, storing each entry by the entry
// rules: the configured language's table as kind language, every kind's table under its kind,
// other entries skipped. The table store's download routine and the developer tool both read
// archives through it, so that the tool reports exactly what the client would do.
#include "src/config/TableArchive.h"
#include "src/config/TableParse.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Devozaz {

struct TableLoadStep {
    std::string name;
    ArchiveEntryRule rule;
    bool rejected = false; // a table that breaks the table rules: not stored, not counted
    size_t rows = 0;
    std::string error;
    bool finished = true; // false for a step that did only a share of a large table
};

class TableLoadPass {
public:
    explicit TableLoadPass(std::string languageTableName) : languageTable(std::move(languageTableName)) {}
    // A pass dropped while its inflate runs waits for that inflate to end.
    ~TableLoadPass();
    TableLoadPass(const TableLoadPass&) = delete;
    TableLoadPass& operator=(const TableLoadPass&) = delete;

    // Inflates the archive file. False (Broken) when the stream is damaged.
    bool Open(std::span<const uint8_t> file);
    // Starts inflating the archive file on a thread of its own, so that no frame carries it;
    // the first Step takes the result (waiting for it if it is not there yet). An archive this
    // small inflates at once: that costs a frame less than starting a thread.
    static constexpr size_t kInlineInflateBytes = size_t{256} << 10;
    void OpenInBackground(std::vector<uint8_t> file);
    // False while a background inflate still runs.
    bool Ready() const;
    // Reads and stores the next entry; false at the end marker or once the archive turned out
    // broken. step, when given, describes the entry read.
    //
    // With a row budget a step adds at most that many rows, and stops early once it has spent
    // kStepTime (rows are wide or the machine is busy), so that no frame carries a whole large
    // table: a table of kBackgroundParseBytes or more is parsed on a thread of its own (steps
    // meanwhile do nothing), then its rows come a share a step, and the step that adds the last
    // stores it. step then describes the entry once it is finished.
    static constexpr size_t kWholeEntries = SIZE_MAX;
    static constexpr size_t kRowsPerStep = 4096;
    static constexpr std::chrono::microseconds kStepTime{2000};
    static constexpr size_t kBackgroundParseBytes = size_t{512} << 10;
    bool Step(TableLoadStep* step = nullptr, size_t rowBudget = kWholeEntries);

    int StoredCount() const { return stored; }
    bool Ended() const { return ended; }
    bool Broken() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    // The end marker was reached, nothing was broken, and every kind was stored once.
    bool Complete() const;

private:
    bool TakeInflated();
    // Goes on with the table in hand; true, with the entry described, once it is stored or rejected.
    bool Continue(size_t rowBudget, TableLoadStep& s);

    std::string languageTable;
    TableArchive archive;
    std::vector<uint8_t> compressed; // the file, while a background inflate reads it
    std::future<eng::InflateResult> inflating;
    // The table in hand while it is spread over steps, and its parse on another thread.
    std::unique_ptr<TableParse> table;
    std::future<void> parsing;
    TableLoadStep current;
    int stored = 0;
    bool ended = false;
    std::string error;
};

} // namespace Devozaz
