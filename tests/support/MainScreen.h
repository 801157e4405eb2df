#pragma once
// The main screen and the award popup as the client makes them: their templates instantiated,
// one frame run so that each has started (and hidden itself, as at start-up).
#include "engine/core/Ref.h"
#include "engine/res/Templates.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"

namespace testsupport {

template <class Driver>
Devozaz::GameUIMain* MakeMainScreen(Driver& driver) {
    Devozaz::GameUIMain::RegisterTemplate();
    eng::Templates::Instantiate(Devozaz::GameUIMain::TemplateName);
    driver.Step();
    return Devozaz::GameUIMain::instance();
}

template <class Driver>
Devozaz::MessageJumpPanel* MakeAwardPopup(Driver& driver) {
    Devozaz::MessageJumpPanel::RegisterTemplate();
    eng::Templates::Instantiate(Devozaz::MessageJumpPanel::TemplateName);
    driver.Step();
    return Devozaz::MessageJumpPanel::instance();
}

} // namespace testsupport
