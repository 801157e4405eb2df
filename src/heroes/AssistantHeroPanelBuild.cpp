// The assistant window's layout: the background picture, the owners' column on the left with the
// selection frame, the owner's model, name and two slots in the middle, the servers' grid on the
// right with their line-up marks, and the slot popup with the assistant's skill and remove button.
#include "src/heroes/AssistantHeroPanel.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/One_Head.h"

namespace Devozaz {
namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::Text;

// Passes a tap on a left cell to the window. The head is looked up on the object that was tapped,
// so the click component and the head have to sit on the same cell.
class LeftClick : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (AssistantHeroPanel* w = AssistantHeroPanel::instance()) w->ClickLeftHero(gameObject()->GetComponent<One_Head>());
    }
};

// The right-hand counterpart; a separate class keeps the two lists apart, since the cells
// themselves do not know which list they belong to.
class RightClick : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (AssistantHeroPanel* w = AssistantHeroPanel::instance()) w->ClickRightHero(gameObject()->GetComponent<One_Head>());
    }
};

void BuildLeft(eng::GameObject& o) {
    Node cell(&o);
    // Built inactive: the kit cells wake on the parts made for them.
    cell.Active(false);
    cell.Widget(100, 100).Touchable();
    // The head goes on the cell's root, where RefreshLeft and LeftClick look for it.
    KitHead(cell);
    cell.Add<LeftClick>();
    heroui::PlainLabels(&o);
    cell.Active(true);
}

void BuildRight(eng::GameObject& o) {
    Node cell(&o);
    // Built inactive: the kit cells wake on the parts made for them.
    cell.Active(false);
    cell.Widget(100, 100).Touchable();
    KitHead(cell);
    cell.Add<RightClick>();
    // RefreshRight finds this mark by its name, so the two must change together. It starts hidden
    // and is switched for each hero on every redraw.
    cell.Child("ysz").Pos(30, -36).Label("In line-up", 14).Size(90, 20).Outline().Depth(30).Active(false);
    heroui::PlainLabels(&o);
    cell.Active(true);
}

// Builds one slot and returns its component, with the references that Refresh and the popup use
// already set.
AssistantHeroItem* Slot(Node parent, const char* name, float x, int32_t index) {
    Node s = parent.Child(name).Pos(x, 0).Sprite("cell_back").Size(266, 146).Touchable();
    auto* item = s.Add<AssistantHeroItem>();
    // The index selects the slot's star limit and its locked text, and plus one it is the slot
    // number in both requests.
    item->index = index;
    // The two halves, Have and NoHave, cover the filled slot and the empty or locked one; Refresh
    // shows one and hides the other.
    Node have = s.Child("Have");
    item->havePart = have.ref();
    item->oneHead = eng::Ref<One_Head>(KitHead(have.Child("Head").Pos(-75, 10).Widget(100, 100).Scale(0.85f)));
    item->skillSprite = eng::Ref<eng::ui::Sprite>(have.Child("Skill").Pos(50, 30).Sprite("ikuang").Size(50, 50).Get<eng::ui::Sprite>());
    item->label1 = eng::Ref<eng::ui::Label>(have.Child("Label1").Pos(50, -30).Label("", 16).Size(150, 44).Get<eng::ui::Label>());
    Node none = s.Child("NoHave");
    item->noHavePart = none.ref();
    item->noHaveLabel = eng::Ref<eng::ui::Label>(none.Child("Label").Label("", 18).Size(240, 60).Get<eng::ui::Label>());
    return item;
}

void BuildPopup(Node r, AssistantHeroPanel* w) {
    // The popup is filled by ShowItemInfo and belongs to no slot: a single one serves both, and
    // the window remembers which slot opened it.
    Node pop = r.Child("ItemInfo").Panel(46).Widget(1280, 720);
    pop.Child("Mask").Sprite("mask_black").Size(1280, 720).Alpha(0.6f).Touchable();
    pop.Child("Back").Sprite("box_back").Size(520, 320).Touchable();
    w->itemInfoObj = pop.ref();
    w->downHead = eng::Ref<One_Head>(KitHead(pop.Child("Head").Pos(-170, 70).Widget(100, 100)));
    w->downSkillSprite = eng::Ref<eng::ui::Sprite>(pop.Child("Skill").Pos(-60, 90).Sprite("ikuang").Size(56, 56).Get<eng::ui::Sprite>());
    w->downSkillNameLabel = Text(pop, "SkillName", 90, 90, 20, 220);
    w->downSkillLabel = Text(pop, "SkillAbout", 40, 10, 16, 380);
    // This only sends the request; the popup stays open until DownHeroBack hides it or the player
    // closes it.
    Button(pop, "ButtonDown", 0, -100, 160, "Remove", eng::ui::Callback(w, &AssistantHeroPanel::DownHero));
    Button(pop, "ButtonClose", 240, 140, 64, "X", eng::ui::Callback(w, &AssistantHeroPanel::HideItemInfo));
    // Hidden until a filled slot is tapped.
    pop.Active(false);
}

} // namespace

void AssistantHeroPanel::Build(eng::GameObject& root) {
    Node r(&root);
    heroui::FullScreen(r, 44);
    // The window component is added early because the parts made below are stored in its fields
    // and their buttons call its methods.
    auto* w = r.Add<AssistantHeroPanel>();
    heroui::FadingBack(r);
    w->gridLeft = r.Child("Left").Pos(-560, 250).Grid(110, 110, 1).ref();
    // The frame begins as a child of the window. Choosing an owner moves it under that owner's
    // cell, and ClearData brings it back here.
    w->bling = r.Child("Bling").Sprite("cell_focus").Size(108, 108).Depth(40).ref();
    w->avatarParent = r.Child("Avatar").Pos(-120, 0).ref();
    w->heroNameLabel = Text(r, "HeroName", -120, 280, 26, 320);
    Node down = r.Child("Down").Pos(-120, -240);
    // Index 0 must go with itemOne and 1 with itemTwo: AfterChange writes itemOne to the owner's
    // first assistant id, while the requests name the slot by its index.
    w->itemOne = eng::Ref<AssistantHeroItem>(Slot(down, "One", -145, 0));
    w->itemTwo = eng::Ref<AssistantHeroItem>(Slot(down, "Two", 145, 1));
    Text(r, "RightTitle", 380, 290, 22, 300)->SetText("Assistants");
    w->gridRight = r.Child("Right").Pos(250, 220).Grid(100, 100, 3).ref();
    Button(r, "ButtonHelp", -560, -300, 60, "?", eng::ui::Callback(w, &AssistantHeroPanel::OpenWhy));
    Button(r, "ButtonClose", 600, 320, 64, "X", eng::ui::Callback(w, &AssistantHeroPanel::ButtonClose));
    BuildPopup(r, w);
    heroui::PlainLabels(&root);
    r.Active(true);
}

void AssistantHeroPanel::RegisterTemplate() {
    // Each name is registered only if it is not yet known, so calling this again changes nothing.
    // The two cell templates are needed as soon as the lists are first filled.
    if (!eng::Templates::Has(LeftCell)) eng::Templates::Register(LeftCell, &BuildLeft);
    if (!eng::Templates::Has(RightCell)) eng::Templates::Register(RightCell, &BuildRight);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &AssistantHeroPanel::Build);
}

} // namespace Devozaz
