// The chat window's layout: the small form (the chat bar over the main screen's lower left) and
// the big form (the sliding body with its channel tabs, line list and input line, the minimised
// bar, the emoticon panel, the share bag and the recording sign), and the templates of its cells.
#include "src/social/GameUIChat.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"
#include "src/social/ChatLink.h"
#include "src/social/One_Chat.h"
#include "src/social/One_ChatBag.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;

// The talk button records while it is held.
class ChatTalkButton : public eng::Component {
public:
    // Both edges of the press arrive under the one name "OnPress", with a bool that is true on
    // pressing and false on letting go. The pointer form of any_cast gives null for another type
    // instead of throwing, so such a message is ignored.
    void OnMessage(std::string_view name, const std::any& arg) override {
        GameUIChat* w = GameUIChat::instance();
        const bool* down = std::any_cast<bool>(&arg);
        if (name != "OnPress" || !w || !down) return;
        if (*down)
            w->ButtonYYPress();
        else
            w->ButtonYYRelease();
    }
};

// An emoticon cell puts its own text into the input line.
class ChatFeelCell : public eng::Component {
public:
    // The label's text is the code itself, as MakeFeels wrote it, so the cell needs no index of
    // its own: the fifth cell hands over "#05".
    void OnMessage(std::string_view name, const std::any&) override {
        GameUIChat* w = GameUIChat::instance();
        const auto* label = gameObject()->GetComponent<eng::ui::Label>();
        if (name == "OnClick" && w && label) w->ButtonChooseFeel(label->text());
    }
};

// The method's type is a template parameter so that one helper serves each of the window's
// parameterless handlers. The height is fixed at 56, and only the width varies.
template <class M>
Node Button(Node parent, const char* name, float x, float y, int width, const std::string& text, GameUIChat* w, M method) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 56).Button(eng::ui::Callback(w, method));
    b.Child("Label").Label(text, 20).Outline();
    return b;
}

// With the pivot at the left, x is the text's left edge and not its middle, so a label at -190
// with width 430 ends at 240. The width stays as given and longer text grows in height. The label
// starts empty; the returned reference is kept by the window or the cell, which writes the text
// later.
eng::Ref<eng::ui::Label> Text(Node parent, const char* name, float x, float y, int size, int width, int height) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Outline().Size(width, height);
    if (auto* l = n.Get<eng::ui::Label>()) {
        l->SetPivot(eng::ui::Pivot::Left);
        l->SetOverflow(eng::ui::Overflow::ResizeHeight);
    }
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// Turns the given node into a clipped view of w by h around its own origin. The caller then adds
// the grid or table as a child of that node, so that its cells are cut at the view's edges.
eng::Ref<eng::ui::ScrollView> Scroll(Node view, int depth, float w, float h) {
    view.Panel(depth).Clip({0, 0}, {w, h});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    return eng::Ref<eng::ui::ScrollView>(sv);
}

// Centred at -360 with width 560, the bar spans x from -640 to -80, starting at the left edge of
// the 1280 wide layout; with height 68 around -326 its lower side is at -360, the bottom of the
// 720 high one.
void BuildSmall(Node r, GameUIChat& w) {
    Node small = r.Child("rootSmall");
    // A strip along the lower edge, clear of the main screen's left column and its advert controls.
    small.Pos(-360, -326).Sprite("chat_bar").Size(560, 68);
    w.say = Text(small, "Say", -272, 0, 12, 544, 66);
    // The whole bar takes the tap, over its lines.
    small.Child("ButtonInput").Widget(560, 68).Touchable().Button(eng::ui::Callback(&w, &GameUIChat::ButtonInput));
    // Five matches the number of lines RefreshSay joins at most; a long line that wraps uses up
    // part of the same five.
    w.say->SetMaxLineCount(5);
    w.rootSmall = small.ref();
}

// The order of names and handlers must agree with the channel values, since ButtonOpen finds the
// tab by the channel's value less one. The tabs are 140 wide at steps of 150, which leaves gaps of
// 10.
void BuildTabs(Node body, GameUIChat& w) {
    Node tabs = body.Child("Tabs");
    tabs.Pos(-210, 300);
    const int32_t names[3] = {-40981, -40144, -40982};
    void (GameUIChat::*handlers[3])(bool) = {&GameUIChat::ButtonToggle0, &GameUIChat::ButtonToggle1, &GameUIChat::ButtonToggle2};
    for (int i = 0; i < 3; ++i) {
        Node t = tabs.Child(std::to_string(i));
        t.Pos(150.0f * static_cast<float>(i), 0).Sprite("tab").Size(140, 50).Toggle(41, false);
        t.Child("Label").Label(DevozazTools::GetLanguage(names[i]), 20).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        // The handler is copied into the lambda because the array ends with this function.
        // References to window and toggle are checked at each call, so a late change after either
        // is gone does nothing. The value is read when the change arrives; the handlers ignore
        // false, so a tab being switched off does not change the channel.
        toggle->onChange.Add([self = eng::Ref<GameUIChat>(&w), handler = handlers[i], toggle = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (GameUIChat* win = self.Get(); win && toggle) (win->*handler)(toggle->value());
        });
        w.toggleList[i] = eng::Ref<eng::ui::Toggle>(toggle);
    }
}

void BuildInputLine(Node body, GameUIChat& w) {
    Node line = body.Child("InputLine");
    line.Pos(0, -300);
    Node field = line.Child("Input");
    field.Pos(-60, 0).Sprite("input_back").Size(340, 50);
    field.Child("Label").Label("", 20).Size(320, 40);
    field.Input("", 60);
    w.input = eng::Ref<eng::ui::InputField>(field.Get<eng::ui::InputField>());
    Button(line, "ButtonSend", 180, 0, 100, DevozazTools::GetLanguage(-40300), &w, &GameUIChat::ButtonSend);
    Button(line, "ButtonSecond", -270, 0, 56, "+", &w, &GameUIChat::ButtonSecondOpen);
    Node talk = line.Child("ButtonYY");
    talk.Pos(-270, 60).Sprite("btn").Size(120, 50).Touchable();
    talk.Child("Label").Label("YY", 20).Outline();
    // Talking needs both the press and the release, so this node gets a component for the press
    // messages where the other buttons get a click callback.
    talk.Add<ChatTalkButton>();
    Node second = body.Child("rootSecond");
    second.Pos(-200, -220).Sprite("popup_back").Size(240, 80).Touchable().Active(false);
    Button(second, "ButtonSmile", -60, 0, 100, ":)", &w, &GameUIChat::ButtonSmile);
    Button(second, "ButtonUp", 60, 0, 100, "Bag", &w, &GameUIChat::ButtonUp);
    w.rootSecond = second.ref();
}

void BuildFeel(Node body, GameUIChat& w) {
    Node feel = body.Child("rootFeel");
    feel.Pos(0, -80).Sprite("popup_back").Size(560, 300).Touchable().Active(false);
    Node view = feel.Child("Scroll");
    // The popups' views have depths 53 and 54, above the 52 of the line list, so their cells are
    // drawn over it.
    w.feelScroll = Scroll(view, 53, 540, 260);
    Node grid = view.Child("Grid");
    // Nine columns of 60 fill the view's width of 540, with centres from -240 to 240. The 63
    // emoticons make seven rows of 50, or 350 in all, more than the view's 260, hence the
    // scrolling.
    grid.Pos(-240, 110).Grid(60, 50, 9, eng::ui::Arrangement::Horizontal);
    w.feelGrid = eng::Ref<eng::ui::Grid>(grid.Get<eng::ui::Grid>());
    Button(feel, "ButtonFeelClose", 260, 140, 50, "X", &w, &GameUIChat::ButtonFeelClose);
    w.rootFeel = feel.ref();
}

// The seven tabs stand at steps of 78 from -240, so the last is centred at 228. Five columns of
// 110 take 550 of the view's 560. The grid is left empty here, and the cells come from the bag
// template.
void BuildBag(Node body, GameUIChat& w) {
    Node bag = body.Child("rootBag");
    bag.Pos(0, -40).Sprite("popup_back").Size(580, 420).Touchable().Active(false);
    Node tabs = bag.Child("BagTabs");
    tabs.Pos(-240, 180);
    for (int i = 0; i < GameUIChat::BagTabs; ++i) {
        Node t = tabs.Child(std::to_string(i));
        t.Pos(78.0f * static_cast<float>(i), 0).Sprite("tab").Size(74, 44).Toggle(42, false);
        t.Child("Label").Label(std::to_string(i), 18).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        toggle->onChange.Add([self = eng::Ref<GameUIChat>(&w), toggle = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (GameUIChat* win = self.Get(); win && toggle) win->ButtonBagChooseToggle(toggle->value());
        });
        w.bagToggleList[i] = eng::Ref<eng::ui::Toggle>(toggle);
    }
    Node view = bag.Child("Scroll");
    view.Pos(0, -30);
    w.bagScroll = Scroll(view, 54, 560, 320);
    Node grid = view.Child("Grid");
    grid.Pos(-220, 110).Grid(110, 110, 5, eng::ui::Arrangement::Horizontal);
    w.bagGrid = eng::Ref<eng::ui::Grid>(grid.Get<eng::ui::Grid>());
    Button(bag, "ButtonBagClose", 270, 190, 50, "X", &w, &GameUIChat::ButtonBagClose);
    w.rootBag = bag.ref();
}

void BuildBig(Node r, GameUIChat& w) {
    Node big = r.Child("rootBig");
    // The big form starts inactive, which is what IsBigShown tests; until it is opened, Chat
    // events refresh only the small form's lines.
    big.Active(false);
    Node body = big.Child("rootMax");
    // A dark back, so the channel colours of the lines read.
    body.Pos(-340, 0).Sprite("chat_back").Size(600, 720).Touchable();
    Node list = body.Child("Panel1");
    list.Panel(w.minDepth + 1);
    w.panel1 = eng::Ref<eng::ui::Panel>(list.Get<eng::ui::Panel>());
    BuildTabs(list, w);
    Node view = list.Child("Scroll");
    view.Pos(0, 10);
    w.scroll = Scroll(view, w.minDepth + 1, 580, 520);
    // The newest line (the list's first) at the bottom, the scroll's end.
    Node table = view.Child("Table");
    table.Pos(-280, -250).Table(1);
    w.table = eng::Ref<eng::ui::Table>(table.Get<eng::ui::Table>());
    w.table->direction = eng::ui::TableDirection::Up;
    BuildInputLine(list, w);
    BuildFeel(list, w);
    BuildBag(list, w);
    Button(list, "ButtonExit", 260, 320, 56, "X", &w, &GameUIChat::ButtonExit);
    Button(list, "ButtonMin", 320, 0, 40, "<", &w, &GameUIChat::ButtonMin);
    w.rootMax = body.ref();
    // The minimised bar is a sibling of the body and not its child, so hiding or moving the body
    // leaves it alone. Its button, 56 wide at -610, stands at the left edge of the layout.
    Node min = big.Child("rootMin");
    min.Pos(-610, 0).Active(false);
    Button(min, "ButtonMax", 0, 0, 56, ">", &w, &GameUIChat::ButtonMax);
    w.rootMin = min.ref();
    Node info = big.Child("rootYYInfo");
    info.Pos(0, 0).Sprite("popup_back").Size(240, 120).Active(false);
    info.Child("Mic").Sprite("chat_record").Size(64, 64);
    w.rootYYInfo = info.ref();
    w.rootBig = big.ref();
}

} // namespace

void GameUIChat::BuildLine(eng::GameObject& o, int width) {
    // Narrower lines keep the cell's parts from its left edge and shorten the texts.
    const float left = static_cast<float>(560 - width) / 2.0f;
    const int shorter = 560 - width;
    Node r(&o);
    r.Widget(width, 84);
    auto* c = r.Add<One_Chat>();
    Node normal = r.Child("RootNormal");
    Node head = normal.Child("Head");
    head.Pos(-240 + left, 0).Scale(0.6f).Button(eng::ui::Callback(c, &One_Chat::ButtonHead));
    c->oneHead = eng::Ref<One_Head>(head.Add<One_Head>());
    c->channelLabel = Text(normal, "Channel", -190 + left, 26, 18, 120, 24);
    // The player's name stands beside the channel, full size, rather than under the small head.
    if (eng::ui::Label* own = c->oneHead->nameLabel.Get()) own->SetText("");
    // The head's reference is replaced only after its own label was blanked. The other way round
    // the new label would be blanked, and the old one could keep its text under the head.
    c->oneHead->nameLabel = Text(normal, "Name", -110 + left, 26, 18, 200, 24);
    Node say = normal.Child("RootSay");
    c->sayLabel = Text(say, "Say", -190 + left, -6, 18, 430 - shorter, 40);
    Node(c->sayLabel->gameObject()).Touchable().Add<ChatClick>();
    c->rootSay = say.ref();
    Node yy = normal.Child("RootYY");
    // The voice part and the system part start hidden, so a fresh cell shows the plain text form.
    // The cell's component holds references to all the roots and can switch between them.
    yy.Active(false);
    Node listen = yy.Child("ButtonListen");
    listen.Pos(-110 + left, -8).Sprite("btn").Size(160, 40).Button(eng::ui::Callback(c, &One_Chat::ButtonListen));
    c->yyTime = Text(listen, "Time", -30, 0, 18, 80, 24);
    Node red = yy.Child("Red");
    red.Pos(-20 + left, 10).Sprite("red_dot").Size(18, 18).Color(eng::Color::Red());
    c->redSprite = eng::Ref<eng::ui::Sprite>(red.Get<eng::ui::Sprite>());
    c->rootYY = yy.ref();
    c->rootNormal = normal.ref();
    Node system = r.Child("RootSystem");
    system.Active(false);
    c->systemChannel = Text(system, "Channel", -270 + left, 20, 18, 120, 24);
    c->systemLabel = Text(system, "Say", -270 + left, -8, 18, 540 - shorter, 40);
    Node(c->systemLabel->gameObject()).Touchable().Add<ChatClick>();
    c->rootSystem = system.ref();
}

namespace {

void BuildBagCell(eng::GameObject& o) {
    Node r(&o);
    r.Widget(104, 104).Touchable();
    auto* bag = r.Add<One_ChatBag>();
    bag->oneItem = eng::Ref<One_Item>(r.Child("Item").Add<One_Item>());
    Node head = r.Child("Head");
    bag->oneHead = eng::Ref<One_Head>(head.Add<One_Head>());
    Node star = r.Child("Star");
    star.Pos(0, -44);
    bag->oneStar = eng::Ref<One_Star>(star.Add<One_Star>());
}

} // namespace

// The order matters: the component is added while the root is inactive, the builders then fill its
// references, and only the last step activates it. Awake calls MakeFeels, which returns without
// making a cell if feelGrid is still null.
void GameUIChat::Build(eng::GameObject& root) {
    Node r(&root);
    // The window wakes once its parts are made: its waking makes the emoticon cells.
    r.Active(false);
    r.Panel(51).Widget(1280, 720);
    auto* w = r.Add<GameUIChat>();
    w->panel = eng::Ref<eng::ui::Panel>(r.Get<eng::ui::Panel>());
    BuildSmall(r, *w);
    BuildBig(r, *w);
    root.SetActive(true);
}

// Each name is registered only if it is not there yet, so calling this again changes nothing. The
// cell templates come before the window's, as building the window already copies the emoticon
// template.
void GameUIChat::RegisterTemplate() {
    if (!eng::Templates::Has(FeelTemplate))
        eng::Templates::Register(FeelTemplate, [](eng::GameObject& o) {
            Node r(&o);
            r.Label("", 22).Size(56, 44).Touchable();
            r.Add<ChatFeelCell>();
        });
    if (!eng::Templates::Has(LineTemplate))
        eng::Templates::Register(LineTemplate, [](eng::GameObject& o) { BuildLine(o, LineWidth); });
    if (!eng::Templates::Has(BagTemplate)) eng::Templates::Register(BagTemplate, &BuildBagCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIChat::Build);
}

} // namespace Devozaz
