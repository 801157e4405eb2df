#pragma once
// Marker: a place in the 3D world that has no body of its own (a start point, a spot a scene
// names), so the scene's stand-in drawing can show where it is, with its object's name.
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Marker : public Component {
public:
    // The active, enabled markers of the world.
    static std::vector<Marker*> All();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace eng
