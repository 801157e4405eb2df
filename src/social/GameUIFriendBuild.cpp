// The friends window's layout: the four tabs with their dots, the tab roots (search and batch on
// the recommendations, accept-all and refuse-all on the requests, give-and-take-all and the takes
// left on the friends, clear on the recent partners), the list, the private chat panel with its
// second menu, recording hint, share bag and emoticons, and the templates of its cells.
#include "src/social/GameUIFriend.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/social/GameUIChat.h"
#include "src/social/GameUIFriend_Chat.h"
#include "src/social/One_Chat.h"
#include "src/social/One_Friend.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;

std::string Lang(int32_t id) { return DevozazTools::GetLanguage(id); }

// The private chat's lines, narrower than the chat window's.
constexpr int ChatLineWidth = 420;

// Makes a sprite button 56 high with a caption child and binds its click to a method of c. The
// template takes the target's type from c, so the window, the chat panel, the bag and the emoticon
// panel can all pass their own methods. The node is returned for a caller that wants to add to it.
template <class C, class M>
Node Button(Node parent, const char* name, float x, float y, int width, const std::string& text, C* c, M method) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 56).Button(eng::ui::Callback(c, method));
    b.Child("Label").Label(text, 20).Outline();
    return b;
}

// The label starts empty and is 30 high whatever its font size. The caller keeps the returned
// reference, through which the text is set later.
eng::Ref<eng::ui::Label> Text(Node parent, const char* name, float x, float y, int size, int width) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Size(width, 30).Outline();
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// Turns view into a panel of its own, clipped to w by h around its centre, that scrolls
// vertically. The depths handed in differ: 73 for the friends list, 74 for the chat lines, 75 for
// the bag and 76 for the emoticons, against 70 for the window. A further scroll needs a depth that
// fits this order.
eng::Ref<eng::ui::ScrollView> Scroll(Node view, int depth, float w, float h) {
    view.Panel(depth).Clip({0, 0}, {w, h});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    return eng::Ref<eng::ui::ScrollView>(sv);
}

// The text label is 20 narrower than the sprite behind it: a width of 240 leaves 220 for the text.
eng::Ref<eng::ui::InputField> Input(Node parent, const char* name, float x, float y, int width) {
    Node field = parent.Child(name);
    field.Pos(x, y).Sprite("input_back").Size(width, 50);
    field.Child("Label").Label("", 20).Size(width - 20, 40);
    field.Input("", 40);
    return eng::Ref<eng::ui::InputField>(field.Get<eng::ui::InputField>());
}

// An emoticon of the private chat puts its code into the chat's input line.
class FriendFeelCell : public eng::Component {
public:
    // The code is read back from the cell's own label, where GameUIFriend_Feel::InitFell wrote it,
    // so that label must keep the bare code. The panel is reached through the window's instance,
    // and a click does nothing when a link of that chain is gone.
    void OnMessage(std::string_view name, const std::any&) override {
        GameUIFriend* w = GameUIFriend::instance();
        const auto* label = gameObject()->GetComponent<eng::ui::Label>();
        if (name == "OnClick" && w && w->chat && w->chat->feel && label) w->chat->feel->ButtonChooseFeel(label->text());
    }
};

// The private chat's talk button records while it is held.
class FriendTalkButton : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any& arg) override {
        GameUIFriend* w = GameUIFriend::instance();
        // The pointer form of any_cast gives null for another payload type instead of throwing, so
        // a message without a bool is dropped below.
        const bool* down = std::any_cast<bool>(&arg);
        if (name != "OnPress" || !w || !w->chat || !down) return;
        // True means the button went down and false that it was let go; the recording lasts from
        // the one to the other.
        if (*down)
            w->chat->ButtonYYPress();
        else
            w->chat->ButtonYYRelease();
    }
};

// The index i ties everything together here: caption, handler, toggleList and redList share it,
// and BuildRoots uses the same order for the roots. Moving a tab means moving it in all of these
// places.
void BuildTabs(Node r, GameUIFriend& w) {
    Node tabs = r.Child("Tabs");
    tabs.Pos(-530, 180);
    const char* names[GameUIFriend::Tabs] = {"Recent", "Friends", "Suggested", "Requests"};
    void (GameUIFriend::*handlers[GameUIFriend::Tabs])(bool) = {
        &GameUIFriend::ButtonChooseToggle0, &GameUIFriend::ButtonChooseToggle1, &GameUIFriend::ButtonChooseToggle2,
        &GameUIFriend::ButtonChooseToggle3};
    for (int i = 0; i < GameUIFriend::Tabs; ++i) {
        Node t = tabs.Child(std::to_string(i));
        // The tabs stack downwards 90 apart, so with the parent at y 180 they stand at 180, 90, 0
        // and -90.
        t.Pos(0, -90.0f * static_cast<float>(i)).Sprite("tab").Size(150, 70).Toggle(71, false);
        t.Child("Label").Label(names[i], 22).Size(140, 30).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        // The lambda holds references, not raw pointers, and checks both, so a change reported
        // after the window or the toggle is gone does nothing. The handler receives the toggle's
        // value at that moment and must therefore cope with false as well as true.
        toggle->onChange.Add([self = eng::Ref<GameUIFriend>(&w), handler = handlers[i], toggle = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (GameUIFriend* win = self.Get(); win && toggle) (win->*handler)(toggle->value());
        });
        w.toggleList[i] = eng::Ref<eng::ui::Toggle>(toggle);
        // The dot starts hidden; whoever finds something new on the tab switches it on through
        // redList.
        w.redList[i] = t.Child("Red").Pos(65, 28).Sprite("red_dot").Size(22, 22).Color(eng::Color::Red()).Active(false).ref();
    }
}

// The four roots lie on top of each other at the origin of Bottom, so they are meant to be shown
// one at a time. Their buttons are placed for that: ButtonClean and ButtonAll, for example, would
// overlap if both roots were on.
void BuildRoots(Node r, GameUIFriend& w) {
    Node bottom = r.Child("Bottom");
    bottom.Pos(0, -290);
    Node recent = bottom.Child("root0");
    Button(recent, "ButtonClean", 60, 0, 160, "Clear", &w, &GameUIFriend::ButtonCleanNearList);
    Node friends = bottom.Child("root1");
    w.haveNumLabel = Text(friends, "HaveNum", -230, 0, 20, 200);
    Button(friends, "ButtonAll", 40, 0, 200, "Give and take all", &w, &GameUIFriend::ButtonAutoPutAndGet);
    Node recommend = bottom.Child("root2");
    w.searchInput = Input(recommend, "Search", -230, 0, 220);
    Button(recommend, "ButtonFind", -50, 0, 100, "Find", &w, &GameUIFriend::ButtonFind);
    Button(recommend, "ButtonChange", 80, 0, 120, "Others", &w, &GameUIFriend::ButtonChange);
    Node requests = bottom.Child("root3");
    Button(requests, "ButtonAgreeAll", -100, 0, 160, "Accept all", &w, &GameUIFriend::ButtonAgreeAll);
    Button(requests, "ButtonUnAgreeAll", 70, 0, 160, "Refuse all", &w, &GameUIFriend::ButtonUnAgreeAll);
    // The position in this array is the tab index: 0 recent, 1 friends, 2 recommendations, 3
    // requests. It has to agree with the names and handlers in BuildTabs.
    Node* roots[] = {&recent, &friends, &recommend, &requests};
    for (int i = 0; i < GameUIFriend::Tabs; ++i) {
        w.root[i] = roots[i]->ref();
        roots[i]->Active(false);
    }
    // This label hangs on Bottom itself and not on a root, so switching the roots does not hide
    // it.
    w.msgLabel = Text(bottom, "Msg", -480, 0, 20, 240);
}

// Builds the bag hidden; GameUIFriend_Bag::ButtonOpen shows it and fills the grid, which has no
// cells yet.
void BuildBag(Node chat, GameUIFriend_Chat& c) {
    Node b = chat.Child("Bag");
    b.Pos(0, 40).Sprite("popup_back").Size(440, 420).Touchable().Active(false);
    auto* bag = b.Add<GameUIFriend_Bag>();
    const char* names[GameUIFriend_Bag::Tabs] = {"Heroes", "Equips", "Items", "Pieces", "Others"};
    for (int i = 0; i < GameUIFriend_Bag::Tabs; ++i) {
        Node t = b.Child("Tab" + std::to_string(i));
        // Five tabs of 88 centre on the bag: x runs -176, -88, 0, 88, 176, and the width of 84
        // leaves a gap of 4.
        t.Pos(-176.0f + 88.0f * static_cast<float>(i), 180).Sprite("tab").Size(84, 40).Toggle(72, false);
        t.Child("Label").Label(names[i], 16).Size(80, 24).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        // The index is captured by value, since the loop variable is gone when the toggle changes.
        // The bag is told of a tab going off too, and ButtonBagChooseToggle ignores that case.
        toggle->onChange.Add([self = eng::Ref<GameUIFriend_Bag>(bag), i, toggle = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (GameUIFriend_Bag* g = self.Get(); g && toggle) g->ButtonBagChooseToggle(i, toggle->value());
        });
        bag->bagToggleList[i] = eng::Ref<eng::ui::Toggle>(toggle);
    }
    Node view = b.Child("Scroll");
    view.Pos(0, -20);
    bag->bagScroll = Scroll(view, 75, 420, 320);
    // Four columns of 104 take 416 of the 420 the clip is wide. Their centres are -156, -52, 52
    // and 156, which is why the grid starts at -156.
    bag->bagGrid = eng::Ref<eng::ui::Grid>(view.Child("Grid").Pos(-156, 110).Grid(104, 104, 4).Get<eng::ui::Grid>());
    Button(b, "ButtonBagClose", 190, 230, 56, "X", bag, &GameUIFriend_Bag::ButtonBagClose);
    c.bag = eng::Ref<GameUIFriend_Bag>(bag);
}

void BuildFeel(Node chat, GameUIFriend_Chat& c) {
    Node f = chat.Child("Feel");
    f.Pos(0, 40).Sprite("popup_back").Size(440, 420).Touchable().Active(false);
    auto* feel = f.Add<GameUIFriend_Feel>();
    Node view = f.Child("Scroll");
    view.Pos(0, -10);
    feel->fellScroll = Scroll(view, 76, 420, 360);
    // Seven columns of 60 fill the 420 of the clip exactly, with centres from -180 to 180. The
    // cells are made later by InitFell, which takes an empty grid as the sign that it has not run
    // yet, so no child may be added here.
    feel->feelGrid = eng::Ref<eng::ui::Grid>(view.Child("Grid").Pos(-180, 150).Grid(60, 48, 7).Get<eng::ui::Grid>());
    Button(f, "ButtonFeelClose", 190, 230, 56, "X", feel, &GameUIFriend_Feel::ButtonFeelClose);
    c.feel = eng::Ref<GameUIFriend_Feel>(feel);
}

void BuildChat(Node r, GameUIFriend& w) {
    Node chat = r.Child("Chat");
    chat.Pos(385, -10).Sprite("box_back").Size(460, 580).Color(eng::Color{0.35f, 0.35f, 0.35f, 1.0f}).Touchable().Active(false);
    auto* c = chat.Add<GameUIFriend_Chat>();
    c->nameLabel = Text(chat, "Name", 0, 255, 24, 420);
    Node view = chat.Child("Scroll");
    view.Pos(0, 10);
    // The clip spans y -210 to 210 around the view, and the table below starts at -200, 10 above
    // the lower edge.
    c->yyScroll = Scroll(view, 74, 440, 420);
    // The newest line (the conversation's first) at the bottom, the scroll's end.
    c->yyTable = eng::Ref<eng::ui::Table>(view.Child("Table").Pos(-210, -200).Table(1).Get<eng::ui::Table>());
    c->yyTable->direction = eng::ui::TableDirection::Up;
    Node line = chat.Child("InputLine");
    line.Pos(0, -250);
    c->input = Input(line, "Input", -30, 0, 240);
    Button(line, "ButtonSend", 160, 0, 100, Lang(-40300), c, &GameUIFriend_Chat::ButtonSend);
    Button(line, "ButtonSecond", -190, 0, 56, "+", c, &GameUIFriend_Chat::ButtonSecondOpen);
    // This one does not go through Button(), because a click callback cannot tell pressing from
    // letting go. It is made touchable and gets FriendTalkButton, which handles both.
    Node talk = line.Child("ButtonYY");
    talk.Pos(-170, 60).Sprite("btn").Size(100, 50).Touchable();
    talk.Child("Label").Label("YY", 20).Outline();
    talk.Add<FriendTalkButton>();
    Node second = chat.Child("rootSecond");
    second.Pos(-90, -170).Sprite("popup_back").Size(260, 80).Active(false);
    Button(second, "ButtonSmile", -60, 0, 100, ":)", c, &GameUIFriend_Chat::ButtonSmile);
    Button(second, "ButtonUp", 60, 0, 100, "Share", c, &GameUIFriend_Chat::ButtonUp);
    c->rootSecond = second.ref();
    Node info = chat.Child("rootYYInfo");
    info.Sprite("popup_back").Size(240, 120).Active(false);
    info.Child("Mic").Sprite("chat_record").Size(64, 64);
    c->rootYYInfo = info.ref();
    // The bag and the emoticons cover the same 440 by 420 area at the same place, so ButtonSmile
    // and ButtonUp close the one before opening the other. As children of the chat they also
    // vanish with it.
    BuildBag(chat, *c);
    BuildFeel(chat, *c);
    w.chat = eng::Ref<GameUIFriend_Chat>(c);
}

// Both variants of a line are built into one template, so a pooled line can serve either speaker.
// RefreshYYList finds them by the names "my" and "you" and fills the one it shows, so the names
// must stay the same in both places.
void BuildChatLine(eng::GameObject& o) {
    Node r(&o);
    r.Widget(ChatLineWidth, 90);
    for (const char* side : {"my", "you"}) {
        Node cell = r.Child(side);
        GameUIChat::BuildLine(*cell.go(), ChatLineWidth);
        // The player's own lines stand a little to the right.
        cell.Pos(std::string(side) == "my" ? -10.0f : 10.0f, 0);
    }
}

} // namespace

// The root stays off until the whole layout is made and goes on at the end, with the references
// filled. The window component is added before the tabs, roots and chat because their callbacks
// and references need it.
void GameUIFriend::Build(eng::GameObject& root) {
    Node r(&root);
    r.Active(false);
    r.Panel(70).Widget(1280, 720);
    auto* w = r.Add<GameUIFriend>();
    r.Child("Back").Sprite("box_back").Size(1240, 680).Touchable();
    r.Child("Title").Pos(-300, 300).Label("Friends", 30).Size(300, 40).Outline();
    BuildTabs(r, *w);
    Node view = r.Child("Scroll");
    view.Pos(-145, 10);
    w->scroll = Scroll(view, 73, 590, 500);
    // The clip reaches 250 above the view's centre and a row is 104 high, so a first row centred
    // at 195 ends at 247, just inside the upper edge.
    w->grid = eng::Ref<eng::ui::Grid>(view.Child("Grid").Pos(0, 195).Grid(580, 104, 0, eng::ui::Arrangement::Vertical).Get<eng::ui::Grid>());
    BuildRoots(r, *w);
    BuildChat(r, *w);
    Button(r, "ButtonClose", 590, 310, 64, "X", w, &GameUIFriend::ButtonClose);
    r.Active(true);
}

// Each registration is guarded by Has, so calling this again leaves existing templates alone. The
// chat window's templates come along because the share bag makes its cells from
// GameUIChat::BagTemplate.
void GameUIFriend::RegisterTemplate() {
    GameUIChat::RegisterTemplate();
    if (!eng::Templates::Has(FeelTemplate))
        eng::Templates::Register(FeelTemplate, [](eng::GameObject& o) {
            Node r(&o);
            r.Label("", 22).Size(56, 44).Touchable();
            r.Add<FriendFeelCell>();
        });
    if (!eng::Templates::Has(LineTemplate)) eng::Templates::Register(LineTemplate, &BuildChatLine);
    if (!eng::Templates::Has(RowTemplate)) eng::Templates::Register(RowTemplate, &One_Friend::Build);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIFriend::Build);
}

} // namespace Devozaz
