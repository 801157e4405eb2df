#pragma once
// The avatars of the main-island battle. One_IslandPeople sits on a slot node of a side's grid
// ("Island/<side>/<line>/<slot>") and builds, keeps or clears the avatar of the team placed there:
// a holder named after the team's model with the model inside. One_IslandAction on the holder plays
// what the battle view tells it through the window event IslandAction: run to a slot, attack, win,
// leave as winner or loser, or walk off at the end, with timed moves and the holder destroyed once
// its team is gone.
#include <any>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/world/IslandPeopleAction.h"

namespace eng {
class Animator;
}

namespace Devozaz {

class IslandPeopleData;

class One_IslandAction : public eng::Component {
public:
    std::shared_ptr<IslandPeopleData> baseData;
    eng::Ref<eng::Animator> ani;

    void Init(std::shared_ptr<IslandPeopleData> data);
    void Doing(IslandPeopleAction ai, int32_t targetX, int32_t targetY);
    void IslandAction_CallBack(const eng::Objs& objs);
    int32_t GetCurX() const;
    int32_t GetCurY() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine MoveEnd();
    eng::Routine DieEnd();
    eng::Routine OverEnd();
    void Restart(const char* name);
    void StopEnds();
    void MoveHome(float seconds);
    eng::GameObject* SideNode() const;
};

class One_IslandPeople : public eng::Component {
public:
    static constexpr float StartZ = -12;
    std::shared_ptr<IslandPeopleData> pb;

    void Init(std::shared_ptr<IslandPeopleData> baseData);
    void downHandler(const std::any& ob);

private:
    void Clear();
    void MakeHolder();
};

} // namespace Devozaz
