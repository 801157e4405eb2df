// The relic window's template: the backdrop, energy and diamonds, the badge and contract grids
// (their first cell the template), the relic picture with six fragment slots, name and
// attributes, the buttons under "Function", the protection's price and countdown blocks, and the
// plunder view "Fight" and record view "FightRecord" with their row templates.
#include "src/arena/HolyPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/arena/ArenaBuild.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;
using arena_build::LabelAt;
using arena_build::TextButton;

// The cell and row templates are known by name alone: RegisterTemplate pairs each name with its
// builder, and Build instantiates them by it. HolyPanelFight.cpp repeats the two row names to make
// further rows, so a rename has to be done in both places.
constexpr const char* RelicCellTemplate = "HolyRelicCell";
constexpr const char* RivalRowTemplate = "HolyRivalRow";
constexpr const char* RecordRowTemplate = "HolyRecordRow";

// The child has to stay named "Star" directly under its head: the plunder view looks it up as
// "Star" in a slot, the record view as "Player/Star".
void Stars(B parent) { parent.Child("Star").Pos(0, -36).Add<One_Star>(); }

// The builder gets only the bare object, not the window, so the click goes through instance() and
// does nothing when there is no window.
void BuildRelicCell(eng::GameObject& object) {
    B cell(&object);
    cell.Widget(90, 90).Touchable().Button(eng::ui::Callback([] {
        if (HolyPanel* w = HolyPanel::instance()) w->ClickOne();
    }));
    arena_build::ItemCell(cell);
    // Depth 40 keeps the dot above the dark mask at depth 30, so it stays visible on a darkened
    // cell. Both start hidden.
    cell.Child("Red").Pos(34, 34).Sprite("red_dot").Size(18, 18).Depth(40).Active(false);
    cell.Child("Black").Sprite("mask_black").Size(86, 86).Depth(30).Color(eng::Color{0, 0, 0, 0.5f}).Active(false);
}

void BuildRivalRow(eng::GameObject& object) {
    B row(&object);
    row.Sprite("box_back").Size(760, 110);
    LabelAt(row, "Name", -300, 30, "", 20, 160);
    LabelAt(row, "Lv", -300, 0, "", 18, 120);
    LabelAt(row, "Pow", -300, -30, "", 18, 140);
    // Both arrows share one place; FillRival shows at most one of them, by the sign of the rival's
    // id.
    row.Child("Low").Pos(-370, 30).Sprite("jiantou_hongxia").Size(24, 24).Active(false);
    row.Child("High").Pos(-370, 30).Sprite("jiantou_lvshang").Size(24, 24).Active(false);
    // The slots are named "0" to "5" and lie 70 apart, from x = -180 to x = 170. FillRival finds
    // them by these names, keeps "0" for the rival's avatar, and counts on HeadSlots being the
    // same six.
    for (int i = 0; i < 6; ++i) {
        B slot = row.Child(std::to_string(i));
        arena_build::HeadCell(slot.Pos(-180.0f + 70.0f * static_cast<float>(i), 0).Scale(0.6f));
        Stars(slot);
    }
    // Both buttons have to be direct children of the row: StartFight takes the pressed button's
    // parent as the row and reads the rival's id from its name.
    TextButton(row, "Fight", 250, 27, "Plunder", [] {
        if (HolyPanel* w = HolyPanel::instance()) w->Fight();
    }, 120);
    TextButton(row, "AutoFight", 250, -27, "Auto x3", [] {
        if (HolyPanel* w = HolyPanel::instance()) w->AutoFight();
    }, 120);
}

void BuildRecordRow(eng::GameObject& object) {
    B row(&object);
    row.Sprite("box_back").Size(760, 100);
    B player = row.Child("Player");
    arena_build::HeadCell(player.Pos(-320, 0).Scale(0.7f));
    Stars(player);
    LabelAt(row, "Name", -180, 20, "", 20, 180);
    LabelAt(row, "Time", -180, -20, "", 16, 180);
    LabelAt(row, "About", 120, 0, "", 18, 360);
    row.Child("Win").Pos(330, 0).Sprite("jingjichang_shengli").Size(48, 34).Active(false);
    row.Child("Fail").Pos(330, 0).Sprite("jingjichang_shibai").Size(48, 34).Active(false);
}

// Puts one relic cell into the new grid and hands the grid back through field. RelicCellTemplate
// has to be registered by then.
B Grid(B parent, const char* name, float x, eng::Ref<eng::GameObject>& field) {
    B grid = parent.Child(name);
    grid.Pos(x, 150).Grid(104, 104, 2);
    eng::Templates::Instantiate(RelicCellTemplate, grid.ref());
    field = grid.ref();
    return grid;
}

// Builds the main view and fills the window's references on the way. The button callbacks hold the
// plain window pointer, which fits because the buttons are built under the window's own object.
void BuildMain(B r, HolyPanel& w) {
    HolyPanel* t = &w;
    r.Child("HZTitle").Pos(-500, 230).Label("Badges", 22).Size(160, 30).Outline();
    Grid(r, "HZ", -550, w.gridHZ);
    r.Child("QYTitle").Pos(500, 230).Label("Contracts", 22).Size(160, 30).Outline();
    Grid(r, "QY", 450, w.gridQY);
    w.focus = r.Child("Focus").Sprite("focus_frame").Size(96, 96).Depth(5).Active(false).ref();
    B picture = r.Child("Picture");
    picture.Pos(0, 30);
    w.holyName = LabelAt(picture, "Name", 0, 230, "", 26, 320);
    picture.Child("Attr").Pos(0, 0).Label("", 18).Size(200, 60).Outline();
    // The label is fetched back by its child name, because the builder chain above yields a node
    // and not the label that the field needs.
    w.holyAttr = eng::Ref<eng::ui::Label>(picture.ref()->FindChild("Attr")->GetComponent<eng::ui::Label>());
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees on an ellipse, with sine for x and cosine for y, so slot 0 sits at
        // (0, 140), slot 1 at about (147, 70) and slot 3 at (0, -140).
        const float angle = 3.14159265f / 3.0f * static_cast<float>(i);
        B slot = picture.Child("Part" + std::to_string(i));
        One_Item* item = arena_build::ItemCell(slot.Pos(170.0f * std::sin(angle), 140.0f * std::cos(angle)));
        slot.Child("Black").Sprite("mask_black").Size(86, 86).Depth(30).Color(eng::Color{0, 0, 0, 0.5f}).Active(false);
        LabelAt(slot, "Num", 0, -62, "", 18, 60);
        slot.Child("Effect").Sprite("glow").Size(100, 100).Depth(35).Active(false);
        slot.Active(false);
        // Appended in loop order, so allPart[i] is the item of "Part" + i. The slots themselves
        // start hidden.
        w.allPart.emplace_back(item);
    }
    w.combinEffect = picture.Child("Effect").Sprite("glow").Size(240, 240).Active(false).ref();
    B f = r.Child("Function");
    f.Pos(120, -300);
    w.combinButton = TextButton(f, "Combin", -200, 0, "Combine", [t] { t->Combin(); }, 130).Active(false).ref();
    w.fightButton = TextButton(f, "Fight", -60, 0, "Plunder", [t] { t->OpenFight(); }, 130).ref();
    B record = TextButton(f, "Record", 80, 0, "Records", [t] { t->OpenRecord(); }, 130);
    record.Child("Red").Pos(56, 20).Sprite("red_dot").Size(18, 18).Active(false);
    TextButton(f, "Equip", 220, 0, "Workshop", [t] { t->OpenEquip(); }, 130);
    TextButton(f, "Compose", 360, 0, "Combine shop", [t] { t->OpenCompose(); }, 150);
    B protect = r.Child("Protect");
    protect.Pos(-430, -230);
    w.protectLabel = LabelAt(protect, "State", 0, 72, "", 20, 240);
    w.about = LabelAt(protect, "About", 0, 44, "", 16, 340);
    B costBlock = protect.Child("Cost");
    w.cost = LabelAt(costBlock, "Value", -40, 0, "", 20, 80);
    TextButton(costBlock, "Button", 60, 0, "Protect", [t] { t->Protect(); }, 110);
    w.costTF = costBlock.ref();
    B timeBlock = protect.Child("Time");
    LabelAt(timeBlock, "Label", 0, 0, "", 22, 160);
    // The price and countdown blocks lie on the same spot, so only one should be active; the
    // window starts with the price.
    timeBlock.Active(false);
    w.timeTF = timeBlock.ref();
}

// Shared frame of the two overlay views. The close method comes as a member pointer and is
// captured by value, so each view's X calls its own. A view starts hidden and is shown once its
// reply has been read.
B View(B r, const char* name, const char* title, HolyPanel& w, eng::Ref<eng::GameObject>& grid, void (HolyPanel::*close)()) {
    HolyPanel* t = &w;
    B view = r.Child(name);
    view.Panel(30).Widget(1280, 720).Touchable();
    view.Child("Back").Sprite("popup_back").Size(820, 600);
    view.Child("Title").Pos(0, 260).Label(title, 26).Size(300, 36).Outline();
    TextButton(view, "Close", 370, 260, "X", [t, close] { (t->*close)(); }, 60);
    B g = view.Child("Grid");
    g.Pos(0, 170).Grid(780, 116, 1);
    grid = g.ref();
    view.Active(false);
    return view;
}

} // namespace

void HolyPanel::Build(eng::GameObject& object) {
    // The object is off while it is filled and is switched on and off once at the end, so its
    // first activation finds all references set and the window is left closed.
    object.SetActive(false);
    B r(&object);
    r.Panel(24).Widget(1280, 720).Touchable();
    auto* w = r.Add<HolyPanel>();
    auto* fade = r.Child("Texture").Texture(1280, 720).Add<eng::ui::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.3f;
    // Left disabled, so the fade does not start by itself during the brief activation at the end
    // of Build.
    fade->SetEnabled(false);
    r.Child("Title").Pos(0, 320).Label("Holy Relics", 30).Size(400, 40).Outline();
    TextButton(r, "ButtonExit", 590, 320, "X", [w] { w->ButtonExit(); }, 60);
    w->energyLabel = LabelAt(r, "Energy", 250, 320, "", 20, 140);
    w->moneyLabel = LabelAt(r, "Money", 400, 320, "", 20, 140);
    BuildMain(r, *w);
    View(r, "Fight", "Plunder", *w, w->fighterGrid, &HolyPanel::CloseFight);
    eng::Templates::Instantiate(RivalRowTemplate, w->fighterGrid);
    View(r, "FightRecord", "Records", *w, w->recordGrid, &HolyPanel::CloseRecord);
    eng::Templates::Instantiate(RecordRowTemplate, w->recordGrid);
    // The first row of either grid is only a blank sample; it stays hidden until Rows switches it
    // on for real data.
    for (eng::GameObject* grid : {w->fighterGrid.Get(), w->recordGrid.Get()})
        if (grid && grid->ChildCount() > 0) grid->GetChild(0)->SetActive(false);
    object.SetActive(true);
    object.SetActive(false);
}

void HolyPanel::RegisterTemplate() {
    // The window's own name is registered last, so finding it means that the three smaller
    // templates are there too, and a second call changes nothing.
    if (eng::Templates::Has(TemplateName)) return;
    eng::Templates::Register(RelicCellTemplate, &BuildRelicCell);
    eng::Templates::Register(RivalRowTemplate, &BuildRivalRow);
    eng::Templates::Register(RecordRowTemplate, &BuildRecordRow);
    eng::Templates::Register(TemplateName, &HolyPanel::Build);
}

} // namespace Devozaz
