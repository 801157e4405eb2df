#pragma once
// Writing into a window's children by path, for windows whose cells the Parts name by path
// ("Reward/2/lock", "Defyer/0/Power"): a missing child or label is skipped.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace Devozaz::arena_cells {

inline void SetText(eng::GameObject* at, std::string_view path, const std::string& text) {
    eng::GameObject* o = at ? (path.empty() ? at : at->FindChild(path)) : nullptr;
    if (auto* label = o ? o->GetComponent<eng::ui::Label>() : nullptr) label->SetText(text);
}

inline void Show(eng::GameObject* at, std::string_view path, bool on) {
    if (eng::GameObject* o = at ? (path.empty() ? at : at->FindChild(path)) : nullptr) o->SetActive(on);
}

template <class T>
T* Get(eng::GameObject* at, std::string_view path) {
    eng::GameObject* o = at ? (path.empty() ? at : at->FindChild(path)) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

} // namespace Devozaz::arena_cells
