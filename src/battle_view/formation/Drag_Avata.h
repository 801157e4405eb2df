#pragma once
// Drag_Avata: drags a line-up model between the formation window's slots. The holder it sits on
// is a child of its slot, named by the slot's number; touches arrive as the widget event system's
// notifications ("OnPress").
#include <cstdint>

#include "engine/core/Component.h"

namespace Devozaz {

class Drag_Avata : public eng::Component {
public:
    // The co-op team room's battle kind: only its leader may rearrange.
    static constexpr int32_t kMultiplayer = 5;
    // Depth in front of the formation camera at which a dragged model follows the pointer.
    static constexpr float kDragDepth = 14.0f;

    bool isPress = false;

    void OnDragPress();
    void OnDragRelease();

protected:
    void LateUpdate() override;

private:
    bool MayDrag() const;
    int32_t Slot() const;
};

} // namespace Devozaz
