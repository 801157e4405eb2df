#pragma once
// ActionCodec: the one reader and writer of a skill's action string, the text of its presentation
// ("release@function@effect@special@camera@audio"). The battle reads it when a skill is built; the
// skill presentation editor composes it from its controls' values and reads an edited text back.
#include "src/battle/SkillData.h"

#include <string>
#include <string_view>

namespace Devozaz {

class ActionCodec {
public:
    // The six parts of a skill's presentation.
    struct Parts {
        SkillData::Release release;
        SkillData::Function function;
        SkillData::Effect effect;
        SkillData::Special special;
        SkillData::CameraWay camera;
        SkillData::Audio audio;
    };

    // The presentation of a skill as it stands.
    static Parts Of(const SkillData& sd);
    // Reads text into the skill's presentation; an empty text is no presentation. A text with
    // fewer than six parts, a part cut short or a number that is not one throws TableDataError
    // naming the skill and the field, and the skill is left as it was.
    static void Read(std::string_view text, SkillData& into);
    // The action string of a presentation: all six parts, numbers as shortest decimal text.
    static std::string Compose(const Parts& p);
    static std::string Compose(const SkillData& sd) { return Compose(Of(sd)); }
    // A number as the string writes it ("0.3", "1", "0").
    static std::string Number(float v);
};

} // namespace Devozaz
