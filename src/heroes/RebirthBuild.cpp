// The rebirth window's layout: the background picture, the three kind tabs, the chosen record
// with the choose button over it, the cost and the rebirth button; the choice panel with its
// candidate cells, and the preview panel with the returned cells and its confirm button.
#include "src/heroes/Rebirth.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {
namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::Text;

// A kind tab hands itself to the window.
class RebirthTab : public eng::Component {
public:
    // The tab passes its own object, whose name (hero, equip or pet, given in Build) tells the
    // tabs apart. Other messages are ignored, and a click is dropped when no window exists.
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (Rebirth* w = Rebirth::instance()) w->ClickTypeBtn(gameObject());
    }
};

void BuildCell(eng::GameObject& o) {
    Node cell(&o);
    // Built inactive: the kit cells wake on the parts made for them.
    cell.Active(false);
    cell.Widget(120, 150).Touchable();
    auto* c = cell.Add<RebirthItemPrefab>();
    // Head and Item are made with one place and size, so a cell that showed both would draw one
    // over the other.
    c->head = eng::Ref<One_Head>(KitHead(cell.Child("Head").Pos(0, 14).Widget(100, 100)));
    c->item = eng::Ref<One_Item>(KitItem(cell.Child("Item").Pos(0, 14).Widget(100, 100)));
    c->smLabel = Text(cell, "smLabel", 0, -60, 16, 140);
    heroui::PlainLabels(&o);
    cell.Active(true);
}

void BuildLookItem(eng::GameObject& o) {
    Node cell(&o);
    // Built inactive: the kit cells wake on the parts made for them.
    cell.Active(false);
    cell.Widget(100, 130);
    KitItem(cell);
    heroui::PlainLabels(&o);
    cell.Active(true);
}

// Builds the preview panel under the window's root and stores it in w. The buttons are bound to
// the RebirthLook component l, not to the window, so l has to be added before them.
void BuildLook(Node r, Rebirth* w) {
    Node look = r.Child("RebirthLook").Panel(45).Widget(1280, 720);
    look.Child("Mask").Sprite("mask_black").Size(1280, 720).Alpha(0.6f).Touchable();
    look.Child("Back").Sprite("box_back").Size(700, 420).Touchable();
    auto* l = look.Add<RebirthLook>();
    w->rebirthLook = eng::Ref<RebirthLook>(l);
    Text(look, "Title", 0, 170, 24, 400)->SetText("Returned");
    Node view = look.Child("Scroll").Panel(46).Clip({0, 0}, {640, 240});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    l->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    // Five columns 130 apart starting at x -260 put the last one at -260 + 4 * 130 = 260. With
    // cells 100 wide a row spans -310 to 310 and fits the 640 wide clip.
    l->grid = view.Child("Grid").Pos(-260, 60).Grid(130, 140, 5).ref();
    Button(look, "ButtonOk", 0, -160, 180, "Rebirth", eng::ui::Callback(l, &RebirthLook::ClickOk));
    Button(look, "ButtonClose", 320, 180, 64, "X", eng::ui::Callback(l, &RebirthLook::ClickClose));
    Button(look, "ButtonQuit", 200, -160, 140, "Cancel", eng::ui::Callback(l, &RebirthLook::ClickQuit));
    // Switched off by its own flag, so the panel stays hidden when Build turns the root on at the
    // end.
    look.Active(false);
}

} // namespace

void Rebirth::Build(eng::GameObject& root) {
    Node r(&root);
    // The root stays off until the last line, so the window component wakes with its fields and
    // children in place.
    r.Active(false);
    r.Panel(43).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Alpha(0.7f).Touchable();
    auto* w = r.Add<Rebirth>();
    r.Child("Back").Sprite("box_back").Size(900, 560).Touchable();
    Node texture = r.Child("Texture").Texture(900, 560).Touchable();
    w->back = eng::Ref<eng::ui::Texture>(texture.Get<eng::ui::Texture>());
    Node tabs = r.Child("Tabs").Pos(-300, 230);
    // The first string of a pair becomes the tab's object name and the second its caption. The
    // tabs stand at 0, 170 and 340 from the Tabs node.
    const char* kinds[][2] = {{"hero", "Heroes"}, {"equip", "Equipment"}, {"pet", "Pets"}};
    for (int i = 0; i < 3; ++i) {
        Node t = tabs.Child(kinds[i][0]).Pos(170.0f * static_cast<float>(i), 0).Sprite("tab").Size(160, 52).Touchable();
        t.Add<RebirthTab>();
        t.Child("Label").Label(kinds[i][1], 20).Size(150, 28).Outline();
    }
    w->showHero = eng::Ref<One_Head>(KitHead(r.Child("ShowHero").Pos(0, 40).Widget(100, 100)));
    w->showItem = eng::Ref<One_Item>(KitItem(r.Child("ShowItem").Pos(0, 40).Widget(100, 100)));
    w->addBtn = Button(r, "AddBtn", 0, 40, 120, "Choose", eng::ui::Callback(w, &Rebirth::ShowSelectPanel)).ref();
    w->costLabel = Text(r, "Cost", 0, -90, 20, 400);
    Button(r, "ButtonRebirth", 0, -170, 180, "Rebirth", eng::ui::Callback(w, &Rebirth::ShowRebirth));
    Button(r, "ButtonHelp", -400, -230, 60, "?", eng::ui::Callback(w, &Rebirth::OpenWhy));
    Button(r, "ButtonClose", 420, 250, 64, "X", eng::ui::Callback(w, &Rebirth::ButtonClose));
    // Panel numbers rise from 43 for the window to 44 here, 45 for the preview and 46 for its
    // scroll area; a new panel has to fit into that order.
    Node select = r.Child("SelectPanel").Panel(44).Widget(1280, 720);
    select.Child("Mask").Sprite("mask_black").Size(1280, 720).Alpha(0.6f).Touchable();
    select.Child("Back").Sprite("box_back").Size(760, 460).Touchable();
    w->SelectPanel = select.ref();
    w->selectGrid = select.Child("Grid").Pos(-300, 150).Grid(150, 160, 5).ref();
    Button(select, "Close", 350, 200, 64, "X", eng::ui::Callback(w, &Rebirth::CloseSelectPanel));
    BuildLook(r, w);
    heroui::PlainLabels(&root);
    r.Active(true);
}

// Each name is registered only if it is still free, so repeated calls change nothing and an
// earlier registration under the same name wins.
void Rebirth::RegisterTemplate() {
    if (!eng::Templates::Has(CellTemplate)) eng::Templates::Register(CellTemplate, &BuildCell);
    if (!eng::Templates::Has(RebirthLook::ItemTemplate)) eng::Templates::Register(RebirthLook::ItemTemplate, &BuildLookItem);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &Rebirth::Build);
}

} // namespace Devozaz
