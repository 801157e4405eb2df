// The island battle log's template: a scroll of record rows (head, result flag, text, replay and
// share) and the close buttons.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "src/app/ScrollHelpers.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/world/GameUIIslandRecode.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

using worldui::ButtonAt;
using worldui::LabelAt;
using worldui::Node;

// The row of the button being clicked.
eng::GameObject* ClickedRow() {
    eng::ui::Button* b = eng::ui::Button::current();
    // The button's direct parent is taken as the row, so Replay and Share must stay direct
    // children of it. With a node in between, the handlers would be given that node instead.
    return b ? b->gameObject()->parent() : nullptr;
}

// Builds one record row without a window to bind to, which is why its buttons look the window up
// at the moment of the click. If there is no window then, the click does nothing.
void BuildRow(eng::GameObject& o) {
    Node r(&o);
    r.Sprite("cell_back").Size(860, 110);
    Node head = r.Child("Head");
    head.Pos(-360, 0).Scale(0.8f);
    head.Add<One_Head>();
    head.Child("Star").Pos(0, -55).Add<One_Star>();
    // The flag is built with one fixed picture, so a row that is to show another result has to
    // replace the sprite.
    r.Child("Qi").Pos(-250, 0).Sprite("jingjichang_shengli").Size(70, 70);
    LabelAt(r, "Info", 20, 0, 20)->SetWidth(440);
    ButtonAt(r, "ButtonRecode", 300, 25, "Replay", eng::ui::Callback([] {
                 if (GameUIIslandRecode* w = GameUIIslandRecode::instance()) w->ButtonRecode(ClickedRow());
             }),
             110);
    ButtonAt(r, "ButtonShare", 300, -30, "Share", eng::ui::Callback([] {
                 if (GameUIIslandRecode* w = GameUIIslandRecode::instance()) w->ButtonShare(ClickedRow());
             }),
             110);
}

} // namespace

void GameUIIslandRecode::Build(eng::GameObject& rootObject) {
    Node r(&rootObject);
    r.Panel(45).Widget(1280, 720);
    auto* w = r.Add<GameUIIslandRecode>();
    r.Child("Back").Sprite("box_back").Size(960, 620).Touchable();
    eng::Ref<eng::ui::Label> title = LabelAt(r, "Title", 0, 280, 28);
    title->SetWidth(500);
    title->SetText("Island battles");
    Node scroll = r.Child("Scroll");
    // The view is 500 high and rows step by 120, so about four rows show at once.
    scroll.Pos(0, -20).Panel(46).Clip({0, 0}, {900, 500}).Widget(900, 500);
    auto* view = scroll.Add<eng::ui::ScrollView>();
    view->movement = eng::ui::Movement::Vertical;
    w->scroll = eng::Ref<eng::ui::ScrollView>(view);
    Node grid = scroll.Child("Grid");
    // The first row is centred at 190 and is 110 high, so its top is at 245, 5 below the view's
    // upper edge at 250. Steps of 120 leave 10 between rows.
    grid.Pos(0, 190).Grid(880, 120, 0, eng::ui::Arrangement::Vertical);
    w->grid = eng::Ref<eng::ui::Grid>(grid.Get<eng::ui::Grid>());
    auto* hide = scroll.Add<ScrollAutoHide>();
    // The helper works on the same scroll view as the window, so it is set after w->scroll.
    hide->scroll = w->scroll;
    w->autoHide = eng::Ref<ScrollAutoHide>(hide);
    // The bar hangs on the root, outside the clip, so it is neither cut off nor moved with the
    // rows. Its y and height repeat those of the scroll node and must change with them.
    Node bar = r.Child("ScrollBar");
    bar.Pos(460, -20).Sprite("bar_back").Size(10, 500);
    w->scrollBar = eng::Ref<eng::ui::ScrollBar>(bar.Add<eng::ui::ScrollBar>());
    view->verticalScrollBar = w->scrollBar;
    // The model row stays outside the grid, so it takes no place in the list.
    w->one = worldui::Hidden(r, RowTemplate);
    ButtonAt(r, "ButtonClose", 450, 280, "X", eng::ui::Callback(w, &GameUIIslandRecode::ButtonClose), 50);
    rootObject.SetActive(true);
}

void GameUIIslandRecode::RegisterTemplate() {
    // The row is registered before the window that names it in Build.
    if (!eng::Templates::Has(RowTemplate)) eng::Templates::Register(RowTemplate, &BuildRow);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIIslandRecode::Build);
}

} // namespace Devozaz
