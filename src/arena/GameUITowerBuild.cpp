// The tower's template: the floors' scroll view with its hidden cell, the climbing and sweeping
// panes, the sweep's reward list with its hidden row, and the top-ten pane with its hidden row.
#include "src/arena/GameUITower.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/arena/ArenaBuild.h"
#include "src/app/DevozazToolsUi.h"
#include "src/main/cells/One_Head.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;

// Shared by RegisterTemplate and Hidden. A name that differs between the two would leave Hidden
// with nothing to instantiate.
constexpr const char* FloorTemplate = "One_Tower3d";
constexpr const char* SweepRowTemplate = "One_Tower";
constexpr const char* TopRowTemplate = "One_TowerTopTen";

using arena_build::LabelAt;

using arena_build::TextButton;

// Makes the inactive copy that serves as the pattern for a list's cells. T has to be the component
// that the template's builder puts on its root object. If the template cannot be instantiated the
// result is an empty Ref, which users must test, as RefreshList does.
template <class T>
eng::Ref<T> Hidden(B parent, const char* tmpl) {
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(tmpl, parent.ref());
    if (!copy) return {};
    copy->SetActive(false);
    return eng::Ref<T>(copy->GetComponent<T>());
}

void BuildFloor(eng::GameObject& object) {
    B cell(&object);
    // At 396 high against a FloorHeight of 406, stacked floors have 10 units between them.
    cell.Sprite("box_back").Size(460, 396);
    // Added before the children, so its fields and the button callbacks can be bound as each child
    // is made.
    auto* c = cell.Add<One_Tower3d>();
    B title = cell.Child("Title");
    title.Pos(0, 170).Sprite("title_back").Size(220, 40);
    c->title = title.ref();
    c->floorLabel = LabelAt(title, "FloorLabel", 0, 0, "", 24, 200);
    B avata = cell.Child("Avata");
    avata.Pos(60, -40);
    c->avataPostion = avata.ref();
    B box = cell.Child("Box");
    box.Pos(0, -120).Sprite("box_close").Size(80, 70);
    c->box = box.ref();
    c->boxAnimator = eng::Ref<eng::Animator>(box.Add<eng::Animator>());
    B collider = box.Child("BoxCollider");
    // The touch area is 90 by 80 around a box drawn at 80 by 70, so a press just beside the
    // picture still counts.
    collider.Widget(90, 80).Touchable().Button(eng::ui::Callback(c, &One_Tower3d::ButtonBox));
    c->boxCollider = collider.ref();
    B fight = cell.Child("ButtonFight");
    fight.Pos(150, -150).Sprite("btn").Size(130, 52).Button(eng::ui::Callback(c, &One_Tower3d::ButtonFight));
    fight.Child("Label").Label("Fight", 20).Size(120, 36).Outline();
    c->buttonFight = fight.ref();
    B shy = cell.Child("Shy");
    // The same size as the cell's back, so the fog covers the whole floor.
    shy.Sprite("tower_fog").Size(460, 396).Depth(20);
    c->shy = eng::Ref<eng::ui::Widget>(shy.Get<eng::ui::Widget>());
}

void BuildSweepRow(eng::GameObject& object) {
    B row(&object);
    row.Sprite("box_back").Size(420, 110);
    auto* r = row.Add<One_Tower>();
    r->numLabel = LabelAt(row, "NumLabel", -120, 30, "", 22, 160);
    // Starts visible with a fixed text; One_Tower::Init hides it when the reward has an item.
    r->noItemShowLabel = LabelAt(row, "NoItem", 40, 0, "No items", 20, 200);
    B grid = row.Child("Grid");
    // Left empty here. One_Tower::Init adds the item cells at 0.7 scale and then has the grid
    // place them 70 units apart.
    grid.Pos(-60, -15).Grid(70, 70);
    r->grid = grid.ref();
}

void BuildTopRow(eng::GameObject& object) {
    B row(&object);
    row.Sprite("box_back").Size(640, 96);
    auto* r = row.Add<One_TowerTopTen>();
    r->indexLabel = LabelAt(row, "IndexLabel", -280, 0, "", 26, 60);
    // Sits on the same spot as IndexLabel, so the two would overlap if both were shown with
    // content.
    B mark = row.Child("IndexSprite");
    mark.Pos(-280, 0).Sprite("jingjichang_1ST").Size(56, 56);
    r->indexSprite = eng::Ref<eng::ui::Sprite>(mark.Get<eng::ui::Sprite>());
    B head = row.Child("Head");
    head.Pos(-190, 0).Scale(0.8f);
    r->head = eng::Ref<One_Head>(head.Add<One_Head>());
    r->nameLabel = LabelAt(row, "NameLabel", -40, 18, "", 22, 180);
    r->lvLabel = LabelAt(row, "LvLabel", -40, -18, "", 22, 180);
    r->floorLabel = LabelAt(row, "FloorLabel", 120, 0, "", 22, 140);
    B find = row.Child("ButtonFind");
    find.Pos(250, 0).Sprite("btn").Size(100, 48).Button(eng::ui::Callback(r, &One_TowerTopTen::ButtonFind));
    find.Child("Label").Label("Find", 20).Size(90, 36).Outline();
    r->buttonFind = find.ref();
}

void BuildFloors(B body, GameUITower& w) {
    // The clip is 760 high against a window of 720, which puts its edges 20 units beyond the top
    // and bottom.
    B view = body.Child("Floors");
    // The clip reaches past the screen's top and bottom: a floor is either painted or off the screen.
    view.Pos(-330, 0).Panel(25).Clip({0, 0}, {480, 760});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w.towerScroll = eng::Ref<eng::ui::ScrollView>(sv);
    B bar = body.Child("FloorBar");
    bar.Pos(-75, -20).Sprite("bar_back").Size(8, 620);
    auto* scrollBar = bar.Add<eng::ui::ScrollBar>();
    // Set before OnChange is attached below, so this starting value does not reach a window that
    // is still being built.
    scrollBar->SetValue(1, false);
    sv->verticalScrollBar = eng::Ref<eng::ui::ScrollBar>(scrollBar);
    // The callback holds Refs to both the window and the bar and does nothing once either is gone.
    eng::Ref<GameUITower> self(&w);
    eng::Ref<eng::ui::ScrollBar> barRef(scrollBar);
    scrollBar->onChange.Add(eng::ui::Callback([self, barRef] {
        if (self && barRef) self->OnChange(barRef->value());
    }));
    B grid = view.Child("Grid");
    grid.Pos(0, -110);
    w.towerGrid = grid.ref();
    // Placed under the body and not in the scrolled grid, so the pattern cell does not count as
    // one of the floors.
    w.towerOne = Hidden<One_Tower3d>(body, FloorTemplate);
    // A touch area without a picture, centred on the floor view. While active it catches presses
    // meant for the floors; it starts inactive.
    B block = body.Child("DontClick");
    block.Pos(-330, 0).Widget(480, 720, 40).Touchable().Active(false);
    w.towerDontClick = eng::Ref<eng::ui::Widget>(block.Get<eng::ui::Widget>());
}

void BuildPanes(B body, GameUITower& w) {
    // The button callbacks keep a plain pointer, which works because the buttons are children of
    // the window's own object and go with it.
    GameUITower* t = &w;
    B root = body.Child("Root");
    // Both panes stand at the same place, and InitWindow shows one or the other by towerIsAuto.
    root.Pos(300, 0);
    w.root = root.ref();
    LabelAt(root, "PassCaption", -100, 240, "Best floor", 22, 160);
    w.passLabel = LabelAt(root, "PassLabel", 80, 240, "", 24, 120);
    LabelAt(root, "FightCaption", -100, 200, "Power", 22, 160);
    w.fightNumLabel = LabelAt(root, "FightNumLabel", 80, 200, "", 24, 160);
    // An empty holder; RefreshRoot loads the player's model into it and clears it before each new
    // one.
    w.avataPostion = root.Child("Avata").Pos(0, 0).ref();
    TextButton(root, "ButtonReset", -150, -250, "Reset", [t] { t->ButtonReset(); });
    TextButton(root, "ButtonAutoFight", 0, -250, "Sweep", [t] { t->ButtonAutoFight(); });
    TextButton(root, "ButtonTopTen", 150, -250, "Top ten", [t] { t->ButtonTopTen(); });

    B autoPane = body.Child("RootAuto");
    autoPane.Pos(300, 0);
    w.rootAuto = autoPane.ref();
    LabelAt(autoPane, "TimeCaption", -100, 260, "Time left", 22, 160);
    w.haveTimeLabel = LabelAt(autoPane, "HaveTimeLabel", 80, 260, "", 24, 140);
    w.curPassLabel = LabelAt(autoPane, "CurPassLabel", 0, 220, "", 24, 240);
    B list = autoPane.Child("Scroll");
    list.Pos(0, -10).Panel(26).Clip({0, 0}, {440, 380});
    auto* sv = list.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w.scroll = eng::Ref<eng::ui::ScrollView>(sv);
    B table = list.Child("Table");
    table.Pos(-210, 130);
    auto* layout = table.Add<eng::ui::Table>();
    // One column stacks the swept floors from top to bottom in the order RefreshList adds them.
    layout->columns = 1;
    w.table = table.ref();
    // Kept outside the table, so the layout does not give the pattern a place among the real rows.
    // RefreshList clones it into the table.
    w.one = Hidden<One_Tower>(autoPane, SweepRowTemplate);
    // Shares its position with the collect button below. The tick shows one and hides the other,
    // depending on whether the sweep is over.
    w.buttonQuick = TextButton(autoPane, "ButtonQuick", 0, -250, "Finish now", [t] { t->ButtonQuick(); }, 160).ref();
    w.buttonGet = TextButton(autoPane, "ButtonGet", 0, -250, "Collect", [t] { t->ButtonGet(); }, 160).ref();
    autoPane.Active(false);
}

void BuildTopTen(B r, GameUITower& w) {
    GameUITower* t = &w;
    B pane = r.Child("TopTen");
    // Panel 30 lies above the floors' 25 and the sweep list's 26, and the full 1280 by 720 touch
    // area keeps presses from reaching them. The pane's own list needs 31 to lie above it in turn.
    pane.Panel(30).Widget(1280, 720).Touchable();
    pane.Child("Back").Sprite("popup_back").Size(720, 620);
    pane.Child("Title").Pos(0, 270).Label("Top ten", 28).Outline();
    w.whichFloorLabel = LabelAt(pane, "WhichFloorLabel", 0, 230, "", 22, 300);
    TextButton(pane, "ButtonClose", 320, 270, "X", [t] { t->TopClose(); }, 60);
    B view = pane.Child("Scroll");
    view.Pos(0, -40).Panel(31).Clip({0, 0}, {660, 500});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w.topScroll = eng::Ref<eng::ui::ScrollView>(sv);
    B grid = view.Child("Grid");
    // Rows are 96 high on a pitch of 100, which leaves 4 units between them.
    grid.Pos(0, 200).Grid(640, 100, 0, eng::ui::Arrangement::Vertical);
    w.grid = grid.ref();
    w.topOne = Hidden<One_TowerTopTen>(pane, TopRowTemplate);
    pane.Active(false);
}

} // namespace

void GameUITower::Build(eng::GameObject& object) {
    // Switched off while it is built, so that Awake waits for the SetActive(true) at the end, when
    // the references are set.
    object.SetActive(false);
    B r(&object);
    r.Panel(24).Widget(1280, 720).Touchable();
    auto* w = r.Add<GameUITower>();
    // The backdrop fades in each time the window opens.
    auto* fade = r.Child("Texture").Texture(1280, 720).Add<eng::ui::TweenAlpha>();
    // From clear to full in 0.3 seconds. It is disabled so that it does not start by itself;
    // RestartFade plays it, finding the object by the name Texture, which Open also passes to
    // LoadBack.
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.3f;
    fade->SetEnabled(false);
    B body = r.Child("Window");
    body.Child("Title").Pos(0, 320).Label("Trial Tower", 30).Size(400, 40).Outline();
    // Bound to Close and not ButtonClose, so that leaving a window reopened in a battle ends that
    // battle.
    TextButton(body, "ButtonClose", 590, 320, "X", [w] { w->Close(); }, 60);
    w->haveCountLabel = LabelAt(body, "HaveCountLabel", 300, 290, "", 22, 300);
    BuildFloors(body, *w);
    BuildPanes(body, *w);
    // Attached to the window's root beside the body, so the top ten does not depend on the body's
    // layout.
    BuildTopTen(r, *w);
    // Awake (the instance and its registration), then hidden until opened.
    object.SetActive(true);
    object.SetActive(false);
}

void GameUITower::RegisterTemplate() {
    // Repeated calls do nothing, because the window's own template is registered last and stands
    // for all four.
    if (eng::Templates::Has(TemplateName)) return;
    // Build instantiates the three cell templates through Hidden, so they must be registered
    // before a window is made.
    eng::Templates::Register(FloorTemplate, &BuildFloor);
    eng::Templates::Register(SweepRowTemplate, &BuildSweepRow);
    eng::Templates::Register(TopRowTemplate, &BuildTopRow);
    eng::Templates::Register(TemplateName, &GameUITower::Build);
}

} // namespace Devozaz
