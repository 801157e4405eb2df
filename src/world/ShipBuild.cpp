// The templates of the ship dock with its grade cells, the sea lane with its ship cells and the
// ship window.
#include <string>

#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Texture.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShip.h"
#include "src/world/GameUIShipHome.h"
#include "src/world/GameUIShipInfo.h"
#include "src/world/GameUIShipRecode.h"
#include "src/world/SeaBuild.h"

namespace Devozaz {

using namespace seabuild;

// The cell carries no component that keeps its parts, so the names Ship, Name and Info are the way
// to reach them.
void GameUIShipHome::BuildCell(eng::GameObject& o) {
    Node r(&o);
    r.Sprite("cell_back").Size(124, 280);
    r.Child("Ship").Pos(0, 60).Sprite("").Size(100, 80);
    LabelAt(r, "Name", 0, -20, 18, 120);
    Node info = r.Child("Info");
    info.Pos(0, -90).Label("", 16).Size(120, 60).Outline();
}

// Builds the window's nodes and stores in the component the references it will work with. Texts
// and sprites that depend on data stay empty here.
void GameUIShipHome::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(42).Widget(1280, 720).Touchable();
    auto* w = r.Add<GameUIShipHome>();
    r.Child("Back").Sprite("popup_back").Size(1000, 600);
    LabelAt(r, "Title", 0, 265, 26, 400)->SetText("Ship dock");
    // Seven grades side by side; the view centres on the grade held.
    Node grid = ListAt(r, "Scroll", 0, 60, 924, 300, 43, 132, w->scroll, false);
    // The strip is 924 wide and each column 132, so exactly seven fit. ListAt centres the first
    // column at -462 + 66 = -396.
    w->grid = grid.ref();
    // The marker stands where the view brings the held grade.
    Node focus = r.Child("Focus");
    // Shares the scroll's position and the column width of 132, so it frames one column when
    // shown. Change these numbers together with the list's.
    focus.Pos(0, 60).Sprite("cell_focus").Size(132, 290).Active(false);
    w->focus = focus.ref();
    Node templates = r.Child("Templates");
    // The parent is inactive, so the cell kept under it as a pattern does not show in the window.
    templates.Active(false);
    w->one = Hidden(templates, CellTemplate);
    Node refresh = ButtonAt(r, "ButtonRefresh", -260, -200, "Refresh", Call(w, &GameUIShipHome::ButtonRefresh), 180);
    w->refreshSp = eng::Ref<eng::ui::Button>(refresh.Get<eng::ui::Button>());
    w->refreshPayLabel = LabelAt(r, "RefreshPay", -260, -245, 18, 240);
    ButtonAt(r, "ButtonBuy", 0, -200, "Buy", Call(w, &GameUIShipHome::ButtonBuy), 180);
    w->buyMoneyLab = LabelAt(r, "BuyMoney", 0, -245, 18, 200);
    ButtonAt(r, "ButtonGo", 260, -200, "Dispatch", Call(w, &GameUIShipHome::ButtonGo), 180);
    ButtonAt(r, "ButtonHelp", 420, 255, "?", Call(w, &GameUIShipHome::ButtonHelp), 52);
    ButtonAt(r, "ButtonClose", 480, 255, "X", Call(w, &GameUIShipHome::ButtonExit), 52);
    // Comes last, so the root is switched on with its fields and clicks already set.
    root.SetActive(true);
}

void GameUIShip::BuildCell(eng::GameObject& o) {
    Node r(&o);
    r.Widget(160, 110).Touchable();
    // A cell is built without a window at hand, so the click looks up GameUIShip's instance when
    // it happens and passes this cell along. It does nothing if the window or the cell is gone by
    // then.
    r.Button(CallWith<GameUIShip>(&o, &GameUIShip::ButtonChoose));
    r.Child("Ship").Sprite("").Size(150, 90);
    Node title = r.Child("Title");
    // The title sits at 62, above the cell's upper edge at 55, so the name stands clear of the
    // ship.
    title.Pos(0, 62);
    LabelAt(title, "Label", 0, 0, 18, 200);
}

void GameUIShip::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(40).Widget(1280, 720).Touchable();
    auto* w = r.Add<GameUIShip>();
    Node back = r.Child("Texture");
    back.Texture(1280, 720);
    w->texture = eng::Ref<eng::ui::Texture>(back.Get<eng::ui::Texture>());
    Node back1 = r.Child("Texture1");
    back1.Pos(0, -360).Texture(1280, 200);
    w->texture1 = eng::Ref<eng::ui::Texture>(back1.Get<eng::ui::Texture>());
    // The lane runs from x = 0 to the screen's width: its origin is the left edge, its y the height.
    Node lane = r.Child("Grid");
    // Half of 1280 and of 720 to the left and down. A ship at (100, 200) in the lane thus stands
    // at (-540, -160) in the window.
    lane.Pos(-640, -360);
    w->grid = lane.ref();
    Node templates = r.Child("Templates");
    templates.Active(false);
    w->one = Hidden(templates, CellTemplate);
    ButtonAt(r, "ButtonRefresh", -520, 320, "Refresh", Call(w, &GameUIShip::ButtonRefresh), 150);
    ButtonAt(r, "ButtonMyShip", -360, 320, "My ships", Call(w, &GameUIShip::ButtonMyShip), 150);
    ButtonAt(r, "ButtonClose", 590, 320, "X", Call(w, &GameUIShip::ButtonExit), 60);
    root.SetActive(true);
}

// Unlike the dock and the lane this window has no list and no cell template: cargo and crew have
// fixed slots, filled by index.
void GameUIShipInfo::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(43).Widget(1280, 720).Touchable();
    auto* w = r.Add<GameUIShipInfo>();
    r.Child("Back").Sprite("popup_back").Size(760, 560);
    w->ship = SpriteAt(r, "Ship", -230, 160, 160, 120);
    w->shipName = LabelAt(r, "ShipName", -230, 80, 22, 240);
    w->nameLabel = LabelAt(r, "Name", 120, 200, 22, 360);
    w->guildName = LabelAt(r, "GuildName", 120, 160, 20, 360);
    w->fightNum = LabelAt(r, "FightNum", 120, 120, 20, 360);
    w->haveTime = LabelAt(r, "HaveTime", 120, 80, 20, 360);
    w->getInfo = LabelAt(r, "GetInfo", 0, -150, 20, 640);
    Node cargo = r.Child("Res");
    cargo.Pos(-120, 20);
    // Slots are 200 apart with the amount 70 right of its icon. For slot 1 the icon is at 200 and
    // the label at 270, which the parent's -120 turns into 80 and 150 in the window.
    for (size_t k = 0; k < CargoSlots; ++k) {
        const std::string name = std::to_string(k);
        // The icon is named by the bare index and the label gets a prefix, which keeps the two
        // apart under one parent.
        w->resTypeSprite[k] = SpriteAt(cargo, name, 200.0f * static_cast<float>(k), 0, 36, 36);
        w->resValueLabel[k] = LabelAt(cargo, "Label" + name, 200.0f * static_cast<float>(k) + 70, 0, 20, 120);
    }
    Node team = r.Child("Team");
    team.Pos(-300, -60);
    // Heads stand 120 apart, so slot 2 is at 240 in the row and at -60 in the window. The stars
    // hang 50 below their head as a child of its cell and move with it.
    for (size_t k = 0; k < CrewSlots; ++k) {
        Node cell = team.Child(std::to_string(k));
        cell.Pos(120.0f * static_cast<float>(k), 0);
        w->teamHead[k] = eng::Ref<One_Head>(cell.Add<One_Head>());
        w->star[k] = eng::Ref<One_Star>(cell.Child("Star").Pos(0, -50).Add<One_Star>());
    }
    Node fight = ButtonAt(r, "ButtonFight", 0, -220, "Rob", Call(w, &GameUIShipInfo::ButtonFight), 180);
    // The button is kept as well as its click, so that the window can reach it later; help and
    // close are not kept.
    w->buttonFight = eng::Ref<eng::ui::Button>(fight.Get<eng::ui::Button>());
    ButtonAt(r, "ButtonHelp", 300, 245, "?", Call(w, &GameUIShipInfo::ButtonHelp), 52);
    ButtonAt(r, "ButtonClose", 350, 245, "X", Call(w, &GameUIShipInfo::ButtonExit), 52);
    root.SetActive(true);
}

// Registers the cells and rows beside the windows, under the same constants the windows pass to
// Hidden. The builders of the my-ships and records windows are listed here too, so a new ship
// template needs a line in this table.
void RegisterShipTemplates() {
    const std::pair<const char*, void (*)(eng::GameObject&)> all[] = {
        {GameUIShipHome::CellTemplate, &GameUIShipHome::BuildCell}, {GameUIShipHome::TemplateName, &GameUIShipHome::Build},
        {GameUIShip::CellTemplate, &GameUIShip::BuildCell},         {GameUIShip::TemplateName, &GameUIShip::Build},
        {GameUIShipInfo::TemplateName, &GameUIShipInfo::Build},     {GameUIMyShip::RowTemplate, &GameUIMyShip::BuildRow},
        {GameUIMyShip::TemplateName, &GameUIMyShip::Build},         {GameUIShipRecode::RowTemplate, &GameUIShipRecode::BuildRow},
        {GameUIShipRecode::TemplateName, &GameUIShipRecode::Build}};
    // A name already registered is left as it is, so calling this again changes nothing.
    for (const auto& [name, build] : all)
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
}

} // namespace Devozaz
