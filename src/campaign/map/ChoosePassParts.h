/*
 * Finds chapters, works out the state of chests and reaches UI objects that may be absent. Chapter
 * ids count from 1 while the lists count from 0, and ChapterAt does that step and answers null
 * outside the list, so callers test its result. The chest functions share one number, 0 to 2, and
 * compare a chapter's stars with thresholds taken from its maximum. The display helpers do nothing
 * on an empty reference or an unknown path.
 */
#pragma once
// The campaign window's shared helpers over the player's chapters, the chests and the overlay's
// children (used by the window's two source files).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "src/config/XmlManager.h"
#include "src/data/ChapterData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"

namespace Devozaz::choosepass {

// A borrowed pointer that is null while there is no player data, so callers check it and fetch it
// anew each time.
inline PlayerData* Player() { return NetData::playerData.get(); }

using Chapters = std::vector<std::shared_ptr<ChapterData>>;

// Id 3 gives list[2]; in a list of 10, the ids 0 and 11 give null.
inline std::shared_ptr<ChapterData> ChapterAt(const Chapters& list, int32_t id) {
    return id >= 1 && static_cast<size_t>(id) <= list.size() ? list[static_cast<size_t>(id - 1)] : nullptr;
}

inline void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Reads the object's own flag and not that of its parents, so isJYPass still knows the view while
// the window is closed.
inline bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

inline eng::GameObject* ChildOf(const eng::Ref<eng::GameObject>& o, std::string_view path) {
    return o ? o->FindChild(path) : nullptr;
}

inline void ShowChild(const eng::Ref<eng::GameObject>& o, std::string_view path, bool on) {
    if (eng::GameObject* c = ChildOf(o, path)) c->SetActive(on);
}

inline void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

// The last stage id of a normal chapter's row.
inline int32_t LastStageOf(int32_t chapterID) {
    // A dupList of "101,102,103" gives 103. A missing row, an empty list or a last entry that
    // isn't a number gives 0.
    auto ids = XmlManager::GetValue(XmlType::chapterTemplate, chapterID, "dupList", true);
    if (!ids) return 0;
    auto v = TableRead::Split(*ids, ',');
    return v.empty() ? 0 : TableRead::TryInt(v.back()).value_or(0);
}

// Chest thresholds: shown ready at floor(m/3), floor(2m/3), m; claimable at k x floor(m/3).
inline int32_t ShownAt(int32_t chest, int32_t m) { return chest == 0 ? m / 3 : chest == 1 ? 2 * m / 3 : m; }
// For m = 20 the chests are shown ready at 6, 13 and 20 stars and can be claimed at 6, 12 and 18.
// The two differ because ShownAt multiplies before it divides and ClaimAt afterwards.
inline int32_t ClaimAt(int32_t chest, int32_t m) { return (chest + 1) * (m / 3); }

inline bool Taken(const ChapterData& c, int32_t chest) {
    return chest == 0 ? c.isTongFinish : chest == 1 ? c.isYinFinish : c.isJinFinish;
}

inline void SetTaken(ChapterData& c, int32_t chest) {
    (chest == 0 ? c.isTongFinish : chest == 1 ? c.isYinFinish : c.isJinFinish) = true;
}

// The first column is the picture of a chest not yet taken, the second that of a taken one. The
// rows follow the chest number.
inline constexpr const char* ChestSprites[3][2] = {{"baoxiang1", "baoxiang1_1"}, {"baoxiang3", "baoxiang3_1"}, {"baoxiang5", "baoxiang5_1"}};

inline bool HasSomethingToCollect(const ChapterData& c) {
    const int32_t s = c.allStarNum(), m = c.MaxStarNum();
    for (int32_t chest = 0; chest < 3; ++chest)
        if (!Taken(c, chest) && s >= ShownAt(chest, m)) return true;
    // Among the entries of type 3, those with otherLv below 1 count here, while RefreshAutoGetAll
    // looks for 1 and above, so one field never meets both tests.
    for (const auto& e : c.passList)
        if (e && e->type == 3 && e->boxPassData && e->boxPassData->difficulty >= 0 && e->boxPassData->otherLv < 1) return true;
    return false;
}

} // namespace Devozaz::choosepass
