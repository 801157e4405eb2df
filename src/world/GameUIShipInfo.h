#pragma once
// GameUIShipInfo ("ShipInfoPanel"): one transport ship: owner, guild, cargo, time left, crew and
// the robbery gate. A robbery is a server-computed battle against the crew, replayed at once; the
// winner keeps a tenth of the shown cargo. Its data is the ship shown, which the formation window
// reads as the target of the robbery.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/ShipData.h"

namespace Devozaz {

class One_Head;
class One_Star;

class GameUIShipInfo : public StaticWindow<GameUIShipInfo> {
public:
    static constexpr const char* TemplateName = "ShipInfoPanel";
    static constexpr int16_t CM_SHIP_FIGHT = 14075, SM_BATTLE_RECORD = 22104;
    // constantTemplate rows: most robberies of a ship, the Energy of one robbery.
    static constexpr int32_t MaxRobbedRow = 123, EnergyRow = 124;
    static constexpr size_t CargoSlots = 2, CrewSlots = 6;

    static inline std::shared_ptr<ShipData> data;
    eng::Ref<eng::ui::Sprite> ship;
    eng::Ref<eng::ui::Label> shipName;
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::ui::Label> guildName;
    eng::Ref<eng::ui::Label> getInfo;
    std::array<eng::Ref<eng::ui::Sprite>, CargoSlots> resTypeSprite;
    std::array<eng::Ref<eng::ui::Label>, CargoSlots> resValueLabel;
    eng::Ref<eng::ui::Label> haveTime;
    eng::Ref<eng::ui::Label> fightNum;
    std::array<eng::Ref<One_Head>, CrewSlots> teamHead;
    std::array<eng::Ref<One_Star>, CrewSlots> star;
    eng::Ref<eng::ui::Button> buttonFight;

    static void ButtonOpen();
    static void ButtonOpen(std::shared_ptr<ShipData> ship);
    static void ButtonClose();
    void ButtonExit() { ButtonClose(); }
    void ClearData() {}
    void Init() { Refresh(); }
    void Refresh();
    void ButtonFight();
    void ButtonFight_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void ButtonHelp();
    void EVENT_TIMEFLOW_CallBack(const eng::Objs& objs);
    void Net22104_CallBack(const eng::Objs&);

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshGate();
    static int32_t MaxRobbed();
    // The my-islands window closes with the other sea windows on a robbery.
    static void CloseMyIslands();
};

} // namespace Devozaz
