// The recharge-events window's layout: the tab bar on the left, one content per mode on the right,
// the rows of the tier lists as templates of their own so a list makes as many as its table row
// has tiers.
#include <array>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "src/main/cells/One_Item.h"
#include "src/shop/LuckMachine.h"
#include "src/shop/PayPanelDraw.h"
#include "src/shop/PayPanel.h"

namespace Devozaz {

namespace {

using eng::ui::Node;
using paydraw::ButtonAt;
using paydraw::CellAt;
using paydraw::LabelAt;

// The offset of functionRoot, which holds the mode pages. BuildPictures places the "back" picture
// with the same two numbers and derives both halves from ContentX, so the pages and the pictures
// behind them move together.
constexpr float ContentX = 90, ContentY = -10;
// RowBack sizes the wide rows with these and List takes them as its default cell, so a row fills
// its grid cell exactly. The streak rows have sizes of their own, which their List calls repeat.
constexpr int RowWidth = 880, RowHeight = 112;

// The tabs in the order of the bar, with the word each shows.
constexpr std::array<std::pair<int32_t, const char*>, 12> Tabs = {{{1, "Recharge"},
                                                                   {2, "Daily"},
                                                                   {3, "Total pay"},
                                                                   {10, "Total spend"},
                                                                   {4, "Bonus"},
                                                                   {13, "Streak"},
                                                                   {5, "Wheel"},
                                                                   {14, "Slots"},
                                                                   {7, "Ranking"},
                                                                   {8, "Group buy"},
                                                                   {9, "Exchange"},
                                                                   {6, "Notice"}}};

// A press of a button of the window, on whichever window is the singleton then.
eng::ui::Callback Press(void (PayPanel::*m)()) {
    // Only the member pointer is captured, never a window, so a callback held by a row template
    // stays valid when the window it was built for is gone. With no window alive at the press,
    // nothing happens.
    return eng::ui::Callback([m] {
        if (PayPanel* w = PayPanel::instance()) (w->*m)();
    });
}

// The order follows the fields of Marks: a stamp of 140 by 48 at depth 6, a back of 140 by 48 and
// a word of 130 by 32 on it.
constexpr paydraw::Marks Marked = {140, 48, 6, 140, 48, 130, 32};

// A grid of item cells named "0", "1", ...
Node Cells(Node parent, const char* name, float x, float y, int count, float step = 92, float scale = 0.8f) {
    // The names are what the drawing code relies on: FillReward looks the cells up as "Grid/0",
    // "Grid/1" and so on. The cells are all built at 0, 0 because the grid places them, and
    // passing count as the grid's last argument puts them on one line.
    Node grid = parent.Child(name);
    grid.Pos(x, y).Grid(step, step, count);
    for (int i = 0; i < count; ++i) CellAt(grid, std::to_string(i), 0, 0, scale);
    return grid;
}

// The shared start of the wide rows. The back is 8 shorter than the row, 104 against 112, so rows
// stacked at RowHeight keep a gap between them.
Node RowBack(eng::GameObject& root) {
    Node row(&root);
    row.Widget(RowWidth, RowHeight);
    row.Child("Back").Sprite("row_back").Size(RowWidth, RowHeight - 8).Depth(2);
    return row;
}

// A scrolling list under the content: "Panel" holding "Grid".
Node List(Node content, const char* panel, float x, float y, int w, int h, int cellW = RowWidth, int cellH = RowHeight) {
    // Both names are fixed here because the drawing code finds its rows by the path "/Panel/Grid";
    // the streak page passes "Panel1" and "Panel2" to hold two lists.
    Node view = content.Child(panel);
    view.Pos(x, y).Panel(44).Clip({0, 0}, {static_cast<float>(w), static_cast<float>(h)});
    view.Add<eng::ui::ScrollView>();
    // The grid starts half the spare height up, so that the first row touches the top of the
    // clipped view. With h 460 and cellH 112 its centre is at 174, and 174 + 56 = 230 is half of
    // 460. A cellH other than the row's real height would shift the first row off that edge.
    return view.Child("Grid").Pos(0, static_cast<float>(h - cellH) / 2).Grid(static_cast<float>(cellW), static_cast<float>(cellH), 1);
}

// One builder for three lists. The daily row has two text lines and offers a recharge where
// nothing can be claimed; the cumulative rows have one taller label and say "Not reached" there.
// DrawMRDC and DrawLJ fill the rows by these child names, so a renamed child has to be renamed
// there too.
void TierRow(eng::GameObject& root, bool daily, void (PayPanel::*claim)()) {
    Node row = RowBack(root);
    if (daily) {
        LabelAt(row, "title", -320, 20, 220, 20);
        LabelAt(row, "GetLabel", -320, -20, 220, 18);
    } else {
        LabelAt(row, "Label", -320, 0, 220, 20, 2);
    }
    Cells(row, "Grid", -170, 0, 4, 118);
    // "Get1", "Get" and "Get2" share one spot, and the drawing code shows one of the three at a
    // time. The claim method is fixed when the template is built, which is why each tier list
    // needs its own template.
    ButtonAt(row, "Get1", 350, 0, "Claim", Press(claim));
    Marked.Stamp(row, "Get", 350, 0);
    if (daily) {
        ButtonAt(row, "Get2", 350, 0, "Recharge", Press(&PayPanel::OpenVip));
    } else {
        Marked.Word(row, "Get2", 350, 0, "Not reached");
    }
}

void RankRow(eng::GameObject& root) {
    Node row = RowBack(root);
    // "Num" stands at -390, 0, where BuildServerContents puts the medal of the top three.
    // RefreshRank therefore writes it from the fourth row on.
    LabelAt(row, "Num", -390, 0, 60, 24);
    LabelAt(row, "Name", -250, 0, 200, 20);
    LabelAt(row, "Cost", -90, 0, 120, 20);
    Cells(row, "Grid", 30, 0, 5, 84, 0.72f);
}

void GroupRow(eng::GameObject& root) {
    Node row = RowBack(root);
    LabelAt(row, "Label", -300, 0, 260, 20, 2);
    Cells(row, "Grid", -110, 0, 4);
    // The stamp, the button and the word overlap on purpose: RefreshAllBuy shows the one that fits
    // the tier's state.
    Marked.Stamp(row, "Get", 350, 0);
    ButtonAt(row, "Get1", 350, 0, "Claim", Press(&PayPanel::TGGet));
    Marked.Word(row, "Get2", 350, 0, "Not reached");
}

void ExchangeRow(eng::GameObject& root) {
    Node row = RowBack(root);
    // Slot 0 is what the player receives, slots 1 to 4 are what it costs. The five slots have to
    // match ExchangeSlots, the limit DrawExchange fills and hides by.
    for (int j = 0; j < 5; ++j) {
        // The cost slots are 120 apart: j = 1 gives -230, j = 2 gives -110, j = 3 gives 10 and j =
        // 4 gives 130. The wider step from -370 to -230 leaves room for the arrow at -300.
        const float x = j == 0 ? -370 : -230 + 120.0f * static_cast<float>(j - 1);
        Node slot = row.Child(std::to_string(j));
        slot.Pos(x, 10);
        CellAt(slot, "Item", 0, 0, 0.72f);
        LabelAt(slot, "Num", 0, -44, 110, 16);
    }
    row.Child("Arrow").Pos(-300, 10).Sprite("arrow_left").Size(40, 40).Depth(4);
    Node get = ButtonAt(row, "Get", 340, 10, "Exchange", Press(&PayPanel::GetDH));
    // The count of exchanges left is a child of the button, so it disappears with it when "GetAll"
    // takes its place; DrawExchange reaches it as "Get/Num".
    LabelAt(get, "Num", 0, -40, 180, 16);
    Marked.Word(row, "GetAll", 340, 10, "None left");
}

void StreakSumRow(eng::GameObject& root) {
    Node row(&root);
    row.Widget(280, 100);
    // DrawLXCZ looks this "Back" up by name to shade every second row.
    row.Child("Back").Sprite("row_back").Size(280, 96).Depth(2);
    LabelAt(row, "Label", -50, 0, 160, 18, 2);
    // A single cell directly under the row rather than in a grid, since a cumulative reward is
    // drawn by FillCell, which shows one reward.
    CellAt(row, "0", 90, 0, 0.72f);
    Marked.Stamp(row, "Get", 90, -30);
}

void StreakDayRow(eng::GameObject& root) {
    Node row(&root);
    row.Widget(560, 100);
    row.Child("Back").Sprite("row_back").Size(560, 96).Depth(2);
    LabelAt(row, "Day", -220, 0, 100, 20);
    Cells(row, "Grid", -120, 0, 3, 84, 0.72f);
    // Four markers on one spot, one for each day state that DrawLXCZ tells apart: 3 shows "Get", 2
    // "Get1", 1 "Get2" and 0 "Get3".
    Marked.Stamp(row, "Get", 190, 0);
    ButtonAt(row, "Get1", 190, 0, "Claim", Press(&PayPanel::LXCZGet), 140);
    Marked.Word(row, "Get2", 190, 0, "Pay today");
    Marked.Word(row, "Get3", 190, 0, "Not yet");
}

// The table holds plain function pointers, so the lambdas capture nothing and fix the extra
// arguments of TierRow in their bodies. The names have to agree with those passed to FirstRow and
// to Rows, and with RowTemplate in the tier tabs.
constexpr std::array<std::pair<const char*, void (*)(eng::GameObject&)>, 8> RowTemplates = {{
    {"PayRow2", [](eng::GameObject& r) { TierRow(r, true, &PayPanel::GetMRDC); }},
    {"PayRow3", [](eng::GameObject& r) { TierRow(r, false, &PayPanel::GetLJCZ); }},
    {"PayRow10", [](eng::GameObject& r) { TierRow(r, false, &PayPanel::GetLJXF); }},
    {"PayRow7", &RankRow},
    {"PayRow8", &GroupRow},
    {"PayRow9", &ExchangeRow},
    {"PayRow13Sum", &StreakSumRow},
    {"PayRow13Day", &StreakDayRow},
}};

// The list's first row, named "0".
void FirstRow(Node grid, const char* rowTemplate) {
    // The name matters, because PressedRow takes the claimed index from it and the further copies
    // are named "1", "2" and so on. If the template cannot be instantiated, the grid just stays
    // empty.
    if (eng::Ref<eng::GameObject> row = eng::Templates::Instantiate(rowTemplate, grid.ref())) row->SetName("0");
}

// The window component must already exist, since its function and functionButton fields are set
// here for its later use.
void BuildTabs(Node r, PayPanel* w) {
    Node function = r.Child("Function");
    function.Pos(-490, 10).Panel(43).Clip({0, 0}, {170, 620});
    function.Add<eng::ui::ScrollView>();
    w->function = function.ref();
    Node bar = function.Child("functionButton");
    bar.Pos(0, 280).Grid(160, 52, 1);
    w->functionButton = bar.ref();
    for (const auto& [mode, word] : Tabs) {
        // The mode number is the tab's name as well as the name of its page under functionRoot,
        // and the string FunctionOpen receives.
        const std::string name = std::to_string(mode);
        Node b = bar.Child(name);
        // Each tab is built hidden, and so is its red dot, so neither appears until something
        // turns it on.
        b.Sprite("tab").Size(150, 48).Depth(3).Toggle(7, false).Active(false);
        b.Child("Label").Label(word, 18).Size(140, 32).Outline().Depth(4);
        b.Child("Red").Pos(66, 18).Sprite("main_red").Size(24, 24).Depth(5).Active(false);
        // The change also fires on the toggle being switched off, so the value is checked and only
        // the tab now switched on opens its page. The name is captured by value because the loop's
        // string is gone by the time of a press.
        b.Get<eng::ui::Toggle>()->onChange.Add(eng::ui::Callback([name] {
            eng::ui::Toggle* t = eng::ui::Toggle::current();
            if (PayPanel* p = PayPanel::instance(); p && t && t->value()) p->FunctionOpen(name);
        }));
    }
}

// Built shown, so that its item cells start with the window; the window hides it as it starts.
Node ContentNode(Node root, int32_t mode) { return root.Child(std::to_string(mode)); }

void BuildTierContents(Node root) {
    Node one = ContentNode(root, 1);
    LabelAt(one, "About", 0, 250, 880, 20, 2);
    LabelAt(one, "About2", 0, 170, 880, 22);
    one.Child("MoneyBack").Pos(-280, 70).Sprite("name_back").Size(260, 84).Depth(4);
    LabelAt(one, "Money", -280, 70, 240, 22, 2);
    Cells(one, "Item", -330, -70, 6, 110, 0.9f);
    // "Get" and "GoPay" lie on top of each other; DrawCZHK shows the first while rewards are
    // waiting and the second otherwise.
    ButtonAt(one, "Get", 300, -230, "Claim", Press(&PayPanel::GetCZHK));
    ButtonAt(one, "GoPay", 300, -230, "Recharge", Press(&PayPanel::OpenVip));

    Node two = ContentNode(root, 2);
    LabelAt(two, "About", 0, 250, 880, 20, 2);
    FirstRow(List(two, "Panel", 0, -50, RowWidth, 460), "PayRow2");

    // Modes 3 and 10 have the same page, because DrawLJ draws both and only the row template, with
    // its claim method, differs.
    for (auto [mode, row] : {std::pair{3, "PayRow3"}, std::pair{10, "PayRow10"}}) {
        Node c = ContentNode(root, mode);
        LabelAt(c, "About", 0, 250, 880, 20, 2);
        LabelAt(c, "Total", 0, 200, 880, 22);
        FirstRow(List(c, "Panel", 0, -70, RowWidth, 440), row);
    }

    Node four = ContentNode(root, 4);
    LabelAt(four, "About", 0, 250, 880, 20, 2);
    Node rows = four.Child("Back");
    rows.Pos(0, 150).Grid(RowWidth, 76, 1);
    // This page has a fixed six rows and no template. DrawCZSB hides the rows its table does not
    // use, and tiers beyond the sixth have no row to appear in.
    for (int i = 0; i < 6; ++i) {
        Node row = rows.Child(std::to_string(i));
        row.Widget(RowWidth, 76).Child("Back").Sprite("row_back").Size(RowWidth, 70).Depth(2);
        LabelAt(row, "Label", -200, 0, 400, 20);
        LabelAt(row, "Value", 150, 0, 200, 22);
        Marked.Stamp(row, "Get", 350, 0);
    }

    Node six = ContentNode(root, 6);
    LabelAt(six, "About", 0, 100, 880, 22, 8);

    Node streak = ContentNode(root, 13);
    LabelAt(streak, "About", 0, 250, 880, 20, 2);
    // The cell sizes repeat those set in StreakSumRow and StreakDayRow, 280 by 100 and 560 by 100,
    // and have to change with them.
    FirstRow(List(streak, "Panel1", -300, -50, 280, 460, 280, 100), "PayRow13Sum");
    FirstRow(List(streak, "Panel2", 150, -50, 560, 460, 560, 100), "PayRow13Day");
}

void BuildServerContents(Node root) {
    Node rank = ContentNode(root, 7);
    LabelAt(rank, "About", 0, 250, 880, 20, 2);
    LabelAt(rank, "CostCaption", -300, 195, 160, 20).Get<eng::ui::Label>()->SetText("Spent");
    LabelAt(rank, "Cost", -160, 195, 140, 22);
    LabelAt(rank, "RankCaption", 100, 195, 160, 20).Get<eng::ui::Label>()->SetText("Rank");
    LabelAt(rank, "Rank", 260, 195, 200, 22);
    Node grid = List(rank, "Panel", 0, -70, RowWidth, 440);
    // Four rows are made instead of one, because the top three differ from the rest. Row 3 is the
    // first without a medal, which further places look like. The medal's sprite name comes from
    // the row: row 0 gives "baoxiang", row 1 gives 2 * 1 - 1, so "baoxiang1", and row 2 gives
    // "baoxiang3".
    for (int i = 0; i < 4; ++i)
        if (eng::Ref<eng::GameObject> row = eng::Templates::Instantiate("PayRow7", grid.ref())) {
            row->SetName(std::to_string(i));
            // The top three wear a medal instead of their number.
            if (i < 3) Node(row.Get()).Child("Medal").Pos(-390, 0).Sprite("baoxiang" + std::string(i == 0 ? "" : std::to_string(2 * i - 1))).Size(56, 56).Depth(6);
        }

    Node group = ContentNode(root, 8);
    LabelAt(group, "About", 0, 250, 880, 20, 2);
    // This cell shows the drop a purchase gives, the first number of the event's dropBag; the list
    // further down holds the tier rewards, which follow it in the same column.
    CellAt(group, "Item", -380, 150, 0.9f);
    LabelAt(group, "Num", -160, 185, 260, 20);
    LabelAt(group, "V1", -160, 150, 260, 20);
    group.Child("Gem").Pos(-60, 115).Sprite("zuanshi").Size(32, 32).Depth(6);
    LabelAt(group, "V2", -160, 115, 160, 20);
    LabelAt(group, "V3", 100, 150, 160, 22);
    ButtonAt(group, "Buy", 300, 150, "Buy", Press(&PayPanel::TGBuy));
    group.Child("Help").Pos(410, 230).Sprite("btn_info").Size(48, 48).Depth(6).Button(Press(&PayPanel::TGAbout));
    FirstRow(List(group, "Panel", 0, -110, RowWidth, 360), "PayRow8");

    Node exchange = ContentNode(root, 9);
    LabelAt(exchange, "About", 0, 250, 880, 20, 2);
    // The cells are 130 tall for a row of 112, which leaves 18 more between the exchange rows.
    FirstRow(List(exchange, "Panel", 0, -50, RowWidth, 460, RowWidth, 130), "PayRow9");
}

void BuildPictures(Node r, PayPanel* w) {
    // Creates an empty texture at depth 1, under the sprites and labels, and returns a reference
    // for the window to keep. No image is set here.
    auto picture = [&r](const char* name, float x, float y, int width, int height) {
        Node n = r.Child(name);
        n.Pos(x, y).Texture(width, height).Depth(1);
        return eng::Ref<eng::ui::Texture>(n.Get<eng::ui::Texture>());
    };
    w->back = picture("back", ContentX, ContentY, 960, 620);
    w->back2 = picture("back2", -490, 10, 180, 620);
    w->tex = picture("tex", ContentX, 300, 960, 40);
    // The two halves are 480 wide and 240 to either side of ContentX, at -150 and 330, so they
    // meet without a gap and together span the 960 of the "back" picture.
    w->half = picture("half", ContentX - 240, -320, 480, 20);
    w->half2 = picture("half2", ContentX + 240, -320, 480, 20);
    w->tex6 = picture("tex6", -490, 300, 180, 40);
}

} // namespace

void PayPanel::Build(eng::GameObject& root) {
    Node r(&root);
    // The root is switched off while it is built and on again in the last step, so the window and
    // its cells start only when every field and page is in place. Work added after that last step
    // would come too late for the start.
    r.Active(false);
    r.Panel(40).Widget(1280, 720);
    // Added before any child is built, because BuildPictures and BuildTabs store their references
    // in it.
    auto* w = r.Add<PayPanel>();
    r.Child("Back").Sprite("box_back").Size(1200, 680).Touchable();
    BuildPictures(r, w);
    BuildTabs(r, w);
    Node contents = r.Child("functionRoot");
    contents.Pos(ContentX, ContentY);
    w->functionRoot = contents.ref();
    BuildTierContents(contents);
    BuildServerContents(contents);
    auto* luck = r.Add<LuckMachine>();
    w->luckMachine = eng::Ref<LuckMachine>(luck);
    // The wheel and slots work on the window's own progress rather than on a copy, so both see the
    // same numbers, and the end of a spin is reported back through SpinOver.
    luck->state = &PayPanel::progress;
    luck->spinOver = eng::Handler(w, &PayPanel::SpinOver);
    // The pages of modes 5 and 14 are made here instead of with the others because LuckMachine
    // fills them. It needs its page references and state set before its build functions run.
    Node wheel = ContentNode(contents, 5);
    luck->wheelPage = wheel.ref();
    LuckMachine::BuildWheel(wheel, luck);
    Node slot = ContentNode(contents, 14);
    luck->slotPage = slot.ref();
    LuckMachine::BuildSlot(slot, luck);
    r.Child("ButtonClose").Pos(565, 250).Sprite("btn_close").Size(64, 64).Depth(6).Button(Press(&PayPanel::ButtonClose));
    ButtonAt(r, "ButtonPay", -490, -310, "Recharge", Press(&PayPanel::OpenVip));
    ButtonAt(r, "ButtonMall", -330, -310, "Mall", eng::ui::Callback([] {
                 if (PayPanel* p = PayPanel::instance()) p->MallOpen(true);
             }));
    LuckMachine::BuildMask(r, luck);
    r.Active(true);
}

void PayPanel::RegisterTemplate() {
    // Build instantiates row templates for its lists, so they have to be registered before a
    // window is first made. The Has checks let this be called again without registering a name
    // twice.
    for (const auto& [name, build] : RowTemplates)
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &PayPanel::Build);
}

} // namespace Devozaz
