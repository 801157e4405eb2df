#pragma once
// GameUIMain: the main screen window; a stand-in until the main screen is built.

namespace Devozaz {

class GameUIMain {
public:
    static void ButtonSecondClose();
    static void ShowPicture();
    static void RefreshFBState();
    static void SetFiveStarState(bool state);
};

} // namespace Devozaz
