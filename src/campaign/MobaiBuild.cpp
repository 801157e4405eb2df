// The worship window's layout: the hall of fame's list on the left, the selected entry's model,
// price, count left and worship button on the right, the own-reward box under the model, and the
// reward picker over the window with its five tabs, its cells and its side-panel area.
#include "src/campaign/MobaiBag.h"
#include "src/campaign/MobaiUI.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/items/GameUIBagPanels.h"
#include "src/items/WindowParts.h"
#include "src/main/cells/One_Bag.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {

namespace {

using Node = eng::ui::Node;

// A tap on a picker cell chooses its reward.
class MobaiBagCell : public eng::Component {
public:
    // Taps reach the picker through the window's instance, because a cell made from a template
    // holds no pointer to either. The One_Bag is looked up on the cell's own object, and
    // ButtonEquip returns early when it is null or has no item.
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        MobaiUI* w = MobaiUI::instance();
        if (w && w->mobaiBag) w->mobaiBag->ButtonEquip(gameObject()->GetComponent<One_Bag>());
    }
};

// Makes an empty outlined label and returns a reference to it, so the owner can set the text
// later. The height follows the font: size 22 gives 30.
eng::Ref<eng::ui::Label> Text(Node parent, const char* name, float x, float y, int size = 22, int width = 300) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Outline().Size(width, size + 8);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// The height is fixed at 64, so a width of 64 gives the square close and help buttons.
Node Button(Node parent, const char* name, float x, float y, int width, const std::string& text, eng::ui::Callback click) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 64).Button(std::move(click));
    b.Child("Label").Label(text, 22).Outline();
    return b;
}

void BuildPicker(Node root, MobaiUI& w) {
    Node picker = root.Child("MobaiBag");
    itemui::Masked(picker, 31, 900, 560).Pos(120, 0);
    // Added before the tabs and buttons, since their callbacks bind to this pointer.
    auto* bag = picker.Add<MobaiBag>();
    Node tabs = picker.Child("Toggles");
    tabs.Pos(-180, 230);
    // names and handlers are parallel arrays indexed by tab number. A further tab needs a larger
    // MobaiBag::Tabs, an entry in both arrays and its own pair of handlers; a name left out would
    // be a null pointer.
    const char* names[MobaiBag::Tabs] = {"All", "Items", "Equipment", "Fragments", "Materials"};
    void (MobaiBag::*handlers[MobaiBag::Tabs])() = {&MobaiBag::OnToggle0, &MobaiBag::OnToggle1, &MobaiBag::OnToggle2,
                                                    &MobaiBag::OnToggle3, &MobaiBag::OnToggle4};
    for (int32_t i = 0; i < MobaiBag::Tabs; ++i) {
        // The node is named by its index because MobaiBag::InitToggle finds the tabs by that name.
        // Tabs are 150 apart and 140 wide, which leaves a gap of 10.
        Node t = tabs.Child(std::to_string(i));
        t.Pos(150.0f * static_cast<float>(i), 0).Sprite("tab").Size(140, 54).Toggle(7, false);
        t.Child("Focus").Sprite("tab_focus").Size(140, 54);
        t.Child("Label").Label(names[i], 20).Outline();
        if (auto* toggle = t.Get<eng::ui::Toggle>()) toggle->onChange.Add(eng::ui::Callback(bag, handlers[i]));
    }
    // Only the parent node is handed over here; checkList is filled from it by InitToggle.
    bag->toggleGrid = tabs.ref();
    Node scroll = picker.Child("Scroll");
    scroll.Pos(120, 0).Widget(820, 360);
    bag->scroll = scroll.ref();
    Node grid = scroll.Child("Grid");
    // Seven cells to a row, 110 apart: the first column is at -330 and the last at -330 + 6 * 110
    // = 330, so a full row is centred in the scroll area. The cell template is 104 wide, leaving 6
    // between cells.
    grid.Pos(-330, 120).Grid(110, 110, 7, eng::ui::Arrangement::Horizontal);
    bag->grid = grid.ref();
    Node left = picker.Child("RootLeft");
    // Starts hidden, and MobaiBag hides it again on opening and on tab changes; ButtonEquip slides
    // it in once a reward is chosen.
    left.Pos(-470, 0).Sprite("popup_back").Size(300, 460).Active(false);
    bag->rootLeft = left.ref();
    BagPanels panels = BuildBagPanels(left);
    bag->rootEquip = panels.equip;
    bag->rootPart = panels.part;
    bag->rootItem = panels.item;
    bag->rootMaterial = panels.material;
    // The window is looked up at the click, so a click while there is none does nothing.
    Button(picker, "ButtonSave", 120, -230, 200, "Save", eng::ui::Callback([] {
               if (MobaiUI* m = MobaiUI::instance()) m->SaveReward();
           }));
    Button(picker, "ButtonClose", 530, 240, 64, "X", eng::ui::Callback(bag, &MobaiBag::ButtonClose));
    // The picker stays hidden until MobaiBag::ButtonOpen activates it.
    picker.Active(false);
    w.mobaiBag = eng::Ref<MobaiBag>(bag);
}

} // namespace

// Builds the window under root and stores in the MobaiUI component the nodes and labels it changes
// later. The component is added before the buttons because several callbacks bind to it. Language
// texts are read once, here, so they stay as they were when the window was built.
void MobaiUI::Build(eng::GameObject& root) {
    Node r(&root);
    itemui::Masked(r, 30, 1180, 660);
    auto* w = r.Add<MobaiUI>();
    r.Child("Title").Pos(0, 300).Label(DevozazTools::GetLanguage(-41582), 28).Outline().Size(600, 36);
    Button(r, "ButtonClose", 540, 300, 64, "X", eng::ui::Callback([] { MobaiUI::ButtonClose(); }));
    Button(r, "ButtonHelp", -540, 300, 64, "?", eng::ui::Callback(w, &MobaiUI::OpenWhy));

    Node scroll = r.Child("Scroll");
    scroll.Pos(-260, 0).Widget(560, 540);
    Node grid = scroll.Child("Grid");
    // One column with a step of 560 by 112, a little more than the 540 by 104 of a list row, so
    // neighbouring rows do not touch.
    grid.Pos(0, 220).Grid(560, 112, 1, eng::ui::Arrangement::Horizontal);
    w->grid = grid.ref();
    // The frame is 16 wider and 4 higher than a row, so it shows around its edges. It is a child
    // of the window and not of the grid, and so takes up no place in the list.
    w->light = r.Child("Light").Sprite("cell_focus").Size(556, 108).Active(false).ref();

    w->avata = r.Child("Avata").Pos(300, 20).ref();
    w->costLabel = Text(r, "Cost", 300, -170);
    w->mobaiNumLabel = Text(r, "MobaiNum", 300, -205);
    Button(r, "ButtonMobai", 300, -265, 200, DevozazTools::GetLanguage(-41582), eng::ui::Callback(w, &MobaiUI::ClickMobai));

    Node own = r.Child("SetReward");
    own.Pos(505, -60).Sprite("popup_back").Size(150, 220).Active(false);
    Node item = own.Child("Item");
    item.Pos(0, 30);
    w->setRewardItem = eng::Ref<One_Item>(item.Add<One_Item>());
    Button(own, "ButtonSet", 0, -70, 130, "Reward", eng::ui::Callback(w, &MobaiUI::ClickSetReward));
    w->setRewardObj = own.ref();

    BuildPicker(r, *w);
    // Activating the root does not bring up the picker, the reward box or the frame, since each
    // was switched off on its own node.
    root.SetActive(true);
}

// Registers the list row, the picker cell and the window itself. Each name is checked first, so
// calling this again registers nothing twice. The cell template must be registered before
// MobaiBag::RefreshBag copies it.
void MobaiUI::RegisterTemplate() {
    if (!eng::Templates::Has(MobaiItem::TemplateName))
        eng::Templates::Register(MobaiItem::TemplateName, [](eng::GameObject& o) {
            Node r(&o);
            r.Widget(540, 104).Sprite("cell_back").Size(540, 104).Touchable();
            auto* e = r.Add<MobaiItem>();
            Node head = r.Child("Head");
            head.Pos(-215, 0).Sprite("").Size(84, 84);
            e->headSprite = eng::Ref<eng::ui::Sprite>(head.Get<eng::ui::Sprite>());
            e->tittleLabel = Text(r, "Title", -100, 24, 20, 160);
            e->nameLabel = Text(r, "Name", 60, 24, 20, 200);
            e->zdlLabel = Text(r, "Zdl", -100, -22, 20, 160);
            e->meiliLabel = Text(r, "Meili", 60, -22, 20, 200);
            Node cell = r.Child("Item");
            cell.Pos(210, 0).Scale(0.8f);
            e->oneItem = eng::Ref<One_Item>(cell.Add<One_Item>());
        });
    if (!eng::Templates::Has(MobaiBag::CellTemplate))
        eng::Templates::Register(MobaiBag::CellTemplate, [](eng::GameObject& o) {
            Node r(&o);
            r.Widget(104, 104).Touchable();
            Node cell = r.Child("Item");
            auto* item = cell.Add<One_Item>();
            Node focus = r.Child("Focus");
            focus.Sprite("cell_focus").Size(108, 108).Active(false);
            // One_Bag sits on the cell's root because both RefreshBag and MobaiBagCell look for it
            // there, not on a child. Its focus frame starts hidden and is switched by ButtonEquip.
            auto* bag = r.Add<One_Bag>();
            bag->oneItem = eng::Ref<One_Item>(item);
            bag->focus = eng::Ref<eng::ui::Sprite>(focus.Get<eng::ui::Sprite>());
            r.Add<MobaiBagCell>();
        });
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &MobaiUI::Build);
}

} // namespace Devozaz
