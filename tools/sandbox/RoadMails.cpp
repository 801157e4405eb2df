// The road's mailbox: a system mail with an attachment, then one game mail of every content kind
// with its argument fields (the last with an attachment), so that a client that reads one kind's fields wrongly reads every
// mail after it wrongly.
#include "tools/sandbox/RoadSocial.h"

#include <string>

namespace sandbox {
namespace {

// Argument fields of a content kind: i int32, s string, h int16, b byte.
struct Kind {
    int32_t content;
    const char* fields;
};

constexpr Kind Kinds[] = {
    {-30069, "ii"}, {-30063, "i"},  {-30061, ""},   {-30059, "i"},     {-30054, "i"},  {-30052, "i"},  {-30050, "iii"},
    {-30046, "si"}, {-30045, "si"}, {-30042, "si"}, {-30041, "si"},    {-30044, "s"},  {-30043, "s"},  {-30037, "h"},
    {-30034, "iiiiii"}, {-30032, "i"}, {-30031, "si"}, {-30030, "i"}, {-30028, "is"}, {-30027, "is"}, {-30026, "iib"},
    {-30025, "ii"}, {-30022, "i"},  {-30021, "i"},  {-30019, ""},      {-30018, ""},   {-30017, ""},   {-30015, "b"},
    {-30013, "i"},  {-30012, "si"}, {-30011, "si"}, {-30009, "iiib"}, {-30008, "ii"}, {-30006, "s"},  {-30005, "i"},
    {-30004, "i"},  {-30002, "i"},  {-30001, ""},
};

// Every int argument names row 1 of its table (a ship, an island, a boss, a team stage) and the
// fight position 1; strings are empty for the island kinds, so the monster name stands in.
void Arguments(std::vector<uint8_t>& b, const Kind& kind) {
    for (const char* f = kind.fields; *f; ++f) switch (*f) {
        case 'i': FrameBytes::Int(b, 1); break;
        case 's': FrameBytes::String(b, kind.content == -30028 || kind.content == -30027 ? "" : "Rook"); break;
        case 'h': FrameBytes::Short(b, 7); break;
        default: b.push_back(3); break;
        }
}

void Tail(std::vector<uint8_t>& b, bool attachment, int64_t time) {
    b.push_back(attachment ? 1 : 0);
    if (attachment) {
        b.insert(b.end(), {uint8_t{1}, uint8_t{1}});
        FrameBytes::Int(b, 100); // gold
        b.insert(b.end(), {uint8_t{0}, uint8_t{0}});
    }
    FrameBytes::Long(b, time);
    b.push_back(0); // unread
}

} // namespace

std::vector<RoadSocial::Mail> RoadSocial::EveryKind() {
    std::vector<Mail> out;
    const int64_t time = 1767225600000; // 2026-01-01 00:00
    Mail welcome;
    welcome.id = 100;
    welcome.attachment = true;
    FrameBytes::Int(welcome.bytes, welcome.id);
    FrameBytes::Int(welcome.bytes, -30000);
    FrameBytes::String(welcome.bytes, "Welcome");
    FrameBytes::String(welcome.bytes, "A gift for the road.");
    Tail(welcome.bytes, true, time);
    out.push_back(std::move(welcome));
    int32_t id = 1;
    for (const Kind& kind : Kinds) {
        Mail m;
        m.id = id++;
        FrameBytes::Int(m.bytes, m.id);
        FrameBytes::Int(m.bytes, -30099); // the game mail's title
        FrameBytes::Int(m.bytes, kind.content);
        Arguments(m.bytes, kind);
        // The last kind carries an attachment too, so that taking all has one to take.
        m.attachment = kind.content == -30001;
        Tail(m.bytes, m.attachment, time + m.id * 60000);
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace sandbox
