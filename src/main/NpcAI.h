#pragma once
// NpcAI: a city character's behaviour on its placeholder; a stand-in until the main screen is built.
#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

namespace Devozaz {

class NpcAI : public eng::Component {
public:
    void Init(eng::GameObject* mod);
};

} // namespace Devozaz
