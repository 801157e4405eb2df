/*
 * Turns the messages sent to an object into calls of the matching slots. Get finds or adds the
 * component, the wiring code fills its slots, and OnMessage unpacks each payload and hands it on
 * with the object itself as first argument.
 */
#include "engine/ui/EventListener.h"

namespace eng::ui {

EventListener* EventListener::Get(GameObject* object) {
    if (!object) return nullptr;
    if (auto* l = object->GetComponent<EventListener>()) return l;
    return object->AddComponent<EventListener>();
}

// The pointer form of any_cast yields null on another type, so a message with the wrong payload is
// dropped instead of throwing.
void EventListener::OnMessage(std::string_view name, const std::any& arg) {
    if (!isActiveAndEnabled()) return;
    GameObject* self = gameObject();
    if (name == "OnClick") {
        if (onClick) onClick(self);
    } else if (name == "OnPress") {
        if (const bool* b = std::any_cast<bool>(&arg); b && onPress) onPress(self, *b);
    } else if (name == "OnSelect") {
        if (const bool* b = std::any_cast<bool>(&arg); b && onSelect) onSelect(self, *b);
    } else if (name == "OnDragStart") {
        if (onDragStart) onDragStart(self);
    } else if (name == "OnDrag") {
        if (const Vec2* d = std::any_cast<Vec2>(&arg); d && onDrag) onDrag(self, *d);
    } else if (name == "OnDragEnd") {
        if (onDragEnd) onDragEnd(self);
    } else if (name == "OnDrop") {
        if (const auto* r = std::any_cast<Ref<GameObject>>(&arg); r && onDrop) onDrop(self, r->Get());
    } else if (name == "OnKey") {
        if (const KeyCode* k = std::any_cast<KeyCode>(&arg); k && onKey) onKey(self, *k);
    }
}

} // namespace eng::ui
