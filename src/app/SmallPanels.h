#pragma once
// Small components of the window layer: LabelClick opens the link under the player's tap on a
// label; SpecAnim slides an icon in, shakes it and calls back; UIUtils resets a panel's children
// to unit scale and zero position once and removes itself.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Devozaz {

class LabelClick : public eng::Component {
public:
    void OnClick();
    void OnMessage(std::string_view name, const std::any& arg) override;
};

class SpecAnim : public eng::Component {
public:
    using CallBack = std::function<void()>;
    eng::Ref<eng::GameObject> icon;
    CallBack _callBack;

    void Play(CallBack callBack);
};

class UIUtils : public eng::Component {
public:
    void ResetChildPos();

protected:
    void Awake() override { ResetChildPos(); }
};

} // namespace Devozaz
