#pragma once
// Widget: the base of everything the 2D layer draws (label, sprite, texture) and a plain
// rectangle in its own right. Positions are in the UI's virtual pixels (see EventSystem for the
// mapping from screen pixels); rotation is ignored by the layout and the hit test.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class Panel;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// Pivot as a fraction of the size: (0, 0) bottom left, (1, 1) top right.
Vec2 PivotOffset(Pivot p);

// World position and scale of an object through its parents, rotations ignored.
void UiWorldPlacement(const Transform& t, Vec3& position, Vec3& scale);

class Widget : public Component {
public:
    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // Own alpha times the alpha of every panel above.
    float finalAlpha() const;

    int width() const { return width_; }
    int height() const { return height_; }
    virtual void SetWidth(int w) { width_ = w < 2 ? 2 : w; }
    virtual void SetHeight(int h) { height_ = h < 2 ? 2 : h; }
    void SetSize(int w, int h) { SetWidth(w); SetHeight(h); }
    Vec2 localSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    Pivot pivot() const { return pivot_; }
    void SetPivot(Pivot p) { pivot_ = p; }

    // Takes part in the hit test (buttons, toggles, inputs, drag areas).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Drawn: active in the hierarchy, enabled and not fully transparent.
    bool isVisible() const;
    // The nearest panel on this object or above; nullptr when there is none.
    Panel* panel() const;

    // Rectangle in the object's local space (pivot applied): x, y of the lower-left corner.
    Rect localRect() const;
    // Axis-aligned rectangle in world space: positions and scales of the parents applied,
    // rotations ignored (the 2D layer does not rotate its containers).
    Rect worldRect() const;
    // The same from a known world position and scale of this object.
    Rect worldRectAt(Vec3 position, Vec3 scale) const;

    // The widget kind for the tree dump ("Widget", "Label", "Sprite", ...).
    virtual const char* kind() const { return "Widget"; }
    // What the tree dump shows after the kind (a label's text, a sprite's name).
    virtual std::string describe() const { return {}; }

    // Grows or shrinks to fit the content (a sprite's source size); a plain widget keeps its size.
    virtual void MakePixelPerfect() {}

protected:
    int depth_ = 0;
    Color color_ = Color::White();
    int width_ = 100;
    int height_ = 100;
    Pivot pivot_ = Pivot::Center;
    bool raycastTarget_ = false;
};

} // namespace eng::ui
