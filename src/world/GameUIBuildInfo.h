#pragma once
// GameUIBuildInfo ("BuildInfoPanel"): a built point's details: the building at its level, this
// level's effect and the next one's, the wood, stone and time of the next level-up, and the
// level-up request. The server decides whether the level-up is allowed.
#include <cstdint>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class One_Head;

class GameUIBuildInfo : public UIBase<GameUIBuildInfo> {
public:
    static constexpr const char* TemplateName = "BuildInfoPanel";

    eng::Ref<eng::ui::Sprite> buildSprite;
    eng::Ref<eng::ui::Label> buildNameLabel, buildNeedTimeLabel, costWoodCountLabel, costStoneCountLabel,
        buildNowAttrLabel, buildNextAttrLabel;
    eng::Ref<eng::GameObject> lvUpBtn, closeBtn;
    eng::Ref<One_Head> oneHead;
    int32_t pointId = 0;

    // The map's details button: fills the window for that point and shows it.
    static void OpenFor(int32_t posId);
    void Refresh();
    void ButtonOpen() override;
    void ButtonOpen(int32_t posId);
    void ButtonClose() override;
    void ClearData() override {}
    void OnClickLvUp();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnLvUpSuccess(const eng::Objs& objs);
    // The building and level the last level-up was sent for: its costs are the ones paid, even
    // when a list already raised the level before the reply.
    int32_t sentBuildId = 0;
    int32_t sentLv = 0;
};

} // namespace Devozaz
