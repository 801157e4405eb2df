#pragma once
// Toggle: a check box, or one option of a numbered group (group > 0) of which at most one is on.
// A click turns a grouped toggle on (or off again when the group may be empty) and flips an
// ungrouped one. The check mark widget's alpha follows the value.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"

namespace eng::ui {

class Widget;

class Toggle : public Component {
public:
    int group = 0;
    // The value the toggle wakes with.
    bool startsActive = false;
    // In a group: a click on the toggle that is on turns it off.
    bool optionCanBeNone = false;
    Ref<Widget> activeSprite;
    CallbackList onChange;

    bool value() const { return value_; }
    // Sets the value; other toggles of the group go off first. Notifies onChange when it changed.
    void Set(bool state, bool notify = true);

    // The toggle whose onChange handlers are running.
    static Toggle* current();
    // The toggle of the group that is on; nullptr when none.
    static Toggle* GetActiveToggle(int group);

    void OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Apply();
    bool value_ = false;
    bool awake_ = false;
};

} // namespace eng::ui
