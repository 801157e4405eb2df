#pragma once
// GameUILandCity ("LandCityPanel"): the land-city run. A run climbs the floors of dungeonTemplate;
// each floor is fought at one of three difficulties (a local battle), a win offers reward choices,
// stars buy buff levels, a floor the server reports with three stars may be swept, and a lost run
// ends with the run's box, which starts a new run. The server owns every rule; the window mirrors
// its replies into the player record and checks costs and limits before asking.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class GameUILandCity : public StaticWindow<GameUILandCity> {
public:
    static constexpr const char* TemplateName = "LandCityPanel";
    static constexpr int16_t CM_LAND_CITY_INFO = 18400;
    static constexpr int16_t CM_LAND_CITY_FIGHT = 18402;
    static constexpr int16_t CM_LAND_CITY_REWARD = 18404;
    static constexpr int16_t CM_LAND_CITY_CHOOSE = 18405;
    static constexpr int16_t CM_LAND_CITY_RESET = 18406;
    static constexpr int16_t CM_DUNGEONS_REWARD_ALL = 18407;
    static constexpr int16_t CM_LAND_CITY_BUFF = 18410;
    static constexpr int16_t SM_LAND_CITY_INFO = 28400;
    static constexpr int16_t SM_LAND_CITY_REWARD = 28402;
    static constexpr int16_t SM_LAND_CITY_CHOOSE = 28403;
    static constexpr int16_t SM_ITEM_RESULT = 21003;
    static constexpr int16_t SM_RIGHT = 30001;
    // constantTemplate rows: the buff prices, the buff ids, the box prices.
    static constexpr int32_t BuffCostRow = 138, BuffRow = 139, BoxCostRow = 160;
    // A chosen buff never rises past this level.
    static constexpr int32_t BuffCap = 50;
    static constexpr int32_t BuffCells = 6, ChooseCells = 3;

    // A sweep was asked: the next win reply adds the three stars of a swept floor.
    static inline bool addLandCityStar = false;
    static constexpr const char* BACK = "Icon_b22";

    eng::Ref<eng::ui::Texture> texture;
    eng::Ref<eng::ui::Label> itemLabel, goldLabel, moneyLabel;
    eng::Ref<eng::GameObject> root, rootChoose, rootGet, rootInfo;
    eng::Ref<eng::GameObject> avataPostion;
    std::array<eng::Ref<eng::GameObject>, BuffCells> buffObjectList;
    std::array<eng::Ref<eng::ui::Toggle>, 3> toggleList;
    eng::Ref<eng::ui::Label> haveNumLabel;
    eng::Ref<eng::GameObject> buttonQuick, buttonGet;
    eng::Ref<eng::ui::Label> floorLabel;
    int32_t skillID = 0;
    eng::Ref<eng::ui::Label> chooseFloorLabel;
    std::array<eng::Ref<eng::GameObject>, ChooseCells> chooseObject;
    eng::Ref<eng::GameObject> boxAvata;
    eng::Ref<eng::ui::Label> getFloorLabel;
    int32_t reCost = 0;
    eng::Ref<eng::ui::Label> curFloorLabel;
    eng::Ref<eng::GameObject> curFloorGrid;
    eng::Ref<eng::ui::Label> nextFloorLabel;
    eng::Ref<eng::GameObject> nextFloorGrid;

    static void ButtonOpen();
    void ButtonClose();
    void ClearData() {}
    void ButtonExit();
    // Redraws the window from the run's state.
    static void Init();
    // The reply to a won floor or a sweep (also handed on by the battle result screen): counts
    // the floor and keeps its reward choices; a reply that does not read whole changes nothing.
    static void Net28402_CallBack(const eng::Objs& objs);

    void ButtonSkill(eng::GameObject* cell);
    void ButtonFight();
    void ButtonFightYes(bool yes);
    void FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void ButtonQuick();
    void ButtonChoose(eng::GameObject* cell);
    void ButtonGet();
    void Reset(bool yes);
    void OnAutoReward();
    void ButtonLook();
    void ButtonCloseInfo();
    void ButtonHelp();
    int32_t GetToggle() const;
    // Runs allowed at the player's VIP level ("landCityCount").
    static int32_t RunsAllowed();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open();
    void Draw();
    void RefreshRes(const eng::Objs& objs = {});
    void RefreshFloor();
    void RefreshHaveNum();
    void RefreshBuff();
    void RefreshChoose();
    void RefreshToggle();
    void RefreshAvata();
    void RefreshLook();
    void InitBox();
    void ClearAvata();
    void Fight();
    void SendReset();
    void Net28400_CallBack(const eng::Objs& objs);
    void Net28403_CallBack(const eng::Objs& objs);
    void Net30001_18402CallBack(const eng::Objs& objs);
    void Net30001_18410CallBack(const eng::Objs& objs);
    void Net21003_CallBack(const eng::Objs& objs);
    void OnAutoRewardBack(const eng::Objs& objs);
    void AskInfo();
};

} // namespace Devozaz
