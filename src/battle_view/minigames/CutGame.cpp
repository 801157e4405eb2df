/*
 * Runs a timed slashing game on the targets of a skill and turns the number of cuts into a bonus
 * for the end handler. Init changes the targets and the camera and starts the game; Update then
 * runs the clock and takes cuts from the auto play or from the player's drag, both through Cut.
 * When the time is used up, End reports the bonus and puts back the speed, tags and camera
 * settings. For a player the clock can stand still until the first cut.
 */
#include "src/battle_view/minigames/CutGame.h"

#include "src/app/Act.h"
#include "src/app/AniManager.h"
#include "src/app/AudioManager.h"
#include "src/app/GameData.h"
#include "src/app/InstanceManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleEnums.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/CameraManager.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/config/XmlManager.h"
#include "src/config/XmlType.h"
#include "src/data/TableRead.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Projection.h"
#include "engine/time/Time.h"
#include "engine/util/Text.h"

#include <cmath>
#include <string>

namespace Devozaz {
namespace {

// Halfway between the frame and lifePosition: heights 0 and 1.8 give 0.9. Without lifePosition it
// is the frame's own position.
eng::Vec3 Mid(const FighterData& f) {
    const eng::Vec3 low = f.frame ? f.frame->transform().position() : eng::Vec3{};
    const eng::Vec3 high = f.lifePosition ? f.lifePosition->transform().position() : low;
    return (low + high) * 0.5f;
}

// True in a FarFight when the first target is not on our side; the clock and the cuts then run
// without the player.
bool FarFightEnemyFirst(const std::vector<std::shared_ptr<FighterData>>& targets) {
    const auto& bd = BattleManager::battleData;
    return bd && bd->battleType == BattleType::FarFight && !targets.empty() && targets.front() &&
           !targets.front()->we;
}

float Draw() { return eng::Random::Range(-1.0f, 1.0f); }

} // namespace

float CutGame::Bonus(int32_t count) {
    auto cell = XmlManager::GetValue(XmlType::constantTemplate, 13, "value", true);
    if (!cell) {
        eng::Log::Error("slash game: no constant row 13");
        return 0;
    }
    std::vector<std::string_view> parts = TableRead::Split(*cell, ',');
    if (parts.empty() || count < 0)
        return 0;
    // The count is an index into a comma list, and counts past the end use the last entry. With a
    // cell such as "0,500,1200", one cut gives 500 * 0.0001 = 0.05 and nine cuts give 0.12. An
    // entry that is not a number gives 0.
    const size_t at = std::min(static_cast<size_t>(count), parts.size() - 1);
    return TableRead::TryFloat(parts[at]).value_or(0) * 0.0001f;
}

float CutGame::TrailAngle(eng::Vec3 d) {
    const float length = d.Length();
    // The clamp keeps rounding from pushing the ratio past 1, where asin has no result. A zero
    // movement counts as angle 0 here and so returns 180.
    float a = length > 0 ? -std::asin(std::clamp(d.y / length, -1.0f, 1.0f)) * eng::Mathf::Rad2Deg : 0.0f;
    if (a < 0)
        a += 360;
    // Movement to the left returns the angle as it is, to the right its mirror: (-1, 0) gives 0,
    // (1, 0) gives 180 and (0, 1) gives 180 - 270 = -90.
    return d.x < 0 ? a : 180 - a;
}

void CutGame::Init(std::vector<std::shared_ptr<FighterData>> tg, endHandler e) {
    end = std::move(e);
    targets = std::move(tg);
    // The loops that follow use each target without a null test, so empty entries have to go
    // first.
    std::erase(targets, nullptr);
    if (targets.empty()) {
        end({SkillTriggerType::HitFly, 0.0f}); // nothing to cut: the skill goes on at once
        eng::Object::Destroy(this);
        return;
    }
    auto cell = XmlManager::GetValue(XmlType::constantTemplate, 36, "value", true);
    std::optional<float> seconds = cell ? TableRead::TryFloat(*cell) : std::nullopt;
    if (!seconds)
        eng::Log::Error("slash game: constant row 36 is missing or not a number; the game ends at once");
    // A missing value becomes -1, which makes the first Update end the game.
    cutTime = seconds.value_or(-1);
    // A sixteenth of the playing time lies between automatic rounds: 4 seconds give one every
    // 0.25.
    cutAutoTimeMax = cutTime * 0.0625f;
    ChangeHurtSpeed(2);
    ChangeTag(true);
    ChangeCamera(true);
    cuts.clear();
    const eng::Vec3 m = Mid(*targets.front());
    if (eng::Camera* cam = CameraManager::MainCamera())
        if (eng::GameObject* parent = cam->gameObject()->parent()) {
            const eng::Vec3 to = m - parent->transform().position();
            // A zero vector has no direction to look in, so the camera then keeps its rotation.
            if (to.Length() > 0)
                parent->transform().SetRotation(eng::Quat::LookRotation(to));
        }
    // Update does nothing before this, so it is set once targets, times and camera are ready.
    isStart = true;
    if (seconds && cutTime >= 0 && !ClockRuns() && !AutoCuts())
        eng::Log::Info("slash game: waiting for the first cut");
    if (GameUIPopInfo* overlay = GameUIPopInfo::instance())
        overlay->ShowCutEffect(true, m);
}

bool CutGame::ClockRuns() const {
    return cutCount > 0 || BattleManager::battleAuto || BattleManager::isOnline() || FarFightEnemyFirst(targets);
}

// Narrower than ClockRuns: in an online battle that is not PVP, with auto off, the clock runs but
// the cuts may still be left to the player.
bool CutGame::AutoCuts() const {
    return BattleManager::battleAuto || BattleManager::isOnlinePVP() || FarFightEnemyFirst(targets);
}

void CutGame::Update() {
    if (!isStart)
        return;
    if (ClockRuns() || cutTime < 0) {
        const float dt = eng::Time::deltaTime();
        cutTime -= dt;
        cutAutoTime += dt;
    }
    if (cutTime < 0) {
        // Cleared before the routine starts, so the next Update cannot start End a second time.
        isStart = false;
        StartRoutine(End(), "End");
        return;
    }
    if (AutoCuts()) {
        // The limit is tested once per round and each target gets a cut in it, so with three
        // targets cutCount grows by 3 at a time.
        if (cutAutoTime >= cutAutoTimeMax && static_cast<float>(cutCount) < AUTOCUT) {
            for (const std::shared_ptr<FighterData>& t : targets) {
                const eng::Vec3 at = t->mod ? t->mod->transform().position() : Mid(*t);
                const eng::Vec3 pos = at + eng::Vec3{Draw(), 1, Draw()};
                const float r3 = Draw(), r4 = Draw(), r5 = Draw();
                Cut(pos, {r3, r4, r5});
            }
            cutAutoTime = 0;
        }
        // While cuts are automatic the player's pointer is not read.
        return;
    }
    PlayerCuts();
}

void CutGame::PlayerCuts() {
    const bool held = eng::Input::GetMouseButton(0);
    const bool wasHeld = held_;
    held_ = held;
    const eng::Vec2 p = eng::Input::mousePosition();
    const eng::Vec3 pointer{p.x, p.y, 0};
    // The first frame of a press only records the position, as there is no movement yet to take a
    // direction from.
    if (!held || !wasHeld) {
        InRange = false;
        lastPosition = pointer;
        return;
    }
    eng::Camera* cam = CameraManager::MainCamera();
    bool found = false;
    eng::Vec3 point{};
    // Looks through all the hits, since something without the "Cut" tag may lie in front of a
    // target. ChangeTag gives the targets that tag.
    if (cam)
        for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(eng::ScreenPointToRay(*cam, p)))
            if (eng::GameObject* o = hit.gameObject(); o && o->CompareTag("Cut")) {
                found = true;
                point = hit.point;
                break;
            }
    // A cut counts when the drag enters a target, not while it stays there; the pointer must leave
    // and return for the next. The direction is old minus new, so a drag from x 100 to 140 passes
    // -40 and the trail angle is 0.
    if (found && !InRange)
        Cut(point, lastPosition - pointer);
    InRange = found;
    lastPosition = pointer;
}

void CutGame::Cut(eng::Vec3 pos, eng::Vec3 deltaPos) {
    // The first cut hides the effect that Init put up.
    if (cutCount == 0)
        if (GameUIPopInfo* overlay = GameUIPopInfo::instance())
            overlay->ShowCutEffect(false);
    ++cutCount;
    if (BattleManager* bm = BattleManager::instance())
        bm->DoEvent(BattleManager::EVENT_COMBONUM, {cutCount});
    if (AniManager* am = AniManager::instance())
        for (const std::shared_ptr<FighterData>& t : targets)
            if (t->ani)
                am->BreakAct(t->ani.Get(), Act::hurt);
    InstanceManager* effects = InstanceManager::instance();
    eng::Ref<eng::GameObject> trail =
        effects ? effects->Create(std::string(BattleManager::useEffect[9]), pos, {}) : eng::Ref<eng::GameObject>();
    if (!trail)
        return; // the cut still counts
    eng::Camera* ui = eng::Camera::FindCameraForLayer(GameData::LAYER_UI);
    eng::Camera* world = CameraManager::MainCamera();
    if (ui) {
        // Parented before it is placed, because the local position rounded below is relative to
        // the UI camera.
        trail->SetParent(ui->gameObject()->Self(), false);
        trail->transform().SetLocalPosition({});
        trail->transform().SetLocalEulerAngles({});
    }
    cuts.push_back(trail);
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayAudio(UIAudioType::Cut);
    if (ui && world) {
        // Goes from the world through the viewport into the UI camera's space, so the trail
        // appears over the spot that was cut. Rounding down then puts it on whole units with depth
        // 0.
        trail->transform().SetPosition(ui->ViewportToWorldPoint(world->WorldToViewportPoint(pos)));
        const eng::Vec3 local = trail->transform().localPosition();
        trail->transform().SetLocalPosition({std::floor(local.x), std::floor(local.y), 0});
    }
    trail->transform().SetLocalEulerAngles({0, 0, TrailAngle(deltaPos)});
}

eng::Routine CutGame::End() {
    isStart = false;
    const float bonus = Bonus(cutCount);
    eng::Log::Info("slash game: " + std::to_string(cutCount) + " cuts, bonus " +
                   eng::FormatFloat(bonus, eng::FloatStyle::General));
    // The bonus is passed on before the last effects and the half-second wait, so the skill is not
    // held up by them.
    end({SkillTriggerType::HitFly, bonus});
    ChangeHurtSpeed(1);
    ChangeTag(false);
    LastCut();
    co_await eng::WaitSeconds(0.5f);
    ChangeCamera(false);
    // Comes last, since the routine still uses this object's targets after the wait.
    eng::Object::Destroy(this);
}

void CutGame::ChangeHurtSpeed(float v) {
    for (const std::shared_ptr<FighterData>& t : targets)
        if (t->ani)
            t->ani->speed = v;
}

void CutGame::ChangeTag(bool b) {
    for (const std::shared_ptr<FighterData>& t : targets)
        if (t->frame)
            t->frame->SetTag(b ? "Cut" : "Fighter");
}

void CutGame::ChangeCamera(bool b) {
    eng::Camera* cam = CameraManager::MainCamera();
    if (!cam)
        return;
    if (b) {
        cam->backgroundColor = eng::Color::FromBytes(200, 200, 240, 255);
        // Plain subtraction and addition work on the mask only if the terrain bits are set before
        // and clear after. Calls must therefore come in pairs, on and then off: 7 - 2 = 5 removes
        // one bit, but a second subtraction gives 3 and changes others.
        cam->cullingMask -= GameData::LAYERMASK_TERRAIN;
        cam->fieldOfView = (targets.empty() ? 1.0f : targets.front()->volume) + 20;
    } else {
        cam->backgroundColor = eng::Color::Black();
        cam->cullingMask += GameData::LAYERMASK_TERRAIN;
        // Returns to fixed values, not to those the camera had before Init.
        cam->fieldOfView = 45;
    }
}

void CutGame::LastCut() {
    InstanceManager* effects = InstanceManager::instance();
    for (const eng::Ref<eng::GameObject>& c : cuts)
        if (c && effects)
            effects->DeCreate(c, 0);
    cuts.clear();
    eng::Camera* cam = CameraManager::MainCamera();
    for (const std::shared_ptr<FighterData>& t : targets) {
        eng::Ref<eng::GameObject> e =
            effects ? effects->CreateLimit(std::string(BattleManager::useEffect[10]), Mid(*t), {}, 2) : eng::Ref<eng::GameObject>();
        // One effect that cannot be made ends the loop, so the remaining targets get neither
        // effect nor sound.
        if (!e)
            break;
        if (cam) {
            const eng::Vec3 to = cam->gameObject()->transform().position() - e->transform().position();
            if (to.Length() > 0)
                e->transform().SetRotation(eng::Quat::LookRotation(to));
        }
        // The burst grows with the target: volume 2 and radius 0.5 give a scale of 1.5.
        const float s = t->volume * t->radius * 1.5f;
        e->transform().SetLocalScale({s, s, s});
        if (AudioManager* audio = AudioManager::existing())
            audio->PlayAudio(UIAudioType::CutLast);
    }
}

} // namespace Devozaz
