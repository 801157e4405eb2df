#pragma once
// MagicEffect: drives the magic box's model and its four effects (idle, gather, spin, result):
// one effect shown at a time, the model's "Play" animation stopped again after six seconds, and
// the model turning slowly every frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace Devozaz {

class MagicEffect : public eng::Component {
public:
    static constexpr float PlaySeconds = 6.0f;

    eng::Ref<eng::GameObject> Effect_ui_mofang01_Daiji, Effect_ui_mofang02_JuHe, Effect_ui_mofang03_StartRotate,
        Effect_ui_mofang04_ChouResult, role_ui101;
    eng::Ref<eng::GameObject> effectTransform;
    float r = 0;

    void Init(eng::GameObject* effect);
    void PlayNormal();
    void XiShou();
    void Zhuangdong();
    void Fasang();
    void Play(eng::GameObject* go);
    void Stop(eng::GameObject* go);
    void Playing() { Play(role_ui101.Get()); }
    void StopAnim() { Stop(role_ui101.Get()); }
    // Which effect is shown: "idle", "gather", "spin", "result" or "" when none.
    std::string Shown() const;

protected:
    void Update() override;

private:
    void Only(const eng::Ref<eng::GameObject>& on);
    static eng::Routine PlayStop(eng::Ref<MagicEffect> self);
};

} // namespace Devozaz
