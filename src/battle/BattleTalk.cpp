// A battle's task talks (scripted dialogues that hold the battle) and its fighters' lines.
#include "src/battle/BattleManager.h"

#include "src/battle/BattleData.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/FighterData.h"
#include "src/data/TableRead.h"

#include "engine/render/Camera.h"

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
    std::vector<size_t> lines;
    for (size_t i = 0; i < fd->talkIF.size() && i < fd->talkProbability.size() && i < fd->talk.size(); ++i)
        if (fd->talkIF[i] == type)
            lines.push_back(i);
    if (lines.empty())
        return;
    size_t line = lines.front();
    if (lines.size() > 1)
        line = lines[static_cast<size_t>(
            BattleRandom::Pick(RollWhat::talkLine, fd->fid, 0, 0, static_cast<int32_t>(lines.size())))];
    if (!BattleRandom::Chance(RollWhat::talk, fd->fid, 0, 0, fd->talkProbability[line]))
        return;
    std::vector<std::string_view> variants = TableRead::Split(fd->talk[line], '|');
    const int32_t pick = BattleRandom::Pick(RollWhat::talkVariant, fd->fid, 0, 0, static_cast<int32_t>(variants.size()));
    const std::string said(variants.empty() ? std::string_view{} : variants[static_cast<size_t>(pick)]);
    DoEvent(EVENT_TALK, {fd, said, 1.0f});
}

} // namespace Devozaz
