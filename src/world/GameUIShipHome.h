#pragma once
// GameUIShipHome ("ShipHomePanel"): the ship dock of one guild island. A member rolls for a ship
// grade (a free or paid refresh with its roulette over the grade list, or the best grade bought
// outright behind a VIP level), crews it in the formation window and dispatches it; the new ship
// then sails on the sea lane.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/net/ResType.h"

namespace Devozaz {

struct IslandData;

class GameUIShipHome : public StaticWindow<GameUIShipHome> {
public:
    static constexpr const char* TemplateName = "ShipHomePanel";
    static constexpr const char* CellTemplate = "ShipHomeCell";
    static constexpr int16_t CM_SHIP_HOME = 14071, CM_SHIP_REFRESH = 14072, CM_SHIP_GO = 14073, CM_SHIP_BUY = 14076;
    static constexpr int16_t SM_SHIP_HOME = 24071, SM_SHIP_LIST = 24070, SM_RIGHT = 30001;
    // constantTemplate rows: refresh prices by count, the bought grade with price and VIP level.
    static constexpr int32_t RefreshPriceRow = 126, BuyRow = 152;

    std::shared_ptr<IslandData> data;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::ui::Label> buyMoneyLab;
    std::vector<eng::Ref<eng::GameObject>> list;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> focus;
    eng::Ref<eng::ui::Label> refreshPayLabel;
    eng::Ref<eng::ui::Button> refreshSp;
    bool isPlay = false;
    std::map<ResType, int32_t> payList;

    static void ButtonOpen();
    static void ButtonOpen(std::shared_ptr<IslandData> data);
    static void ButtonClose();
    void ButtonExit() { ButtonClose(); }
    void ClearData() {}
    void Init() { Refresh(); }
    void Refresh();
    // The price of the next refresh after `made` refreshes.
    static int32_t RefreshPrice(int32_t made);

    void ButtonRefresh();
    void ButtonBuy();
    void ButtonGo();
    void ButtonHelp();
    void BuyOpen(bool b);
    void ButtonRefresh_CallBack(bool value);
    void ButtonGo_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);

    void Net24071_OpenCallBack(const eng::Objs&);
    void Net24071_RefreshCallBack(const eng::Objs&);
    void Net30001_BuyCallBack(const eng::Objs&);
    void Net24070_GoCallBack(const eng::Objs&);
    void LoadXml(const eng::Objs&);

    static void Build(eng::GameObject& root);
    static void BuildCell(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Routine PlayAnimator();
    void RestartRoulette();
    void CenterOn(eng::GameObject* cell);
    void BuildGrades();
    bool StoreHome();
    void SendRefresh();
    void SetRefreshSprite(const char* name);
    // The island card redraws the resources a dispatch took.
    static void RefreshIslandCard();
    // One step of the roulette across the grade list.
    static constexpr float ScrollStep = 200;
    int32_t refreshFrom = 0; // the count the refresh was asked at
};

} // namespace Devozaz
