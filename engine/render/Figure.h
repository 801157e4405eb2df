#pragma once
// Figure: a body with no picture of its own (a character model) that stands on its object's
// position and rises this many of the object's own units over it. A window that holds one shows
// it as a plain upright figure, in the window's order and clip (UiPainter); in the 3D world a body
// is seen by its collider, so the scene's sketch leaves figures alone.
#include "engine/core/Component.h"

namespace eng {

class Figure : public Component {
public:
    // From the feet to the top of the head, in the object's own units (its scale applies).
    float height = 0;
};

} // namespace eng
