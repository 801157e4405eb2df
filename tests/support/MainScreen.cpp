#include "tests/support/MainScreen.h"

#include "engine/res/Templates.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"

namespace testsupport {

void InstantiateMainScreen() {
    Devozaz::GameUIMain::RegisterTemplate();
    eng::Templates::Instantiate(Devozaz::GameUIMain::TemplateName);
}

Devozaz::GameUIMain* MainScreenInstance() { return Devozaz::GameUIMain::instance(); }

void InstantiateAwardPopup() {
    Devozaz::MessageJumpPanel::RegisterTemplate();
    eng::Templates::Instantiate(Devozaz::MessageJumpPanel::TemplateName);
}

Devozaz::MessageJumpPanel* AwardPopupInstance() { return Devozaz::MessageJumpPanel::instance(); }

} // namespace testsupport
