#pragma once
// GuidePanel: the tutorial overlay. It plays one guide of the guide table step by step: talk
// boxes, masks, a real control of the interface lifted above the overlay with an arrow pointing
// at it, timers and a wait for any pointer release. Each shown step is logged to the server
// (10013), the guide is stored as finished at its save step, and its end is raised as
// GuideManager::EVENT_FINISH.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class GuidePanel : public UIBase<GuidePanel> {
public:
    static constexpr std::string_view TemplateName = "GuidePanel";
    // Seconds of real time before the skip control shows: after a step, and after a start that
    // still waits for the popups.
    static constexpr float JumpDelay = 10.0f;
    static constexpr float StartJumpDelay = 100.0f;

    // The step grammar's widget codes.
    enum class GuideWidget : int32_t {
        LeftTalk = 1,
        RightTalk = 2,
        Black = 3,
        Triggle = 4,
        Button = 5,
        Menu = 6,
        Wait = 7,
        AutoClose = 8,
        Button2 = 9,
        Save = 10,
        AnyKey = 11,
    };

    struct GuideStep {
        std::vector<int32_t> type;
        std::vector<std::optional<std::string>> value;
    };

    // Parses a step text; none when an item that should be a code is not a decimal integer.
    static std::optional<std::vector<GuideStep>> ParseSteps(const std::string& temp);

    // Starts a guide from its step text and its talk text id (none: keep the talk lines held).
    void AnalysisGuide(const std::string& temp, const std::optional<std::string>& language);
    void NextGuide();
    void GuideJump();
    void GuideEnd();
    // Authoring aid: the editing layout with temp in its input.
    void OpenEditor(const std::string& temp);

    void ButtonOpen() override;
    // Closing during a button step first gives the lifted control back.
    void ButtonClose() override;
    void ClearData() override {}

    // Every guide started in this run, in order, as it was given.
    struct Started {
        std::string temp;
        std::optional<std::string> language;
    };
    std::vector<Started> started;

    eng::Ref<eng::GameObject> show, edit, inputLabel, jump;
    std::vector<GuideStep> nowGuideStep;
    int32_t nowIndex = 0;
    std::vector<std::string> nowLanguageStep;
    int32_t nowIndexLanguage = 0;
    int32_t saveTalk = 0;
    eng::Ref<eng::GameObject> saveButton;
    eng::Ref<eng::GameObject> saveParent;
    eng::Ref<eng::ui::Toggle> saveToggleScript;
    bool anyKeyNext = false;
    double showJumpTime = 0;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Routine BeginGuide();
    eng::Routine ShowGuidePreper();
    eng::Routine WaitTimeNext(float time);
    eng::Routine Zoom(eng::Ref<eng::ui::Sprite> frame, int32_t w, int32_t h);
    void ShowGuide();
    void BuildLanguage(eng::GameObject* box, int32_t talk);
    // False when the control is missing and the guide ended.
    bool BuildButton(const std::string& path, int32_t widget);
    // Gives a lifted control back to its parent (move mode) or destroys the copy (copy mode).
    void ReleaseButton(bool switchToggle);
    void HideShowChildren();
    void SendLog(int32_t flag) const;
    void ShowPart(const char* name, bool on);
};

} // namespace Devozaz
