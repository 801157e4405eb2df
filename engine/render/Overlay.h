#pragma once
// The immediate-mode overlay pass, drawn above everything (the 2D windows included). A component
// that draws there derives from OverlayDrawer; each pass calls OnOverlay on every enabled drawer
// in the order they were enabled, and records the draw commands so that tests can read what the
// screen shows on top.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace eng {

struct OverlayCommand {
    enum class Kind { Texture, Label, Window } kind = Kind::Texture;
    Rect rect;
    Color color = Color::White();
    std::shared_ptr<Texture2D> texture;
    std::string text;
    const Component* source = nullptr;
};

class OverlayPass {
public:
    // Colour applied to the commands that follow (the pass starts white).
    void SetColor(Color c) { color_ = c; }
    Color color() const { return color_; }
    void DrawTexture(Rect r, std::shared_ptr<Texture2D> texture);
    void Label(Rect r, std::string text);
    // A window at r with its content; returns the rectangle where it now stands (drag handles
    // move it on real backends; headless it stays).
    Rect Window(Rect r, std::string content);
    const std::vector<OverlayCommand>& commands() const { return commands_; }

    // Runs one pass over every enabled drawer.
    static OverlayPass Run();

private:
    friend class OverlayDrawer;
    // One command in the pass's current colour, from the drawer being run.
    void Add(OverlayCommand::Kind kind, Rect r, std::shared_ptr<Texture2D> texture, std::string text);
    Color color_ = Color::White();
    const Component* current_ = nullptr;
    std::vector<OverlayCommand> commands_;
};

class OverlayDrawer : public Component {
public:
    virtual void OnOverlay(OverlayPass& pass) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
