#pragma once
// SkillFlow: one cast of one skill by one fighter, a component on the caster's object. Init
// decides every hit at once (SkillValue); when the engine starts the component the cast plays its
// wind-up, hits and buffs on cast waits (which stand still while the battle is paused), runs the
// death check, calls its end handler on the battle manager and removes itself a second later.
#include "src/battle/BattleEnums.h"
#include "src/battle/Fwd.h"
#include "src/battle/SkillValue.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Handler.h"
#include "engine/time/Routine.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Devozaz {

class SkillFlow : public eng::Component {
public:
    using Fighter = std::shared_ptr<FighterData>;
    using Fighters = std::vector<Fighter>;
    using Node = eng::Ref<eng::GameObject>;
    // The flow loop's end operation the cast calls once it is over.
    using skillFlowHandler = void (BattleManager::*)();

    SkillFlow();
    ~SkillFlow() override;
    // Every action of a battle makes a cast and drops it a second later: its storage is a kept
    // block rather than the heap's.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    void Init(std::shared_ptr<BattleData> bd, Fighter m, Fighters tfds, std::shared_ptr<SkillData> sd,
              skillFlowHandler ed, bool iTurn);
    void Start() override;

    // The whole cast: wind-up (and the walk there), hits, buffs, death check, walk back, end.
    eng::Routine DoFlow();
    eng::Routine FlyCombo(int32_t combo, int32_t index);
    // Glides tf from start to end over time seconds of unpaused battle time, a frame at a time.
    // Only the look: the cast's own waits decide when a move is over.
    eng::Routine MoveTo(Node tf, eng::Vec3 start, eng::Vec3 end, float time);
    // A projectile on its way: the pool's copy of the effect and its glide (none off screen or
    // when the pool cannot make it).
    struct Flight {
        Node fly;
        eng::RoutineHandle glide;
        eng::Vec3 end;
    };
    Flight FlyMoveTo(const std::string& n, eng::Vec3 start, eng::Vec3 end, float time);
    // The flight is over: the projectile stands at its end and goes back to the pool.
    void Land(Flight& f);
    // A sound of the skill through the audio manager, delay seconds (scaled) later.
    void PlayAudio(const std::string& n, float delay);
    // Whether the cast is on screen: a battle without its scene (the headless battle program)
    // moves, flies and sounds nothing, and its cast keeps only its waits.
    static bool OnScreen();
    // The hit moment: combo (from 0) on target index.
    void Effect(const Fighter& fd, int32_t combo, int32_t index);
    void ShowBuff();
    // The site markers under every target: on at the start of the cast, back to the pool at its end.
    void ShowGrid(bool b);
    eng::Routine HitFly(Fighter fd);
    void AddGame(SkillTriggerType triggerType, float dt);
    // A mini game's report: its value joins the cast's combo damage.
    void GameEnd(const eng::Objs& objs);
    // A cast wait: scaled time that stands still while the battle is paused; 0 or less ends at once.
    // An awaitable rather than a routine, so that each of a cast's many waits costs no frame.
    struct CastWait : eng::WaitHeld {
        using eng::WaitHeld::WaitHeld;
        bool await_ready() const noexcept { return !(seconds > 0); }
    };
    static CastWait WaitTime(float s);

    // ---- what a cast shows (CastEffects.cpp): none of it changes the battle's state
    // One effect of the pool for 4 s, placed by the name's suffix at fd, its side or the caster;
    // nothing at the top speed of a battle that allows it.
    void InstanceEffect(const std::string& n, FighterData* fd);
    // A camera path for a big skill (by the chance of constant row 17), bystanders hidden.
    void CameraWay();
    // Hides (show false) or shows again the fighters neither casting nor aimed at, when the
    // skill's backdrop asks for it; cb is unused (the skill's own backdrop decides).
    void Specail_Cull(CameraBack cb, bool show);
    // After the hits: lets the camera path finish or cuts it, brings the bystanders back and
    // clears the hit rims.
    eng::Routine CameraCheck();
    // Whether CameraCheck has to wait for the camera path; without a wait the cast runs the rest
    // of it (CameraDone) at once, with no routine of its own.
    bool CameraHolds() const;
    void CameraDone();
    // Starts every screen special of the skill.
    void Special();
    eng::Routine Specail_Shake(float s, float e);
    eng::Routine Specail_Bind(float s, float e);
    eng::Routine Specail_Slow(float s, float e);
    eng::Routine Specail_Blur(float s, float e);
    eng::Routine Specail_Light(float s, float e);
    eng::Routine Specail_Zoom(float s, float e);
    // The screen overlay of the main camera on or off.
    static void Specail_Black(bool b);

    std::shared_ptr<BattleData> battleData;
    std::shared_ptr<SkillData> skillData;
    Fighter myData;
    Fighters targetData;
    skillFlowHandler PlayEnd = nullptr;
    std::optional<SkillValue> skillValue; // held in place: a cast makes one, so no allocation of its own
    bool iTurn = false;
    Fighters culllist; // bystanders hidden while a big skill's camera runs
    bool isCull = false;

private:
    void CallEnd(BattleManager& bm);
    // The way out (back false) starts where the move type puts the caster; back places it home.
    // The cast's waits around them are DoFlow's.
    void MoveOut();
    Flight FlyTo(int32_t index);
    void Arrive();
    void MoveBack();
    void Home();
    eng::Routine Sound(std::string n, float delay);
    eng::Vec3 destination_;
    eng::RoutineHandle walk_;
    eng::Routine PlayGame(SkillTriggerType triggerType, float dt);
    eng::Routine EndGame(std::any value);
    SkillTriggerType gameKind_ = SkillTriggerType::None;

    // Flights and knock-ups still in the air: their hits land before the death check.
    int32_t inAir_ = 0;
};

} // namespace Devozaz
