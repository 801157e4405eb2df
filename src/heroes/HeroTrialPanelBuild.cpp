// The hero trial's layout: the background picture, the hero cells on the left with the focus
// marker, the hero's name and model, the four level boxes with their star, bonus and chest, and
// the bottom area with the fight button, the finished mark and the fragment progress.
#include "src/heroes/HeroTrialPanel.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"

namespace Devozaz {
namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::Text;

// Sits on the hero cell itself and passes on the cell's current name, which FillCell sets to the
// hero id, so a refilled cell focuses its new hero without being wired again.
class TrialCellClick : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (HeroTrialPanel* w = HeroTrialPanel::instance()) w->FocusOne(gameObject()->name());
    }
};

// Sits on the closed chest, child "0" of a level box, and hands that object to OpenBag, which
// reads the level from the parent's name. The enabled state it checks is set by RefreshRight.
class TrialChestClick : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        // The chest of a level not cleared yet cannot be opened.
        if (const auto* b = gameObject()->GetComponent<eng::ui::Button>(); b && !b->isEnabled()) return;
        if (HeroTrialPanel* w = HeroTrialPanel::instance()) w->OpenBag(gameObject());
    }
};

// The child names are the paths FillCell looks up. Renaming one here raises no error there: the
// lookup finds nothing and that part stops updating.
void BuildCell(eng::GameObject& o) {
    Node cell(&o);
    // Built inactive: the kit cells wake on the parts made for them.
    cell.Active(false);
    cell.Widget(120, 150).Touchable();
    cell.Add<TrialCellClick>();
    KitHead(cell.Child("Head").Pos(0, 14).Widget(100, 100));
    cell.Child("Star").Pos(0, -48).Add<One_Star>();
    Node pass = cell.Child("Pass").Pos(0, -72).Sprite("box_back").Size(96, 24).Depth(30);
    // The text is left empty because FillCell chooses it when it shows Pass.
    pass.Child("Label").Label("", 16).Size(86, 22).Outline().Depth(31);
    heroui::RedMark(cell, 48, 52);
    cell.Child("Lock").Pos(0, 14).Sprite("lock").Size(40, 40).Depth(30).Active(false);
    heroui::PlainLabels(&o);
    // Activated last, once the head and star cells have their children.
    cell.Active(true);
}

// Boxes are stacked 110 units apart, so box 3 sits at -330. The name must stay the plain index,
// since OpenBag parses it to get the chest number.
void BuildBox(Node boxes, HeroTrialPanel* w, int i) {
    Node box = boxes.Child(std::to_string(i)).Pos(0, -110.0f * static_cast<float>(i)).Sprite("box_back").Size(436, 96);
    box.Child("starSprite").Pos(-170, 0).Sprite("xingxing").Size(32, 32);
    Text(box, "star", -136, 0, 20, 30);
    Text(box, "attr", -40, 0, 18, 140);
    Text(box, "value", 80, 0, 18, 90);
    Node closed = box.Child("0").Pos(175, 0).Sprite("baoxiang").Size(64, 64).Button();
    closed.Add<TrialChestClick>();
    // The chest swells from full size to 1.1 and back, 0.6 seconds each way. RefreshRight enables
    // the tween for cleared levels and disables it for the others.
    auto* tween = closed.Add<eng::ui::TweenScale>();
    tween->from = eng::Vec3::One();
    tween->to = {1.1f, 1.1f, 1};
    tween->duration = 0.6f;
    tween->style = eng::ui::TweenStyle::PingPong;
    box.Child("1").Pos(175, 0).Sprite("baoxiang1").Size(64, 64).Active(false);
    w->boxList[static_cast<size_t>(i)] = box.ref();
}

// ButtonGo, Finish and Part share this area and RefreshDown switches between them by name, so
// Finish and Part start inactive.
void BuildDown(Node r, HeroTrialPanel* w) {
    Node down = r.Child("Down").Pos(330, -270);
    Node go = Button(down, "ButtonGo", 0, 0, 200, "Fight", eng::ui::Callback(w, &HeroTrialPanel::GoFight));
    go.Child("starSprite").Pos(60, 0).Sprite("xingxing").Size(26, 26).Depth(10);
    Text(go, "star", 84, 0, 18, 30);
    Text(go, "warn", 0, 44, 16, 260);
    Node finish = down.Child("Finish").Label("Cleared", 24).Size(200, 34).Outline().Active(false);
    (void)finish;
    Node part = down.Child("Part").Active(false);
    KitIcon(part.Child("Item").Pos(-180, 0).Widget(80, 80).Scale(0.8f));
    part.Child("Back").Pos(0, 0).Sprite("bar_back").Size(220, 22);
    Node line = part.Child("line").Sprite("logo_bar").Size(216, 18).Depth(2);
    auto* bar = line.Get<eng::ui::Sprite>();
    // SetFillAmount in RefreshDown needs a filled sprite to shorten the bar; the horizontal
    // direction makes it grow sideways.
    bar->SetType(eng::ui::SpriteType::Filled);
    bar->SetFillDirection(eng::ui::FillDirection::Horizontal);
    Text(part, "Label", 0, 0, 16, 200);
    Button(part, "ButtonGet", 200, 0, 120, "Recruit", eng::ui::Callback(w, &HeroTrialPanel::GetHero));
}

} // namespace

void HeroTrialPanel::Build(eng::GameObject& root) {
    Node r(&root);
    heroui::FullScreen(r, 41);
    // The component is added before the children because the button callbacks bind to it and the
    // builders store their refs in it.
    auto* w = r.Add<HeroTrialPanel>();
    heroui::FadingBack(r);
    w->grid = r.Child("Grid").Pos(-560, 250).Grid(130, 160, 2).ref();
    // Starts hidden under the window; FocusOne later moves it into the focused cell and shows it.
    w->focus = r.Child("Focus").Sprite("cell_focus").Size(116, 140).Depth(40).Active(false).ref();
    w->uiName = Text(r, "Name", -150, 290, 26, 320);
    w->avatarParent = r.Child("Avatar").Pos(-80, -20).ref();
    Node boxes = r.Child("Boxes").Pos(330, 210);
    // The loop bound is also the size of boxList, so each box has its slot there.
    for (int i = 0; i < MAX; ++i) BuildBox(boxes, w, i);
    BuildDown(r, w);
    Button(r, "ButtonHelp", -560, -320, 60, "?", eng::ui::Callback(w, &HeroTrialPanel::OpenWhy));
    Button(r, "ButtonClose", 600, 320, 64, "X", eng::ui::Callback(w, &HeroTrialPanel::ButtonExit));
    heroui::PlainLabels(&root);
    // Activated after the children and refs are in place.
    r.Active(true);
}

// Names already registered are skipped, so repeated calls change nothing. The cell template is
// needed as well, because Init creates the list's cells from it by name.
void HeroTrialPanel::RegisterTemplate() {
    if (!eng::Templates::Has(CellTemplate)) eng::Templates::Register(CellTemplate, &BuildCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &HeroTrialPanel::Build);
}

} // namespace Devozaz
