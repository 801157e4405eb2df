#pragma once
// One_HelpBox: a title and a long text in a scroll view with OK; its second panel draws one depth
// above the first. MainRead: the reading panel, a title and a text with a close control.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class One_HelpBox : public eng::Component {
public:
    using CallBack = std::function<void()>;

    CallBack callBack;
    eng::Ref<eng::ui::Panel> panel;
    eng::Ref<eng::ui::Label> titleLabel;
    eng::Ref<eng::ui::Label> label;
    eng::Ref<eng::ui::ScrollView> scrollView;
    eng::Ref<eng::ui::Panel> downPanel;

    void Show(const std::string& title, const std::string& str, CallBack callBack);
    void ButtonOK();

    static One_HelpBox* Build(eng::ui::Node parent);
};

class MainRead : public eng::Component {
public:
    eng::Ref<eng::ui::Label> title;
    eng::Ref<eng::ui::Label> descLabel;

    void OnCloseHandle();

    static MainRead* Build(eng::ui::Node parent);
};

} // namespace Devozaz
