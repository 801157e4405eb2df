#pragma once
// One pass over a packed table archive, one entry per step, storing each entry by the entry
// rules: the configured language's table as kind language, every kind's table under its kind,
// other entries skipped. The table store's download routine and the developer tool both read
// archives through it, so that the tool reports exactly what the client would do.
#include "src/config/TableArchive.h"
#include "src/config/TableParse.h"
#include "src/config/WorkBeside.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

struct TableLoadStep {
    std::string name;
    ArchiveEntryRule rule;
    bool rejected = false; // a table that breaks the table rules: not stored, not counted
    size_t rows = 0; // stored, or added so far while unfinished
    std::string error;
    bool finished = true; // false for a step that did only a share of a large table
};

class TableLoadPass {
public:
    using Clock = std::chrono::steady_clock;

    explicit TableLoadPass(std::string languageTableName) : languageTable(std::move(languageTableName)) {}
    // A pass dropped while its inflate or a parse runs waits for them to end.
    ~TableLoadPass() = default;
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

    // Reads and stores the next entry whole; false at the end marker or once the archive turned
    // out broken. step, when given, describes the entry read.
    bool Step(TableLoadStep* step = nullptr);
    // The same for a frame: the step adds the rows of its table until `until` (at least a share),
    // so that a table whose rows do not fit in what the frame leaves free goes on in the next
    // steps, and the step that adds the last stores it (step then describes the entry once it is
    // finished). A table of kBackgroundParseBytes or more is parsed on a thread of its own, the
    // next one ahead of its turn, so that its step finds it parsed; a step meanwhile does nothing.
    // Such a parse, like the inflate, counts as work beside the frames (WorkBeside).
    bool Step(TableLoadStep* step, Clock::time_point until);
    static constexpr size_t kBackgroundParseBytes = size_t{512} << 10;

    // The deadline of the step of a frame that began at frameBegan, frames coming period apart:
    // the frame's length less kFrameMargin (the frame's work after the step), and never more
    // than kFrameWork of the frame's work in all. Both are settings of the build
    // (DEVOZAZ_TABLE_FRAME_MS, DEVOZAZ_TABLE_FRAME_MARGIN_MS).
    static const std::chrono::microseconds kFrameWork;
    static const std::chrono::microseconds kFrameMargin;
    static Clock::time_point StepDeadline(Clock::time_point frameBegan, Clock::duration period);

    int StoredCount() const { return stored; }
    bool Ended() const { return ended; }
    bool Broken() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    // The end marker was reached, nothing was broken, and every kind was stored once.
    bool Complete() const;

private:
    // An archive entry, as the entry rules take it.
    struct Pending {
        std::string_view name;
        std::span<char> text;
        ArchiveEntryRule rule;
    };
    // A large table's parse on another thread.
    struct Parsing {
        size_t index = 0;
        std::unique_ptr<TableText> text;
        WorkBeside<void> done; // after text: it ends before the text goes
    };

    bool TakeInflated();
    // Reads every entry of the opened archive, so that a large table's parse can start before
    // its turn; the archive's end (or the reason it is broken) comes after the last.
    void Index();
    // The step that reaches the end of the entries read.
    bool End();
    // The parse of entry index beside the frames (here, when no thread is to be had).
    Parsing Launch(size_t index);
    // Starts parsing the next large table after entry from, unless one is parsing ahead already.
    void StartAhead(size_t from);
    // Takes entry index in hand, its parse running, done or to do here.
    void TakeInHand(size_t index, const TableLoadStep& s);
    // The step of a table that is not finished yet.
    void Unfinished(TableLoadStep& s) const;
    // Goes on with the table in hand; true, with the entry described, once it is stored or
    // rejected. Without a deadline it adds every row.
    bool Continue(const Clock::time_point* until, TableLoadStep& s);
    bool StepEntry(TableLoadStep& s, const Clock::time_point* until);

    std::string languageTable;
    TableArchive archive;
    std::vector<uint8_t> compressed; // the file, while a background inflate reads it
    WorkBeside<eng::InflateResult> inflating;
    bool indexed = false;
    std::vector<Pending> entries;
    size_t next = 0;
    TableArchive::ReadStatus last = TableArchive::ReadStatus::End;
    // The table in hand while it is spread over steps, and its parse on another thread (each
    // after what it reads, so that it ends before that goes).
    std::unique_ptr<TableParse> table;
    WorkBeside<void> parsing;
    Parsing ahead; // ahead.text set while a later table parses ahead of its turn
    TableLoadStep current;
    int stored = 0;
    bool ended = false;
    std::string error;
};

} // namespace Devozaz
