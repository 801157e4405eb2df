#pragma once
// ButtonValue: eight free value slots that windows put on buttons and list rows, set by the code
// that fills the row or in the template.
#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Devozaz {

class ButtonValue : public eng::Component {
public:
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    float d = 0.0f;
    std::string e;
    eng::Ref<eng::GameObject> f;
    std::any g;
    bool h = false;
};

} // namespace Devozaz
