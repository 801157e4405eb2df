/*
 * Turns chained calls on a node into components and settings on the GameObject it wraps. A node
 * holds just a raw pointer, so whatever a chain builds lives in the object, which must outlive the
 * node's use. Calls take effect at once and in order: size, color and touch settings go to the
 * widget found at that moment, or to a plain one added on the spot, so Sprite, Label or Texture
 * belongs before them.
 */
#include "engine/ui/Builder.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"

namespace eng::ui {

// Returned by value, while the setters return a reference to the node they ran on. Store a chain
// that starts here as a Node, not a Node&, or the reference dangles once the statement ends.
Node Node::Child(std::string name) { return Node(GameObject::Create(std::move(name), go_->Self()).Get()); }

Node& Node::Active(bool on) {
    go_->SetActive(on);
    return *this;
}
Node& Node::Pos(float x, float y, float z) {
    go_->transform().SetLocalPosition({x, y, z});
    return *this;
}
Node& Node::Anchor(Vec2 side, Vec2 offset) {
    ScreenAnchor* a = go_->GetComponent<ScreenAnchor>();
    if (!a) a = go_->AddComponent<ScreenAnchor>();
    a->side = side;
    a->offset = offset;
    a->Apply();
    return *this;
}
Node& Node::Scale(float s) { return Scale(Vec3(s, s, s)); }
Node& Node::Scale(Vec3 s) {
    go_->transform().SetLocalScale(s);
    return *this;
}
Node& Node::Euler(Vec3 degrees) {
    go_->transform().SetLocalEulerAngles(degrees);
    return *this;
}
Node& Node::Layer(int layer) {
    go_->SetLayer(layer);
    return *this;
}
Node& Node::Tag(std::string tag) {
    go_->SetTag(std::move(tag));
    return *this;
}

ui::Widget* Node::EnsureWidget() {
    if (auto* w = go_->GetComponent<ui::Widget>()) return w;
    return go_->AddComponent<ui::Widget>();
}

// Writes the depth even when it is left out: Depth(5) followed by Widget(100, 50) ends at depth 0.
Node& Node::Widget(int w, int h, int depth) {
    auto* widget = EnsureWidget();
    widget->SetSize(w, h);
    widget->SetDepth(depth);
    return *this;
}
Node& Node::Panel(int depth, int startingRenderQueue) {
    auto* p = go_->GetComponent<ui::Panel>();
    if (!p) p = go_->AddComponent<ui::Panel>();
    p->SetDepth(depth);
    p->SetStartingRenderQueue(startingRenderQueue);
    return *this;
}
// Shares one panel with Panel(), so the two can be called in either order and neither resets what
// the other set.
Node& Node::Clip(Vec2 center, Vec2 size) {
    auto* p = go_->GetComponent<ui::Panel>();
    if (!p) p = go_->AddComponent<ui::Panel>();
    p->SetClipping(Clipping::SoftClip);
    p->SetBaseClipRegion(center, size);
    return *this;
}
Node& Node::Label(std::string text, int fontSize) {
    auto* l = go_->AddComponent<ui::Label>();
    l->SetFontSize(fontSize);
    l->SetText(std::move(text));
    return *this;
}
// Does nothing unless this same object already has a label, so it must follow Label in the chain.
Node& Node::Outline(eng::Color c) {
    if (auto* l = go_->GetComponent<ui::Label>()) {
        l->SetEffectStyle(LabelEffect::Outline);
        l->SetEffectColor(c);
    }
    return *this;
}
Node& Node::Sprite(std::string spriteName, std::shared_ptr<Atlas> atlas) {
    auto* s = go_->AddComponent<ui::Sprite>();
    s->SetAtlas(std::move(atlas));
    s->SetSpriteName(std::move(spriteName));
    return *this;
}
Node& Node::Texture(int w, int h) {
    auto* t = go_->AddComponent<ui::Texture>();
    t->SetSize(w, h);
    return *this;
}
Node& Node::Size(int w, int h) {
    EnsureWidget()->SetSize(w, h);
    return *this;
}
Node& Node::Depth(int d) {
    EnsureWidget()->SetDepth(d);
    return *this;
}
Node& Node::Color(eng::Color c) {
    EnsureWidget()->SetColor(c);
    return *this;
}
Node& Node::Alpha(float a) {
    EnsureWidget()->SetAlpha(a);
    return *this;
}
Node& Node::Pivot(ui::Pivot p) {
    EnsureWidget()->SetPivot(p);
    return *this;
}
Node& Node::Touchable(bool on) {
    EnsureWidget()->SetRaycastTarget(on);
    return *this;
}

Node& Node::Button(Callback onClick) {
    Touchable(true);
    auto* b = go_->GetComponent<ui::Button>();
    if (!b) b = go_->AddComponent<ui::Button>();
    // An empty callback is not added, so a plain Button() keeps the handlers already there, and a
    // second call with another handler adds to the list.
    if (onClick) b->onClick.Add(std::move(onClick));
    return *this;
}
Node& Node::Toggle(int group, bool startsActive) {
    Touchable(true);
    auto* t = go_->AddComponent<ui::Toggle>();
    t->group = group;
    t->Set(startsActive, false);
    return *this;
}
Node& Node::Input(std::string defaultText, int characterLimit) {
    Touchable(true);
    // The search includes children, so a child label must be built before Input is called;
    // otherwise a new label goes on this object.
    auto* l = go_->GetComponentInChildren<ui::Label>(true);
    if (!l) l = go_->AddComponent<ui::Label>();
    auto* in = go_->AddComponent<InputField>();
    in->label = Ref<ui::Label>(l);
    in->defaultText = std::move(defaultText);
    in->characterLimit = characterLimit;
    in->SetValue("", false);
    return *this;
}
namespace {
// Links a bar to its parts by looking them up once, during this call. The background widget and
// the children "Foreground" and "Thumb" must therefore exist first; a part not found is left
// unset. The value comes last, when the parts are linked.
template <class Bar>
void SetupBar(GameObject* go, float value) {
    auto* bar = go->AddComponent<Bar>();
    if (auto* bg = go->GetComponent<ui::Widget>()) bar->backgroundWidget = Ref<ui::Widget>(bg);
    if (GameObject* fg = go->FindChild("Foreground"))
        if (auto* w = fg->GetComponent<ui::Widget>()) bar->foregroundWidget = Ref<ui::Widget>(w);
    if (GameObject* th = go->FindChild("Thumb")) bar->thumb = th->Self();
    bar->SetValue(value, false);
}
} // namespace
Node& Node::Progress(float value) {
    SetupBar<ProgressBar>(go_, value);
    return *this;
}
Node& Node::Slider(float value) {
    // Also guarantees a widget for SetupBar to take as the background; Progress has one only if
    // the chain added it earlier.
    Touchable(true);
    SetupBar<ui::Slider>(go_, value);
    return *this;
}
Node& Node::Grid(float cellWidth, float cellHeight, int maxPerLine, Arrangement arrangement) {
    auto* g = go_->AddComponent<ui::Grid>();
    g->cellWidth = cellWidth;
    g->cellHeight = cellHeight;
    g->maxPerLine = maxPerLine;
    g->arrangement = arrangement;
    return *this;
}
Node& Node::Table(int columns, Vec2 padding) {
    auto* t = go_->AddComponent<ui::Table>();
    t->columns = columns;
    t->padding = padding;
    return *this;
}

} // namespace eng::ui

namespace eng::ui {

void RegisterTemplate(std::string name, std::function<void(Node& root)> builder) {
    Templates::Register(std::move(name), [builder = std::move(builder)](GameObject& root) {
        // A local of this wrapper: a builder that needs the node after it returns must copy it,
        // not keep the reference.
        Node node(&root);
        builder(node);
    });
}

} // namespace eng::ui
