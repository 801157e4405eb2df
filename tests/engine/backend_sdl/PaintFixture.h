#pragma once
// A 1280 x 720 screen (what the game renders at on a 1920 x 1080 display) with a fresh world,
// and readers of the painted frame: where a widget stands on it (through the event system's
// mapping, the one the hit test uses) and how many of its pixels differ from the background.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"

namespace eng::sdl::test {

inline constexpr Rgba kBackground{0, 0, 0, 255};

// The widget's rectangle in frame pixels (top-left origin).
inline PixelRect BoxOf(const GameObject* o) {
    const auto* w = o->GetComponent<ui::Widget>();
    if (!w) return {};
    Rect r = w->worldRect();
    Vec2 lo = ui::EventSystem::WorldToScreen({r.x, r.y, 0});
    Vec2 hi = ui::EventSystem::WorldToScreen({r.x + r.width, r.y + r.height, 0});
    const float h = 720.0f;
    return PixelRect::Cover(lo.x, h - hi.y, hi.x - lo.x, hi.y - lo.y);
}
inline PixelRect Grow(PixelRect r, int by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

inline int CountWhere(const Canvas& c, PixelRect r, const std::function<bool(Rgba)>& pred) {
    r = r.Intersect({0, 0, c.width(), c.height()});
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) n += pred(c.At(x, y)) ? 1 : 0;
    return n;
}
inline int Ink(const Canvas& c, PixelRect r) {
    return CountWhere(c, r, [](Rgba p) { return !(p == kBackground); });
}
// Ink anywhere outside every one of the rectangles.
inline int InkOutside(const Canvas& c, const std::vector<PixelRect>& boxes) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            bool inside = false;
            for (const PixelRect& b : boxes)
                inside = inside || (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height);
            if (!inside && !(c.At(x, y) == kBackground)) ++n;
        }
    return n;
}
inline Rgba Centre(const Canvas& c, PixelRect r) { return c.At(r.x + r.width / 2, r.y + r.height / 2); }

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Reset();
        Device::SetResolution(1280, 720, true);
        ui::EventSystem::Reset();
        Input::Reset();
    }
    void TearDown() override {
        ui::EventSystem::Reset();
        Input::Reset();
        Device::Reset();
    }

    UiDriver driver;
};

} // namespace eng::sdl::test
