// A battle's task talks (scripted dialogues that hold the battle) and its fighters' lines.
#include "src/battle/BattleManager.h"

#include "src/battle/BattleData.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/FighterData.h"
#include "src/data/TableRead.h"

#include "engine/render/Camera.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Devozaz {

void BattleManager::InitTaskTalk(std::string_view talk) {
    if (!battleData || talk.empty())
        return;
    std::map<std::string, int32_t> talks;
    std::vector<std::string_view> v = TableRead::Split(talk, ',');
    // Key and id alternate; a key without an id that reads as a number is left out.
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        if (std::optional<int32_t> id = TableRead::TryInt(v[i + 1]))
            talks.emplace(std::string(v[i]), *id);
    battleData->battleTalk = std::move(talks);
}

void BattleManager::SetTaskTalk(bool b) {
    isTaskTalk = b;
    DoEvent(EVENT_UIHIDE, {b});
    DoEvent(EVENT_HPUIHIDE, {b});
    if (eng::Camera* camera = eng::Camera::main())
        camera->gameObject()->SendMessage("SetBlur", b);
}

eng::Routine BattleManager::ShowTaskTalk(int32_t id) {
    DoEvent(EVENT_TASKTALK, {id});
    SetTaskTalk(true);
    const bool* talking = &isTaskTalk;
    co_await eng::WaitWhile([talking] { return *talking; });
}

void BattleManager::TriggleTalk(TalkIF type, FighterData* fd) {
    if (!fd || fd->talkIF.empty())
        return;
    // Counted and then found again rather than listed: fighters talk at every hit and turn.
    const size_t lines = std::min({fd->talkIF.size(), fd->talkProbability.size(), fd->talk.size()});
    int32_t matches = 0;
    for (size_t i = 0; i < lines; ++i)
        if (fd->talkIF[i] == type)
            ++matches;
    if (matches == 0)
        return;
    int32_t nth = 0;
    if (matches > 1)
        nth = BattleRandom::Pick(RollWhat::talkLine, fd->fid, 0, 0, matches);
    size_t line = 0;
    for (size_t i = 0; i < lines; ++i)
        if (fd->talkIF[i] == type && nth-- == 0) {
            line = i;
            break;
        }
    if (!BattleRandom::Chance(RollWhat::talk, fd->fid, 0, 0, fd->talkProbability[line]))
        return;
    const std::string_view text = fd->talk[line];
    const int32_t pick =
        BattleRandom::Pick(RollWhat::talkVariant, fd->fid, 0, 0, static_cast<int32_t>(TableRead::Count(text, '|')));
    // The line is drawn either way; it is written out only for someone who shows it.
    if (!HasEvent(EVENT_TALK))
        return;
    const std::string said(TableRead::Element(text, '|', static_cast<size_t>(pick)).value_or(std::string_view{}));
    DoEvent(EVENT_TALK, {fd, said, 1.0f});
}

} // namespace Devozaz
