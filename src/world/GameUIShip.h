#pragma once
// GameUIShip ("ShipPanel"): the sea lane. Every guild's transport ships under way sail across the
// screen from the left edge at departure to the right edge at arrival; a ship's cell opens the ship
// window. The dock opens the lane with the ship it just dispatched, which stays on the lane even
// when the server's list lacks it.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/ShipData.h"

namespace Devozaz {

class GameUIShip : public StaticWindow<GameUIShip> {
public:
    static constexpr const char* TemplateName = "ShipPanel";
    static constexpr const char* CellTemplate = "ShipCell";
    static constexpr const char* BACK = "Icon_b14";
    static constexpr int16_t CM_SHIP_LANE = 14074, SM_SHIP_LIST = 24070;

    std::shared_ptr<ShipData> myData;
    std::vector<std::shared_ptr<ShipData>> dataList;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<eng::GameObject>> list;
    eng::Ref<eng::ui::Texture> texture;
    eng::Ref<eng::ui::Texture> texture1;

    static void ButtonOpen();
    static void ButtonOpen(std::shared_ptr<ShipData> data);
    static void ButtonClose();
    void ButtonExit();
    void ClearData() {}
    // Lays the ships out and orders their depths.
    void Init();
    void ButtonRefresh();
    void ButtonChoose(eng::GameObject* obj);
    void ButtonMyShip();
    void StartAniEnd(eng::GameObject* cell, std::shared_ptr<ShipData> ship, int32_t i);
    void ShipEnd(eng::GameObject* obj);
    void DownTexture();
    void DownBack(const std::any& ob);
    void Net24070_CallBack(const eng::Objs&);

    // Where the first tween takes a ship on a lane of width w: the point its voyage reaches 5 s
    // from now; none for a voyage of no length.
    static std::optional<float> FirstX(const ShipData& ship, float w);
    static float LaneWidth();
    // Lower ships over higher ones, every name over every ship.
    void OrderDepths();

    static void Build(eng::GameObject& root);
    static void BuildCell(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;

private:
    void Layout();
    bool Has(int32_t id) const;
};

// The templates of the dock, the lane, the ship window, my ships and the robbery records.
void RegisterShipTemplates();

} // namespace Devozaz
