// The seven-day event window's layout.
#include "src/shop/SevenPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {
namespace {

using eng::ui::Node;

// QuestPage makes this many tab buttons and as many lists, and keeps both in step by index.
constexpr int QuestTabs = 2;
constexpr int QuestTabGroup = 83;

// The cells are named "0" up to count - 1, so code that fills a grid can find each by its number.
// With count 3 the names are "0", "1" and "2".
void Cells(Node grid, int count) {
    for (int k = 0; k < count; ++k) grid.Child(std::to_string(k)).Widget(90, 90).Scale(0.75f).Add<One_Item>();
}

// The dot starts hidden. It has the same child name under day buttons, page tabs and quest tabs,
// so one relative path serves them all.
Node Red(Node parent, float x, float y) { return parent.Child("Red").Pos(x, y).Sprite("red_dot").Size(22, 22).Color(eng::Color::Red()).Active(false); }

// Receive, Finish, Fail and Work share one place, and none of them is hidden here. Whoever fills a
// row has to show the one that fits the quest's state and hide the others.
void BuildQuestRow(eng::GameObject& root) {
    Node row(&root);
    row.Sprite("cell_back").Size(720, 110);
    row.Child("title").Pos(-120, 32).Label("", 20).Size(420, 28).Outline();
    Cells(row.Child("Grid").Pos(-300, -18).Grid(100, 76), 3);
    Node receive = row.Child("Receive").Pos(270, 0).Sprite("btn").Size(140, 50);
    receive.Child("0").Widget(1, 1);
    receive.Child("Label").Label("Claim", 20).Size(130, 28).Outline();
    // A row is a template of its own and holds no window, so the window is looked up at the click.
    // It is handed the clicked button, which is how it can tell the rows apart.
    receive.Button(eng::ui::Callback([b = receive.ref()] {
        if (SevenPanel* w = SevenPanel::instance()) w->FinishQuest(b.Get());
    }));
    row.Child("Finish").Pos(270, 0).Label("Done", 22).Size(140, 36).Outline();
    row.Child("Fail").Pos(270, 0).Label("Failed", 22).Size(140, 36).Outline();
    row.Child("Work").Pos(270, 0).Widget(140, 36).Child("Label").Label("", 20).Size(140, 30).Outline();
}

// Buttons are named "1" to "7" and run downwards 72 apart: day 1 stands at y 250 and day 7 at 250
// - 432 = -182.
void DayButtons(Node function, SevenPanel* w) {
    for (int d = 1; d <= SevenPanel::Days; ++d) {
        Node b = function.Child(std::to_string(d)).Pos(-520, 250.0f - 72.0f * static_cast<float>(d - 1)).Sprite("tab").Size(160, 66);
        b.Button(eng::ui::Callback([o = b.ref()] {
            if (SevenPanel* p = SevenPanel::instance()) p->ChooseDay(o.Get());
        }));
        // Day d goes into slot d - 1, the same indexing as dayRed and the per-day counts.
        w->dayIcons[static_cast<size_t>(d - 1)] = eng::Ref<eng::ui::Sprite>(b.Child("icon").Pos(-52, 0).Sprite("main_zuanshi").Size(44, 44).Get<eng::ui::Sprite>());
        w->dayNames[static_cast<size_t>(d - 1)] =
            eng::Ref<eng::ui::Label>(b.Child("name").Pos(20, 12).Label("", 18).Size(100, 24).Outline().Get<eng::ui::Label>());
        b.Child("tian").Pos(20, -14).Label("", 16).Size(100, 22).Outline();
        Red(b, 70, 24);
    }
}

// The object names "A", "B" and "D" are also those of the pages under "FunctionS", and ChooseAB
// gets the clicked tab itself. Renaming one side alone would break that match.
void PageTabs(Node function) {
    const char* names[] = {"A", "B", "D"};
    const char* texts[] = {"Quests", "Offer", "Gift"};
    for (int k = 0; k < 3; ++k) {
        Node t = function.Child(names[k]).Pos(-250.0f + 190.0f * static_cast<float>(k), 272).Sprite("tab").Size(180, 56);
        t.Button(eng::ui::Callback([o = t.ref()] {
            if (SevenPanel* p = SevenPanel::instance()) p->ChooseAB(o.Get());
        }));
        t.Child("Label").Label(texts[k], 20).Size(170, 28).Outline();
        Red(t, 80, 20);
    }
}

// The first tab's toggle starts on and its list starts active. Both follow k == 0 and have to
// agree, because a list otherwise changes only when its toggle does.
void QuestPage(Node pages, SevenPanel* w) {
    Node a = pages.Child("A");
    for (int k = 0; k < QuestTabs; ++k) {
        Node t = a.Child("Tab" + std::to_string(k)).Pos(-250.0f + 190.0f * static_cast<float>(k), 200).Sprite("tab").Size(180, 50);
        t.Toggle(QuestTabGroup, k == 0);
        // Each tab carries its caption twice, under "Focus" and under "Sprite", so a new text has
        // to be set on both labels.
        t.Child("Focus").Child("Label").Label("", 18).Size(170, 26).Outline();
        t.Child("Sprite").Active(false).Child("Label").Label("", 18).Size(170, 26);
        Red(t, 80, 18);
        w->openToggles.push_back(t.ref());
        Node list = a.Child("List" + std::to_string(k)).Pos(80, -70).Active(k == 0);
        // The lists take panel depths 50 and 51, above the 49 of the window's own panel.
        list.Panel(50 + k).Clip({0, 0}, {740, 440});
        list.Add<eng::ui::ScrollView>()->movement = eng::ui::Movement::Vertical;
        w->grids.push_back(list.Child("Grid").Pos(0, 160).Grid(740, 116, 0, eng::ui::Arrangement::Vertical).ref());
        auto* toggle = t.Get<eng::ui::Toggle>();
        // The list is switched before the redraw, so Refresh finds the new one active. Only the
        // toggle that turns on refreshes; the one that turns off just hides its list, so a change
        // of tab redraws once.
        toggle->onChange.Add([l = list.ref(), tg = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (!l || !tg) return;
            l->SetActive(tg->value());
            if (tg->value()) SevenPanel::Refresh();
        });
    }
}

// Both pages start hidden, leaving quest page "A" as the open one, in line with nowAB starting as
// "A".
void OfferPages(Node pages, SevenPanel* w) {
    Node b = pages.Child("B").Active(false);
    w->B = b.ref();
    b.Child("Back").Pos(80, -20).Sprite("cell_back").Size(740, 440);
    b.Child("last").Pos(80, 140).Label("", 22).Size(300, 30).Outline();
    b.Child("Money").Pos(-40, 90).Label("", 22).Size(200, 30).Outline();
    b.Child("Money2").Pos(200, 90).Label("", 22).Size(200, 30).Outline();
    Cells(b.Child("Item").Pos(-100, 0).Grid(115, 100), 4);
    Node get = b.Child("Get").Pos(80, -150).Sprite("btn").Size(180, 56).Button(eng::ui::Callback(w, &SevenPanel::Buy));
    get.Child("Label").Label("Buy", 22).Size(170, 30).Outline();
    Node d = pages.Child("D").Active(false);
    w->D = d.ref();
    d.Child("Back").Pos(80, -20).Sprite("cell_back").Size(740, 440);
    Cells(d.Child("Item").Pos(-100, 40).Grid(115, 100), 4);
    Node free = d.Child("Get").Pos(80, -150).Sprite("btn").Size(180, 56).Button(eng::ui::Callback(w, &SevenPanel::FreeBuy));
    free.Child("Label").Label("Take", 22).Size(170, 30).Outline();
    // This label stands exactly where the gift's "Get" button does, so only one of the two should
    // be shown at a time.
    d.Child("Recieve").Pos(80, -150).Label("Taken", 24).Size(180, 36).Outline();
}

} // namespace

// The root is inactive while its children are made and the window's Refs are filled, and is
// activated last, so the window is not active with half of its fields still empty.
void SevenPanel::Build(eng::GameObject& root) {
    Node r(&root);
    r.Active(false);
    r.Panel(49).Widget(1280, 720);
    auto* w = r.Add<SevenPanel>();
    Node back = r.Child("Back").Texture(1180, 660).Touchable();
    w->back = eng::Ref<eng::ui::Texture>(back.Get<eng::ui::Texture>());
    back.Child("Frame").Sprite("box_back").Size(1180, 660).Depth(-1);
    back.Child("LastTime").Pos(300, 272).Label("", 20).Size(360, 28).Outline();
    Node function = r.Child("Function");
    DayButtons(function, w);
    PageTabs(function);
    // Under the focused day's button, framing it.
    w->focus = r.Child("Focus").Sprite("cell_focus").Size(168, 74).Depth(-1).ref();
    Node pages = r.Child("FunctionS");
    QuestPage(pages, w);
    OfferPages(pages, w);
    Node close = r.Child("ButtonClose").Pos(555, 250).Sprite("btn").Size(64, 64).Button(eng::ui::Callback(w, &SevenPanel::ButtonClose));
    close.Child("Label").Label("X", 22).Outline();
    r.Active(true);
}

// The Has checks allow repeated calls: a name already present is not registered again.
void SevenPanel::RegisterTemplate() {
    if (!eng::Templates::Has(QuestRowTemplate)) eng::Templates::Register(QuestRowTemplate, &BuildQuestRow);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &SevenPanel::Build);
}

} // namespace Devozaz
