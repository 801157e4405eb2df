// The guild hall's template: the hall with its corner groups, its six character slots and the
// notice box, and its sub-panels (the building overview and the level-up window, prayer, the
// guild tasks, the guild pet and its task rewards) with their row templates.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/guild/Assistant.h"
#include "src/guild/GuildParts.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/MeetTask.h"
#include "src/guild/Pray.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/cells/One_Item.h"
#include "src/main/rewards/OtherReward.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;
using guildui::ButtonAt;
using guildui::Call;

// Places an outlined label and hands back its component so the builder can store it in a field. A
// width of 0 means the default 240, and the height follows the font: size 20 gives a 240 x 32 box,
// while size 30 with width 400 gives 400 x 42. The outline is unconditional, so labels that must
// go without it are built by hand instead of through here.
eng::Ref<eng::ui::Label> LabelAt(Node parent, const char* name, float x, float y, int size = 20, int width = 0) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Outline();
    n.Size(width > 0 ? width : 240, size + 12);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// The box is square, with side used for both width and height. Callers that leave out the sprite
// name get a placeholder whose picture is chosen later through the returned component.
eng::Ref<eng::ui::Sprite> SpriteAt(Node parent, const char* name, float x, float y, int side, const char* sprite = "") {
    Node n = parent.Child(name);
    n.Pos(x, y).Sprite(sprite).Size(side, side);
    return eng::Ref<eng::ui::Sprite>(n.Get<eng::ui::Sprite>());
}

// The dot is named "Red" under every parent and starts hidden, so a freshly built screen claims
// nothing until a refresh turns it on. BuildSlot drops the returned reference, while the manager
// button, the reward tabs and the pet's task button keep theirs in fields.
eng::Ref<eng::GameObject> RedAt(Node parent, float x, float y) { return parent.Child("Red").Pos(x, y).Sprite("red_point").Size(24, 24).Active(false).ref(); }

// Returns the node and not a bare reference because some callers go on to add children to it, as
// BuildAssistant does; the others take ref() from it at once. w and h are the size of one cell,
// not of the whole grid.
Node GridAt(Node parent, const char* name, float x, float y, float w, float h, int perLine = 0) {
    Node g = parent.Child(name);
    g.Pos(x, y).Grid(w, h, perLine, eng::ui::Arrangement::Horizontal);
    return g;
}

// A template instance under parent, hidden: the row a list copies.
eng::Ref<eng::GameObject> RowTemplate(Node parent, const char* name) {
    // The named template must already be registered when this runs. If no instance comes back, the
    // null reference is returned as it is, so the owner's field stays empty and the build carries
    // on.
    eng::Ref<eng::GameObject> row = eng::Templates::Instantiate(name, parent.ref());
    if (row) {
        row->SetName(name);
        row->SetActive(false);
    }
    return row;
}

// A popup: the touch-blocking backing and the sliding part.
Node Popup(Node parent, const char* name, int depth, int w, int h) {
    // Two levels: the outer node carries the panel depth and a full 1280 x 720 touch area, and
    // "p_ui" inside it holds the visible w x h part. The outer node is returned, so callers put
    // their component there and fetch the content with FindChild("p_ui"); that name has to stay
    // the same in both places.
    Node pop = parent.Child(name);
    pop.Panel(depth).Widget(1280, 720).Touchable();
    pop.Child("p_ui").Child("Back").Sprite("popup_back").Size(w, h).Touchable();
    // Popups start closed, so the component and the content are added by the callers while the
    // node is already inactive.
    pop.Active(false);
    return pop;
}

// ---- rows

void BuildDragItem(eng::GameObject& o) {
    Node r(&o);
    r.Widget(90, 90);
    // Both components sit on the same object: the PrayDragItem drives the cell and reaches the
    // item display through its oneItem reference.
    auto* cell = r.Add<PrayDragItem>();
    cell->oneItem = eng::Ref<One_Item>(r.Add<One_Item>());
    // At 0.8 the 90-unit widget shows as 72, which leaves a gap between neighbours in the 90 x 90
    // grids that hold these cells.
    r.Scale(0.8f);
}

void BuildPrayItem(eng::GameObject& o) {
    Node r(&o);
    r.Widget(320, 420).Sprite("cell_back").Size(320, 420);
    auto* row = r.Add<PrayItem>();
    row->Icon = SpriteAt(r, "Icon", 0, 110, 150);
    row->MoneyIcon = SpriteAt(r, "MoneyIcon", -40, -110, 36);
    row->MoneyLabel = LabelAt(r, "MoneyLabel", 30, -110, 22);
    row->grid = GridAt(r, "grid", -90, -30, 90, 90).ref();
    // A row inside a row: each PrayItem carries its own hidden cell to copy from. It hangs beside
    // the grid and not in it, so the grid never lays out the pattern itself.
    row->prayDragItem = RowTemplate(r, "PrayDragItem");
    row->btn = ButtonAt(r, "btn", 0, -170, "Pray", Call(row, &PrayItem::OnClickHandle)).ref();
    // The three effects are built switched off and only referenced here; PrayItem decides when
    // each one shows.
    row->Effect_ui_gonghui03 = r.Child("Effect_ui_gonghui03").Active(false).ref();
    row->Effect_ui_gonghui04 = r.Child("Effect_ui_gonghui04").Active(false).ref();
    row->Effect_ui_gonghui05 = r.Child("Effect_ui_gonghui05").Active(false).ref();
}

void BuildTaskItem(eng::GameObject& o) {
    Node r(&o);
    r.Widget(320, 380);
    auto* card = r.Add<MeetTaskItem>();
    // The click area is the card's background at the full 320 x 380, so a tap anywhere on the card
    // counts, not just one on a small button.
    card->bgClick = r.Child("bgClick").Sprite("neikuang").Size(320, 380).Button(Call(card, &MeetTaskItem::OnClick)).ref();
    card->TitleLabel = LabelAt(r, "TitleLabel", 0, 150, 24, 290);
    card->DescLabel = LabelAt(r, "DescLabel", 0, 60, 18, 290);
    card->grid = GridAt(r, "grid", -90, -80, 90, 90).ref();
    card->prayDragItem = RowTemplate(r, "PrayDragItem");
    card->Effect_ui_gonghui01 = r.Child("Effect_ui_gonghui01").Active(false).ref();
    card->Effect_ui_gonghui02 = r.Child("Effect_ui_gonghui02").Active(false).ref();
}

void BuildRankItem(eng::GameObject& o) {
    Node r(&o);
    r.Widget(420, 50);
    auto* row = r.Add<MeetRankItem>();
    // Icon and Level share the point (-180, 0), so the level text lies over the icon if both are
    // shown for a row.
    row->Icon = SpriteAt(r, "Icon", -180, 0, 40);
    row->Level = LabelAt(r, "Level", -180, 0, 20);
    row->PlayerName = LabelAt(r, "PlayerName", -40, 0, 20, 180);
    row->Food = SpriteAt(r, "Food", 100, 0, 36);
    row->FoodLabel = LabelAt(r, "FoodLabel", 160, 0, 20);
}

void BuildPetTask(eng::GameObject& o) {
    Node r(&o);
    r.Widget(700, 110).Sprite("cell_back").Size(700, 110);
    auto* row = r.Add<OneMeetPetTask>();
    row->titleLabel = LabelAt(r, "titleLabel", -120, 30, 20, 420);
    row->rewardItemGrid = GridAt(r, "rewardItemGrid", -280, -20, 80, 80).ref();
    row->itemPrefab = RowTemplate(r, "PrayDragItem");
    // The claim button and the "Claimed" text occupy the same spot (260, 0). The row starts with
    // the button shown and the text hidden; switching a row to claimed means toggling both, or
    // they overlap.
    row->buttonGet = ButtonAt(r, "buttonGet", 260, 0, "Claim", Call(row, &OneMeetPetTask::FinishQiestion), 130).ref();
    row->buttonFinished = r.Child("buttonFinished").Pos(260, 0).Label("Claimed", 20).Size(200, 32).Outline().Active(false).ref();
}

// ---- the hall

void BuildSlot(Node npc, int32_t id, float x, RootMeetMain* w) {
    // The node's name is the NPC id in decimal, and it is the only place the id is stored on the
    // slot. Renaming a slot would cut the link between the tapped object and its character.
    Node slot = npc.Child(std::to_string(id));
    slot.Pos(x, 10).Sprite("cell_back").Size(170, 220).Touchable();
    eng::Ref<RootMeetMain> self(w);
    eng::Ref<eng::GameObject> me = slot.ref();
    // One handler serves all six slots, so the tapped slot itself is passed along. The window is
    // resolved again at each tap, and the tap does nothing if it no longer resolves.
    slot.Button(eng::ui::Callback([self, me] {
        if (RootMeetMain* h = self.Get()) h->OnClickNpc(me.Get());
    }));
    slot.Child("Label").Pos(0, -130).Label("", 22).Size(180, 32).Outline();
    RedAt(slot, 70, 120);
    // Everything below belongs to the pet's slot alone. The other five end here with a name label
    // and a red dot, so code that looks for Food, Fight or the titles must expect them only under
    // the pet.
    if (id != MeetIni::AVATAR_NPC_PET) return;
    Node food = slot.Child("Food");
    food.Pos(-50, 150).Sprite("").Size(48, 48).Active(false);
    food.Child("Count").Pos(40, -10).Label("", 18).Size(200, 30).Outline();
    Node fight = slot.Child("Fight");
    // The fight bar starts full and hidden, and it is placed in the same band above the slot as
    // the food counter, which is hidden too; the hall picks what to show once it has the pet's
    // state.
    fight.Pos(0, 150).Sprite("bar_back").Size(160, 18).Progress(1).Active(false);
    fight.Child("Level").Pos(-50, 24).Label("", 18).Size(200, 30).Outline();
    fight.Child("Percent").Pos(40, 24).Label("", 18).Size(200, 30).Outline();
    // The two titles lie on the same point and are meant as alternatives: "Pet" starts visible and
    // "Reward!" hidden, so a switch has to flip both.
    w->tittleObj1 = slot.Child("Title1").Pos(0, 190).Label("Pet", 20).Size(200, 32).Outline().ref();
    w->tittleObj2 = slot.Child("Title2").Pos(0, 190).Label("Reward!", 20).Size(200, 32).Outline().Active(false).ref();
}

void BuildCorners(Node r, RootMeetMain* w) {
    Node top = r.Child("Top");
    // Each corner is an empty parent node kept in a field, so the whole group can be hidden and
    // shown again with one call when a sub-panel opens or closes. A new hall button belongs under
    // one of these groups, otherwise it stays visible behind the panels.
    w->Top = top.ref();
    w->titleLabel = LabelAt(top, "titleLabel", 0, 320, 30, 400);
    top.Child("Level").Pos(-60, 280).Label("Lv.", 22).Size(200, 34).Outline();
    w->levelLabel = LabelAt(top, "levelLabel", 0, 280, 22);
    Node left = r.Child("TopLeft");
    w->TopLeft = left.ref();
    ButtonAt(left, "Back", -560, 320, "Back", eng::ui::Callback([] { RootMeetMain::onBackHandle(); }), 130);
    Node right = r.Child("TopRight");
    w->TopRight = right.ref();
    Node manage = ButtonAt(right, "Manager", 540, 320, "Manage", Call(w, &RootMeetMain::onManagerMeet), 150);
    // The dot is a child of the Manage button, so it moves and hides with it; (66, 20) is measured
    // from the button's centre and lands near its upper right corner.
    w->managerRed = RedAt(manage, 66, 20);
    ButtonAt(right, "OtherMeet", 370, 320, "Guilds", Call(w, &RootMeetMain::onOtherMeet), 150);
    // Built hidden: the arena's entry appears only after the hall has checked that the feature's
    // row exists.
    w->guildArena = ButtonAt(right, "GuildArena", 540, 250, "Arena", Call(w, &RootMeetMain::OpenGuildArena), 150).Active(false).ref();
    Node bottomLeft = r.Child("BottomLeft");
    w->BottomLeft = bottomLeft.ref();
    Node tabs = bottomLeft.Child("Tabs");
    tabs.Pos(-460, -215);
    w->Tabs = tabs.ref();
    const char* captions[] = {"Notice", "Declaration"};
    // The child order is the meaning: index 0 is the notice and index 1 the declaration, and Build
    // later copies the tabs into toggleList in the same order. The first tab starts on, which
    // matches isPlacard being true by default.
    for (int i = 0; i < 2; ++i) {
        Node t = tabs.Child(std::to_string(i));
        t.Pos(170.0f * i, 0).Sprite("tab").Size(160, 44).Toggle(31, i == 0);
        t.Child("Label").Label(captions[i], 20).Size(150, 30).Outline();
        // The handler is attached after the toggle has its starting value, so setting up that
        // value cannot call into a window that is still half built.
        t.Get<eng::ui::Toggle>()->onChange.Add(Call(w, &RootMeetMain::OnToggleClickHandle));
    }
    w->TabLabel = LabelAt(bottomLeft, "TabLabel", -380, -255, 20, 300);
    Node input = bottomLeft.Child("input").Pos(-380, -300).Sprite("input_back").Size(420, 60).Input("", 0);
    w->input = eng::Ref<eng::ui::InputField>(input.Get<eng::ui::InputField>());
    // The return key and the Send button both end in this one event, so the checks in
    // OnSubmitNotice cover either way of sending.
    w->input->onSubmit.Add(Call(w, &RootMeetMain::OnSubmitNotice));
    // A press of the box's button submits it as the return key does.
    eng::Ref<eng::ui::InputField> box = w->input;
    ButtonAt(bottomLeft, "Submit", -100, -300, "Send", eng::ui::Callback([box] {
        if (eng::ui::InputField* f = box.Get()) f->Submit();
    }), 110);
    w->BottomRight = r.Child("BottomRight").ref();
    // Attached to the root and not to a corner group, so hiding the corners leaves its state
    // alone.
    w->gyEffect = r.Child("gyEffect").Pos(0, 200).Label("City war!", 22).Size(200, 34).Outline().Active(false).ref();
}

void BuildAssistant(Node r, RootMeetMain* w) {
    Node pop = Popup(r, "Assistant", 32, 760, 460);
    auto* a = pop.Add<Assistant>();
    w->assistant = eng::Ref<Assistant>(a);
    Node ui(pop.go()->FindChild("p_ui"));
    a->p_ui = ui.ref();
    LabelAt(ui, "Title", 0, 190, 26)->SetText("Buildings");
    Node grid = GridAt(ui, "grid", -240, 20, 240, 240);
    a->grid = grid.ref();
    // The names and captions are parallel arrays, and itemList is filled in the same order, so
    // index 1 is "Itemshop" with the caption "Shop" in all three. Reordering one of them alone
    // would mislabel a building.
    const char* names[] = {"Itembuild", "Itemshop", "Itemtask", "Itempet"};
    const char* captions[] = {"Main hall", "Shop", "Task hall", "Pet house"};
    eng::Ref<Assistant> self(a);
    for (int i = 0; i < 4; ++i) {
        Node e = grid.Child(names[i]);
        eng::Ref<eng::GameObject> me = e.ref();
        // The entry passes itself to the shared handler, which tells the buildings apart by the
        // object it receives.
        e.Sprite("cell_back").Size(220, 220).Button(eng::ui::Callback([self, me] {
            if (Assistant* as = self.Get()) as->OnClickHandle(me.Get());
        }));
        e.Child("Name").Pos(0, 60).Label(captions[i], 22).Size(200, 34).Outline();
        e.Child("Level").Pos(0, -60).Label("", 22).Size(200, 34).Outline();
        a->itemList.push_back(me);
    }
    ButtonAt(ui, "Help", -320, 190, "?", Call(a, &Assistant::OnHelpClick), 56);
    ButtonAt(ui, "Close", 350, 200, "X", Call(a, &Assistant::OnCloseHandle), 56);

    // The level-up window hangs from the hall's root, not from the overview, and has depth 33
    // against the overview's 32. It therefore draws above the overview, and closing one does not
    // by itself close the other.
    Node lw = Popup(r, "LevelWin", 33, 560, 420);
    auto* l = lw.Add<LevelWin>();
    a->levelWin = eng::Ref<LevelWin>(l);
    Node lui(lw.go()->FindChild("p_ui"));
    l->p_ui = lui.ref();
    l->title = LabelAt(lui, "title", 0, 170, 26);
    l->Level = LabelAt(lui, "Level", 0, 130, 22);
    // The level change ("old >> new") is grouped under Up so that it can be swapped as a whole for
    // the "Max level" text, which is hidden at first and sits on the arrow's position.
    Node up = lui.Child("Up");
    l->Up = up.ref();
    l->leftLabel = LabelAt(up, "leftLabel", -80, 80, 22);
    up.Child("Arrow").Pos(0, 80).Label(">>", 22).Size(200, 34).Outline();
    l->rightLabel = LabelAt(up, "rightLabel", 80, 80, 22);
    l->topLabel = lui.Child("topLabel").Pos(0, 80).Label("Max level", 22).Size(200, 34).Outline().Active(false).ref();
    l->DescLabel = LabelAt(lui, "DescLabel", 0, 20, 20, 480);
    lui.Child("PayBack").Pos(0, -50).Sprite("card_black").Size(160, 36); // the coloured cost reads on it
    lui.Child("PayCaption").Pos(-120, -50).Label("Cost", 20).Size(200, 32).Outline();
    // Coloured texts go without the black outline, which would swallow the red.
    l->payLabel = eng::Ref<eng::ui::Label>(lui.Child("payLabel").Pos(0, -50).Label("", 22).Size(150, 34).Get<eng::ui::Label>());
    lui.Child("MoneyCaption").Pos(-120, -90).Label("Funds", 20).Size(200, 32).Outline();
    l->MoneyLabel = LabelAt(lui, "MoneyLabel", 0, -90, 22);
    ButtonAt(lui, "LevelUp", 0, -160, "Level up", Call(l, &LevelWin::onLevelUpHandle));
    ButtonAt(lui, "Close", 250, 180, "X", Call(l, &LevelWin::onCloseHandle), 56);
    l->Effect_ui_gonghui06 = lui.Child("Effect_ui_gonghui06").Active(false).ref();
}

void BuildPray(Node r, RootMeetMain* w) {
    Node pop = Popup(r, "Pray", 32, 1060, 560);
    auto* p = pop.Add<Pray>();
    w->pray = eng::Ref<Pray>(p);
    Node ui(pop.go()->FindChild("p_ui"));
    LabelAt(ui, "Title", 0, 250, 26)->SetText("Prayer");
    Node grid = GridAt(ui, "Grid", -340, 0, 340, 440);
    p->Grid = grid.ref();
    // Instantiating this row also builds its nested PrayDragItem, so both templates have to be
    // registered before the hall is built. The pattern is placed beside Grid, which then holds
    // only real prayer rows.
    p->prayItem = RowTemplate(ui, "PrayItem");
    ButtonAt(ui, "Close", 500, 250, "X", Call(p, &Pray::OnCloseHandle), 56);
}

void BuildTask(Node r, RootMeetMain* w) {
    Node pop = Popup(r, "MeetTask", 32, 1060, 560);
    auto* t = pop.Add<MeetTask>();
    w->meetTask = eng::Ref<MeetTask>(t);
    // BgCollider is the popup's outer node, the one that covers the full screen and blocks
    // touches.
    t->BgCollider = pop.ref();
    Node ui(pop.go()->FindChild("p_ui"));
    t->prayDragItem = RowTemplate(ui, "PrayDragItem");
    // The panel has two pages under one popup: taskThree offers the cards to choose from, and
    // taskDetail shows a single task. The choice page is visible after the build and the detail
    // page is switched off once it is complete.
    Node three = ui.Child("taskThree");
    t->taskThree = three.ref();
    t->threeGrid = GridAt(three, "threeGrid", -340, 20, 340, 400).ref();
    t->meetTaskItem = RowTemplate(three, "MeetTaskItem");
    t->countLabel = LabelAt(three, "countLabel", -400, -240, 22);
    // The price group and the "Free" text are both centred on (200, -240) and both start active,
    // so the panel has to choose between them when it knows whether the next redraw costs
    // anything.
    Node money = three.Child("money");
    money.Pos(200, -240);
    t->money = money.ref();
    SpriteAt(money, "Icon", -40, 0, 32, "icon_money");
    t->moneyLabel = LabelAt(money, "moneyLabel", 20, 0, 22);
    t->freeLabel = three.Child("freeLabel").Pos(200, -240).Label("Free", 22).Size(200, 34).Outline().ref();
    // Goes straight to the hall's static method, because the redraw request and its reply are
    // handled by the hall and must survive the closing of this panel.
    t->freeBtn = ButtonAt(three, "freeBtn", 380, -240, "Redraw", eng::ui::Callback([] { RootMeetMain::RefurbishMeetTask(); })).ref();
    Node detail = ui.Child("taskDetail");
    t->taskDetail = detail.ref();
    t->detailBg = eng::Ref<eng::ui::Sprite>(detail.Child("detailBg").Sprite("neikuang").Size(900, 460).Get<eng::ui::Sprite>());
    t->nameLabel = LabelAt(detail, "nameLabel", 0, 190, 26, 600);
    t->descLabel = LabelAt(detail, "descLabel", 0, 130, 20, 800);
    t->curLabel = LabelAt(detail, "curLabel", 0, 80, 22);
    t->detailGrid = GridAt(detail, "detailGrid", -180, -20, 90, 90).ref();
    Node need = detail.Child("need");
    need.Pos(300, 60).Active(false);
    t->need = need.ref();
    // This is one fixed cell, used directly and not copied like the row templates. Its parent
    // "need" starts hidden, so it stays out of sight for a task that asks for no item.
    Node cell = need.Child("TaskDetailItem");
    auto* tdi = cell.Add<TaskDetailItem>();
    tdi->oneItem = eng::Ref<One_Item>(cell.Add<One_Item>());
    tdi->needLabel = LabelAt(cell, "needLabel", 0, -60, 18);
    t->taskDetailItem = eng::Ref<TaskDetailItem>(tdi);
    Node time = detail.Child("time");
    time.Pos(-300, -140).Active(false);
    t->time = time.ref();
    time.Child("Caption").Pos(-80, 0).Label("Extra reward", 20).Size(200, 32).Outline();
    t->timeLabel = LabelAt(time, "timeLabel", 60, 0, 20);
    t->special = detail.Child("special").Pos(-300, -100).Label("Special", 20).Size(200, 32).Outline().Active(false).ref();
    // Built without a caption because the text depends on the state of the task; MeetTask writes
    // it through btnlabel.
    Node btn = ButtonAt(detail, "btn", 300, -180, "", Call(t, &MeetTask::FinishTask), 170);
    t->btn = btn.ref();
    // Relies on ButtonAt creating a child named "Label" with a label component; the result is used
    // directly, so a change to that name in ButtonAt has to be made here too.
    t->btnlabel = eng::Ref<eng::ui::Label>(btn.go()->FindChild("Label")->GetComponent<eng::ui::Label>());
    detail.Active(false);
    ButtonAt(ui, "Close", 500, 250, "X", Call(t, &MeetTask::OnCloseHandle), 56);
}

eng::Ref<eng::ui::Toggle> Tab(Node parent, const std::string& name, float x, float y, int group, bool on, const char* caption) {
    // Toggles sharing a group number are mutually exclusive, so each tab row needs its own number:
    // the hall's tabs use 31, the fight ranking 13 and the reward window its own constant.
    Node t = parent.Child(name);
    t.Pos(x, y).Sprite("tab").Size(150, 44).Toggle(group, on);
    t.Child("Label").Label(caption, 20).Size(200, 32).Outline();
    return eng::Ref<eng::ui::Toggle>(t.Get<eng::ui::Toggle>());
}

template <class Rank>
Rank* RankList(Node parent, const char* name, float x, float y) {
    // Works for any rank component that has grid and item fields, which is how the feeding and the
    // fight rankings share one layout. The hidden row sits next to the grid; the 54-unit cells
    // leave 4 units between rows that are 50 high.
    Node list = parent.Child(name);
    list.Pos(x, y);
    auto* rank = list.Add<Rank>();
    rank->grid = list.Child("grid").Grid(420, 54, 0, eng::ui::Arrangement::Vertical).ref();
    rank->item = RowTemplate(list, "MeetRankItem");
    return rank;
}

void BuildPetTaskReward(Node r, MeetPet* pet) {
    // Like the level-up window, this popup is a child of the hall's root with the higher depth 34,
    // so it covers the pet panel; the pet panel reaches it only through meetTaskReward.
    Node pop = Popup(r, "MeetPetTaskReward", 34, 900, 560);
    auto* v = pop.Add<MeetPetTaskReward>();
    pet->meetTaskReward = eng::Ref<MeetPetTaskReward>(v);
    Node ui(pop.go()->FindChild("p_ui"));
    eng::Ref<MeetPetTaskReward> self(v);
    // Both tabs share this callback. Toggle::current() gives the toggle that fired, and its new
    // value is passed on, so the handler also hears about the tab that was switched off.
    auto toggled = eng::ui::Callback([self] {
        if (MeetPetTaskReward* m = self.Get())
            if (eng::ui::Toggle* t = eng::ui::Toggle::current()) m->ButtonToggle(t->value());
    });
    // Neither tab starts on, so no list is selected by the build itself. The order in toggleList
    // matters: the dots below are attached by index, 0 for damage and 1 for kills.
    v->toggleList.push_back(Tab(ui, "7", -300, 230, MeetPetTaskReward::ToggleGroup, false, "Damage"));
    v->toggleList.push_back(Tab(ui, "8", -140, 230, MeetPetTaskReward::ToggleGroup, false, "Kills"));
    for (auto& t : v->toggleList) t->onChange.Add(toggled);
    v->hitRedObj = RedAt(Node(v->toggleList[0]->gameObject()), 66, 16);
    v->killRedObj = RedAt(Node(v->toggleList[1]->gameObject()), 66, 16);
    Node grid = ui.Child("grid");
    grid.Pos(0, 140).Grid(700, 116, 0, eng::ui::Arrangement::Vertical);
    v->grid = grid.ref();
    // Unlike the other row patterns, this one is placed inside the grid and left active, and no
    // field keeps it; it can be reached only as the grid's child, under the name set next.
    eng::Ref<eng::GameObject> row = eng::Templates::Instantiate("OneMeetPetTask", grid.ref());
    if (row) row->SetName("OneMeetPetTask");
    ButtonAt(ui, "Close", 420, 250, "X", Call(v, &MeetPetTaskReward::ButtonClose), 56);
}

void BuildPet(Node r, RootMeetMain* w) {
    Node pop = Popup(r, "MeetPet", 32, 1060, 580);
    auto* pet = pop.Add<MeetPet>();
    w->meetPet = eng::Ref<MeetPet>(pet);
    Node ui(pop.go()->FindChild("p_ui"));
    pet->p_ui = ui.ref();
    pet->avatar = ui.Child("avatar").Pos(-330, -40).ref();
    pet->PetName = LabelAt(ui, "PetName", -330, 230, 26);
    // The panel has two faces, feeding and fighting, each under its own parent. Their bars and
    // level labels use the same coordinates, so only one face may be active at a time; the build
    // leaves feeding on and turns fighting off.
    Node food = ui.Child("petFood");
    pet->petFood = food.ref();
    pet->PetLevel = LabelAt(food, "PetLevel", -330, 190, 22);
    Node fs = food.Child("foodSlider");
    fs.Pos(-330, -200).Sprite("bar_back").Size(360, 22).Progress(0);
    pet->foodSlider = eng::Ref<eng::ui::ProgressBar>(fs.Get<eng::ui::ProgressBar>());
    pet->Percent_ = LabelAt(food, "Percent", -330, -170, 20);
    food.Child("FeedsCaption").Pos(-420, -240).Label("Feeds", 20).Size(200, 32).Outline();
    pet->WeiYangLabel = LabelAt(food, "WeiYangLabel", -330, -240, 20);
    // The 84-unit quality frame is created before the 72-unit icon at the same point, which leaves
    // a border of 6 units visible on each side.
    pet->FoodQuaily = SpriteAt(food, "FoodQuaily", 100, -200, 84);
    pet->FoodIcon = SpriteAt(food, "FoodIcon", 100, -200, 72);
    food.Child("FoodCountBack").Pos(100, -260).Sprite("card_black").Size(140, 32); // the coloured count reads on it
    pet->FoodCountLabel = eng::Ref<eng::ui::Label>(food.Child("FoodCountLabel").Pos(100, -260).Label("", 20).Size(130, 32).Get<eng::ui::Label>());
    ButtonAt(food, "Feed", 300, -220, "Feed", Call(pet, &MeetPet::OnFoodEat));
    food.Child("MyRankCaption").Pos(160, 230).Label("My place", 20).Size(200, 32).Outline();
    pet->MyRank = LabelAt(food, "MyRank", 260, 230, 20);
    pet->petRank = eng::Ref<MeetPetRank>(RankList<MeetPetRank>(food, "petRank", 200, 160));
    Node fight = ui.Child("petFight");
    pet->petFight = fight.ref();
    pet->fightLevelLabel = LabelAt(fight, "fightLevelLabel", -330, 190, 22);
    Node hs = fight.Child("fightSlider");
    // The health bar starts full, while the food bar above starts empty; both are only starting
    // values until the pet's data arrives.
    hs.Pos(-330, -200).Sprite("bar_back").Size(360, 22).Progress(1);
    pet->fightSlider = eng::Ref<eng::ui::ProgressBar>(hs.Get<eng::ui::ProgressBar>());
    pet->FightPercent = LabelAt(fight, "FightPercent", -330, -170, 20);
    pet->fightTime = LabelAt(fight, "fightTime", -330, -240, 20, 360);
    fight.Child("FightsCaption").Pos(60, -220).Label("Fights left", 20).Size(200, 32).Outline();
    pet->subTime = LabelAt(fight, "subTime", 160, -220, 20);
    ButtonAt(fight, "Fight", 320, -220, "Fight", eng::ui::Callback([] { MeetPet::OnFightHandle(); }));
    // Total comes first and starts on, so index 0 of fightTabsList is the total ranking and index
    // 1 the best one.
    pet->fightTabsList.push_back(Tab(fight, "Total", 60, 230, 13, true, "Total"));
    pet->fightTabsList.push_back(Tab(fight, "Best", 220, 230, 13, false, "Best"));
    for (auto& t : pet->fightTabsList) t->onChange.Add(Call(pet, &MeetPet::OnFightRankHandle));
    fight.Child("MyRankCaption").Pos(380, 230).Label("Mine", 20).Size(200, 32).Outline();
    pet->MyFightRank = LabelAt(fight, "MyFightRank", 450, 230, 20);
    pet->PetFightRank = eng::Ref<MeetPetFightRank>(RankList<MeetPetFightRank>(fight, "PetFightRank", 200, 170));
    fight.Active(false);
    Node reward = ButtonAt(ui, "buttonOpenReward", -150, 230, "Tasks", Call(pet, &MeetPet::OpenReward), 120);
    pet->buttonOpenReward = reward.ref();
    pet->boxRed = RedAt(reward, 50, 20);
    ButtonAt(ui, "Help", -480, 250, "?", Call(pet, &MeetPet::ButtonHelp), 56);
    ButtonAt(ui, "Close", 500, 260, "X", Call(pet, &MeetPet::OnCloseHandle), 56);
    // Built last because it needs the pet component to store its reference in; it takes the root
    // as parent so that it does not become part of the pet popup.
    BuildPetTaskReward(r, pet);
}

} // namespace

void RootMeetMain::Build(eng::GameObject& root) {
    Node r(&root);
    // The hall's depth of 30 is the base for its popups, which use 32 to 34 and so always draw
    // above it.
    r.Panel(30).Widget(1280, 720);
    // The hall covers the city and takes its touches; its picture lies over the backing.
    r.Child("Back").Sprite("mask_black").Size(1280, 720).Touchable();
    r.Child("Texture").Texture(1280, 720).Depth(1);
    Node npc = r.Child("Npc");
    // The first six children are the characters, named by their NPC ids.
    const int32_t ids[] = {MeetIni::AVATAR_NPC_HELP, MeetIni::AVATAR_NPC_BUSINESS, MeetIni::AVATAR_NPC_SOLDIER,
                           MeetIni::AVATAR_NPC_PET,  MeetIni::AVATAR_NPC_EFFIGY,   MeetIni::AVATAR_NPC_TASK};
    // The window component comes after the slots and groups it binds in its Awake.
    auto* w = r.Add<RootMeetMain>();
    w->Npc = npc.ref();
    // The slots stand 200 apart from -500 to 500: index 0 is at -500, index 3 (the pet) at 100 and
    // index 5 at 500. With slots 170 wide, that leaves 30 between neighbours.
    for (int i = 0; i < NpcCount; ++i) BuildSlot(npc, ids[i], -500.0f + 200.0f * i, w);
    BuildCorners(r, w);
    BuildAssistant(r, w);
    BuildPray(r, w);
    BuildTask(r, w);
    BuildPet(r, w);
    // The reward reveal is optional: when its template is not registered, otherReward stays empty
    // and the hall still builds, so users of that field have to allow for null.
    if (eng::Templates::Has(OtherReward::TemplateName)) {
        eng::Ref<eng::GameObject> reveal = eng::Templates::Instantiate(OtherReward::TemplateName, r.ref());
        if (reveal) w->otherReward = eng::Ref<OtherReward>(reveal->GetComponent<OtherReward>());
    }
    // The tabs are known now: the window's own list of them.
    w->toggleList.clear();
    // The list is emptied first and then read from the real children, so it holds each tab once,
    // in child order, whatever was in it before.
    for (int i = 0; i < w->Tabs->ChildCount(); ++i) w->toggleList.emplace_back(w->Tabs->GetChild(i)->GetComponent<eng::ui::Toggle>());
    root.SetActive(true);
}

void RootMeetMain::RegisterTemplate() {
    // PrayDragItem stands first because the prayer, task and pet task rows all nest it, and the
    // hall itself, which nests the rows, is registered after the loop.
    const std::pair<const char*, void (*)(eng::GameObject&)> rows[] = {{"PrayDragItem", &BuildDragItem}, {"PrayItem", &BuildPrayItem},
                                                                        {"MeetTaskItem", &BuildTaskItem}, {"MeetRankItem", &BuildRankItem},
                                                                        {"OneMeetPetTask", &BuildPetTask}};
    // Names already registered are skipped, so calling this again changes nothing, and a template
    // put in place earlier under the same name is kept.
    for (const auto& [name, build] : rows)
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &RootMeetMain::Build);
}

} // namespace Devozaz
