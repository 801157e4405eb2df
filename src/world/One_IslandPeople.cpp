/*
 * Builds a battle team's avatar in its slot and then moves, animates and removes it on command.
 * The slot component makes an empty holder at once and asks the loader for the model; when the
 * model arrives, it goes into the holder and the holder's action component is given the team's
 * record. From then on commands come as window events, and each avatar answers only those that
 * carry its own record. Moves pair a tween with a named timer routine that ends the run or
 * destroys the holder.
 */
#include "src/world/One_IslandPeople.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/util/Text.h"
#include "src/app/Act.h"
#include "src/app/AniManager.h"
#include "src/app/UIManager.h"
#include "src/data/IslandRecords.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// The type of the last argument picks the overload: 1.0f for speed comes here, true for show or
// die goes to the one below. A missing manager or animator makes either a no-op, so an avatar
// without an animator still moves and expires.
void DoAct(eng::Animator* ani, Act act, float v) {
    if (AniManager* a = AniManager::instance(); a && ani) a->DoAct(ani, act, v);
}
void DoAct(eng::Animator* ani, Act act, bool b) {
    if (AniManager* a = AniManager::instance(); a && ani) a->DoAct(ani, act, b);
}

} // namespace

// ---- the slot

void One_IslandPeople::Init(std::shared_ptr<IslandPeopleData> baseData) {
    pb = std::move(baseData);
    eng::GameObject* slot = gameObject();
    if (!pb) {
        Clear();
        return;
    }
    // Child 0 is the holder, named after the prefab by MakeHolder, so comparing names tells
    // whether the model changes.
    if (slot->ChildCount() > 0) {
        // The same model keeps its avatar, and the avatar keeps its own record.
        if (slot->GetChild(0)->name() == pb->prefab) return;
        Clear();
    }
    MakeHolder();
}

void One_IslandPeople::Clear() {
    eng::GameObject* slot = gameObject();
    DownloadManager* loader = DownloadManager::existing();
    // Runs from the last child down, because detaching a child shifts the indexes after it.
    for (int i = slot->ChildCount() - 1; i >= 0; --i) {
        eng::GameObject* child = slot->GetChild(i);
        // Gives back the loader's reference under the child's name, which is the prefab name
        // AddDown was called with.
        if (loader) loader->RemoveRef(child->name());
        // Detached before the destroy, so the slot already counts as empty when MakeHolder adds
        // the next holder as child 0.
        child->SetParent(eng::Ref<eng::GameObject>(), false);
        eng::Object::Destroy(child);
    }
}

void One_IslandPeople::MakeHolder() {
    eng::Ref<eng::GameObject> holder = eng::GameObject::Create(pb->prefab, gameObject()->Self());
    // The holder starts 12 units off the slot's origin, and the Run that follows loading closes
    // that distance in one second.
    holder->transform().SetLocalPosition({0, 0, StartZ});
    holder->transform().SetLocalScale({1, 1, 1});
    holder->transform().SetLocalEulerAngles({});
    // Until downHandler calls its Init this component has no record, and its callback drops any
    // command that names a team.
    holder->AddComponent<One_IslandAction>();
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) return;
    // The load may finish after the slot is gone, so the callback holds a Ref and checks it. The
    // holder already exists by now, which downHandler needs even if the loader answers at once.
    eng::Ref<One_IslandPeople> self(this);
    loader->AddDown(pb->prefab, [self](const std::any& ob) {
        if (One_IslandPeople* slot = self.Get()) slot->downHandler(ob);
    });
}

void One_IslandPeople::downHandler(const std::any& ob) {
    eng::GameObject* slot = gameObject();
    // The slot may have been cleared, or its avatar moved elsewhere, while the model was loading.
    if (slot->ChildCount() == 0 || !pb) return;
    eng::GameObject* holder = slot->GetChild(0);
    // What arrives is the loader's own copy of the model: the avatar is an instance of its template.
    const auto* loaded = std::any_cast<eng::Ref<eng::GameObject>>(&ob);
    // Falls back to the holder's name, the prefab asked for, when the result holds no object.
    const std::string asset = loaded && *loaded ? (*loaded)->name() : holder->name();
    eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(asset, holder->Self());
    if (model) {
        model->SetParent(holder->Self(), false);
        model->transform().SetLocalEulerAngles({});
        model->transform().SetLocalScale({1, 1, 1});
        model->transform().SetLocalPosition({});
        model->SetName(asset);
    } else {
        eng::Log::Warning("island team model " + asset + " has no template");
    }
    // The scene shows a team by its body, with the team's name over it.
    eng::Ref<eng::GameObject> body = eng::GameObject::Create(pb->name.empty() ? asset : pb->name, holder->Self());
    body->AddComponent<eng::CapsuleCollider>()->center = {0, 1, 0};
    // Comes after the model is in place, because Init searches the holder's children for the
    // animator.
    if (auto* action = holder->GetComponent<One_IslandAction>()) action->Init(pb);
}

// ---- the avatar

void One_IslandAction::OnEnable() {
    if (UIManager* ui = UIManager::instance())
        ui->AddEvent(UIManager::MessageInfo::IslandAction, eng::Handler(this, &One_IslandAction::IslandAction_CallBack));
}

void One_IslandAction::OnDisable() {
    if (UIManager* ui = UIManager::existing())
        ui->RemoveEvent(UIManager::MessageInfo::IslandAction, eng::Handler(this, &One_IslandAction::IslandAction_CallBack));
}

void One_IslandAction::Init(std::shared_ptr<IslandPeopleData> data) {
    ani = eng::Ref<eng::Animator>(gameObject()->GetComponentInChildren<eng::Animator>(true));
    baseData = std::move(data);
    StopEnds();
    // With -1 for both coordinates the avatar keeps its present slot and just runs to its origin.
    Doing(IslandPeopleAction::Run, -1, -1);
}

// The names must match those passed to Restart. Stopping DieEnd or OverEnd also calls off the
// holder's pending destruction.
void One_IslandAction::StopEnds() {
    StopRoutine("DieEnd");
    StopRoutine("MoveEnd");
    StopRoutine("OverEnd");
}

// Expects the team's record, the action and, for Run, a line and a slot number. An empty list
// addresses every listening avatar and stops its timers.
void One_IslandAction::IslandAction_CallBack(const eng::Objs& objs) {
    if (objs.empty()) {
        StopEnds();
        return;
    }
    const auto* who = std::any_cast<std::shared_ptr<IslandPeopleData>>(&objs[0]);
    // Compares pointers, not contents: the sender must pass the same shared record the avatar was
    // given, since an equal copy does not match.
    if (!who || !baseData || *who != baseData || objs.size() < 2) return;
    const auto* action = std::any_cast<IslandPeopleAction>(&objs[1]);
    if (!action) return;
    int32_t x = -1, y = -1;
    if (*action == IslandPeopleAction::Run && objs.size() >= 4) {
        if (const auto* v = std::any_cast<int32_t>(&objs[2])) x = *v;
        if (const auto* v = std::any_cast<int32_t>(&objs[3])) y = *v;
    }
    Doing(*action, x, y);
}

// The side node: the parent of the line node that holds the slot.
eng::GameObject* One_IslandAction::SideNode() const {
    eng::GameObject* slot = gameObject()->parent();
    eng::GameObject* line = slot ? slot->parent() : nullptr;
    return line ? line->parent() : nullptr;
}

// For an avatar under "3/1" GetCurX gives 3 and GetCurY gives 1. A missing parent or a name that
// is no number gives -1.
int32_t One_IslandAction::GetCurX() const {
    eng::GameObject* slot = gameObject()->parent();
    eng::GameObject* line = slot ? slot->parent() : nullptr;
    return line ? eng::ParseInt(line->name()).value_or(-1) : -1;
}

int32_t One_IslandAction::GetCurY() const {
    eng::GameObject* slot = gameObject()->parent();
    return slot ? eng::ParseInt(slot->name()).value_or(-1) : -1;
}

void One_IslandAction::MoveHome(float seconds) {
    eng::Tween::MoveTo(gameObject(), {0, 0, 0}, seconds).Local().Ease(eng::EaseType::Linear);
}

// Stopping the routine of the same name first makes a repeated command wait its full time again.
// Any name but the two tested starts OverEnd.
void One_IslandAction::Restart(const char* name) {
    StopRoutine(name);
    const std::string n = name;
    if (n == "MoveEnd") StartRoutine(MoveEnd(), name);
    else if (n == "DieEnd") StartRoutine(DieEnd(), name);
    else StartRoutine(OverEnd(), name);
}

void One_IslandAction::Doing(IslandPeopleAction ai, int32_t targetX, int32_t targetY) {
    eng::GameObject* holder = gameObject();
    eng::Animator* a = ani.Get();
    switch (ai) {
    case IslandPeopleAction::Run:
        // Targets 2 and 5 look up the node "2/5" under the side. If it does not exist, the avatar
        // stays in its slot. The change of parent must precede MoveHome, whose goal is the
        // parent's origin.
        if (targetX != -1 && targetY != -1)
            if (eng::GameObject* side = SideNode())
                if (eng::GameObject* to = side->FindChild(std::to_string(targetX) + "/" + std::to_string(targetY)))
                    holder->SetParent(to->Self(), true);
        // The one second here equals the wait in MoveEnd, which sets the speed back to 0 on
        // arrival; change both together.
        MoveHome(1.0f);
        DoAct(a, Act::speed, 1.0f);
        Restart("MoveEnd");
        break;
    case IslandPeopleAction::PK:
        holder->transform().SetLocalPosition({});
        if (AniManager* m = AniManager::instance(); m && a) m->DoAct(a, Act::attack);
        break;
    case IslandPeopleAction::Win: holder->transform().SetLocalPosition({}); break;
    case IslandPeopleAction::WinOut:
    case IslandPeopleAction::FailOut:
        holder->transform().SetLocalPosition({});
        DoAct(a, ai == IslandPeopleAction::WinOut ? Act::show : Act::die, true);
        Restart("DieEnd");
        break;
    case IslandPeopleAction::Over: {
        holder->transform().SetLocalPosition({});
        // Side, slot and line are all read from the holder's present parent, so they must be taken
        // before SetParent moves it.
        eng::GameObject* side = SideNode();
        eng::GameObject* slot = holder->parent();
        eng::GameObject* line = slot ? slot->parent() : nullptr;
        eng::GameObject* island = side ? side->parent() : nullptr;
        if (island && line) {
            // From "Left/2/4" the avatar leaves for "Left/2/Out". A side with any name other than
            // "Left" is treated as "Right".
            const std::string path = std::string(side->name() == "Left" ? "Left/" : "Right/") + line->name() + "/Out";
            if (eng::GameObject* out = island->FindChild(path)) holder->SetParent(out->Self(), true);
        }
        // Must last as long as the wait in OverEnd, or the holder vanishes before it arrives or
        // lingers after.
        MoveHome(4.0f);
        DoAct(a, Act::speed, 1.0f);
        Restart("OverEnd");
        break;
    }
    }
}

eng::Routine One_IslandAction::MoveEnd() {
    co_await eng::WaitSeconds(1.0f);
    DoAct(ani.Get(), Act::speed, 0.0f);
}

eng::Routine One_IslandAction::DieEnd() {
    // Leaves the show or die animation two seconds on screen before the holder goes, with the
    // model and body inside it.
    co_await eng::WaitSeconds(2.0f);
    eng::Object::Destroy(gameObject());
}

eng::Routine One_IslandAction::OverEnd() {
    co_await eng::WaitSeconds(4.0f);
    eng::Object::Destroy(gameObject());
}

} // namespace Devozaz
