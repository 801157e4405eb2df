#pragma once
// CutGame: the slash game. For the seconds of constant row 36 the player swipes across the targets
// (each entry of the pointer into a target is one cut), or in automatic battles and replays the
// game cuts every target by itself 16 times over; then the bonus of row 13 for the number of cuts
// is reported, the trails go and the camera comes back. In a manual battle simulated on the device
// the clock waits for the first cut.
#include "src/battle_view/minigames/SmallGameBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <vector>

namespace Devozaz {

class CutGame : public SmallGameBase {
public:
    static constexpr float AUTOCUT = 16.0f;

    float cutTime = 0;
    float cutAutoTime = 0;
    float cutAutoTimeMax = 0;
    int32_t cutCount = 0;
    eng::Vec3 lastPosition{};
    std::vector<eng::Ref<eng::GameObject>> cuts;
    bool InRange = false;
    bool isStart = false;

    void Init(std::vector<std::shared_ptr<FighterData>> tg, endHandler e);
    void Cut(eng::Vec3 pos, eng::Vec3 deltaPos);
    eng::Routine End();
    void ChangeHurtSpeed(float v);
    void ChangeTag(bool b);
    void ChangeCamera(bool b);
    void LastCut();
    // The bonus of row 13 for a number of cuts: its entry (the last past the end) in 1/10000.
    static float Bonus(int32_t count);
    // The trail's turn in the screen plane for a swipe direction, in degrees.
    static float TrailAngle(eng::Vec3 d);

protected:
    void Update() override;

private:
    bool ClockRuns() const;
    bool AutoCuts() const;
    void PlayerCuts();
    bool held_ = false;
};

} // namespace Devozaz
