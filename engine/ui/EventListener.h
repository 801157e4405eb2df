#pragma once
// EventListener: plain function slots for the touch notifications of one object, for code that
// wires a cell or a button without a component of its own (EventListener::Get(obj)->onClick = ...).
#include <any>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace eng::ui {

class EventListener : public Component {
public:
    std::function<void(GameObject*)> onClick;
    std::function<void(GameObject*, bool)> onPress;
    std::function<void(GameObject*, bool)> onSelect;
    std::function<void(GameObject*)> onDragStart;
    std::function<void(GameObject*, Vec2)> onDrag;
    std::function<void(GameObject*)> onDragEnd;
    // (this object, the object dropped on it)
    std::function<void(GameObject*, GameObject*)> onDrop;
    std::function<void(GameObject*, KeyCode)> onKey;
    // Free value for the wiring code.
    std::any parameter;

    // The object's listener, added when it has none.
    static EventListener* Get(GameObject* object);

    void OnMessage(std::string_view name, const std::any& arg) override;
};

} // namespace eng::ui
