/*
 * Finds what the object's colliders touch in this frame and compares it with the list from the
 * frame before, sending exits first and then enters.
 */
#include "engine/physics/Contacts.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

void ContactReporter::LateUpdate() {
    std::vector<Collider*> own = gameObject()->GetComponents<Collider>();
    std::vector<Ref<Collider>> now;
    if (!own.empty()) {
        for (Collider* other : Collider::All()) {
            if (other->gameObject() == gameObject()) continue;
            bool touch = std::any_of(own.begin(), own.end(),
                                     [&](Collider* c) { return c->isActiveAndEnabled() && c->Overlaps(*other); });
            if (touch) now.push_back(Ref<Collider>(other));
        }
    }
    // The list is replaced before any message goes out, so handlers see the new contacts; looping
    // over local copies lets a handler change touching_.
    std::vector<Ref<Collider>> before = std::move(touching_);
    touching_ = now;
    // A handler may destroy this object, so self is checked before each message.
    Ref<GameObject> self = gameObject()->Self();
    for (const auto& gone : before)
        if (std::find(now.begin(), now.end(), gone) == now.end() && self)
            gameObject()->SendMessage("OnContactExit", gone.Get());
    for (const auto& fresh : now)
        if (std::find(before.begin(), before.end(), fresh) == before.end() && self && fresh)
            gameObject()->SendMessage("OnContactEnter", fresh.Get());
}

// Sends no exits; what still touches after enabling is reported as entered again.
void ContactReporter::OnDisable() { touching_.clear(); }

} // namespace eng
