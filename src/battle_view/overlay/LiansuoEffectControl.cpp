/*
 * Show starts two things that run independently: the load of the hero's model and the timed end of
 * the cut-in. The model arrives later in downHandler, which accepts it only while requested_ still
 * holds the name it was asked for. The SetActive routine takes the handler out of backCall, calls
 * it and deactivates the object, whether or not a model came.
 */
#include "src/battle_view/overlay/LiansuoEffectControl.h"

#include "src/battle_view/GameUIPopInfo.h"

#include "src/app/Act.h"
#include "src/app/AniManager.h"
#include "src/app/AudioManager.h"
#include "src/battle/BattleManager.h"
#include "src/data/HeroData.h"
#include "src/update/DownloadManager.h"

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"

namespace Devozaz {

void LiansuoEffectControl::Show(std::shared_ptr<HeroData> tHeroData, const std::string& skillName, eng::Handler back) {
    hd = std::move(tHeroData);
    backCall = std::move(back);
    if (skillNameLabel)
        skillNameLabel->SetText(skillName);
    CreatAvatar();
    gameObject()->SetActive(true);
    // A second Show within the two seconds restarts the wait. Left running, the first timer would
    // call the new handler too early.
    StopRoutine("SetActive");
    StartRoutine(SetActive(), "SetActive");
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayOtherAudio(std::string(BattleManager::useAudio[1]));
}

void LiansuoEffectControl::CreatAvatar() {
    if (mod) {
        eng::Object::Destroy(mod.Get());
        mod = {};
    }
    // Without a hero the name is empty, which also makes a load still under way for an earlier
    // hero fail the comparison in downHandler.
    requested_ = hd ? hd->prefab : std::string();
    DownloadManager* loader = DownloadManager::existing();
    if (requested_.empty() || !loader)
        return;
    // The load can finish after this control is gone, so the callback keeps a Ref and tests it.
    eng::Ref<LiansuoEffectControl> self(this);
    const std::string name = requested_;
    loader->AddDown(name, [self, name](const std::any& obj) {
        if (LiansuoEffectControl* c = self.Get())
            c->downHandler(name, obj);
    });
}

void LiansuoEffectControl::downHandler(const std::string& name, const std::any& ob) {
    const std::string model = GameUIPopInfo::ModelNameOf(name, ob);
    if (name != requested_ || model.empty() || !avatarParent)
        return; // an earlier partner's model, or none: the effect stands without one
    GameUIPopInfo::PlacePortrait(mod, avatarParent, model, {-30, 60, 0}, hd ? hd->volume : 1.0f, "avatar", 5000);
    if (!mod)
        return;
    if (auto* ani = mod->GetComponentInChildren<eng::Animator>())
        if (AniManager* am = AniManager::instance())
            am->DoAct(ani, Act::show);
}

eng::Routine LiansuoEffectControl::SetActive() {
    co_await eng::WaitSeconds(ShowSeconds);
    eng::Handler call = backCall;
    // Emptied before the call, so the field no longer holds a handler that has already been used.
    backCall = {};
    call({});
    gameObject()->SetActive(false);
}

} // namespace Devozaz
