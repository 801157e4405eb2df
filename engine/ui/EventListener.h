#pragma once
// EventListener: slots for the touch notifications of one object, for code that wires a cell or
// a button without a component of its own (EventListener::Get(obj)->onClick = {this, &X::OnCell}).
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Callbacks.h"

namespace eng::ui {

class EventListener : public Component {
public:
    Slot<GameObject*> onClick;
    Slot<GameObject*, bool> onPress;
    Slot<GameObject*, bool> onSelect;
    Slot<GameObject*> onDragStart;
    Slot<GameObject*, Vec2> onDrag;
    Slot<GameObject*> onDragEnd;
    // (this object, the object dropped on it)
    Slot<GameObject*, GameObject*> onDrop;
    Slot<GameObject*, KeyCode> onKey;
    // Free value for the wiring code.
    std::any parameter;

    // The object's listener, added when it has none.
    static EventListener* Get(GameObject* object);

    void OnMessage(std::string_view name, const std::any& arg) override;
};

} // namespace eng::ui
