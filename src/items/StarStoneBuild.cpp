// The star-stone window's layout: the two backgrounds, the left tabs, the heroes, the
// constellation view, the synthesis panel with its tips and level chooser, the kind tabs over the
// gem list, and the cell templates of a gem and a hero.
#include "src/items/StarStone.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "src/app/ScrollHelpers.h"
#include "src/heroes/HeroCells.h"
#include "src/items/StarMake.h"
#include "src/items/StarView.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;

// Toggles with the same group number turn each other off, so the two rows need different numbers
// to keep one choice each.
constexpr int LeftGroup = 71, RightGroup = 72;

// Small texts go without an outline, which would take more of their strokes than the ink does.
eng::Ref<eng::ui::Label> Caption(Node parent, const char* name, float x, float y, int size, int width, int lines = 1) {
    // The box height allows 8 units of spacing per line: size 20 on one line gives 28, size 16 on
    // two lines gives 48. The text starts empty, and the returned label lets the caller or the
    // owning component fill it.
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Size(width, (size + 8) * lines).Depth(4);
    if (size >= 20) n.Outline();
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// Builds a button 52 high with its own look for the disabled state. The node is returned so that a
// caller can change it further or take its Button, as BuildStarMake does for makeBtn.
Node Press(Node parent, const char* name, float x, float y, int width, const char* text, eng::ui::Callback click) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 52).Button(std::move(click)).Depth(3);
    b.Get<eng::ui::Button>()->disabledSprite = "btn_back";
    b.Child("Label").Label(text, 20).Outline().Depth(4);
    return b;
}

// The action is a template parameter and is copied into the toggle's callback, so a caller may
// pass a temporary lambda.
template <class F>
eng::Ref<eng::ui::Toggle> Tab(Node parent, const std::string& name, float x, float y, int w, const char* text, int group, F onOn) {
    Node t = parent.Child(name);
    t.Pos(x, y).Sprite("tab").Size(w, 50).Toggle(group, false);
    t.Child("Label").Label(text, 18).Outline().Depth(2);
    auto* toggle = t.Get<eng::ui::Toggle>();
    // Only the tab turned on acts; the one turned off by the same tap does not.
    toggle->onChange.Add(eng::ui::Callback([toggle = eng::Ref<eng::ui::Toggle>(toggle), onOn] {
        if (toggle && toggle->value()) onOn();
    }));
    return eng::Ref<eng::ui::Toggle>(toggle);
}

// Lays out one row of the gem list. The icon has no sprite and the labels no text until
// StarItemView::Fill gets a gem. At 96 high, a row leaves 4 units free in the list's grid step of
// 100.
void BuildGemCell(eng::GameObject& o) {
    Node r(&o);
    r.Widget(360, 96).Touchable();
    auto* cell = r.Add<StarItemView>();
    r.Button(eng::ui::Callback(cell, &StarItemView::onClickHandle));
    Node icon = r.Child("icon");
    icon.Pos(-130, 0).Sprite("").Size(72, 72).Depth(2);
    cell->icon = eng::Ref<eng::ui::Sprite>(icon.Get<eng::ui::Sprite>());
    cell->namelabel = Caption(r, "name", 10, 26, 20, 200);
    cell->attrLabel = Caption(r, "attr", 10, -14, 16, 200, 2);
    cell->numLabel = Caption(r, "num", 140, -30, 18, 60);
    // The selection frame lies at depth 5, over the icon at 2 and the labels at 4, and starts
    // hidden.
    cell->select = r.Child("select").Sprite("cell_focus").Size(364, 96).Depth(5).Active(false).ref();
}

// One template serves both the chosen hero's cell and the cells of the grid, so a change here
// shows in both places.
void BuildHeroCell(eng::GameObject& o) {
    Node r(&o);
    r.Widget(90, 90).Touchable();
    auto* cell = r.Add<HeroIcon>();
    r.Button(eng::ui::Callback(cell, &HeroIcon::onClickHandle));
    Node quality = r.Child("quitly");
    quality.Sprite("quality").Size(90, 90).Depth(3);
    cell->quitly = eng::Ref<eng::ui::Sprite>(quality.Get<eng::ui::Sprite>());
    Node icon = r.Child("icon");
    icon.Sprite("head").Size(80, 80).Depth(2);
    cell->icon = eng::Ref<eng::ui::Sprite>(icon.Get<eng::ui::Sprite>());
    cell->level = Caption(r, "level", 24, -30, 16, 40);
    Node job = r.Child("job");
    job.Pos(-30, 30).Sprite("").Size(26, 26).Depth(4);
    cell->job = eng::Ref<eng::ui::Sprite>(job.Get<eng::ui::Sprite>());
    Node stars = r.Child("star");
    stars.Pos(-30, -34).Grid(12, 12, 6);
    // Six stars, named "0" to "5", fill the single row of the six-column grid: 6 x 12 = 72 units
    // wide in a 90 wide cell. The cell keeps only their parent.
    for (int i = 0; i < 6; ++i) stars.Child(std::to_string(i)).Sprite("xingxing").Size(12, 12).Depth(5);
    cell->star = stars.ref();
    cell->Select = r.Child("Select").Sprite("hero_focus").Size(96, 96).Depth(6).Active(false).ref();
}

// Needs the slot template to be registered already, since it makes a copy while building. Without
// that copy the view is still built, only lacking "item0".
void BuildStarView(Node parent, StarStone& w) {
    Node v = parent.Child("StarView");
    v.Pos(-90, 10);
    auto* view = v.Add<StarView>();
    Node bg = v.Child("starBg");
    bg.Texture(620, 520);
    // A fade from 0 to 1 over half a second. It is switched off here so that it does not play
    // while the window is being built, and has to be enabled to run.
    auto* fade = bg.Add<eng::ui::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.5f;
    fade->SetEnabled(false);
    view->starBg = eng::Ref<eng::ui::Texture>(bg.Get<eng::ui::Texture>());
    view->TitleLabel = Caption(v, "TitleLabel", 0, 240, 24, 300);
    // The slot template stays hidden; the slots are made under "con".
    eng::Ref<eng::GameObject> item0 = eng::Templates::Instantiate(StarStoneManager::SlotTemplate, v.ref());
    if (item0) {
        item0->SetName("item0");
        item0->SetActive(false);
    }
    v.Child("con").Pos(0, 20);
    Node attrs = v.Child("attrs");
    attrs.Pos(0, -220).Sprite("name_back").Size(560, 70);
    view->attrTip = Caption(attrs, "attrTip", 0, 0, 16, 540, 3);
    w.starView = eng::Ref<StarView>(view);
}

// Place 0 on the left is the normal result and place 1 on the right the variation. Icon and
// question mark both start hidden, so an unfilled slot shows just its frame.
void BuildResults(Node panel, StarMake& m) {
    const char* names[2] = {"StoneFeiBianYi", "StoneBianYi"};
    const float xs[2] = {-120, 120};
    for (int k = 0; k < 2; ++k) {
        Node s = panel.Child(names[k]);
        s.Pos(xs[k], 60).Widget(100, 100).Touchable();
        s.Child("Frame").Sprite("slot").Size(100, 100);
        auto* slot = s.Add<StoneItem>();
        Node icon = s.Child("Icon");
        icon.Sprite("").Size(80, 80).Depth(3).Active(false);
        slot->icon = eng::Ref<eng::ui::Sprite>(icon.Get<eng::ui::Sprite>());
        slot->WenHao = s.Child("WenHao").Label("?", 40).Outline().Depth(4).Active(false).ref();
        Caption(s, "Caption", 0, -68, 18, 160)->SetText(k == 0 ? "Normal" : "Variation");
        (k == 0 ? m.StoneFeiBianYi : m.StoneBianYi) = eng::Ref<StoneItem>(slot);
    }
}

// Three slots, 150 apart: -150, 0 and 150. Their order in makeItems is their order on screen.
void BuildMakeSlots(Node panel, StarMake& m) {
    Node btns = panel.Child("btns");
    btns.Pos(0, -90);
    m.btns = btns.ref();
    eng::Ref<StarMake> owner(&m);
    for (int i = 0; i < 3; ++i) {
        Node s = btns.Child(std::to_string(i));
        s.Pos(-150.0f + 150.0f * static_cast<float>(i), 0).Widget(96, 96).Touchable();
        s.Child("Frame").Sprite("slot").Size(96, 96);
        auto* slot = s.Add<MakeItem>();
        Node icon = s.Child("icon");
        icon.Sprite("").Size(76, 76).Depth(3).Active(false);
        slot->icon = eng::Ref<eng::ui::Sprite>(icon.Get<eng::ui::Sprite>());
        slot->add = s.Child("Sprite").Sprite("icon_add").Size(40, 40).Depth(2).ref();
        // The slot handles the tap first and the panel is told afterwards, so onDelClickHandle
        // runs on the slot's new state. Both references are tested, as either object may be gone
        // by then.
        s.Button(eng::ui::Callback([slot = eng::Ref<MakeItem>(slot), owner] {
            if (slot) slot->onClickHandle();
            if (owner) owner->onDelClickHandle();
        }));
        m.makeItems.emplace_back(slot);
    }
    // iconList is gathered from the children of btns, which are just the slots made above, so it
    // refers to the same slots as makeItems. Another MakeItem placed under btns would join
    // iconList alone.
    for (int i = 0; i < btns.go()->ChildCount(); ++i)
        if (auto* slot = btns.go()->GetChild(i)->GetComponent<MakeItem>()) m.iconList.emplace_back(slot);
}

// The chooser starts hidden. Its depth of 20 puts it over the rest of the synthesis panel, whose
// highest other picture, fastEffect, is at 15, but under LockPanel at 30.
void BuildSetPanel(Node panel, StarMake& m) {
    Press(panel, "SetBtn", 180, -262, 150, "Target", eng::ui::Callback(&m, &StarMake::OpenSetPanel));
    m.setLabel = Caption(panel, "setLabel", 60, -262, 20, 80);
    Node set = panel.Child("setPanel");
    set.Pos(0, 0).Sprite("popup_back").Size(420, 300).Depth(20).Touchable().Active(false);
    m.setPanel = set.ref();
    Node grid = set.Child("Grid");
    grid.Pos(-130, 90).Grid(130, 60, 3);
    // Nine cells in three columns make three rows. Their labels are left blank here, and the names
    // "0" to "8" give each cell's place.
    for (int i = 0; i < 9; ++i) {
        Node cell = grid.Child(std::to_string(i));
        cell.Sprite("btn").Size(120, 50).Depth(21);
        eng::GameObject* o = cell.go();
        // ChangeSet takes nothing but an object, so each cell hands over its own node to show
        // which one was tapped.
        cell.Button(eng::ui::Callback([o, owner = eng::Ref<StarMake>(&m)] {
            if (owner) owner->ChangeSet(o);
        }));
        cell.Child("Label").Label("", 16).Size(116, 44).Depth(22);
    }
    Press(set, "Close", 0, -120, 140, "OK", eng::ui::Callback(&m, &StarMake::CloseSetPanel)).Depth(21);
}

// Builds the panel and links its parts to the StarMake fields. Buttons that nothing refers to
// later, such as "autoBtn", are not stored.
void BuildStarMake(Node parent, StarStone& w) {
    Node p = parent.Child("StarMake");
    p.Pos(-90, 0).Widget(560, 580);
    auto* m = p.Add<StarMake>();
    p.Child("Back").Sprite("panel_back").Size(560, 580);
    BuildResults(p, *m);
    BuildMakeSlots(p, *m);
    // The three glows are children of one node; only that parent is stored here, not the glows
    // themselves.
    Node src = p.Child("Effect_ui_xingshi03");
    for (const char* e : {"Effect_ui_xingshi", "Effect_ui_01", "Effect_ui_02"}) src.Child(e).Sprite("glow").Size(160, 160).Depth(6);
    m->Effect_ui_xingshi03 = src.ref();
    Caption(p, "TopCaption", -150, 190, 18, 200)->SetText("Variation chance");
    m->top_percentLabel = Caption(p, "top_percentLabel", -150, 160, 22, 120);
    Caption(p, "BottomCaption", 150, 190, 18, 200)->SetText("Normal chance");
    m->bottom_percentLabel = Caption(p, "bottom_percentLabel", 150, 160, 22, 120);
    Node check = p.Child("check");
    // Group 0 keeps this box apart from the tab groups 71 and 72, so ticking it leaves the tabs
    // alone.
    check.Pos(-200, -150).Sprite("main_check").Size(40, 40).Toggle(0, false);
    m->check = eng::Ref<eng::ui::Toggle>(check.Get<eng::ui::Toggle>());
    // Added directly and not through Tab, because CheckLuckStone has to run when the box is
    // cleared as well as when it is ticked.
    m->check->onChange.Add(eng::ui::Callback(m, &StarMake::CheckLuckStone));
    Caption(p, "CheckCaption", -90, -150, 18, 140)->SetText("Luck stones");
    m->stoneCountLabel = Caption(p, "stoneCountLabel", 20, -150, 18, 60);
    m->bianyiCountLabel = Caption(p, "bianyiCountLabel", 110, -150, 18, 100);
    Node make = Press(p, "makeBtn", -180, -210, 150, "Fuse", eng::ui::Callback(m, &StarMake::onMakeHandle));
    m->makeBtn = eng::Ref<eng::ui::Button>(make.Get<eng::ui::Button>());
    Press(p, "autoBtn", 0, -210, 150, "Auto fill", eng::ui::Callback(m, &StarMake::onAutoHandle));
    Press(p, "fastBtn", 180, -210, 150, "Fuse all", eng::ui::Callback(m, &StarMake::FastMake));
    BuildSetPanel(p, *m);
    m->fastEffect = p.Child("fastEffect").Sprite("fx_work").Size(300, 300).Depth(15).Active(false).ref();
    // A touchable sheet as large as the panel, 560 by 580. At depth 30 it lies over the buttons
    // and the level chooser, so while it is active it takes their taps. It starts inactive.
    m->LockPanel = p.Child("LockPanel").Widget(560, 580, 30).Touchable().Active(false).ref();
    w.starMake = eng::Ref<StarMake>(m);
}

// Needs w.starMake, because the tip buttons are placed under the synthesis panel. The full-screen
// mask at depth 40 lies below the tips at 41, so a tap beside a tip lands on the mask and hides
// the tips.
void BuildTips(Node r, StarStone& w) {
    Node mask = r.Child("MaskContainer");
    mask.Widget(1280, 720, 40).Touchable().Button(eng::ui::Callback(&w, &StarStone::onMaskHandle)).Active(false);
    w.MaskContainer = mask.ref();
    // Window positions, while the tip buttons are placed relative to the synthesis panel at x =
    // -90. Button 0 at 170 is thus at 80 in the window and button 1 at -70 is at -160, each in
    // line with its own tip.
    const float xs[2] = {80, -160};
    for (int k = 0; k < 2; ++k) {
        Node t = r.Child("tip" + std::to_string(k));
        t.Pos(xs[k], 150).Sprite("popup_back").Size(300, 200).Depth(41).Active(false);
        t.Add<StoneTip>();
        // StoneTip keeps no references to these children, and its Set takes a child's name, so the
        // names here and in StoneTip have to agree.
        t.Child("Icon").Pos(-100, 50).Sprite("").Size(64, 64).Depth(42);
        Caption(t, "NameLabel", 40, 60, 20, 180);
        Caption(t, "XiangqianLabel", 40, 25, 18, 180);
        Caption(t, "AttrLabel", 0, -50, 18, 280, 3);
        (k == 0 ? w.tip0 : w.tip1) = t.ref();
        // The tip buttons mark the synthesis panel's two results.
        Node panel(w.starMake->gameObject());
        (k == 0 ? w.tipsbtn0 : w.tipsbtn1) = panel.Child("tipsbtn" + std::to_string(k)).Pos(k == 0 ? 170 : -70, 100).Sprite("btn_info").Size(30, 30).Depth(5).ref();
    }
}

// Builds the kind tabs and the scrolling gem list under them. The list starts without rows;
// updateRightList makes them as gems need them.
void BuildRight(Node r, StarStone& w) {
    Node right = r.Child("Right");
    right.Pos(420, 0);
    // The order is binding: OnRightTab turns a tab's place into a StoneType, so moving a name here
    // without the enum would filter by the wrong kind.
    const char* kinds[5] = {"All", "Red", "Green", "Blue", "Purple"};
    // The tabs stand at -150, -75, 0, 75 and 150; at 72 wide they leave 3 units between
    // neighbours.
    for (int i = 0; i < 5; ++i)
        w.rightCheckList.push_back(Tab(right, "Tab" + std::to_string(i), -150.0f + 75.0f * static_cast<float>(i), 270, 72, kinds[i],
                                       RightGroup, [&w] { w.OnRightTab(); }));
    Node scroll = right.Child("Scroll");
    // The clip is 520 high around the centre, so its top edge is at 260. A first row centred on
    // the grid's origin at 210 ends at 210 + 48 = 258, just inside it.
    scroll.Pos(0, -30).Panel(31).Clip({0, 0}, {380, 520}).Widget(380, 520);
    auto* view = scroll.Add<eng::ui::ScrollView>();
    w.stoneScrollView = eng::Ref<eng::ui::ScrollView>(view);
    Node grid = scroll.Child("Grid");
    grid.Pos(0, 210).Grid(360, 100, 1);
    w.stoneGrid = grid.ref();
    // The list's own bar comes with the auto-hide, which keeps only the cells near the view on.
    auto* hide = scroll.Add<ScrollAutoHide>();
    w.autoHide = eng::Ref<ScrollAutoHide>(hide);
    // A copy of the gem cell stands beside the scroll area, switched off so that it is not drawn
    // as a stray row.
    eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(StarStone::CellTemplate, right.ref());
    if (cell) {
        cell->SetName(StarStone::CellTemplate);
        cell->SetActive(false);
    }
    w.starItem = cell;
}

// UpdateView compares the tab's place with TAB_INLAY, so the inlay tab has to be pushed at that
// place. Both tabs call the same method, which looks up the active one itself.
void BuildLeft(Node r, StarStone& w) {
    Node left = r.Child("Left");
    left.Pos(-580, 0);
    w.leftCheckList.push_back(Tab(left, "Tab0", 0, 200, 100, "Inlay", LeftGroup, [&w] { w.OnTabsChange(); }));
    w.leftCheckList.push_back(Tab(left, "Tab1", 0, 130, 100, "Fuse", LeftGroup, [&w] { w.OnTabsChange(); }));
    Node heroes = r.Child("Heroes");
    heroes.Pos(-470, 0);
    // This cell lies outside the grid, above it at y = 250, so refilling the grid leaves it in
    // place. If the template cannot be made, MyHero stays empty.
    eng::Ref<eng::GameObject> mine = eng::Templates::Instantiate(StarStone::HeroTemplate, heroes.ref());
    if (mine) {
        mine->SetName("MyHero");
        mine->transform().SetLocalPosition({0, 250, 0});
        w.MyHero = eng::Ref<HeroIcon>(mine->GetComponent<HeroIcon>());
    }
    Node grid = heroes.Child("Grid");
    grid.Pos(0, 150).Grid(100, 100, 1);
    w.heroGrid = grid.ref();
    // The hidden cell is the pattern that UpdateHeroList passes to FillGrid for the other heroes.
    eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(StarStone::HeroTemplate, heroes.ref());
    if (cell) cell->SetActive(false);
    w.heroIcon = cell;
}

} // namespace

// Puts the whole window together under root. BuildTips must come after BuildStarMake, whose panel
// it adds buttons to; the tips also have to reach over everything built before them.
void StarStone::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(30).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    r.Child("Back").Sprite("box_back").Size(1280, 720);
    auto* w = r.Add<StarStone>();
    // Both textures are empty frames at this point; ButtonOpen loads the picture into them, so
    // building the window does not load it.
    for (const char* name : {"back", "back2"}) {
        Node t = r.Child(name);
        t.Texture(1280, 720);
        (std::string(name) == "back" ? w->back : w->back2) = eng::Ref<eng::ui::Texture>(t.Get<eng::ui::Texture>());
    }
    BuildLeft(r, *w);
    BuildStarView(r, *w);
    BuildStarMake(r, *w);
    BuildRight(r, *w);
    r.Child("LuckIcon").Pos(300, 330).Sprite("item200003").Size(34, 34);
    w->starMoneyLabel = Caption(r, "starMoneyLabel", 360, 330, 20, 80);
    Press(r, "HelpBtn", 480, 330, 60, "?", eng::ui::Callback(w, &StarStone::onHelpClick));
    // The button looks the window up when it is tapped and does nothing if there is none.
    Press(r, "ButtonClose", 590, 330, 64, "X", eng::ui::Callback([] {
              if (StarStone* s = StarStone::instance()) s->ButtonClose();
          }));
    BuildTips(r, *w);
    root.SetActive(true);
}

// Each name is registered only if it is not yet taken, so repeated calls do no harm. The slot, gem
// and hero templates must be known before the window is instantiated, because Build makes copies
// of them.
void StarStone::RegisterTemplate() {
    StarStoneManager::RegisterTemplate();
    if (!eng::Templates::Has(CellTemplate)) eng::Templates::Register(CellTemplate, &BuildGemCell);
    if (!eng::Templates::Has(HeroTemplate)) eng::Templates::Register(HeroTemplate, &BuildHeroCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &StarStone::Build);
}

} // namespace Devozaz
