/*
 * Handles the battle's chain-skill announcement: the event stores the skill's name, raises
 * chainShown, plays a sound and starts a timed routine that lowers the flag and calls the handler
 * sent with the event.
 */
#include "src/battle_view/GameUIPopInfo.h"

#include "src/app/AudioManager.h"
#include "src/app/NotBuilt.h"
#include "src/battle/BattleManager.h"

#include "engine/core/Ref.h"
#include "engine/time/Time.h"

namespace Devozaz {
namespace {

eng::Ref<GameUIPopInfo> current;

} // namespace

GameUIPopInfo* GameUIPopInfo::instance() { return current.Get(); }

void GameUIPopInfo::Awake() {
    current = eng::Ref<GameUIPopInfo>(this);
    if (BattleManager* bm = BattleManager::instance())
        bm->AddEvent(BattleManager::EVENT_CHAINSKILL, eng::Handler(this, &GameUIPopInfo::ChainSkill));
}

void GameUIPopInfo::OnDestroy() {
    if (BattleManager* bm = BattleManager::existing())
        bm->RemoveEvent(BattleManager::EVENT_CHAINSKILL, eng::Handler(this, &GameUIPopInfo::ChainSkill));
}

void GameUIPopInfo::ChainSkill(const eng::Objs& args) {
    // Arguments 1 and 2 are optional: a missing or differently typed one gives null, then an empty
    // name or a default handler.
    const auto* name = args.size() > 1 ? std::any_cast<std::string>(&args[1]) : nullptr;
    const auto* callback = args.size() > 2 ? std::any_cast<eng::Handler>(&args[2]) : nullptr;
    chainSkillName = name ? *name : std::string();
    chainShown = true;
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayOtherAudio(std::string(BattleManager::useAudio[1]));
    StartRoutine(ShowChain(callback ? *callback : eng::Handler{}), "ShowChain");
}

// The handler is taken by value because the routine resumes after the event's arguments may be
// gone.
eng::Routine GameUIPopInfo::ShowChain(eng::Handler callback) {
    co_await eng::WaitSeconds(ChainBannerSeconds);
    // Lowered before the callback, so a chain skill announced from within it keeps its own raised
    // flag.
    chainShown = false;
    callback({});
}

void GameUIPopInfo::DeletMod() { NotBuilt("GameUIPopInfo.DeletMod"); }

} // namespace Devozaz
