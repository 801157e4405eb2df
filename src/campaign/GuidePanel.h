#pragma once
// The guide overlay: a stand-in window until the overlay is drawn. It takes the guide that a
// trigger report starts and keeps what it was given, so the start can be seen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/app/UIBase.h"

namespace eng {
class GameObject;
}

namespace Devozaz {

class GuidePanel : public UIBase<GuidePanel> {
public:
    static constexpr std::string_view TemplateName = "GuidePanel";

    struct Started {
        std::string temp;
        std::optional<std::string> language;
    };

    // Starts a guide from its step text and its talk text (none: keep the talk held so far);
    // replaces whatever guide the overlay holds.
    void AnalysisGuide(const std::string& temp, const std::optional<std::string>& language);

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    // Every guide started, in order.
    std::vector<Started> started;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();
};

} // namespace Devozaz
