#pragma once
// One_YesNoBox: a yes/no box of the box host; a stand-in until the main screen is built.
#include <functional>

#include "engine/core/Component.h"

namespace Devozaz {

class One_YesNoBox : public eng::Component {
public:
    using CallBack = std::function<void(bool yes)>;

    void ButtonNo();
};

} // namespace Devozaz
