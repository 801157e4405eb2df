#pragma once
// A window's parts as the tests read them, by their paths below the window's object.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace testsupport {

// The text of the label at path below root; none when there is no such label.
inline std::string LabelAt(const eng::GameObject* root, const std::string& path, const std::string& none = "<none>") {
    const eng::GameObject* o = root ? root->FindChild(path) : nullptr;
    const eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
    return l ? l->text() : none;
}

// Whether the object at path below root shows: it and every object above it active.
inline bool ShownAt(const eng::GameObject* root, const std::string& path) {
    const eng::GameObject* o = root ? root->FindChild(path) : nullptr;
    return o && o->activeInHierarchy();
}

} // namespace testsupport
