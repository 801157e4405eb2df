// The island team list's template: title, team count, page text and arrows, the row of pages
// (each a page of ten team cells, one page width apart) behind a clip, and placing a team.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/world/GameUIIslandFightList.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

using worldui::ButtonAt;
using worldui::LabelAt;
using worldui::Node;

// Ten cells in two rows of five.
void BuildPage(eng::GameObject& o) {
    Node r(&o);
    r.Widget(1000, 420);
    // The cells are named "0" to "9" and no reference to them is kept, so code that fills a page
    // has to find them by these names.
    for (int k = 0; k < GameUIIslandFightList::PageCells; ++k) {
        Node cell = r.Child(std::to_string(k));
        // k % 5 is the column and k < 5 picks the upper row, so cell 7 stands at x = -400 + 200 *
        // 2 = 0, y = -105. A cell is 190 by 200 on steps of 200 and 210, which leaves a gap of 10
        // both ways.
        cell.Pos(-400.0f + 200.0f * static_cast<float>(k % 5), k < 5 ? 105.0f : -105.0f).Sprite("cell_back").Size(190, 200);
        Node titleRow = cell.Child("Title");
        titleRow.Pos(0, 80);
        LabelAt(titleRow, "Num", -72, 0, 18, false)->SetWidth(40);
        LabelAt(titleRow, "Name", 15, 0, 18, false)->SetWidth(130);
        Node head = cell.Child("Head");
        head.Pos(0, 10);
        head.Add<One_Head>();
        // The star is a child of the head node, so its -55 is counted from the head and not from
        // the cell.
        head.Child("Star").Pos(0, -55).Add<One_Star>();
        LabelAt(cell, "FightNum", 0, -80, 18, false)->SetWidth(160);
    }
}

} // namespace

void GameUIIslandFightList::Build(eng::GameObject& rootObject) {
    Node r(&rootObject);
    r.Panel(43).Widget(1280, 720);
    // The component comes before the buttons, since their callbacks are bound to w.
    auto* w = r.Add<GameUIIslandFightList>();
    r.Child("Back").Sprite("box_back").Size(1100, 600).Touchable();
    w->title = LabelAt(r, "Title", 0, 265, 28);
    w->title->SetWidth(500);
    LabelAt(r, "NumTitle", -420, 265, 20)->SetText("Teams");
    w->num = LabelAt(r, "Num", -340, 265, 20);
    w->pageLabel = LabelAt(r, "PageLabel", 0, -260, 22);
    // The arrows are kept in fields, unlike the close and place buttons, so the window can reach
    // them after the build.
    w->buttonLeft = ButtonAt(r, "ButtonLeft", -520, 0, "<", eng::ui::Callback(w, &GameUIIslandFightList::ButtonLeft), 50).ref();
    w->buttonRight = ButtonAt(r, "ButtonRight", 520, 0, ">", eng::ui::Callback(w, &GameUIIslandFightList::ButtonRight), 50).ref();
    Node view = r.Child("View");
    // The clip is as wide as one page, 1000, so with the grid at rest on a page the neighbours are
    // cut off.
    view.Panel(44).Clip({0, 0}, {1000, 430});
    Node grid = view.Child("Grid");
    grid.Grid(CellWidth, 420, 0, eng::ui::Arrangement::Horizontal);
    auto* g = grid.Get<eng::ui::Grid>();
    g->hideInactive = false; // a hidden page keeps its place in the row
    w->grid = eng::Ref<eng::ui::Grid>(g);
    // The model page hangs on the root and not in the grid, where it would take up a place in the
    // row.
    w->one = worldui::Hidden(r, PageTemplate);
    ButtonAt(r, "ButtonFight", 400, -260, "Place team", eng::ui::Callback(w, &GameUIIslandFightList::ButtonFight), 170);
    ButtonAt(r, "ButtonClose", 520, 270, "X", eng::ui::Callback(w, &GameUIIslandFightList::ButtonClose), 50);
    rootObject.SetActive(true);
}

void GameUIIslandFightList::RegisterTemplate() {
    // The page goes in before the window, whose Build asks for it by name.
    if (!eng::Templates::Has(PageTemplate)) eng::Templates::Register(PageTemplate, &BuildPage);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIIslandFightList::Build);
}

} // namespace Devozaz
