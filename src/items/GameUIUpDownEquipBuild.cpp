// The change list's layout: the list alone when nothing is worn on the part; the worn piece in a
// fixed cell beside the list when one is. The cell template names its parts as the cell finds them.
#include "src/items/GameUIUpDownEquip.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/items/WindowParts.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;

// Makes one titled attribute block and hands back two things: the block's own node through root,
// and its still empty body label as the result. The cell keeps both, so a block's text and its
// visibility can be changed apart.
eng::Ref<eng::ui::Label> Block(Node table, const char* name, const char* heading, eng::Ref<eng::GameObject>& root) {
    Node block = table.Child(name).Widget(240, 90);
    block.Child("Title").Pos(0, 30).Label(heading, 18).Size(240, 24).Color(eng::Color{1, 0.85f, 0.4f, 1});
    root = block.ref();
    return eng::Ref<eng::ui::Label>(block.Child("Label").Pos(0, -10).Label("", 16).Size(240, 60).Get<eng::ui::Label>());
}

// A horizontal list under parent: its view (clipped) and grid.
void List(Node parent, float x, int width, eng::Ref<eng::ui::ScrollView>& view, eng::Ref<eng::ui::Grid>& grid) {
    // Both lists use the child names "Scroll" and "Grid"; they do not clash because the two calls
    // pass different parents.
    Node s = parent.Child("Scroll");
    s.Pos(x, 0).Panel(56).Clip({0, 0}, {static_cast<float>(width), 440});
    auto* sv = s.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Horizontal;
    view = eng::Ref<eng::ui::ScrollView>(sv);
    Node g = s.Child("Grid");
    // The grid starts half a 300 cell in from the view's left edge, so the first cell is not cut.
    // With a width of 920 that is -460 + 150 = -310; with 620 it is -310 + 150 = -160.
    g.Pos(-static_cast<float>(width) / 2 + 150, 0).Grid(300, 440);
    grid = eng::Ref<eng::ui::Grid>(g.Get<eng::ui::Grid>());
}

} // namespace

void One_UpDownEquip::Build(eng::GameObject& o) {
    Node c(&o);
    c.Widget(290, 430, 57);
    c.Child("Back").Sprite("box_back").Size(290, 430).Depth(57);
    // Added before the buttons below, since their callbacks are bound to this component.
    auto* cell = c.Add<One_UpDownEquip>();
    Node item = c.Child("Item");
    item.Pos(-80, 150).Widget(100, 100, 60);
    // The item cell's parts are made here: the list fills its cells while the window is still
    // hidden, before a cell could make its own.
    auto* quality = item.Child("Quality").Sprite("ikuang").Size(100, 100).Depth(61).Get<eng::ui::Sprite>();
    auto* icon = item.Child("Icon").Sprite("icon").Size(90, 90).Depth(62).Get<eng::ui::Sprite>();
    auto* num = item.Child("Num").Pos(40, -40).Label("", 16).Outline().Size(60, 22).Depth(63).Get<eng::ui::Label>();
    auto* one = item.Add<One_Item>();
    // The item cell is given the three parts made above, so it can be filled before it has ever
    // been awake.
    one->quality = eng::Ref<eng::ui::Sprite>(quality);
    one->icon = eng::Ref<eng::ui::Sprite>(icon);
    one->numLabel = eng::Ref<eng::ui::Label>(num);
    cell->oneItem = eng::Ref<One_Item>(one);
    // The icon's tap offers the tip; the item cell's own tap stays off.
    c.Child("ItemTip").Pos(-80, 150).Widget(100, 100, 66).Touchable().Button(eng::ui::Callback(cell, &One_UpDownEquip::ButtonTip));
    cell->nameLabel = eng::Ref<eng::ui::Label>(c.Child("Name").Pos(50, 175).Label("", 18).Outline().Size(170, 26).Depth(62).Get<eng::ui::Label>());
    c.Child("GsTitle").Pos(20, 130).Label("Score", 18).Outline().Size(70, 26).Depth(62);
    cell->gs = eng::Ref<eng::ui::Label>(c.Child("Gs").Pos(90, 130).Label("", 18).Outline().Size(80, 26).Depth(62).Get<eng::ui::Label>());
    Node arrow = c.Child("GsArr");
    // The arrow starts hidden and without a picture; whoever shows it must name its sprite as
    // well.
    arrow.Pos(125, 130).Sprite("").Size(20, 26).Depth(62).Active(false);
    cell->gsArr = eng::Ref<eng::ui::Sprite>(arrow.Get<eng::ui::Sprite>());
    // The outer node only carries the offset. The clipped panel sits at its origin, so the clip is
    // centred on the cell's point (0, -20).
    Node outer = c.Child("Scroll");
    outer.Pos(0, -20);
    Node view = outer.Child("Scroll");
    // Depth 58 puts this panel above the list's panel, which has 56. It scrolls vertically while
    // the list around it scrolls horizontally.
    view.Panel(58).Clip({0, 0}, {260, 230});
    view.Add<eng::ui::ScrollView>()->movement = eng::ui::Movement::Vertical;
    // The view reaches from -130 to 130 across and from -115 to 115 up, so the table begins 10 in
    // from its left edge and 5 below its top. Blocks 240 wide then leave 10 free on either side.
    Node table = view.Child("Table").Pos(-120, 110).Table(1);
    // The table has one column, so the blocks stack in the order they are made here. Each call
    // fills two fields: the label from the result, the root through the last argument.
    cell->baseList = Block(table, "Base", "Base", cell->rootBase);
    cell->addList = Block(table, "Add", "Washed", cell->rootAdd);
    cell->addRunesList = Block(table, "Runes", "Runes", cell->rootRunes);
    Node worn = c.Child("CurEquipInfo");
    worn.Pos(-105, 192).Sprite("icon_equip").Size(60, 30).Depth(63).Active(false);
    worn.Child("Label").Label("Worn", 16).Outline().Depth(64);
    cell->curEquipInfo = worn.ref();
    Node button = c.Child("Button");
    // The caption is left empty here and reached later through buttonName, because the same cell
    // serves both a worn piece and a free one.
    button.Pos(0, -180).Sprite("btn").Size(160, 52).Depth(60).Button(eng::ui::Callback(cell, &One_UpDownEquip::ButtonChoose));
    cell->buttonName = eng::Ref<eng::ui::Label>(button.Child("Label").Label("", 20).Outline().Depth(61).Get<eng::ui::Label>());
}

void GameUIUpDownEquip::Build(eng::GameObject& root) {
    Node r = itemui::PopupRoot(root, 55);
    // The window component sits on the node PopupRoot returns, and the close button and the list
    // fields below are tied to it.
    auto* w = r.Add<GameUIUpDownEquip>();
    Node win = r.Child("Window");
    win.Child("Back").Sprite("popup_back").Size(1000, 520).Touchable();
    Node close = win.Child("ButtonClose");
    close.Pos(480, 240).Sprite("btn").Size(56, 56).Depth(60).Button(eng::ui::Callback(w, &GameUIUpDownEquip::ButtonClose));
    close.Child("Label").Label("X", 20).Outline().Depth(61);
    Node noHave = win.Child("RootNoHave");
    w->rootNoHave = noHave.ref();
    // Both layouts are built in advance under separate roots, so changing between them needs only
    // the roots switched, not a rebuild.
    List(noHave, 0, 920, w->scroll, w->grid);
    Node have = win.Child("RootHave");
    w->rootHave = have.ref();
    Node mine = have.Child("HaveMy");
    // The fixed cell is 290 wide, so at -320 it covers -465 to -175. The list beside it, 620 wide
    // at 150, covers -160 to 460, which leaves a gap of 15 between them.
    mine.Pos(-320, 0);
    One_UpDownEquip::Build(*mine.go());
    // Build has just added the component to this node, so the lookup must come after it.
    w->haveMy = eng::Ref<One_UpDownEquip>(mine.go()->GetComponent<One_UpDownEquip>());
    List(have, 150, 620, w->haveScroll, w->haveGrid);
    // The cell templates of both lists; copies are made by the cell template's name.
    for (auto [name, field] : {std::pair{"One", &w->one}, std::pair{"Two", &w->two}}) {
        Node t = win.Child(name);
        One_UpDownEquip::Build(*t.go());
        // The template cell itself is switched off so that it does not stand in the window as an
        // extra entry.
        t.Active(false);
        *field = eng::Ref<One_UpDownEquip>(t.go()->GetComponent<One_UpDownEquip>());
    }
    // Activated last, when both layouts exist and the component's fields are set.
    r.Active(true);
}

void GameUIUpDownEquip::RegisterTemplate() {
    // The Has checks allow repeated calls: a name already registered keeps its builder. The
    // window's own Build calls the cell builder directly, so the order of these two lines does not
    // matter to it.
    if (!eng::Templates::Has(CellTemplate)) eng::Templates::Register(CellTemplate, &One_UpDownEquip::Build);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIUpDownEquip::Build);
}

} // namespace Devozaz
