#pragma once
// GameUIMessageBox: the pooled box host window; a stand-in until the main screen is built.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/main/One_YesNoBox.h"

namespace Devozaz {

class GameUIMessageBox {
public:
    // The shown box; none while the host is not built.
    static eng::Ref<eng::GameObject> ShowYesNoBox(const std::string& title, const std::string& str,
                                                  One_YesNoBox::CallBack callBack);
};

} // namespace Devozaz
