#pragma once
// The boxes of the box host (GameUIMessageBox): One_YesNoBox with a title, a text and Yes and No,
// One_MessageBox with a text and one OK button. A box is an object under the host; a hidden one
// is reused for the next box of its kind. Each callback runs at most once per showing, after its
// box has closed.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Builder.h"

namespace Devozaz {

class One_YesNoBox : public eng::Component {
public:
    using CallBack = std::function<void(bool yes)>;
    static constexpr const char* ObjectName = "One_YesNoBox";

    CallBack callBack;

    void ButtonYes() { Answer(true); }
    void ButtonNo() { Answer(false); }

    // The box's layout and component under parent (hidden).
    static One_YesNoBox* Build(eng::ui::Node parent);

private:
    void Answer(bool yes);
};

class One_MessageBox : public eng::Component {
public:
    using CallBack = std::function<void()>;
    static constexpr const char* ObjectName = "One_MessageBox";

    CallBack callBack;

    void ButtonOK();

    static One_MessageBox* Build(eng::ui::Node parent);
};

} // namespace Devozaz
