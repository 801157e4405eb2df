#pragma once
// The disconnect box as the player meets it: a message box of the box host. Tests read the text
// it shows and press its button.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "tests/support/MessageBoxes.h"

namespace testsupport {

// Makes the box host (under the UI camera when there is one) unless one lives; call before the
// first disconnect.
inline void InstallDisconnectBox() {
    Devozaz::GameUIMessageBox::RegisterTemplate();
    if (Devozaz::GameUIMessageBox::instance()) return;
    eng::Ref<eng::GameObject> camera = eng::GameObject::Find("UI Root/Camera");
    eng::Ref<eng::GameObject> host = eng::Templates::Instantiate(Devozaz::GameUIMessageBox::TemplateName, camera);
    if (!host) return;
    host->SetName(Devozaz::GameUIMessageBox::TemplateName);
    if (!camera) eng::Object::DontDestroyOnLoad(host.Get());
}

// The text of the box that is up, none while no box is up.
inline std::optional<std::string> DisconnectBoxText() {
    Devozaz::One_MessageBox* box = OpenMessageBox();
    if (!box || !box->label) return std::nullopt;
    return box->label->text();
}

// The boxes that are up as their text ids, where no language table is loaded and a text shows as
// its id.
inline std::vector<int32_t> DisconnectBoxIds() {
    std::vector<int32_t> out;
    Devozaz::GameUIMessageBox* host = Devozaz::GameUIMessageBox::instance();
    if (!host || !host->gameObject()->activeInHierarchy()) return out;
    for (const auto& box : host->messageBoxlist)
        if (box && box->gameObject()->activeSelf() && box->label) out.push_back(std::stoi(box->label->text()));
    return out;
}

// Hides the box unanswered, as if the test had not seen it.
inline void ForgetDisconnectBox() {
    while (Devozaz::One_MessageBox* box = OpenMessageBox()) {
        box->callBack = nullptr;
        box->ButtonOK();
    }
}

// Presses the box's button, as the player confirms it; false when no box is up.
inline bool ConfirmDisconnectBox() {
    Devozaz::One_MessageBox* box = OpenMessageBox();
    if (!box) return false;
    box->ButtonOK();
    return true;
}

} // namespace testsupport
