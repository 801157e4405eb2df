#pragma once
// ContactReporter: tells its object when one of its colliders starts and stops touching another
// collider of the world. Checked once per frame after the updates (so a move made in Update is
// seen in the same frame). The notifications are GameObject::SendMessage calls:
//   "OnContactEnter"  Collider*  the other collider began to touch
//   "OnContactExit"   Collider*  it no longer touches (or went away)
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace eng {

class ContactReporter : public Component {
public:
    // The colliders this object touches now.
    const std::vector<Ref<Collider>>& touching() const { return touching_; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::vector<Ref<Collider>> touching_;
};

} // namespace eng
