// The bag's layout: the five type toggles over the scrolling grid on the right, the left area with
// its two toggles (information, sources) over the side panels, and the close button; the bag cell;
// and the side panels every host builds.
#include "src/items/GameUIBag.h"
#include "src/items/GameUIBagPanels.h"
#include "src/items/ItemCheckBox.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "src/app/DevozazTools.h"
#include "src/app/ScrollHelpers.h"
#include "src/items/One_From.h"
#include "src/items/WindowParts.h"
#include "src/main/cells/One_Bag.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {

namespace {

using Node = eng::ui::Node;
using itemui::Button;
using itemui::Text;

// The index is the type number handed to OnToggle, so the words must stay in the order of the
// types. The array is sized by Toggles: raising that constant without adding a word here leaves a
// null text for the new tab.
const char* const TabNames[GameUIBag::Toggles] = {"All", "Items", "Equipment", "Fragments", "Materials"};

// A tap on a bag cell focuses its item.
class BagCellTap : public eng::Component {
public:
    // Messages other than OnClick are ignored, and a click while no bag window exists does
    // nothing. One_Bag is looked up on this same object, so both components have to sit on the
    // root of the cell template.
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (GameUIBag* w = GameUIBag::instance()) w->ButtonEquip(gameObject()->GetComponent<One_Bag>());
    }
};

// The blocks every item panel has: the cell, the description, the price or the not-for-sale note.
template <class P>
P* ItemPanel(Node parent, const char* name, eng::Vec2 at) {
    // Each part made here is also stored in the panel's fields, because BagItemPanel fills and
    // shows the parts through those refs and not by name. P must therefore have the fields of
    // BagItemPanel.
    Node n = parent.Child(name);
    n.Pos(at.x, at.y).Widget(340, 520);
    auto* p = n.Add<P>();
    Node scroll = n.Child("Scroll");
    scroll.Widget(340, 380).Pos(0, 40);
    // BagItemPanel::Init finds this component through p->scroll to bring a newly shown item back
    // to the top.
    scroll.Add<eng::ui::ScrollView>();
    p->scroll = scroll.ref();
    Node table = scroll.Child("Table");
    table.Pos(0, 150);
    p->table = table.ref();
    Node cell = table.Child("Item");
    cell.Pos(-110, 20);
    p->oneItem = eng::Ref<One_Item>(cell.Add<One_Item>());
    Node about = table.Child("About");
    about.Pos(0, -210).Label("", 18).Outline().Size(320, 60);
    p->about = eng::Ref<eng::ui::Label>(about.template Get<eng::ui::Label>());
    Node sellRoot = table.Child("RootSell");
    sellRoot.Pos(0, -250);
    sellRoot.Child("Caption").Pos(-80, 0).Label("Price", 18).Outline();
    p->sell = Text(sellRoot, "Sell", 40, 0, 18, 120);
    p->rootSell = sellRoot.ref();
    // Stands in the same place as RootSell; SellBlock shows one of the two, depending on the
    // price.
    p->rootNotSell = table.Child("RootNotSell").Pos(0, -250).Label("Not for sale", 18).Outline().ref();
    // The grid places the buttons, so they are all created at 0, 0. Its step of 160 leaves a gap
    // of 10 between buttons 150 wide.
    Node old = n.Child("RootOld");
    old.Pos(-80, -220).Grid(160, 60, 2);
    p->rootOld = old.ref();
    p->buttonOldSell = Button(old, "ButtonSell", 0, 0, 150, "Sell",
                              eng::ui::Callback(p, &BagItemPanel::ButtonSell))
                           .ref();
    // Hidden until BagItemPanel::Init opens it for an item.
    n.Active(false);
    return p;
}

// P is the concrete panel, so a press runs the ButtonGet of that kind of item.
template <class P>
void UseButton(Node row, P* p, const char* name, const char* text) {
    Button(row, name, 0, 0, 150, text, eng::ui::Callback(p, &P::ButtonGet));
}

} // namespace

// Builds five panels on the same spot, all hidden, and hands back refs to them. Since they overlap
// completely, the host has to keep the refs and close one panel before it opens another.
BagPanels BuildBagPanels(Node parent, eng::Vec2 at) {
    BagPanels out;
    auto* equip = ItemPanel<GameUIBag_Equip>(parent, "RootEquip", at);
    Node e(equip->gameObject());
    equip->nameLabel = Text(Node(equip->table.Get()), "Name", 60, 40, 20, 200);
    Node(equip->table.Get()).Child("FightCaption").Pos(20, 0).Label("Score", 20).Outline().Size(80, 28);
    equip->fightNum = Text(Node(equip->table.Get()), "FightNum", 110, 0, 20, 100);
    // Adds one attribute section and fills the root and label passed by reference. Refresh later
    // gives such a pair to the item, which writes the text. The label gets 28 units of height for
    // each line, so the 3 lines of RootBase make 84.
    auto block = [&](const char* name, float y, int lines, eng::Ref<eng::GameObject>& root, eng::Ref<eng::ui::Label>& label) {
        Node b = Node(equip->table.Get()).Child(name);
        b.Pos(0, y);
        root = b.ref();
        Node n = b.Child("Attr");
        n.Label("", 20).Outline().Size(320, 28 * lines);
        label = eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
    };
    block("RootBase", -95, 3, equip->rootBase, equip->baseAttr);
    block("RootAdd", -150, 2, equip->rootAdd, equip->addAttr);
    block("RootRunesAdd", -185, 1, equip->rootRunesAdd, equip->addRunesAttr);
    out.equip = eng::Ref<GameUIBag_Equip>(equip);

    auto* item = ItemPanel<GameUIBag_Item>(parent, "RootItem", at);
    item->num = Text(Node(item->table.Get()), "Num", 60, 0, 20, 200);
    UseButton(Node(item->rootOld.Get()), item, "ButtonUse", "Use");
    // Takes the place of RootOld for items of effect type 7. It has a sell button but no use
    // button, so those items can't be used from this panel.
    Node fresh = Node(item->gameObject()).Child("RootNew");
    fresh.Pos(-80, -220).Grid(160, 60, 2).Active(false);
    item->rootNew = fresh.ref();
    item->buttonNewSell =
        Button(fresh, "ButtonSell", 0, 0, 150, "Sell", eng::ui::Callback(item, &BagItemPanel::ButtonSell))
            .ref();
    // Sits at -160, above the button row at -220, because a map shows both: its effect type 12 is
    // not 7, so RootOld stays visible as well.
    Node map = Node(item->gameObject()).Child("RootMap");
    map.Pos(0, -160).Active(false);
    Button(map, "ButtonGuaji", 0, 0, 200, "Auto hunt", eng::ui::Callback(item, &GameUIBag_Item::ButtonGuaji));
    item->rootMap = map.ref();
    out.item = eng::Ref<GameUIBag_Item>(item);

    // No use button is added, which leaves selling as the one action in the row.
    auto* material = ItemPanel<GameUIBag_Material>(parent, "RootMaterial", at);
    material->num = Text(Node(material->table.Get()), "Num", 60, 0, 20, 200);
    out.material = eng::Ref<GameUIBag_Material>(material);

    auto* part = ItemPanel<GameUIBag_Part>(parent, "RootPart", at);
    part->makeNum = Text(Node(part->table.Get()), "MakeNum", 60, 0, 20, 220);
    UseButton(Node(part->rootOld.Get()), part, "ButtonMake", "Combine");
    // RootNew and RootNew2 share the place of RootOld, and Refresh shows the row that fits the
    // fragment. The first button of both runs the same ButtonGet, which works out from the item
    // and the hero what to do; the text has no influence on it.
    auto row = [&](const char* name, const char* text, eng::Ref<eng::GameObject>& root, eng::Ref<eng::GameObject>& sellButton) {
        Node r = Node(part->gameObject()).Child(name);
        r.Pos(-80, -220).Grid(160, 60, 2).Active(false);
        root = r.ref();
        UseButton(r, part, "ButtonGet", text);
        // Each row keeps its own sell button, as SellBlock has to hide the button in every row
        // when the item has no price.
        sellButton =
            Button(r, "ButtonSell", 0, 0, 150, "Sell", eng::ui::Callback(part, &BagItemPanel::ButtonSell))
                .ref();
    };
    row("RootNew", "Recruit", part->rootNew, part->buttonNewSell);
    row("RootNew2", "Star up", part->rootNew2, part->buttonNew2Sell);
    out.part = eng::Ref<GameUIBag_Part>(part);

    // Holds no item, so it isn't made by ItemPanel and lacks the price block and the buttons.
    Node from = parent.Child("RootFrom");
    from.Pos(at.x, at.y).Widget(340, 520).Active(false);
    auto* sources = from.Add<GameUIBag_From>();
    Node scroll = from.Child("Scroll");
    scroll.Widget(340, 480);
    scroll.Add<eng::ui::ScrollView>();
    sources->scroll = scroll.ref();
    Node table = scroll.Child("Table");
    // The table lines its sections up at its own left edge.
    table.Pos(-160, 200).Table(1);
    // The sections are direct children of the table because FromInit looks for One_From on the
    // table's children and goes no deeper.
    for (int32_t t = 0; t < 4; ++t) {
        Node section = table.Child(std::to_string(t));
        section.Widget(320, 100);
        One_From::Build(*section.go(), t);
    }
    sources->table = table.ref();
    out.from = eng::Ref<GameUIBag_From>(sources);
    return out;
}

// Builds the window's tree and stores the refs the window works with. The root is switched on
// last, when the grid, the toggles and the panels are all in their fields.
void GameUIBag::Build(eng::GameObject& root) {
    Node r(&root);
    itemui::Masked(r, 20, 1200, 660);
    auto* w = r.Add<GameUIBag>();
    r.Child("Title").Pos(0, 300).Label("Bag", 28).Outline().Size(400, 36);
    Button(r, "ButtonClose", 560, 300, 64, "X", eng::ui::Callback([] { GameUIBag::ButtonClose(); }));

    Node tabs = r.Child("ToggleGrid");
    tabs.Pos(-100, 240);
    for (int32_t i = 0; i < Toggles; ++i) {
        Node t = tabs.Child(std::to_string(i));
        // Tabs 130 wide stand 140 apart, so the last of the five is at 560.
        t.Pos(140.0f * static_cast<float>(i), 0).Sprite("tab").Size(130, 50).Toggle(21, false);
        t.Child("Label").Label(TabNames[i], 20).Outline();
        if (auto* toggle = t.Get<eng::ui::Toggle>())
            toggle->onChange.Add(eng::ui::Callback([i] {
                // Only the index is captured. The window is looked up at the time of the change,
                // so the callback holds no pointer that could outlive it.
                if (GameUIBag* bag = GameUIBag::instance()) bag->OnToggle(i);
            }));
    }
    w->toggleGrid = tabs.ref();

    Node scroll = r.Child("Scroll");
    scroll.Pos(180, -40).Panel(21).Clip({0, 0}, {760, 500}).Widget(760, 500);
    auto* view = scroll.Add<eng::ui::ScrollView>();
    w->scroll = scroll.ref();
    Node grid = scroll.Child("Grid");
    // Four columns of 185 take 740 of the 760 units of the view's width.
    grid.Pos(-280, 190).Grid(185, 140, 4, eng::ui::Arrangement::Horizontal);
    w->grid = grid.ref();
    auto* hide = scroll.Add<ScrollAutoHide>();
    hide->scroll = eng::Ref<eng::ui::ScrollView>(view);
    w->autoHide = eng::Ref<ScrollAutoHide>(hide);

    // The left area slides in to its own origin; its parts stand left of it.
    Node left = r.Child("RootLeft");
    // SlideIn returns at once for an object that is already active, so the area has to start
    // inactive for a first slide to play.
    left.Active(false);
    left.Child("Back").Pos(-400, -20).Sprite("popup_back").Size(380, 600);
    w->rootLeft = left.ref();
    const char* leftTexts[2] = {"Info", "Sources"};
    for (int32_t i = 0; i < 2; ++i) {
        Node t = left.Child("LeftToggle" + std::to_string(i));
        // The centres fall at -490 and -310, which puts the pair evenly around -400, the middle of
        // the back and of the panels.
        t.Pos(-490.0f + 180.0f * static_cast<float>(i), 240).Sprite("tab").Size(170, 46).Toggle(22, false);
        t.Child("Label").Label(leftTexts[i], 20).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        w->leftToggle[i] = eng::Ref<eng::ui::Toggle>(toggle);
        if (toggle)
            toggle->onChange.Add(eng::ui::Callback([i] {
                if (GameUIBag* bag = GameUIBag::instance()) bag->OnLeftToggle(i);
            }));
    }
    // The position is relative to the left area, so the panels move with it when it slides.
    BagPanels panels = BuildBagPanels(left, {-400, -40});
    w->rootEquip = panels.equip;
    w->rootPart = panels.part;
    w->rootItem = panels.item;
    w->rootMaterial = panels.material;
    w->rootFrom = panels.from;
    root.SetActive(true);
}

// The Has checks let this run again without registering the cell or the window twice.
void GameUIBag::RegisterTemplate() {
    if (!eng::Templates::Has(CellTemplate))
        eng::Templates::Register(CellTemplate, [](eng::GameObject& o) {
            Node r(&o);
            r.Widget(100, 100).Touchable();
            Node cell = r.Child("Item");
            auto* item = cell.Add<One_Item>();
            Node focus = r.Child("Focus");
            focus.Sprite("cell_focus").Size(104, 104).Active(false);
            Node strength = r.Child("Strength");
            strength.Pos(24, -34).Label("", 18).Outline();
            Node red = r.Child("Red");
            red.Pos(40, 40).Sprite("red_dot").Size(22, 22).Active(false);
            // Added to the root, beside BagCellTap and under the name the window searches for,
            // while the One_Item it draws with sits on the child. The focus frame and the red dot
            // start hidden.
            auto* bag = r.Add<One_Bag>();
            bag->oneItem = eng::Ref<One_Item>(item);
            bag->focus = eng::Ref<eng::ui::Sprite>(focus.Get<eng::ui::Sprite>());
            bag->strength = eng::Ref<eng::ui::Label>(strength.Get<eng::ui::Label>());
            bag->red = red.ref();
            r.Add<BagCellTap>();
        });
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIBag::Build);
    ItemCheckBox::RegisterTemplate();
}

} // namespace Devozaz
