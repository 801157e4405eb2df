#include "src/main/FunctionPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void FunctionPanel::ShowHideFunction() { NotBuilt("FunctionPanel.ShowHideFunction"); }

void FunctionPanel::JudgeFunctionOpen(JudgeType, int32_t) { NotBuilt("FunctionPanel.JudgeFunctionOpen"); }

void FunctionPanel::ButtonOpen() { NotBuilt("FunctionPanel.ButtonOpen"); }

bool FunctionPanel::IsShowing() { return false; }

} // namespace Devozaz
