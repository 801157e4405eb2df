#pragma once
// The main screen and the award popup as the client makes them: their templates instantiated,
// one frame run so that each has started (and hidden itself, as at start-up).
#include <string_view>

#include "engine/core/Fwd.h"

namespace Devozaz {
class GameUIMain;
class MessageJumpPanel;
} // namespace Devozaz

namespace testsupport {

// The steps that need the windows' classes, out of line (MainScreen.cpp) so that a test that only
// has the windows made does not carry their headers.
void InstantiateMainScreen();
Devozaz::GameUIMain* MainScreenInstance();
void InstantiateAwardPopup();
Devozaz::MessageJumpPanel* AwardPopupInstance();
// The main screen's child at path, or null (no screen, or no such child).
eng::GameObject* MainScreenChild(std::string_view path);

template <class Driver>
Devozaz::GameUIMain* MakeMainScreen(Driver& driver) {
    InstantiateMainScreen();
    driver.Step();
    return MainScreenInstance();
}

template <class Driver>
Devozaz::MessageJumpPanel* MakeAwardPopup(Driver& driver) {
    InstantiateAwardPopup();
    driver.Step();
    return AwardPopupInstance();
}

} // namespace testsupport
