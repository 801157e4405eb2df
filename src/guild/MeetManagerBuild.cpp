// The templates of the management view, its three rows, its popups and the quit confirmation.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/GuildParts.h"
#include "src/guild/MeetManagerUI.h"
#include "src/main/cells/One_Star.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;
using guildui::ButtonAt;
using guildui::Call;
using guildui::LabelAt;
using guildui::MeetDialog;

// Returns the sprite component instead of the node, because the rows keep it in a field and set
// its picture later in setValue.
eng::Ref<eng::ui::Sprite> SpriteAt(Node parent, const char* name, float x, float y, int side) {
    Node n = parent.Child(name);
    n.Pos(x, y).Sprite("").Size(side, side);
    return eng::Ref<eng::ui::Sprite>(n.Get<eng::ui::Sprite>());
}

// A panel of rows: the panel object, its clipped scroll view and the grid.
void RowPanel(Node parent, const char* name, eng::Ref<eng::GameObject>& panel, eng::Ref<eng::ui::ScrollView>& view,
              eng::Ref<eng::GameObject>& grid, int depth) {
    Node p = parent.Child(name);
    p.Pos(200, 0);
    // The outer object is what CheckByType switches on and off, so the scroll view and the grid
    // appear and vanish with it.
    panel = p.ref();
    Node scroll = p.Child("Scroll");
    scroll.Panel(depth).Clip({0, 0}, {700, 440});
    auto* sv = scroll.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    view = eng::Ref<eng::ui::ScrollView>(sv);
    // Cells are 84 high and the rows 80, which leaves a gap of 4 between neighbours. The grid
    // places rows only when MeetManagerUI::Reposition asks it to after a change.
    grid = scroll.Child("Grid").Pos(0, 180).Grid(700, 84, 0, eng::ui::Arrangement::Vertical).ref();
}

// Builds the row that MeetManagerUI::MemberRow names. It only wires the widgets into
// MeetPlayerItem; the contents come from setValue once Rebuild has instantiated the template.
void BuildMemberRow(eng::GameObject& o) {
    Node r(&o);
    r.Widget(680, 80).Sprite("cell_back").Size(680, 80);
    auto* row = r.Add<MeetPlayerItem>();
    // MeetPlayerItem::onClickSelect finds this highlight by the name "Select" in every row of the
    // grid. It starts hidden, so a rebuilt list has no row selected.
    r.Child("Select").Sprite("cell_focus").Size(684, 84).Active(false);
    row->Head = SpriteAt(r, "Head", -300, 0, 64);
    row->Star = eng::Ref<One_Star>(r.Child("Star").Pos(-300, -34).Add<One_Star>());
    row->NameLabel = LabelAt(r, "NameLabel", -170, 14, 20, 160);
    row->LevelLabel = LabelAt(r, "LevelLabel", -170, -16);
    row->JobLabel = LabelAt(r, "JobLabel", -20, 14);
    row->JobIcon = SpriteAt(r, "JobIcon", -60, -16, 28);
    row->GxLabel = LabelAt(r, "GxLabel", 80, 0);
    r.Child("TimeBack").Pos(180, 0).Sprite("card_black").Size(170, 64); // the state colours read on it
    row->TimeLabel = eng::Ref<eng::ui::Label>(r.Child("TimeLabel").Pos(180, 14).Label("", 20).Get<eng::ui::Label>());
    row->lastOnlineTime = LabelAt(r, "lastOnlineTime", 180, -16, 16, 180);
    // The whole row is the selection button, while Info below has its own button that opens the
    // player's details.
    r.Button(Call(row, &MeetPlayerItem::onClickSelect));
    ButtonAt(r, "Info", 290, 0, "Info", Call(row, &MeetPlayerItem::ShowPlayInfo), 80);
    // Lets a drag that begins on the row scroll the list around it.
    r.Add<eng::ui::DragScrollView>();
}

// Builds the applicant row. It differs from the member row in its stars, which are plain sprites
// here, and in its two decision buttons.
void BuildApplyRow(eng::GameObject& o) {
    Node r(&o);
    r.Widget(680, 80).Sprite("cell_back").Size(680, 80);
    auto* row = r.Add<MeetApplyItem>();
    Node container = r.Child("HeadContainer").Pos(-300, 0);
    row->Head = SpriteAt(container, "Head", 0, 0, 64);
    row->JobIcon = SpriteAt(container, "job", 24, 24, 24);
    Node stars = r.Child("Star").Pos(-300, -34);
    // Five stars 18 apart, centred on the parent: x is -36, -18, 0, 18 and 36.
    // MeetApplyItem::setValue shows child i while i is below the star level, so the container must
    // hold nothing but stars, in this order.
    for (int i = 0; i < 5; ++i) stars.Child("s" + std::to_string(i)).Pos(-36.0f + 18.0f * static_cast<float>(i), 0).Sprite("xingxing").Size(16, 16);
    row->Star = stars.ref();
    row->NameLabel = LabelAt(r, "NameLabel", -170, 14, 20, 160);
    row->LevelLabel = LabelAt(r, "LevelLabel", -170, -16);
    row->FightLabel = LabelAt(r, "FightLabel", 20, 0);
    // Rows are destroyed whenever the list is rebuilt or an application is settled, so the
    // callbacks hold a Ref and test it at the click instead of keeping the raw pointer.
    eng::Ref<MeetApplyItem> self(row);
    ButtonAt(r, "OK", 190, 0, "Accept", eng::ui::Callback([self] { if (self) self->Decide(true); }), 100);
    ButtonAt(r, "NO", 300, 0, "Refuse", eng::ui::Callback([self] { if (self) self->Decide(false); }), 100);
    r.Add<eng::ui::DragScrollView>();
}

void BuildMsgRow(eng::GameObject& o) {
    Node r(&o);
    r.Widget(680, 80).Sprite("cell_back").Size(680, 80);
    // MeetMsgItem gets no references here: its setValue looks up "NameLabel" and "TimeLabel" by
    // name. Renaming either label would leave its text unset without any error.
    r.Add<MeetMsgItem>();
    LabelAt(r, "NameLabel", 0, 14, 18, 660);
    LabelAt(r, "TimeLabel", 200, -20, 16);
    r.Add<eng::ui::DragScrollView>();
}

// Builds the column of guild and player facts that updateLeftView fills. The two question mark
// buttons explain the guild funds and the player's own post.
void BuildLeft(Node v, MeetManagerUI* m) {
    Node left = v.Child("Left").Pos(-400, 0);
    m->NameLabel = LabelAt(left, "NameLabel", 0, 230, 24, 300);
    m->BossLabel = LabelAt(left, "BossLabel", 0, 190);
    m->LevelLabel = LabelAt(left, "LevelLabel", 0, 150);
    m->PeoLabel = LabelAt(left, "PeoLabel", 0, 110);
    m->MeetMoneyLabel = LabelAt(left, "MeetMoneyLabel", 0, 70);
    ButtonAt(left, "MoneyHelp", 120, 70, "?", Call(m, &MeetManagerUI::OnMeetMoneyHandle), 44);
    m->PlayerLable = LabelAt(left, "PlayerLable", 0, -20, 22, 300);
    m->JobLabel = LabelAt(left, "JobLabel", 0, -60);
    ButtonAt(left, "MyJob", 120, -60, "?", Call(m, &MeetManagerUI::OnMyJobHandle), 44);
    m->GxLabel = LabelAt(left, "GxLabel", 0, -100);
    m->ZongGxLabel = LabelAt(left, "ZongGxLabel", 0, -140);
}

// Builds the three tabs. The loop index serves as object name, slot in checkList and type given to
// CheckByType, so the captions must keep the order 0 members, 1 applicants, 2 log.
void BuildTabs(Node v, MeetManagerUI* m) {
    Node tabs = v.Child("tabs");
    tabs.Pos(0, 270).Grid(170, 56, 0, eng::ui::Arrangement::Horizontal);
    // UpdateBtns moves tabs in and out of this grid as the player's post allows, and needs the
    // reference to put them back.
    m->tabs = tabs.ref();
    const char* captions[] = {"Members", "Applicants", "Log"};
    eng::Ref<MeetManagerUI> self(m);
    for (int i = 0; i < 3; ++i) {
        Node t = ButtonAt(tabs, std::to_string(i), 0, 0, captions[i], eng::ui::Callback([self, i] {
                              if (self) self->CheckByType(i);
                          }),
                          160);
        m->checkList[static_cast<size_t>(i)] = t.ref();
        // The red dot is a child of the applicants tab, so it moves and hides together with it.
        if (i == 1) m->ApplyRed = t.Child("Red").Pos(70, 22).Sprite("red_dot").Size(20, 20).Color(eng::Color::Red()).Active(false).ref();
    }
}

// Builds the dialog for the automatic admission limits: one line for the level and one for the
// power, each with a tick, a value and four step buttons.
void BuildAutoJoin(Node v, MeetManagerUI* m) {
    Node a = v.Child("AutoJoinPlayer");
    // Named, not bound: the row maker below uses the box.
    const auto dialog = MeetDialog(a, 48, &AutoJoinPlayer::uiTransfrom, "uiTransfrom", 620, 380);
    AutoJoinPlayer* picker = dialog.first;
    Node ui = dialog.second;
    m->autoJoinPanel = eng::Ref<AutoJoinPlayer>(picker);
    eng::Ref<AutoJoinPlayer> self(picker);
    // Builds one line and fills the picker's tick and value fields through the reference
    // parameters. Both are assigned before the callbacks copy them, since a Ref copied earlier
    // would stay empty.
    auto row = [&](const char* name, float y, eng::Ref<eng::GameObject>& tick, eng::Ref<eng::ui::Label>& value, std::vector<int> steps) {
        Node line = ui.Child(std::string(name) + "Row").Pos(0, y);
        Node box = line.Child("Tick").Pos(-250, 0).Sprite("input_back").Size(40, 40).Button();
        // The mark inside the box is the setting itself: Choose flips its active state, and
        // MeetManagerUI::AutoSet reads that state back.
        tick = box.Child("Choose").Sprite("main_check").Size(36, 36).ref();
        box.Get<eng::ui::Button>()->onClick.Add(eng::ui::Callback([self, t = tick] {
            if (self) self->Choose(t.Get());
        }));
        // The label's object takes the plain name, and AutoJoinPlayer::Change compares it with
        // "level" to apply the limit of 100. The line around it has the suffix "Row", so the two
        // stay distinct.
        value = LabelAt(line, name, 0, 0, 22);
        float x = -160;
        for (int step : steps) {
            // The object's name is the step as text, which Change parses back into a number.
            // Negative steps stand left of the value and positive ones are moved right by 220: the
            // four buttons land at -160, -90, 200 and 270.
            Node b = line.Child(std::to_string(step)).Pos(step < 0 ? x : x + 220, 0).Sprite("btn").Size(64, 44).Button();
            b.Child("Label").Label(std::to_string(step), 18).Outline();
            eng::Ref<eng::GameObject> button = b.ref();
            // The callbacks outlive this lambda call, so they need their own copy of the Ref
            // instead of the reference parameter.
            eng::Ref<eng::ui::Label> lab = value;
            // A tap is counted here and a hold by AutoJoinPlayer::Update. ChangeValue does nothing
            // while the press flag is set, so a click counts only after the release handler below
            // has cleared it.
            b.Get<eng::ui::Button>()->onClick.Add(eng::ui::Callback([self, button, lab] {
                if (self) self->ChangeValue(button.Get(), lab.Get());
            }));
            eng::ui::EventListener::Get(b.go())->onPress = eng::ui::Slot<eng::GameObject*, bool>([self, lab](eng::GameObject* go, bool down) {
                if (!self) return;
                if (down) self->ChangeValueOnPress(go, lab.Get());
                else self->ChangeValueOnRelease();
            });
            x += 70;
        }
    };
    // The signs and the order matter: the negative steps come first, because the position is
    // worked out from the running x.
    row("level", 80, picker->levelChoose, picker->levelValueLab, {-10, -1, 1, 10});
    row("power", -10, picker->powerChoose, picker->powerValueLab, {-1000, -100, 100, 1000});
    ButtonAt(ui, "Submit", 0, -130, "OK", Call(picker, &AutoJoinPlayer::Submit));
    ButtonAt(ui, "Close", 290, 170, "X", Call(picker, &AutoJoinPlayer::Close), 52);
    // Hidden only after everything is wired; ButtonOpen shows it again.
    a.Active(false);
}

void BuildJob(Node v, MeetManagerUI* m) {
    Node j = v.Child("MeetJob");
    // MeetDialog returns the component and the node for its contents. The member pointer tells it
    // which field takes the panel that MeetJob::Show later slides in.
    auto [job, ui] = MeetDialog(j, 47, &MeetJob::p_ui, "p_ui", 480, 260);
    m->meetJob = eng::Ref<MeetJob>(job);
    job->JobLabel = LabelAt(ui, "JobLabel", 0, 80, 24);
    job->DescLabel = LabelAt(ui, "DescLabel", 0, 0, 20, 440);
    ButtonAt(ui, "Close", 220, 110, "X", Call(job, &MeetJob::OnCloseHandle), 52);
    j.Active(false);
}

} // namespace

// Assembles the whole management view under the given node and registers it with the window. It is
// left hidden until MeetManagerUI::Open, whose SlideIn acts only on an inactive object.
void BuildMeetManager(Node v, GameUIGrp_Meet* window) {
    v.Widget(1180, 640);
    auto* m = v.Add<MeetManagerUI>();
    window->meetManager = eng::Ref<MeetManagerUI>(m);
    v.Child("Back").Sprite("box_back").Size(1180, 640).Touchable();
    BuildLeft(v, m);
    BuildTabs(v, m);
    // The three panels share one place and differ in depth; CheckByType shows one of them at a
    // time.
    RowPanel(v, "ChengYuang", m->ChengYuang, m->ChengYuangScrollView, m->ChengYuangGrid, 42);
    RowPanel(v, "ShengQing", m->ShengQing, m->ShengQingScrollView, m->ShengQingGrid, 43);
    RowPanel(v, "DongTai", m->DongTai, m->DongTaiScrollView, m->DongTaiGrid, 44);
    // The caption stays blank here because updateLeftView writes it, as disband or leave. The
    // position is the one for ordinary members; a leader's button is moved to x 91.
    Node exit = ButtonAt(v, "Exit", 226, -270, "", eng::ui::Callback([] { GameUIGrp_Meet::onExistMeet(); }));
    m->Exit = exit.ref();
    // Starts hidden and is shown to a leader only. updateLeftView finds it by the name "SetJoin"
    // under the parent of Exit, so both must remain children of the same node.
    ButtonAt(v, "SetJoin", 515, -270, "Admission", Call(m, &MeetManagerUI::OpenSetJoinPanel)).Active(false);
    // Shares x 91 with a leader's Exit button. They do not collide, as CheckByType shows Exit on
    // tab 0 and this pair on tab 1.
    m->OK = ButtonAt(v, "OK", 91, -270, "Accept all", eng::ui::Callback([] { GameUIGrp_Meet::OnAllOk(); })).ref();
    m->NO = ButtonAt(v, "NO", 361, -270, "Refuse all", eng::ui::Callback([] { GameUIGrp_Meet::OnALlNo(); })).ref();
    ButtonAt(v, "Close", 560, 290, "X", Call(m, &MeetManagerUI::onCloseHandle), 64);
    BuildJob(v, m);
    BuildAutoJoin(v, m);
    v.Active(false);
}

// Builds the quit confirmation. Its texts are left to ExitMeet::Exit, which chooses between
// disbanding and leaving.
void BuildExitMeet(Node d, GameUIGrp_Meet* window) {
    auto [e, ui] = MeetDialog(d, 49, &ExitMeet::p_ui, "p_ui", 520, 300);
    window->exitMeet = eng::Ref<ExitMeet>(e);
    e->titleLabel = LabelAt(ui, "titleLabel", 0, 110, 24);
    e->destLabel = LabelAt(ui, "destLabel", 0, 20, 20, 460);
    eng::Ref<ExitMeet> self(e);
    // True sends the request and closes the dialog, false merely closes it.
    e->Ok = ButtonAt(ui, "Ok", -110, -100, "OK", eng::ui::Callback([self] { if (self) self->onButtonClick(true); })).ref();
    e->Canel = ButtonAt(ui, "Canel", 110, -100, "Cancel", eng::ui::Callback([self] { if (self) self->onButtonClick(false); })).ref();
    d.Active(false);
}

// Must run before the first list is filled, since Rebuild gives up when a template cannot be
// instantiated. The Has checks allow repeated calls without registering a name twice.
void RegisterMeetManagerRows() {
    if (!eng::Templates::Has(MeetManagerUI::MemberRow)) eng::Templates::Register(MeetManagerUI::MemberRow, &BuildMemberRow);
    if (!eng::Templates::Has(MeetManagerUI::ApplyRow)) eng::Templates::Register(MeetManagerUI::ApplyRow, &BuildApplyRow);
    if (!eng::Templates::Has(MeetManagerUI::MsgRow)) eng::Templates::Register(MeetManagerUI::MsgRow, &BuildMsgRow);
}

} // namespace Devozaz
