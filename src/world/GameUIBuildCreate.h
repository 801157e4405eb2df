#pragma once
// GameUIBuildCreate ("BuildCreatePanel"): the building catalogue of an empty homeland point. It
// lists the buildings of the chosen tab with picture, name, description, time, costs and the
// copies owned and allowed (the allowance grows with the main building's level), and places the
// chosen one on the point last tapped on the map.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class One_BuildCreateElem : public eng::Component {
public:
    static constexpr const char* TemplateName = "One_BuildCreateElem";

    eng::Ref<eng::ui::Sprite> buildSprite;
    eng::Ref<eng::ui::Label> buildNameLabel, buildNeedTimeLabel, buildCountLabel, costWoodCountLabel,
        costStoneCountLabel, buildDescLabel;
    eng::Ref<eng::GameObject> info, preview;
    int32_t buildId = 0;
    int32_t nowCount = 0;
    int32_t maxCount = 0;
    eng::Ref<eng::ui::Label> mainBuildLabel;
    int32_t nextMainBuildLv = 0;
    eng::Ref<eng::ui::Button> creatBtn;

    void Init(int32_t key);
    void GetMaxBuildCount();
    void CreatBtn();
    void ShowInfoBtn();
    void ShowPreviewBtn();

    static void Build(eng::GameObject& root);
};

class GameUIBuildCreate : public UIBase<GameUIBuildCreate> {
public:
    static constexpr const char* TemplateName = "BuildCreatePanel";
    // The toggle group of the tabs.
    static constexpr int32_t TabGroup = 3;
    // Cells the grid shows at once.
    static constexpr int32_t ItemCount = 8;

    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::GameObject> closeBtn;
    std::vector<eng::Ref<eng::GameObject>> toggles;
    std::vector<int32_t> groupedbuilds;

    static void Open();
    static void Close();
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    void Refresh();
    void OnItemInitialed(eng::GameObject* go, int32_t wrapIndex, int32_t realIndex);
    void OnSelectToggle();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Devozaz
