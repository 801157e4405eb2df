/*
 * Turns engine callbacks into changes on scene nodes. Touches come in as direct calls or through
 * OnMessage, which unpacks the argument and forwards it to the matching handler. Press state is
 * kept between calls, while the LateUpdate methods move nodes from the current mouse, target or
 * player position. The follower settles its visibility first and places itself only in frames
 * where it is shown. The check box and the toggle groups keep their state in nodes' active flags.
 */
#include "src/app/DragWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/app/GameData.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace Devozaz {

// ---- Drag_Avata

bool Drag_Avata::MayDrag() const {
    // In the kMultiplayer type only the team leader may drag, and absent player or team data
    // counts as not leading. A node without children has nothing to drag.
    int32_t type = GameUIFightChange::type;
    bool leader = false;
    if (auto player = NetData::playerData; player && player->teamData) leader = player->teamData->isLeader;
    return (type != kMultiplayer || leader) && gameObject()->ChildCount() >= 1;
}

int32_t Drag_Avata::Slot() const {
    // The slot number is the parent's name, so a parent named "3" gives 3; no parent or an
    // unparsable name gives 0.
    eng::GameObject* p = gameObject()->parent();
    return p ? eng::ParseInt(p->name()).value_or(0) : 0;
}

void Drag_Avata::OnDragPress() {
    if (!MayDrag()) return;
    isPress = true;
    GameUIFightChange::PeoplePassTempHide(Slot());
}

void Drag_Avata::OnDragRelease() {
    if (!MayDrag()) return;
    isPress = false;
    GameUIFightChange::ChangeSite(Slot());
}

void Drag_Avata::LateUpdate() {
    if (!isPress || gameObject()->ChildCount() == 0) return;
    eng::Camera* cam = GameUIFightChange::camera3d;
    if (!cam) return;
    eng::Vec2 p = eng::Input::mousePosition();
    // The mouse supplies only x and y; kDragDepth adds the depth the camera needs to form a world
    // point.
    transform().SetPosition(cam->ScreenToWorldPoint({p.x, p.y, kDragDepth}));
}

// ---- DragRotate

void DragRotate::OnDrag(eng::Vec2 delta) {
    if (!obj) return;
    eng::Transform& t = obj->transform();
    // A positive delta.x lowers the yaw: from 90, a delta of 30 leads to 60.
    t.SetLocalEulerAngles(t.localEulerAngles() - eng::Vec3(0, delta.x, 0));
}

void DragRotate::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "OnDrag") return;
    // The pointer form of any_cast yields null for another type, so a mismatched argument is
    // ignored instead of throwing.
    if (const auto* d = std::any_cast<eng::Vec2>(&arg)) OnDrag(*d);
}

// ---- Drag_Event

void Drag_Event::OnPress(bool pressed) {
    if (pressed) {
        off = 0;
        isTouch = true;
    } else {
        isTouch = false;
    }
}

void Drag_Event::OnDrag(eng::Vec2 delta) {
    if (!isTouch) return;
    // The sum is signed, so moving back cancels earlier movement: 60 then 50 makes 110 and fires,
    // 60 then -20 does not.
    off += delta.x;
    if (off > 100) {
        // Ending the touch before the callbacks run limits a press to one action; further dragging
        // is ignored until the next press resets the sum.
        isTouch = false;
        onLeftClick.Execute();
    } else if (off < -100) {
        isTouch = false;
        onRightClick.Execute();
    }
}

void Drag_Event::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "OnPress") {
        if (const auto* b = std::any_cast<bool>(&arg)) OnPress(*b);
    } else if (name == "OnDrag") {
        if (const auto* d = std::any_cast<eng::Vec2>(&arg)) OnDrag(*d);
    }
}

// ---- ScaleDrag

void ScaleDrag::Start() { gameObject()->SetTag(std::string(GameData::HomeScaleTag)); }

// ---- CameraControl

void CameraControl::Start() {
    if (player) transform().SetPosition(player->transform().position());
}

void CameraControl::LateUpdate() {
    if (!player) return;
    // Each frame covers a share of the remaining distance: smooth 1 and a 0.02 s frame close 2
    // percent of it, so the approach slows near the target.
    transform().SetPosition(
        eng::Vec3::Lerp(transform().position(), player->transform().position(), eng::Time::deltaTime() * smooth));
}

// ---- MyFollow

void MyFollow::SetVisible(bool visible) {
    mIsVisible = visible;
    if (!hideChildren) {
        gameObject()->SetActive(visible);
        return;
    }
    for (int i = 0; i < gameObject()->ChildCount(); ++i) gameObject()->GetChild(i)->SetActive(visible);
}

void MyFollow::OnEnable() {
    mTrans = gameObject()->Self();
    // The target has to be set before the object is enabled, otherwise it switches itself off
    // here.
    if (!target) {
        gameObject()->SetActive(false);
        return;
    }
    if (!gameCamera) {
        if (eng::Camera* c = eng::Camera::FindCameraForLayer(target->layer())) gameCamera = eng::Ref<eng::Camera>(c);
    }
    if (!uiCamera) {
        if (eng::Camera* c = eng::Camera::FindCameraForLayer(gameObject()->layer()))
            uiCamera = eng::Ref<eng::Camera>(c);
    }
    // Hidden at first, so the children do not show at an old position before LateUpdate has placed
    // the node.
    if (hideChildren) SetVisible(false);
}

void MyFollow::Place(eng::Vec3 p) {
    if (viewHeight > 0) {
        const float aspect = static_cast<float>(eng::Screen::width()) / static_cast<float>(std::max(1, eng::Screen::height()));
        // Viewport 0.5 maps to the origin. With viewHeight 640 and aspect 2, p (0.75, 0.25) gives
        // x 320 and y -160.
        transform().SetLocalPosition(
            {std::floor((p.x - 0.5f) * viewHeight * aspect), std::floor((p.y - 0.5f) * viewHeight), 0});
    } else if (uiCamera) {
        // The world position goes in first so that the matching local one can be read back,
        // rounded down and flattened to z 0.
        transform().SetPosition(uiCamera->ViewportToWorldPoint(p));
        eng::Vec3 local = transform().localPosition();
        transform().SetLocalPosition({std::floor(local.x), std::floor(local.y), 0});
    }
    OnUpdate(true);
}

void MyFollow::LateUpdate() {
    if (!target || !gameCamera || !gameObject()->activeInHierarchy()) {
        gameObject()->SetActive(false);
        return;
    }
    if (hideChildren && !target->activeInHierarchy()) {
        if (mIsVisible) SetVisible(false);
        OnUpdate(false);
        return;
    }
    eng::Vec3 p = gameCamera->WorldToViewportPoint(target->transform().position());
    // A point behind a perspective camera has no usable viewport position, so p.z must be above 0;
    // an orthographic camera accepts any depth.
    if (p.z > 0 || gameCamera->orthographic) {
        if (!disableIfInvisible) {
            if (!mIsVisible) SetVisible(true);
        } else if (p.x > 0 && p.x < 1 && p.y > 0) {
            // The side and bottom edges are already tested, so only the top remains: p.y 1.2 hides
            // the widget.
            bool visible = p.y < 1;
            if (visible != mIsVisible) SetVisible(visible);
            if (!visible) {
                OnUpdate(false);
                return;
            }
        } else {
            if (mIsVisible) SetVisible(false);
            OnUpdate(false);
            return;
        }
        Place(p);
        return;
    }
    if (mIsVisible) SetVisible(false);
    OnUpdate(false);
}

// ---- CheckBoxControl

bool CheckBoxControl::isCheck() const {
    // The mark's active flag is the only record of the state, so a missing mark reads as
    // unchecked.
    eng::GameObject* mark = gameObject()->FindChild("check");
    return mark && mark->activeSelf();
}

void CheckBoxControl::SetIsCheck(bool on) {
    if (eng::GameObject* mark = gameObject()->FindChild("check")) mark->SetActive(on);
}

void CheckBoxControl::Start() {
    eng::ui::EventListener::Get(gameObject())->onClick = {this, &CheckBoxControl::OnClickNode};
    // Overrides a mark left active in the template or set before Start.
    SetIsCheck(false);
    if (!gameObject()->FindChild("check")) eng::Log::Error("check CheckBox`s check!");
}

void CheckBoxControl::OnClickNode(eng::GameObject* node) {
    SetIsCheck(!isCheck());
    if (callBack) callBack(node, isCheck());
}

// ---- ToggleObjects

void ToggleObjects::Awake() {
    auto* toggle = GetComponent<eng::ui::Toggle>();
    if (!toggle) return;
    toggle->onChange.Add(eng::ui::Callback(this, &ToggleObjects::OnToggle));
    // Applying the current value now puts both groups in step without waiting for the first
    // change.
    OnValueChanged(toggle->value());
}

void ToggleObjects::OnToggle() {
    if (auto* toggle = GetComponent<eng::ui::Toggle>()) OnValueChanged(toggle->value());
}

void ToggleObjects::OnValueChanged(bool on) {
    for (const auto& o : activeObjects)
        if (o) o->SetActive(on);
    // This group runs second, so a node listed in both ends up with the inverse of the toggle.
    for (const auto& o : deActiveObjects)
        if (o) o->SetActive(!on);
}

} // namespace Devozaz
