// The guild islands window's template: the guild funds, the daily upkeep, a scroll of island
// cards (picture, flag, name, state, stored resources, upkeep) and the battle log button.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/world/GameUIMyIsland.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

using worldui::ButtonAt;
using worldui::LabelAt;
using worldui::Node;

// Expects a node on which Sprite() has already been called, since it fetches the existing
// component and does not add one.
eng::Ref<eng::ui::Sprite> SpriteOf(Node n) { return eng::Ref<eng::ui::Sprite>(n.Get<eng::ui::Sprite>()); }

// Fills the references of One_MyIsland while building, so later updates need no lookup by name.
// The button is on the card's root, which makes the whole card clickable.
void BuildCard(eng::GameObject& o) {
    Node r(&o);
    r.Sprite("cell_back").Size(260, 330).Touchable();
    auto* c = r.Add<One_MyIsland>();
    r.Button(eng::ui::Callback(c, &One_MyIsland::OnClick));
    c->island = SpriteOf(r.Child("Island").Pos(0, 70).Sprite("hanghaitu_daoyu01").Size(140, 105));
    c->qi = SpriteOf(r.Child("Qi").Pos(-95, 130).Sprite("hanghaitu_icon_zhanling2").Size(40, 48));
    c->islandName = LabelAt(r, "IslandName", 10, 140, 22);
    c->islandName->SetWidth(180);
    Node fight = r.Child("RootFight");
    // RootFight and RootSafe are alternatives drawn over the same lower half of the card. A new
    // card starts in the safe layout. Code that switches the state has to toggle both roots, or
    // their labels overlap.
    fight.Active(false);
    c->rootFight = fight.ref();
    c->fightState = LabelAt(fight, "State", 0, -20, 18);
    c->fightGuildTeamNum = LabelAt(fight, "GuildTeams", 0, -50, 18);
    c->fightMyTeamNum = LabelAt(fight, "MyTeams", 0, -80, 18);
    Node safe = r.Child("RootSafe");
    c->rootSafe = safe.ref();
    c->safeState = LabelAt(safe, "State", 0, -10, 20);
    for (size_t k = 0; k < One_MyIsland::ResCells; ++k) {
        Node res = safe.Child("Res" + std::to_string(k));
        // Rows step down by 40: k = 0 is at -50 and k = 1 at -90. A row with k = 2 would be at
        // -130, right above the upkeep line at -140, so a larger ResCells needs a new layout.
        res.Pos(-80, -50.0f - 40.0f * static_cast<float>(k));
        c->safeResType[k] = SpriteOf(res.Child("Icon").Sprite("").Size(34, 34));
        c->safeResValue[k] = LabelAt(res, "Value", 100, 0, 18);
        c->safeResValue[k]->SetWidth(150);
    }
    LabelAt(safe, "DayPayTitle", -40, -140, 18)->SetText("Upkeep");
    c->safeDayPay = LabelAt(safe, "DayPay", 50, -140, 18);
}

} // namespace

// The window component is created before its children so that references and callbacks can be
// bound to it as they appear. The root is activated once everything is bound.
void GameUIMyIsland::Build(eng::GameObject& rootObject) {
    Node r(&rootObject);
    r.Panel(44).Widget(1280, 720);
    auto* w = r.Add<GameUIMyIsland>();
    r.Child("Back").Sprite("box_back").Size(1100, 620).Touchable();
    // For captions with fixed text: the label reference is dropped after setup. Labels whose text
    // changes are made separately below and kept in the component. Capturing r by reference is
    // fine because the lambda does not outlive this function.
    const auto titled = [&r](const char* name, float x, float y, int size, int width, const char* text) {
        eng::Ref<eng::ui::Label> l = LabelAt(r, name, x, y, size);
        l->SetWidth(width);
        l->SetText(text);
    };
    titled("Title", 0, 280, 28, 500, "Guild islands");
    titled("ZiJinTitle", -420, 230, 20, 180, "Guild funds");
    w->guildZiJin = LabelAt(r, "GuildZiJin", -290, 230, 20);
    w->guildZiJin->SetWidth(120);
    titled("DayPayTitle", -120, 230, 20, 200, "Upkeep a day");
    w->dayPayLabel = LabelAt(r, "DayPay", 20, 230, 20);
    w->dayPayLabel->SetWidth(120);
    Node scroll = r.Child("Scroll");
    // Clip and Widget use the same 1040 by 420, so the visible window and the widget's area agree;
    // change them together. The list's panel depth is one above the window's 44.
    scroll.Pos(0, -30).Panel(45).Clip({0, 0}, {1040, 420}).Widget(1040, 420);
    auto* view = scroll.Add<eng::ui::ScrollView>();
    view->movement = eng::ui::Movement::Horizontal;
    w->scroll = eng::Ref<eng::ui::ScrollView>(view);
    Node grid = scroll.Child("Grid");
    // The 280 step leaves a gap of 20 between cards 260 wide. With the first card centred at -380,
    // its left edge is at -510, just inside the view's edge at -520.
    grid.Pos(-380, 0).Grid(280, 340, 0, eng::ui::Arrangement::Horizontal);
    w->grid = eng::Ref<eng::ui::Grid>(grid.Get<eng::ui::Grid>());
    // The model card is requested by template name, so the card's builder has to be registered
    // before this window is built.
    w->one = worldui::Hidden(r, CardTemplate);
    ButtonAt(r, "ButtonFightList", 400, 230, "Battle log", eng::ui::Callback(w, &GameUIMyIsland::ButtonFightList), 150);
    ButtonAt(r, "ButtonClose", 520, 280, "X", eng::ui::Callback(w, &GameUIMyIsland::ButtonClose), 50);
    rootObject.SetActive(true);
}

// Safe to call more than once, as a name that is already registered is skipped.
void GameUIMyIsland::RegisterTemplate() {
    if (!eng::Templates::Has(CardTemplate)) eng::Templates::Register(CardTemplate, &BuildCard);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIMyIsland::Build);
}

} // namespace Devozaz
