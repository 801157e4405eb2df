// The result window's object tree: the window, its four views with the child paths their code
// finds, and the controls bound to the views' methods.
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/result/GameUIBattleResult_Normal.h"
#include "src/battle_view/result/GameUIBattleResult_PvP.h"
#include "src/battle_view/result/GameUIBattleResult_Team.h"
#include "src/battle_view/result/GameUIBattleResult_WorldBoss.h"
#include "src/battle_view/result/ResultParts.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/RoleIconPrefab.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

#include <string>

namespace Devozaz {
namespace {

using eng::ui::Node;

// The number of boxes also bounds the positions SetBoxItem accepts. Rewards beyond the fifth would
// have no box to show in.
constexpr int kBoxes = 5;
// Slots in each of the two layouts. RefreshTeam hides the unused ones and leaves out members
// beyond this number.
constexpr int kMembers = 4;
constexpr int kHeroSlots = 6;

// A box's item, a member's befriend control: the press names the object it stands for.
class TeamPick : public eng::Component {
public:
    // Held as a Ref and tested on each press, so a press that outlives the view does nothing.
    eng::Ref<GameUIBattleResult_Team> view;
    eng::Ref<eng::GameObject> target;
    // False stands for a treasure box; BuildMembers sets it for the befriend controls.
    bool friendPick = false;
    void OnClick() {
        GameUIBattleResult_Team* v = view.Get();
        if (!v)
            return;
        if (friendPick)
            v->ButtonAddFriend(target.Get());
        else
            v->ButtonChooseBox(target.Get());
    }
};

// A layout's opening animation: its scale pops up from zero each time it shows. What the view
// does at the animation's end hangs on the tween's finish.
class LayoutOpening : public eng::Component {
protected:
    // Works only when the layout already has a scale tween, since InitTweenScale returns without
    // one. Opening therefore creates the tween before it adds this component.
    void OnEnable() override { result::InitTweenScale(gameObject()); }
};

// The layout's opening animation, ending in the view's step.
void Opening(Node& layout, GameUIBattleResult_Team* v, void (GameUIBattleResult_Team::*atEnd)()) {
    // The step stays attached to the tween, so it follows the opening each time the layout is
    // shown: after 0.3 seconds the win layout runs RefreshWin, which resets the boxes and unlocks
    // them.
    eng::ui::TweenScale::Begin(layout.go(), 0.3f, {1, 1, 1})->onFinished.Add(eng::ui::Callback(v, atEnd));
    layout.Add<LayoutOpening>();
}

// A captioned button bound to a view's method. The method takes no arguments, which is why the
// team's boxes and befriend controls go through TeamPick instead.
template <class V>
void ButtonOf(Node& parent, const std::string& name, float x, float y, V* view, void (V::*method)(),
               const std::string& caption) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(160, 56).Button(eng::ui::Callback(view, method));
    b.Child("Label").Label(caption).Outline();
}

template <class T>
eng::Ref<T> At(const Node& base, std::string_view path) {
    // Paths are relative to base, and their names must match the ones created above the call.
    return eng::ComponentAt<T>(base.go(), path);
}

// Builds the win and fail layouts first, then fills the view's references by path. The window
// itself also gets the again, next and OK buttons, because it keeps references to them.
void BuildNormal(Node view, GameUIBattleResult_Normal* v, GameUIBattleResult& w) {
    Node win = view.Child("RootWin");
    // The three stars stand at x -80, 0 and 80. Their names end in the index under which winStar
    // keeps them.
    for (int i = 0; i < 3; ++i)
        win.Child("Star" + std::to_string(i)).Pos(-80.0f + 80.0f * static_cast<float>(i), 220).Sprite("jiesuan_xing");
    win.Child("GoldLabel").Pos(-120, 60).Label("+0", 26).Outline();
    win.Child("ExpLabel").Pos(120, 60).Label("+0", 26).Outline();
    win.Child("Mask1").Pos(-320, 0).Sprite("jiesuan_zhezhao").Size(640, 720);
    win.Child("Mask2").Pos(320, 0).Sprite("jiesuan_zhezhao").Size(640, 720);
    win.Child("Guan").Pos(0, 160).Sprite("jiesuan_guang").Active(false);
    Node grid = win.Child("Grid");
    grid.Pos(-200, -40).Grid(110, 110, 5);
    Node cell = grid.Child("ItemOne");
    v->winOne = eng::Ref<One_Item>(cell.Add<One_Item>());
    // Starts hidden; the view reaches this cell through winOne.
    cell.Active(false);
    Node buttons = win.Child("GridButton");
    // Buttons in a grid are created at 0, 0 and placed by Reposition, so that call has to follow
    // the last of them.
    buttons.Pos(-200, -220).Grid(200, 60);
    ButtonOf(buttons, "ButtonAgain", 0, 0, v, &GameUIBattleResult_Normal::ButtonContinue, "Again");
    ButtonOf(buttons, "ButtonNext", 0, 0, v, &GameUIBattleResult_Normal::ButtonNext, "Next");
    ButtonOf(buttons, "ButtonOk", 0, 0, v, &GameUIBattleResult_Normal::ButtonOk, "OK");
    buttons.Get<eng::ui::Grid>()->Reposition();

    Node fail = view.Child("RootFail");
    fail.Child("CurFightNum").Pos(-120, 80).Label("", 26).Outline();
    fail.Child("CommendFightNum").Pos(120, 80).Label("", 26).Outline();
    Node failButtons = fail.Child("GridButton");
    failButtons.Pos(-300, -120).Grid(200, 60, 3);
    ButtonOf(failButtons, "ButtonAgain", 0, 0, v, &GameUIBattleResult_Normal::ButtonContinue, "Again");
    ButtonOf(failButtons, "ButtonOk", 0, 0, v, &GameUIBattleResult_Normal::ButtonOk, "OK");
    ButtonOf(failButtons, "ButtonHero", 0, 0, v, &GameUIBattleResult_Normal::ButtonHero, "Heroes");
    ButtonOf(failButtons, "ButtonPet", 0, 0, v, &GameUIBattleResult_Normal::ButtonPet, "Pets");
    ButtonOf(failButtons, "ButtonStone", 0, 0, v, &GameUIBattleResult_Normal::ButtonStone, "Stones");
    ButtonOf(failButtons, "ButtonTrial", 0, 0, v, &GameUIBattleResult_Normal::ButtonTrialClick, "Challenges");
    failButtons.Get<eng::ui::Grid>()->Reposition();

    ButtonOf(view, "ButtonHome", 520, -300, v, &GameUIBattleResult_Normal::ButtonHome, "Home");
    ButtonOf(view, "ButtonDaily", 300, -300, v, &GameUIBattleResult_Normal::ButtonTrialClick, "Challenges");
    // A reduced pair of layouts with only a title and an OK button. They reuse the names RootWin
    // and RootFail, so a lookup from the view needs the "Simply/" prefix to reach them.
    Node simply = view.Child("Simply");
    for (const char* root : {"RootWin", "RootFail"}) {
        Node r = simply.Child(root);
        // One side is made a std::string so that the texts are compared, not the addresses of two
        // literals.
        r.Child("Title").Pos(0, 200).Label(root == std::string("RootWin") ? "Victory" : "Defeat", 40).Outline();
        Node g = r.Child("Grid");
        g.Pos(0, -200).Grid(200, 60);
        ButtonOf(g, "ButtonOk", 0, 0, v, &GameUIBattleResult_Normal::ButtonOk, "OK");
    }

    v->rootWin = win.ref();
    v->rootFail = fail.ref();
    v->buttonHome = eng::ChildAt(view.go(), "ButtonHome");
    // Creates the tween without letting it run, so the button stands still until something plays
    // it.
    eng::ui::TweenScale::Begin(v->buttonHome.Get(), 0.3f, {1, 1, 1})->SetEnabled(false);
    v->winGoldLabel = At<eng::ui::Label>(win, "GoldLabel");
    v->winExpLabel = At<eng::ui::Label>(win, "ExpLabel");
    v->winGridButton = At<eng::ui::Grid>(win, "GridButton");
    for (int i = 0; i < 3; ++i)
        v->winStar[static_cast<size_t>(i)] = eng::ChildAt(win.go(), "Star" + std::to_string(i));
    v->zhezhao1 = At<eng::ui::Sprite>(win, "Mask1");
    v->zhezhao2 = At<eng::ui::Sprite>(win, "Mask2");
    v->guan = eng::ChildAt(win.go(), "Guan");
    v->winGrid = At<eng::ui::Grid>(win, "Grid");
    v->curFightNum = At<eng::ui::Label>(fail, "CurFightNum");
    v->commendFightNum = At<eng::ui::Label>(fail, "CommendFightNum");
    v->gridButton = At<eng::ui::Grid>(fail, "GridButton");

    // In both pairs the win layout's button comes first and the fail layout's second.
    w.buttonAgain = {eng::ChildAt(win.go(), "GridButton/ButtonAgain"), eng::ChildAt(fail.go(), "GridButton/ButtonAgain")};
    w.buttonNext = eng::ChildAt(win.go(), "GridButton/ButtonNext");
    w.buttonOk = {eng::ChildAt(win.go(), "GridButton/ButtonOk"), eng::ChildAt(fail.go(), "GridButton/ButtonOk")};
}

// Builds one player's half of the result. The panel must be in its place already, because its
// position becomes the start of the slide.
void BuildSide(Node panel, GameUIBattleResult_PvP::Side& side) {
    side.panel = eng::Ref<eng::ui::TweenPosition>(eng::ui::TweenPosition::Begin(panel.go(), 0.4f, {}));
    // The start is where BuildPvP put the panel: x -320 for the left side and 320 for the right.
    // The tween is switched off below and waits to be played.
    side.panel->from = panel.go()->transform().localPosition();
    side.panel->SetEnabled(false);
    panel.Child("Win").Pos(0, 220).Sprite("jiesuan_shengli");
    panel.Child("Name").Pos(0, 150).Label("", 26).Outline();
    panel.Child("Icon").Pos(-120, 60).Sprite("").Size(100, 100);
    panel.Child("Lv").Pos(0, 60).Label("", 22).Outline();
    panel.Child("FightNum").Pos(120, 60).Label("", 22).Outline();
    Node heroes = panel.Child("Heroes");
    // Six cells 80 wide starting at -200 reach to 200, which centres the row on the panel.
    heroes.Pos(-200, -80).Grid(80, 80, 6);
    for (int i = 0; i < kHeroSlots; ++i) {
        Node slot = heroes.Child(std::to_string(i));
        // Added in order, so a slot's name is also its index in heroList.
        side.heroList.emplace_back(slot.Add<RoleIconPrefab>());
        for (const char* part : {"icon", "lv", "oc", "star", "quality"})
            slot.Child(part).Sprite("").Size(70, 70);
    }
    side.win = At<eng::ui::Sprite>(panel, "Win");
    side.name = At<eng::ui::Label>(panel, "Name");
    side.icon = At<eng::ui::Sprite>(panel, "Icon");
    side.lv = At<eng::ui::Label>(panel, "Lv");
    side.fightNum = At<eng::ui::Label>(panel, "FightNum");
}

void BuildPvP(Node view, GameUIBattleResult_PvP* v) {
    BuildSide(view.Child("Left").Pos(-320, 0), v->left);
    BuildSide(view.Child("Right").Pos(320, 0), v->right);
    Node bottom = view.Child("BottomRight");
    bottom.Pos(100, -300).Grid(170, 60);
    ButtonOf(bottom, "ButtonReplay", 0, 0, v, &GameUIBattleResult_PvP::ButtonPvPReplay, "Replay");
    // The spelling of this name and the next is part of their paths, so a change here must be made
    // in any lookup as well.
    ButtonOf(bottom, "ButtomShareGuild", 0, 0, v, &GameUIBattleResult_PvP::ButtonPvPShareGuild, "Guild");
    ButtonOf(bottom, "ButtomShareWorld", 0, 0, v, &GameUIBattleResult_PvP::ButtonPvPShareWorld, "World");
    ButtonOf(bottom, "ButtonExit", 0, 0, v, &GameUIBattleResult_PvP::ButtonPvPExit, "Exit");
    bottom.Get<eng::ui::Grid>()->Reposition();
}

// Makes one row of member slots. Both layouts get their own row, and RefreshTeam fills the one
// that fits the outcome.
std::vector<eng::Ref<eng::GameObject>> BuildMembers(Node root, GameUIBattleResult_Team* v) {
    std::vector<eng::Ref<eng::GameObject>> slots;
    Node list = root.Child("Members");
    list.Pos(-360, 200);
    for (int i = 0; i < kMembers; ++i) {
        Node slot = list.Child(std::to_string(i));
        // With the list at -360, the four slots stand at x -360, -120, 120 and 360.
        slot.Pos(240.0f * static_cast<float>(i), 0);
        Node icon = slot.Child("RoleIconPrefab");
        icon.Add<RoleIconPrefab>();
        // These names are the keys RefreshTeam passes to the icon, so the two lists have to change
        // together.
        for (const char* part : {"lv", "icon", "oc", "quality", "star", "name"})
            icon.Child(part).Label("", 18);
        Node add = slot.Child("AddFriend");
        add.Pos(0, -70).Sprite("btn").Size(120, 44);
        auto* pick = add.Add<TeamPick>();
        pick->view = eng::Ref<GameUIBattleResult_Team>(v);
        // The whole slot is the target, because its name holds the member id and the "AddFriend"
        // control is looked up below it. The Ref keeps pointing at the slot when RefreshTeam
        // renames it.
        pick->target = slot.ref();
        pick->friendPick = true;
        add.Button(eng::ui::Callback(pick, &TeamPick::OnClick));
        slots.push_back(slot.ref());
    }
    return slots;
}

// Builds both layouts and the row of boxes. Most names below a box are looked up as fixed paths by
// InitBox and SetBoxItem, which skip a missing part silently, so a rename must be made on both
// sides.
void BuildTeam(Node view, GameUIBattleResult_Team* v) {
    Node win = view.Child("RootWin");
    Opening(win, v, &GameUIBattleResult_Team::RefreshWin);
    v->teamListWin = BuildMembers(win, v);
    Node boxes = win.Child("Boxes");
    boxes.Pos(-400, -20);
    for (int i = 0; i < kBoxes; ++i) {
        // The name is data: ButtonChooseBox parses it and adds 1 to get the box's position.
        Node box = boxes.Child(std::to_string(i));
        // With the row at -400, the five boxes stand at x -400, -200, 0, 200 and 400.
        box.Pos(200.0f * static_cast<float>(i), 0);
        // A box that has popped up sparkles.
        eng::ui::TweenScale::Begin(box.go(), 0.3f, {1, 1, 1})
            ->onFinished.Add(eng::ui::Callback(v, &GameUIBattleResult_Team::EffectEnable));
        Node effect = box.Child("Effect_baoxiang02").Child("Root2");
        effect.Add<eng::Animator>();
        effect.Child("Effect_baoxiang").Child("Particle System").Active(false);
        Node item = box.Child("Item");
        item.Sprite("baoxiang").Size(140, 140);
        auto* pick = item.Add<TeamPick>();
        pick->view = eng::Ref<GameUIBattleResult_Team>(v);
        // The box is the target although the item takes the press, since the number is in the
        // box's name; "Item" would not parse.
        pick->target = box.ref();
        item.Button(eng::ui::Callback(pick, &TeamPick::OnClick));
        // A second tween, apart from the box's own: SetBoxItem replays it when the box opens. It
        // has no finish step, so opening a box does not call EffectEnable.
        eng::ui::TweenScale::Begin(item.go(), 0.3f, {1, 1, 1});
        item.Child("Icon").Sprite("").Size(90, 90);
        item.Child("Sprite").Sprite("").Size(100, 100);
        item.Child("Label").Pos(0, -70).Label("", 20).Outline();
        // SetText has no part in this one: SetBoxItem shows it only for items of smallType 1, and
        // InitBox hides it for each new result.
        item.Child("Sui").Pos(30, 30).Sprite("sui");
        item.Child("Num").Pos(30, -30).Label("", 18).Outline();
        // Added in the order of the names, so box "3" is boxList[3].
        v->boxList.push_back(box.ref());
    }
    Node time = win.Child("TimeLabel");
    // Only a first text, equal to the default maxTime; Init overwrites it through RefreshTime.
    time.Pos(0, -160).Label("7", 32).Outline();
    Node exitWin = win.Child("RootExitWin");
    // Gives StopTime the tween it replays when the exit control appears at the end of the
    // countdown.
    eng::ui::TweenScale::Begin(exitWin.go(), 0.3f, {1, 1, 1});
    ButtonOf(exitWin, "ButtonExit", 0, -280, v, &GameUIBattleResult_Team::ButtonExit, "Exit");
    Node fail = view.Child("RootFail");
    // RefreshFail is empty; it is passed so that both layouts open in the same way.
    Opening(fail, v, &GameUIBattleResult_Team::RefreshFail);
    v->teamListFail = BuildMembers(fail, v);
    ButtonOf(fail, "ButtonExit", 0, -280, v, &GameUIBattleResult_Team::ButtonExit, "Exit");
    v->rootWin = win.ref();
    v->rootFail = fail.ref();
    v->rootExitWin = exitWin.ref();
    v->timeLabel = At<eng::ui::Label>(win, "TimeLabel");
}

void BuildWorldBoss(Node view, GameUIBattleResult_WorldBoss* v) {
    // Switched off here and started by the view's Refresh, which plays it through InitTweenScale
    // on each opening.
    eng::ui::TweenScale::Begin(view.go(), 0.3f, {1, 1, 1})->SetEnabled(false);
    view.Child("HurtLabel").Pos(0, 80).Label("0", 30).Outline();
    view.Child("GoldLabel").Pos(0, 0).Label("0", 30).Outline();
    ButtonOf(view, "ButtonExit", 200, -280, v, &GameUIBattleResult_WorldBoss::ButtonExit, "Exit");
    ButtonOf(view, "ButtonBoss", -200, -280, v, &GameUIBattleResult_WorldBoss::OpenBossPanel, "Boss");
    v->hurtLabel = At<eng::ui::Label>(view, "HurtLabel");
    v->goldLabel = At<eng::ui::Label>(view, "GoldLabel");
}

} // namespace

// Builds the window once. While an instance exists a further call returns at once, so callers may
// ask for it before each battle.
void GameUIBattleResult::Ensure(eng::GameObject& battle) {
    if (instance())
        return;
    eng::Ref<eng::GameObject> parent = eng::GameObject::Find("UI Root/Camera");
    // Without the UI camera the window hangs below the battle object instead.
    eng::Ref<eng::GameObject> o = eng::GameObject::Create(ObjectName, parent ? parent : battle.Self());
    eng::ui::Node r(o.Get());
    r.Panel(50).Widget(1280, 720).Touchable();
    // Inactive while the tree is built, so the components do not wake before the references
    // between window and views are filled in.
    o->SetActive(false);
    auto* w = r.Add<GameUIBattleResult>();
    eng::ui::Node normal = r.Child("Normal");
    eng::ui::Node pvp = r.Child("PvP");
    eng::ui::Node team = r.Child("Team");
    eng::ui::Node boss = r.Child("WorldBoss");
    // The four view components exist before their trees are built, because the builders bind
    // button callbacks to them.
    w->normalResult = eng::Ref<GameUIBattleResult_Normal>(normal.Add<GameUIBattleResult_Normal>());
    w->areaResult = eng::Ref<GameUIBattleResult_PvP>(pvp.Add<GameUIBattleResult_PvP>());
    w->teamResult = eng::Ref<GameUIBattleResult_Team>(team.Add<GameUIBattleResult_Team>());
    w->worldBossResult = eng::Ref<GameUIBattleResult_WorldBoss>(boss.Add<GameUIBattleResult_WorldBoss>());
    BuildNormal(normal, w->normalResult.Get(), *w);
    BuildPvP(pvp, w->areaResult.Get());
    BuildTeam(team, w->teamResult.Get());
    BuildWorldBoss(boss, w->worldBossResult.Get());
    // Hidden before the window is switched on; otherwise the team layouts would be enabled with it
    // and play their opening animations during the build.
    for (eng::ui::Node* view : {&normal, &pvp, &team, &boss})
        view->Active(false);
    // Awake (the instance and the result listener); Start hides the window again.
    o->SetActive(true);
}

} // namespace Devozaz
