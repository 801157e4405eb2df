#include "src/config/ConfigStatics.h"

#include "src/config/Config.h"
#include "src/config/ValueTool.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"

namespace Devozaz {

// The memos of values worked out from the tables (TableMemo) forget them by themselves once the
// table store changes, and the store's change count never goes back, so they need nothing here.
void ResetConfigStatics() {
    Config::Reset();
    XmlManager::loadFinish = false;
    XmlManager::SetLoadScreen(nullptr);
    XmlManager::SetDownloadFactory({});
    XmlManager::xmlData().Clear();
    ValueTool::correctValue = 0.0f;
    ValueToolAttr::AttrCoefficient.clear();
    ValueToolAttr::unlockStar.clear();
}

} // namespace Devozaz
