#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace eng::ui {
namespace {

GameObject* RootOf(GameObject* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

// The roots to search: the selected object's window, or every root when nothing shown is
// selected (the selection stays on a field whose window was closed or hidden).
std::vector<GameObject*> Scope() {
    GameObject* selected = EventSystem::selectedObject();
    if (selected && selected->activeInHierarchy()) return {RootOf(selected)};
    return World::Current().RootObjects();
}

template <class T>
std::vector<T*> ActiveIn(const std::vector<GameObject*>& roots) {
    std::vector<T*> out;
    for (GameObject* root : roots) {
        if (!root->activeInHierarchy()) continue;
        for (T* c : root->GetComponentsInChildren<T>(false))
            if (c->enabled()) out.push_back(c);
    }
    return out;
}

} // namespace

bool KeyboardFocus::MoveFocus(bool backward) {
    std::vector<InputField*> fields = ActiveIn<InputField>(Scope());
    // A window without fields (its button was pressed last) leaves Tab to the fields on screen.
    if (fields.empty()) fields = ActiveIn<InputField>(World::Current().RootObjects());
    if (fields.empty()) return false;
    // Screen points count y up from the bottom: the top row first, then left to right.
    std::stable_sort(fields.begin(), fields.end(), [](InputField* a, InputField* b) {
        const Vec2 pa = EventSystem::ScreenPointOf(*a->gameObject());
        const Vec2 pb = EventSystem::ScreenPointOf(*b->gameObject());
        if (pa.y != pb.y) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    GameObject* selected = EventSystem::selectedObject();
    auto at = std::find_if(fields.begin(), fields.end(), [selected](InputField* f) { return f->gameObject() == selected; });
    const auto n = static_cast<std::ptrdiff_t>(fields.size());
    std::ptrdiff_t next = 0;
    if (at != fields.end()) next = ((at - fields.begin()) + (backward ? n - 1 : 1)) % n;
    else if (backward) next = n - 1;
    InputField* field = fields[static_cast<size_t>(next)];
    EventSystem::Select(field->gameObject());
    // Reached by the keyboard, a field offers its whole text to be typed over.
    field->SelectAll();
    return true;
}

bool KeyboardFocus::PressDefaultButton() {
    for (Button* b : ActiveIn<Button>(Scope())) {
        if (!b->isDefault || !b->isEnabled()) continue;
        // The click would select the button; the typing stays in the field it came from.
        GameObject* selected = EventSystem::selectedObject();
        Ref<GameObject> field = selected ? selected->Self() : Ref<GameObject>();
        EventSystem::ClickObject(b->gameObject());
        if (field && field->activeInHierarchy() && field->GetComponent<InputField>()) EventSystem::Select(field.Get());
        return true;
    }
    return false;
}

void KeyboardFocus::SetDefaultButtons(GameObject& root, std::initializer_list<std::string_view> paths) {
    for (std::string_view path : paths)
        if (Ref<Button> b = ComponentAt<Button>(&root, path)) b->isDefault = true;
}

} // namespace eng::ui
