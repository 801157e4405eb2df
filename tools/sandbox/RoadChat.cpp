/*
 * Turns a client's chat requests into the pushes a listener would see. The constructor copies the
 * sender's figures out of the section and settles which requests are handled here; once started,
 * the watcher passes received frames to Handle, which picks the text, voice or fetch path under
 * the mutex. Text and voice lines share Echo for the player block, and Voice stores the bytes that
 * a later Fetch looks up by id.
 */
#include "tools/sandbox/RoadChat.h"

#include <algorithm>

namespace sandbox {
namespace {

constexpr int16_t AskLine = 15001, AskVoice = 15002, AskFetch = 15003;
constexpr int16_t ChatLine = 25001, VoiceBytes = 25002, Broadcast = 30002;

} // namespace

RoadChat::RoadChat(GameServer& g, const nlohmann::json& s, const GameScenario& scenario)
    : game(g), watcher(g, [this](const ReceivedFrame& f) { Handle(f); }) {
    // Ids with a scenario reply are remembered so that Handle skips them; the others are announced
    // to the game as answered here.
    for (int16_t id : {AskLine, AskVoice, AskFetch}) {
        if (scenario.replies.contains(id))
            answered.push_back(id);
        else
            game.AnswersToo(id);
    }
    const nlohmann::json section = s.is_object() ? s : nlohmann::json::object();
    const nlohmann::json sender = section.contains("sender") && section["sender"].is_object() ? section["sender"] : nlohmann::json::object();
    senderId = RoadWatcher::IntOf(sender, "id");
    senderName = sender.contains("name") && sender["name"].is_string() ? sender["name"].get<std::string>() : "";
    senderLevel = static_cast<uint8_t>(RoadWatcher::IntOf(sender, "level", 1));
    senderHero = RoadWatcher::IntOf(sender, "hero");
    senderCountry = static_cast<uint8_t>(RoadWatcher::IntOf(sender, "country"));
    nextVoice = RoadWatcher::IntOf(section, "firstVoice", 1);
    broadcastAfter = RoadWatcher::IntOf(section, "broadcastAfter");
    // The bare field list is wrapped as a single step of id 30002, the form ParseSteps takes.
    if (section.contains("broadcast"))
        broadcast = ParseSteps(nlohmann::json::array({{{"id", Broadcast}, {"fields", section["broadcast"]}}}), "chat.broadcast");
}

void RoadChat::Handle(const ReceivedFrame& frame) {
    if (std::find(answered.begin(), answered.end(), frame.id) != answered.end()) return;
    const std::vector<uint8_t> body = frame.Body();
    std::lock_guard lock(mutex);
    switch (frame.id) {
    case AskLine: Line(body); break;
    case AskVoice: Voice(body); break;
    case AskFetch: Fetch(body); break;
    default: break;
    }
}

std::vector<uint8_t> RoadChat::Echo(uint8_t channel, const std::vector<uint8_t>& rest) const {
    std::vector<uint8_t> b{channel, 1};
    FrameBytes::Int(b, senderId);
    FrameBytes::String(b, senderName);
    b.push_back(senderLevel);
    FrameBytes::Int(b, senderHero);
    b.push_back(0); // cycle
    b.push_back(senderCountry);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

void RoadChat::Line(const std::vector<uint8_t>& body) {
    // A private line (channel 10) names a partner the road has not: only channel lines echo.
    uint8_t channel = 0;
    if (!RoadWatcher::ReadByte(body, 0, channel) || channel == 10 || body.size() < 3) return;
    std::vector<uint8_t> rest{0}; // kind 0: a text line
    // The text goes on as it came, unparsed; its channel byte is left off because Echo writes it
    // at the front.
    rest.insert(rest.end(), body.begin() + 1, body.end());
    game.Push(RoadWatcher::Write(ChatLine, Echo(channel, rest)));
    // Equality makes the broadcast fire once: with broadcastAfter 2 it follows the second echoed
    // text line. Voice lines are not counted.
    if (broadcastAfter > 0 && ++lines == broadcastAfter) game.Push(broadcast);
}

void RoadChat::Voice(const std::vector<uint8_t>& body) {
    uint8_t channel = 0, seconds = 0;
    int32_t length = 0;
    // Six bytes precede the sound: channel, seconds and a four-byte length that must match the
    // rest exactly. The length is read before size() - 6 is formed, since that unsigned difference
    // would wrap on a shorter body.
    if (!RoadWatcher::ReadByte(body, 0, channel) || channel == 10 || !RoadWatcher::ReadByte(body, 1, seconds) ||
        !RoadWatcher::ReadInt(body, 2, length) || length < 0 || static_cast<size_t>(length) != body.size() - 6)
        return;
    const int32_t id = nextVoice++;
    voices[id].assign(body.begin() + 6, body.end());
    std::vector<uint8_t> rest{1, seconds}; // kind 1: a voice line
    FrameBytes::Int(rest, id);
    game.Push(RoadWatcher::Write(ChatLine, Echo(channel, rest)));
}

void RoadChat::Fetch(const std::vector<uint8_t>& body) {
    int32_t id = 0;
    // An unreadable id and an unknown one end in the same refusal. A found voice stays stored, so
    // it can be fetched again.
    auto it = RoadWatcher::ReadInt(body, 0, id) ? voices.find(id) : voices.end();
    if (it == voices.end()) {
        game.Push(RoadWatcher::Refusal(VoiceBytes));
        return;
    }
    std::vector<uint8_t> b;
    FrameBytes::Int(b, id);
    FrameBytes::Int(b, static_cast<int32_t>(it->second.size()));
    b.insert(b.end(), it->second.begin(), it->second.end());
    game.Push(RoadWatcher::Write(VoiceBytes, b));
}

} // namespace sandbox
