#include "src/battle_view/autofight/AutoFightMan.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

namespace {
bool panelShown = false;
}

void AutoFightMan::ButtonOpen() {
    NotBuilt("AutoFightMan.ButtonOpen");
    JumpTime = 0.8f;
    panelShown = true;
}

void AutoFightMan::ShowPanel() { panelShown = true; }

void AutoFightMan::ButtonClose() { panelShown = false; }

void AutoFightMan::ReturnClose() {
    isAutoFight = false;
    panelShown = false;
}

std::optional<PassData> AutoFightMan::GetFocusPass() {
    NotBuilt("AutoFightMan.GetFocusPass");
    return std::nullopt;
}

void AutoFightMan::ChooseDataFight(const PassData&) { NotBuilt("AutoFightMan.ChooseDataFight"); }

bool AutoFightMan::PanelShown() { return panelShown; }

} // namespace Devozaz
