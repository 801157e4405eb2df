/*
 * Sends both taps and index(value) through select, which walks all children and sets the look of
 * each, so no earlier choice has to be undone separately. TabAt guards the methods that take a
 * position.
 */
#include "src/main/cells/Tabs.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Label.h"

namespace Devozaz {
namespace {

constexpr eng::Color SelectedColor = eng::Color::FromBytes(228, 232, 179);
constexpr eng::Color NormalColor = eng::Color::FromBytes(229, 204, 106);

void Show(eng::GameObject& tab, const char* part, bool on) {
    if (eng::GameObject* o = tab.FindChild(part)) o->SetActive(on);
}

} // namespace

// Only the children present at this moment get a tap handler; a tab added later needs its own.
void Tabs::Start() {
    for (int i = 0; i < gameObject()->ChildCount(); ++i)
        eng::ui::EventListener::Get(gameObject()->GetChild(i))->onClick = eng::ui::Slot<eng::GameObject*>(this, &Tabs::select);
}

void Tabs::select(eng::GameObject* go) {
    if (!go) return;
    const std::string chosen = go->name();
    for (int i = 0; i < gameObject()->ChildCount(); ++i) {
        eng::GameObject* tab = gameObject()->GetChild(i);
        const bool on = tab->name() == chosen;
        Show(*tab, "front", on);
        Show(*tab, "bg", !on);
        if (eng::GameObject* label = tab->FindChild("Label"))
            if (auto* l = label->GetComponent<eng::ui::Label>()) l->SetColor(on ? SelectedColor : NormalColor);
        // Runs inside the loop, so the tabs after the chosen one still have their old look while
        // the callback works.
        if (on && CallBack_onClick) CallBack_onClick(tab);
    }
}

eng::GameObject* Tabs::TabAt(int32_t i, const char* what) const {
    if (i >= 0 && i < gameObject()->ChildCount()) return gameObject()->GetChild(i);
    eng::Log::Warning(std::string("Tabs ") + gameObject()->name() + ": " + what + " " + std::to_string(i) +
                      " is no tab of " + std::to_string(gameObject()->ChildCount()));
    return nullptr;
}

void Tabs::index(int32_t value) {
    eng::GameObject* tab = TabAt(value, "index");
    if (!tab) return;
    // Stored before select, so a callback that reads index() already gets the new position.
    _index = value;
    select(tab);
}

void Tabs::disableIndex(int32_t va, bool sta) {
    eng::GameObject* tab = TabAt(va, "disableIndex");
    if (!tab) return;
    tab->SetActive(sta);
    int k = 0;
    for (int i = 0; i < gameObject()->ChildCount(); ++i) {
        eng::GameObject* t = gameObject()->GetChild(i);
        if (!t->activeSelf()) continue;
        // Hidden tabs take no place: with gap 170 and the second of three tabs hidden, the other
        // two stand at 0 and 170.
        t->transform().SetLocalPosition({static_cast<float>(k++) * gap, 0, 0});
    }
}

} // namespace Devozaz
