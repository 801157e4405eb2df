// The layouts of the workshop's wash and rune tabs: the wash rows, costs, type toggles, buttons
// and count chooser; the rune tab's piece, holes, scrolling rune bag, details panel and the
// auto-decompose settings.
#include "src/items/GameUIEquipMakeBuildTabs.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipMakeTabs.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz::equipmake {
namespace {

using eng::ui::Node;

// Builds the wash and rune panels of the workshop and the rune cell template. BuildWash and
// BuildRunes each add the tab's component to the page, store it in the window, then let smaller
// builders create the parts and bind them to that component. Parts the tab component keeps no
// reference to are reached by object name, so many names here are fixed by the code that looks
// them up. Text and Button stand outside the unnamed namespaces because the frame's layout uses
// them too. Groups 71 and 72 keep the wash types and decompose choices apart from each other and
// from the tabs' group 70.
constexpr int WashTypeGroup = 71, DecomposeGroup = 72;

eng::Ref<eng::ui::Sprite> Icon(Node parent, const std::string& name, float x, float y, int side = 32) {
    return eng::Ref<eng::ui::Sprite>(parent.Child(name).Pos(x, y).Sprite("icon").Size(side, side).Get<eng::ui::Sprite>());
}

// An item cell whose parts are made here, before the cell: a cell with children makes none of its
// own, and these cells carry further children of their own. A hole names its rune in a label of
// its own: its cell shows no name.
One_Item* ItemCell(Node n, int side, bool named) {
    // The depths stack the cell: quality frame at 5, icon at 25, texts at 40. The icon is 10
    // smaller than the frame, so a cell of 90 has an icon of 80 and a rim of 5 shows all round.
    auto* quality = n.Child("Quality").Sprite("ikuang").Size(side, side).Depth(5).Get<eng::ui::Sprite>();
    auto* icon = n.Child("Icon").Sprite("icon").Size(side - 10, side - 10).Depth(25).Get<eng::ui::Sprite>();
    eng::ui::Label* name = nullptr;
    // The label lies 12 below the lower edge: for side 90 that is -45 - 12 = -57. Without a name
    // the pointer stays null and nameLabel becomes an empty reference.
    if (named) name = n.Child("NameLabel").Pos(0, -side / 2 - 12).Label("", 14).Outline().Size(side + 20, 20).Depth(40).Get<eng::ui::Label>();
    auto* c = n.Add<One_Item>();
    c->quality = eng::Ref<eng::ui::Sprite>(quality);
    c->icon = eng::Ref<eng::ui::Sprite>(icon);
    c->nameLabel = eng::Ref<eng::ui::Label>(name);
    return c;
}

// The cell's 110 by 150 fits the bag grid's step of 112 by 150. The button gets no listener here,
// so the code that makes a cell has to attach one. The level, the noClick shade and the shuxin
// text have no reference on any component and are found by name.
void BuildRuneCell(eng::GameObject& o) {
    Node cell(&o);
    cell.Widget(110, 150).Touchable();
    cell.Add<eng::ui::Button>();
    Node one = cell.Child("One_Item").Pos(0, 20).Widget(90, 90);
    ItemCell(one, 90, true);
    one.Child("Lv").Pos(0, 34).Label("", 16).Outline().Size(90, 22).Depth(40);
    cell.Child("noClick").Pos(0, 20).Sprite("mask_black").Size(96, 96).Alpha(0.6f).Active(false);
    cell.Child("shuxin").Pos(0, -52).Label("", 14).Outline().Size(108, 20);
}

// Each table entry joins a button to the chooser's method, label field and tick field, so one loop
// wires all three choices. The entries must keep matching members together: a tick taken from
// another entry would mark the wrong count.
void BuildChooser(Node page, GameUIEquipMake_Wash* t) {
    Node box = page.Child("ChooseWash").Pos(0, -40).Panel(56).Sprite("panel_back").Size(420, 300).Touchable();
    auto* c = box.Add<GameUIEquipMake_ChooseWash>();
    t->chooseWash = eng::Ref<GameUIEquipMake_ChooseWash>(c);
    struct Choice {
        const char* name;
        float y;
        void (GameUIEquipMake_ChooseWash::*press)();
        eng::Ref<eng::ui::Label> GameUIEquipMake_ChooseWash::*label;
        eng::Ref<eng::GameObject> GameUIEquipMake_ChooseWash::*gou;
    };
    const Choice choices[] = {{"ButtonOne", 90, &GameUIEquipMake_ChooseWash::ButtonOne, &GameUIEquipMake_ChooseWash::oneLabel, &GameUIEquipMake_ChooseWash::gou0},
                              {"ButtonFive", 10, &GameUIEquipMake_ChooseWash::ButtonFive, &GameUIEquipMake_ChooseWash::fiveLabel, &GameUIEquipMake_ChooseWash::gou1},
                              {"ButtonTen", -70, &GameUIEquipMake_ChooseWash::ButtonTen, &GameUIEquipMake_ChooseWash::tenLabel, &GameUIEquipMake_ChooseWash::gou2}};
    for (const Choice& ch : choices) {
        Node b = box.Child(ch.name).Pos(0, ch.y).Sprite("btn").Size(340, 60).Button(eng::ui::Callback(c, ch.press));
        // The caption is left empty here and kept in the chooser's field, to be filled at run
        // time; the tick beside it starts hidden.
        c->*ch.label = Text(b, "Label", 20, 0, 20, 280);
        c->*ch.gou = b.Child("Gou").Pos(-140, 0).Label("v", 24).Size(30, 30).Outline().Active(false).ref();
    }
    Button(box, "ButtonExit", 170, 120, 50, "X", eng::ui::Callback(c, &GameUIEquipMake_ChooseWash::ButtonExit));
    box.Active(false);
}

// Only the grid is kept in the tab. The five rows are named 0 to 4 and their texts Attr, AttrValue
// and Attr_Add, so filling a row goes through those names.
void BuildWashRows(Node page, GameUIEquipMake_Wash* t) {
    Node attrs = page.Child("ItemAttr").Pos(0, 90).Grid(540, 35, 0, eng::ui::Arrangement::Vertical);
    t->itemAttr = attrs.ref();
    for (int k = 0; k < 5; ++k) {
        Node row = attrs.Child(std::to_string(k)).Widget(540, 30);
        row.Child("Attr").Pos(-190, 0).Label("", 18).Outline().Size(150, 26);
        row.Child("AttrValue").Pos(0, 0).Label("", 18).Outline().Size(220, 26);
        row.Child("Attr_Add").Pos(190, 0).Label("", 18).Outline().Size(140, 26);
    }
}

// The toggles stand at x -190, 0 and 190 and the first starts chosen. Their order is the order of
// the tab's toggle array and of the pay fields below.
void BuildWashPay(Node page, GameUIEquipMake_Wash* t) {
    const char* captions[] = {"Normal", "Fine", "Supreme"};
    for (int k = 0; k < 3; ++k) {
        Node tg = page.Child("Toggle" + std::to_string(k)).Pos(-190.0f + 190.0f * static_cast<float>(k), -110).Sprite("tab").Size(180, 100)
                      .Toggle(WashTypeGroup, k == 0);
        t->toggle[static_cast<size_t>(k)] = eng::Ref<eng::ui::Toggle>(tg.Get<eng::ui::Toggle>());
        tg.Child("Label").Pos(0, 32).Label(captions[k], 18).Size(170, 24).Outline();
        Node pay = tg.Child("Pay").Pos(0, -8);
        eng::Ref<eng::ui::Sprite> icon = Icon(pay, "Sprite0", -60, 0, 28);
        eng::Ref<eng::ui::Label> first = Text(pay, "Label0", 10, 0, 18, 100);
        eng::Ref<eng::ui::Label> second;
        // The first type has a single cost, so its second label stays an empty reference and no
        // field is set from it. The other two add a cost with a fixed picture, while the first
        // cost's icon can be changed through its field.
        if (k > 0) {
            pay.Child("Res").Pos(-60, -28).Sprite(k == 1 ? "jingbi" : "zuanshi").Size(26, 26);
            second = Text(pay, "Label1", 10, -28, 18, 100);
        }
        // The commas join the assignments into one statement, so each condition guards the whole
        // line. With semicolons the later assignments would run for every k and leave the last
        // type's labels in the wrong fields.
        if (k == 0) t->pay0Sprite0 = icon, t->pay0Label0 = first;
        if (k == 1) t->pay1Sprite0 = icon, t->pay1Label0 = first, t->pay1Label1 = second;
        if (k == 2) t->pay2Sprite0 = icon, t->pay2Label0 = first, t->pay2Label1 = second;
    }
}

} // namespace

// Makes an empty outlined label and returns it for the caller to keep or drop. The box is 10
// taller than the font size, so size 20 gives a height of 30; the width is the caller's to choose.
eng::Ref<eng::ui::Label> Text(Node parent, const std::string& name, float x, float y, int size, int width) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Outline().Size(width, size + 10);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// Returns the node, so that callers can take its reference, add a listener or hang further
// children on it. The callback may be empty, as for the strengthen buttons. The caption is 8
// narrower than the button and always 28 high, whatever the button's height.
Node Button(Node parent, const std::string& name, float x, float y, int width, const std::string& caption, eng::ui::Callback cb,
            int height) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, height).Button(std::move(cb));
    b.Child("Label").Label(caption, 20).Size(width - 8, 28).Outline();
    return b;
}

void BuildWash(Node page, GameUIEquipMake* w) {
    auto* t = page.Add<GameUIEquipMake_Wash>();
    w->rootWash = eng::Ref<GameUIEquipMake_Wash>(t);
    t->oneItem = eng::Ref<One_Item>(page.Child("Item").Pos(-200, 190).Widget(100, 100).Add<One_Item>());
    t->lvLabel = Text(page, "Lv", -120, 220, 22, 80);
    Node stone = page.Child("Stone").Pos(170, 200);
    t->iconSprite = Icon(stone, "Icon", -40, 0);
    t->iconNum = Text(stone, "Num", 30, 0, 20, 100);
    BuildWashRows(page, t);
    t->washTime = Text(page, "WashTime", -80, -30, 20, 260);
    Button(page, "ButtonChooseWash", 150, -30, 150, "Wash count", eng::ui::Callback(t, &GameUIEquipMake_Wash::ButtonChooseWash));
    BuildWashPay(page, t);
    // Both buttons are made at 0, 0 and the grid spreads them 200 apart, so their own positions do
    // not matter. The tab keeps the grid as well as the buttons, as it needs laying out again when
    // one of them is hidden or shown.
    Node buttons = page.Child("Buttons").Pos(-100, -220).Grid(200, 60, 0, eng::ui::Arrangement::Horizontal);
    t->buttonGrid = buttons.ref();
    t->buttonWash = Button(buttons, "ButtonWash", 0, 0, 180, "Wash", eng::ui::Callback(t, &GameUIEquipMake_Wash::ButtonGet)).ref();
    t->buttonOk = Button(buttons, "ButtonOk", 0, 0, 180, "Keep", eng::ui::Callback(t, &GameUIEquipMake_Wash::ButtonOk)).ref();
    // Starts hidden and calls the same ButtonChooseWash as the wash count button. It hangs on the
    // page, so showing it does not shift the two buttons in the grid.
    t->buttonUp = Button(page, "ButtonUp", 240, -220, 80, "x10", eng::ui::Callback(t, &GameUIEquipMake_Wash::ButtonChooseWash)).Active(false).ref();
    BuildChooser(page, t);
}

namespace {

// The six holes stand 100 apart from x -250 to 250. The hole's name and its index in holelist are
// the same number, so either one identifies it.
void BuildHoles(Node page, GameUIEquipMake_Runes* t) {
    Node holes = page.Child("Holes").Pos(0, 70);
    for (int k = 0; k < 6; ++k) {
        Node hole = holes.Child(std::to_string(k)).Pos(-250.0f + 100.0f * static_cast<float>(k), 0).Sprite("cell_back").Size(92, 92);
        Node one = hole.Child("OneItem").Widget(84, 84);
        One_Item* cell = ItemCell(one, 84, false);
        one.Child("Lv").Pos(0, 32).Label("", 14).Outline().Size(84, 20).Depth(40);
        one.Child("Name").Pos(0, -58).Label("", 14).Outline().Size(96, 20).Depth(40);
        Node effect = one.Child("Effect");
        const eng::Color glows[] = {eng::Color::Red(), eng::Color{0.3f, 1, 0.3f, 1}, eng::Color{0.3f, 0.6f, 1, 1}, eng::Color{0.8f, 0.3f, 1, 1}};
        // The glow names end in 01 to 04, so g = 0 makes Effect_ui_fuwen01, the red one. All four
        // start hidden, and their order has to follow the colours above.
        for (int g = 0; g < 4; ++g)
            effect.Child("Effect_ui_fuwen0" + std::to_string(g + 1)).Sprite("glow").Size(100, 100).Color(glows[g]).Alpha(0.5f).Active(false);
        hole.Child("Lock").Sprite("suo").Size(40, 46).Active(false);
        hole.Child("shuxin").Pos(0, -76).Label("", 13).Outline().Size(100, 18);
        eng::Ref<GameUIEquipMake_Runes> tab(t);
        eng::Ref<One_Item> c(cell);
        eng::Ref<eng::GameObject> self = hole.ref();
        // The press hands over both the item cell and the hole's object, because the lock and the
        // shuxin text belong to the hole and not to the cell.
        hole.Button([tab, c, self] {
            if (GameUIEquipMake_Runes* r = tab.Get()) r->clickRuneButton(c.Get(), self.Get());
        });
        t->holelist.push_back(self);
    }
}

// The view, its grid and the focus frame scroll together; the bar and the arrow buttons hang on
// the page, outside the clip, so they stay in place.
void BuildBag(Node page, GameUIEquipMake_Runes* t) {
    Node view = page.Child("Scroll").Pos(0, -110);
    view.Panel(52).Clip({0, 0}, {520, 160});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Horizontal;
    t->RunesScrollView = eng::Ref<eng::ui::ScrollView>(sv);
    Node bar = page.Child("ScrollBar").Pos(0, -200).Sprite("bar_back").Size(520, 10);
    auto* sb = bar.Add<eng::ui::ScrollBar>();
    // The bar is tied to the view, and its change event is what tells the tab that the bag has
    // scrolled, through OnValueChange. Without this link the tab would not hear of a drag.
    sv->horizontalScrollBar = eng::Ref<eng::ui::ScrollBar>(sb);
    sb->onChange.Add([tab = eng::Ref<GameUIEquipMake_Runes>(t)] {
        if (GameUIEquipMake_Runes* r = tab.Get()) r->OnValueChange();
    });
    Node grid = view.Child("Grid").Pos(-205, 0).Grid(112, 150, 0, eng::ui::Arrangement::Horizontal);
    t->runesGrid = grid.ref();
    // A child of the view and not of the grid: inside the grid it would be laid out as one more
    // rune cell.
    t->bagFocus = view.Child("BagFocus").Sprite("cell_focus").Size(100, 100).Active(false).ref();
    t->buttonLeft = Button(page, "ButtonLeft", -290, -110, 40, "<", eng::ui::Callback(t, &GameUIEquipMake_Runes::ButtonLeft)).ref();
    t->buttonRight = Button(page, "ButtonRight", 290, -110, 40, ">", eng::ui::Callback(t, &GameUIEquipMake_Runes::ButtonRight)).ref();
}

// The tab keeps only the panel itself. The labels returned by Text are dropped, so the names here,
// including those under CostItem and Decompose, are what the code filling the panel relies on.
void BuildTip(Node page, GameUIEquipMake_Runes* t) {
    Node tip = page.Child("Tip").Pos(0, 20).Panel(56).Sprite("panel_back").Size(460, 440).Touchable();
    t->tip = tip.ref();
    tip.Child("Icon").Pos(-150, 170).Sprite("icon").Size(84, 84);
    Text(tip, "Name", 0, 190, 22, 220);
    Text(tip, "Lv", 0, 150, 20, 160);
    Text(tip, "NowAttr", 0, 90, 20, 420);
    Text(tip, "NextAttr", 0, 50, 20, 420);
    Node cost = tip.Child("CostItem").Pos(-100, -10);
    cost.Child("Icon").Pos(-60, 0).Sprite("main_mofang").Size(30, 30);
    Text(cost, "Label", 20, 0, 20, 140);
    Node dec = tip.Child("Decompose").Pos(110, -10);
    dec.Child("Icon").Pos(-50, 0).Sprite("main_fuwen").Size(30, 30);
    Text(dec, "Label", 20, 0, 20, 100);
    // Inlay and Take out share one place and are both made active, so one must be hidden before
    // the panel is shown. The hint under Inlay is a child of the button and disappears with it.
    Node equip = Button(tip, "ButtonEquipment", -150, -100, 130, "Inlay", eng::ui::Callback(t, &GameUIEquipMake_Runes::EquipmentButton));
    equip.Child("Tip").Pos(0, -44).Label("Same type inlaid", 14).Size(160, 20).Outline().Active(false);
    Button(tip, "ButtonUninstall", -150, -100, 130, "Take out", eng::ui::Callback(t, &GameUIEquipMake_Runes::UnEquipmentButton));
    Button(tip, "ButtonLevelUp", 0, -100, 130, "Level up", eng::ui::Callback(t, &GameUIEquipMake_Runes::RuneLevelUpButton));
    Button(tip, "ButtonDecompose", 150, -100, 130, "Decompose", eng::ui::Callback(t, &GameUIEquipMake_Runes::ButtonDecompose));
    Button(tip, "ButtonClose", 200, 210, 50, "X", eng::ui::Callback(t, &GameUIEquipMake_Runes::TipClose));
    tip.Active(false);
}

// Each toggle is named after its number q, with its caption at q - 2: 2 is Green at x -100, 3 is
// Blue at 0, 4 is Purple at 100. None starts chosen.
void BuildDecomposeSet(Node page, GameUIEquipMake_Runes* t) {
    Node panel = page.Child("DecmposeSetPanel").Pos(120, -190).Panel(55).Sprite("panel_back").Size(320, 70).Touchable();
    t->decomposePanel = panel.ref();
    const char* captions[] = {"Green", "Blue", "Purple"};
    for (int q = 2; q <= 4; ++q) {
        Node tg = panel.Child(std::to_string(q)).Pos(-100.0f + 100.0f * static_cast<float>(q - 2), 0).Sprite("tab").Size(90, 50).Toggle(DecomposeGroup, false);
        tg.Child("Label").Label(captions[q - 2], 16).Size(84, 24).Outline();
        auto* toggle = tg.Get<eng::ui::Toggle>();
        // The toggle itself is passed on, so the one handler can read both the number in its name
        // and its value.
        toggle->onChange.Add([tab = eng::Ref<GameUIEquipMake_Runes>(t), tog = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (GameUIEquipMake_Runes* r = tab.Get()) r->DecmposeSetChange(tog.Get());
        });
    }
    panel.Active(false);
}

} // namespace

// The component is added and stored first, since the builders called below bind their listeners to
// it.
void BuildRunes(Node page, GameUIEquipMake* w) {
    auto* t = page.Add<GameUIEquipMake_Runes>();
    w->rootRunes = eng::Ref<GameUIEquipMake_Runes>(t);
    Node now = page.Child("NowItem").Pos(-220, 190).Widget(100, 100);
    t->nowItem = eng::Ref<One_Item>(now.Add<One_Item>());
    t->runesAttr = Text(page, "RunesAttr", 60, 190, 18, 380);
    BuildHoles(page, t);
    BuildBag(page, t);
    // Group 0 is shared with none of the other toggles here, so this one switches on and off by
    // itself. Its change goes to the window's OnSetBtn, not to the rune tab.
    Node mode = page.Child("SetBtn").Pos(-220, -250).Sprite("tab").Size(150, 50).Toggle(0, false);
    mode.Child("Label").Label("Details", 18).Size(140, 24).Outline();
    auto* toggle = mode.Get<eng::ui::Toggle>();
    toggle->onChange.Add([self = eng::Ref<GameUIEquipMake>(w), tog = eng::Ref<eng::ui::Toggle>(toggle)] {
        if (GameUIEquipMake* win = self.Get(); win && tog) win->OnSetBtn(tog->value());
    });
    Button(page, "ButtonAuto", -60, -250, 140, "Auto", eng::ui::Callback(t, &GameUIEquipMake_Runes::AutoDecompose));
    Button(page, "ButtonSet", 60, -250, 80, "Set", eng::ui::Callback(t, &GameUIEquipMake_Runes::OpenDecmposePanel));
    Button(page, "ButtonRunes", 220, -250, 140, "Altar", eng::ui::Callback(t, &GameUIEquipMake_Runes::ButtonRunes));
    BuildDecomposeSet(page, t);
    BuildTip(page, t);
}

// Called by the window's RegisterTemplate, and has to run before a rune cell is instantiated. The
// check makes repeated calls harmless.
void RegisterTabTemplates() {
    if (!eng::Templates::Has(GameUIEquipMake_Runes::RuneCellTemplate))
        eng::Templates::Register(GameUIEquipMake_Runes::RuneCellTemplate, &BuildRuneCell);
}

} // namespace Devozaz::equipmake
