#include "src/campaign/AutoFindBox.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void AutoFindBox::CloseRewardBox() {
    if (iAuto) NotBuilt("AutoFindBox.CloseRewardBox");
}

void AutoFindBox::ButtonOpen() { NotBuilt("AutoFindBox.ButtonOpen"); }

} // namespace Devozaz
