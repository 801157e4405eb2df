/*
 * Plays a character's idle show in an endless loop: Init stores the model and its animator, then
 * Schedule and Show keep calling each other through a delayed Invoke.
 */
#include "src/main/city/NpcAI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "src/app/Act.h"

namespace Devozaz {

void NpcAI::Init(eng::GameObject* model) {
    mod = model ? model->Self() : eng::Ref<eng::GameObject>();
    // The model's own animator comes first, then one on a child.
    eng::Animator* a = model ? model->GetComponent<eng::Animator>() : nullptr;
    if (model && !a) a = model->GetComponentInChildren<eng::Animator>(false);
    ani = eng::Ref<eng::Animator>(a);
    Schedule();
}

void NpcAI::Schedule() {
    Invoke("Show", [this] { Show(); }, static_cast<float>(eng::Random::Range(5, 10)));
}

void NpcAI::Show() {
    if (ani) ani->SetTrigger(std::string(ActName(Act::show)));
    Schedule();
}

} // namespace Devozaz
