#include "src/config/TableLoadPass.h"

#include "src/config/XmlManager.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace Devozaz {

namespace {

// What a table's parse gave, told in its step; true when the table was stored.
bool Describe(TableLoadStep& s, const TableParseResult& r) {
    s.rejected = !r.ok();
    s.rows = r.rows;
    s.error = r.error;
    return r.ok();
}

} // namespace

bool TableLoadPass::Open(std::span<const uint8_t> file) {
    if (!archive.Open(file)) {
        error = archive.Error();
        ended = true;
        return false;
    }
    return true;
}

TableLoadPass::~TableLoadPass() {
    if (inflating.valid()) {
        inflating.wait();
    }
    if (parsing.valid()) {
        parsing.wait(); // it writes into the archive's buffer and the table's document
    }
}

void TableLoadPass::OpenInBackground(std::vector<uint8_t> file) {
    if (file.size() < kInlineInflateBytes) {
        Open(file);
        return;
    }
    compressed = std::move(file);
    try {
        // The bytes stay with the pass, which outlives the inflate (its destructor waits).
        inflating = std::async(std::launch::async, [bytes = std::span<const uint8_t>(compressed)] {
            return TableArchive::Inflate(bytes);
        });
    } catch (const std::system_error&) {
        Open(compressed); // no thread to be had: inflate here
        compressed = {};
    }
}

bool TableLoadPass::Ready() const {
    return !inflating.valid() || inflating.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool TableLoadPass::TakeInflated() {
    bool opened = archive.Open(inflating.get());
    compressed = {};
    if (!opened) {
        error = archive.Error();
        ended = true;
        return false;
    }
    return true;
}

bool TableLoadPass::Continue(size_t rowBudget, TableLoadStep& s) {
    if (parsing.valid()) {
        if (parsing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        parsing.get();
    }
    if (rowBudget == kWholeEntries) {
        table->AddRows(rowBudget);
    } else {
        // In shares, so that the time can be looked at between them.
        constexpr size_t kShare = 256;
        const auto start = std::chrono::steady_clock::now();
        for (size_t left = rowBudget;;) {
            const size_t share = std::min(left, kShare);
            if (!table->AddRows(share)) {
                break;
            }
            left -= share;
            if (left == 0 || std::chrono::steady_clock::now() - start >= kStepTime) {
                return false;
            }
        }
    }
    TableParseResult r = table->Finish();
    table.reset();
    s = std::move(current);
    if (Describe(s, r)) {
        ++stored;
    }
    return true;
}

bool TableLoadPass::Step(TableLoadStep* step, size_t rowBudget) {
    if (inflating.valid() && !TakeInflated()) {
        return false;
    }
    TableLoadStep local;
    TableLoadStep& s = step ? *step : local;
    if (table) {
        if (!Continue(rowBudget, s)) {
            s = current;
            s.finished = false;
        }
        return true;
    }
    if (ended) {
        return false;
    }
    TableArchive::Entry entry;
    switch (archive.Next(entry)) {
    case TableArchive::ReadStatus::End:
        ended = true;
        XmlManager::xmlData().Trim(); // no more texts come until the next load
        return false;
    case TableArchive::ReadStatus::Error:
        error = archive.Error();
        ended = true;
        return false;
    case TableArchive::ReadStatus::Entry:
        break;
    }
    ArchiveEntryRule rule = ClassifyArchiveEntry(entry.name, languageTable);
    s = {};
    s.name = std::string(entry.name);
    s.rule = rule;
    if (rule.action != ArchiveEntryAction::Store) {
        return true;
    }
    if (rowBudget == kWholeEntries) {
        if (Describe(s, XmlManager::ParseXmlInPlace(rule.type, entry.text))) {
            ++stored;
        }
        return true;
    }
    current = s;
    table = std::make_unique<TableParse>(rule.type);
    if (entry.text.size() >= kBackgroundParseBytes) {
        try {
            // The text and the table stay with the pass, which outlives the parse (its destructor waits).
            parsing = std::async(std::launch::async, [parse = table.get(), text = entry.text] { parse->Parse(text); });
            s.finished = false;
            return true;
        } catch (const std::system_error&) {
            // no thread to be had: parsed here
        }
    }
    table->Parse(entry.text);
    if (!Continue(rowBudget, s)) {
        s = current;
        s.finished = false;
    }
    return true;
}

bool TableLoadPass::Complete() const { return ended && error.empty() && stored == kXmlTypeCount; }

} // namespace Devozaz
