#pragma once
// GameUIMyShip ("MyShipPanel"): the player's own ships under way with their grade, robberies,
// cargo and a live countdown. Its list is also what the formation window consults when a new ship
// is crewed, so the dock asks for it too. One_MyShip draws one row.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/ShipData.h"

namespace Devozaz {

class One_MyShip : public eng::Component {
public:
    static constexpr size_t CargoSlots = 2;
    eng::Ref<eng::ui::Sprite> ship;
    eng::Ref<eng::ui::Label> shipName;
    eng::Ref<eng::ui::Label> getInfo;
    std::array<eng::Ref<eng::ui::Sprite>, CargoSlots> resTypeSprite;
    std::array<eng::Ref<eng::ui::Label>, CargoSlots> resValueLabel;
    eng::Ref<eng::ui::Label> haveTime;
    std::shared_ptr<ShipData> data;

    void Init(std::shared_ptr<ShipData> ship);
    void Refresh();
    void EVENT_TIMEFLOW_CallBack(const eng::Objs& objs);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class GameUIMyShip : public StaticWindow<GameUIMyShip> {
public:
    static constexpr const char* TemplateName = "MyShipPanel";
    static constexpr const char* RowTemplate = "MyShipRow";
    static constexpr int16_t CM_MY_SHIP = 14070, SM_SHIP_LIST = 24070;

    // The player's ships under way, as the last answer to 14070 gave them.
    static inline std::vector<std::shared_ptr<ShipData>> dataList;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::ui::Grid> grid;
    std::vector<eng::Ref<eng::GameObject>> list;

    static void ButtonOpen();
    static void ButtonClose();
    void ButtonExit() { ButtonClose(); }
    void ClearData() {}
    void Init();
    void RefreshList();
    void ButtonFightList();
    // Sends 14070; its answer replaces dataList, shown or not.
    static void Ask();
    static void Net24070_CallBack(const eng::Objs& objs);

    static void Build(eng::GameObject& root);
    static void BuildRow(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Devozaz
