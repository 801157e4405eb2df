#pragma once
// GameUIHomeland ("HomelandPanel"): the homeland map. Every point of the player's homeland has a
// slot on a large picture that drags and zooms (HomelandScale); a building element in each slot
// shows its building. A tap on a point opens the tools panel beside it (remove, details, speed
// up) or, on an empty point, the catalogue. The window shows premium money, wood and stone, the
// build queue, a collect-all button, and the hero button whose picker puts the map into equip
// mode. The server decides everything: a reply redraws from the point list as it then stands.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/data/FeatureRecords.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class One_BuildingElem;

class GameUIHomeland : public StaticWindow<GameUIHomeland> {
public:
    static constexpr const char* TemplateName = "HomelandPanel";
    static constexpr const char* BACK = "JYBG";
    // constantTemplate rows: speed-up step seconds and price; the hero stars of the two slots.
    static constexpr int32_t SpeedRow = 222;

    eng::Ref<eng::ui::Texture> bgTex;
    eng::Ref<eng::GameObject> toolsPanel;
    eng::Ref<eng::GameObject> closeBtn;
    eng::Ref<eng::GameObject> showHeroSelect;
    eng::Ref<eng::GameObject> speedUpBtn;
    eng::Ref<eng::GameObject> autoGetBtn;
    bool showAutoBtn = false;
    int32_t selectPointId = 0;
    eng::Ref<eng::GameObject> buildRoot;
    bool isEquitState = false;
    eng::Ref<eng::GameObject> equipPart;
    eng::Ref<eng::GameObject> noEquipPart;
    eng::Ref<eng::GameObject> quitEquipBtn;
    eng::Ref<eng::ui::Label> goldLabel, mutouLabel, shitouLabel, cishuLabel;
    std::map<int32_t, eng::Ref<One_BuildingElem>> allBuildElemDic;
    int32_t newBuildId = 0;
    std::optional<BuildPoint> mainBuildPoint;
    int32_t waitBuildCount = 0;

    static void ButtonOpen();
    void ButtonClose();
    void ClearData() {}
    // Whether the map is shown.
    static bool IsShow();
    // The three resource labels of the shown map.
    static void SetRes();
    // Some built point has output ready (whatever its status).
    static bool ShowRed();

    void Refresh();
    void GetWaitBuildCount();
    void OnClickBuild(eng::GameObject* trans, int32_t posId);
    void ShowToolsPanel(int32_t toolsType, eng::GameObject* trans);
    void HideToolsPanel();
    bool IsToolsPanelOpen() const;
    void ShowBuildStore();
    void PutBuilding(int32_t buildId);
    void OnClickSpeedUp();
    void ClearCD(bool result);
    void OnDeleteBtn();
    void OnRemove(bool result);
    void OnShowInfoBtn();
    void OnShowHeroSelect();
    void AutoGetBtn();
    void QuitEquip();
    void SetEquipState(bool iEquip);
    void EnterHeroSelectBuildMod();
    void OpenWhy();
    // An element's point may take a hero: built, not being built, no hero bound, "equip" 1.
    bool IsEquippable(const One_BuildingElem& e) const;
    // The speed-up price of `left` seconds: ceil(left / step) steps (row 222).
    static int32_t SpeedUpCost(int32_t left);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void Open();
    void OnMakeCallBack(const eng::Objs& objs);
    void OnRemoveCallBack(const eng::Objs& objs);
    void OnSpeedUpCallBack(const eng::Objs& objs);
    void OnServerRefresh(const eng::Objs& objs);
    void GetRewardMain(const eng::Objs& objs);
    void GetRewardAll(const eng::Objs& objs);
    void DownBack();
    void MarkEquippable();
    static bool RootIsShown();
};

// The map's zoom: a pinch scales the content between minSize (the picture covers the view) and
// maxSize, holding the scroll view still meanwhile.
class HomelandScale : public eng::Component {
public:
    float minSize = 1;
    float maxSize = 3;
    eng::Ref<eng::ui::ScrollView> view;
    eng::Ref<eng::ui::Widget> bg;
    float curSize = 1;
    float lastDelta = 0;
    eng::Ref<eng::GameObject> mask;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();
};

} // namespace Devozaz
