#pragma once
// ClientScript: input steps played into the running client, one per line of a script file
// (devozaz-client --script FILE):
//
//   click PATH            clicks the object (it must be active)
//   type PATH TEXT        selects the input field and sets its text
//   wait-window NAME      waits until the window of that name is shown (NAME may also be a path
//                         into a window, "LoginPanel/Enter": waits until that part is shown)
//   wait-closed NAME      waits until the window (or the part of one) of that name is hidden or gone
//   wait-state STATE      waits until the game state is STATE (a name or number)
//   frames N              lets N frames pass
//   dump-tree FILE        writes the widget tree as it stands (as --dump-tree does at the end)
//   key KEY               presses a key for one frame and releases it: back (the device's back
//                         key, Escape), F1, F2, F5, W, A, S, D, C or X
//   tap PATH              taps the screen where a scene object stands (a walker, the ground), as a
//                         finger does: down in one frame, up in the next
//   point PATH            writes "point PATH: X Y" to the log at info level: the window pixel
//                         (from the top-left corner) where a person's click reaches the object, a
//                         widget as laid out now (it must not be covered) or a scene object as the
//                         main camera shows it
//   drag PATH TO          presses the pointer on the object's middle (it must be what a person
//                         touches there), moves it over a few frames to the middle of the object TO
//                         and lets go there, through the hit test as a mouse does
//   replay ID KIND        asks the game server for the stored battle record ID and replays it as
//                         KIND (a record kind: Arena, Record, TopArena, ...), as a records list does
//   fight STAGE [DIFF]    a developer step: asks to fight campaign stage STAGE (difficulty DIFF,
//                         from 0) with the normal line-up, as the stage window will, and starts
//                         the battle on the reply; with an empty line-up the player's own heroes
//                         stand in it, in the order the player has them (a new role's avatar
//                         alone, in the middle of the front rank)
//   use-map TEMPLATE      a developer step: uses the bag's first treasure map of that template as
//                         the bag's use button does (the avatar walks to the map's dig point)
//
// PATH is an object path from a root ("UI Root/Camera/LoginPanel/Enter/ButtonEnter") or from a
// window's name ("LoginPanel/Enter/ButtonEnter"); a PATH or TEXT holding blanks may be written in
// double quotes. Blank lines and lines starting with '#' are skipped. One step is played per frame;
// a wait holds for at most waitLimit seconds of the machine's clock and at most waitFrames frames,
// whichever ends first, so a run that is not paced by the clock is bounded too; but never less than
// MinWaitSeconds, since an unpaced run's frames can pass faster than a reply the server delays on
// purpose. A step that
// cannot be done ends the script with a message naming its line.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "src/app/GameState.h"

namespace Devozaz {

struct ScriptStep {
    enum class Kind { Click, Type, WaitWindow, WaitState, Frames, Key, DumpTree, Replay, Fight, WaitClosed, Tap, OpenStages, UseMap,
                      Point, Drag, Hold, OpenRecommend };
    Kind kind = Kind::Frames;
    std::string path; // click, type, drag: the object; wait-window: the window's name; dump-tree: the file
    std::string text; // type: the text; drag: the object it ends on
    GameState state = GameState::Logo;
    int64_t frames = 0; // frames, hold: the count; replay: the record id; fight: the stage
    int32_t battleType = 0; // replay: the kind it is replayed as
    int32_t difficulty = 0; // fight
    eng::KeyCode key = eng::KeyCode::None;
    int32_t line = 0;
    std::string source; // the line as written
};

class ClientScript : public eng::Component {
public:
    static constexpr float DefaultWaitLimit = 120.0f;
    static constexpr int64_t DefaultWaitFrames = 7200; // the limit's seconds at 60 frames a second
    static constexpr float MinWaitSeconds = 3.0f;

    // The steps of a script's text; none with the reason (naming the line) in error.
    static std::optional<std::vector<ScriptStep>> Parse(const std::string& text, std::string& error);
    static std::optional<std::vector<ScriptStep>> Load(const std::string& file, std::string& error);
    // The object a script path names: from a root, else from a registered window's name; null.
    // Where several objects answer to the path, the first shown one, else the first one.
    static eng::GameObject* Resolve(const std::string& path);

    // Makes the player on a persistent object of its own.
    static ClientScript* Start(std::vector<ScriptStep> steps, float waitLimit = DefaultWaitLimit,
                               int64_t waitFrames = DefaultWaitFrames, float minWait = MinWaitSeconds);

    std::vector<ScriptStep> steps;
    float waitLimit = DefaultWaitLimit;
    int64_t waitFrames = DefaultWaitFrames;
    float minWait = MinWaitSeconds;

    bool Done() const { return next >= steps.size() && !failed; }
    bool Failed() const { return failed; }
    const std::string& Error() const { return error; }
    // The step being played, for a run that ended before the script did.
    std::string Pending() const;

protected:
    void Update() override;

private:
    // True when the step is complete; false to try again next frame.
    bool Play(ScriptStep& step);
    void Fail(const ScriptStep& step, const std::string& reason);
    // The object of the step's path, when it is there and shown; else the step fails.
    eng::GameObject* ResolveShown(const ScriptStep& step);
    // Clicks at the object's middle through the hit test; fails the step when something else is on
    // top there or nothing takes the touch.
    bool ClickLikeAPerson(const ScriptStep& step, eng::GameObject* o);
    // The object's middle in screen pixels when a person's touch there reaches it (it, something
    // inside it, or the touch taker it lies in); none, and the step failed, when something else is
    // on top there or nothing takes the touch.
    std::optional<eng::Vec2> TouchPoint(const ScriptStep& step, eng::GameObject* o);
    // Press, a few moves one frame apart, and the release at the end object's middle.
    bool Drag(const ScriptStep& step);
    bool Hold(const ScriptStep& step);
    static constexpr int DragMoves = 6;
    int dragMove = -1;
    // A hold under way: the frames it stays pressed still, and where.
    int64_t holdLeft = -1;
    eng::Vec2 holdAt{};
    eng::Vec2 dragFrom{}, dragTo{};
    // wait-closed: the window or part is hidden, or there is none.
    bool Closed(const ScriptStep& step);
    // The key a key step names; none for a name it does not know.
    static std::optional<eng::KeyCode> KeyNamed(std::string_view name);
    // Puts a finger down on the object's screen point, and lifts it on the next call.
    bool Tap(const ScriptStep& step);
    // Where a tap of the shown object would touch, in screen pixels; none (and the step failed)
    // when it is not shown or not in front of the main camera.
    std::optional<eng::Vec2> TapPoint(const ScriptStep& step);
    // point: writes the touch point of a widget, or the tap point of a scene object, to the log in
    // window pixels (from the top-left corner), where a person's click would reach the object.
    bool Point(const ScriptStep& step);
    bool tapDown = false;
    static constexpr int TapFinger = 9;
    // Sends the stage's fight request; the battle starts in Net22001_CallBack.
    bool Fight(const ScriptStep& step);
    // The developer's stage list, the way into a campaign battle through the formation window.
    bool OpenStages(const ScriptStep& step);
    // The recommended line-ups, which no button opens while the lottery window is not built.
    bool OpenRecommend(const ScriptStep& step);
    bool UseMap(const ScriptStep& step);
    void Net22001_CallBack(const eng::Objs& objs);
    int32_t fightStage = 0, fightDifficulty = 0;

    size_t next = 0;
    bool failed = false;
    std::string error;
    std::optional<std::chrono::steady_clock::time_point> waitStarted;
    int64_t framesWaited = 0;
    int64_t framesLeft = -1;
};

} // namespace Devozaz
