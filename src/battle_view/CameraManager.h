#pragma once
// CameraManager: the battle camera rig of the battle scene. It plays the named camera paths of the
// battle site in use ("CameraControl/<name>", each a CameraPathAnimator that moves the camera root
// "CameraControl/Root") for a skill's shot: after the shot's delay the path runs over its time,
// stands at its first delay point for the front stay, holds its end pose for the back stay, then
// the root goes back to where it was before the shot. Between shots the camera rests on the main
// path ("CameraControl/Main"), along which a finger sweep moves it and widens the view towards the
// path's middle. The rig's clocks stand while the battle is paused. Leaving the battle (the
// object's end) stops every routine.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/battle/Fwd.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Camera;
class CameraPathAnimator;
struct FingerEvent;
} // namespace eng

namespace Devozaz {

class CameraManager : public eng::Component {
public:
    using Node = eng::Ref<eng::GameObject>;
    using Path = eng::Ref<eng::CameraPathAnimator>;
    using Fighter = std::shared_ptr<FighterData>;

    // The field-of-view gain at the middle of the main path.
    static constexpr float fovAdd = 3.0f;
    // Units of path per second of battle time of the shots' paths.
    static constexpr float PathSpeed = 10;
    static constexpr const char* MainPathName = "Main";

    static CameraManager* instance();

    // The shot now playing, or none.
    Path nowPath;
    // The name of the shot now playing or holding; empty when idle.
    std::string nowCp;
    // The back stay of the current shot.
    float stayTime = 0;
    // The root's world pose when the current shot started.
    eng::Vec3 initPosition{};
    eng::Vec3 initRotation{};
    // From the start of a shot until its back stay is over or it is cut short.
    bool isPlaying = false;
    // The main camera's field of view when the rig started.
    float saveFov = 60;

    // After st seconds plays path n placed at pos (or under bind at its origin), with the stays
    // sst at its first delay point and set at its end; a shot still playing is cut short first.
    // A name the rig has no path of is skipped with a log and the rig stays idle.
    eng::Routine Begin(std::string n, float st, float sst, float set, eng::Vec3 pos, Node bind);
    // Where a shot's path goes and which path plays: the first of "_B", "_P", "_L", "_A", "_SB", "_S"
    // in the name picks bound to the caster, at the first target, on the target side's line, at
    // that side's anchor, bound to the caster, or at the caster's model; every "_W" becomes "_H"
    // for a caster of ours and "_E" for theirs.
    struct Way {
        std::string name;
        eng::Vec3 pos{};
        Node bind;
    };
    static Way WayOf(const std::string& n, const Fighter& md, const std::vector<Fighter>& td);
    // As Begin, the path and its place chosen by WayOf.
    void BeginBattleCamera(const std::string& n, float st, float sst, float set, const Fighter& md,
                           const std::vector<Fighter>& td, const std::shared_ptr<BattleData>& battleData);
    // The current path's finished event: the back stay begins.
    void End(const eng::Objs&);
    // The back stay, then the root back to its pose from before the shot.
    eng::Routine Finish();
    // Takes a playing or holding shot straight to idle, the root back to its pose.
    void QuickFinish();
    // Waits s seconds of game time that pass outside the battle's pause; 0 or less not at all.
    static eng::Routine WaitTime(float s);
    // The camera back onto the main path's pose, where it stands on it.
    void ResetCamera();
    // The rotation reset of the main path and of every named path.
    void ResetRotation();
    // The path now playing stands still, and goes on; nothing without one.
    void Pause();
    void Play();
    // A finger's motion: sweeps the camera along the main path (1000 pixels to the right take it
    // back over the whole path) and widens the view by up to fovAdd towards the path's middle.
    // Ignored while a shot plays or holds, while the battle is paused, and without a main camera.
    void OnFingerMove(const eng::FingerEvent& e);

    // The main path and the named shots' paths of the site in use (made with it when first asked
    // for, and again for another site).
    Path cameraAni;
    std::map<std::string, Path> paths;
    // The main path of the site in use; null without a battle rig.
    Path MainPath();

    // The battle's main camera: the shown rig's, else the scene's; null without either.
    static eng::Camera* MainCamera();
    // The camera root the paths move, of the rig in use; null without a battle rig.
    static Node Rig();
    // The path of that name of the rig in use; null when the rig has none.
    Path PathOf(const std::string& n);

    void OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Puts the path back under the rig's control object, drops the handler and hides it.
    void Release();
    void Restore();
    // The paths of the site in use; its control object, null without a battle rig.
    eng::GameObject* Refresh();

    Node control_;

    eng::RoutineHandle finishing_;
};

} // namespace Devozaz
