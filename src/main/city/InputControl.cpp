/*
 * Turns touches and requests from features into walks of the avatar's navigation agent and reports
 * arrivals by raising FindWayOver. Awake places the avatar; after that, finger messages or calls
 * set a target, and Update polls the agent until it is reached. FocusNpc and isFindPoint tell
 * which kind of target is active: a focused character blocks free steering in Move, and a map
 * point is checked only without a focus. saveRotate and saveSeek hold the camera pose that the
 * close-up and far moves leave from and return to. The position is stored under the role's id on
 * leaving and read back by the next Awake.
 */
#include "src/main/city/InputControl.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/CameraPathAnimator.h"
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
#include "src/app/UIManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/GuideManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/main/city/PlayerManager.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

void RaiseUi(UIManager::MessageInfo id, const eng::Objs& payload) { UIManager::instance()->DoEvent(id, payload); }

eng::Quat MainCameraRotation(eng::Quat fallback) {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->transform().rotation() : fallback;
}

} // namespace

std::string InputControl::PositionKey() {
    if (!NetData::playerData) return {};
    return std::to_string(NetData::playerData->id);
}

// The order matters: the agent has to be found before RestorePosition warps it and ChangeSpeed
// sets its speed, and instance is set first so that code called from here on can reach this
// controller.
void InputControl::Awake() {
    instance = this;
    if (holdMarker) directionAni = eng::Ref<eng::Animator>(holdMarker->GetComponent<eng::Animator>());
    if (!agent) agent = eng::Ref<eng::NavAgent>(gameObject()->GetComponent<eng::NavAgent>());
    if (!cameraAni)
        if (eng::Ref<eng::GameObject> path = eng::GameObject::Find(CameraPathNode))
            cameraAni = eng::Ref<eng::CameraPathAnimator>(path->GetComponent<eng::CameraPathAnimator>());
    CreatePlayer();
    if (HideManager* hide = HideManager::existing()) hide->AddCheck(gameObject());
    RestorePosition();
    if (auto speed = XmlManager::GetValue(XmlType::constantTemplate, WalkSpeedRow, "value", false))
        if (auto v = eng::ParseFloat(*speed)) ChangeSpeed(*v);
    // Contacts are ignored for the first second, so an avatar restored right beside a character
    // does not report an arrival: woken at 12.0, OnContact stays silent up to 13.0.
    TriggleTime = eng::Time::realtimeSinceStartup() + ContactDelay;
    saveRotate = MainCameraRotation(eng::Quat::Identity());
    saveSeek = StartSeek;
    if (PlayerData* player = NetData::playerData.get())
        if (PlayerManager* crowd = PlayerManager::instance())
            crowd->BuildPet(player->GetPet(player->unitPetNormal), gameObject(), true);
}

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
                // A NaN would slip through the height test below, since a less-than comparison
                // with it is false, and would then be handed to the agent.
                if (x && y && z && std::isfinite(*x) && std::isfinite(*y) && std::isfinite(*z)) {
                    pos = {*x, *y, *z};
                    restored = true;
                }
            }
            if (!restored) eng::Log::Warning("city position unreadable: " + stored);
        }
    }
    // A stored point below height 0 counts as lost too: "4.00,-2.50,7.00" parses, yet the avatar
    // starts at the Site node or, without one, where the scene put it.
    if (!restored || pos.y < 0) {
        eng::Ref<eng::GameObject> site = eng::GameObject::Find(SiteNode);
        pos = site ? site->transform().position() : transform().position();
    }
    // Agent and transform get the same point so that they agree. endPosition follows because Move
    // measures from it: a first tap within 1 unit of the start is ignored.
    if (agent) agent->Warp(pos);
    transform().SetPosition(pos);
    endPosition = pos;
}

void InputControl::Start() {
    if (agent) agent->SetEnabled(true);
    auto& player = NetData::playerData;
    if (player && player->level == 1 && DevozazTools::GetRes(ResType::TeamExp) == 0) StartRoutine(CityGuide(), "CityGuide");
    GameUIMain::ShowPicture();
}

eng::Routine InputControl::CityGuide() {
    // The city's own scene wakes after the map and opens the main state's windows, closing the
    // others; the guide starts once that has happened, so that it stays open.
    while (GameData::gameState != GameState::Main) co_await eng::NextFrame();
    GuideManager::GuideCheck(GuideManager::GuideType::Speciel, GuideCityStart, true);
}

void InputControl::OnDestroy() {
    SavePosition();
    // Another controller may have registered itself by now; clearing without this test would wipe
    // out its entry.
    if (instance == this) instance = nullptr;
}

// Quitting from the city keeps the position too: the run may end without the scene being
// destroyed first.
void InputControl::OnApplicationQuit() { SavePosition(); }

void InputControl::SavePosition() {
    const std::string key = PositionKey();
    if (key.empty()) return;
    eng::Vec3 p = transform().position();
    // RestorePosition expects just this form, three numbers parted by commas: (3.5, 0, -7.25) is
    // stored as "3.50,0.00,-7.25".
    const auto two = [](float v) { return eng::FormatFloat(v, eng::FloatStyle::Fixed, 2); };
    SaveManager::Save(key, two(p.x) + "," + two(p.y) + "," + two(p.z));
}

void InputControl::ChangeSpeed(float speed) {
    if (agent) agent->speed = speed;
}

// ---- avatar

void InputControl::CreatePlayer() { MakeModel(false); }

// Runs up to twice for one model. The first try passes false and, when no copy can be made, asks
// for a download and returns; OnDownloadSuccess then calls again with true, and a second failure
// ends in the log. Success and failure both lead to ShowName, so the plate does not depend on the
// model.
void InputControl::MakeModel(bool afterDownload) {
    auto player = NetData::playerData;
    if (!player) return;
    const std::string name = player->prefab;
    eng::Ref<eng::GameObject> copy = InstanceManager::instance()->Create(name);
    if (!copy) {
        // A bundle that arrived without the model ends here: asking again would fetch the same
        // bundle for ever.
        if (afterDownload) {
            eng::Log::Error(" create mod error ! " + name);
            ShowName(); // the plate needs no model
            return;
        }
        // The download may finish after the city is gone, so the callback tests self before it
        // touches the controller.
        eng::Ref<InputControl> self(this);
        if (DownloadManager* loader = DownloadManager::existing()) {
            loader->AddDown(name, [self, name](const std::any& asset) {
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
    // A model with a second layer plays it at full weight over the base.
    if (a && a->layerCount() >= 2) a->SetLayerWeight(1, 1.0f);
    // The avatar's own "life" node anchors the name plate. Moving it onto the model's "life" puts
    // the plate at this model's height; a model without one leaves the anchor where it was.
    if (eng::GameObject* life = gameObject()->FindChild("life"))
        if (eng::GameObject* modelLife = DevozazToolsUi::GetChild(copy.Get(), "life"))
            life->transform().SetPosition(modelLife->transform().position());
    ShowName();
    transform().SetLocalEulerAngles({0, StartYaw, 0});
}

void InputControl::OnDownloadSuccess(const std::string& name, bool ok) {
    if (ok) {
        MakeModel(true);
    } else {
        eng::Log::Error(" create mod error ! " + name);
        ShowName(); // the plate needs no model
    }
}

void InputControl::ShowName() {
    auto player = NetData::playerData;
    if (!player) return;
    std::string icon;
    if (player->title != 0)
        if (auto v = XmlManager::GetValue(XmlType::titleTemplate, player->title, "icon", true)) icon = std::string(*v);
    eng::GameObject* life = gameObject()->FindChild("life");
    eng::Ref<eng::GameObject> anchor = life ? life->Self() : eng::Ref<eng::GameObject>();
    // Order and types have to suit GameUIName::CallBack_ShowName, which reads by position and
    // exact type; hence the explicit int32_t for the kind. An empty icon, as for a role without a
    // title, hides the plate's icon.
    RaiseUi(UIManager::MessageInfo::ShowName, {anchor, player->name, int32_t{0}, icon});
}

// ---- touches

void InputControl::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "OnFingerDown") {
        if (auto* e = std::any_cast<eng::FingerEvent>(&arg)) OnFingerDown(*e);
    } else if (name == "OnFingerMove" || name == "OnFingerStationary") {
        if (auto* e = std::any_cast<eng::FingerEvent>(&arg)) {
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

// Settles who owns the touch: downInUI keeps its value until the next finger goes down, and Move
// reads it through to the release. A press on the city itself then picks a character, opens a
// player's info, or drops the focus so that Move can steer.
void InputControl::OnFingerDown(const eng::FingerEvent& e) {
    // A finger that went down on a widget is the widget's even when the widget is gone by now (a
    // close box pressed and released before this frame).
    if (GameUIFightChange::IsShow() || e.onWidget)
        downInUI = true;
    else if (eng::ui::EventSystem::Raycast(e.position) != nullptr)
        downInUI = true;
    else {
        downInUI = false;
        GameUIMain::ButtonSecondClose();
    }
    eng::Camera* cam = eng::Camera::main();
    if (downInUI || !cam) return;
    isFindPoint = false;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(eng::ScreenPointToRay(*cam, e.position), hit, PickLength, GameData::LAYERMASK_PLAYER)) {
        // Nothing on the picked layer was hit, so the walk to a character is given up. The
        // stopping distance returns to 0, otherwise the avatar would halt short of the tapped
        // ground by that character's reach.
        FocusNpc = {};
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
            eng::Log::Info("player " + std::to_string(*id) + " tapped");
            RaiseUi(UIManager::MessageInfo::PlayerInfo, {*other});
            // Takes the rest of this touch away from Move; otherwise the release could also send
            // the avatar to the ground behind the tapped player.
            downInUI = true;
        }
    }
}

void InputControl::OnFingerUp(const eng::FingerEvent& e) {
    // With the time back at 0, the Move below treats the release as a tap, with the short-lived
    // marker. Its checks still apply, so a release within 0.2 s of the last accepted step does
    // nothing.
    stayTime = 0;
    if (holdMarker && holdMarker->activeSelf() && directionAni) directionAni->Play("Close");
    Move(e);
}

void InputControl::OnPinch(const eng::PinchGesture& g) {
    // The flag also keeps a pinch from moving the avatar; it is cleared once no finger is left.
    if (g.phase == eng::GesturePhase::Started) {
        Pinching = true;
        return;
    }
    if (g.phase != eng::GesturePhase::Updated || !Pinching || !cameraAni) return;
    // A positive delta lowers the path position: 0.5 cm in a frame of 0.02 s gives 0.5 * 0.02 * -6
    // = -0.06. The resulting pose is saved as the one the camera moves return to.
    cameraAni->Seek(cameraAni->pathPosition() + eng::Time::deltaTime() * g.delta * PinchRate);
    saveRotate = MainCameraRotation(saveRotate);
    saveSeek = cameraAni->pathPosition();
}

// ---- close-up and far view

void InputControl::SeekPath(float position) {
    if (cameraAni) cameraAni->Seek(position);
}

void InputControl::ZoomIn() {
    if (zoom || !FocusNpc) return;
    zoom = true;
    eng::Quat target = saveRotate;
    if (eng::Camera* cam = eng::Camera::main()) {
        // The aim is fixed once, at the midpoint of avatar and character raised by 1: with them at
        // (0, 0, 0) and (4, 0, 2) it is (2, 1, 1).
        const eng::Vec3 mid = (FocusNpc->transform().position() + transform().position()) * 0.5f +
                              eng::Vec3::Up() * CloseLift;
        const eng::Transform& ct = cam->transform();
        target = eng::Quat::LookRotation(mid - ct.position(), ct.rotation() * eng::Vec3::Up());
    }
    StartRoutine(ZoomInMove(target), "ZoomIn");
}

void InputControl::ZoomOut() {
    if (!zoom) return;
    zoom = false;
    // Starts from the rotation the camera has now, since the close-up may still be short of its
    // target.
    StartRoutine(ZoomOutMove(MainCameraRotation(saveRotate)), "ZoomOut");
}

void InputControl::FarIn() {
    if (far || !FocusNpc) return;
    far = true;
    // The character is passed along as its own Ref, so a change of FocusNpc during the move does
    // not swing the aim to another one.
    StartRoutine(FarInMove(FocusNpc), "FarIn");
}

void InputControl::FarOut() {
    if (!far) return;
    far = false;
    StartRoutine(FarOutMove(MainCameraRotation(saveRotate)), "FarOut");
}

// Each move advances on every frame from the one it starts in and ends on the first frame that
// finds it complete; moves running at once each write, so the latest started wins.
eng::Routine InputControl::ZoomInMove(eng::Quat target) {
    float t = 0;
    while (t < 1.0f) {
        t += CameraMoveRate * eng::Time::deltaTime();
        SeekPath(eng::Mathf::Lerp(saveSeek, CloseSeek, t));
        if (eng::Camera* cam = eng::Camera::main())
            cam->transform().SetRotation(eng::Quat::Slerp(saveRotate, target, t));
        co_await eng::NextFrame();
    }
}

eng::Routine InputControl::ZoomOutMove(eng::Quat from) {
    float t = 0;
    while (t < 1.0f) {
        t += CameraMoveRate * eng::Time::deltaTime();
        SeekPath(eng::Mathf::Lerp(CloseSeek, saveSeek, t));
        if (eng::Camera* cam = eng::Camera::main())
            cam->transform().SetRotation(eng::Quat::Slerp(from, saveRotate, t));
        co_await eng::NextFrame();
    }
}

eng::Routine InputControl::FarInMove(eng::Ref<eng::GameObject> npc) {
    float t = 0;
    eng::Quat target = saveRotate;
    while (t < 1.0f) {
        t += CameraMoveRate * eng::Time::deltaTime();
        eng::Camera* cam = eng::Camera::main();
        // The character may go while the camera moves: keep aiming where it was last seen.
        if (cam && npc)
            target = eng::Quat::LookRotation(npc->transform().position() + eng::Vec3::Up() * FarLift -
                                             cam->transform().position());
        SeekPath(eng::Mathf::Lerp(saveSeek, FarSeek, t));
        if (cam) {
            cam->transform().SetRotation(eng::Quat::Slerp(saveRotate, target, t));
            // Going from 30 to 20, with 25 at half way, narrows the view and so enlarges the
            // character. FarOutMove has to undo this, as nothing else here sets the field of view.
            cam->fieldOfView = eng::Mathf::Lerp(NormalFov, FarFov, t);
        }
        co_await eng::NextFrame();
    }
}

eng::Routine InputControl::FarOutMove(eng::Quat from) {
    float t = 0;
    while (t < 1.0f) {
        t += CameraMoveRate * eng::Time::deltaTime();
        SeekPath(eng::Mathf::Lerp(FarSeek, saveSeek, t));
        if (eng::Camera* cam = eng::Camera::main()) {
            cam->transform().SetRotation(eng::Quat::Slerp(from, saveRotate, t));
            cam->fieldOfView = eng::Mathf::Lerp(FarFov, NormalFov, t);
        }
        co_await eng::NextFrame();
    }
}

void InputControl::Move(const eng::FingerEvent& e) {
    const float now = eng::Time::realtimeSinceStartup();
    // A focused character blocks steering, so the touch that picked it cannot redirect the walk.
    // The time test lets a step through only when more than 0.2 s have passed since the last,
    // which also limits how often a held finger asks for a new path.
    if (FocusNpc || Pinching || downInUI || now - lastClickTime <= ClickGap || eng::Touches::count() > 1) return;
    lastClickTime = now;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(eng::ScreenPointToRay(*cam, e.position), hit, PickLength, GameData::LAYERMASK_LOBBYNAV))
        return;
    // Points within 1 unit of the last target are dropped, which spares a new path for small
    // finger movements: from (5, 0, 5) to (5.6, 0, 5.6) is about 0.85 and does nothing.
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
    // Kept for RaiseFindWayOver, which hands them to the listeners on arrival. A call without
    // arguments, as from a tap, empties those of an earlier request.
    objs = args;
    eng::Ref<eng::GameObject> root = eng::GameObject::Find(NpcNode);
    eng::GameObject* npc = root ? root->FindChild(std::to_string(id)) : nullptr;
    FocusNpc = npc ? npc->Self() : eng::Ref<eng::GameObject>();
    if (!npc) return;
    float reach = NetData::playerData ? NetData::playerData->radius : 0.0f;
    if (eng::GameObject* shadow = npc->FindChild("Shadow")) reach += shadow->transform().localScale().x / GameData::SHADOW;
    const eng::Vec3 target = npc->transform().position();
    // Ids from NPC_GATE to NPC_GATE + 999 are walked onto, not just up to, so their stopping
    // distance is 0. While a guide runs, or when the avatar is already within reach, the arrival
    // is reported at once without a walk.
    if (id >= GameData::NPC_GATE && id < GameData::NPC_GATE + 1000) {
        if (GuideManager::isGuide) {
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
    isNpc = id < GameData::NPC_GATE;
    if (agent) {
        agent->stoppingDistance = reach;
        agent->SetDestination(target);
    }
    CreateTouch(target);
}

void InputControl::FindMapPoint(int32_t itemId) {
    std::vector<eng::Vec3> points = PlayerManager::wayPoint();
    if (points.empty()) {
        eng::Log::Warning("no city way points for map " + std::to_string(itemId));
        return;
    }
    const std::string key = std::string(MapPointKey) + std::to_string(itemId);
    // Stored one above the index, so that 0 stays "none" and the first point is remembered too.
    int32_t index = SaveManager::LoadInt(key) - 1;
    const int32_t count = static_cast<int32_t>(points.size());
    // A map keeps its point until ForgetMapPoint is called. A stored 5 means index 4; if there are
    // only 4 points now, that is out of range, and a new point is drawn and stored.
    if (index < 0 || index >= count) {
        index = eng::Random::Range(0, count);
        SaveManager::Save(key, index + 1);
    }
    findPoint = points[static_cast<size_t>(index)];
    // MoveFinish checks the map point only without a focus, so a focus left over would keep this
    // arrival from being reported.
    FocusNpc = {};
    isFindPoint = true;
    if (agent) {
        agent->stoppingDistance = 0;
        agent->SetDestination(findPoint);
    }
    CreateTouch(findPoint);
}

void InputControl::ForgetMapPoint(int32_t itemId) {
    // A stored 0 reads back as index -1, which makes FindMapPoint draw again.
    SaveManager::Save(std::string(MapPointKey) + std::to_string(itemId), 0);
}

// objs travels as one nested element, not spread out. The flag is false for a reach found by
// MoveFinish and true for gates reported from FindNpc; on a contact it tells whether some
// character was in focus, not necessarily the one touched.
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
    if (Pinching && eng::Touches::count() == 0) Pinching = false;
}

void InputControl::MoveFinish() {
    if (!agent) return;
    eng::NavAgent& a = *agent;
    // Looks for a stuck agent: the path is complete, yet the remaining distance exactly equals the
    // last one recorded. At 60 frames a second this runs every 2 s, and it asks for the same
    // destination afresh.
    if (eng::Time::frameCount() % StuckFrames == 0) {
        const float remaining = a.remainingDistance();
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
    // The animation is fed three times the remaining distance, so 0.5 left gives 1.5, and it drops
    // to 0 on arrival.
    if (ani) ani->SetFloat("speed", remaining * SpeedFactor);
    if (FocusNpc && remaining != 0) {
        // The agent halts right at its stopping distance over the ground, while the city's
        // characters stand a little above it: measured straight, a halted avatar would stay just
        // out of reach for good. So the reach is measured at the avatar's own height, and the
        // slack keeps float rounding of the stop from hiding the arrival (a stop at 0 stays exact).
        const eng::Vec3 me = transform().position(), npc = FocusNpc->transform().position();
        // With a reach of 1.5 the limit is 1.50015. A character 0.2 higher and 1.5 away over the
        // ground would measure about 1.513 in a straight line and miss it.
        if (eng::Vec3::Distance(me, {npc.x, me.y, npc.z}) <= a.stoppingDistance * ReachSlack) {
            RaiseFindWayOver(FocusNpc, false);
            // Making the avatar's own place the destination brings the remaining distance to 0, so
            // the arrival is not raised again on later frames, and the zero stopping distance lets
            // the branch below start the turning.
            a.stoppingDistance = 0;
            a.SetDestination(transform().position());
        }
    } else if (FocusNpc && remaining == 0 && isNpc && a.stoppingDistance == 0) {
        const eng::Vec3 me = transform().position(), npc = FocusNpc->transform().position();
        Rotate(*gameObject(), me, npc);
        Rotate(*FocusNpc, npc, me);
    } else if (!FocusNpc && isFindPoint) {
        const eng::Vec3 me = transform().position();
        if (eng::Vec3::Distance(me, {findPoint.x, me.y, findPoint.z}) <= PointReach) {
            // Cleared before the event is raised, so a listener that calls FindMapPoint at once
            // does not have its new walk cancelled here.
            isFindPoint = false;
            RaiseUi(UIManager::MessageInfo::FindWayOver, {});
        }
    }
}

// Turns a node towards a point a step per frame; only the yaw is kept, so it stays upright.
void InputControl::Rotate(eng::GameObject& node, eng::Vec3 from, eng::Vec3 to) {
    const eng::Vec3 dir = to - from;
    // Points closer than about 0.00001 give no usable direction to look in.
    if (dir.SqrLength() < 1e-10f) return;
    eng::Transform& tr = node.transform();
    const eng::Quat target = eng::Quat::LookRotation(dir, tr.rotation() * eng::Vec3::Up());
    tr.SetRotation(eng::Quat::Slerp(tr.rotation(), target, eng::Time::deltaTime() * GameData::ROTATE_SPEED));
    const eng::Vec3 e = tr.localEulerAngles();
    tr.SetLocalEulerAngles({0, e.y, 0});
}

} // namespace Devozaz
