#pragma once
// The two plainest boxes of the box host: One_YesNoBox (a question with Yes and No) and
// One_MessageBox (a text with OK). Each answers at most once a showing: it forgets its callback
// before it calls it, so a box that the callback shows again keeps its new callback. The yes/no
// box answers after it hid (the host may be hidden by then); the message box before it hides.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class One_YesNoBox : public eng::Component {
public:
    using CallBack = std::function<void(bool value)>;

    CallBack callBack;
    eng::Ref<eng::ui::Panel> panel;
    eng::Ref<eng::ui::Label> label;
    eng::Ref<eng::ui::Label> titleLabel;

    void Show(const std::string& title, const std::string& str, CallBack callBack);
    void ButtonYes() { Answer(true); }
    void ButtonNo() { Answer(false); }

    // The box's layout and component under parent (hidden).
    static One_YesNoBox* Build(eng::ui::Node parent);

private:
    void Answer(bool value);
};

class One_MessageBox : public eng::Component {
public:
    using CallBack = std::function<void()>;

    CallBack callBack;
    eng::Ref<eng::ui::Panel> panel;
    eng::Ref<eng::ui::Label> label;

    void Show(const std::string& str, CallBack callBack);
    void ButtonOK();

    static One_MessageBox* Build(eng::ui::Node parent);
};

} // namespace Devozaz
