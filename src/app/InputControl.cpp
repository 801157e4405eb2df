/*
 * Turns touches into walking for the player's avatar and reports arrivals to the UI. Awake builds
 * the model, restores the saved position and sets the speed; OnDestroy saves the position again.
 * Finger events come in through OnMessage: a press picks an NPC, a player or neither, and Move
 * then sends the agent to the ground point unless an NPC is in focus. Update checks each frame
 * whether the walk has ended and raises FindWayOver. FocusNpc, isFindPoint and the agent's
 * stoppingDistance together hold the kind of walk under way, so a new kind of walk has to set
 * them.
 */
#include "src/app/InputControl.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Gestures.h"
#include "engine/input/Touches.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Projection.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/HideManager.h"
#include "src/app/InstanceManager.h"
#include "src/app/SaveManager.h"
#include "src/app/Services.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/net/NetData.h"

namespace Devozaz {

namespace {

constexpr float kPi = 3.14159265358979f;

void RaiseUi(UIManager::MessageInfo id, const eng::Objs& payload) { UIManager::instance()->DoEvent(id, payload); }

// Horizontal yaw in degrees of a direction (0 along +z, 90 along +x).
float YawOf(eng::Vec3 dir) { return std::atan2(dir.x, dir.z) * 180.0f / kPi; }

} // namespace

InputControlHooks& InputControlHook() {
    static InputControlHooks hooks;
    return hooks;
}

// The player id in decimal serves as save key. Without player data the key is empty, which
// RestorePosition and OnDestroy take as nothing to load or store.
std::string InputControl::PositionKey() {
    if (!NetData::playerData) return {};
    return std::to_string(NetData::playerData->id);
}

void InputControl::Awake() {
    instance = this;
    if (holdMarker) directionAni = eng::Ref<eng::Animator>(holdMarker->GetComponent<eng::Animator>());
    if (!agent) agent = eng::Ref<eng::NavAgent>(gameObject()->GetComponent<eng::NavAgent>());
    CreatePlayer();
    if (HideManager* hide = HideManager::existing()) hide->AddCheck(gameObject());
    RestorePosition();
    if (auto speed = XmlManager::GetValue(XmlType::constantTemplate, WalkSpeedRow, "value", false))
        if (auto v = eng::ParseFloat(*speed)) ChangeSpeed(*v);
    // OnContact ignores contacts up to this time, so a collider touched right after the avatar is
    // placed raises no arrival.
    TriggleTime = eng::Time::realtimeSinceStartup() + ContactDelay;
    saveSeek = 0.5f;
    if (InputControlHook().buildPet) InputControlHook().buildPet(gameObject());
}

// Reads back the text written by OnDestroy, such as "12.50,0.00,-3.25". If there is none, it is
// unreadable or its height is negative, the avatar goes to the SiteNode object, or stays where it
// is when that is not found.
void InputControl::RestorePosition() {
    eng::Vec3 pos{};
    bool restored = false;
    const std::string key = PositionKey();
    if (!key.empty()) {
        const std::string stored = SaveManager::LoadString(key);
        if (!stored.empty()) {
            // A value that is not three numbers is treated like a missing one rather than
            // placing the avatar at a made-up point.
            std::vector<std::string> parts = eng::Split(stored, ',');
            if (parts.size() == 3) {
                auto x = eng::ParseFloat(parts[0]), y = eng::ParseFloat(parts[1]), z = eng::ParseFloat(parts[2]);
                if (x && y && z && std::isfinite(*x) && std::isfinite(*y) && std::isfinite(*z)) {
                    pos = {*x, *y, *z};
                    restored = true;
                }
            }
            if (!restored) eng::Log::Warning("city position unreadable: " + stored);
        }
    }
    if (!restored || pos.y < 0) {
        eng::Ref<eng::GameObject> site = eng::GameObject::Find(SiteNode);
        pos = site ? site->transform().position() : transform().position();
    }
    if (agent) agent->Warp(pos);
    transform().SetPosition(pos);
    // Move measures MinMove from endPosition, so it has to start at the avatar's own place.
    endPosition = pos;
}

void InputControl::Start() {
    if (agent) agent->SetEnabled(true);
    auto& player = NetData::playerData;
    if (player && player->level == 1 && DevozazTools::GetRes(ResType::TeamExp) == 0 && InputControlHook().guideCheck)
        InputControlHook().guideCheck(GuideSpeciel, GuideCityStart, true);
    if (InputControlHook().showPicture) InputControlHook().showPicture();
}

void InputControl::OnDestroy() {
    const std::string key = PositionKey();
    if (!key.empty()) {
        eng::Vec3 p = transform().position();
        char text[96];
        std::snprintf(text, sizeof text, "%.2f,%.2f,%.2f", static_cast<double>(p.x), static_cast<double>(p.y),
                      static_cast<double>(p.z));
        SaveManager::Save(key, std::string(text));
    }
    // Another InputControl may have taken over instance in its Awake; that one must not be
    // cleared.
    if (instance == this) instance = nullptr;
}

void InputControl::ChangeSpeed(float speed) {
    if (agent) agent->speed = speed;
}

// ---- avatar

void InputControl::CreatePlayer() {
    // Also called from OnDownloadSuccess: when the model cannot be made at once, a download is
    // requested and this attempt ends without an avatar.
    auto player = NetData::playerData;
    if (!player) return;
    const std::string name = player->prefab;
    eng::Ref<eng::GameObject> copy;
    if (InputControlHook().createModel)
        copy = InputControlHook().createModel(name);
    else
        copy = InstanceManager::instance()->Create(name);
    if (!copy) {
        eng::Ref<InputControl> self(this);
        if (Services().addDown) {
            // The answer may come after this component is gone, so the callback tests its Ref
            // first.
            Services().addDown(name, [self, name](std::any asset) {
                if (self) self->OnDownloadSuccess(name, asset.has_value());
            });
        } else {
            OnDownloadSuccess(name, false);
        }
        return;
    }
    copy->SetParent(gameObject()->Self(), false);
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalEulerAngles({});
    player->mod = copy;
    InstanceManager::instance()->Avatar(copy, player->weaponID, player->bodyID, player->wingID);
    eng::Animator* a = copy->GetComponent<eng::Animator>();
    if (!a) a = copy->GetComponentInChildren<eng::Animator>(false);
    ani = eng::Ref<eng::Animator>(a);
    // The life node anchors the name label and moves to the model's own life node. World positions
    // are copied, so the model has to be parented and zeroed before this, and ShowName comes
    // after.
    if (eng::GameObject* life = gameObject()->FindChild("life"))
        if (eng::GameObject* modelLife = DevozazToolsUi::GetChild(copy.Get(), "life"))
            life->transform().SetPosition(modelLife->transform().position());
    ShowName();
    transform().SetLocalEulerAngles({0, StartYaw, 0});
}

void InputControl::OnDownloadSuccess(const std::string& name, bool ok) {
    if (ok)
        CreatePlayer();
    else
        eng::Log::Error(" create mod error ! " + name);
}

void InputControl::ShowName() {
    auto player = NetData::playerData;
    if (!player) return;
    std::string icon;
    if (player->title != 0)
        if (auto v = XmlManager::GetValue(XmlType::titleTemplate, player->title, "icon", true)) icon = std::string(*v);
    eng::GameObject* life = gameObject()->FindChild("life");
    eng::Ref<eng::GameObject> anchor = life ? life->Self() : eng::Ref<eng::GameObject>();
    RaiseUi(UIManager::MessageInfo::ShowName, {anchor, player->name, int32_t{0}, icon});
}

// ---- touches

void InputControl::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "OnFingerDown") {
        if (auto* e = std::any_cast<eng::FingerEvent>(&arg)) OnFingerDown(*e);
    } else if (name == "OnFingerMove" || name == "OnFingerStationary") {
        if (auto* e = std::any_cast<eng::FingerEvent>(&arg)) {
            // Sums the time the finger is down over move and stationary events. Move compares it
            // with HoldTime to tell a tap from a hold.
            stayTime += eng::Time::deltaTime();
            Move(*e);
        }
    } else if (name == "OnFingerUp") {
        if (auto* e = std::any_cast<eng::FingerEvent>(&arg)) OnFingerUp(*e);
    } else if (name == "OnPinch") {
        if (auto* g = std::any_cast<eng::PinchGesture>(&arg)) OnPinch(*g);
    } else if (name == "OnContactEnter") {
        if (auto* c = std::any_cast<eng::Collider*>(&arg)) OnContact(*c);
    }
}

// A press over the UI, or while formationShown reports true, sets downInUI, which blocks Move
// until a later press clears it. Otherwise the ray decides: hitting nothing clears the NPC focus
// so that Move may act, an NPC with a numeric name goes to FindNpc, and a known player raises
// PlayerInfo.
void InputControl::OnFingerDown(const eng::FingerEvent& e) {
    if (InputControlHook().formationShown && InputControlHook().formationShown())
        downInUI = true;
    else if (eng::ui::EventSystem::Raycast(e.position) != nullptr)
        downInUI = true;
    else {
        downInUI = false;
        if (InputControlHook().buttonSecondClose) InputControlHook().buttonSecondClose();
    }
    eng::Camera* cam = eng::Camera::main();
    if (downInUI || !cam) return;
    isFindPoint = false;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(eng::ScreenPointToRay(*cam, e.position), hit, PickLength, GameData::LAYERMASK_PLAYER)) {
        FocusNpc = {};
        // FindNpc may have left a reach here, but a walk to a ground point has to end on the point
        // itself.
        if (agent) agent->stoppingDistance = 0;
        return;
    }
    eng::GameObject* node = hit.gameObject();
    if (!node) return;
    if (node->CompareTag("Npc")) {
        if (auto id = eng::ParseInt(node->name())) FindNpc(*id);
    } else if (node->CompareTag("Player")) {
        auto id = eng::ParseInt(node->name());
        auto player = NetData::playerData;
        const std::shared_ptr<ShowData>* other = (id && player) ? player->showPlayer.Find(*id) : nullptr;
        if (other) {
            RaiseUi(UIManager::MessageInfo::PlayerInfo, {*other});
            // Without this, the Move calls of the same touch would walk the avatar to the ground
            // behind the picked player.
            downInUI = true;
        }
    }
}

void InputControl::OnFingerUp(const eng::FingerEvent& e) {
    // Cleared before Move, so a release counts as a tap and gets the tap marker even after a long
    // hold.
    stayTime = 0;
    if (holdMarker && holdMarker->activeSelf() && directionAni) directionAni->Play("Close");
    Move(e);
}

void InputControl::OnPinch(const eng::PinchGesture& g) {
    // The camera path is not driven here; the flag keeps a pinch from moving the avatar.
    if (g.phase == eng::GesturePhase::Started) Pinching = true;
}

void InputControl::Move(const eng::FingerEvent& e) {
    const float now = eng::Time::realtimeSinceStartup();
    // ClickGap limits how often a held finger has its target worked out. The touch count stops a
    // second finger from steering, and FocusNpc keeps a walk to an NPC from being replaced by the
    // ground under the finger.
    if (FocusNpc || Pinching || downInUI || now - lastClickTime <= ClickGap || eng::Touches::count() > 1) return;
    lastClickTime = now;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(eng::ScreenPointToRay(*cam, e.position), hit, PickLength, GameData::LAYERMASK_LOBBYNAV))
        return;
    // Measured from the last accepted target, not from the avatar, so a finger resting on one spot
    // does not request the same path over and over.
    if (eng::Vec3::Distance(hit.point, endPosition) <= MinMove) return;
    endPosition = hit.point;
    if (stayTime < HoldTime) {
        CreateTouch(endPosition);
    } else if (holdMarker) {
        holdMarker->SetActive(true);
        if (directionAni) directionAni->Play("Open");
    }
    if (!agent) return;
    if (!agent->SetDestination(endPosition))
        eng::Log::Info("path status " + std::to_string(static_cast<int>(agent->pathStatus())));
    if (agent->pathStatus() != eng::NavPathStatus::PathComplete) agent->isStopped = true;
}

void InputControl::CreateTouch(eng::Vec3 point) {
    if (!tapMarker) return;
    InstanceManager* pool = InstanceManager::instance();
    eng::Ref<eng::GameObject> copy = pool->Create(tapMarker);
    if (!copy) return;
    copy->transform().SetPosition(point + eng::Vec3{0, MarkerHeight, 0});
    pool->DeCreate(copy, MarkerLife);
}

// ---- targets

void InputControl::FindNpc(int32_t id, const eng::Objs& args) {
    // Kept for RaiseFindWayOver, which sends them along with the arrival.
    objs = args;
    eng::Ref<eng::GameObject> root = eng::GameObject::Find(NpcNode);
    eng::GameObject* npc = root ? root->FindChild(std::to_string(id)) : nullptr;
    FocusNpc = npc ? npc->Self() : eng::Ref<eng::GameObject>();
    if (!npc) return;
    // Reach is the player's radius plus the NPC's shadow scale divided by GameData::SHADOW: with a
    // radius of 0.5, a scale of 3 and a divisor of 2 it would be 2.0.
    float reach = NetData::playerData ? NetData::playerData->radius : 0.0f;
    if (eng::GameObject* shadow = npc->FindChild("Shadow")) reach += shadow->transform().localScale().x / GameData::SHADOW;
    const eng::Vec3 target = npc->transform().position();
    // Ids from NPC_GATE to NPC_GATE + 999 are gates. Their arrival is raised at once during a
    // guide or within reach; otherwise the agent heads for the gate's own position with
    // stoppingDistance 0, and OnContact can report the touch.
    if (id >= GameData::NPC_GATE && id < GameData::NPC_GATE + 1000) {
        if (InputControlHook().isGuide && InputControlHook().isGuide()) {
            RaiseFindWayOver(FocusNpc, true);
            return;
        }
        isNpc = false;
        if (eng::Vec3::Distance(transform().position(), target) <= reach) {
            RaiseFindWayOver(FocusNpc, true);
            return;
        }
        if (agent) {
            agent->stoppingDistance = 0;
            agent->SetDestination(target);
        }
        CreateTouch(target);
        return;
    }
    // Ids below NPC_GATE get the turn face to face on arrival; ids past the gate range are
    // approached the same way but without it.
    isNpc = id < GameData::NPC_GATE;
    if (agent) {
        agent->stoppingDistance = reach;
        agent->SetDestination(target);
    }
    CreateTouch(target);
}

// A wayPoint hook replaces the table. Table text such as "1,0,2|5,0|7,0,9" gives two points,
// (1,0,2) and (7,0,9), since a group that is not three numbers is skipped.
std::vector<eng::Vec3> InputControl::WayPoints() const {
    if (InputControlHook().wayPoint) return InputControlHook().wayPoint();
    std::vector<eng::Vec3> points;
    auto value = XmlManager::GetValue(XmlType::constantTemplate, WayPointRow, "value", true);
    if (!value) return points;
    for (const std::string& group : eng::Split(*value, '|', true)) {
        std::vector<std::string> n = eng::Split(group, ',');
        if (n.size() != 3) continue;
        auto x = eng::ParseFloat(n[0]), y = eng::ParseFloat(n[1]), z = eng::ParseFloat(n[2]);
        if (x && y && z) points.push_back({*x, *y, *z});
    }
    return points;
}

// While the saved index for the map lies from 1 to count - 1, the same point is used again;
// another value is replaced by a new draw, which is saved.
void InputControl::FindMapPoint(int32_t itemId) {
    std::vector<eng::Vec3> points = WayPoints();
    if (points.empty()) {
        eng::Log::Warning("no city way points for map " + std::to_string(itemId));
        return;
    }
    const std::string key = std::string(MapPointKey) + std::to_string(itemId);
    int32_t index = SaveManager::LoadInt(key);
    const int32_t count = static_cast<int32_t>(points.size());
    if (index <= 0 || index >= count) {
        index = eng::Random::Range(0, count);
        SaveManager::Save(key, index);
    }
    findPoint = points[static_cast<size_t>(index)];
    // MoveFinish looks at findPoint only while no NPC is in focus.
    FocusNpc = {};
    isFindPoint = true;
    if (agent) {
        agent->stoppingDistance = 0;
        agent->SetDestination(findPoint);
    }
    CreateTouch(findPoint);
}

void InputControl::RaiseFindWayOver(eng::Ref<eng::GameObject> npc, bool flag) {
    RaiseUi(UIManager::MessageInfo::FindWayOver, {npc, flag, objs});
}

void InputControl::OnContact(eng::Collider* other) {
    if (!other || eng::Time::realtimeSinceStartup() <= TriggleTime) return;
    eng::GameObject* node = other->gameObject();
    if (!node || !node->CompareTag("Npc")) return;
    RaiseFindWayOver(node->Self(), static_cast<bool>(FocusNpc));
}

// ---- each frame

void InputControl::Update() {
    MoveFinish();
    // Waits for the last finger to lift: the one left over from a pinch would otherwise start a
    // walk.
    if (Pinching && eng::Touches::count() == 0) Pinching = false;
}

void InputControl::MoveFinish() {
    if (!agent) return;
    eng::NavAgent& a = *agent;
    if (eng::Time::frameCount() % StuckFrames == 0) {
        const float remaining = a.remainingDistance();
        // A complete path whose remaining distance exactly equals the stored one means the agent
        // is not moving, so the path is dropped and the same destination requested again. This is
        // tested once per StuckFrames frames, and a restart skips the arrival tests for that
        // frame.
        if (a.pathStatus() == eng::NavPathStatus::PathComplete && remaining != 0 && remaining == lastRemainingDistance) {
            const eng::Vec3 dest = a.destination();
            a.ResetPath();
            a.SetDestination(dest);
            lastRemainingDistance = a.remainingDistance();
            return;
        }
    }
    const float remaining = a.remainingDistance();
    lastRemainingDistance = remaining;
    if (ani) ani->SetFloat("speed", remaining * SpeedFactor);
    if (FocusNpc && remaining != 0) {
        // Coming within reach ends the walk. A stoppingDistance of 0 keeps this from firing again
        // on later frames, and the destination underfoot brings the remaining distance to 0, which
        // opens the facing branch below.
        if (eng::Vec3::Distance(transform().position(), FocusNpc->transform().position()) <= a.stoppingDistance) {
            RaiseFindWayOver(FocusNpc, false);
            a.stoppingDistance = 0;
            a.SetDestination(transform().position());
        }
    } else if (FocusNpc && remaining == 0 && isNpc && a.stoppingDistance == 0) {
        const eng::Vec3 me = transform().position(), npc = FocusNpc->transform().position();
        Rotate(*gameObject(), me, npc);
        Rotate(*FocusNpc, npc, me);
    } else if (!FocusNpc && isFindPoint) {
        const eng::Vec3 me = transform().position();
        // The point's height is replaced by the avatar's, so only horizontal distance counts.
        if (eng::Vec3::Distance(me, {findPoint.x, me.y, findPoint.z}) <= PointReach) {
            isFindPoint = false;
            RaiseUi(UIManager::MessageInfo::FindWayOver, {});
        }
    }
}

// Turns a node towards a point a step per frame, about the vertical only.
void InputControl::Rotate(eng::GameObject& node, eng::Vec3 from, eng::Vec3 to) {
    eng::Vec3 dir = to - from;
    dir.y = 0;
    if (dir.Length() < 1e-5f) return;
    // Capped at 1 so that a long frame lands on the target angle instead of passing it.
    const float t = std::clamp(eng::Time::deltaTime() * GameData::ROTATE_SPEED, 0.0f, 1.0f);
    const float current = node.transform().eulerAngles().y;
    // The difference is brought into -180 to 180 for the shorter way round: going from 350 to 10
    // gives -340, then 20, so the node turns 20 degrees onward.
    float delta = std::fmod(YawOf(dir) - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    node.transform().SetLocalEulerAngles({0, current + delta * t, 0});
}

} // namespace Devozaz
