// The stores window's layout and its list cell.
#include "src/shop/MainStore.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {

namespace {

using eng::ui::Node;

// Toggle groups reach across windows: the tabs take a group of their own.
constexpr int ToggleGroup = 85;

// The node is returned so that callers can set its depth, keep a ref to it or hang children on it.
// Its height follows the font: size 20 gives 32, size 26 gives 38.
Node LabelAt(Node parent, const char* name, float x, float y, int w, int size = 20) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Size(w, size + 12).Outline();
    return n;
}

// Child names are a contract with the fill methods, which find the marks by paths such as
// "OneItem/Dazhe/DazheNum". A part that is renamed or moved under another parent has to change
// there too.
void BuildCell(eng::GameObject& root) {
    Node cell(&root);
    cell.Sprite("cell_back").Size(250, 150);
    // The item cell builds its own parts while it is still empty, then takes the store's marks.
    Node one = cell.Child("OneItem");
    one.Pos(-70, 15).Widget(90, 90).Add<One_Item>();
    one.Child("MoneyIcon").Pos(90, -60).Sprite("zuanshi").Size(28, 28).Depth(6);
    LabelAt(one, "MoneyLabel", 150, -60, 80).Depth(6);
    one.Child("SaleFinish").Pos(0, 0).Sprite("shouqing").Size(90, 44).Depth(30).Active(false);
    LabelAt(one, "CanLabel", 140, 40, 120, 16).Depth(30).Active(false);
    // The label hangs under the lock, so hiding the lock hides both. FillTable also switches the
    // label itself, so unlocking has to turn on the two together.
    Node lock = one.Child("Lock");
    lock.Pos(0, 0).Sprite("suo").Size(40, 48).Depth(30).Active(false);
    LabelAt(lock, "LockLabel", 0, 52, 200, 16).Depth(31);
    Node tag = one.Child("Dazhe");
    tag.Pos(-20, 38).Sprite("dazhe").Size(70, 26).Depth(30).Active(false);
    LabelAt(tag, "DazheNum", 0, 0, 70, 16).Depth(31);
    Node buy = cell.Child("button");
    // The template is copied for many cells, so the callback holds no window and no index: the
    // window is looked up at the press, and ButtonBuy works out the cell. For that the button must
    // stay a direct child of the cell, whose name is the purchase index.
    buy.Pos(60, 5).Sprite("btn").Size(110, 44).Button(eng::ui::Callback([] {
        if (MainStore* w = MainStore::instance()) w->ButtonBuy();
    }));
    buy.Child("Label").Label("Buy", 20).Outline();
}

void BuildHeader(Node r, MainStore* w) {
    Node root = r.Child("Root");
    w->m_Root = root.ref();
    LabelAt(root, "StoreName", -420, 280, 260, 26);
    LabelAt(root, "TimeLabel", -60, -280, 520, 18);
    root.Child("ItemSprite").Pos(120, 280).Sprite("").Size(36, 36);
    LabelAt(root, "ItemLabel", 320, 280, 360);
    Node token = LabelAt(root, "RefreshItemLabel", 320, 240, 360);
    token.Child("RefreshSprite").Pos(-200, 0).Sprite("").Size(36, 36);
    Node refresh = root.Child("RefreshBtn");
    refresh.Pos(420, -280).Sprite("anniu2").Size(160, 50).Button(eng::ui::Callback(w, &MainStore::RefreshButton));
    w->refreshBtn = eng::Ref<eng::ui::Button>(refresh.Get<eng::ui::Button>());
    refresh.Child("Label").Label("Refresh", 20).Outline();
    // The price icon, the free label and the refresh label lie at almost the same spot left of the
    // button, x -130 to -140, so they would cover one another if shown together.
    Node money = refresh.Child("MoneyIcon");
    money.Pos(-130, 0).Sprite("zuanshi").Size(28, 28);
    LabelAt(money, "MoneyLabel", 40, 0, 60);
    w->m_MoneyIcon = money.ref();
    w->m_FreeLabel = LabelAt(refresh, "FreeLabel", -130, 0, 80).ref();
    w->m_RefreshLabel = LabelAt(refresh, "RefreshLabel", -140, 0, 120, 16).ref();
}

// Position i picks the caption, the handler and the place in m_ToggleList, so the two arrays must
// be reordered together. It is a tab number from 0 and no ShopType, whose values start at 1;
// TabShop turns one into the other.
void BuildTabs(Node r, MainStore* w) {
    static const char* const names[MainStore::Tabs] = {"Mystery", "Honour", "Guild", "Peak", "Expedition", "Runes", "Pets"};
    using Toggle = void (MainStore::*)(bool);
    static const Toggle handlers[MainStore::Tabs] = {&MainStore::ButtonToggle0, &MainStore::ButtonToggle1, &MainStore::ButtonToggle2,
                                                     &MainStore::ButtonToggle3, &MainStore::ButtonToggle4, &MainStore::ButtonToggle5,
                                                     &MainStore::ButtonToggle6};
    Node tabs = r.Child("Toggles");
    tabs.Pos(-520, 200);
    for (int i = 0; i < MainStore::Tabs; ++i) {
        Node t = tabs.Child(std::to_string(i));
        t.Pos(0, -66.0f * static_cast<float>(i)).Sprite("tab").Size(150, 56).Toggle(ToggleGroup, false);
        auto* toggle = t.Get<eng::ui::Toggle>();
        const Toggle handler = handlers[i];
        // Weak points of the capture are covered by refs to window and toggle: a change that
        // arrives after either has gone does nothing. The value is read when the change happens,
        // so the handler is told of switching off as well as on.
        toggle->onChange.Add(eng::ui::Callback([self = eng::Ref<MainStore>(w), handler, on = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (MainStore* m = self.Get(); m && on) (m->*handler)(on->value());
        }));
        t.Child("Label").Label(names[i], 20).Outline();
        w->m_ToggleList.emplace_back(toggle);
    }
}

} // namespace

void MainStore::Build(eng::GameObject& root) {
    Node r(&root);
    // The root stays inactive while the parts are added, so the window's refs to its tabs, scroll
    // view and grid are filled in before it is switched on at the end.
    r.Active(false);
    r.Panel(44).Widget(1280, 720);
    auto* w = r.Add<MainStore>();
    r.Child("Back").Sprite("box_back").Size(1200, 660).Touchable();
    BuildHeader(r, w);
    BuildTabs(r, w);
    Node view = r.Child("Scroll");
    // The list sits at x -146 in the view; the clip is centred on it.
    view.Pos(226, -20).Panel(45).Clip({-146, 0}, {850, 440});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    Node grid = view.Child("Grid");
    // The step of 260 by 165 leaves gaps of 10 and 15 around cells of 250 by 150. A new cell size
    // in BuildCell needs a new step here.
    grid.Pos(0, 140).Grid(260, 165, 3);
    w->m_ItemGrid = grid.ref();
    // Cells are copies of the template of this holder's name.
    w->m_Temp0 = r.Child(CellName).Active(false).ref();
    w->rightSprite = r.Child("rightSprite").Pos(80, -250).Sprite("jiantou").Size(40, 30).Active(false).ref();
    r.Child("ButtonClose").Pos(580, 310).Sprite("btn_close").Size(64, 64).Button(eng::ui::Callback(w, &MainStore::ButtonClose));
    r.Active(true);
    // Made awake, so that its item cell builds its parts before the store's marks are added.
    if (eng::Ref<eng::GameObject> first = eng::Templates::Instantiate(CellName, grid.ref())) first->SetName("0");
}

// The checks let this be called again without registering a name twice. Both names are needed,
// since Build makes its first cell from the CellName template.
void MainStore::RegisterTemplate() {
    if (!eng::Templates::Has(CellName)) eng::Templates::Register(CellName, &BuildCell);
    if (!eng::Templates::Has(WindowName)) eng::Templates::Register(WindowName, &MainStore::Build);
}

} // namespace Devozaz
