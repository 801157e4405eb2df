// The top arena's template: the backdrop, the resource labels and the shared buttons; the ranked
// page "0" (rank, points, challenges, milestones with their two bars, the defence, the opponents
// under "Defyer"); the knock-out page "1" (round line, summary, countdown, page tabs and the pair
// list whose first cell is the template); and the watch panel "VsInfo" over them.
#include "src/arena/TopArenaPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "src/arena/ArenaBuild.h"
#include "src/main/cells/One_Head.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;
using arena_build::LabelAt;
using arena_build::TextButton;

// The key ties BuildPairCell to the knock-out list: RegisterTemplate stores the builder under it
// and BuildKnockOut instantiates it, so both must use the same string.
constexpr const char* PairTemplate = "TopArenaPair";
// These counts fix how many cells exist. The ranked page hides cells that have no data, but it
// creates none, so a longer table or a longer opponent list also needs a larger number here.
constexpr int Milestones = 6, Opponents = 4, Tabs = 4, Games = 6;
// The toggle group of the pair list's page tabs, which no other window uses.
constexpr int TabGroup = 107;

void Head(B cell, float scale = 0.8f) { cell.Scale(scale).Add<One_Head>(); }

// The child must stay "Foreground" with a horizontal fill type, as the bar is meant to show a
// fraction by filling and not by resizing. Progress(0) comes last, once the child exists, and the
// bar starts empty.
B Bar(B parent, const char* name, float y, eng::Color colour) {
    B bar = parent.Child(name);
    bar.Pos(0, y).Sprite("bar_back").Size(720, 18);
    auto* fill = bar.Child("Foreground").Sprite("bar").Size(720, 18).Color(colour).Get<eng::ui::Sprite>();
    fill->SetType(eng::ui::SpriteType::Filled);
    fill->SetFillDirection(eng::ui::FillDirection::Horizontal);
    bar.Progress(0);
    return bar;
}

// A template builder receives just the object and no panel, so the buttons made here look up
// TopArenaPanel::instance() when pressed and do nothing if there is none. The other builders below
// capture the panel pointer instead.
void BuildPairCell(eng::GameObject& object) {
    B cell(&object);
    cell.Sprite("box_back").Size(500, 134);
    for (int side = 1; side <= 2; ++side) {
        // Mirrors the cell about its centre: side 1 gives -1 and puts "Head1" at x = -200, side 2
        // gives +1 and puts "Head2" at x = 200.
        const float sign = side == 1 ? -1.0f : 1.0f;
        const std::string s = std::to_string(side);
        Head(cell.Child("Head" + s).Pos(sign * 200, 22), 0.6f);
        LabelAt(cell, ("Name" + s).c_str(), sign * 176, -30, "", 18, 130);
        LabelAt(cell, ("Power" + s).c_str(), sign * 186, -54, "", 16, 110);
        B votes = cell.Child("VoteN" + s);
        votes.Pos(sign * 80, 50).Label("", 15).Size(110, 22).Outline();
        B share = votes.Child("Sprite");
        share.Pos(0, -24).Sprite("bar_back").Size(76, 22);
        LabelAt(share, "Label", 0, 0, "", 15, 70);
        LabelAt(cell, ("VoteA" + s).c_str(), sign * 95, -2, "", 14, 120);
        // The check mark and the bet button both start hidden, so a fresh cell offers no bet until
        // the code that fills it switches one of them on.
        cell.Child("Voted" + s).Pos(sign * 140, 50).Sprite("main_check").Size(28, 28).Active(false);
        TextButton(cell, ("Vote" + s).c_str(), sign * 80, -40, "Bet", [] {
            if (TopArenaPanel* t = TopArenaPanel::instance()) t->Vote();
        }, 80).Active(false);
    }
    // Both marks carry the same image and differ only in place: "true" sits over side 1 and
    // "false" over side 2. In the watch panel the same two names are different images on one spot.
    cell.Child("true").Pos(-200, 52).Sprite("jingjichang_shengli").Size(40, 28).Active(false);
    cell.Child("false").Pos(200, 52).Sprite("jingjichang_shengli").Size(40, 28).Active(false);
    TextButton(cell.Child("Watch"), "Button", 0, -40, "Watch", [] {
        if (TopArenaPanel* t = TopArenaPanel::instance()) t->Look();
    }, 70);
}

// The child names are the paths the ranked page looks up later, such as "Rank", "Reward/Value" or
// "Guard/0", so renaming a node means changing the lookup too. The callbacks keep a raw panel
// pointer, which relies on these nodes being children of the panel's own object.
void BuildRanked(B page, TopArenaPanel& w) {
    TopArenaPanel* t = &w;
    page.Child("RankCaption").Pos(-500, 230).Label("Rank", 20).Size(100, 28).Outline();
    LabelAt(page, "Rank", -400, 230, "", 22, 120);
    page.Child("NumCaption").Pos(-500, 195).Label("Points", 20).Size(100, 28).Outline();
    LabelAt(page, "Num", -400, 195, "", 22, 120);
    LabelAt(page, "Last", -450, 160, "", 20, 220);
    Head(page.Child("My").Pos(-560, 120), 0.7f);
    page.Child("ChangeCaption").Pos(-500, 80).Label("Challenges", 20).Size(130, 28).Outline();
    LabelAt(page, "Change", -390, 80, "", 22, 100);
    TextButton(page, "Add", -310, 80, "+", [t] { t->BuyChange(); }, 50).Active(false);
    B reward = page.Child("Reward");
    reward.Pos(120, 210);
    // Cells must be named 0, 1, 2 and so on without a gap, because RefreshMilestones stops at the
    // first missing name. They are 120 apart, from x = -300 for k = 0 to x = 300 for k = 5.
    for (int k = 0; k < Milestones; ++k) {
        B m = reward.Child(std::to_string(k));
        m.Pos(-300.0f + 120.0f * static_cast<float>(k), 40);
        m.Child("Box").Sprite("box_close").Size(60, 52).Button(eng::ui::Callback([t, k] { t->OpenReward(std::to_string(k)); }));
        m.Child("none").Sprite("main_check").Size(30, 30).Depth(2).Active(false);
        m.Child("have").Pos(22, 22).Sprite("red_dot").Size(18, 18).Depth(2).Active(false);
        m.Child("lock").Sprite("lock").Size(28, 28).Depth(2).Active(false);
        LabelAt(m, "Label", 0, -40, "", 16, 100);
        // Hidden until RefreshMilestones finds a threshold for this number.
        m.Active(false);
    }
    // "Value" is filled from the present points and "Value2" from the highest points, both on the
    // scale of BarFill.
    Bar(reward, "Value", -20, eng::Color{0.2f, 0.8f, 0.3f, 1});
    Bar(reward, "Value2", -45, eng::Color{0.9f, 0.7f, 0.1f, 1});
    page.Child("PowerCaption").Pos(-500, -20).Label("Defence", 20).Size(120, 28).Outline();
    LabelAt(page, "Power", -380, -20, "", 22, 140);
    B guard = page.Child("Guard");
    guard.Pos(-540, -90);
    // Five heads, to match GuardCells in the ranked page, which addresses "Guard/0" to "Guard/4".
    for (int i = 0; i < 5; ++i) Head(guard.Child(std::to_string(i)).Pos(80.0f * static_cast<float>(i), 0), 0.6f);
    B defyer = page.Child("Defyer");
    defyer.Pos(150, -100);
    for (int i = 0; i < Opponents; ++i) {
        // The index travels as text: the lambdas copy n, and LookFighter and FightPlayer turn it
        // back into a position in the opponent list. Cell order must therefore equal list order.
        const std::string n = std::to_string(i);
        B cell = defyer.Child(n);
        cell.Pos(-300.0f + 200.0f * static_cast<float>(i), 0).Sprite("box_back").Size(180, 220);
        B head = cell.Child("Head");
        Head(head.Pos(0, 55), 0.8f);
        head.Widget(80, 80).Touchable().Button(eng::ui::Callback([t, n] { t->LookFighter(n); }));
        LabelAt(cell, "Label", 0, -5, "", 16, 170);
        LabelAt(cell, "Power", 0, -35, "", 16, 150);
        TextButton(cell, "Fight", 0, -80, "Fight", [t, n] { t->FightPlayer(n); }, 110);
        cell.Active(false);
    }
}

// Besides drawing the page, this hands the panel its two containers: arenaGrid becomes the tab
// column and teamGrid the pair list.
void BuildKnockOut(B page, TopArenaPanel& w) {
    TopArenaPanel* t = &w;
    page.Child("State").Pos(-420, 268).Label("", 20).Size(300, 56).Outline();
    LabelAt(page, "State2", 150, 272, "", 18, 380);
    LabelAt(page, "Time", 470, 272, "", 20, 160);
    B tabs = page.Child("Tabs");
    tabs.Pos(-560, 170);
    for (int i = 0; i < Tabs; ++i) {
        B tab = tabs.Child(std::to_string(i));
        // Only tab 0 starts switched on, so the group begins with one page chosen.
        tab.Pos(0, -64.0f * static_cast<float>(i)).Sprite("btn").Size(110, 52).Button().Toggle(TabGroup, i == 0);
        tab.Child("Label").Label(std::to_string(i + 1), 20).Size(90, 36).Outline();
        auto* toggle = tab.Get<eng::ui::Toggle>();
        eng::Ref<eng::GameObject> me = tab.ref();
        eng::Ref<eng::ui::Toggle> on(toggle);
        // The toggle's value goes along with the tab object, so ChangeArea can tell a tab switched
        // on from one switched off. Both refs are tested first, since the callback runs long after
        // this loop.
        toggle->onChange.Add(eng::ui::Callback([t, me, on] {
            if (me && on) t->ChangeArea(on->value(), me.Get());
        }));
    }
    w.arenaGrid = tabs.ref();
    B grid = page.Child("Grid");
    grid.Pos(-175, 170).Grid(510, 140, 2);
    grid.Progress(0);
    w.teamGrid = grid.ref();
    // Needs PairTemplate to be registered by now. The cell it makes is then hidden, so it serves
    // as the pattern and does not appear as an empty pair.
    eng::Templates::Instantiate(PairTemplate, grid.ref());
    if (eng::GameObject* first = grid.ref()->ChildCount() > 0 ? grid.ref()->GetChild(0) : nullptr) first->SetActive(false);
}

void BuildLook(B r, TopArenaPanel& w) {
    TopArenaPanel* t = &w;
    B vs = r.Child("VsInfo");
    vs.Panel(40).Widget(1280, 720).Touchable();
    vs.Child("Back").Sprite("popup_back").Size(1100, 640);
    TextButton(vs, "Close", 520, 290, "X", [t] { t->CloseLook(); }, 60);
    for (int side = 1; side <= 2; ++side) {
        const float x = side == 1 ? -290.0f : 280.0f;
        const std::string s = std::to_string(side);
        Head(vs.Child("Head" + s).Pos(x - 150, 230), 0.8f);
        vs.Child("Name" + s).Pos(x + 20, 230).Label("", 18).Size(220, 52).Outline();
        B team = vs.Child("Team" + s);
        team.Pos(x, 0);
        // Units are numbered through both teams: side 1 owns 0 to 2 and side 2 owns 3 to 5. The
        // row comes from c % 3, so unit 4 lies in "Team2" at y = 120 - 110 = 10, level with unit
        // 1.
        for (int c = side == 1 ? 0 : 3; c < (side == 1 ? 3 : 6); ++c) {
            const float y = 120.0f - 110.0f * static_cast<float>(c % 3);
            LabelAt(team, ("Power" + std::to_string(c)).c_str(), -220, y, "", 18, 90);
            B unit = team.Child("Unit" + std::to_string(c));
            unit.Pos(-140, y);
            // Seven heads for each unit, named 0 to 6, at steps of 58.
            for (int h = 0; h <= 6; ++h) Head(unit.Child(std::to_string(h)).Pos(58.0f * static_cast<float>(h), 0), 0.7f);
        }
    }
    // "Time" and "Result" share the position (0, -260), so showing both at once would draw the
    // bets over the replay buttons. The panel keeps a ref to each to switch them.
    B time = vs.Child("Time");
    time.Pos(0, -260);
    LabelAt(time, "Value", 0, 30, "", 22, 200);
    LabelAt(time, "Label", 0, 0, "", 20, 300);
    for (int side = 1; side <= 2; ++side) {
        const std::string s = std::to_string(side);
        const float x = side == 1 ? -200.0f : 200.0f;
        TextButton(time, ("Vote" + s).c_str(), x, 0, "Bet", [t] { t->Vote(); }, 100).Active(false);
        time.Child("Voted" + s).Pos(x, 0).Sprite("main_check").Size(32, 32).Active(false);
    }
    w.lookTime = time.ref();
    B result = vs.Child("Result");
    result.Pos(0, -260);
    for (int g = 0; g < Games; ++g) {
        B cell = result.Child(std::to_string(g));
        cell.Pos(-250.0f + 100.0f * static_cast<float>(g), 0).Sprite("btn").Size(90, 48);
        cell.Child("Label").Label("Replay", 16).Size(80, 30).Outline();
        cell.Child("true").Pos(0, 42).Sprite("jingjichang_shengli").Size(36, 26).Active(false);
        cell.Child("false").Pos(0, 42).Sprite("jingjichang_shibai").Size(36, 26).Active(false);
        eng::Ref<eng::GameObject> me = cell.ref();
        // The game number is read from the object's name at the press, so the names 0 to 5 are the
        // argument LookRecord gets.
        cell.Button(eng::ui::Callback([t, me] {
            if (me) t->LookRecord(me->name());
        }));
    }
    LabelAt(result, "Score", 0, 80, "", 24, 120);
    w.lookResult = result.ref();
    vs.Active(false);
}

} // namespace

// The object stays inactive while its parts are added, so nothing runs on a half-built window. It
// is switched on and off once at the end and is left hidden.
void TopArenaPanel::Build(eng::GameObject& object) {
    object.SetActive(false);
    B r(&object);
    r.Panel(24).Widget(1280, 720).Touchable();
    // The component comes before the children because their callbacks capture it and the builders
    // store labels and refs in it.
    auto* w = r.Add<TopArenaPanel>();
    B bg = r.Child("Bg");
    auto* fade = bg.Child("Texture").Texture(1280, 720).Add<eng::ui::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.3f;
    // The fade from 0 to 1 is prepared but left disabled, so building the window does not start
    // it.
    fade->SetEnabled(false);
    r.Child("Title").Pos(0, 320).Label("Top Arena", 30).Size(400, 40).Outline();
    TextButton(r, "ButtonExit", 590, 320, "X", [w] { w->ButtonExit(); }, 60);
    w->moneyLabel = LabelAt(r, "Money", 250, 320, "", 20, 140);
    w->tMoneyLabel = LabelAt(r, "TMoney", 400, 320, "", 20, 140);
    TextButton(r, "Shop", -570, 320, "Shop", [w] { w->OpenShop(); }, 100);
    TextButton(r, "Rank", -460, 320, "Ranking", [w] { w->OpenRank(); }, 110);
    TextButton(r, "Help", -345, 320, "Help", [w] { w->OpenHelp(); }, 100);
    B down = r.Child("Down");
    down.Pos(-560, -310);
    // It sits outside both pages and so stays visible on either; OpenArray decides by the state
    // what a press does. ShowRanked finds it as "Down/Array".
    TextButton(down, "Array", 0, 0, "Defence", [w] { w->OpenArray(); }, 130);
    B ranked = r.Child("0");
    BuildRanked(ranked, *w);
    ranked.Active(false);
    B knockOut = r.Child("1");
    BuildKnockOut(knockOut, *w);
    knockOut.Active(false);
    BuildLook(r, *w);
    object.SetActive(true);
    object.SetActive(false);
}

// Calling this again does nothing once TemplateName is known. That one test covers both templates,
// as they are registered together, and the pair template goes first because Build depends on it.
void TopArenaPanel::RegisterTemplate() {
    if (eng::Templates::Has(TemplateName)) return;
    eng::Templates::Register(PairTemplate, &BuildPairCell);
    eng::Templates::Register(TemplateName, &TopArenaPanel::Build);
}

} // namespace Devozaz
