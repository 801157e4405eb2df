#pragma once
// LanguageLabel: lets a label placed on a window template show a language text without code of
// its own. Templates are built while the start screen runs, before the language table is
// loaded, so during the Logo state it waits for a later enabling; once it has set the text it
// removes itself and the label keeps that text.
#include <cstdint>

#include "engine/core/Component.h"

namespace Devozaz {

class LanguageLabel : public eng::Component {
public:
    LanguageLabel() = default;
    explicit LanguageLabel(int32_t textId) : lid(textId) {}

    // The text id as a positive number: the label shows language text -lid.
    int32_t lid = 0;

protected:
    void OnEnable() override;
};

} // namespace Devozaz
