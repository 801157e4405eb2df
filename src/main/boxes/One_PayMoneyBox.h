#pragma once
// One_PayMoneyBox: a spend confirmation showing the price in its currency, green when the player
// has that much and red when not. It does not refuse a yes the player cannot pay; callers decide.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"
#include "src/net/ResType.h"

namespace Devozaz {

class One_PayMoneyBox : public eng::Component {
public:
    using CallBack = std::function<void(bool value)>;

    CallBack callBack;
    eng::Ref<eng::ui::Panel> panel;
    eng::Ref<eng::ui::Label> label;
    eng::Ref<eng::ui::Label> titleLabel;
    eng::Ref<eng::ui::Sprite> paySprite;
    eng::Ref<eng::ui::Label> payLabel;

    void Show(const std::string& title, const std::string& str, ResType resType, int32_t pay, CallBack callBack);
    void ButtonYes() { Answer(true); }
    void ButtonNo() { Answer(false); }

    static One_PayMoneyBox* Build(eng::ui::Node parent);

private:
    void Answer(bool value);
};

} // namespace Devozaz
