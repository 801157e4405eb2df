// The hero collection's layout: the country toggles along the top, the scrolling table of the
// owned grid, the separator and the unowned grid, and the hero cell with its head, stars, country
// mark, fragment progress, recruit button and fight power.
#include "src/heroes/GameUIHeroList.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"

namespace Devozaz {
namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::Text;

// Builds one hero cell and stores its parts in the One_HeroList fields, so a part that is renamed
// or dropped here must stay in step with those fields. The cell is switched on again only at the
// end, when the last reference is filled.
void BuildCell(eng::GameObject& o) {
    Node cell(&o);
    // Built inactive: the kit cells wake on the parts made for them.
    cell.Active(false);
    cell.Sprite("cell_back").Size(146, 196).Touchable();
    auto* c = cell.Add<One_HeroList>();
    c->head = eng::Ref<One_Head>(KitHead(cell.Child("Head").Pos(0, 30).Widget(100, 100)));
    c->star = eng::Ref<One_Star>(cell.Child("Star").Pos(0, -32).Add<One_Star>());
    c->oc = eng::Ref<eng::ui::Sprite>(cell.Child("Oc").Pos(-56, 84).Sprite("wei").Size(24, 24).Depth(8).Get<eng::ui::Sprite>());
    // The dimming overlay covers the portrait's 100 by 100 area. Its depth of 6 stays under the
    // country mark's 8, so the mark is not dimmed where the two overlap.
    c->black = cell.Child("Black").Pos(0, 30).Sprite("mask_black").Size(100, 100).Alpha(0.55f).Depth(6).ref();
    // RootInfo, ButtonGet and RootFight all sit at (0, -70). They share one spot, so showing two
    // of them together would draw one over the other.
    Node info = cell.Child("RootInfo").Pos(0, -70);
    c->rootInfo = info.ref();
    info.Child("Back").Sprite("bar_back").Size(130, 22);
    Node bar = info.Child("Bar").Sprite("logo_bar").Size(126, 18).Depth(2);
    c->bar = eng::Ref<eng::ui::Sprite>(bar.Get<eng::ui::Sprite>());
    c->bar->SetType(eng::ui::SpriteType::Filled);
    c->bar->SetFillDirection(eng::ui::FillDirection::Horizontal);
    c->info = Text(info, "Info", 0, 0, 16, 130);
    c->info->gameObject()->transform().SetLocalPosition({0, 0, 0});
    c->buttonGet = Button(cell, "ButtonGet", 0, -70, 120, "Recruit", eng::ui::Callback(c, &One_HeroList::ButtonGet)).ref();
    Node fight = cell.Child("RootFight").Pos(0, -70);
    c->rootFight = fight.ref();
    c->fightNum = Text(fight, "FightNum", 0, 0, 18, 120);
    heroui::PlainLabels(&o);
    cell.Active(true);
}

} // namespace

// Builds the window under an inactive root. The component is added before the toggles, scroll view
// and close button because their references and callbacks need it.
void GameUIHeroList::Build(eng::GameObject& root) {
    Node r(&root);
    r.Active(false);
    r.Panel(40).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Alpha(0.7f).Touchable();
    auto* w = r.Add<GameUIHeroList>();
    r.Child("Back").Sprite("box_back").Size(1100, 640).Touchable();
    Node check = r.Child("Check").Pos(-400, 270);
    w->check = check.ref();
    const char* captions[] = {"All", "Wei", "Shu", "Wu", "Qun"};
    // Each toggle is named by its index, in caption order, and placed 130 apart: toggle 0 is at x
    // 0 and toggle 4 at x 520, relative to Check.
    for (int i = 0; i < 5; ++i) {
        Node t = check.Child(std::to_string(i)).Pos(130.0f * static_cast<float>(i), 0).Sprite("tab").Size(120, 50).Toggle(90, false);
        t.Child("Label").Label(captions[i], 20).Size(110, 28).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        w->checkList.emplace_back(toggle);
        // The handler keeps references instead of raw pointers and tests both, so a change
        // reported after the window or toggle is gone does nothing. It passes on switching off as
        // well as on.
        toggle->onChange.Add([self = eng::Ref<GameUIHeroList>(w), toggle = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (GameUIHeroList* l = self.Get(); l && toggle) l->ButtonToggle(toggle->value(), toggle->gameObject());
        });
    }
    Node view = r.Child("Scroll").Pos(0, -30).Panel(41).Clip({0, 0}, {1040, 520});
    w->scroll = eng::Ref<eng::ui::ScrollView>(view.Add<eng::ui::ScrollView>());
    Node table = view.Child("Table").Pos(-450, 220).Table(1, {0, 10});
    w->table = eng::Ref<eng::ui::Table>(table.Get<eng::ui::Table>());
    // The 160 by 210 spacing leaves 14 units between cells of 146 by 196 in both directions; a
    // change to the cell size has to be matched in both grids.
    w->haveGrid = table.Child("Have").Grid(160, 210, 6).ref();
    w->line = table.Child("Line").Sprite("bar_back").Size(1000, 6).ref();
    w->noHaveGrid = table.Child("NoHave").Grid(160, 210, 6).ref();
    Button(r, "ButtonClose", 520, 290, 64, "X", eng::ui::Callback(w, &GameUIHeroList::ButtonClose));
    heroui::PlainLabels(&root);
    r.Active(true);
}

// Registers the cell and the window under their names. The Has tests make a repeated call leave
// the existing registrations alone.
void GameUIHeroList::RegisterTemplate() {
    if (!eng::Templates::Has(CellTemplate)) eng::Templates::Register(CellTemplate, &BuildCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIHeroList::Build);
}

} // namespace Devozaz
