#pragma once
// The game server's accounts and roles for the login road, kept in memory for as long as the
// sandbox runs, so that a role created by one client run is in the role list of the next.
// Active when the scenario has a "roles" section; it then answers, on every connection:
//   10001 (login)        20001: the roles of the account (the login's user name), the
//                        recommended country and the suggested name
//   10003 (create role)  20001 with the new role last (name, hero and country as sent), or, with
//                        "createError": N, the error reply 20000 (text N, failed reply 20001)
//   10002 (enter world)  20002: the record of the role whose id the request names (the
//                        account's first role when none matches)
//   10004 (random name)  20006: the suggested name
//   10006 (hero list)    20003: the entered role's own hero, sent under its template, owned at
//                        level 5, star 2 with its first skills raised, wearing the road bag's six
//                        pieces, a star stone in its first slot, trial level 2 with both chests
//                        opened and an assistant (RoadHero below); with "otherHeroes": true it
//                        wears two of the pieces, and a hero of one general skill wearing the
//                        other four and the assistant are owned too (a second owned hero makes a
//                        formation with one hero placed ask whether to fight short)
// Scenario section "roles":
//   { "country": 2, "nickName": "Wanderer", "createError": 0, "otherHeroes": false,
//     "accounts": { "USER": [ {"name": "...", "level": 3, "id": 5, "rid": 1001, "country": 2,
//                              "looks": [0, 0, 0], "clockAt": 43800}, ... ] },  (clockAt: the
//                                                                 role's own server clock)
//     "byRole": { "ID": { "afterEnter": [ step, ... ],            a stored role's own: pushes behind
//                         "game": { "replies": {...},             everyone's at its entry, and
//                                   "turns": {...} } } },         replies and turns answered on the
//                                                                 connection that entered it before
//                                                                 the scenario's (a role further on
//                                                                 the road than a new one)
//     "player": { "meetId": 0, "level": 1, "teamExp": 0,          fields of every 20002
//                 "clockAt": 43800 },                             its server clock: today at
//                                                                 that second of the day (UTC)
//     "afterEnter": [ step, ... ] }                               written right behind every
//                                                                 20002, as the pushes a server
//                                                                 sends on the world's entry
// The replies or turns the scenario names for these ids are used instead where it names them.
#include "tools/sandbox/GameServer.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sandbox {

// The progress the hero list gives the role's own hero, and the heroes beside it. The pieces
// they wear are the road bag's (its 11000 reply): every one of the six parts worn by someone, so
// the bag holds no free piece for an empty part.
struct RoadHero {
    static constexpr uint8_t level = 5;
    static constexpr int32_t exp = 20;
    static constexpr uint8_t star = 2;
    static constexpr int32_t skillOne = 3, skillTwo = 2, bigSkill = 2, awakeSkill = 1;
    static constexpr int32_t weapon = 7011, body = 7012; // worn by the own hero
    static constexpr int32_t head = 7013, accessory = 7014, badge = 7015, contract = 7016; // by the other, if any
    static constexpr int32_t stone = 300001;      // in the own hero's first constellation slot
    static constexpr int32_t singleSkill = 10005; // a hero of one general skill
    static constexpr int32_t assistant = 10004;   // the own hero's assistant
};

struct RoadRole {
    std::string name;
    uint8_t level = 1;
    int32_t id = 0;
    int32_t rid = 0;
    uint8_t country = 0;
    std::vector<int32_t> looks;
    std::vector<Step> afterEnter;          // this role's own world-entry pushes
    std::optional<size_t> replies;         // its own replies, as the game server numbers them
    // The role's own server clock (a second of the day), over the player section's "clockAt".
    nlohmann::json clockAt;
};

class RoadRoles {
public:
    RoadRoles(GameServer& game, const nlohmann::json& section, const GameScenario& scenario);
    ~RoadRoles();
    RoadRoles(const RoadRoles&) = delete;
    RoadRoles& operator=(const RoadRoles&) = delete;

    // Starts watching the game server's frames; safe more than once.
    void Start();
    void Stop();

    std::vector<RoadRole> Roles(const std::string& user) const;

    // The bodies of the replies (tests build the same).
    std::vector<uint8_t> RoleListBody(const std::string& user) const;
    std::vector<uint8_t> PlayerBody(const RoadRole& role) const;
    static std::vector<uint8_t> HeroListBody(const RoadRole& role, bool otherHeroes);

private:
    void Watch();
    void Handle(const ReceivedFrame& frame);
    // Gives a stored role the pushes and replies "byRole" names for its id.
    void OwnOf(RoadRole& role);

    GameServer& game;
    nlohmann::json section;
    std::vector<Step> afterEnter;
    bool answerLogin = true, answerCreate = true, answerEnter = true, answerName = true, answerHeroes = true;
    bool otherHeroes = false;

    mutable std::mutex mutex;
    std::map<int, std::string> userOf; // connection -> user name of its last 10001
    std::map<int, RoadRole> enteredOf; // connection -> role of its last 10002
    std::map<std::string, std::vector<RoadRole>> accounts;
    int32_t nextId = 100001;

    std::atomic<bool> stopping{false};
    std::thread watcher;
};

} // namespace sandbox
