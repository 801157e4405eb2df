/*
 * Keeps the raw value clamped to 0..1 and snaps it to the steps on reading, so drawing, comparing
 * and callbacks all see the snapped value. SetValue redraws through ForceUpdate before it runs
 * onChange, and a slider feeds touch positions into the same SetValue.
 */
#include "engine/ui/ProgressBar.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {
namespace {
Ref<ProgressBar>& Current() {
    static Ref<ProgressBar> c;
    return c;
}
bool Horizontal(BarDirection d) { return d == BarDirection::LeftToRight || d == BarDirection::RightToLeft; }
} // namespace

ProgressBar* ProgressBar::current() { return Current().Get(); }

float ProgressBar::value() const {
    // With 5 steps there are 4 intervals: 0.3 becomes round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        return std::round(value_ * steps) / steps;
    }
    return value_;
}

void ProgressBar::SetValue(float v, bool notify) {
    float before = value();
    value_ = Mathf::Clamp01(v);
    ForceUpdate();
    // Snapped values are compared, so with 5 steps a move from 0.3 to 0.35 stays at 0.25 and runs
    // no callback.
    if (notify && value() != before) {
        // current() names the bar whose onChange is running. The previous one is put back because
        // a callback may set another bar's value.
        Ref<ProgressBar> previous = Current();
        Current() = Ref<ProgressBar>(this);
        onChange.Execute();
        Current() = previous;
    }
}

void ProgressBar::ForceUpdate() {
    float v = value();
    Widget* fg = foregroundWidget.Get();
    if (auto* s = dynamic_cast<Sprite*>(fg); s && s->type() == SpriteType::Filled) {
        s->SetFillAmount(v);
        s->SetInvert(fillDirection == BarDirection::RightToLeft || fillDirection == BarDirection::TopToBottom);
    } else if (fg) {
        bool h = Horizontal(fillDirection);
        // Measured once, since the foreground is resized below: measuring it again at half value
        // would take the half as the full size.
        if (fullSize_ < 0) {
            Widget* bg = backgroundWidget.Get();
            fullSize_ = bg ? (h ? bg->width() : bg->height()) : (h ? fg->width() : fg->height());
        }
        int size = static_cast<int>(std::lround(fullSize_ * v));
        if (h) fg->SetWidth(size);
        else fg->SetHeight(size);
    }
    if (GameObject* t = thumb.Get()) {
        Widget* ref = backgroundWidget ? backgroundWidget.Get() : fg;
        if (ref) {
            Rect r = ref->localRect();
            Vec3 p = t->transform().localPosition();
            // The thumb gets a position in the reference widget's parent space, so both need the
            // same parent. With r.x = -100, width 200 and base 0, a value of 0.25 puts it at -50,
            // or at 50 from right to left.
            Vec3 base = ref->transform().localPosition();
            switch (fillDirection) {
            case BarDirection::LeftToRight: p.x = base.x + r.x + r.width * v; break;
            case BarDirection::RightToLeft: p.x = base.x + r.x + r.width * (1 - v); break;
            case BarDirection::BottomToTop: p.y = base.y + r.y + r.height * v; break;
            case BarDirection::TopToBottom: p.y = base.y + r.y + r.height * (1 - v); break;
            }
            t->transform().SetLocalPosition(p);
        }
    }
}

void Slider::OnMessage(std::string_view name, const std::any& arg) {
    if (!isActiveAndEnabled()) return;
    if (name == "OnPress") {
        if (const bool* b = std::any_cast<bool>(&arg); b && *b) SetFromScreen();
    } else if (name == "OnDrag") {
        SetFromScreen();
    }
}

void Slider::SetFromScreen() {
    Widget* ref = backgroundWidget ? backgroundWidget.Get() : foregroundWidget.Get();
    if (!ref) return;
    Rect r = ref->worldRect();
    Vec3 p = EventSystem::lastWorldPosition();
    float v = 0;
    switch (fillDirection) {
    case BarDirection::LeftToRight: v = (p.x - r.x) / r.width; break;
    case BarDirection::RightToLeft: v = 1 - (p.x - r.x) / r.width; break;
    case BarDirection::BottomToTop: v = (p.y - r.y) / r.height; break;
    case BarDirection::TopToBottom: v = 1 - (p.y - r.y) / r.height; break;
    }
    // A touch beyond either end gives a share outside 0..1, which SetValue clamps.
    SetValue(v);
}

} // namespace eng::ui
