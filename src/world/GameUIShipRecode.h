#pragma once
// GameUIShipRecode ("ShipRecodePanel"): the battles in which the player robbed a ship or had one
// robbed, newest first, with the resources that changed hands, a replay and a share to the guild
// chat.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/ShipData.h"

namespace Devozaz {

class GameUIShipRecode : public StaticWindow<GameUIShipRecode> {
public:
    static constexpr const char* TemplateName = "ShipRecodePanel";
    static constexpr const char* RowTemplate = "ShipRecodeRow";
    static constexpr int16_t CM_SHIP_RECODE = 14080, SM_RECODE = 22102, CM_CHAT = 15001, CM_SHARE = 12215;

    std::vector<ShipRecodeData> dataList;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::ui::Grid> grid;
    std::vector<eng::Ref<eng::GameObject>> list;
    int32_t touchIndex = 0;

    static void ButtonOpen();
    static void ButtonClose();
    void ButtonExit() { ButtonClose(); }
    void ClearData() {}
    void Init();
    void RefreshList();
    void ButtonRecode(eng::GameObject* obj);
    void ButtonShare(eng::GameObject* obj);
    void ButtonShare_CallBack(bool value, std::string inputStr);
    void Net22102_CallBack(const eng::Objs&);
    // The text of a record's row as the player reads it.
    static std::string InfoText(const ShipRecodeData& r, const std::string& viewer);

    static void Build(eng::GameObject& root);
    static void BuildRow(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Devozaz
