// The equipment workshop's layout: the counters along the top, the hero row and the chosen hero's
// six slots on the left, the four tab toggles and their panels on the right.
#include "src/items/GameUIEquipMake.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/items/GameUIEquipMakeBuildTabs.h"
#include "src/items/GameUIEquipMakeTabs.h"
#include "src/items/One_EquipMake.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"
#include "src/net/ItemEnums.h"

namespace Devozaz {
namespace {

using eng::ui::Node;

// Builds the workshop's object tree in code and stores references to its parts as they are made.
// Build, registered under TemplateName, adds the GameUIEquipMake component first and passes it to
// the title, left and right builders, which fill in its fields. The wash and rune panels come from
// the equipmake namespace, which also lends the Text and Button helpers. RegisterTemplate has to
// run before Build, because the left side instantiates the head cell template. The four tab
// toggles share group 70, a number apart from the groups used inside the tabs.
constexpr int ToggleGroup = 70;

using equipmake::Text;

// The frame's buttons stand a little taller than the tabs' own.
Node Button(Node parent, const std::string& name, float x, float y, int width, const std::string& caption, eng::ui::Callback cb) {
    return equipmake::Button(parent, name, x, y, width, caption, std::move(cb), 60);
}

// The mark starts hidden and takes the fixed name Red. The slots keep the returned reference; the
// star-up toggle's caller drops it, so that mark has to be found by its name under the toggle.
eng::Ref<eng::GameObject> RedMark(Node parent, float x, float y) {
    return parent.Child("Red").Pos(x, y).Sprite("red_dot").Size(22, 22).Color(eng::Color::Red()).Active(false).ref();
}

// The cell gets no children here, so One_Item makes its own parts. Adding a child to this object
// would stop that, and the quality, icon and name would then have to be built and assigned by
// hand, as the rune cells do.
eng::Ref<One_Item> ItemCell(Node parent, const std::string& name, float x, float y) {
    return eng::Ref<One_Item>(parent.Child(name).Pos(x, y).Widget(100, 100).Add<One_Item>());
}

// Serves the main hero's cell and the list's pattern cell alike. The component's references are
// set here, so a new part needs both its child object and its assignment. The cell is 110 wide and
// the list steps 115, which leaves a gap of 5 between neighbours.
void BuildHeadCell(eng::GameObject& o) {
    Node cell(&o);
    cell.Widget(110, 140).Touchable();
    auto* c = cell.Add<One_EquipMake_Head>();
    c->head = eng::Ref<One_Head>(cell.Child("Head").Pos(0, 12).Widget(100, 100).Add<One_Head>());
    c->star = eng::Ref<One_Star>(cell.Child("Star").Pos(0, -46).Scale(0.7f).Add<One_Star>());
    c->lv = Text(cell, "Lv", 0, -62, 16, 100);
    c->oc = eng::Ref<eng::ui::Sprite>(cell.Child("Oc").Pos(-40, 52).Sprite("wei").Size(24, 24).Get<eng::ui::Sprite>());
    c->focus = cell.Child("Focus").Sprite("cell_focus").Size(108, 136).Active(false).ref();
}

// The row carries no component of its own, so its texts are reached through the object tree: the
// child names are a contract with the code that fills the row. The 540 by 28 size matches the
// cells of the star-up tab's attribute grid.
void BuildAttrRow(eng::GameObject& o) {
    Node row(&o);
    row.Widget(540, 28);
    row.Child("attrNameLabel").Pos(-170, 0).Label("", 18).Outline().Size(180, 26);
    row.Child("lvLeft").Pos(10, 0).Label("", 18).Outline().Size(150, 26);
    row.Child("Arrow").Pos(110, 0).Label(">", 18).Outline().Size(30, 26);
    row.Child("lvRight").Pos(200, 0).Label("", 18).Outline().Size(150, 26).Color(eng::Color{0.5f, 1, 0.4f, 1});
}

// As with the attribute row, the text is found through its child's name. The width of 540 goes
// with the description table's x of -270, half of it.
void BuildDescLine(eng::GameObject& o) {
    Node line(&o);
    line.Widget(540, 26);
    line.Child("Label").Label("", 17).Outline().Size(540, 24);
}

void BuildTitle(Node r, GameUIEquipMake* w) {
    Node title = r.Child("Title").Pos(0, 325);
    struct Counter {
        const char* name;
        const char* icon;
        float x;
        eng::Ref<eng::ui::Label> GameUIEquipMake::*label;
    };
    // Stone and Crystal share x -20, and Ash and RunesChip share x 180, so only one of each pair
    // can be read at a time. All six are made active here; the choice between them is not part of
    // the layout.
    const Counter counters[] = {{"Gold", "jingbi", -420, &GameUIEquipMake::gold},   {"Money", "zuanshi", -220, &GameUIEquipMake::money},
                                {"Stone", "shitou", -20, &GameUIEquipMake::stone}, {"Ash", "icon", 180, &GameUIEquipMake::ashy},
                                {"Crystal", "main_mofang", -20, &GameUIEquipMake::crystal}, {"RunesChip", "main_fuwen", 180, &GameUIEquipMake::runesChip}};
    for (const Counter& c : counters) {
        Node n = title.Child(c.name).Pos(c.x, 0);
        n.Child("Icon").Pos(-60, 0).Sprite(c.icon).Size(32, 32);
        // The pointer to member picks the window field this counter fills, so a new counter needs
        // only a table entry and a Label field.
        w->*c.label = Text(n, "Label", 20, 0, 20, 130);
    }
}

// Fills two components: the hero column on Left itself and the slots on its Hero child. The window
// keeps a reference to each, and they in turn hold their own cells.
void BuildLeft(Node r, GameUIEquipMake* w) {
    Node left = r.Child("Left").Pos(-330, 0);
    auto* column = left.Add<GameUIEquipMake_HeroList>();
    w->rootList = eng::Ref<GameUIEquipMake_HeroList>(column);
    // Instantiate may give an empty reference, for instance when the template is not registered;
    // myHero then stays empty while the rest of the side is still built.
    if (eng::Ref<eng::GameObject> me = eng::Templates::Instantiate(GameUIEquipMake::HeadCellTemplate, left.ref())) {
        me->SetName("MyHero");
        me->transform().SetLocalPosition({-230, 200, 0});
        column->myHero = eng::Ref<One_EquipMake_Head>(me->GetComponent<One_EquipMake_Head>());
    }
    Node view = left.Child("Scroll").Pos(60, 200);
    // The clip is 460 wide, which holds exactly four hero cells at the grid's step of 115.
    view.Panel(51).Clip({0, 0}, {460, 150});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Horizontal;
    column->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    Node grid = view.Child("Grid").Pos(-170, 0).Grid(115, 140, 0, eng::ui::Arrangement::Horizontal);
    column->grid = grid.ref();
    // This second copy is the list's pattern: it is named after the template, switched off so that
    // it never shows as a hero, and kept under Left rather than in the grid, where it would take
    // up a place.
    if (eng::Ref<eng::GameObject> one = eng::Templates::Instantiate(GameUIEquipMake::HeadCellTemplate, left.ref())) {
        one->SetName(GameUIEquipMake::HeadCellTemplate);
        one->SetActive(false);
        column->one = one;
    }
    Node hero = left.Child("Hero").Pos(0, -90);
    auto* slots = hero.Add<GameUIEquipMake_Hero>();
    w->rootHero = eng::Ref<GameUIEquipMake_Hero>(slots);
    slots->nameLabel = Text(hero, "Name", 0, 110, 24, 300);
    // The order here sets both the places on screen and the order of equipList. The object name
    // carries the part's number, so reordering the array moves a slot without changing which part
    // it stands for.
    const EquipPart parts[] = {EquipPart::Weapon, EquipPart::Body, EquipPart::Head, EquipPart::Accessory, EquipPart::Badge, EquipPart::Contract};
    for (int k = 0; k < 6; ++k) {
        // Four slots fill the upper row at x -180, -60, 60 and 180. The last two start again at k
        // % 4 = 0 and 1 and are shifted by 120, giving -60 and 60, so the lower row is centred.
        const float x = -180.0f + 120.0f * static_cast<float>(k % 4), y = k < 4 ? 20.0f : -120.0f;
        Node slot = hero.Child(std::to_string(static_cast<int32_t>(parts[k]))).Pos(k < 4 ? x : x + 120.0f, y).Widget(100, 100).Touchable();
        auto* cell = slot.Add<One_EquipMake_Equip>();
        // The item cell sits on a child of its own, because the slot also holds the focus frame,
        // strength text and red mark. On the slot itself, those children would keep One_Item from
        // making its parts.
        cell->oneItem = eng::Ref<One_Item>(slot.Child("Item").Widget(100, 100).Add<One_Item>());
        cell->focus = slot.Child("Focus").Sprite("cell_focus").Size(110, 110).Active(false).ref();
        cell->strength = Text(slot, "Strength", 20, 36, 16, 60);
        cell->red = RedMark(slot, 42, 42);
        slots->equipList.emplace_back(cell);
    }
}

void BuildStrength(Node page, GameUIEquipMake* w) {
    auto* t = page.Add<GameUIEquipMake_Strength>();
    w->rootStrength = eng::Ref<GameUIEquipMake_Strength>(t);
    t->oldItem = ItemCell(page, "Item", -190, 170);
    t->nameLabel = Text(page, "Name", 60, 195, 22, 340);
    t->lvLabel = Text(page, "Lv", -90, 110, 24, 90);
    t->arr = page.Child("Arr").Pos(0, 110).Label(">>", 22).Outline().Size(50, 30).ref();
    t->newStrength = Text(page, "NewLv", 90, 110, 24, 90);
    t->oldAttr[0] = Text(page, "Attr0", 0, 60, 20, 460);
    t->oldAttr[1] = Text(page, "Attr1", 0, 24, 20, 460);
    t->fight = Text(page, "Fight", 0, -20, 20, 460);
    Node pay = page.Child("Pay").Pos(0, -140);
    t->rootPay = pay.ref();
    Node gold = pay.Child("Gold").Pos(-160, 40);
    gold.Child("Icon").Pos(-50, 0).Sprite("jingbi").Size(30, 30);
    t->pay = Text(gold, "Label", 30, 0, 20, 120);
    // Stone and Ashy lie at the same place, so one of them has to be hidden for the other's amount
    // to be readable. Both are made active.
    Node stone = pay.Child("Stone").Pos(100, 40);
    stone.Child("Icon").Pos(-50, 0).Sprite("shitou").Size(30, 30);
    t->payStone = Text(stone, "Label", 30, 0, 20, 120);
    Node ash = pay.Child("Ashy").Pos(100, 40);
    ash.Child("Icon").Pos(-50, 0).Sprite("icon").Size(30, 30);
    t->payAshy = Text(ash, "Label", 30, 0, 20, 120);
    eng::Ref<GameUIEquipMake_Strength> tab(t);
    for (const char* name : {"ButtonStrength", "ButtonStrengthTen"}) {
        const bool ten = std::string(name) == "ButtonStrengthTen";
        // The button is made with an empty callback, since the listener needs a reference to the
        // finished button. Both buttons call ButtonStrength with their own object, which is how
        // that one method can tell a single step from ten.
        Node b = Button(pay, name, ten ? 110.0f : -110.0f, -40, 180, ten ? "Strengthen x10" : "Strengthen", {});
        eng::Ref<eng::GameObject> self = b.ref();
        b.Get<eng::ui::Button>()->onClick.Add([tab, self] {
            if (GameUIEquipMake_Strength* s = tab.Get()) s->ButtonStrength(self.Get());
        });
    }
    // Lies where the Pay group is and starts hidden; showing it calls for hiding rootPay, or the
    // two overlap.
    t->rootMax = page.Child("Max").Pos(0, -140).Label("Top level", 24).Size(300, 34).Active(false).ref();
    t->effect = page.Child("Effect").Pos(-190, 170).Sprite("glow").Size(140, 140).Active(false).ref();
}

void BuildStarUp(Node page, GameUIEquipMake* w) {
    auto* t = page.Add<GameUIEquipMake_StarUp>();
    w->rootStarUp = eng::Ref<GameUIEquipMake_StarUp>(t);
    // The column's sections are as wide as the tab: the table lines up their left edges at its own.
    Node table = page.Child("Table").Pos(-280, 255).Table(1);
    t->starUpTable = table.ref();
    // The digits in the section names follow the order of creation, so the column reads the same
    // whether it is sorted by name or by creation. Keep both in step when adding a section.
    Node head = table.Child("0Head").Widget(560, 110);
    t->oneItem = ItemCell(head, "Item", -200, 0);
    head.Child("CurTitle").Pos(-40, 24).Label("Star", 20).Size(80, 28).Outline();
    t->curLvLabel = Text(head, "CurLv", -40, -14, 26, 60);
    head.Child("Arrow").Pos(40, -14).Label(">>", 22).Outline().Size(50, 30);
    head.Child("NextTitle").Pos(120, 24).Label("Next", 20).Size(80, 28).Outline();
    t->nextLvLabel = Text(head, "NextLv", 120, -14, 26, 60);
    Node attrs = table.Child("1Attrs").Widget(560, 120);
    t->attrGrid = attrs.Child("Grid").Pos(0, 45).Grid(540, 28, 0, eng::ui::Arrangement::Vertical).ref();
    Node desc = table.Child("2Desc").Widget(560, 110);
    t->starDescTabel = desc.Child("Table").Pos(-270, 50).Table(1).ref();
    Node cost = table.Child("3Cost").Widget(560, 130);
    t->costItemSprite = ItemCell(cost, "CostItem", -130, 16);
    t->cheepCountLabel = Text(cost, "CostCount", -130, -50, 18, 150);
    t->costCailSprite = ItemCell(cost, "Material", 130, 16);
    t->cailiaoCountLabel = Text(cost, "MaterialCount", 130, -50, 18, 150);
    Node need = table.Child("4Need").Widget(560, 34);
    t->needLvLabel = Text(need, "NeedLv", 0, 0, 18, 520);
    // The button and the glow hang on the page, not in the table, so laying out the table's
    // sections does not move them.
    t->starUpBtn = Button(page, "ButtonStarUp", 0, -260, 180, "Raise star", eng::ui::Callback(t, &GameUIEquipMake_StarUp::OnClickStarUp)).ref();
    t->effect = page.Child("Effect").Pos(-200, 185).Sprite("glow").Size(140, 140).Active(false).ref();
}

// The index k ties together the captions, the switch below and RightToggleList: 0 strengthen, 1
// wash, 2 runes, 3 star-up. A change of order must be made in all of them, and in the tab index
// callers pass to ButtonOpen.
void BuildRight(Node r, GameUIEquipMake* w) {
    Node right = r.Child("Right").Pos(330, -10);
    right.Child("Back").Sprite("panel_back").Size(600, 600).Pos(0, -20);
    const char* captions[] = {"Strengthen", "Wash", "Runes", "Star-up"};
    Node strip = right.Child("Grid").Pos(-210, 260);
    for (int k = 0; k < 4; ++k) {
        Node t = strip.Child(std::to_string(k)).Pos(140.0f * static_cast<float>(k), 0).Sprite("tab").Size(134, 56).Toggle(ToggleGroup, k == 0);
        t.Child("Label").Label(captions[k], 20).Size(124, 28).Outline();
        t.Child("Focus").Child("effect").Sprite("glow").Size(134, 56).Alpha(0.5f).Active(k == 0);
        auto* toggle = t.Get<eng::ui::Toggle>();
        // The listener holds references instead of raw pointers and does nothing once the window
        // or toggle is gone. It passes the value on as it is, so the window hears of a tab being
        // switched off as well as on.
        toggle->onChange.Add([self = eng::Ref<GameUIEquipMake>(w), toggle = eng::Ref<eng::ui::Toggle>(toggle), k] {
            GameUIEquipMake* win = self.Get();
            if (!win || !toggle) return;
            const bool on = toggle->value();
            switch (k) {
            case 0: win->ButtonRightToggle0(on); break;
            case 1: win->ButtonRightToggle1(on); break;
            case 2: win->ButtonRightToggle2(on); break;
            default: win->ButtonRightToggle3(on);
            }
        });
        if (k == 3) RedMark(t, 60, 22);
        w->RightToggleList[static_cast<size_t>(k)] = eng::Ref<eng::ui::Toggle>(toggle);
    }
    // Every panel is made shown so that its cells wake; the frame shows one at its first opening.
    BuildStrength(right.Child("Strength").Pos(0, -40), w);
    equipmake::BuildWash(right.Child("Wash").Pos(0, -40), w);
    equipmake::BuildRunes(right.Child("Runes").Pos(0, -40), w);
    BuildStarUp(right.Child("StarUp").Pos(0, -40), w);
}

} // namespace

// The window component must exist before the three builders run, because they write into its
// fields and bind their listeners to it.
void GameUIEquipMake::Build(eng::GameObject& root) {
    Node r(&root);
    // The root is off while the tree is put together and is switched on as the last step, so the
    // components wake with their references already set. Switching it on earlier would wake them
    // half wired.
    r.Active(false);
    r.Panel(50).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    r.Child("Back").Sprite("panel_back").Size(1280, 720).Touchable();
    auto* w = r.Add<GameUIEquipMake>();
    BuildTitle(r, w);
    BuildLeft(r, w);
    BuildRight(r, w);
    Button(r, "ButtonHelp", 520, 325, 60, "?", eng::ui::Callback(w, &GameUIEquipMake::ButtonHelp));
    Button(r, "ButtonClose", 600, 325, 64, "X", eng::ui::Callback(w, &GameUIEquipMake::ButtonClose));
    r.Active(true);
}

// Each name is registered only if it is absent, so calling this again changes nothing. The cell
// templates go in before the panel that needs them.
void GameUIEquipMake::RegisterTemplate() {
    if (!eng::Templates::Has(HeadCellTemplate)) eng::Templates::Register(HeadCellTemplate, &BuildHeadCell);
    if (!eng::Templates::Has(AttrRowTemplate)) eng::Templates::Register(AttrRowTemplate, &BuildAttrRow);
    if (!eng::Templates::Has(DescLineTemplate)) eng::Templates::Register(DescLineTemplate, &BuildDescLine);
    equipmake::RegisterTabTemplates();
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIEquipMake::Build);
}

} // namespace Devozaz
