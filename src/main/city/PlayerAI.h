#pragma once
// PlayerAI: the walker of one listed player in the main city. It loads the player's model, raises
// the player's name plate and walks, every 20 to 40 seconds, either to one of the city's
// characters or to a way point; hiding the crowd cancels its walks.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class NavAgent;
} // namespace eng

namespace Devozaz {

class ShowData;

class PlayerAI : public eng::Component {
public:
    static constexpr float FINDNPC = 0.5f;
    static constexpr float WAITTIME = 40;
    static constexpr float SpeedFactor = 3.0f;

    std::shared_ptr<ShowData> info;
    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::GameObject> mod;
    eng::Ref<eng::Animator> ani;

    // One walk, then the next one scheduled.
    void ChangePosition();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void MakeModel(const std::string& name);
    void Schedule(float delay);
};

} // namespace Devozaz
