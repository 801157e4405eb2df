// The suit window's layout: the suit list on the left, the chosen suit's model in the middle, and
// on the right its head, names, stars, chip counter, skill slots, attribute lines and star texts
// with the combine or star-up, wear and fashion buttons; the skill tooltip over them.
#include "src/heroes/SuitPanel.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/One_Star.h"

namespace Devozaz {
namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::RedMark;
using heroui::Text;

// Every suit cell passes this same number to its toggle, which puts the whole list in one group. A
// cell built with another number would fall outside it.
constexpr int CellGroup = 80;

// A tap on a skill slot opens or closes its tooltip.
class SuitSkillClick : public eng::Component {
public:
    // The click component has to sit on the slot object itself: it hands over its own object, and
    // that is all OnSelectSkill gets to tell the three slots apart. Messages other than OnClick
    // are ignored, and a click with no window alive is dropped.
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (SuitPanel* w = SuitPanel::instance()) w->OnSelectSkill(gameObject());
    }
};

// Each child is stored on the SuitItem as it is created, so the item has its references ready and
// need not search for children by name. The depths keep the order readable: icon at 2, the
// half-transparent mask at 5 over it, and the worn text at 6 so that the mask does not darken it.
void BuildCell(eng::GameObject& o) {
    Node cell(&o);
    cell.Widget(110, 110).Touchable().Toggle(CellGroup);
    auto* item = cell.Add<SuitItem>();
    item->qualitySprite = eng::Ref<eng::ui::Sprite>(cell.Child("Quality").Sprite("ikuang").Size(100, 100).Get<eng::ui::Sprite>());
    item->iconSprite = eng::Ref<eng::ui::Sprite>(cell.Child("Icon").Sprite("ikuang").Size(88, 88).Depth(2).Get<eng::ui::Sprite>());
    item->star = eng::Ref<One_Star>(cell.Child("Star").Pos(0, -42).Add<One_Star>());
    item->equipedObj = cell.Child("Equiped").Pos(-30, 32).Label("Worn", 16).Size(50, 22).Outline().Depth(6).ref();
    item->mask = cell.Child("Mask").Sprite("mask_black").Size(96, 96).Alpha(0.5f).Depth(5).ref();
    item->redPoint = RedMark(cell, 46, 46);
    auto* toggle = cell.Get<eng::ui::Toggle>();
    // OnSelectToggle takes no argument, so the new state can be had only from the toggle itself;
    // its reference is stored on the item right after. The toggle exists here because
    // Toggle(CellGroup) was called on this same node above.
    toggle->onChange.Add(eng::ui::Callback(item, &SuitItem::OnSelectToggle));
    item->toggle = eng::Ref<eng::ui::Toggle>(toggle);
}

// At 280 by 24 a line fits the 290 by 24 step of the attribute grid and leaves 10 units between
// the two columns.
void BuildLine(eng::GameObject& o) {
    Node line(&o);
    line.Widget(280, 24);
    // No outline: on the dark page a thin text's outline only dims it.
    line.Child("Label").Label("", 18).Size(280, 22);
}

// Fills the window's references for the right side. Children of Info are placed relative to its x
// of 320, so the head at -230 stands at x 90 of the window.
void BuildInfo(SuitPanel* w, Node r) {
    Node info = r.Child("Info").Pos(320, 0);
    w->qualitySprite = eng::Ref<eng::ui::Sprite>(info.Child("Quality").Pos(-230, 220).Sprite("ikuang").Size(100, 100).Get<eng::ui::Sprite>());
    w->headSprite = eng::Ref<eng::ui::Sprite>(info.Child("Head").Pos(-230, 220).Sprite("ikuang").Size(88, 88).Depth(2).Get<eng::ui::Sprite>());
    w->suitNameLabel = Text(info, "Name", 20, 250, 24, 300);
    w->star = eng::Ref<One_Star>(info.Child("Star").Pos(20, 215).Add<One_Star>());
    w->suitChipCountLabel = Text(info, "Chips", 20, 180, 20, 200);
    Node skills = info.Child("Skills").Pos(0, 110);
    const char* slots[] = {"Skill1", "Skill2", "Skill3"};
    for (size_t k = 0; k < 3; ++k) {
        // The three slots stand at x -110, 0 and 110; being 80 wide, they leave 30 units between
        // neighbours.
        Node slot = skills.Child(slots[k]).Pos(-110.0f + 110.0f * static_cast<float>(k), 0).Widget(80, 80).Touchable();
        slot.Add<SuitSkillClick>();
        // The index is one less than the number in the slot's name: suitSkillIcon[0] is the icon
        // of Skill1.
        w->suitSkillIcon[k] = eng::Ref<eng::ui::Sprite>(slot.Child("Icon").Sprite("ikuang").Size(76, 76).Get<eng::ui::Sprite>());
    }
    // Two columns: a suit may carry twenty attributes and more.
    w->attrGrid = info.Child("Attrs").Pos(-145, 62).Grid(290, 24, 2).ref();
    // The star texts have a table of their own inside this one. Both are kept on the window, so
    // each can be laid out again by itself when its content changes.
    Node table = info.Child("Table").Pos(0, -228).Table(1, {0, 2});
    w->table = table.ref();
    w->starDescGrid = table.Child("StarDesc").Table(1, {0, 2}).ref();
    // This button and the wear button are built without a caption and kept on the window, unlike
    // Close, Help and Fashion, whose text is fixed here.
    w->starUpBtn = Button(info, "ButtonStarUp", -100, -310, 170, "", eng::ui::Callback(w, &SuitPanel::OnStarUpBtn)).ref();
    w->equipBtn = Button(info, "ButtonEquip", 100, -310, 170, "", eng::ui::Callback(w, &SuitPanel::OnEquipBtn)).ref();
    // The tooltip hangs on the root and not on Info, so its position counts from the window's
    // origin. It starts switched off, and its depths from 20 up put it over the icons of the page.
    Node tip = r.Child("SkillInfo").Pos(330, 60).Active(false);
    tip.Child("Back").Sprite("box_back").Size(420, 170).Depth(20);
    auto* show = tip.Add<SuitSkillInfoShow>();
    show->skillTypeSprite = eng::Ref<eng::ui::Sprite>(tip.Child("Type").Pos(-170, 50).Sprite("jineng_putong").Size(56, 28).Depth(22).Get<eng::ui::Sprite>());
    show->nameLabel = Text(tip, "Name", 20, 50, 22, 300);
    show->descLabel = eng::Ref<eng::ui::Label>(tip.Child("Desc").Pos(0, -20).Label("", 18).Size(390, 90).Outline().Depth(22).Get<eng::ui::Label>());
    w->skillInfoShow = eng::Ref<SuitSkillInfoShow>(show);
}

} // namespace

// The component is added before the children because they store their references in it and bind
// their buttons to it.
void SuitPanel::Build(eng::GameObject& root) {
    Node r(&root);
    heroui::FullScreen(r, 42);
    auto* w = r.Add<SuitPanel>();
    heroui::FadingBack(r);
    // The list gets a panel of its own, one step above the 42 handed to FullScreen.
    Node list = r.Child("List").Pos(-560, 230).Panel(43);
    // One column with a step of 120 for cells of 110, so 10 units stay free between them.
    w->grid = list.Child("Grid").Grid(120, 120, 1).ref();
    // No reference to this node is kept here, so code that needs it has to find it by its name;
    // renaming it would break such a search.
    r.Child("Avatar").Pos(-160, -200);
    w->suitNameLabel2 = Text(r, "Name2", -160, 280, 28, 320);
    BuildInfo(w, r);
    Node res = r.Child("Res").Pos(-150, 320);
    w->money = Text(res, "Money", 0, 0, 20, 140);
    w->goldLabel = Text(res, "Gold", 160, 0, 20, 140);
    Button(r, "ButtonClose", 580, 310, 90, "Close", eng::ui::Callback(w, &SuitPanel::ButtonClose));
    Button(r, "ButtonHelp", 470, 310, 90, "Help", eng::ui::Callback(w, &SuitPanel::OpenWhy));
    Button(r, "ButtonFasion", -420, -300, 140, "Fashion", eng::ui::Callback(w, &SuitPanel::OpenFasion));
    // Depth 60 puts the effect over the tooltip's 20 to 22; it stays off until something switches
    // it on.
    w->effect = r.Child("Effect").Pos(-160, 0).Sprite("tupochenggong").Size(240, 80).Depth(60).Active(false).ref();
    // Switched on last, when the references and buttons above are wired.
    r.Active(true);
}

// Each name is checked on its own, so calling this again registers nothing twice, and a name that
// is already taken keeps its builder.
void SuitPanel::RegisterTemplate() {
    if (!eng::Templates::Has(CellTemplate)) eng::Templates::Register(CellTemplate, &BuildCell);
    if (!eng::Templates::Has(LineTemplate)) eng::Templates::Register(LineTemplate, &BuildLine);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &SuitPanel::Build);
}

} // namespace Devozaz
