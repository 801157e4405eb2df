#pragma once
// ProgressBar: a value from 0 to 1 shown by its foreground widget (a filled sprite's fill amount,
// otherwise the foreground's width or height as a share of the background's). A slider is a
// bar that the player sets by pressing or dragging on it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"

namespace eng::ui {

class Widget;

enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class ProgressBar : public Component {
public:
    Ref<Widget> foregroundWidget;
    Ref<Widget> backgroundWidget;
    Ref<GameObject> thumb;
    BarDirection fillDirection = BarDirection::LeftToRight;
    // Steps the value snaps to (0 or 1: continuous).
    int numberOfSteps = 0;
    CallbackList onChange;

    float value() const;
    // Clamped to [0, 1] and snapped to the steps; onChange when it changed.
    void SetValue(float v, bool notify = true);
    // Re-applies the value to the foreground and the thumb.
    void ForceUpdate();

    static ProgressBar* current();

protected:
    void Start() override { ForceUpdate(); }

private:
    float value_ = 1.0f;
    int fullSize_ = -1; // foreground size at value 1, taken at the first update
};

class Slider : public ProgressBar {
public:
    void OnMessage(std::string_view name, const std::any& arg) override;

private:
    void SetFromScreen();
};

} // namespace eng::ui
