// The guild window's template: the window, the guild list page with its row, and the founding
// dialog.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/GuildParts.h"
#include "src/guild/MeetList.h"
#include "src/guild/MeetManagerUI.h"
#include "src/guild/PlayerInfo.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;
using guildui::LabelAt;
using guildui::MeetDialog;

// Makes a button under the parent and returns a ref to it, which a caller may ignore, as both
// "Close" buttons do. The press is bound to a member function of the target, so the component has
// to be added before its buttons are built. The text field is 10 narrower than the button: the
// default 160 leaves 150 for the label.
template <class T>
eng::Ref<eng::GameObject> ButtonAt(Node parent, const char* name, float x, float y, const char* text, T* target, void (T::*click)(),
                                   int width = 160) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 56).Button(eng::ui::Callback(target, click));
    b.Child("Label").Label(text, 22).Size(width - 10, 40).Outline();
    return b.ref();
}

// Builds one row of the guild list. The focus frame and the "Applied" mark start hidden. The frame
// is 564 by 74 on a cell of 560 by 70, so a rim of 2 shows on each side when it is on.
void BuildRow(eng::GameObject& o) {
    Node r(&o);
    r.Widget(560, 70).Sprite("cell_back").Size(560, 70);
    auto* row = r.Add<MeetListItem>();
    row->select = r.Child("select").Sprite("cell_focus").Size(564, 74).Active(false).ref();
    row->NameLabel = LabelAt(r, "NameLabel", -150, 0, 22, 220);
    row->LevelLabel = LabelAt(r, "LevelLabel", 20, 0, 20);
    row->PeopleLabel = LabelAt(r, "PeopleLabel", 120, 0, 20);
    row->gonghui_shengqing = r.Child("gonghui_shengqing").Pos(230, 0).Label("Applied", 18).Outline().Active(false).ref();
    r.Button(eng::ui::Callback(row, &MeetListItem::ClickItem));
    r.Add<eng::ui::DragScrollView>(); // a drag on a row scrolls the list
}

// Builds the list page and fills the refs of MeetList, which is added first because the buttons
// and the drag callback below bind to it. The page also goes into the window's meetList, the way
// other code reaches it.
void BuildList(Node page, GameUIGrp_Meet* window) {
    page.Widget(1180, 640);
    auto* list = page.Add<MeetList>();
    window->meetList = eng::Ref<MeetList>(list);
    page.Child("Back").Sprite("box_back").Size(1180, 640).Touchable();
    list->moneyLabel = LabelAt(page, "moneyLabel", 420, 280, 22);
    Node view = page.Child("Scroll").Pos(-250, -10);
    view.Panel(41).Clip({0, 0}, {580, 480});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    list->scrollView = eng::Ref<eng::ui::ScrollView>(sv);
    // The bar is as high as the clip, 480. The list's right edge lies at -250 + 290 = 40 and the
    // bar covers 46 to 54, so the two don't overlap.
    Node bar = page.Child("ScrollBar").Pos(50, -10).Sprite("bar_back").Size(8, 480);
    auto* scrollBar = bar.Add<eng::ui::ScrollBar>();
    scrollBar->SetValue(0, false);
    sv->verticalScrollBar = eng::Ref<eng::ui::ScrollBar>(scrollBar);
    list->scrollBar = eng::Ref<eng::ui::ScrollBar>(scrollBar);
    sv->onDragFinished.Add(eng::ui::Callback(list, &MeetList::OnDragFinished));
    Node grid = view.Child("Grid");
    // Rows are 70 high and the grid steps by 76, which leaves a gap of 6. The 205 is half the clip
    // height, 240, less half a row, 35, so a row centred there touches the clip's edge with its
    // top.
    grid.Pos(0, 205).Grid(580, 76, 0, eng::ui::Arrangement::Vertical);
    list->grid = grid.ref();
    // A hidden sample row kept inside the grid. Its template has to be registered by then, which
    // RegisterTemplate does; without an instance the naming and hiding are skipped.
    list->meetItem = eng::Templates::Instantiate(MeetList::RowTemplate, grid.ref());
    if (list->meetItem) {
        list->meetItem->SetName(MeetList::RowTemplate);
        list->meetItem->SetActive(false);
    }
    Node detail = page.Child("Detail").Pos(320, 60);
    detail.Child("Back").Pos(0, 60).Sprite("card_black").Size(480, 300); // the leader's coloured level reads on it
    Node head = detail.Child("Head").Pos(-140, 120);
    list->Head = eng::Ref<One_Head>(head.Add<One_Head>());
    Node star = detail.Child("Star").Pos(-140, 60);
    list->Star = eng::Ref<One_Star>(star.Add<One_Star>());
    list->NameLabel = LabelAt(detail, "NameLabel", 60, 140, 22, 260);
    list->LevelLabel = eng::Ref<eng::ui::Label>(detail.Child("LevelLabel").Pos(60, 100).Label("", 20).Get<eng::ui::Label>());
    list->DescLabel = LabelAt(detail, "DescLabel", 0, -20, 20, 440);
    Node input = page.Child("Input").Pos(-330, 270).Sprite("input_back").Size(300, 44).Input("", 20);
    list->Input = eng::Ref<eng::ui::InputField>(input.Get<eng::ui::InputField>());
    list->find = ButtonAt(page, "find", -100, 270, "Search", list, &MeetList::OnFind, 120);
    list->XBtn = ButtonAt(page, "XBtn", 30, 270, "X", list, &MeetList::OnXBtn, 64);
    list->create = ButtonAt(page, "create", 180, -270, "Found", list, &MeetList::OnCreate);
    list->Apply = ButtonAt(page, "Apply", 420, -270, "Apply", list, &MeetList::ApplyMeet);
    ButtonAt(page, "Close", 560, 290, "X", list, &MeetList::close, 64);
    page.Active(false);
}

// Builds the founding dialog. MeetDialog hands back the component and the node its content goes
// under, and the dialog stays hidden once built.
void BuildCreate(Node dialog, GameUIGrp_Meet* window) {
    auto [create, ui] = MeetDialog(dialog, 45, &CreateMeet::p_ui, "p_ui", 560, 340);
    window->createMeet = eng::Ref<CreateMeet>(create);
    create->money = LabelAt(ui, "money", 0, 60, 24);
    Node input = ui.Child("input").Pos(0, 0).Sprite("input_back").Size(360, 48).Input("", 12);
    create->input = eng::Ref<eng::ui::InputField>(input.Get<eng::ui::InputField>());
    // The two buttons share one handler that differs only by the flag, so the presses capture a
    // Ref and the flag. The Ref is resolved at the press, and a dialog that is gone by then is
    // simply skipped.
    eng::Ref<CreateMeet> self(create);
    auto press = [self](bool ok) {
        return eng::ui::Callback([self, ok] {
            if (CreateMeet* c = self.Get()) c->onEditCreateHandle(ok);
        });
    };
    Node ok = ui.Child("Ok");
    // The chain ends on the label child, so the button's own ref is taken from the node variable
    // afterwards, not from the result of the chain.
    ok.Pos(-110, -110).Sprite("btn").Size(160, 56).Button(press(true)).Child("Label").Label("OK", 22).Outline();
    create->OK = ok.ref();
    Node cancel = ui.Child("Canel");
    cancel.Pos(110, -110).Sprite("btn").Size(160, 56).Button(press(false)).Child("Label").Label("Cancel", 22).Outline();
    create->Canel = cancel.ref();
    ButtonAt(ui, "Close", 260, 150, "X", create, &CreateMeet::onCloseHandle, 56);
    dialog.Active(false);
}

} // namespace

// Template builder of the window. The window component is added before the parts because the
// builders store their refs in it. The names given to Child are the names of the parts in the
// object tree.
void GameUIGrp_Meet::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(40).Widget(1280, 720);
    auto* w = r.Add<GameUIGrp_Meet>();
    r.Child("Texture").Sprite("mask_black").Size(1280, 720);
    BuildList(r.Child("MeetList"), w);
    BuildCreate(r.Child("CreateMeet"), w);
    BuildMeetManager(r.Child("MeetManager"), w);
    BuildExitMeet(r.Child("ExitMeet"), w);
    BuildPlayerInfo(r.Child("PlayerInfo"), w);
    root.SetActive(true);
}

// Has to run before the window is instantiated, since BuildList creates a row from its template
// while the window is being built. The Has checks make a repeated call leave the two registrations
// below as they are.
void GameUIGrp_Meet::RegisterTemplate() {
    RegisterMeetManagerRows();
    if (!eng::Templates::Has(MeetList::RowTemplate)) eng::Templates::Register(MeetList::RowTemplate, &BuildRow);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIGrp_Meet::Build);
}

} // namespace Devozaz
