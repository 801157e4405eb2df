#pragma once
// UpdateTest: a screen for testing the resource update. It shows the saved resource version, lets
// the developer set the packaged version, can wipe every saved setting and the bundle cache, and
// then enters the normal start (the scene "Logo"). Only in a test build.
//
// Template "UpdateTest": children "packageVersion" (input), "curVersion" (label) and the buttons
// "saveBtn", "clearBtn" and "enterGameBtn".
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace Devozaz {

class UpdateTest : public eng::Component {
public:
    static constexpr std::string_view kTemplateName = "UpdateTest";
    // Registers the screen's template (once per process is enough; again replaces it).
    static void RegisterTemplate();

    eng::Ref<eng::ui::InputField> packageVersion;
    eng::Ref<eng::ui::Label> curVersion;

    void Start() override;
    void OnSaveBtn();
    void OnClearBtn();
    void OnEnterBtn();
};

} // namespace Devozaz
