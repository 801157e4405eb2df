#pragma once
// Small components that windows and scenes attach to their nodes in the template or scene data:
//   DragRotate        turns a model by dragging (one degree of yaw per pixel)
//   Drag_Event        turns a horizontal swipe of more than 100 pixels into one of two actions
//   ScaleDrag         gives its node the homeland scale tag
//   CameraControl     lets a camera rig trail a target
//   MyFollow          keeps a screen-space widget over a world object
//   CheckBoxControl   a check box whose mark is the child "check"
//   ToggleObjects     switches two groups of nodes with a toggle
// Touches arrive as the widget event system's notifications ("OnPress", "OnDrag", "OnClick").
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Callbacks.h"

namespace Devozaz {

class DragRotate : public eng::Component {
public:
    eng::Ref<eng::GameObject> obj;

    void OnDrag(eng::Vec2 delta);
    void OnMessage(std::string_view name, const std::any& arg) override;
};

class Drag_Event : public eng::Component {
public:
    eng::ui::CallbackList onLeftClick;
    eng::ui::CallbackList onRightClick;
    bool isTouch = false;
    float off = 0.0f;

    void OnPress(bool pressed);
    void OnDrag(eng::Vec2 delta);
    void OnMessage(std::string_view name, const std::any& arg) override;
};

class ScaleDrag : public eng::Component {
protected:
    void Start() override;
};

class CameraControl : public eng::Component {
public:
    float smooth = 1.0f;
    eng::Ref<eng::GameObject> player;

protected:
    void Start() override;
    void LateUpdate() override;
};

class MyFollow : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::Camera> gameCamera;
    eng::Ref<eng::Camera> uiCamera;
    bool disableIfInvisible = true;
    // Hide the children, not the object, while the target is unseen (or inactive): the object
    // stays active for as long as it follows a living target, and deactivates itself only when
    // the target (or the camera) is gone. A pool of followers can then take inactive ones as free.
    bool hideChildren = false;
    // Above 0: the follower stands in its parent's interface space, this many units high and as
    // wide as the screen's aspect gives, placed straight from the game camera's view (no camera
    // of its own needed).
    float viewHeight = 0;
    eng::Ref<eng::GameObject> mTrans;
    bool mIsVisible = false;

    void SetVisible(bool visible);

protected:
    // Called once per frame with the frame's visibility; the hook for variants.
    virtual void OnUpdate(bool isVisible) {}
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place(eng::Vec3 viewport);
};

class CheckBoxControl : public eng::Component {
public:
    using CallBack = std::function<void(eng::GameObject* node, bool state)>;
    CallBack callBack;

    bool isCheck() const;
    void SetIsCheck(bool on);

protected:
    void Start() override;

private:
    void OnClickNode(eng::GameObject* node);
};

class ToggleObjects : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> activeObjects;
    std::vector<eng::Ref<eng::GameObject>> deActiveObjects;

    void OnValueChanged(bool on);

protected:
    void Awake() override;

private:
    void OnToggle();
};

} // namespace Devozaz
