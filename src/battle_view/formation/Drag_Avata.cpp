/*
 * Moves a line-up holder, with the model on it, under the pointer while it is pressed, and reports
 * its slot to GameUIFightChange::ChangeSite on release. Press and release both pass MayDrag first;
 * LateUpdate follows the pointer only while isPress is set and a model still stands on the holder.
 */
#include "src/battle_view/formation/Drag_Avata.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/util/Text.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace Devozaz {

bool Drag_Avata::MayDrag() const {
    int32_t type = GameUIFightChange::type;
    bool leader = false;
    if (auto player = NetData::playerData; player && player->teamData) leader = player->teamData->isLeader;
    return (type != kMultiplayer || leader) && gameObject()->ChildCount() >= 1;
}

// A holder without a parent, or under one whose name is not a number, counts as slot 0.
int32_t Drag_Avata::Slot() const {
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
    transform().SetPosition(cam->ScreenToWorldPoint({p.x, p.y, kDragDepth}));
}

} // namespace Devozaz
