#pragma once
// CameraManager: the battle camera controller of the battle scene. It plays the named camera
// paths of the battle rig ("CameraControl/<name>", each a CameraPathAnimator that moves the
// camera root "CameraControl/Root") for a big skill's show, holding at the path's first stop and
// at its end, then puts the camera back where it was. A name the rig has no path of gets a plain
// swing around the field, so every path name plays. Leaving the battle (the object's end) stops
// every routine.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Camera;
}

namespace Devozaz {

class BattleData;
class FighterData;

class CameraManager : public eng::Component {
public:
    using Node = eng::Ref<eng::GameObject>;
    using Fighter = std::shared_ptr<FighterData>;

    // Units of path per second of battle time.
    static constexpr float PathSpeed = 10;

    static CameraManager* instance();

    // From the start of a path until it has finished and the camera is back.
    bool isPlaying = false;
    // The path being played, for the log and tests.
    std::string playingName;

    // After st seconds plays path n placed at pos (or under bind at its origin), with the holds
    // sst at its first stop and set at its end; a path still playing is cut short first.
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
    // Stops the playing path at once and puts the camera back; isPlaying becomes false.
    void QuickFinish();
    // The camera back at its place on the default battle camera path.
    void ResetCamera();
    // The rotation of the camera root and of every named path back to their stored start.
    void ResetRotation();
    // The path now playing stands still, and goes on; nothing without one.
    void Pause();
    void Play();

    // The battle's main camera: the shown rig's, else the scene's; null without either.
    static eng::Camera* MainCamera();
    // The camera root the paths move, of the rig in use; null without a battle rig.
    static Node Rig();
    // The named path of the rig in use, made with a plain swing when the rig has none.
    Node Path(const std::string& n);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine Play(Node path, float sst, float set);
    void Restore();

    eng::RoutineHandle playing_;
    bool saved_ = false;
    bool paused_ = false;
    eng::Vec3 startPosition_{};
    eng::Quat startRotation_{};
};

} // namespace Devozaz
