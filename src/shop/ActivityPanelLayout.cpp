// The welfare window's layout: the tab list on the left, the eight pages on the right, each with
// the cells, markers and buttons its redraw names by path.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "src/main/cells/One_Item.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/LuckMachine.h"
#include "src/shop/PayPanelDraw.h"

namespace Devozaz {

namespace {

using eng::ui::Node;
using paydraw::ButtonAt;
using paydraw::CellAt;
using paydraw::LabelAt;

// Assembles the window's object tree in one pass and wires its buttons to the panel's handlers.
// Nodes get the strings that the redraw code later looks up by path, such as "Panel/Grid/3/Get",
// so a node renamed here is no longer found there. Captions are written once while building;
// amounts, claim states and marker visibility are filled in later from tables and server replies.
// References needed afterwards, such as the tab grid and the page root, are stored in the panel
// component as their nodes are made.
constexpr float PageX = 90, PageY = -10;
constexpr int DayCells = 31, LoginDays = 7, FundCells = 10, WishSlots = 8, WinningIcons = 10;
constexpr std::array<const char*, ActivityPanel::Tabs> Words = {"Sign-in", "Login", "Meals", "Fund", "Cards", "Wishes", "Wheel", "Slots"};

// Fits handlers that take no argument; buttons that must pass a cell or a card name build their
// own lambda instead.
eng::ui::Callback Call(void (*f)()) { return eng::ui::Callback([f] { f(); }); }

constexpr paydraw::Marks Marked = {120, 44, 7, 130, 44, 120, 30};

// A tab is named by its number, and its page under "Table" has the same number, so the two sets
// must stay in step.
void BuildTabs(Node r, ActivityPanel* w) {
    Node view = r.Child("Total").Child("Scroll View");
    view.Pos(-490, 10).Panel(43).Clip({0, 0}, {170, 620});
    view.Add<eng::ui::ScrollView>();
    Node grid = view.Child("Grid");
    grid.Pos(0, 280).Grid(160, 60, 1);
    w->tableGrid = grid.ref();
    for (int i = 0; i < ActivityPanel::Tabs; ++i) {
        Node t = grid.Child(std::to_string(i));
        t.Sprite("tab").Size(150, 54).Depth(3).Toggle(8, i == 0);
        t.Child("Label").Label(Words[static_cast<size_t>(i)], 18).Size(140, 32).Outline().Depth(4);
        // Tabs 6 and 7 get no "Red" node. They also start hidden, and ShowLabaBtn shows them while
        // modes 5 and 14 are running.
        if (i < 6) t.Child("Red").Pos(66, 20).Sprite("main_red").Size(24, 24).Depth(5).Active(false);
        if (i >= 6) t.Active(false);
        // The panel is looked up at click time, not captured. The value check ignores a toggle
        // that reports being switched off, so ChooseTable runs for the tab just turned on.
        t.Get<eng::ui::Toggle>()->onChange.Add(eng::ui::Callback([] {
            eng::ui::Toggle* toggle = eng::ui::Toggle::current();
            if (ActivityPanel* p = ActivityPanel::instance(); p && toggle && toggle->value()) p->ChooseTable();
        }));
    }
}

void BuildDaily(Node page) {
    LabelAt(page, "Title", 0, 260, 700, 24).Get<eng::ui::Label>()->SetText("Daily sign-in");
    Node grid = page.Child("Panel").Child("Grid");
    // The x position is the first column's centre: eight columns of 110 run from -385 to 385,
    // which centres the grid on the page.
    grid.Pos(-385, 185).Grid(110, 110, 8);
    // Builds enough cells for the longest month, named from 0. BuildDays hides those past the days
    // listed for the current month, so cell 30 goes dark in a 30-day month.
    for (int i = 0; i < DayCells; ++i) {
        Node c = grid.Child(std::to_string(i));
        c.Widget(104, 104);
        CellAt(c, "Item", 0, 0, 0.85f);
        // Over the cell's icon, whose parts lie deep.
        Marked.Stamp(c, "Get", 0, 0).Size(90, 34).Depth(40);
        Node vip = c.Child("Vip");
        // Starts hidden; BuildDays shows it for days whose VIP level is not "0".
        vip.Pos(-30, 34).Sprite("main_vip").Size(44, 26).Depth(40).Active(false);
        LabelAt(vip, "Vip", 0, 0, 44, 16).Depth(41);
    }
    ButtonAt(page, "Sign", 300, -270, "Sign in", Call(&ActivityPanel::GetDay));
    page.Child("Why").Pos(420, 260).Sprite("btn_info").Size(48, 48).Depth(6).Button(Call(&ActivityPanel::OpenWhy));
}

void BuildLogin(Node page) {
    Node talk = page.Child("Talk");
    talk.Pos(-300, 240).Sprite("talk_back").Size(360, 60).Depth(4);
    talk.Child("Label").Label("Log in each day for a gift", 18).Size(340, 40).Depth(5);
    auto* pop = talk.Add<eng::ui::TweenScale>();
    pop->from = eng::Vec3(0.6f, 0.6f, 1);
    pop->to = eng::Vec3(1, 1, 1);
    pop->duration = 0.3f;
    Node view = page.Child("Panel");
    view.Pos(0, -40).Panel(44).Clip({0, 0}, {900, 500});
    view.Add<eng::ui::ScrollView>();
    Node grid = view.Child("Grid");
    grid.Pos(0, 200).Grid(900, 100, 1);
    // Row names start at 1 because BuildLogin in the pages code uses the name as the reward
    // table's key. RefreshLogin instead counts children by position, so names and creation order
    // must agree.
    for (int d = 1; d <= LoginDays; ++d) {
        Node row = grid.Child(std::to_string(d));
        row.Widget(880, 96).Child("Back").Sprite("row_back").Size(880, 92).Depth(2);
        LabelAt(row, "Day", -360, 0, 120, 22).Get<eng::ui::Label>()->SetText("Day " + std::to_string(d));
        Node icons = row.Child("Grid");
        icons.Pos(-200, 0).Grid(96, 96, 4);
        for (int k = 0; k < 4; ++k) CellAt(icons, std::to_string(k), 0, 0, 0.75f);
        // Stamp, claim button and "Not yet" share one spot; RefreshLogin leaves one of the three
        // showing.
        Marked.Stamp(row, "Get", 350, 0);
        ButtonAt(row, "Get1", 350, 0, "Claim", Call(&ActivityPanel::GetLogin), 130);
        Marked.Word(row, "Get2", 350, 0, "Not yet");
    }
}

void BuildMeals(Node page) {
    LabelAt(page, "tili", 0, 180, 800, 22);
    LabelAt(page, "guild", 0, 130, 800, 22);
    LabelAt(page, "time", 0, 40, 400, 24, 4);
    // "eat" is the status text and "Eat" below is the button: two nodes whose names differ by case
    // alone.
    LabelAt(page, "eat", 0, -120, 600, 22);
    ButtonAt(page, "Eat", 0, -200, "Eat", Call(&ActivityPanel::Eat), 180);
}

void BuildFund(Node page) {
    ButtonAt(page, "Buy", 300, 230, "Buy", Call(&ActivityPanel::ClickBuyFund), 180);
    Node back = page.Child("Back");
    back.Pos(-250, 230).Sprite("name_back").Size(260, 56).Depth(4);
    back.Child("Icon").Pos(-90, 0).Sprite("zuanshi").Size(32, 32).Depth(5);
    LabelAt(back, "num", 10, 0, 160, 24);
    Node view = page.Child("Panel");
    view.Pos(0, -60).Panel(44).Clip({0, 0}, {900, 460});
    view.Add<eng::ui::ScrollView>();
    Node grid = view.Child("Grid");
    grid.Pos(-225, 180).Grid(450, 92, 2);
    // Cell n stands for the fund table's row n - 1, both when drawn and when claimed. A table row
    // beyond the tenth has no cell here.
    for (int n = 1; n <= FundCells; ++n) {
        Node c = grid.Child(std::to_string(n));
        c.Widget(440, 86).Child("Back").Sprite("row_back").Size(440, 82).Depth(2);
        LabelAt(c, "level", -130, 0, 160, 20);
        c.Child("Gem").Pos(-20, 0).Sprite("zuanshi").Size(30, 30).Depth(5);
        LabelAt(c, "num", 50, 0, 100, 20);
        Marked.Stamp(c, "Get", 160, 0).Size(110, 40);
        Node claim = ButtonAt(c, "Get1", 160, 0, "Claim", {}, 120);
        // Replaces the empty callback given above, since the handler needs to know its own cell:
        // GetFund reads the row number from the cell's name.
        claim.Button(eng::ui::Callback([cell = c.ref()] { ActivityPanel::GetFund(cell.Get()); }));
        Marked.Word(c, "Get2", 160, 0, "Locked").Size(110, 40);
    }
}

// Both cards share this layout but use different node names, which the caller passes in;
// RefreshMonthVIP and BuildCards look up the same strings.
void BuildCard(Node page, const char* panel, float y, const char* card, const char* money, const char* gmoney, const char* buy,
               const char* got, bool month) {
    Node p = page.Child(panel);
    p.Pos(0, y);
    p.Child("Back").Sprite("row_back").Size(880, 200).Depth(2);
    LabelAt(p, "Name", -320, 60, 220, 24).Get<eng::ui::Label>()->SetText(month ? "Month card" : "Year card");
    LabelAt(p, "BonusCaption", -320, 10, 220, 18).Get<eng::ui::Label>()->SetText("On purchase");
    LabelAt(p, gmoney, -320, -30, 220, 22);
    LabelAt(p, "DailyCaption", -40, 10, 200, 18).Get<eng::ui::Label>()->SetText("Every day");
    p.Child("Gem").Pos(-90, -30).Sprite("zuanshi").Size(30, 30).Depth(5);
    LabelAt(p, money, -20, -30, 140, 22);
    ButtonAt(p, buy, 300, 0, "Buy", Call(&ActivityPanel::ButtonOpenVIP));
    // The card's name is both the claim button's node name and the number sent with the claim, "0"
    // for month and "1" for year. The callback keeps its own copy of the string.
    const std::string name = card;
    ButtonAt(p, card, 300, 0, "Claim", eng::ui::Callback([name] { ActivityPanel::ButtonReceiveMonthReward(name); }));
    Marked.Stamp(p, got, 300, 0);
    // The year card has no day count, so its panel gets no such label.
    if (month) LabelAt(p, "Day", 150, -70, 300, 18);
}

void BuildWish(Node page, ActivityPanel* w) {
    LabelAt(page, "Token", -120, 270, 200, 20).Get<eng::ui::Label>()->SetText("Wish tokens");
    LabelAt(page, "value", 40, 270, 120, 24);
    Node pool = page.Child("WishPool");
    pool.Pos(-330, 180).Grid(220, 135, 4);
    for (int i = 0; i < WishSlots; ++i)
        CellAt(pool, std::to_string(i), 0, 0, 0.9f).Touchable().Button(Call(&ActivityPanel::OpenWishItem));
    LabelAt(page, "WinCaption", -300, -60, 300, 20).Get<eng::ui::Label>()->SetText("Winnings");
    Node wins = page.Child("Winnings");
    wins.Pos(-340, -140).Grid(170, 125, 5);
    // The icons start hidden and are listed in creation order, so wishGetRoot[0] is the node named
    // "0".
    for (int i = 0; i < WinningIcons; ++i) w->wishGetRoot.push_back(CellAt(wins, std::to_string(i), 0, 0, 0.9f).Active(false).ref());
    ButtonAt(page, "Get", 300, -60, "Collect", Call(&ActivityPanel::GetWish), 180).Active(false);
}

void BuildPictures(Node r, ActivityPanel* w) {
    // The pictures lie on top of each other at the pages' position, at depth 1 so that page
    // contents are drawn over them.
    auto picture = [&r](const char* name) {
        Node n = r.Child(name);
        n.Pos(PageX, PageY).Texture(960, 620).Depth(1);
        return eng::Ref<eng::ui::Texture>(n.Get<eng::ui::Texture>());
    };
    w->backs = {picture("FundBack"), picture("LoginBack"), picture("EatBack"), picture("CardBack")};
    w->back2 = picture("SlotBack");
}

} // namespace

// The root is inactive from the first step to the last, so the window does not appear half built.
// The panel component is added early because the builders below store references in it.
void ActivityPanel::Build(eng::GameObject& root) {
    Node r(&root);
    r.Active(false);
    r.Panel(40).Widget(1280, 720);
    auto* w = r.Add<ActivityPanel>();
    auto* scale = r.Add<eng::ui::TweenScale>();
    scale->from = eng::Vec3(0.9f, 0.9f, 1);
    scale->duration = 0.2f;
    auto* alpha = r.Add<eng::ui::TweenAlpha>();
    alpha->from = 0.3f;
    alpha->duration = 0.2f;
    r.Child("Back").Sprite("box_back").Size(1200, 680).Touchable();
    BuildPictures(r, w);
    BuildTabs(r, w);
    Node pages = r.Child("Table");
    pages.Pos(PageX, PageY);
    w->table = pages.ref();
    BuildDaily(pages.Child("0"));
    BuildLogin(pages.Child("1"));
    BuildMeals(pages.Child("2"));
    BuildFund(pages.Child("3"));
    Node cards = pages.Child("4");
    BuildCard(cards, "Mouth", 120, "0", "Money2", "GMoney2", "Buy2", "Get2", true);
    BuildCard(cards, "Year", -140, "1", "Money1", "GMoney1", "Buy1", "Get1", false);
    BuildWish(pages.Child("5"), w);
    auto* luck = r.Add<LuckMachine>();
    w->luckMachine = eng::Ref<LuckMachine>(luck);
    // The machine is given the address of luckState, not a copy, so progress that RefreshOneData
    // moves in is what it sees at the next draw. When a spin ends, SpinOver redraws the slot page.
    luck->state = &ActivityPanel::luckState;
    luck->spinOver = eng::Handler(w, &ActivityPanel::SpinOver);
    Node wheel = pages.Child("6");
    luck->wheelPage = wheel.ref();
    LuckMachine::BuildWheel(wheel, luck);
    Node slot = pages.Child("7");
    luck->slotPage = slot.ref();
    LuckMachine::BuildSlot(slot, luck);
    r.Child("ButtonClose").Pos(565, 250).Sprite("btn_close").Size(64, 64).Depth(6).Button(eng::ui::Callback([] {
        if (ActivityPanel* p = ActivityPanel::instance()) p->ButtonClose();
    }));
    LuckMachine::BuildMask(r, luck);
    r.Active(true);
}

void ActivityPanel::RegisterTemplate() {
    // The check makes a repeated call do nothing, so callers need not track whether the template
    // is registered.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &ActivityPanel::Build);
}

} // namespace Devozaz
