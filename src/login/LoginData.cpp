/*
 * Turns the login server's JSON text into LoginData and RegisterData. FromJson parses the text
 * into an object, then reads it member by member through Int, Byte and Text, which share Read for
 * the handling of missing, null and ill-typed values. A refusal surfaces as LoginReplyError, and
 * since the result is returned by value at the end, a caller gets a complete reply or none.
 */
#include "src/login/LoginData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/util/Json.h"
#include "engine/util/Text.h"
#include "src/app/TimeManager.h"

namespace Devozaz {
namespace {

using nlohmann::json;

// Gives null both for a missing key and for an explicit JSON null, so the caller has one test for
// "no list".
const json* Member(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return nullptr;
    return &*it;
}

// A null member reads as missing: 0 or empty. Any other refusal fails the reply.
template <class P>
typename P::Type Read(const json& o, const char* key, const P& policy, const char* want) {
    try {
        return eng::json::Find(o, key, policy, eng::json::Null::IsMissing).value_or(typename P::Type{});
    } catch (const eng::json::Error& e) {
        const char* why = e.reason == eng::json::Reason::OutOfRange ? " is out of range" : want;
        throw LoginReplyError(std::string("login reply: ") + key + why);
    }
}

// Flags some servers send for numbers read as 1 and 0.
int32_t Int(const json& o, const char* key) {
    return static_cast<int32_t>(Read(o, key, eng::json::Whole{.flags = true}, " is not a whole number"));
}

uint8_t Byte(const json& o, const char* key) {
    // The range is checked before the cast, so 256 is refused as out of range instead of wrapping
    // to 0.
    return static_cast<uint8_t>(Read(o, key, eng::json::Whole{0, 255, true}, " is not a whole number"));
}

// Ids written as numbers by some servers read as their decimal text.
std::string Text(const json& o, const char* key) { return Read(o, key, eng::json::TextOrNumber{}, " is not a text"); }

json Object(std::string_view text) {
    // The false turns off the parser's own exceptions. Malformed text comes back as a discarded
    // value and ends in LoginReplyError like other bad replies.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw LoginReplyError("login reply is not a JSON object");
    return root;
}

std::shared_ptr<ServerData> Server(const json& o) {
    if (!o.is_object()) throw LoginReplyError("login reply: a server entry is not an object");
    auto s = std::make_shared<ServerData>();
    s->id = Int(o, "id");
    s->name = Text(o, "name");
    s->url = Text(o, "url");
    s->state = Int(o, "state");
    s->tableVersionId = Text(o, "tableVersionId");
    s->tIsStop = Int(o, "tIsStop");
    s->tStopDesc = Text(o, "tStopDesc");
    return s;
}

} // namespace

bool ServerData::SplitUrl(std::string& host, int32_t& port) const {
    std::vector<std::string> parts = eng::Split(url, ':');
    // Exactly one colon is accepted: "host:7000" gives host and 7000, while "a:b:80" splits into
    // three parts and fails. The out parameters are written after the last check, so a false
    // result leaves them untouched.
    if (parts.size() != 2 || parts[0].empty()) return false;
    std::optional<int32_t> p = eng::ParseInt(parts[1]);
    if (!p || *p < 1 || *p > 65535) return false;
    host = parts[0];
    port = *p;
    return true;
}

LoginData LoginData::FromJson(std::string_view text) {
    json o = Object(text);
    LoginData d;
    d.id = Int(o, "id");
    d.userID = Text(o, "userID");
    d.check = Byte(o, "check");
    d.suid = Text(o, "suid");
    if (const json* list = Member(o, "data")) {
        if (!list->is_array()) throw LoginReplyError("login reply: data is not a list");
        d.data.reserve(list->size());
        // Keeps the reply's order. One bad entry throws out of the loop and fails the whole reply,
        // not just that server.
        for (const json& entry : *list) d.data.push_back(Server(entry));
    }
    d.server_stop_desc = Text(o, "server_stop_desc");
    d.server_is_stop = Int(o, "server_is_stop");
    d.serverOpenCountDownDesc = Text(o, "serverOpenCountDownDesc");
    d.isNeedShowOpenTime = Byte(o, "isNeedShowOpenTime");
    d.serverOpenName = Text(o, "serverOpenName");
    d.serverOpenTime = Int(o, "serverOpenTime");
    // Unlike a member of the wrong kind, a time outside the range TimeManager accepts does not
    // fail the reply. It is logged and zeroed, and the login goes on.
    if (!TimeManager::ServerSecondsInRange(d.serverOpenTime)) {
        eng::Log::Warning("login reply: serverOpenTime out of range, ignored: " + std::to_string(d.serverOpenTime));
        d.serverOpenTime = 0; // no opening countdown
    }
    d.serverTime = Int(o, "serverTime");
    d.announce = Text(o, "announce");
    return d;
}

RegisterData RegisterData::FromJson(std::string_view text) {
    json o = Object(text);
    RegisterData d;
    d.id = Int(o, "id");
    return d;
}

} // namespace Devozaz
