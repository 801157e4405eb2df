#pragma once
// GameUIDontClick: the click blocker, a full-screen window without content that sits one depth
// below the topmost open blocking window (UIManager::allBlack), so touches cannot reach the
// windows under it. Its object is "PublicDontClickPanel".
#include "engine/core/Ref.h"
#include "engine/ui/Panel.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class GameUIDontClick : public UIBase<GameUIDontClick> {
public:
    static constexpr const char* TemplateName = "PublicDontClickPanel";

    // Its own panel (depth and starting render queue), set in the window's layout.
    eng::Ref<eng::ui::Panel> panel;

    void ButtonOpen() override { RootShow(true); }
    void ButtonClose() override { RootShow(false); }
    void ClearData() override {}
    // Re-places the blocker under the topmost active blocking window, or closes it when none.
    void AutoSetDepth();

    // A full-screen touch catcher without content.
    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
};

} // namespace Devozaz
