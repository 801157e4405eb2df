#include "src/campaign/GuidePanel.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "src/app/NotBuilt.h"

namespace Devozaz {

void GuidePanel::AnalysisGuide(const std::string& temp, const std::optional<std::string>& language) {
    NotBuilt("GuidePanel.AnalysisGuide");
    started.push_back({temp, language});
    ButtonOpen();
}

void GuidePanel::ButtonOpen() { RootShow(true); }

void GuidePanel::ButtonClose() { RootShow(false); }

void GuidePanel::Build(eng::GameObject& root) {
    // Wakes to take its instance, then waits hidden for a guide.
    root.SetActive(false);
    root.AddComponent<GuidePanel>();
    root.SetActive(true);
    root.SetActive(false);
}

void GuidePanel::RegisterTemplate() {
    if (!eng::Templates::Has(std::string(TemplateName))) eng::Templates::Register(std::string(TemplateName), &GuidePanel::Build);
}

} // namespace Devozaz
