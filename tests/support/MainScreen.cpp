/*
 * Makes the main screen and the award popup from their templates and gives access to each through
 * its class's static instance handle.
 */
#include "tests/support/MainScreen.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"

namespace testsupport {

// The template is registered first because Instantiate looks it up by name.
void InstantiateMainScreen() {
    Devozaz::GameUIMain::RegisterTemplate();
    eng::Templates::Instantiate(Devozaz::GameUIMain::TemplateName);
}

Devozaz::GameUIMain* MainScreenInstance() { return Devozaz::GameUIMain::instance(); }

void InstantiateAwardPopup() {
    Devozaz::MessageJumpPanel::RegisterTemplate();
    eng::Templates::Instantiate(Devozaz::MessageJumpPanel::TemplateName);
}

// Tests the screen and its object before searching, so asking while no screen exists gives null.
eng::GameObject* MainScreenChild(std::string_view path) {
    Devozaz::GameUIMain* screen = Devozaz::GameUIMain::instance();
    return screen && screen->gameObject() ? screen->gameObject()->FindChild(path) : nullptr;
}

Devozaz::MessageJumpPanel* AwardPopupInstance() { return Devozaz::MessageJumpPanel::instance(); }

} // namespace testsupport
