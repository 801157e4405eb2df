#include "src/main/FunctionPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void FunctionPanel::ShowHideFunction() { NotBuilt("FunctionPanel.ShowHideFunction"); }

} // namespace Devozaz
