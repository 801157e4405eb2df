#pragma once
// The item cell of the common UI kit, as far as the window checker needs it: the cell's
// quality-effect object, which may be missing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Devozaz {

class One_Item : public eng::Component {
public:
    eng::Ref<eng::GameObject> effect;
};

} // namespace Devozaz
