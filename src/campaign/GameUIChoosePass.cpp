/*
 * Loads the campaign's progress from the server into the player's chapter data and answers
 * questions about it. GetInfo registers the daily reset and sends two requests, whose replies fill
 * the stages and chapters in one handler and the fields in the other. Both replies are read as a
 * plain sequence of bytes, so each record must be consumed to its exact length even when it is not
 * used. The remaining methods work on the same chapter lists, counting stars, finding the last
 * open stage or clearing the day's runs.
 */
#include "src/campaign/GameUIChoosePass.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of the smallest chapter record of 22000 (no stages) and of one stage record.
constexpr int32_t ChapterBytes = 6;
// Matches the three bytes that ReadStages takes for each stage: state, runs and purchases. The
// chapter minimum of six is two stage counts and four closing flags.
constexpr int32_t StageBytes = 3;
// Bytes of the smallest field record of 22030 (not built).
constexpr int32_t FieldBytes = 6;

using Chapters = std::vector<std::shared_ptr<ChapterData>>;

// One chapter's stage records: matched through the chapter row's id list; a record that names
// no stage on the map is read and skipped, so the records after it stay in place.
void ReadStages(ReceiveParse& rp, const Chapters& chapters, size_t k, std::string_view column) {
    const int32_t n = rp.CheckCount(rp.getByte(), StageBytes);
    // May be null when the reply names more chapters than the player holds. The records are then
    // still read, so the next list begins at the right byte.
    const ChapterData* chapter = k < chapters.size() ? chapters[k].get() : nullptr;
    // Chapters are counted from 0 in the list and from 1 in the table, hence k + 1. The j-th
    // record belongs to the j-th id in this column.
    auto ids = XmlManager::GetValue(XmlType::chapterTemplate, static_cast<int32_t>(k) + 1, column, true);
    std::vector<std::string_view> stageIds = ids ? TableRead::Split(*ids, ',') : std::vector<std::string_view>{};
    if (n > 0 && !chapter)
        eng::Log::Warning("campaign state: " + std::string(column) + " records of chapter " + std::to_string(k + 1) +
                          ", which is not held, skipped");
    for (int32_t j = 0; j < n; ++j) {
        // All three bytes are taken before any test, because a skip that left some unread would
        // shift all later records.
        const uint8_t state = rp.getByte();
        const uint8_t runs = rp.getByte();
        const uint8_t bought = rp.getByte();
        if (!chapter) continue;
        std::optional<int32_t> id;
        if (static_cast<size_t>(j) < stageIds.size()) id = TableRead::TryInt(stageIds[static_cast<size_t>(j)]);
        std::shared_ptr<PassData> pass = id ? chapter->GetPass(*id) : nullptr;
        // An id of 0 marks no stage and is refused even if a stage is found for it. Reading *id is
        // valid here, as pass can be set only when id holds a value.
        if (!pass || *id == 0) {
            eng::Log::Warning("campaign state: record " + std::to_string(j) + " of chapter " + std::to_string(k + 1) +
                              " names no stage of its map (" + std::string(column) + "), skipped");
            continue;
        }
        pass->restNum = bought;
        // State 0 is a closed stage and gives difficulty -1. Open stages start at 1, so state 1
        // gives 0 and state 3 gives 2.
        pass->difficulty = state - 1;
        pass->isOpen = state != 0;
        pass->curCount = runs;
    }
}

// Walks all chapters and keeps the latest match, so "last" means the last in list order, not the
// highest id. Returns null if no stage is open.
std::shared_ptr<PassData> LastOpen(const Chapters& chapters) {
    std::shared_ptr<PassData> last;
    for (const auto& chapter : chapters)
        if (chapter)
            for (const auto& pass : chapter->passList)
                if (pass && pass->id != 0 && pass->isOpen) last = pass;
    return last;
}

// Returns the first stage tied to this field, or null if no chapter has one.
std::shared_ptr<PassData> FieldStage(const Chapters& chapters, int32_t fieldId) {
    for (const auto& chapter : chapters)
        if (chapter)
            for (const auto& pass : chapter->passList)
                if (pass && pass->otherId == fieldId) return pass;
    return nullptr;
}

} // namespace

void GameUIChoosePass::GetInfo() {
    // The window that would register the daily reset when it starts is not built; the reset is
    // kept across disconnects.
    if (TimeManager* clock = TimeManager::instance())
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(&GameUIChoosePass::Hour_CallBack), true);
    // The two requests are independent and have separate reply handlers. Both handlers are static,
    // so no window object is needed.
    SendPackage state(12000);
    state.Send(22000, eng::Handler(&GameUIChoosePass::Net22000_CallBack), true);
    SendPackage fields(12030);
    fields.addInt(0);
    fields.Send(22030, eng::Handler(&GameUIChoosePass::Net22030_CallBack), true);
}

void GameUIChoosePass::Net22000_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(22000, eng::Handler(&GameUIChoosePass::Net22000_CallBack));
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    const int32_t c = rp->CheckCount(rp->getByte(), ChapterBytes);
    // Only a warning: the loop still reads the surplus records and tests the index before each
    // write.
    if (static_cast<size_t>(c) > player->chapterList.size())
        eng::Log::Warning("campaign state names " + std::to_string(c) + " chapters, " +
                          std::to_string(player->chapterList.size()) + " are held");
    for (int32_t k = 0; k < c; ++k) {
        const size_t at = static_cast<size_t>(k);
        // The order of the reply: normal stages, hero stages, then the four flags. Both lists
        // share the chapter index.
        ReadStages(*rp, player->chapterList, at, "dupList");
        ReadStages(*rp, player->heroChapterList, at, "heroDupList");
        const uint8_t bronze = rp->getByte();
        const uint8_t silver = rp->getByte();
        const uint8_t gold = rp->getByte();
        const uint8_t lock = rp->getByte();
        if (at < player->chapterList.size() && player->chapterList[at]) {
            ChapterData& chapter = *player->chapterList[at];
            chapter.isTongFinish = bronze == 1;
            chapter.isYinFinish = silver == 1;
            chapter.isJinFinish = gold == 1;
        }
        // The lock flag in a chapter's record is about the following chapter: record 0 with a lock
        // other than 1 opens the chapter at index 1.
        if (at + 1 < player->chapterList.size() && player->chapterList[at + 1])
            player->chapterList[at + 1]->isOpen = lock != 1;
    }
    // No record comes before the first chapter to unlock it, so it is opened here whatever the
    // reply says.
    if (!player->chapterList.empty() && player->chapterList[0]) player->chapterList[0]->isOpen = true;
    // Runs last, once all stages and flags are in place.
    player->RefreshChapterList();
}

void GameUIChoosePass::Net22030_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(22030, eng::Handler(&GameUIChoosePass::Net22030_CallBack));
    if (rp) ReadFields(*rp);
}

void GameUIChoosePass::ReadFields(ReceiveParse& rp) {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    const int32_t n = rp.CheckCount(rp.getByte(), FieldBytes);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t fieldId = rp.getInt();
        std::shared_ptr<PassData> pass = FieldStage(player->chapterList, fieldId);
        if (!pass) {
            eng::Log::Error("未找到矿场ID=" + std::to_string(fieldId));
            // Ends the whole reading and not just this record: the rest of the record is still
            // unread at this point, so the next one could not be found.
            return;
        }
        const uint8_t level = rp.getByte();
        // A field whose flag is not 1 ends after six bytes, the id and two single bytes, and its
        // values are cleared. Otherwise two more ints follow, making 14.
        if (rp.getByte() != 1) {
            pass->otherLv = pass->otherNum = pass->otherTime = 0;
            continue;
        }
        // Both ints are read before the table is consulted, so the skip below leaves the next
        // record in place.
        const int32_t stored = rp.getInt();
        const int32_t elapsed = rp.getInt();
        auto hours = XmlManager::GetValue(XmlType::mineTemplate, fieldId, "time");
        // Levels count from 1, list elements from 0. The test for level >= 1 comes first because 0
        // - 1u would wrap to a huge index.
        auto cycle = hours && level >= 1 ? TableRead::Element(*hours, '@', level - 1u) : std::nullopt;
        std::optional<int32_t> cycleHours = cycle ? TableRead::TryInt(*cycle) : std::nullopt;
        if (!cycleHours) {
            eng::Log::Warning("field " + std::to_string(fieldId) + " reported at level " + std::to_string(level) +
                              ", which its cycle list does not have; skipped");
            continue;
        }
        pass->otherLv = level;
        pass->otherNum = stored;
        // Seconds left in the cycle: 8 hours are 28800, and 1003 elapsed give 28800 - 1000 =
        // 27800. Up to 3 elapsed seconds count as none. The result is negative once the cycle is
        // over. The 64-bit arithmetic and the clamp keep extreme input from overflowing.
        const int64_t left = int64_t{*cycleHours} * 3600 - std::max<int64_t>(0, int64_t{elapsed} - 3);
        pass->otherTime = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    }
}

// Adds up normal and hero chapters alike; empty slots add nothing, and without player data the sum
// is 0.
int32_t GameUIChoosePass::GetAllStarNum() {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return 0;
    int32_t n = 0;
    for (const auto* chapters : {&player->chapterList, &player->heroChapterList})
        for (const auto& chapter : *chapters)
            if (chapter) n += chapter->allStarNum();
    return n;
}

std::shared_ptr<PassData> GameUIChoosePass::GetLastPassData() {
    return NetData::playerData ? LastOpen(NetData::playerData->chapterList) : nullptr;
}

std::shared_ptr<PassData> GameUIChoosePass::GetLastHeroPassData() {
    return NetData::playerData ? LastOpen(NetData::playerData->heroChapterList) : nullptr;
}

// Clears the runs counted today on each stage of both lists. It only changes local data and sends
// no request.
void GameUIChoosePass::Hour_CallBack(const eng::Objs&) {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    for (const auto* chapters : {&player->chapterList, &player->heroChapterList})
        for (const auto& chapter : *chapters)
            if (chapter)
                for (const auto& pass : chapter->passList)
                    if (pass) pass->curCount = 0;
}

} // namespace Devozaz
