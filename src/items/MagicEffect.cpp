/*
 * Switches the box between its four effects and starts or halts the model's animation. Init has to
 * find the parts by name first; until then the state calls have nothing to switch. The state calls
 * go through Only, which turns the other effects off, while Update turns the model independently
 * of the effect shown.
 */
#include "src/items/MagicEffect.h"

#include "engine/anim/Animator.h"
#include "src/app/DevozazToolsUi.h"
#include "src/items/MagicBox.h"

namespace Devozaz {

namespace {

eng::Ref<eng::GameObject> ChildRef(eng::GameObject* parent, const char* name) {
    eng::GameObject* o = parent ? parent->FindChild(name) : nullptr;
    return o ? o->Self() : eng::Ref<eng::GameObject>();
}

} // namespace

void MagicEffect::Init(eng::GameObject* effect) {
    // Once the model is found, further calls do nothing; if it was missing, a later call tries
    // again.
    if (role_ui101 || !effect) return;
    effectTransform = effect->Self();
    role_ui101 = ChildRef(effect, MagicBoxIni::BOX_MODEL);
    Effect_ui_mofang01_Daiji = ChildRef(effect, "Effect_ui_mofang01");
    Effect_ui_mofang02_JuHe = ChildRef(effect, "Effect_ui_mofang02");
    Effect_ui_mofang03_StartRotate = ChildRef(effect, "Effect_ui_mofang03");
    Effect_ui_mofang04_ChouResult = ChildRef(effect, "Effect_ui_mofang04");
    DevozazToolsUi::SetRenderQ(effect, MagicBoxIni::EFFECT_LAYER_01);
}

void MagicEffect::Only(const eng::Ref<eng::GameObject>& on) {
    // Effects that were not found are skipped. An empty ref matches none of the rest, so it would
    // switch them all off.
    for (const auto* e : {&Effect_ui_mofang01_Daiji, &Effect_ui_mofang02_JuHe, &Effect_ui_mofang03_StartRotate,
                          &Effect_ui_mofang04_ChouResult})
        if (*e) (*e)->SetActive(*e == on);
}

void MagicEffect::PlayNormal() {
    Only(Effect_ui_mofang01_Daiji);
    Stop(role_ui101.Get());
}

void MagicEffect::XiShou() { Only(Effect_ui_mofang02_JuHe); }
void MagicEffect::Zhuangdong() { Only(Effect_ui_mofang03_StartRotate); }
void MagicEffect::Fasang() { Only(Effect_ui_mofang04_ChouResult); }

std::string MagicEffect::Shown() const {
    const std::pair<const eng::Ref<eng::GameObject>*, const char*> states[] = {
        {&Effect_ui_mofang01_Daiji, "idle"}, {&Effect_ui_mofang02_JuHe, "gather"},
        {&Effect_ui_mofang03_StartRotate, "spin"}, {&Effect_ui_mofang04_ChouResult, "result"}};
    for (const auto& [e, name] : states)
        if (*e && (*e)->activeSelf()) return name;
    return "";
}

void MagicEffect::Play(eng::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    go->SetActive(true);
    if (auto* anim = go->GetComponent<eng::Animator>()) {
        // Stop leaves the speed at 0, so it has to be restored before the animation can run.
        anim->speed = 1;
        anim->Play("Play");
    }
    // Drops the timer of an earlier play. Played at 0 s and again at 4 s, the model stops at 10 s,
    // not at 6 s.
    StopRoutine("PlayStop");
    StartRoutine(PlayStop(eng::Ref<MagicEffect>(this)), "PlayStop");
}

void MagicEffect::Stop(eng::GameObject* go) {
    if (!go) return;
    if (auto* anim = go->GetComponent<eng::Animator>()) anim->speed = 0;
    go->SetActive(false);
    go->SetActive(true);
}

eng::Routine MagicEffect::PlayStop(eng::Ref<MagicEffect> self) {
    // The component may be destroyed during the wait, hence the test of the ref afterwards.
    co_await eng::WaitSeconds(PlaySeconds);
    if (self) self->StopAnim();
}

void MagicEffect::Update() {
    if (!role_ui101) return;
    role_ui101->transform().SetLocalEulerAngles({r, r, r});
    // Added per Update call, not per second: 3600 calls bring the angle to 360 degrees.
    r += 0.1f;
}

} // namespace Devozaz
