/*
 * Fills the label on the same object once, when enabled.
 */
#include "src/config/LanguageLabel.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"

namespace Devozaz {

void LanguageLabel::OnEnable() {
    if (GameData::gameState == GameState::Logo)
        return;
    // Negating as unsigned avoids signed overflow for INT32_MIN; lid 25 asks for text -25.
    if (auto* label = GetComponent<eng::ui::Label>())
        label->SetText(DevozazTools::GetLanguage(static_cast<int32_t>(0u - static_cast<uint32_t>(lid))));
    else
        eng::Log::Warning("LanguageLabel without a label on " + gameObject()->name());
    eng::Object::Destroy(this);
}

} // namespace Devozaz
