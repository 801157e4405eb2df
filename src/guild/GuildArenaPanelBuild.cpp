// The guild arena's template: the background, the resource labels, the match page "0", the battle
// page "1", the record view "Record" and the history view "History", with their cell templates.
#include <string>
#include <utility>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "src/guild/GuildArenaCells.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/GuildParts.h"
#include "src/main/cells/One_Head.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;
using guildui::ButtonAt;
using guildui::Call;

// The box is size + 12 high, so the default size 20 gives 240 by 32. The node is returned, which
// lets callers chain Active(false) or take the component. Most callers here drop it, and then the
// child's name and path are the only handle left on the label, so renaming one cuts off whatever
// looks it up.
Node LabelAt(Node parent, const char* name, float x, float y, const std::string& text = "", int size = 20, int width = 240) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label(text, size).Size(width, size + 12).Outline();
    return n;
}

// The node carries only a place and the component; no hero data is given at this point.
Node HeadAt(Node parent, const char* name, float x, float y) {
    Node h = parent.Child(name);
    h.Pos(x, y).Add<One_Head>();
    return h;
}

// A grid whose first child is a cell of tmpl.
Node GridAt(Node parent, const char* path, float x, float y, float w, float h, int perLine, const char* tmpl) {
    // The grid node is new when tmpl is instantiated into it, which makes that cell the first
    // child. tmpl has to be registered by then; RegisterTemplate sees to the cells used here.
    Node g = parent.Child(path);
    g.Pos(x, y).Grid(w, h, perLine, eng::ui::Arrangement::Horizontal);
    eng::Templates::Instantiate(tmpl, g.ref());
    return g;
}

// The component is added before the button because the callback binds to its pointer.
void BuildType(eng::GameObject& o) {
    Node r(&o);
    auto* cell = r.Add<GuildArenaTypeCell>();
    r.Sprite("cell_back").Size(220, 120).Button(Call(cell, &GuildArenaTypeCell::OnChoose));
    LabelAt(r, "Lv", 0, 20, "", 22, 200);
    LabelAt(r, "Need", 0, -20, "", 22, 200);
}

// The press handlers live on the root's component, so the object's name identifies the fighter
// whichever child was pressed.
void BuildMember(eng::GameObject& o) {
    Node r(&o);
    auto* cell = r.Add<GuildArenaMemberCell>();
    r.Sprite("cell_back").Size(540, 110);
    HeadAt(r, "Head", -210, 0);
    // The head's press: a touch area over it, the head cell being made of its own parts.
    r.Child("Look").Pos(-210, 0).Widget(100, 100).Touchable().Button(Call(cell, &GuildArenaMemberCell::OnLook));
    LabelAt(r, "Name", -20, 30, "", 22, 220);
    LabelAt(r, "Power", -20, 0, "", 20, 220);
    LabelAt(r, "Record", -20, -30, "", 18, 220);
    LabelAt(r, "Num", 230, 30, "", 22, 60);
    // Hidden at first. It sits almost where the Fight button does, so showing both would draw one
    // over the other.
    r.Child("Out").Pos(170, 0).Label("Out", 24).Size(80, 36).Outline().Active(false);
    ButtonAt(r, "Fight", 190, -20, "Fight", Call(cell, &GuildArenaMemberCell::OnFight), 120);
}

// The suffix 1 marks the left side and 2 the right side. Both buttons act on the whole record and
// identify it by this object's name.
void BuildRecord(eng::GameObject& o) {
    Node r(&o);
    auto* cell = r.Add<GuildArenaRecordCell>();
    r.Sprite("cell_back").Size(860, 120);
    HeadAt(r, "Head1", -360, 0);
    LabelAt(r, "Win1", -220, 20, "", 22, 100);
    LabelAt(r, "Num1", -220, -20, "", 22, 100);
    ButtonAt(r, "Replay", 0, 25, "Replay", Call(cell, &GuildArenaRecordCell::OnReplay), 120);
    ButtonAt(r, "Share", 0, -30, "Share", Call(cell, &GuildArenaRecordCell::OnShare), 120);
    HeadAt(r, "Head2", 200, 0);
    LabelAt(r, "Win2", 330, 20, "", 22, 100);
    LabelAt(r, "Num2", 330, -20, "", 22, 100);
}

// Unlike the other three cells this one gets no component and no press: its texts and pictures can
// be reached only through the child names.
void BuildHistory(eng::GameObject& o) {
    Node r(&o);
    r.Sprite("cell_back").Size(860, 100);
    r.Child("bg").Pos(0, 0).Sprite("jingjichang_shengli").Size(64, 64);
    LabelAt(r, "Name1", -300, 20, "", 22, 240);
    LabelAt(r, "Num1", -300, -20, "", 22, 120);
    LabelAt(r, "Icon", -120, 20, "", 24, 120);
    LabelAt(r, "Type", -120, -20, "", 18, 120);
    LabelAt(r, "Name2", 300, 20, "", 22, 240);
    LabelAt(r, "Num2", 300, -20, "", 22, 120);
    LabelAt(r, "Time", 120, -20, "", 16, 160);
}

// A view over the pages: its backing, a grid of tmpl cells and its close button.
Node View(Node r, const char* name, const char* tmpl, eng::ui::Callback close, eng::Ref<eng::GameObject>& grid) {
    // Depth 37 lies over the window's own 36, and the full-screen touchable widget keeps presses
    // from reaching the pages below. The view is returned active, so the caller hides it. The grid
    // goes out through the reference parameter, straight into a field of the window.
    Node v = r.Child(name);
    v.Panel(37).Widget(1280, 720).Touchable();
    v.Child("Back").Sprite("popup_back").Size(960, 560).Touchable();
    // One cell a line with a step of 126: record cells, 120 high, are 6 apart and history cells,
    // 100 high, are 26 apart. A taller cell needs a larger step here.
    grid = GridAt(v, "Grid", 0, 200, 880, 126, 1, tmpl).ref();
    ButtonAt(v, "Close", 440, 250, "X", std::move(close), 56);
    return v;
}

void BuildMatchPage(Node r, GuildArenaPanel* w) {
    Node page = r.Child("0");
    page.Child("LvCaption").Pos(-420, 200).Label("Guild level", 20).Size(160, 32).Outline();
    LabelAt(page, "Lv", -300, 200, "", 22, 100);
    page.Child("NumCaption").Pos(-420, 160).Label("Entries", 20).Size(160, 32).Outline();
    LabelAt(page, "Num", -300, 160, "", 22, 100);
    page.Child("RankCaption").Pos(-420, 120).Label("Rank", 20).Size(160, 32).Outline();
    LabelAt(page, "Rank", -300, 120, "", 22, 160);
    Node begin = page.Child("Begin");
    // Three cells a line; a step of 240 by 130 leaves 20 between columns and 10 between rows of
    // the 220 by 120 type cells.
    w->chooseGrid = GridAt(begin, "Grid", -240, 0, 240, 130, 3, GuildArenaTypeCell::TemplateName).ref();
    ButtonAt(begin, "Match", 0, -160, "Sign up", Call(w, &GuildArenaPanel::Match), 160);
    // It starts hidden and shares the place (0, -160) with the sign-up button, so the Begin group
    // has to be hidden when this shows.
    LabelAt(page, "Ready", 0, -160, "", 24, 300).Active(false);
}

// Only cantFightLabel is stored in the window; the other labels and the fighters' grid are found
// by path, such as "Up/Name1" or "Panel/Grid".
void BuildBattlePage(Node r, GuildArenaPanel* w) {
    Node page = r.Child("1");
    Node up = page.Child("Up");
    up.Pos(0, 230);
    LabelAt(up, "Name1", -300, 20, "", 24, 300);
    LabelAt(up, "Num1", -300, -20, "", 24, 120);
    LabelAt(up, "Name2", 300, 20, "", 24, 300);
    LabelAt(up, "Num2", 300, -20, "", 24, 120);
    LabelAt(up, "Time", 0, 20, "", 20, 300);
    LabelAt(up, "Change", 0, -20, "", 20, 300);
    // Two cells a line; the step of 560 by 116 leaves 20 and 6 around the 540 by 110 member cells.
    GridAt(page.Child("Panel"), "Grid", -280, 140, 560, 116, 2, GuildArenaMemberCell::TemplateName);
    Node down = page.Child("Down");
    ButtonAt(down, "Array", 0, -290, "Defence", Call(w, &GuildArenaPanel::OpenArray), 160);
    w->cantFightLabel = LabelAt(page, "CantFight", 300, -290, "Not among the fighters", 20, 300).Active(false).ref();
}

} // namespace

// ---- the cells' presses

void GuildArenaTypeCell::OnChoose() {
    // A cell template receives nothing but its own object, so the press finds the window through
    // instance() and passes the cell's name as the key. Whoever fills the grid must therefore name
    // each cell after its type. With no window the press does nothing.
    if (GuildArenaPanel* w = GuildArenaPanel::instance()) w->ChooseType(gameObject()->name());
}

void GuildArenaMemberCell::OnFight() {
    if (GuildArenaPanel* w = GuildArenaPanel::instance()) w->FightHero(gameObject()->name());
}

// The touch area is the child "Look", but gameObject() here is the cell itself, so the name passed
// is the fighter's and not "Look".
void GuildArenaMemberCell::OnLook() {
    if (GuildArenaPanel* w = GuildArenaPanel::instance()) w->LookHero(gameObject()->name());
}

// Replay and share both take the cell's name as the record's key, so the name has to be set before
// the cell can be pressed.
void GuildArenaRecordCell::OnReplay() {
    if (GuildArenaPanel* w = GuildArenaPanel::instance()) w->ShowRecord(gameObject()->name());
}

void GuildArenaRecordCell::OnShare() {
    if (GuildArenaPanel* w = GuildArenaPanel::instance()) w->ShareRecord(gameObject()->name());
}

// ---- the window

void GuildArenaPanel::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(36).Widget(1280, 720).Touchable();
    r.Child("Back").Sprite("mask_black").Size(1280, 720).Touchable();
    Node bg = r.Child("Bg").Child("Texture");
    bg.Texture(1280, 720).Depth(1);
    // The fade goes from 0 to 1 in 0.3 seconds. It is added switched off, so it does not run until
    // something enables it.
    auto* fade = bg.Add<eng::ui::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.3f;
    fade->SetEnabled(false);
    // The component has to exist before the pages, bars and views are built: they store references
    // in its fields and bind their buttons to it.
    auto* w = r.Add<GuildArenaPanel>();
    Node top = r.Child("Top");
    top.Child("HornCaption").Pos(200, 320).Label("Horns", 20).Size(100, 32).Outline();
    w->tMoneyLabel = eng::Ref<eng::ui::Label>(LabelAt(top, "tMoneyLabel", 290, 320, "", 20, 100).Get<eng::ui::Label>());
    top.Child("MoneyCaption").Pos(380, 320).Label("Diamonds", 20).Size(100, 32).Outline();
    w->moneyLabel = eng::Ref<eng::ui::Label>(LabelAt(top, "moneyLabel", 470, 320, "", 20, 100).Get<eng::ui::Label>());
    BuildMatchPage(r, w);
    BuildBattlePage(r, w);
    // Names need to be unique only under one parent: "Rank" and "Record" here are buttons, while
    // page "0" has a "Rank" label and the root has a "Record" view.
    Node bar = r.Child("Bottom");
    ButtonAt(bar, "Rank", -450, -330, "Ranking", Call(w, &GuildArenaPanel::OpenRank), 140);
    ButtonAt(bar, "Record", -300, -330, "Records", Call(w, &GuildArenaPanel::OpenRecord), 140);
    ButtonAt(bar, "History", -150, -330, "History", Call(w, &GuildArenaPanel::OpenHistory), 140);
    ButtonAt(bar, "Chaos", 450, -330, "Chaos fight", Call(w, &GuildArenaPanel::OpenChaos), 160);
    ButtonAt(r, "Help", -580, 320, "?", Call(w, &GuildArenaPanel::OpenHelp), 56);
    ButtonAt(r, "Close", 580, 320, "X", Call(w, &GuildArenaPanel::ButtonExit), 56);
    // Both views are built once with the window and start hidden; opening one needs no new layout.
    View(r, "Record", GuildArenaRecordCell::TemplateName, Call(w, &GuildArenaPanel::CloseRecord), w->recordGird).Active(false);
    View(r, "History", GuildArenaCells::HistoryTemplate, Call(w, &GuildArenaPanel::CloseHistory), w->historyGrid).Active(false);
    // Done last, so anything that runs on activation finds the children and the stored references
    // in place.
    root.SetActive(true);
}

// Build instantiates the four cell templates while it runs, so they must be registered before the
// panel is first instantiated. The Has checks make a second call harmless and keep a builder that
// is already registered under the same name.
void GuildArenaPanel::RegisterTemplate() {
    const std::pair<const char*, void (*)(eng::GameObject&)> cells[] = {{GuildArenaTypeCell::TemplateName, &BuildType},
                                                                         {GuildArenaMemberCell::TemplateName, &BuildMember},
                                                                         {GuildArenaRecordCell::TemplateName, &BuildRecord},
                                                                         {GuildArenaCells::HistoryTemplate, &BuildHistory}};
    for (const auto& [name, build] : cells)
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GuildArenaPanel::Build);
}

} // namespace Devozaz
