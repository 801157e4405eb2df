#pragma once
// The friends and the mail of the road's game server. It keeps the friend, request and
// recommendation lists, the takes left and the mailbox, and answers: 14500 by kind (24500; 24501
// and 24503; 24504), 14501 to 14505, 12101 and 14002 with 30001 (an accepted request makes the
// player a friend, notice 101), 14506 with the notice 106, 13003 (the name search) and 13002 with
// 23002, 13100 with the mailbox (a mail of every content kind), 13102 with the item result 21003
// and 13103 with 30001. A private line (15001, 15002 on channel 10) comes back as the chat push
// 25001 with the player's block and the partner's, and the partner answers a text line. Notices (30000) follow chosen requests; any
// request listed under "refuse" is refused with 20000 naming the reply awaited. An id the
// scenario answers itself stays the scenario's.
//
// Section "social" of the scenario: {"me": {"id", "name", "level", "hero"}, "takes": N,
//   "friends": [entry + {"lastTime", "given", "received", "amount"}], "requests": [entry],
//   "recommend": [entry], entry = {"id", "name", "level", "hero", "star", "wake", "vip", "power",
//   "online", "country", "guild"}, "lineup": [[hero, star], ...] (the line-up 23002 shows),
//   "mails": true (the mailbox of every kind; false: empty), "notices": [{"after": request id,
//   "delayMs": N, "fields": [...]}], "refuse": [request id, ...]}
#include "tools/sandbox/GameServer.h"
#include "tools/sandbox/RoadWatcher.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

class RoadSocial {
public:
    RoadSocial(GameServer& game, const nlohmann::json& section, const GameScenario& scenario);
    RoadSocial(const RoadSocial&) = delete;
    RoadSocial& operator=(const RoadSocial&) = delete;

    void Start() { watcher.Start(); }
    void Stop() { watcher.Stop(); }

    struct Player {
        int32_t id = 0, hero = 0, power = 0, guild = 0;
        std::string name;
        uint8_t level = 1, star = 0, wake = 0, vip = 0, country = 0;
        bool online = true;
        int64_t lastTime = 0;
        bool given = false, received = false;
        uint8_t amount = 0;
    };
    struct Mail {
        int32_t id = 0;
        std::vector<uint8_t> bytes; // the record as 23100 carries it
        bool attachment = false;
    };

    // The mailbox of the road: one system mail with an attachment, then a game mail of every
    // content kind, each with its argument fields.
    static std::vector<Mail> EveryKind();

private:
    void Handle(const ReceivedFrame& frame);
    void Answer(int16_t id, const std::vector<uint8_t>& body);
    void Lists(uint8_t kind);
    void Answers(const std::vector<uint8_t>& body);
    void Search(const std::vector<uint8_t>& body);
    void Info(const std::vector<uint8_t>& body);
    void Mails();
    void Take(const std::vector<uint8_t>& body);
    void Private(int16_t id, const std::vector<uint8_t>& body);
    void Ack() { game.Push(RoadWatcher::Write(30001, {})); }
    void Notices(int16_t after);
    Player* Find(std::vector<Player>& list, int32_t id);
    // A player block of the chat push.
    static std::vector<uint8_t> Block(const Player& p);

    GameServer& game;
    std::vector<int16_t> answered; // request ids the scenario answers itself
    std::vector<int16_t> refuse;
    Player me;
    uint8_t takes = 0;
    std::vector<Player> friends, requests, recommend;
    std::vector<std::pair<int32_t, uint8_t>> lineup;
    std::vector<Mail> mails;
    struct Notice {
        int16_t after = 0;
        std::vector<Step> steps;
    };
    std::vector<Notice> notices;

    std::mutex mutex;
    RoadWatcher watcher; // last: it stops before the state it reads goes
};

} // namespace sandbox
