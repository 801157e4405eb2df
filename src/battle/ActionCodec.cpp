/*
 * Converts a skill's presentation between its six parts and one line of text. Compose writes the
 * sections in a fixed order, parted by "@", with "|" between fields and "#" between list entries;
 * Read leaves the parsing to SkillData::ParseAction and copies back only those six parts. Some
 * fields are written only when others are set, so a change to a condition in Compose must be
 * matched in the parser.
 */
#include "src/battle/ActionCodec.h"

#include <algorithm>
#include <cstdint>

#include "engine/util/Text.h"

namespace Devozaz {
namespace {

// Enums are stored as their integer values, so renumbering an enumerator changes the meaning of
// existing texts.
template <class E>
std::string Enum(E v) {
    return std::to_string(static_cast<int32_t>(v));
}

} // namespace

std::string ActionCodec::Number(float v) {
    std::string s = eng::FormatFloat(v);
    return s == "-0" ? "0" : s;
}

// Filled by position, so the order must follow the members of Parts.
ActionCodec::Parts ActionCodec::Of(const SkillData& sd) {
    return {sd.releasePart, sd.functionPart, sd.effectPart, sd.specialPart, sd.cameraPart, sd.audioPart};
}

void ActionCodec::Read(std::string_view text, SkillData& into) {
    // Read into a copy with no presentation, so a text that fails leaves the skill untouched.
    SkillData scratch = into;
    // Clearing the parts first keeps old values from surviving in fields that the text leaves out.
    const Parts none;
    scratch.releasePart = none.release;
    scratch.functionPart = none.function;
    scratch.effectPart = none.effect;
    scratch.specialPart = none.special;
    scratch.cameraPart = none.camera;
    scratch.audioPart = none.audio;
    scratch.ParseAction(text);
    into.releasePart = scratch.releasePart;
    into.functionPart = scratch.functionPart;
    into.effectPart = scratch.effectPart;
    into.specialPart = scratch.specialPart;
    into.cameraPart = scratch.cameraPart;
    into.audioPart = scratch.audioPart;
}

std::string ActionCodec::Compose(const Parts& p) {
    std::string out;
    const SkillData::Release& r = p.release;
    out += r.effectNameF + "|" + Enum(r.actF) + "|" + Enum(r.moveType);
    // Without a move, these five fields are left out entirely and the end time follows directly.
    if (r.moveType != SkillMoveType::None)
        out += "|" + Number(r.moveDelay) + "|" + Number(r.moveTime) + "|" + (r.moveAct ? "1" : "0") + "|" +
               r.effectNameB + "|" + Enum(r.actB);
    out += "|" + Number(r.endTime) + "@";

    const SkillData::Function& f = p.function;
    std::string fn = std::to_string(f.combo) + "|";
    if (f.combo != 0) {
        if (f.deltaTime)
            for (size_t i = 0; i < f.deltaTime->size(); ++i)
                fn += (i ? "#" : "") + Number((*f.deltaTime)[i]);
        // Written even when there are no times, so the later fields keep their places.
        fn += "|";
    }
    fn += f.effectFly + "|";
    if (!f.effectFly.empty())
        fn += Number(f.flyTime) + "|";
    fn += f.effectAll + "|";
    // The end time is written only with neither combo nor flight: combo 0, no flight, effectAll
    // "boom" and 1.5 give "0||boom|1.5".
    if (f.combo == 0 && f.effectFly.empty())
        fn += Number(f.endTime) + "|";
    fn.pop_back(); // the last field's separator
    out += fn + "@";

    const SkillData::Effect& e = p.effect;
    for (size_t i = 0; i < e.effectName.size(); ++i)
        out += (i ? "#" : "") + e.effectName[i];
    out += "|" + Number(e.endTime);
    // One flag governs both the two extra effect fields and the camera section below.
    const bool camera = p.camera.index && !p.camera.index->empty();
    if (camera)
        out += std::string("|") + (e.waitCamera ? "1" : "0") + "|" + Enum(e.cameraBack);
    out += "@";

    const SkillData::Special& s = p.special;
    // The lists run in parallel, three values to an entry, and the shortest sets the count. A
    // missing list leaves the section empty, but its "@" remains.
    if (s.type && s.startTime && s.endTime)
        for (size_t i = 0; i < s.type->size() && i < s.startTime->size() && i < s.endTime->size(); ++i)
            out += (i ? "#" : "") + Enum((*s.type)[i]) + "#" + Number((*s.startTime)[i]) + "#" +
                   Number((*s.endTime)[i]);
    out += "@";

    const SkillData::CameraWay& c = p.camera;
    if (camera && c.cameraType && c.startTime && c.frontStay && c.BackStay) {
        // Stops at the shortest list, so no entry is written with fewer than five values.
        const size_t n = std::min({c.index->size(), c.cameraType->size(), c.startTime->size(), c.frontStay->size(),
                                   c.BackStay->size()});
        for (size_t i = 0; i < n; ++i)
            out += (i ? "#" : "") + std::to_string((*c.index)[i]) + "#" + Enum((*c.cameraType)[i]) + "#" +
                   Number((*c.startTime)[i]) + "#" + Number((*c.frontStay)[i]) + "#" + Number((*c.BackStay)[i]);
    }
    out += "@";

    const SkillData::Audio& a = p.audio;
    // If all three names are empty the delays are dropped and the text ends in "@"; one name is
    // enough to write all six fields.
    if (!a.releaseAudio.empty() || !a.functionAudio.empty() || !a.effectAudio.empty())
        out += a.releaseAudio + "|" + Number(a.delayRelease) + "|" + a.functionAudio + "|" + Number(a.delayFunction) +
               "|" + a.effectAudio + "|" + Number(a.delayEffect);
    return out;
}

} // namespace Devozaz
