#include "src/main/GameUIMessageBox.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

eng::Ref<eng::GameObject> GameUIMessageBox::ShowYesNoBox(const std::string&, const std::string&,
                                                         One_YesNoBox::CallBack) {
    NotBuilt("GameUIMessageBox.ShowYesNoBox");
    return {};
}

} // namespace Devozaz
