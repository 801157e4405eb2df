#pragma once
// The boxes of the box host as the player meets them: the one that is up of each kind.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_PayMoneyBox.h"
#include "src/main/boxes/One_YesNoBox.h"

namespace testsupport {

// The first box of the host's list that is up (the host shown and the box itself on), or null.
template <class Box>
Box* OpenBoxOf(std::vector<eng::Ref<Box>> Devozaz::GameUIMessageBox::*list) {
    Devozaz::GameUIMessageBox* host = Devozaz::GameUIMessageBox::instance();
    if (!host || !host->gameObject()->activeInHierarchy()) return nullptr;
    for (const auto& box : host->*list)
        if (box && box->gameObject()->activeSelf()) return box.Get();
    return nullptr;
}

inline Devozaz::One_MessageBox* OpenMessageBox() { return OpenBoxOf(&Devozaz::GameUIMessageBox::messageBoxlist); }
inline Devozaz::One_YesNoBox* OpenYesNoBox() { return OpenBoxOf(&Devozaz::GameUIMessageBox::yesNoBoxlist); }
inline Devozaz::One_PayMoneyBox* OpenPayBox() { return OpenBoxOf(&Devozaz::GameUIMessageBox::payMoneylist); }

} // namespace testsupport
