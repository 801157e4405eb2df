#pragma once
// FunctionPanel: the feature unlocks. The visibility pass shows each system's main-screen buttons
// exactly when the system is open and its row of systemTemplate has an "icon"; the popup
// "FunctionPanel" announces a system that has just opened with a copy of its button, which flies
// to the real button when the player dismisses it (not before 2 s of real time), and the real
// button is shown at the end of the flight.
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class FunctionPanel : public StaticWindow<FunctionPanel> {
public:
    enum class JudgeType : int32_t { Level = 0, Quest = 1 };
    static constexpr const char* TemplateName = "FunctionPanel";
    static constexpr float CloseGuard = 2.0f;

    // The system waiting to be announced; 0: none.
    static inline int32_t fid = 0;
    float openTime = 0;
    eng::Ref<eng::GameObject> functionIcon;
    eng::Ref<eng::GameObject> moveIcon;
    eng::Ref<eng::GameObject> icon;

    // The visibility pass over every system row, then the main screen's menus re-packed.
    static void ShowHideFunction();
    // Picks the function a finished quest (or a level) opens, to be announced: the first row
    // with an "icon" whose value matches; no match keeps the pending one.
    static void JudgeFunctionOpen(JudgeType jt, int32_t value);
    // Announces the picked function, only in the main state.
    static void ButtonOpen();
    // Whether the popup is on the screen (the guide waits while it is).
    static bool IsShowing();
    // The popup's dismiss action.
    void Close();
    void ButtonClose();
    void ClearData() {}

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    // Fills the popup for fid; false when there is nothing to announce.
    bool Refresh();
    static eng::GameObject* FindButton(std::string_view path);
    static eng::Routine MoveTo(eng::Ref<FunctionPanel> self);
};

} // namespace Devozaz
