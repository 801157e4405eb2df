/*
 * Lets a test act on widgets by path or screen point and read them back, and writes the object
 * tree as text. Actions by path look the object up through TestDriver::Find, require it to be
 * active in the hierarchy and hand it to the event system, past the hit test; actions by point go
 * to the event system as pointer events. The readers use the same lookup but accept inactive
 * objects. The dump walks the current world's roots and needs no driver.
 */
#include "engine/backend/UiDriver.h"

#include <cmath>
#include <cstdio>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace eng {
namespace {

// Keeps a multi-line text on its object's single line and its tabs from being read as column
// breaks.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

// The world position, to the hundredth ("-0.00" reads "0.00").
std::string Position(const GameObject& o) {
    const Vec3 p = o.transform().position();
    auto part = [](float v) {
        char b[32];
        // Values that would round to zero are replaced first, so -0.004 prints as 0.00 while
        // -0.006 prints as -0.01.
        std::snprintf(b, sizeof b, "%.2f", std::fabs(v) < 0.005f ? 0.0f : v);
        return std::string(b);
    };
    return part(p.x) + ' ' + part(p.y) + ' ' + part(p.z);
}

// Writes one line and then recurses into the children with this object's path as prefix. The first
// kind that matches decides the line: an object with both an animator and a collider reads
// "Model", and a widget goes before everything else. The flag is the object's own, so a child
// under an inactive parent can still show 1.
void DumpObject(const GameObject* o, const std::string& parentPath, std::string& out) {
    std::string path = parentPath.empty() ? o->name() : parentPath + "/" + o->name();
    out += path;
    out += o->activeSelf() ? "\t1\t" : "\t0\t";
    if (const auto* w = o->GetComponent<ui::Widget>()) {
        out += w->kind();
        std::string d = w->describe();
        if (!d.empty()) {
            out += '\t';
            out += Escape(d);
        }
    } else if (o->GetComponent<Camera>()) {
        // A camera shows its image effects, so a dump tells which switches reached it.
        out += "Camera";
        std::string effects;
        for (const ImageEffect* e : o->GetComponents<ImageEffect>())
            effects += std::string(effects.empty() ? "" : " ") + e->effectName() + (e->enabled() ? " on" : " off");
        if (!effects.empty()) out += '\t' + effects;
    } else if (const auto* animator = o->GetComponent<Animator>()) {
        const std::string state = animator->currentState();
        // The "-" for an empty state keeps the position in the same column.
        out += "Model\t" + (state.empty() ? std::string("-") : Escape(state)) + '\t' + Position(*o);
    } else if (o->GetComponent<Collider>()) {
        out += "Body\t" + Position(*o);
    } else if (o->GetComponent<ParticleSystem>()) {
        out += "Effect\t" + Position(*o);
    } else {
        // An object of none of these kinds still gets its line, so its children's paths have a
        // visible parent.
        out += '-';
    }
    out += '\n';
    for (int i = 0; i < o->ChildCount(); ++i) DumpObject(o->GetChild(i), path, out);
}

} // namespace

std::string DumpWidgetTree() {
    std::string out;
    for (GameObject* root : World::Current().RootObjects()) DumpObject(root, "", out);
    return out;
}

bool WriteWidgetTreeDump(const std::filesystem::path& file) {
    // Another program waits for the file to read it: it is written under a temporary name in the
    // same folder and renamed into place, so it appears whole or not at all.
    const std::string dump = DumpWidgetTree();
    std::string error;
    // The span only views the bytes of dump, which stays alive through the call.
    if (Files::WriteReplacing(file, std::span(reinterpret_cast<const uint8_t*>(dump.data()), dump.size()), &error)) return true;
    Log::Warning("widget tree dump: " + error);
    return false;
}

// The base constructor has already made the world fresh when these resets run.
UiDriver::UiDriver(float frameDelta) : TestDriver(frameDelta) {
    ui::EventSystem::Reset();
    Input::Reset();
}

// Runs before the base destructor, so the event system and input are reset while the test's world
// still stands.
UiDriver::~UiDriver() {
    ui::EventSystem::Reset();
    Input::Reset();
}

namespace {
// Find also returns inactive objects, which is why the warning can tell a missing object from an
// inactive one. Null means that nothing may be sent.
GameObject* Touchable(const TestDriver& d, std::string_view path) {
    Ref<GameObject> o = d.Find(path);
    if (!o || !o->activeInHierarchy()) {
        Log::Warning("cannot touch " + std::string(path) + (o ? ": not active" : ": no such object"));
        return nullptr;
    }
    return o.Get();
}
} // namespace

// The result tells whether the object could be touched, not whether anything reacted to the click.
bool UiDriver::Click(std::string_view path) {
    GameObject* o = Touchable(*this, path);
    if (o) ui::EventSystem::ClickObject(o);
    return o != nullptr;
}

bool UiDriver::Press(std::string_view path) {
    GameObject* o = Touchable(*this, path);
    if (o) ui::EventSystem::PressObject(o);
    return o != nullptr;
}

bool UiDriver::Release(std::string_view path) {
    GameObject* o = Touchable(*this, path);
    if (o) ui::EventSystem::ReleaseObject(o);
    return o != nullptr;
}

bool UiDriver::Drag(std::string_view path, Vec2 delta, int steps) {
    GameObject* o = Touchable(*this, path);
    if (o) ui::EventSystem::DragObject(o, delta, steps);
    return o != nullptr;
}

// Also false, but without a warning, when the object is touchable and has no input field; it is
// then not clicked either.
bool UiDriver::Type(std::string_view path, const std::string& text) {
    GameObject* o = Touchable(*this, path);
    if (!o) return false;
    auto* field = o->GetComponent<ui::InputField>();
    if (!field) return false;
    // Selects the field as a user's touch would, before any text goes in.
    ui::EventSystem::ClickObject(o);
    // The click put the caret in the middle of the field; the driver types at the end.
    field->MoveCaret(static_cast<int>(field->value().size()));
    field->Type(text);
    return true;
}

void UiDriver::ClickAt(Vec2 screenPoint) { ui::EventSystem::Click(screenPoint); }
// Down and up use the same pointer number, 0, so the event system can pair them as one touch.
void UiDriver::MouseDown(Vec2 screenPoint) { ui::EventSystem::PointerDown(0, screenPoint); }
void UiDriver::MouseUp(Vec2 screenPoint) { ui::EventSystem::PointerUp(0, screenPoint); }

// The key goes both to the input state and to the event system, which are separate receivers.
void UiDriver::PressKey(KeyCode key) {
    Input::PressKey(key);
    ui::EventSystem::Key(key);
}

// A label with empty text gives the same result as a missing one.
std::string UiDriver::LabelText(std::string_view path) const {
    Ref<GameObject> o = Find(path);
    if (!o) return {};
    auto* l = o->GetComponent<ui::Label>();
    return l ? l->text() : std::string();
}

// Reads only the object's own flag: under an inactive parent this can be true while
// IsActiveInHierarchy is false.
bool UiDriver::IsActive(std::string_view path) const {
    Ref<GameObject> o = Find(path);
    return o && o->activeSelf();
}

bool UiDriver::IsActiveInHierarchy(std::string_view path) const {
    Ref<GameObject> o = Find(path);
    return o && o->activeInHierarchy();
}

std::string UiDriver::SpriteName(std::string_view path) const {
    Ref<GameObject> o = Find(path);
    if (!o) return {};
    auto* s = o->GetComponent<ui::Sprite>();
    return s ? s->spriteName() : std::string();
}

// The -1 sets a missing sprite apart from one whose fill is 0.
float UiDriver::SpriteFill(std::string_view path) const {
    Ref<GameObject> o = Find(path);
    if (!o) return -1.0f;
    auto* s = o->GetComponent<ui::Sprite>();
    return s ? s->fillAmount() : -1.0f;
}

std::string UiDriver::DumpTree() const { return DumpWidgetTree(); }

} // namespace eng
