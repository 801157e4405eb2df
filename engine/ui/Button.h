#pragma once
// Button: runs its click handler list when its object is clicked. One handler often serves many
// buttons; it asks Button::current (or EventSystem::lastTouchedObject) which one it was.
// A disabled button ignores clicks and shows its disabled look.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"

namespace eng::ui {

class Sprite;

class Button : public Component {
public:
    CallbackList onClick;
    // The window's default button: Return presses it (see KeyboardFocus).
    bool isDefault = false;

    bool isEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool on);

    // Sprite names for the states (empty: keep the sprite as it is); applied to the sprite on the
    // tween target (this object unless set).
    std::string normalSprite, pressedSprite, disabledSprite;
    Ref<GameObject> tweenTarget;

    bool isPressed() const { return pressed_; }

    // The button whose handlers are running; nullptr outside them.
    static Button* current();

    void OnMessage(std::string_view name, const std::any& arg) override;

private:
    void ApplyState();
    Sprite* TargetSprite() const;
    bool isEnabled_ = true;
    bool pressed_ = false;
};

} // namespace eng::ui
