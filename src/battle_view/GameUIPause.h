#pragma once
// GameUIPause: the small menu of the battle screen's pause button: a sound switch, a button that
// leaves the battle and one that closes the menu. Opening it does not stop the battle, which runs
// on behind it.
#include "src/app/UIBase.h"

namespace Devozaz {

class GameUIPause : public UIBase<GameUIPause> {
public:
    static constexpr const char* TemplateName = "PausePanel";

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    void ButtonSound();
    void ButtonExit();
    // Draws the sound switch as the sound stands.
    void Refresh();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
};

} // namespace Devozaz
