/*
 * Plays the social side of the game server: friends, friend requests, player lookups, mails and
 * private chat, all kept in memory and changed by the client's own requests. Handle receives the
 * watcher's frames, takes the mutex and sends chat to Private; other handled requests go to
 * Answer, which changes the lists and pushes the reply, and then to Notices, which adds the pushes
 * configured to follow that request. The remaining methods take no lock and rely on Handle holding
 * it. Players come from the scenario section through one reader, and the list replies share one
 * entry writer.
 */
#include "tools/sandbox/RoadSocial.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace sandbox {
namespace {

constexpr int16_t AskList = 14500, AskAdd = 14501, AskAnswer = 14502, AskDelete = 14503, AskTake = 14504,
                  AskGive = 14505, AskAll = 14506, AskInvite = 12101, AskGuild = 14002, AskFind = 13003,
                  AskInfo = 13002, AskMails = 13100, AskMailRead = 13101, AskMailItem = 13102, AskMailDelete = 13103, AskLine = 15001,
                  AskVoice = 15002;
constexpr int16_t Ok = 30001, NoticePush = 30000, FriendList = 24500, RequestFlag = 24501, RequestList = 24503,
                  RecommendList = 24504, PlayerInfo = 23002, MailList = 23100, ItemResult = 21003, ChatLine = 25001;

// The requests that go through the answered, refuse and Answer steps of Handle. The two chat ids
// and the mail read report are left out on purpose, as they are treated separately.
constexpr int16_t Requests[] = {AskList, AskAdd, AskAnswer, AskDelete, AskTake, AskGive, AskAll, AskInvite, AskGuild,
                                AskFind, AskInfo, AskMails, AskMailItem, AskMailDelete};

bool Handled(int16_t id) { return std::find(std::begin(Requests), std::end(Requests), id) != std::end(Requests); }

// The reply a request awaits, named by a refusal.
int16_t Awaited(int16_t request) {
    // A friend list request is refused under FriendList whichever of the three lists it asked for;
    // requests that only get an acknowledgement are refused under Ok.
    switch (request) {
    case AskList: return FriendList;
    case AskAll: return NoticePush;
    case AskFind: case AskInfo: return PlayerInfo;
    case AskMails: return MailList;
    case AskMailItem: return ItemResult;
    default: return Ok;
    }
}

std::string Text(const nlohmann::json& o, const char* key) {
    return o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : std::string();
}

// A value that is not an object yields a default player, so a malformed entry still takes a place
// in its list. Level and online default to 1, the other numbers use the reader's own default.
RoadSocial::Player ReadPlayer(const nlohmann::json& o) {
    RoadSocial::Player p;
    if (!o.is_object()) return p;
    p.id = RoadWatcher::IntOf(o, "id");
    p.name = Text(o, "name");
    p.level = static_cast<uint8_t>(RoadWatcher::IntOf(o, "level", 1));
    p.hero = RoadWatcher::IntOf(o, "hero");
    p.star = static_cast<uint8_t>(RoadWatcher::IntOf(o, "star"));
    p.wake = static_cast<uint8_t>(RoadWatcher::IntOf(o, "wake"));
    p.vip = static_cast<uint8_t>(RoadWatcher::IntOf(o, "vip"));
    p.power = RoadWatcher::IntOf(o, "power");
    p.online = RoadWatcher::IntOf(o, "online", 1) == 1;
    p.country = static_cast<uint8_t>(RoadWatcher::IntOf(o, "country"));
    p.guild = RoadWatcher::IntOf(o, "guild");
    p.lastTime = o.contains("lastTime") && o["lastTime"].is_number_integer() ? o["lastTime"].get<int64_t>() : 0;
    p.given = RoadWatcher::IntOf(o, "given") == 1;
    p.received = RoadWatcher::IntOf(o, "received") == 1;
    p.amount = static_cast<uint8_t>(RoadWatcher::IntOf(o, "amount"));
    return p;
}

std::vector<RoadSocial::Player> ReadPlayers(const nlohmann::json& section, const char* key) {
    std::vector<RoadSocial::Player> out;
    if (section.contains(key) && section[key].is_array())
        for (const nlohmann::json& o : section[key]) out.push_back(ReadPlayer(o));
    return out;
}

// The entry's length varies: the last online time follows only when the online byte is 0, so a
// reader must check that byte before it looks for the next field.
void Entry(std::vector<uint8_t>& b, const RoadSocial::Player& p) {
    FrameBytes::Int(b, p.id);
    FrameBytes::String(b, p.name);
    b.push_back(p.level);
    FrameBytes::Int(b, p.hero);
    b.insert(b.end(), {p.star, p.wake, p.vip});
    FrameBytes::Int(b, p.power);
    b.insert(b.end(), {static_cast<uint8_t>(p.online ? 1 : 0), p.country});
    if (!p.online) FrameBytes::Long(b, p.lastTime);
}

std::vector<uint8_t> EntryList(const std::vector<RoadSocial::Player>& list) {
    // The count is one byte, so a list of 300 players is cut to its first 255. The loop below runs
    // on the written count, which keeps the two in step.
    std::vector<uint8_t> b{static_cast<uint8_t>(std::min<size_t>(list.size(), 255))};
    for (size_t k = 0; k < b[0]; ++k) Entry(b, list[k]);
    return b;
}

// A drop block of one resource.
void Drop(std::vector<uint8_t>& b, uint8_t res, int32_t amount) {
    // Has the same layout as the shop's drop block: a resource count of 1, the type, the amount,
    // then two zero counts.
    b.push_back(1);
    b.push_back(res);
    FrameBytes::Int(b, amount);
    b.insert(b.end(), {uint8_t{0}, uint8_t{0}}); // no items, no heroes
}

} // namespace

RoadSocial::RoadSocial(GameServer& g, const nlohmann::json& s, const GameScenario& scenario)
    : game(g), watcher(g, [this](const ReceivedFrame& f) { Handle(f); }) {
    // The scenario may answer an id outright or only for certain first bytes; either way the whole
    // id is left to it, so that no request gets two replies.
    for (int16_t id : Requests) {
        if (scenario.replies.contains(id) || std::any_of(scenario.repliesByFirstByte.begin(), scenario.repliesByFirstByte.end(),
                                                         [id](const auto& r) { return r.first.first == id; }))
            answered.push_back(id);
        else
            game.AnswersToo(id);
    }
    // The read mark is a report the server only reads.
    game.AnswersToo(AskMailRead);
    const nlohmann::json section = s.is_object() ? s : nlohmann::json::object();
    me = ReadPlayer(section.contains("me") ? section["me"] : nlohmann::json::object());
    takes = static_cast<uint8_t>(RoadWatcher::IntOf(section, "takes"));
    friends = ReadPlayers(section, "friends");
    requests = ReadPlayers(section, "requests");
    recommend = ReadPlayers(section, "recommend");
    // The heroes are [hero, star] pairs; an entry of another shape is skipped.
    if (section.contains("lineup") && section["lineup"].is_array())
        for (const nlohmann::json& h : section["lineup"])
            if (h.is_array() && h.size() == 2 && h[0].is_number_integer() && h[1].is_number_integer())
                lineup.emplace_back(h[0].get<int32_t>(), static_cast<uint8_t>(h[1].get<int32_t>()));
    // Without a "mails" key, or with true, the box starts filled; with another value, such as
    // false, it starts empty.
    if (!section.contains("mails") || section["mails"] == true) mails = EveryKind();
    if (section.contains("refuse") && section["refuse"].is_array())
        for (const nlohmann::json& id : section["refuse"])
            if (id.is_number_integer()) refuse.push_back(static_cast<int16_t>(id.get<int32_t>()));
    if (section.contains("notices") && section["notices"].is_array())
        for (const nlohmann::json& n : section["notices"]) {
            if (!n.is_object() || !n.contains("fields")) continue;
            // The notice is rebuilt as a scenario step under the fixed notice id and parsed once
            // here, so Notices has only to push the result.
            nlohmann::json step{{"id", NoticePush}, {"fields", n["fields"]}};
            if (n.contains("delayMs")) step["delayMs"] = n["delayMs"];
            notices.push_back({static_cast<int16_t>(RoadWatcher::IntOf(n, "after")),
                               ParseSteps(nlohmann::json::array({step}), "social.notices")});
        }
}

// The order of the checks matters. Chat lines are taken first, so neither the scenario's own
// replies nor "refuse" nor the notices apply to them. A refused request leaves the state as it was
// and sets off no notices, because it returns before both calls at the end.
void RoadSocial::Handle(const ReceivedFrame& frame) {
    const std::vector<uint8_t> body = frame.Body();
    std::lock_guard lock(mutex);
    if (frame.id == AskLine || frame.id == AskVoice) {
        Private(frame.id, body);
        return;
    }
    if (std::find(answered.begin(), answered.end(), frame.id) != answered.end()) return;
    if (!Handled(frame.id)) return;
    if (std::find(refuse.begin(), refuse.end(), frame.id) != refuse.end()) {
        game.Push(RoadWatcher::Refusal(Awaited(frame.id)));
        return;
    }
    Answer(frame.id, body);
    Notices(frame.id);
}

void RoadSocial::Answer(int16_t id, const std::vector<uint8_t>& body) {
    // Deleting a friend, taking, giving and deleting a mail share a body that begins with an id,
    // so it is read once up front; the other cases do not use it.
    int32_t who = 0;
    RoadWatcher::ReadInt(body, 0, who);
    switch (id) {
    case AskList: {
        uint8_t kind = 0;
        RoadWatcher::ReadByte(body, 0, kind);
        Lists(kind);
        break;
    }
    case AskAnswer: Answers(body); break;
    case AskDelete:
        // An id that is not in the list changes nothing and is still acknowledged.
        std::erase_if(friends, [who](const Player& p) { return p.id == who; });
        Ack();
        break;
    case AskTake:
        // Clearing the amount is what ends the waiting state shown by Lists; received stays set.
        if (Player* f = Find(friends, who); f && takes > 0) {
            f->amount = 0;
            --takes;
        }
        Ack();
        break;
    case AskGive:
        if (Player* f = Find(friends, who)) f->given = true;
        Ack();
        break;
    case AskAll: {
        // Every friend is marked as given to, but takes are spent in list order until they run
        // out. With 2 takes and three waiting friends, the first two are emptied and the third
        // keeps its amount.
        for (Player& f : friends) {
            f.given = true;
            if (f.received && f.amount > 0 && takes > 0) {
                f.amount = 0;
                --takes;
            }
        }
        std::vector<uint8_t> b;
        // The reply to this request is notice 106 with the takes that remain, not an
        // acknowledgement.
        FrameBytes::Short(b, 106);
        b.push_back(takes);
        game.Push(RoadWatcher::Write(NoticePush, b));
        break;
    }
    case AskFind: Search(body); break;
    case AskInfo: Info(body); break;
    case AskMails: Mails(); break;
    case AskMailItem: Take(body); break;
    case AskMailDelete:
        std::erase_if(mails, [who](const Mail& m) { return m.id == who; });
        Ack();
        break;
    default: Ack(); break; // 14501, 12101, 14002
    }
}

void RoadSocial::Lists(uint8_t kind) {
    if (kind == 0) {
        // The takes come before the count, so the loop is bound by b[1] and not by b[0] as in
        // EntryList.
        std::vector<uint8_t> b{takes, static_cast<uint8_t>(std::min<size_t>(friends.size(), 255))};
        for (size_t k = 0; k < b[1]; ++k) {
            const Player& f = friends[k];
            Entry(b, f);
            // The amount byte is written only for a waiting friend, which makes the entry's length
            // depend on the flag just before it.
            const bool waiting = f.received && f.amount > 0;
            b.insert(b.end(), {static_cast<uint8_t>(f.given ? 1 : 0), static_cast<uint8_t>(waiting ? 1 : 0)});
            if (waiting) b.push_back(f.amount);
        }
        game.Push(RoadWatcher::Write(FriendList, b));
    } else if (kind == 1) {
        // A request for this list gets two pushes, the flag first and then the list itself.
        game.Push(RoadWatcher::Write(RequestFlag, {static_cast<uint8_t>(requests.empty() ? 0 : 1)}));
        game.Push(RoadWatcher::Write(RequestList, EntryList(requests)));
    } else {
        game.Push(RoadWatcher::Write(RecommendList, EntryList(recommend)));
    }
}

void RoadSocial::Answers(const std::vector<uint8_t>& body) {
    uint8_t n = 0, yes = 0;
    // The body is a count, that many 4-byte ids and the yes byte; for 2 ids the yes byte is at
    // offset 9. Reading it first shows that all the ids before it are present, so a short body is
    // refused before anything changes.
    if (!RoadWatcher::ReadByte(body, 0, n) || !RoadWatcher::ReadByte(body, 1 + 4 * static_cast<size_t>(n), yes)) {
        game.Push(RoadWatcher::Refusal(Ok));
        return;
    }
    std::vector<int32_t> added;
    for (size_t k = 0; k < n; ++k) {
        int32_t id = 0;
        RoadWatcher::ReadInt(body, 1 + 4 * k, id);
        auto it = std::find_if(requests.begin(), requests.end(), [id](const Player& p) { return p.id == id; });
        // An id sent twice is skipped the second time, because its request has been removed by
        // then.
        if (it == requests.end()) continue;
        if (yes == 1) {
            // The player must be copied before the erase below, which invalidates the iterator.
            // Any answer other than 1 just removes the request.
            friends.push_back(*it);
            added.push_back(id);
        }
        requests.erase(it);
    }
    // The acknowledgement goes out before the 101 notices, one for each friend added.
    Ack();
    for (int32_t id : added) {
        std::vector<uint8_t> b;
        FrameBytes::Short(b, 101);
        FrameBytes::Int(b, id);
        game.Push(RoadWatcher::Write(NoticePush, b));
    }
}

// The pointer refers into the vector, so it holds only until that list is changed.
RoadSocial::Player* RoadSocial::Find(std::vector<Player>& list, int32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Player& p) { return p.id == id; });
    return it == list.end() ? nullptr : &*it;
}

void RoadSocial::Search(const std::vector<uint8_t>& body) {
    // The first two bytes are skipped without being read, and everything after them is taken as
    // the name.
    const std::string name = body.size() >= 2 ? std::string(body.begin() + 2, body.end()) : std::string();
    const Player* found = nullptr;
    // The first match wins, with recommended players before requests and friends; the player's own
    // name is tried last.
    for (const std::vector<Player>* list : {&recommend, &requests, &friends})
        for (const Player& p : *list)
            if (!found && p.name == name) found = &p;
    if (!found && name == me.name) found = &me;
    if (!found) {
        game.Push(RoadWatcher::Refusal(PlayerInfo));
        return;
    }
    // The first byte stays 0 in a search reply, while Info counts its players there, though both
    // go out under PlayerInfo.
    std::vector<uint8_t> b{0};
    FrameBytes::Int(b, found->id);
    FrameBytes::String(b, found->name);
    b.push_back(found->level);
    FrameBytes::Int(b, found->hero);
    b.push_back(found->vip);
    FrameBytes::Int(b, found->power);
    b.insert(b.end(), {static_cast<uint8_t>(found->online ? 1 : 0), found->country});
    game.Push(RoadWatcher::Write(PlayerInfo, b));
}

void RoadSocial::Info(const std::vector<uint8_t>& body) {
    uint8_t n = 0;
    RoadWatcher::ReadByte(body, 0, n);
    std::vector<uint8_t> b{0};
    for (size_t k = 0; k < n; ++k) {
        int32_t id = 0;
        if (!RoadWatcher::ReadInt(body, 1 + 4 * k, id)) break;
        const Player* p = nullptr;
        for (std::vector<Player>* list : {&friends, &recommend, &requests})
            if (!p) p = Find(*list, id);
        if (!p && id == me.id) p = &me;
        // Unknown ids are left out, and the count is raised only after this check, so it matches
        // the entries written. If no id is known, the reply is a single 0 byte.
        if (!p) continue;
        ++b[0];
        FrameBytes::Int(b, p->id);
        FrameBytes::String(b, p->name);
        b.push_back(p->level);
        FrameBytes::Int(b, p->hero);
        b.push_back(p->vip);
        FrameBytes::Int(b, p->power);
        b.push_back(0); // no looks
        b.push_back(p->online ? 1 : 0);
        FrameBytes::Int(b, p->guild);
        // The guild's name follows only a guild id other than 0.
        if (p->guild != 0) FrameBytes::String(b, "Guild " + std::to_string(p->guild));
        // The line-up: the main hero, then the section's heroes.
        std::vector<std::pair<int32_t, uint8_t>> heroes = lineup;
        // The main hero is appended after the section's heroes, so the list has at least one
        // element and the division below cannot be by zero. The same section heroes are used for
        // whichever player is asked about.
        heroes.emplace_back(p->hero, p->star);
        b.push_back(static_cast<uint8_t>(heroes.size()));
        for (const auto& [hero, star] : heroes) {
            FrameBytes::Int(b, hero);
            b.insert(b.end(), {star, uint8_t{0}, p->level});
            // The power is split evenly with the remainder dropped: 1000 over 3 heroes gives 333
            // each.
            FrameBytes::Int(b, p->power / static_cast<int32_t>(heroes.size()));
        }
        FrameBytes::Int(b, 0); // no pet
        b.push_back(p->country);
    }
    game.Push(RoadWatcher::Write(PlayerInfo, b));
}

void RoadSocial::Mails() {
    std::vector<uint8_t> b{static_cast<uint8_t>(std::min<size_t>(mails.size(), 255))};
    // Each mail keeps its finished bytes, so the list is just a count followed by copies of them.
    for (size_t k = 0; k < b[0]; ++k) b.insert(b.end(), mails[k].bytes.begin(), mails[k].bytes.end());
    game.Push(RoadWatcher::Write(MailList, b));
}

void RoadSocial::Take(const std::vector<uint8_t>& body) {
    int32_t id = 0;
    RoadWatcher::ReadInt(body, 0, id);
    std::vector<uint8_t> b{1, 0}; // kind 1: drop blocks
    for (auto it = mails.begin(); it != mails.end();) {
        // An id of 0 takes every attachment; another id takes only its own mail. Mails without an
        // attachment stay in the box.
        if (!it->attachment || (id != 0 && it->id != id)) {
            ++it;
            continue;
        }
        ++b[1];
        Drop(b, 1, 100); // the gold the road's mails carry
        // A taken mail is removed whole, and erase returns the next position, so the iterator must
        // not be advanced again. When nothing matches, the client still gets a result, with 0
        // blocks.
        it = mails.erase(it);
    }
    game.Push(RoadWatcher::Write(ItemResult, b));
}

std::vector<uint8_t> RoadSocial::Block(const Player& p) {
    std::vector<uint8_t> b;
    FrameBytes::Int(b, p.id);
    FrameBytes::String(b, p.name);
    b.push_back(p.level);
    FrameBytes::Int(b, p.hero);
    b.push_back(0); // cycle
    b.push_back(p.country);
    return b;
}

void RoadSocial::Private(int16_t id, const std::vector<uint8_t>& body) {
    uint8_t channel = 0;
    int32_t partner = 0;
    // Only channel 10 is handled; a line on another channel, or one too short to name a partner,
    // gets no push at all.
    if (!RoadWatcher::ReadByte(body, 0, channel) || channel != 10 || !RoadWatcher::ReadInt(body, 1, partner)) return;
    Player other;
    // A partner found in none of the lists keeps the id and default values, so the chat still
    // works. If the id is in several lists, the last one searched wins.
    other.id = partner;
    for (std::vector<Player>* list : {&friends, &recommend, &requests})
        if (const Player* p = Find(*list, partner)) other = *p;
    // The sender's block comes first, so swapping the two arguments turns the player's line into
    // the partner's.
    auto line = [](const Player& from, const Player& to, const std::vector<uint8_t>& rest) {
        std::vector<uint8_t> b{10, 2};
        for (const Player* p : {&from, &to}) {
            const std::vector<uint8_t> block = Block(*p);
            b.insert(b.end(), block.begin(), block.end());
        }
        b.insert(b.end(), rest.begin(), rest.end());
        return RoadWatcher::Write(ChatLine, b);
    };
    std::vector<uint8_t> rest;
    if (id == AskLine) {
        rest.push_back(0); // kind 0: a text line
        // The offset is valid because the partner's id was read from bytes 1 to 4; the text is
        // passed back as the client sent it.
        rest.insert(rest.end(), body.begin() + 5, body.end());
    } else {
        uint8_t seconds = 0;
        RoadWatcher::ReadByte(body, 5, seconds);
        rest = {1, seconds};
        FrameBytes::Int(rest, 900); // the voice id
    }
    // The player's own line is sent back as a chat push, for text and voice alike.
    game.Push(line(me, other, rest));
    // The partner answers a text line.
    if (id != AskLine) return;
    std::vector<uint8_t> answer{0};
    FrameBytes::String(answer, "Hello!");
    Step reply = line(other, me, answer);
    // The delay puts the partner's answer after the echo of the player's line.
    reply.delayMs = 100;
    game.Push(reply);
}

void RoadSocial::Notices(int16_t after) {
    // Notices are not used up: those set for a request are pushed again, in section order, each
    // time it is answered.
    for (const Notice& n : notices)
        if (n.after == after) game.Push(n.steps);
}

} // namespace sandbox
