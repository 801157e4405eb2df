#pragma once
// Panel: groups the widgets below it. Its depth orders whole groups (a higher depth draws and
// takes touches above a lower one, whatever the widgets' own depths); its alpha fades the group;
// its starting render queue is where the group's draw calls begin; an optional clip region hides
// (and makes untouchable) whatever lies outside it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

enum class Clipping { None, SoftClip, ConstrainButDontClip };

class Panel : public Component {
public:
    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    // Own alpha times the alpha of the panels above.
    float finalAlpha() const;
    int startingRenderQueue() const { return startingRenderQueue_; }
    void SetStartingRenderQueue(int q) { startingRenderQueue_ = q; }

    Clipping clipping() const { return clipping_; }
    void SetClipping(Clipping c) { clipping_ = c; }
    // Centre and size of the clip region in the panel's local space, before the offset.
    Rect baseClipRegion() const { return baseClipRegion_; }
    void SetBaseClipRegion(Vec2 center, Vec2 size) {
        baseClipRegion_ = {center.x, center.y, size.x, size.y};
    }
    Vec2 clipOffset() const { return clipOffset_; }
    void SetClipOffset(Vec2 o) { clipOffset_ = o; }
    // Size of the visible area: the clip region's size, or the screen in virtual pixels.
    Vec2 GetViewSize() const;
    // The clip region as a world rectangle (lower-left corner and size); the screen when none.
    Rect worldClipRect() const;

    // Whether a world point lies inside this panel's clip region and those of the panels above.
    bool IsVisible(Vec3 worldPoint) const;
    // The panel above this one, or nullptr.
    Panel* parentPanel() const;

private:
    int depth_ = 0;
    float alpha_ = 1.0f;
    int startingRenderQueue_ = 3000;
    Clipping clipping_ = Clipping::None;
    Rect baseClipRegion_{0, 0, 300, 200}; // x, y: centre
    Vec2 clipOffset_{};
};

} // namespace eng::ui
