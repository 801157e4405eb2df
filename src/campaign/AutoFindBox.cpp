#include "src/campaign/AutoFindBox.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void AutoFindBox::Stop() {
    NotBuilt("AutoFindBox.Stop");
    iAuto = false;
}

} // namespace Devozaz
