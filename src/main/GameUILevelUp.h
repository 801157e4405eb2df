#pragma once
// GameUILevelUp: the full-screen popup "LevelUpPanel" of a level gained: the old and the new level
// side by side with the maximum stamina, the hero slots of a line-up and the main hero's base
// attributes, and the avatar posing. Every opening reports the level to analytics and the account
// SDK; while the chapter auto fight runs it closes again at once. The close button shows only 2 s
// of real time after the popup opened, so a stray tap cannot dismiss it.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class GameUILevelUp : public StaticWindow<GameUILevelUp> {
public:
    static constexpr const char* TemplateName = "LevelUpPanel";
    static constexpr float ButtonDelay = 2.0f;
    static constexpr int32_t AvatarQueue = 21805;

    eng::Ref<eng::GameObject> avataPostion;
    eng::Ref<eng::GameObject> avataEffect;
    eng::Ref<eng::GameObject> attWidget;
    eng::Ref<eng::GameObject> buttonAny;
    eng::Ref<eng::ui::Label> leftLv, leftPhy, leftFightNum, leftLife, leftAttr, leftDef, leftMDef;
    eng::Ref<eng::ui::Label> rightLv, rightPhy, rightFightNum, rightLife, rightAttr, rightDef, rightMDef;
    eng::Ref<eng::GameObject> rootHeroNum;

    // Opens the popup for the player's level unless it is shown already.
    static void ButtonOpen();
    // Whether the popup is on the screen (the guide waits while it is).
    static bool IsShowing();
    // buttonAny's action: hides the effect and closes.
    void Close();
    void ButtonClose();
    void ClearData() {}

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void Init();
    // The new level to analytics and the account SDK.
    static void Report();
    void Fill(int32_t level, bool right);
    void DestroyModels();
    void ModelReady(const std::string& name);
    static eng::Routine ShowButtonLater(eng::Ref<GameUILevelUp> self);
};

} // namespace Devozaz
