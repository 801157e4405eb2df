#pragma once
// The disconnect box as the player meets it: the login road's one-button box, made on demand
// from its template. Tests read the text it shows and press its button.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/login/LoginMessageBox.h"

namespace testsupport {

// Lets the connection make its box; call before the first disconnect.
inline void InstallDisconnectBox() { Devozaz::LoginMessageBox::Install(); }

// The text of the box that is up, none while no box is up.
inline std::optional<std::string> DisconnectBoxText() {
    Devozaz::LoginMessageBox* box = Devozaz::LoginMessageBox::instance();
    if (!box || !box->gameObject()->activeInHierarchy()) return std::nullopt;
    eng::GameObject* message = box->gameObject()->FindChild("Message");
    if (!message || !message->activeSelf()) return std::nullopt;
    return message->FindChild("Text")->GetComponent<eng::ui::Label>()->text();
}

// The box that is up as its text id (none or one), where no language table is loaded and a text
// shows as its id.
inline std::vector<int32_t> DisconnectBoxIds() {
    std::optional<std::string> text = DisconnectBoxText();
    if (!text) return {};
    return {std::stoi(*text)};
}

// Hides the box unanswered, as if the test had not seen it.
inline void ForgetDisconnectBox() {
    if (Devozaz::LoginMessageBox* box = Devozaz::LoginMessageBox::instance())
        if (eng::GameObject* message = box->gameObject()->FindChild("Message")) message->SetActive(false);
}

// Presses the box's button, as the player confirms it; false when no box is up.
inline bool ConfirmDisconnectBox() {
    if (!DisconnectBoxText()) return false;
    Devozaz::LoginMessageBox::instance()->ButtonOK();
    return true;
}

} // namespace testsupport
