#pragma once
// A compact builder for window templates and scene contents:
//
//   eng::ui::RegisterTemplate("TipPanel", [](eng::ui::Node& root) {
//       root.Panel(20).Widget(1280, 720);
//       root.Child("Bg").Sprite("tip_bg").Size(600, 300);
//       root.Child("Text").Label("", 24).Size(560, 200);
//       root.Child("ButtonOK").Pos(0, -110).Sprite("btn").Size(160, 60).Button()
//           .Child("Label").Label("OK");
//       root.Add<TipPanel>();   // the window's own component, after its children exist
//   });
//   eng::Ref<eng::GameObject> tip = eng::Templates::Instantiate("TipPanel");
//
// Every call returns the node so that calls chain; Child returns the new child's node.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/res/Atlas.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Node {
public:
    explicit Node(GameObject* object) : go_(object) {}
    GameObject* go() const { return go_; }
    Ref<GameObject> ref() const { return go_ ? go_->Self() : Ref<GameObject>(); }

    // A new child object (active) and its node.
    Node Child(std::string name);

    Node& Active(bool on);
    Node& Pos(float x, float y, float z = 0);
    // Keeps the object at a side of the screen (ScreenAnchor), offset in virtual pixels.
    Node& Anchor(Vec2 side, Vec2 offset);
    Node& Scale(float s);
    Node& Scale(Vec3 s);
    Node& Euler(Vec3 degrees);
    Node& Layer(int layer);
    Node& Tag(std::string tag);

    // A plain widget (a touch area or a layout rectangle) unless the object has one.
    Node& Widget(int w, int h, int depth = 0);
    Node& Panel(int depth, int startingRenderQueue = 3000);
    Node& Clip(Vec2 center, Vec2 size);
    Node& Label(std::string text, int fontSize = 20);
    // An outline round the label of this node, so its text reads on any background.
    Node& Outline(eng::Color c = eng::Color::Black());
    Node& Sprite(std::string spriteName, std::shared_ptr<Atlas> atlas = nullptr);
    Node& Texture(int w, int h);

    // Properties of the object's widget (added as a plain widget when there is none).
    Node& Size(int w, int h);
    Node& Depth(int d);
    Node& Color(eng::Color c);
    Node& Alpha(float a);
    Node& Pivot(ui::Pivot p);
    // The widget takes touches.
    Node& Touchable(bool on = true);

    // A button (the widget takes touches); the handler is optional.
    Node& Button(Callback onClick = {});
    Node& Toggle(int group = 0, bool startsActive = false);
    // An input field showing its text on the object's label (added when missing).
    Node& Input(std::string defaultText = "", int characterLimit = 0);
    // A bar; the foreground is the child "Foreground" when present.
    Node& Progress(float value);
    Node& Slider(float value);
    Node& Grid(float cellWidth, float cellHeight, int maxPerLine = 0,
               Arrangement arrangement = Arrangement::Horizontal);
    Node& Table(int columns, Vec2 padding = {});

    template <class T, class... Args>
    T* Add(Args&&... args) {
        return go_->AddComponent<T>(std::forward<Args>(args)...);
    }
    template <class T>
    T* Get() const {
        return go_->GetComponent<T>();
    }
    // Runs f on this node (to configure inline without breaking a chain).
    Node& With(const std::function<void(Node&)>& f) {
        f(*this);
        return *this;
    }

private:
    ui::Widget* EnsureWidget();
    GameObject* go_;
};

} // namespace eng::ui

namespace eng::ui {

// Registers a window template (eng::Templates) whose builder works on the root's node.
void RegisterTemplate(std::string name, std::function<void(Node& root)> builder);

} // namespace eng::ui
