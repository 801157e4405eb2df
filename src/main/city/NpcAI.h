#pragma once
// NpcAI: a city character's idle show, played every 5 to 9 whole seconds once its model is in.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}

namespace Devozaz {

class NpcAI : public eng::Component {
public:
    eng::Ref<eng::GameObject> mod;
    eng::Ref<eng::Animator> ani;

    void Init(eng::GameObject* model);

private:
    void Show();
    void Schedule();
};

} // namespace Devozaz
