#pragma once
// AutoFightMan: the window "AutoFightPanel" that shows while the chapter auto fight runs, with the
// flag every window on the way reads (isAutoFight), the delay before each automatic step, the
// chapter and the stage being fought, and the choice of the next stage: the one after the last
// battle's stage, unless an open stage of the chapter has a lower result.
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/UIBase.h"
#include "src/data/ChapterData.h"

namespace Devozaz {

class AutoFightMan : public UIBase<AutoFightMan> {
public:
    static constexpr const char* TemplateName = "AutoFightPanel";

    eng::Ref<eng::GameObject> closeBtn;
    eng::Ref<eng::GameObject> closeMask;
    // The chapter auto-fight is running.
    static inline bool isAutoFight = false;
    static inline std::optional<PassData> currentPassData;
    static inline std::shared_ptr<ChapterData> chapterData;
    // Seconds to wait before the next automatic step; 0.8 at creation and whenever the panel opens.
    static inline float JumpTime = 0.8f;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    // Shows the panel; isAutoFight is not changed.
    static void ShowPanel();
    // Stops the auto-fight and hides the panel.
    static void ReturnClose();
    void CloseBtn();
    // Starts the auto fight in chapterData.
    static void InitFight();
    // The stage to fight next in the auto-fight chapter, or none.
    static std::optional<PassData> GetFocusPass();
    // Enters that stage through the stage chooser.
    static void ChooseDataFight(const PassData& data);
    // Fights the current stage again, or moves the map on after the chapter's last.
    static void BackFight();
    static bool PanelShown();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    static eng::Routine Wait();
    // The map moves one chapter to the right.
    static void MapRight();
};

} // namespace Devozaz
