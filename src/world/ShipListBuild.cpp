// The templates of the my-ships window and the robbery records, with their rows.
#include <string>

#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "src/app/ScrollHelpers.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShipRecode.h"
#include "src/world/SeaBuild.h"

namespace Devozaz {

using namespace seabuild;

// The row gets its own One_MyShip component with references to its parts, so filling a row needs
// no search by name.
void GameUIMyShip::BuildRow(eng::GameObject& o) {
    Node r(&o);
    r.Sprite("cell_back").Size(760, 110);
    auto* row = r.Add<One_MyShip>();
    row->ship = SpriteAt(r, "Ship", -310, 0, 120, 90);
    row->shipName = LabelAt(r, "ShipName", -150, 25, 22, 180);
    row->getInfo = LabelAt(r, "GetInfo", -150, -20, 18, 200);
    for (size_t k = 0; k < One_MyShip::CargoSlots; ++k) {
        // Cargo slot 0 has its icon at 40 and its amount at 100, slot 1 at 180 and 240. The loop
        // follows the row's own CargoSlots, and a higher count would run towards the time label at
        // 320.
        const float x = 40 + 140.0f * static_cast<float>(k);
        row->resTypeSprite[k] = SpriteAt(r, "Res" + std::to_string(k), x, 0, 36, 36);
        row->resValueLabel[k] = LabelAt(r, "ResLabel" + std::to_string(k), x + 60, 0, 20, 90);
    }
    row->haveTime = LabelAt(r, "HaveTime", 320, 0, 20, 120);
}

void GameUIMyShip::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(43).Widget(1280, 720).Touchable();
    auto* w = r.Add<GameUIMyShip>();
    r.Child("Back").Sprite("popup_back").Size(860, 600);
    LabelAt(r, "Title", 0, 265, 26, 400)->SetText("My ships");
    // Rows are 110 high in steps of 120, which leaves a gap of 10. The first row is centred at 230
    // - 60 = 170, flush with the top of the clipped area.
    Node grid = ListAt(r, "Scroll", 0, -10, 780, 460, 44, 120, w->scroll);
    // The Grid component was put on this node by ListAt, so it can be fetched at once.
    w->grid = eng::Ref<eng::ui::Grid>(grid.Get<eng::ui::Grid>());
    Node templates = r.Child("Templates");
    templates.Active(false);
    w->one = Hidden(templates, RowTemplate);
    ButtonAt(r, "ButtonFightList", -330, 265, "Records", Call(w, &GameUIMyShip::ButtonFightList), 150);
    ButtonAt(r, "ButtonClose", 400, 265, "X", Call(w, &GameUIMyShip::ButtonExit), 52);
    root.SetActive(true);
}

// No row component is added here: Qi, Head, Star and Info are reachable by name only, so renaming
// one breaks whoever looks it up.
void GameUIShipRecode::BuildRow(eng::GameObject& o) {
    Node r(&o);
    r.Sprite("cell_back").Size(760, 110);
    r.Child("Qi").Pos(-330, 0).Sprite("").Size(70, 90);
    Node head = r.Child("Head");
    head.Pos(-230, 0).Add<One_Head>();
    head.Child("Star").Pos(0, -48).Add<One_Star>();
    Node info = r.Child("Info");
    info.Pos(60, 0).Label("", 18).Size(420, 80).Outline();
    // Both buttons pass the row itself, not the button, so the handler can tell which record is
    // meant.
    ButtonAt(r, "ButtonRecode", 290, 22, "Replay", CallWith<GameUIShipRecode>(&o, &GameUIShipRecode::ButtonRecode), 120);
    ButtonAt(r, "ButtonShare", 290, -28, "Share", CallWith<GameUIShipRecode>(&o, &GameUIShipRecode::ButtonShare), 120);
}

void GameUIShipRecode::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(44).Widget(1280, 720).Touchable();
    auto* w = r.Add<GameUIShipRecode>();
    r.Child("Back").Sprite("popup_back").Size(860, 600);
    LabelAt(r, "Title", 0, 265, 26, 400)->SetText("Robbery records");
    Node grid = ListAt(r, "Scroll", 0, -10, 780, 460, 45, 120, w->scroll);
    w->grid = eng::Ref<eng::ui::Grid>(grid.Get<eng::ui::Grid>());
    // Added to the scroll view's own object, which is why it must follow ListAt, the call that
    // sets w->scroll.
    auto* hide = eng::ui::Node(w->scroll->gameObject()).Add<ScrollAutoHide>();
    hide->scroll = w->scroll;
    Node templates = r.Child("Templates");
    templates.Active(false);
    w->one = Hidden(templates, RowTemplate);
    ButtonAt(r, "ButtonClose", 400, 265, "X", Call(w, &GameUIShipRecode::ButtonExit), 52);
    root.SetActive(true);
}

} // namespace Devozaz
