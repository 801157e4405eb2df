/*
 * Freezes and resumes what moves in a battle: fighters, other animators, particle systems, slow
 * motion and the camera. Pause gathers the animators and particle systems below the enabled
 * instances into allAni and allPar, and Play wakes what those lists hold, so the two calls belong
 * together as a pair.
 */
#include "src/battle_view/PauseManager.h"

#include "src/app/InstanceManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/CameraManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace Devozaz {
namespace {

void FightersAt(float speed) {
    // The local shared_ptr keeps the battle data alive while both sides are walked.
    const std::shared_ptr<BattleData> bd = BattleManager::battleData;
    if (!bd)
        return;
    for (const auto* side : {&bd->hero, &bd->enemy})
        for (const std::shared_ptr<FighterData>& fd : *side)
            if (fd && fd->ani)
                fd->ani->speed = speed;
}

// Depth first, the node before its children, the children in order.
void Collect(eng::GameObject* node) {
    if (!node)
        return;
    for (eng::Animator* a : node->GetComponents<eng::Animator>())
        PauseManager::allAni.emplace_back(a);
    for (eng::ParticleSystem* p : node->GetComponents<eng::ParticleSystem>())
        PauseManager::allPar.emplace_back(p);
    for (int i = 0; i < node->ChildCount(); ++i)
        Collect(node->GetChild(i));
}

} // namespace

void PauseManager::Pause() {
    isPause = true;
    FightersAt(0);
    // Emptied here and not in Play, so each pause starts from the instances enabled now.
    allAni.clear();
    allPar.clear();
    if (InstanceManager* im = InstanceManager::existing())
        for (const eng::Ref<eng::GameObject>& n : im->GetAllEnable())
            Collect(n.Get());
    // The entries are references that are tested before use, here and again in Play, where an
    // object may have gone since the pause.
    for (const eng::Ref<eng::Animator>& a : allAni)
        if (a)
            a->speed = 0;
    for (const eng::Ref<eng::ParticleSystem>& p : allPar)
        if (p)
            p->Pause();
    SpeedCheck();
    if (CameraManager* cm = CameraManager::instance())
        cm->Pause();
}

void PauseManager::Play() {
    isPause = false;
    FightersAt(1);
    for (const eng::Ref<eng::Animator>& a : allAni)
        if (a)
            a->speed = 1;
    for (const eng::Ref<eng::ParticleSystem>& p : allPar)
        if (p)
            p->Play();
    SpeedCheck();
    if (CameraManager* cm = CameraManager::instance())
        cm->Play();
}

// Lets chosen fighters move during a pause. Call it after Pause, which sets the speed of every
// fighter to 0.
void PauseManager::NoPauseFighter(const std::vector<std::shared_ptr<FighterData>>& tl) {
    for (const std::shared_ptr<FighterData>& fd : tl)
        if (fd && fd->ani)
            fd->ani->speed = 1;
}

// Lifts slow motion on Pause and brings it back on Play. With battleSpeed 2 the slow speed is
// 0.66: if the time scale equals that, isSlow is set and the speed returns to 2; the next call
// finds isSlow, sets 0.66 again and clears it. At another time scale nothing happens.
void PauseManager::SpeedCheck() {
    BattleManager* bm = BattleManager::instance();
    if (!bm)
        return;
    const float slow = BattleManager::battleSpeed * 0.33f;
    if (isSlow) {
        bm->SetBattleSpeed(slow);
        isSlow = false;
    } else if (eng::Time::timeScale() == slow) {
        isSlow = true;
        bm->SetBattleSpeed(BattleManager::battleSpeed);
    }
}

} // namespace Devozaz
