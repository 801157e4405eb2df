/*
 * Turns a text of input steps into a list and plays it against the running client, one step at a
 * time. Parse checks the whole text before anything is played. Update then hands the current step
 * to Play: true moves on to the next step, false with failed set ends the script, and false alone
 * means ask again on the next Update. Steps that span several frames therefore keep their progress
 * in members such as dragMove, holdLeft, framesLeft and tapDown, which return to their idle value
 * when the step ends because the next step of that kind starts from it. Pointer steps first
 * resolve a path to an object and then work out the screen point to touch.
 */
#include "src/app/top/ClientScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/backend/UiDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Touches.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Widget.h"
#include "engine/util/Text.h"
#include "src/app/GameData.h"
#include "src/app/UIManager.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/heroes/RecommendTeam.h"
#include "src/data/PlayerData.h"
#include "src/devtools/DeveloperSwitch.h"
#include "src/items/GameUIBag.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// The next token of line from pos: a double-quoted run or a run without blanks.
bool NextToken(const std::string& line, size_t& pos, std::string& token, std::string& error) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    // A missing token returns false and leaves error alone, while an unclosed quote also sets it.
    // Callers tell the two apart by whether error is empty.
    if (pos >= line.size()) return false;
    if (line[pos] == '"') {
        // Quotes let a token hold blanks: in `drag "A B/C" D` the token is A B/C and pos ends on
        // the blank before D. There is no escape, so a quoted token cannot itself contain a quote.
        size_t end = line.find('"', pos + 1);
        if (end == std::string::npos) {
            error = "unclosed quote";
            return false;
        }
        token = line.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        return true;
    }
    size_t end = line.find_first_of(" \t", pos);
    token = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? line.size() : end;
    return true;
}

// What is left of line from pos, trimmed, without surrounding quotes.
std::string Rest(const std::string& line, size_t pos) {
    // The start is capped because string_view::substr throws when it lies past the end; at the end
    // itself the result is simply empty.
    std::string rest(eng::Trim(std::string_view(line).substr(std::min(pos, line.size()))));
    // Quotes go only as a pair, and the size check keeps a single quote character from counting as
    // both. Trimming comes first, so blanks inside the quotes survive: `type Name " ab "` keeps
    // the blank on each side of ab.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// Splits the first name off path; rest is what follows its slash.
std::string_view FirstName(std::string_view path, std::string_view& rest) {
    // "A/B/C" gives "A" with rest "B/C". Both "A" and "A/" leave rest empty, so a trailing slash
    // changes nothing.
    const size_t slash = path.find('/');
    rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return path.substr(0, slash);
}

// The objects path names below o, in tree order: returns the first of them that is shown, and
// keeps the first of them at all in any. Siblings may share a name (the box host names each box
// by its place in its own kind's pool), and a person sees and clicks only the shown one.
eng::GameObject* ShownBelow(const eng::GameObject& o, std::string_view path, eng::GameObject*& any) {
    std::string_view rest;
    const std::string_view name = FirstName(path, rest);
    // A doubled slash as in "A//B" leads here with an empty name and matches nothing.
    if (name.empty()) return nullptr;
    for (int i = 0; i < o.ChildCount(); ++i) {
        eng::GameObject* c = o.GetChild(i);
        if (!c || c->name() != name || !c->IsAlive()) continue;
        // Only the last name of the path is tested for being shown. When a branch gives no shown
        // match, the loop goes on to the next sibling of the same name, so "Box/Ok" finds the Ok
        // of a second, visible Box even if the first Box is hidden; any still remembers the hidden
        // one.
        if (rest.empty()) {
            if (!any) any = c;
            if (c->activeInHierarchy()) return c;
        } else if (eng::GameObject* hit = ShownBelow(*c, rest, any)) {
            return hit;
        }
    }
    return nullptr;
}

// The same search as ShownBelow for the top level, where the candidates are the world's root
// objects instead of one object's children.
eng::GameObject* FromRoots(std::string_view path, eng::GameObject*& any) {
    std::string_view rest;
    const std::string_view name = FirstName(path, rest);
    for (eng::GameObject* r : eng::World::Current().RootObjects()) {
        if (r->name() != name) continue;
        if (rest.empty()) {
            if (!any) any = r;
            if (r->activeInHierarchy()) return r;
        } else if (eng::GameObject* hit = ShownBelow(*r, rest, any)) {
            return hit;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::vector<ScriptStep>> ClientScript::Parse(const std::string& text, std::string& error) {
    std::vector<ScriptStep> out;
    std::istringstream in(text);
    std::string raw;
    int32_t number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Load reads the file in binary mode, so lines ending in CR LF still carry their CR here.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line(eng::Trim(raw));
        if (line.empty() || line[0] == '#') continue;
        // Returns nullopt itself, so each check below can set the message and leave Parse in one
        // statement. It refers to this round's line and number.
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + " `" + line + "`: " + why;
            return std::nullopt;
        };
        size_t pos = 0;
        std::string verb, token, tokenError;
        // The result needs no check: the line is not empty, and an unclosed quote leaves verb
        // empty, which ends in the unknown-step branch.
        NextToken(line, pos, verb, tokenError);
        ScriptStep step;
        step.line = number;
        step.source = line;
        if (verb == "click") {
            step.kind = ScriptStep::Kind::Click;
            // The path is all that is left of the line, so it may hold blanks without quotes. In
            // drag, hold and type the path is one token with more after it, and there a path with
            // blanks must be quoted.
            step.path = Rest(line, pos);
            if (step.path.empty()) return bad("click needs a path");
        } else if (verb == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            if (!NextToken(line, pos, step.path, tokenError)) return bad(tokenError.empty() ? "drag needs a path and an end" : tokenError);
            step.text = Rest(line, pos);
            if (step.text.empty()) return bad("drag needs a path and an end");
        } else if (verb == "hold") {
            step.kind = ScriptStep::Kind::Hold;
            if (!NextToken(line, pos, step.path, tokenError)) return bad(tokenError.empty() ? "hold needs a path and a frame count" : tokenError);
            std::string n = Rest(line, pos);
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), step.frames);
            // The number must use up the whole rest: for "10x" from_chars reads 10 and stops at x,
            // so end falls short and the line is refused. Zero is allowed.
            if (ec != std::errc() || end != n.data() + n.size() || step.frames < 0) return bad("hold needs a path and a frame count");
        } else if (verb == "type") {
            step.kind = ScriptStep::Kind::Type;
            if (!NextToken(line, pos, step.path, tokenError)) return bad(tokenError.empty() ? "type needs a path and a text" : tokenError);
            // Unlike the other arguments the text may be empty; Play then sets the field to an
            // empty value.
            step.text = Rest(line, pos);
        } else if (verb == "wait-window") {
            step.kind = ScriptStep::Kind::WaitWindow;
            step.path = Rest(line, pos);
            if (step.path.empty()) return bad("wait-window needs a window name");
        } else if (verb == "wait-closed") {
            step.kind = ScriptStep::Kind::WaitClosed;
            step.path = Rest(line, pos);
            if (step.path.empty()) return bad("wait-closed needs a window name");
        } else if (verb == "wait-state") {
            step.kind = ScriptStep::Kind::WaitState;
            std::optional<GameState> s = ParseGameState(Rest(line, pos));
            if (!s) return bad("unknown game state");
            step.state = *s;
        } else if (verb == "frames") {
            step.kind = ScriptStep::Kind::Frames;
            std::string n = Rest(line, pos);
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), step.frames);
            if (ec != std::errc() || end != n.data() + n.size() || step.frames < 0) return bad("frames needs a count");
        } else if (verb == "dump-tree") {
            step.kind = ScriptStep::Kind::DumpTree;
            step.path = Rest(line, pos);
            if (step.path.empty()) return bad("dump-tree needs a file");
        } else if (verb == "key") {
            step.kind = ScriptStep::Kind::Key;
            const std::string name = Rest(line, pos);
            std::optional<eng::KeyCode> key = KeyNamed(name);
            if (!key) return bad("unknown key \"" + name + "\"");
            step.key = *key;
        } else if (verb == "tap") {
            step.kind = ScriptStep::Kind::Tap;
            step.path = Rest(line, pos);
            if (step.path.empty()) return bad("tap needs a path");
        } else if (verb == "point") {
            step.kind = ScriptStep::Kind::Point;
            step.path = Rest(line, pos);
            if (step.path.empty()) return bad("point needs a path");
        } else if (verb == "fight") {
            step.kind = ScriptStep::Kind::Fight;
            std::string stage, dif;
            NextToken(line, pos, stage, tokenError);
            NextToken(line, pos, dif, tokenError);
            std::optional<int32_t> id = eng::ParseInt(stage);
            // The difficulty is optional and defaults to 0. Its upper limit is 254 because Fight
            // sends it plus one in a single byte: 254 goes out as 255, while 255 would wrap to 0.
            std::optional<int32_t> d = dif.empty() ? std::optional<int32_t>(0) : eng::ParseInt(dif);
            if (!id || *id <= 0 || !d || *d < 0 || *d > 254 || !Rest(line, pos).empty())
                return bad("fight needs a stage id and, optionally, a difficulty from 0");
            // The frames member doubles as the step's number: the stage id here, the map's
            // template id for use-map and the record id for replay.
            step.frames = *id;
            step.difficulty = *d;
        } else if (verb == "open-stages") {
            step.kind = ScriptStep::Kind::OpenStages;
            if (!Rest(line, pos).empty()) return bad("open-stages takes nothing");
        } else if (verb == "open-recommend") {
            step.kind = ScriptStep::Kind::OpenRecommend;
            if (!Rest(line, pos).empty()) return bad("open-recommend takes nothing");
        } else if (verb == "use-map") {
            step.kind = ScriptStep::Kind::UseMap;
            std::optional<int32_t> rid = eng::ParseInt(Rest(line, pos));
            if (!rid || *rid <= 0) return bad("use-map needs a map's template id");
            step.frames = *rid;
        } else if (verb == "replay") {
            step.kind = ScriptStep::Kind::Replay;
            std::string id;
            NextToken(line, pos, id, tokenError);
            auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), step.frames);
            std::optional<BattleType> kind = BattleRecord::KindFromName(Rest(line, pos));
            if (ec != std::errc() || end != id.data() + id.size() || !kind || *kind == BattleType::Multiplayer)
                return bad("replay needs a record id and a record kind");
            step.battleType = static_cast<int32_t>(*kind);
        } else {
            return bad("unknown step \"" + verb + "\"");
        }
        out.push_back(std::move(step));
    }
    return out;
}

std::optional<std::vector<ScriptStep>> ClientScript::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<std::vector<ScriptStep>> steps = Parse(text.str(), error);
    // Parse knows only line numbers, so the file name is put in front of its message here.
    if (!steps) error = file + ": " + error;
    return steps;
}

// Scene roots come first: a shown match wins, then the first hidden one. Only when no root path
// matches is the first name taken as a window's name, so a hidden scene object hides a window of
// the same name. The result may be hidden; steps that need a visible object go through
// ResolveShown. A leading slash is optional.
eng::GameObject* ClientScript::Resolve(const std::string& path) {
    std::string_view p = path;
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    if (p.empty()) return nullptr;
    eng::GameObject* any = nullptr;
    if (eng::GameObject* hit = FromRoots(p, any)) return hit;
    if (any) return any;
    std::string_view rest;
    const UIEntry* window = UIManager::FindWindow(FirstName(p, rest));
    if (!window || !window->object) return nullptr;
    if (rest.empty()) return window->object.Get();
    eng::GameObject* hit = ShownBelow(*window->object, rest, any);
    return hit ? hit : any;
}

namespace {

// True when object is outer itself or lies somewhere under it.
bool IsWithin(const eng::GameObject* object, const eng::GameObject* outer) {
    for (const eng::GameObject* o = object; o; o = o->parent())
        if (o == outer) return true;
    return false;
}

// The object itself or the nearest object above it whose widget takes touches.
const eng::GameObject* NearestTouchTaker(const eng::GameObject* object) {
    // The walk starts at the object itself and passes over widgets that are disabled or are no
    // raycast target, since a touch would go through those as well.
    for (const eng::GameObject* o = object; o; o = o->parent()) {
        const auto* w = o->GetComponent<eng::ui::Widget>();
        if (w && w->raycastTarget() && w->enabled()) return o;
    }
    return nullptr;
}

} // namespace

ClientScript* ClientScript::Start(std::vector<ScriptStep> steps, float waitLimit, int64_t waitFrames, float minWait) {
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("ClientScript");
    // Steps such as wait-state can span a scene change, so the script's object has to outlive the
    // scene it was created in.
    eng::Object::DontDestroyOnLoad(o.Get());
    auto* script = o->AddComponent<ClientScript>();
    script->steps = std::move(steps);
    script->waitLimit = waitLimit;
    script->waitFrames = waitFrames;
    script->minWait = minWait;
    return script;
}

// The step still to be finished, or an empty string once all are done. A failed step stays the
// pending one, because next moves on only when Play returns true.
std::string ClientScript::Pending() const {
    if (next >= steps.size()) return {};
    return "line " + std::to_string(steps[next].line) + " `" + steps[next].source + "`";
}

// Setting failed stops Update for good. Callers must still return false or nullopt after this, or
// Update would count the step as done.
void ClientScript::Fail(const ScriptStep& step, const std::string& reason) {
    failed = true;
    error = "script line " + std::to_string(step.line) + " `" + step.source + "`: " + reason;
    eng::Log::Error(error);
}

// Example: a button holds a caption that takes no touches. A click on the caption's path hits the
// button, which contains the caption and is its nearest touch taker, so it passes. If another
// window lies over both, the hit is neither inside the caption nor above it in the tree, and the
// step fails naming what covers it. An empty result means that Fail has already been called.
std::optional<eng::Vec2> ClientScript::TouchPoint(const ScriptStep& step, eng::GameObject* o) {
    // A person's touch lands on whatever is on top at the object's middle.
    const eng::Vec2 point = eng::ui::EventSystem::ScreenPointOf(*o);
    eng::GameObject* hit = eng::ui::EventSystem::Raycast(point);
    if (!hit) {
        Fail(step, "nothing takes touches there");
        return std::nullopt;
    }
    // The touch may go to the object, to something inside it, or (for a caption, say) to the
    // nearest object above it that takes touches; anything else on top covers it.
    if (!IsWithin(hit, o) && !(IsWithin(o, hit) && NearestTouchTaker(o) == hit)) {
        Fail(step, std::string("covered by ").append(hit->name()));
        return std::nullopt;
    }
    return point;
}

bool ClientScript::ClickLikeAPerson(const ScriptStep& step, eng::GameObject* o) {
    std::optional<eng::Vec2> point = TouchPoint(step, o);
    if (!point) return false;
    eng::ui::EventSystem::Click(*point);
    return true;
}

// Takes DragMoves + 1 calls: the first presses, each later one moves, and the last of those also
// releases. dragMove is -1 while no drag runs. Were DragMoves 10, the fifth move would lie
// halfway, at 5 / 10 of the line.
bool ClientScript::Drag(const ScriptStep& step) {
    if (dragMove < 0) {
        eng::GameObject* from = ResolveShown(step);
        std::optional<eng::Vec2> at = from ? TouchPoint(step, from) : std::nullopt;
        if (!at) return false;
        // A pointer cannot start a drag beyond the screen's edge.
        if (at->x < 0 || at->y < 0 || at->x > static_cast<float>(eng::Screen::width()) ||
            at->y > static_cast<float>(eng::Screen::height())) {
            Fail(step, "the object is off the screen");
            return false;
        }
        // The end needs only a position, so it is not tested for being shown or covered as the
        // start is.
        eng::GameObject* to = Resolve(step.text);
        if (!to) {
            Fail(step, "no such end object");
            return false;
        }
        // Both points are fixed at the press. The path stays a straight line even when the dragged
        // object follows the pointer or the layout shifts under it.
        dragFrom = *at;
        dragTo = eng::ui::EventSystem::ScreenPointOf(*to);
        eng::ui::EventSystem::Press(dragFrom);
        dragMove = 0;
        return false;
    }
    // One move a frame, so what follows the pointer sees each step.
    ++dragMove;
    eng::ui::EventSystem::Move(eng::Vec2::Lerp(dragFrom, dragTo, static_cast<float>(dragMove) / DragMoves));
    if (dragMove < DragMoves) return false;
    eng::ui::EventSystem::Release(dragTo);
    dragMove = -1;
    return true;
}

// For a count of 3, the first call presses, the next three count down to 0 and the fifth releases.
// A count of 0 still releases one call after the press. holdLeft is -1 while nothing is held, and
// the release goes to the stored point even if the object has moved or gone.
bool ClientScript::Hold(const ScriptStep& step) {
    if (holdLeft < 0) {
        eng::GameObject* o = ResolveShown(step);
        std::optional<eng::Vec2> at = o ? TouchPoint(step, o) : std::nullopt;
        if (!at) return false;
        holdAt = *at;
        eng::ui::EventSystem::Press(holdAt);
        holdLeft = step.frames;
        return false;
    }
    if (holdLeft > 0) {
        --holdLeft;
        return false;
    }
    eng::ui::EventSystem::Release(holdAt);
    holdLeft = -1;
    return true;
}

// A null result means that the failure is already recorded, so callers just return.
eng::GameObject* ClientScript::ResolveShown(const ScriptStep& step) {
    eng::GameObject* o = Resolve(step.path);
    if (!o) {
        Fail(step, "no such object");
        return nullptr;
    }
    if (!o->activeInHierarchy()) {
        Fail(step, "the object is not shown");
        return nullptr;
    }
    return o;
}

bool ClientScript::Play(ScriptStep& step) {
    switch (step.kind) {
    case ScriptStep::Kind::Click: {
        eng::GameObject* o = ResolveShown(step);
        return o && ClickLikeAPerson(step, o);
    }
    case ScriptStep::Kind::Type: {
        eng::GameObject* o = Resolve(step.path);
        auto* field = o ? o->GetComponent<eng::ui::InputField>() : nullptr;
        if (!field) {
            Fail(step, o ? "not an input field" : "no such object");
            return false;
        }
        if (!o->activeInHierarchy()) {
            Fail(step, "the field is not shown");
            return false;
        }
        // The click comes before the text, so a field that lies covered fails the step instead of
        // being filled where no person could reach it.
        if (!ClickLikeAPerson(step, o)) return false;
        field->SetValue(step.text);
        return true;
    }
    case ScriptStep::Kind::WaitWindow: {
        // A plain name is looked up among the windows only, so a scene root of the same name does
        // not count. With a slash the path goes through Resolve, which tries the scene roots
        // first.
        if (step.path.find('/') == std::string::npos) {
            const UIEntry* w = UIManager::FindWindow(step.path);
            return w && w->object && w->object->activeInHierarchy();
        }
        eng::GameObject* part = Resolve(step.path);
        return part && part->activeInHierarchy();
    }
    case ScriptStep::Kind::WaitClosed: return Closed(step);
    case ScriptStep::Kind::WaitState: return GameData::gameState == step.state;
    case ScriptStep::Kind::Key:
        // Down during the next frame, as a key pressed between two frames.
        eng::Input::PressKey(step.key);
        return true;
    case ScriptStep::Kind::Frames:
        // framesLeft is -1 between steps. For `frames 2` two calls return false and the third
        // returns true, while `frames 0` is done at once, in the first call.
        if (framesLeft < 0) framesLeft = step.frames;
        if (framesLeft == 0) {
            framesLeft = -1;
            return true;
        }
        --framesLeft;
        return false;
    case ScriptStep::Kind::Fight: return Fight(step);
    case ScriptStep::Kind::Tap: return Tap(step);
    case ScriptStep::Kind::Drag: return Drag(step);
    case ScriptStep::Kind::Hold: return Hold(step);
    case ScriptStep::Kind::Point: return Point(step);
    case ScriptStep::Kind::OpenStages: return OpenStages(step);
    case ScriptStep::Kind::OpenRecommend: return OpenRecommend(step);
    case ScriptStep::Kind::UseMap: return UseMap(step);
    case ScriptStep::Kind::Replay: {
        BattleManager* bm = BattleManager::instance();
        if (!bm) {
            Fail(step, "no battle manager");
            return false;
        }
        // Parse stored the record id in frames and has already refused Multiplayer as the kind.
        bm->GoFight(static_cast<int32_t>(step.frames), static_cast<BattleType>(step.battleType), nullptr);
        return true;
    }
    case ScriptStep::Kind::DumpTree:
        if (!eng::WriteWidgetTreeDump(step.path)) {
            Fail(step, "cannot write the widget tree");
            return false;
        }
        return true;
    }
    return true;
}

std::optional<eng::KeyCode> ClientScript::KeyNamed(std::string_view name) {
    using eng::KeyCode;
    // Names must match exactly, case included: "F1" is known and "f1" is not. Parse looks them up,
    // so an unknown key is refused before the script starts.
    static const std::pair<std::string_view, KeyCode> keys[] = {
        {"back", KeyCode::Escape}, {"F1", KeyCode::F1}, {"F2", KeyCode::F2}, {"F5", KeyCode::F5}, {"W", KeyCode::W},
        {"A", KeyCode::A},         {"S", KeyCode::S},   {"D", KeyCode::D},   {"C", KeyCode::C},   {"X", KeyCode::X},
    };
    for (const auto& [n, key] : keys)
        if (n == name) return key;
    return std::nullopt;
}

// Finger down and finger up fall in two separate calls, so the frames between can see the finger
// down. Unlike click, the touch goes to Touches at a point seen through the main camera, with no
// test of what lies on top.
bool ClientScript::Tap(const ScriptStep& step) {
    if (tapDown) {
        eng::Touches::Up(TapFinger);
        tapDown = false;
        return true;
    }
    std::optional<eng::Vec2> at = TapPoint(step);
    if (!at) return false;
    eng::Touches::Down(TapFinger, *at);
    tapDown = true;
    return false;
}

std::optional<eng::Vec2> ClientScript::TapPoint(const ScriptStep& step) {
    eng::GameObject* o = ResolveShown(step);
    if (!o) return std::nullopt;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        Fail(step, "no main camera");
        return std::nullopt;
    }
    // A body is tapped in its middle, anything else where it stands.
    const eng::Collider* body = o->GetComponent<eng::Collider>();
    const eng::Vec3 at = body ? body->bounds().center() : o->transform().position();
    const eng::Vec3 screen = cam->WorldToScreenPoint(at);
    // z is the depth in front of the camera. For a point at or behind it, x and y do not name a
    // place where the object can be seen.
    if (screen.z <= 0) {
        Fail(step, "the object is behind the camera");
        return std::nullopt;
    }
    return eng::Vec2{screen.x, screen.y};
}

// Touches nothing: it only logs where the object is, as whole window pixels.
bool ClientScript::Point(const ScriptStep& step) {
    eng::GameObject* o = ResolveShown(step);
    if (!o) return false;
    // A widget is told where a person's click reaches it as the layout has placed it now (a grid
    // packs its cells as it runs, so its template's places are not theirs); a scene object where
    // the main camera shows it.
    std::optional<eng::Vec2> at = o->GetComponent<eng::ui::Widget>() ? TouchPoint(step, o) : TapPoint(step);
    if (!at) return false;
    // Screen pixels count from the lower-left corner; a window's from the top-left.
    const int x = static_cast<int>(at->x), y = static_cast<int>(static_cast<float>(eng::Screen::height()) - at->y);
    eng::Log::Info("point " + step.path + ": " + std::to_string(x) + " " + std::to_string(y));
    return true;
}

// The step is done once the request is sent; the battle starts later, when the reply reaches
// Net22001_CallBack. A script that needs the battle itself has to wait for it in a further step.
bool ClientScript::Fight(const ScriptStep& step) {
    if (!DeveloperToolsOn("fight")) {
        Fail(step, "the developer tools are off");
        return false;
    }
    PlayerData* player = NetData::playerData.get();
    NetWorkManager* net = NetWorkManager::existing();
    if (!player || !net || !net->IsConnected()) {
        Fail(step, "no player on a game connection");
        return false;
    }
    // Until the stage window is built, the player's own heroes fill an empty line-up.
    if (std::all_of(player->unitNormal.begin(), player->unitNormal.end(), [](int32_t h) { return h == 0; })) {
        // Only a line-up of nothing but zeros is filled; a single hero in it leaves it as the
        // player set it. Owned heroes take the places from 0 up, in heroList's order, until the
        // places run out.
        size_t place = 0;
        for (const auto& [rid, hero] : player->heroList)
            if (hero && hero->have && place < player->unitNormal.size())
                player->unitNormal[place++] = rid;
        // A new role has no heroes of its own yet: its avatar fights alone.
        if (place == 0 && player->GetHero(player->rid()))
            player->unitNormal[1] = player->rid();
    }
    // Kept in members because the reply comes after this step has ended, and the callback is not
    // given the step.
    fightStage = static_cast<int32_t>(step.frames);
    fightDifficulty = step.difficulty;
    // The order of the writes is the layout of the message: stage, difficulty byte, one number for
    // each line-up place, then the pet. Empty places are sent as 0, so the length follows the size
    // of the line-up and not the number of heroes.
    SendPackage p(GameUIBattleResult::CM_FIGHT_DUPLICATE);
    p.addInt(fightStage);
    // Sent one higher than the script gives it, so 0 goes out as 1; the callback passes the
    // unshifted value to GoFight.
    p.addByte(static_cast<uint8_t>(fightDifficulty + 1));
    for (int32_t hero : player->unitNormal)
        p.addInt(hero);
    p.addInt(player->unitPetNormal);
    p.Send(NetData::SM_DUPLICATE_REWARD, eng::Handler(this, &ClientScript::Net22001_CallBack), true);
    return true;
}

bool ClientScript::OpenStages(const ScriptStep& step) {
    if (!DeveloperToolsOn("open-stages")) {
        Fail(step, "the developer tools are off");
        return false;
    }
    if (!NetData::playerData) {
        Fail(step, "no player");
        return false;
    }
    // The step counts as done as soon as the call returns; a script that goes on to use the window
    // can follow it with wait-window.
    GameUIPassInfo::OpenStages();
    return true;
}

bool ClientScript::OpenRecommend(const ScriptStep& step) {
    if (!DeveloperToolsOn("open-recommend")) {
        Fail(step, "the developer tools are off");
        return false;
    }
    RecommendTeam::ButtonOpen();
    return true;
}

bool ClientScript::UseMap(const ScriptStep& step) {
    if (!DeveloperToolsOn("use-map")) {
        Fail(step, "the developer tools are off");
        return false;
    }
    // No player and no such item both end as null and give the same message.
    std::shared_ptr<ItemData> map = NetData::playerData ? NetData::playerData->GetItemByRid(static_cast<int32_t>(step.frames)) : nullptr;
    if (!map) {
        Fail(step, "the bag holds no such map");
        return false;
    }
    GameUIBag::ButtonGet(map);
    return true;
}

// Starts the battle with the stage and difficulty that Fight stored. The reply's content is taken
// from the connection, not from the argument, and is null when the connection no longer exists.
void ClientScript::Net22001_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_DUPLICATE_REWARD, eng::Handler(this, &ClientScript::Net22001_CallBack));
    NetWorkManager* net = NetWorkManager::existing();
    BattleManager::GoFight(fightStage, BattleType::Normal, fightDifficulty, net ? net->GetReceive() : nullptr);
}

void ClientScript::Update() {
    if (failed || next >= steps.size()) return;
    ScriptStep& step = steps[next];
    // The clock starts with a step's first call and is cleared when the step is done, so each step
    // gets the full limit for itself.
    if (!waitStarted) {
        waitStarted = std::chrono::steady_clock::now();
        framesWaited = 0;
    }
    if (Play(step)) {
        ++next;
        waitStarted.reset();
        return;
    }
    if (failed) return;
    // Only the three waits depend on something that may never happen, so only they can time out.
    // Drag, hold, tap and frames end by their own count, and a long `frames` step is not cut
    // short.
    const bool waiting = step.kind == ScriptStep::Kind::WaitWindow || step.kind == ScriptStep::Kind::WaitState ||
                         step.kind == ScriptStep::Kind::WaitClosed;
    if (!waiting) return;
    // Two limits work together. The seconds limit always applies; the frame limit applies only
    // once minWait has passed too, since an unpaced run can use up its frames in a moment. With
    // waitFrames 600 and minWait 5, a run that reaches 600 frames after one second goes on waiting
    // until the fifth.
    ++framesWaited;
    const std::chrono::duration<float> waited = std::chrono::steady_clock::now() - *waitStarted;
    if (waited.count() > waitLimit)
        Fail(step, "not reached within " + std::to_string(static_cast<int>(waitLimit)) + " seconds");
    else if (framesWaited >= waitFrames && waited.count() >= minWait)
        Fail(step, "not reached within " + std::to_string(waitFrames) + " frames");
}

// A window or object that cannot be found counts as closed, so the step passes at once for one
// that has not been opened yet. A wait-window before it makes sure that the window was there.
bool ClientScript::Closed(const ScriptStep& step) {
    eng::GameObject* part = nullptr;
    if (step.path.find('/') == std::string::npos) {
        const UIEntry* w = UIManager::FindWindow(step.path);
        part = w && w->object ? w->object.Get() : nullptr;
    } else {
        part = Resolve(step.path);
    }
    return !part || !part->activeInHierarchy();
}

} // namespace Devozaz
