/*
 * Plays the account side of the game server: login, role creation, entry, name and hero list. The
 * constructor builds the accounts and their scripted steps; Start then runs a thread that takes
 * the game's received frames in order and gives them to Handle. State is kept per connection:
 * login records the user, creation and entry look up that user's roles, and entry records the role
 * whose heroes are listed later. Handle and Roles take the mutex for these maps and release it
 * before replies are built or pushed.
 */
#include "tools/sandbox/RoadRoles.h"

#include <chrono>
#include <utility>
#include <stdexcept>

namespace sandbox {
namespace {

// A bounds-checked reader of a client frame's body (the sandbox does not share the client's).
class BodyReader {
public:
    explicit BodyReader(std::vector<uint8_t> b) : body(std::move(b)) {}
    uint8_t Byte() {
        Need(1);
        return body[at++];
    }
    // Reads four bytes, highest first: 00 00 01 02 gives 258. The shifts are done unsigned so that
    // a set top bit does not overflow a signed value.
    int32_t Int() {
        Need(4);
        uint32_t v = (uint32_t(body[at]) << 24) | (uint32_t(body[at + 1]) << 16) | (uint32_t(body[at + 2]) << 8) |
                     uint32_t(body[at + 3]);
        at += 4;
        return static_cast<int32_t>(v);
    }
    // A two-byte length, highest first, is followed by that many raw bytes: 00 03 41 42 43 gives
    // "ABC" and moves the position by 5. The length comes from the client, so it is checked again
    // before the copy.
    std::string String() {
        Need(2);
        size_t n = (size_t(body[at]) << 8) | size_t(body[at + 1]);
        at += 2;
        Need(n);
        std::string s(body.begin() + static_cast<std::ptrdiff_t>(at), body.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        return s;
    }

private:
    // Each read calls this before touching the body. The exception ends Handle, and Watch drops
    // that frame.
    void Need(size_t n) const {
        if (at + n > body.size()) throw std::runtime_error("frame body too short");
    }
    std::vector<uint8_t> body;
    size_t at = 0;
};

// A value of another type counts as missing: "3" or 3.0 gives the fallback, as does an o that is
// no object.
int32_t IntOf(const nlohmann::json& o, const char* key, int32_t fallback) {
    return o.contains(key) && o[key].is_number_integer() ? o[key].get<int32_t>() : fallback;
}

std::string TextOf(const nlohmann::json& o, const char* key, const std::string& fallback) {
    return o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : fallback;
}

Step WriteStep(int16_t id, const std::vector<uint8_t>& body) {
    Step s;
    s.kind = Step::Kind::Write;
    s.bytes = FrameBytes::Frame(id, body);
    return s;
}

} // namespace

RoadRoles::RoadRoles(GameServer& g, const nlohmann::json& s, const GameScenario& scenario)
    : game(g), section(s.is_object() ? s : nlohmann::json::object()) {
    // What the scenario answers itself, by a reply or by turns, stays the scenario's: answered by
    // both, a request would get two replies in an order nobody chose.
    auto ours = [&scenario](int16_t id) { return !scenario.replies.contains(id) && !scenario.turns.contains(id); };
    answerLogin = ours(10001);
    answerCreate = ours(10003);
    answerEnter = ours(10002);
    answerName = ours(10004);
    answerHeroes = ours(10006);
    // The game is told just of the ids answered here, the same choice the flags make in Handle.
    for (const auto& [id, answered] : {std::pair{10001, answerLogin}, {10003, answerCreate}, {10002, answerEnter},
                                       {10004, answerName}, {10006, answerHeroes}})
        if (answered) game.AnswersToo(static_cast<int16_t>(id));
    otherHeroes = section.contains("otherHeroes") && section["otherHeroes"].is_boolean() &&
                  section["otherHeroes"].get<bool>();
    if (section.contains("afterEnter")) {
        // The clock scope has to be alive while ParseSteps runs, so it is declared first and ends
        // with this block.
        ServerClockScope clock(section.contains("player") ? section["player"] : nlohmann::json());
        afterEnter = ParseSteps(section["afterEnter"], "roles.afterEnter");
    }
    if (section.contains("accounts") && section["accounts"].is_object()) {
        for (const auto& [user, list] : section["accounts"].items()) {
            if (!list.is_array()) continue;
            for (const auto& r : list) {
                if (!r.is_object()) continue;
                RoadRole role;
                role.name = TextOf(r, "name", "Role");
                role.level = static_cast<uint8_t>(IntOf(r, "level", 1));
                // A role given its id takes none of the ids new roles are made with.
                role.id = r.contains("id") ? IntOf(r, "id", 0) : nextId++;
                role.rid = IntOf(r, "rid", 0);
                role.country = static_cast<uint8_t>(IntOf(r, "country", 2));
                if (r.contains("looks") && r["looks"].is_array())
                    for (const auto& l : r["looks"])
                        if (l.is_number_integer()) role.looks.push_back(l.get<int32_t>());
                // Needs role.id, which is the key into "byRole", and must come before the move so
                // that the stored role carries its own steps and replies.
                OwnOf(role);
                if (r.contains("clockAt")) role.clockAt = r["clockAt"];
                accounts[user].push_back(std::move(role));
            }
        }
    }
}

// Adds what the scenario gives one role alone. The key is the id as decimal text, so role 7 looks
// for "7"; without such an entry the role stays as it was.
void RoadRoles::OwnOf(RoadRole& role) {
    const std::string id = std::to_string(role.id);
    if (!section.contains("byRole") || !section["byRole"].is_object() || !section["byRole"].contains(id)) return;
    const nlohmann::json& own = section["byRole"][id];
    const nlohmann::json player = section.contains("player") ? section["player"] : nlohmann::json();
    if (own.contains("afterEnter")) {
        ServerClockScope clock(player);
        role.afterEnter = ParseSteps(own["afterEnter"], "roles.byRole." + id + ".afterEnter");
    }
    if (own.contains("game")) {
        // The role's replies are wrapped as a small scenario of their own, with the shared player
        // beside them, so that the usual parser can read them. What AddRoleReplies returns is kept
        // and handed to AnswerFrom when the role enters.
        nlohmann::json replies = {{"game", own["game"]}};
        if (!player.is_null()) replies["roles"] = {{"player", player}};
        role.replies = game.AddRoleReplies(Scenario::FromJson(replies).game);
    }
}

// The thread uses this object's members, and destroying a std::thread that is still joinable
// terminates the program, so it is joined here.
RoadRoles::~RoadRoles() { Stop(); }

void RoadRoles::Start() {
    // A second Start while the thread is held does nothing; assigning over a joinable thread would
    // terminate the program.
    if (watcher.joinable()) return;
    // Cleared before the thread exists, as Watch would otherwise see the old value and end at
    // once.
    stopping = false;
    watcher = std::thread([this] { Watch(); });
}

void RoadRoles::Stop() {
    // The flag goes first, since join waits for Watch to notice it, which it does after its
    // current wait of up to 50 ms and any frames in hand.
    stopping = true;
    if (watcher.joinable()) watcher.join();
}

// Hands out a copy made under the lock, so the caller can walk it while new roles are added. An
// unknown user has no roles.
std::vector<RoadRole> RoadRoles::Roles(const std::string& user) const {
    std::lock_guard lock(mutex);
    auto it = accounts.find(user);
    return it == accounts.end() ? std::vector<RoadRole>{} : it->second;
}

std::vector<uint8_t> RoadRoles::RoleListBody(const std::string& user) const {
    // Roles locks the mutex itself, which is why Handle calls this after its own locked block has
    // closed.
    std::vector<RoadRole> roles = Roles(user);
    std::vector<uint8_t> b;
    b.push_back(static_cast<uint8_t>(roles.size()));
    for (const RoadRole& r : roles) {
        FrameBytes::String(b, r.name);
        b.push_back(r.level);
        FrameBytes::Int(b, r.id);
        FrameBytes::Int(b, r.rid);
        b.push_back(static_cast<uint8_t>(r.looks.size()));
        for (int32_t l : r.looks) FrameBytes::Int(b, l);
        b.push_back(r.country);
    }
    // After the roles come a country and a name that belong to the list as a whole, sent even when
    // it is empty.
    b.push_back(static_cast<uint8_t>(IntOf(section, "country", 2)));
    FrameBytes::String(b, TextOf(section, "nickName", "Wanderer"));
    return b;
}

// Builds the reply to an entry from the role and the shared "player" member. The fields are
// positional, so one added or dropped shifts all that follow.
std::vector<uint8_t> RoadRoles::PlayerBody(const RoadRole& role) const {
    nlohmann::json player = section.contains("player") && section["player"].is_object() ? section["player"]
                                                                                      : nlohmann::json::object();
    // Works on a copy of the player, so one role's clock does not leak into the next entry.
    if (!role.clockAt.is_null()) player["clockAt"] = role.clockAt;
    std::vector<uint8_t> b;
    FrameBytes::Int(b, role.id);
    FrameBytes::String(b, role.name);
    // A level in the "player" member wins over the role's own.
    b.push_back(static_cast<uint8_t>(IntOf(player, "level", role.level)));
    FrameBytes::Int(b, IntOf(player, "teamExp", 0));
    FrameBytes::Int(b, role.rid);
    FrameBytes::Int(b, IntOf(player, "meetId", 0));
    b.push_back(0);                 // team reward count
    FrameBytes::Long(b, ServerClockMs(player)); // server clock
    b.push_back(0);                 // no active rewards taken
    FrameBytes::String(b, "");      // account id
    // Exactly three looks are sent here, without a count: looks [5] go out as 5, 0, 0 and a fourth
    // is left out. The role list sends them all behind a count.
    for (int i = 0; i < 3; ++i) FrameBytes::Int(b, i < static_cast<int>(role.looks.size()) ? role.looks[static_cast<size_t>(i)] : 0);
    FrameBytes::Int(b, 0);          // title
    FrameBytes::String(b, "c" + std::to_string(role.id)); // connect id
    FrameBytes::Long(b, ServerClockMs(player)); // created: just now, by the server clock
    b.push_back(role.country);
    return b;
}

namespace {

// One hero entry of 20003.
struct HeroEntry {
    int32_t rid = 0;
    uint8_t level = 1;
    int32_t exp = 0;
    uint8_t star = 1;
    std::vector<int32_t> skills{1, 1, 1, 0}; // first and second general, big, awakening
    // Parentheses matter: (6, 0) makes six zeros, while braces would make the two values 6 and 0.
    // Write sends worn and skills without a count, so they must keep six and four entries.
    std::vector<int32_t> worn = std::vector<int32_t>(6, 0);
    std::vector<std::pair<uint8_t, int32_t>> stones; // position (1-based), star stone
    uint8_t trial = 0;
    std::vector<uint8_t> boxes;
    int32_t assistOne = 0;
};

// Stones and boxes are preceded by a count byte; everything else has a fixed place, so an entry
// without stones or boxes still writes their zero counts.
void Write(std::vector<uint8_t>& b, const HeroEntry& e) {
    FrameBytes::Int(b, e.rid);
    b.push_back(e.level);
    FrameBytes::Int(b, e.exp);
    b.push_back(e.star);
    b.push_back(0); // awakening
    for (int32_t skill : e.skills) FrameBytes::Int(b, skill);
    for (int32_t fid : e.worn) FrameBytes::Int(b, fid);
    b.push_back(static_cast<uint8_t>(e.stones.size()));
    for (const auto& [position, stone] : e.stones) {
        b.push_back(position);
        FrameBytes::Int(b, stone);
    }
    b.push_back(e.trial);
    b.push_back(static_cast<uint8_t>(e.boxes.size()));
    for (uint8_t box : e.boxes) b.push_back(box);
    FrameBytes::Int(b, 0); // no buildings
    FrameBytes::Int(b, 0);
    FrameBytes::Int(b, e.assistOne);
    FrameBytes::Int(b, 0);
}

} // namespace

// Lists the entered role's hero alone, or with otherHeroes three heroes that share the pieces out
// between them.
std::vector<uint8_t> RoadRoles::HeroListBody(const RoadRole& role, bool otherHeroes) {
    std::vector<uint8_t> b;
    if (role.rid == 0) {
        b.push_back(0); // no role entered: no hero
        return b;
    }
    HeroEntry own;
    own.rid = role.rid;
    own.level = RoadHero::level;
    own.exp = RoadHero::exp;
    own.star = RoadHero::star;
    own.skills = {RoadHero::skillOne, RoadHero::skillTwo, RoadHero::bigSkill, RoadHero::awakeSkill};
    own.worn = {RoadHero::weapon, RoadHero::body, RoadHero::head, RoadHero::accessory, RoadHero::badge, RoadHero::contract};
    own.stones = {{1, RoadHero::stone}};
    own.trial = 2;
    own.boxes = {1, 2}; // both chests of the levels reached: the trial asks nothing of the player
    own.assistOne = RoadHero::assistant;
    if (!otherHeroes) {
        b.push_back(1);
        Write(b, own);
        return b;
    }
    // The other four pieces go to a hero of one general skill: the entry's second skill level is
    // read and dropped.
    own.worn = {RoadHero::weapon, RoadHero::body, 0, 0, 0, 0};
    HeroEntry single;
    single.rid = RoadHero::singleSkill;
    single.level = 3;
    // The 9 stands in the second place, the one that is dropped; it differs from the other levels,
    // so it would show if it were used.
    single.skills = {2, 9, 1, 0};
    single.worn = {0, 0, RoadHero::head, RoadHero::accessory, RoadHero::badge, RoadHero::contract};
    // Apart from id and level this hero keeps the defaults of HeroEntry. It is the one that the
    // first hero names in assistOne.
    HeroEntry assistant;
    assistant.rid = RoadHero::assistant;
    assistant.level = 2;
    b.push_back(3);
    for (const HeroEntry* e : {&own, &single, &assistant}) Write(b, *e);
    return b;
}

// Received returns the frames from the start, so seen marks how many are done: with 3 seen and 5
// received, frames 3 and 4 are handled. The short wait lets the loop look at stopping even when no
// client sends.
void RoadRoles::Watch() {
    size_t seen = 0;
    while (!stopping) {
        if (!game.WaitForReceived(seen + 1, std::chrono::milliseconds(50))) continue;
        std::vector<ReceivedFrame> frames = game.Received();
        for (size_t i = seen; i < frames.size(); ++i) {
            // Caught per frame, so that a short one does not cost the frames after it; an
            // exception leaving the thread function would terminate the program.
            try {
                Handle(frames[i]);
            } catch (const std::exception&) {
                // A frame the client sent short: nothing to answer.
            }
        }
        // Taken from the copy just walked, so frames that arrived meanwhile are left for the next
        // round.
        seen = frames.size();
    }
}

void RoadRoles::Handle(const ReceivedFrame& frame) {
    BodyReader in(frame.Body());
    switch (frame.id) {
    case 10001: {
        const std::string user = in.String();
        {
            std::lock_guard lock(mutex);
            // Recorded even when the scenario answers the login itself, because creation and entry
            // may still be answered here and need the user.
            userOf[frame.connection] = user;
        }
        if (answerLogin) game.Push(WriteStep(20001, RoleListBody(user)));
        break;
    }
    case 10003: {
        if (!answerCreate) break;
        // A configured error refuses the creation before the frame is read, so no role is stored.
        // The refusal carries the error and then 20001, the reply it stands in for.
        if (int32_t error = IntOf(section, "createError", 0); error != 0) {
            std::vector<uint8_t> b;
            FrameBytes::Short(b, static_cast<int16_t>(error));
            FrameBytes::Short(b, 20001);
            game.Push(WriteStep(20000, b));
            break;
        }
        RoadRole role;
        // The whole frame is read before an id is drawn, so a short one neither uses up an id nor
        // leaves half a role behind.
        role.name = in.String();
        role.rid = in.Int();
        // The country comes as four bytes but is kept and sent back as one.
        role.country = static_cast<uint8_t>(in.Int());
        role.looks = {0, 0, 0};
        std::string user;
        {
            std::lock_guard lock(mutex);
            user = userOf[frame.connection];
            role.id = nextId++;
            accounts[user].push_back(role);
        }
        game.Push(WriteStep(20001, RoleListBody(user)));
        break;
    }
    case 10002: {
        const int32_t id = in.Int();
        std::vector<RoadRole> roles;
        {
            std::lock_guard lock(mutex);
            roles = accounts[userOf[frame.connection]];
        }
        RoadRole chosen;
        chosen.name = "Role";
        chosen.id = id;
        for (const RoadRole& r : roles)
            if (r.id == id) chosen = r;
        if (chosen.rid == 0 && !roles.empty()) chosen = roles.front();
        {
            std::lock_guard lock(mutex);
            enteredOf[frame.connection] = chosen; // the hero list is this role's
        }
        // Set before the entry reply is pushed, so the role's own replies are in place when the
        // client acts on it. This also runs when the scenario answers the entry.
        game.AnswerFrom(frame.connection, chosen.replies);
        if (answerEnter) {
            // The client gets the player data first, then the steps shared by all roles, then
            // those of this role, all in one push.
            std::vector<Step> steps{WriteStep(20002, PlayerBody(chosen))};
            steps.insert(steps.end(), afterEnter.begin(), afterEnter.end());
            steps.insert(steps.end(), chosen.afterEnter.begin(), chosen.afterEnter.end());
            game.Push(steps);
        }
        break;
    }
    case 10004: {
        if (!answerName) break;
        std::vector<uint8_t> b;
        // The same name is given each time, and it is the one the role list ends with.
        FrameBytes::String(b, TextOf(section, "nickName", "Wanderer"));
        game.Push(WriteStep(20006, b));
        break;
    }
    case 10006: {
        if (!answerHeroes) break;
        RoadRole entered;
        {
            std::lock_guard lock(mutex);
            // Uses find so that a question before any entry adds nothing to the map; the blank
            // role then leads to an empty hero list.
            if (auto it = enteredOf.find(frame.connection); it != enteredOf.end()) entered = it->second;
        }
        game.Push(WriteStep(20003, HeroListBody(entered, otherHeroes)));
        break;
    }
    default: break;
    }
}

} // namespace sandbox
