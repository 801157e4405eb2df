#pragma once
// Tabs: makes the direct children of its object exclusive tab buttons. A chosen tab shows its
// "front" and the selected label colour, every other its "bg" and the normal colour; the optional
// callback reports the chosen tab. Tabs are told apart by their object names.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Callbacks.h"

namespace Devozaz {

class Tabs : public eng::Component {
public:
    eng::ui::Slot<eng::GameObject*> CallBack_onClick;
    float gap = 170.0f;
    int32_t _index = 0;

    // Selects the tab named like go; what a tap on a tab does.
    void select(eng::GameObject* go);
    int32_t index() const { return _index; }
    // Stores the value and selects the child at that position.
    void index(int32_t value);
    // Shows or hides the child at position va, then lays the shown tabs out gap apart.
    void disableIndex(int32_t va, bool sta);

protected:
    void Start() override;

private:
    // The child at position i, or null (logged) when there is none.
    eng::GameObject* TabAt(int32_t i, const char* what) const;
};

} // namespace Devozaz
