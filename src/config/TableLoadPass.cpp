/*
 * Loads a packed archive step by step, keeping its place between calls. StepEntry takes the result
 * of a background inflate, lists the entries once, and then goes on with the table in hand or
 * takes the next entry. Without a deadline a stored entry is parsed and put away within its step;
 * with one it goes through TakeInHand and Continue over as many steps as it needs. The archive
 * must be opened before the first step, and the listed names and texts are views, so what they
 * point into has to outlive them.
 */
#include "src/config/TableLoadPass.h"

#include "src/config/XmlManager.h"

#include <algorithm>
#include <chrono>

#ifndef DEVOZAZ_TABLE_FRAME_MS
#define DEVOZAZ_TABLE_FRAME_MS 12
#endif
#ifndef DEVOZAZ_TABLE_FRAME_MARGIN_MS
#define DEVOZAZ_TABLE_FRAME_MARGIN_MS 4
#endif

namespace Devozaz {

const std::chrono::microseconds TableLoadPass::kFrameWork{DEVOZAZ_TABLE_FRAME_MS * 1000};
const std::chrono::microseconds TableLoadPass::kFrameMargin{DEVOZAZ_TABLE_FRAME_MARGIN_MS * 1000};

namespace {

// What a table's parse gave, told in its step; true when the table was stored.
bool Describe(TableLoadStep& s, const TableParseResult& r) {
    // A rejection is told in the step alone and leaves the pass's own error empty, so the entries
    // after it are still read.
    s.rejected = !r.ok();
    s.rows = r.rows;
    s.error = r.error;
    return r.ok();
}

} // namespace

TableLoadPass::Clock::time_point TableLoadPass::StepDeadline(Clock::time_point frameBegan, Clock::duration period) {
    // With a margin of 4 ms and a work limit of 12 ms, a 10 ms period gives 6 ms and a 33 ms
    // period has 29 ms free, cut to 12. A period shorter than the margin puts the deadline before
    // the frame's start; Continue then still adds one share.
    const Clock::duration free = period - std::chrono::duration_cast<Clock::duration>(kFrameMargin);
    return frameBegan + std::min(free, std::chrono::duration_cast<Clock::duration>(kFrameWork));
}

bool TableLoadPass::Open(std::span<const uint8_t> file) {
    if (!archive.Open(file)) {
        error = archive.Error();
        // Once ended is set, Index lists nothing and each later step returns false.
        ended = true;
        return false;
    }
    return true;
}

void TableLoadPass::OpenInBackground(std::vector<uint8_t> file) {
    // A failed open on this path returns nothing to the caller; it shows in Broken, Ended and
    // Error.
    if (file.size() < kInlineInflateBytes) {
        Open(file);
        return;
    }
    compressed = std::move(file);
    // The bytes stay with the pass, which outlives the inflate (it waits for it).
    inflating = WorkBeside<eng::InflateResult>(
        [bytes = std::span<const uint8_t>(compressed)] { return TableArchive::Inflate(bytes); });
}

bool TableLoadPass::Ready() const { return !inflating.Valid() || inflating.Ready(); }

bool TableLoadPass::TakeInflated() {
    bool opened = archive.Open(inflating.Get());
    // The inflate reads these bytes on its own thread, so they may go only after Get has returned.
    compressed = {};
    if (!opened) {
        error = archive.Error();
        ended = true;
        return false;
    }
    return true;
}

void TableLoadPass::Index() {
    indexed = true;
    if (ended) {
        return;
    }
    TableArchive::Entry entry;
    // last keeps the status that stopped the loop, so that End can tell the end marker from a
    // damaged archive after the entries listed before it have had their steps.
    while ((last = archive.Next(entry)) == TableArchive::ReadStatus::Entry) {
        entries.push_back({entry.name, entry.text, ClassifyArchiveEntry(entry.name, languageTable)});
    }
}

// Both outcomes return false because no entry is described; a read error differs by the error
// text. Tables stored before the damage stay stored.
bool TableLoadPass::End() {
    ended = true;
    if (last == TableArchive::ReadStatus::Error) {
        error = archive.Error();
        return false;
    }
    XmlManager::xmlData().Trim(); // no more texts come until the next load
    return false;
}

TableLoadPass::Parsing TableLoadPass::Launch(size_t index) {
    Parsing p;
    p.index = index;
    // The text lives on the heap because the worker holds its address: that address must not
    // change when the Parsing is moved into ahead or the text into a TableParse.
    p.text = std::make_unique<TableText>();
    // The text and the document stay with the pass, which outlives the parse (it waits for it).
    p.done = WorkBeside<void>([text = p.text.get(), xml = entries[index].text] { text->Parse(xml); });
    return p;
}

void TableLoadPass::StartAhead(size_t from) {
    if (ahead.text) {
        return;
    }
    for (size_t i = from; i < entries.size(); ++i) {
        if (entries[i].rule.action == ArchiveEntryAction::Store && entries[i].text.size() >= kBackgroundParseBytes) {
            ahead = Launch(i);
            return;
        }
    }
}

void TableLoadPass::TakeInHand(size_t index, const TableLoadStep& s) {
    // Kept here because the caller may pass a different step object each time, while the name and
    // rule are needed until the table is finished.
    current = s;
    const Pending& e = entries[index];
    if (e.text.size() < kBackgroundParseBytes) {
        table = std::make_unique<TableParse>(e.rule.type);
        table->Parse(e.text);
        return;
    }
    Parsing p;
    if (ahead.text && ahead.index == index) {
        p = std::move(ahead);
        ahead = {};
    } else {
        p = Launch(index);
    }
    // The text may still be parsing at this point; Continue adds no rows until that parse is
    // ready.
    table = std::make_unique<TableParse>(e.rule.type, std::move(p.text));
    parsing = std::move(p.done);
    // The next large table parses while this one's rows come in.
    StartAhead(index + 1);
}

void TableLoadPass::Unfinished(TableLoadStep& s) const {
    // Copied rather than moved, as the finishing step still needs current. Its own finished flag
    // stays true; only the caller's copy is changed.
    s = current;
    s.finished = false;
    s.rows = table->Rows();
}

bool TableLoadPass::Continue(const Clock::time_point* until, TableLoadStep& s) {
    if (parsing.Valid()) {
        if (!parsing.Ready()) {
            return false;
        }
        parsing.Get();
    }
    if (!until) {
        table->AddRows(SIZE_MAX);
    } else {
        // In shares, so that the time can be looked at between them; one share at least, so
        // that a step in a frame already spent still moves the table on.
        constexpr size_t kShare = 256;
        // AddRows gives false when no rows are left and also when the parse failed. Either way the
        // loop ends and Finish decides the outcome, even if the deadline has passed.
        while (table->AddRows(kShare)) {
            if (Clock::now() >= *until) {
                return false;
            }
        }
    }
    TableParseResult r = table->Finish();
    // A null table tells StepEntry that nothing is in hand, so the next step takes a new entry.
    table.reset();
    s = std::move(current);
    if (Describe(s, r)) {
        ++stored;
    }
    return true;
}

bool TableLoadPass::StepEntry(TableLoadStep& s, const Clock::time_point* until) {
    if (inflating.Valid() && !TakeInflated()) {
        return false;
    }
    if (!indexed) {
        Index();
        if (until) {
            StartAhead(0);
        }
    }
    if (table) {
        if (!Continue(until, s)) {
            Unfinished(s);
        }
        return true;
    }
    if (ended) {
        return false;
    }
    if (next == entries.size()) {
        return End();
    }
    // next moves on before the entry is handled, so a rejected table is not tried again; an
    // unfinished one is found through table instead.
    const size_t index = next++;
    const Pending& e = entries[index];
    s = {};
    s.name = std::string(e.name);
    s.rule = e.rule;
    if (e.rule.action != ArchiveEntryAction::Store) {
        return true;
    }
    if (!until) {
        if (Describe(s, XmlManager::ParseXmlInPlace(e.rule.type, e.text))) {
            ++stored;
        }
        return true;
    }
    TakeInHand(index, s);
    if (!Continue(until, s)) {
        Unfinished(s);
    }
    return true;
}

bool TableLoadPass::Step(TableLoadStep* step) {
    TableLoadStep local;
    return StepEntry(step ? *step : local, nullptr);
}

bool TableLoadPass::Step(TableLoadStep* step, Clock::time_point until) {
    TableLoadStep local;
    return StepEntry(step ? *step : local, &until);
}

// A rejected table leaves error empty and is noticed here only because it did not raise stored.
bool TableLoadPass::Complete() const { return ended && error.empty() && stored == kXmlTypeCount; }

} // namespace Devozaz
