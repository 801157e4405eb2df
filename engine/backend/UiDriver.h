#pragma once
// UiDriver: the TestDriver with hands on the widget layer. It touches objects by path (a click
// reaches the object itself, whatever covers it; ClickAt goes through the depth-ordered hit
// test), types into input fields, presses keys, and reads what the screen shows: a label's
// text, an object's active flag, a sprite's name and fill, and the whole widget tree as text.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/backend/TestDriver.h"
#include "engine/input/Input.h"
#include "engine/render/Overlay.h"

namespace eng {

class UiDriver : public TestDriver {
public:
    explicit UiDriver(float frameDelta = 1.0f / 60.0f);
    ~UiDriver();

    // False (with a warning in the log) when the object is missing or not active in the
    // hierarchy.
    bool Click(std::string_view path);
    bool Press(std::string_view path);
    bool Release(std::string_view path);
    // Press, move by delta screen pixels in steps, release over whatever lies there.
    bool Drag(std::string_view path, Vec2 delta, int steps = 4);
    // Selects the input field at path and types the text at its end ("\b" deletes, "\n" submits).
    bool Type(std::string_view path, const std::string& text);
    // A touch at a screen point (pixels from the lower-left corner) through the hit test.
    void ClickAt(Vec2 screenPoint);
    // The mouse's button down and up at a screen point, as the window hands them on: the touch
    // through the hit test and the finger the world reads.
    void MouseDown(Vec2 screenPoint);
    void MouseUp(Vec2 screenPoint);
    // The key goes down in the next frame.
    void PressKey(KeyCode key);

    // "" when missing or not a label.
    std::string LabelText(std::string_view path) const;
    // Own active flag; false when missing.
    bool IsActive(std::string_view path) const;
    bool IsActiveInHierarchy(std::string_view path) const;
    std::string SpriteName(std::string_view path) const;
    // -1 when missing or not a sprite.
    float SpriteFill(std::string_view path) const;

    // One line per object, depth first over the roots: path, active flag (1/0), widget kind
    // ("-" without a widget), then the label's text or the sprite's name; tab-separated. A camera
    // without a widget reads "Camera" and its image effects, each on or off. An object of the 3D
    // world without a widget reads what it is and its world position ("x y z", to the hundredth),
    // so a dump shows where things stand and move: "Model" (an animator) with its base layer's
    // state ("-" before any) before the position, "Body" (a collider), "Effect" (a particle system).
    std::string DumpTree() const;
    // What the overlay pass draws now.
    OverlayPass Overlay() const { return OverlayPass::Run(); }
};

// The widget tree dump (UiDriver::DumpTree) of the current world.
std::string DumpWidgetTree();
// Writes it to a file; false when the file cannot be written.
bool WriteWidgetTreeDump(const std::filesystem::path& file);

} // namespace eng
