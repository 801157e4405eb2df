#pragma once
// InputControl: the main-city movement controller on the avatar's root (which carries the
// navigation agent, a collider with a contact reporter and the gesture recognizer). It walks the
// avatar by taps and held touches over the walkable ground, walks it to a city character or a
// map point when a feature asks, reports each arrival through the window event FindWayOver,
// turns the avatar and a reached character towards each other, opens another player's info
// when their avatar is tapped, drives the city camera along its camera path (pinch, close-up and
// far view) and keeps the avatar's position per role across visits.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class Animator;
class CameraPathAnimator;
class Collider;
class NavAgent;
struct FingerEvent;
struct PinchGesture;
} // namespace eng

namespace Devozaz {

class InputControl : public eng::Component {
public:
    static constexpr float ClickGap = 0.2f;
    static constexpr float PickLength = 1000.0f;
    static constexpr float UiPickLength = 100000.0f;
    static constexpr float MinMove = 1.0f;
    static constexpr float HoldTime = 0.2f;
    static constexpr float MarkerHeight = 0.1f;
    static constexpr float MarkerLife = 1.1f;
    static constexpr int32_t StuckFrames = 120;
    static constexpr float SpeedFactor = 3.0f;
    static constexpr float PointReach = 0.3f;
    // Relative tolerance of the arrival check at a character's reach.
    static constexpr float ReachSlack = 1.0001f;
    static constexpr float StartYaw = 225.0f;
    static constexpr float ContactDelay = 1.0f;
    static constexpr int32_t WalkSpeedRow = 32;
    static constexpr int32_t GuideCityStart = 1002;
    static constexpr const char* SiteNode = "Site";
    static constexpr const char* NpcNode = "Npc";
    static constexpr const char* MapPointKey = "MapPoint";
    // The city scene's camera path, looked up when the scene did not hand it over.
    static constexpr const char* CameraPathNode = "CameraPath";
    // Camera-path change per centimetre of pinch and per second.
    static constexpr float PinchRate = -6.0f;
    static constexpr float StartSeek = 0.5f;
    static constexpr float CloseSeek = 0.1f;
    static constexpr float FarSeek = 1.0f;
    static constexpr float NormalFov = 30.0f;
    static constexpr float FarFov = 20.0f;
    // Progress per second of the close-up and far moves (0.5 s in all).
    static constexpr float CameraMoveRate = 2.0f;
    static constexpr float CloseLift = 1.0f;
    static constexpr float FarLift = 2.0f;

    static inline InputControl* instance = nullptr;

    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::CameraPathAnimator> cameraAni;
    eng::Ref<eng::GameObject> tapMarker;  // template of the tap marker
    eng::Ref<eng::GameObject> holdMarker; // shown while a touch is held
    eng::Ref<eng::Animator> directionAni;
    eng::Ref<eng::Animator> ani;
    eng::Vec3 endPosition{};
    float TriggleTime = 0;
    float lastRemainingDistance = 0;
    bool Pinching = false;
    bool downInUI = false;
    bool zoom = false;
    bool far = false;
    eng::Quat saveRotate{};
    float saveSeek = StartSeek;
    float lastClickTime = -1000.0f;
    float stayTime = 0;
    eng::Ref<eng::GameObject> FocusNpc;
    bool isNpc = false;
    eng::Objs objs;
    bool isFindPoint = false;
    eng::Vec3 findPoint{};

    void FindNpc(int32_t id, const eng::Objs& args = {});
    void FindMapPoint(int32_t itemId);
    // The map template's dig point is drawn anew on its next walk.
    static void ForgetMapPoint(int32_t itemId);
    void CreatePlayer();
    void ShowName();
    void ChangeSpeed(float speed);
    // Close-up on the focused character and back. The moves aim at FocusNpc: without one,
    // ZoomIn and FarIn do nothing; ZoomOut and FarOut need no target and always bring the camera
    // back from the state they leave.
    void ZoomIn();
    void ZoomOut();
    // Far view over the focused character (narrower field of view) and back.
    void FarIn();
    void FarOut();

    // The settings key of the role's city position; empty without a player.
    static std::string PositionKey();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnMessage(std::string_view name, const std::any& arg) override;

private:
    void OnFingerDown(const eng::FingerEvent& e);
    void OnFingerUp(const eng::FingerEvent& e);
    void OnPinch(const eng::PinchGesture& g);
    void OnContact(eng::Collider* other);
    void Move(const eng::FingerEvent& e);
    void MoveFinish();
    void CreateTouch(eng::Vec3 point);
    void RestorePosition();
    void SavePosition();
    void MakeModel(bool afterDownload);
    void RaiseFindWayOver(eng::Ref<eng::GameObject> npc, bool flag);
    void OnDownloadSuccess(const std::string& name, bool ok);
    // The guide of a new role's first city, once the city's windows are open.
    eng::Routine CityGuide();
    eng::Routine ZoomInMove(eng::Quat target);
    eng::Routine ZoomOutMove(eng::Quat from);
    eng::Routine FarInMove(eng::Ref<eng::GameObject> npc);
    eng::Routine FarOutMove(eng::Quat from);
    void SeekPath(float position);
    static void Rotate(eng::GameObject& node, eng::Vec3 from, eng::Vec3 to);
};

} // namespace Devozaz
