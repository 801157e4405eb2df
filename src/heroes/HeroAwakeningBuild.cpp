// The awakening window's layout: the hero cells on the left with the focus marker, the right pane
// with the hero before and after the step, the four values of each, the requirements, the bonus,
// the cost cells, the awake skill and the wake button; the player's Money and Gold above.
#include "src/heroes/HeroAwakening.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Sprite.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"

namespace Devozaz {
namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::Text;

// A tap on a list cell focuses its hero; One_HeroHead's own tap is the hero screen's.
class AwakeCellClick : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (HeroAwakening* w = HeroAwakening::instance()) w->FocusOne(gameObject()->name());
    }
};

// A hero head cell: head, stars, country, level.
One_HeroHead* HeroHead(Node cell) {
    auto* c = cell.Add<One_HeroHead>();
    c->head = eng::Ref<One_Head>(KitHead(cell.Child("Head").Pos(0, 10).Widget(100, 100)));
    c->star = eng::Ref<One_Star>(cell.Child("Star").Pos(0, -52).Add<One_Star>());
    c->focus = eng::Ref<eng::ui::Sprite>(cell.Child("Focus").Sprite("cell_focus").Size(116, 126).Active(false).Get<eng::ui::Sprite>());
    c->oc = eng::Ref<eng::ui::Sprite>(cell.Child("Oc").Pos(-42, 48).Sprite("wei").Size(24, 24).Get<eng::ui::Sprite>());
    c->lv = Text(cell, "Lv", 0, -70, 16, 110);
    return c;
}

void BuildCell(eng::GameObject& o) {
    Node cell(&o);
    // Built inactive: the kit cells wake on the parts made for them.
    cell.Active(false);
    cell.Widget(120, 150).Touchable();
    cell.Add<AwakeCellClick>();
    HeroHead(cell);
    cell.Child("Lock").Pos(0, 10).Sprite("lock").Size(40, 40).Depth(30).Active(false);
    cell.Child("suo").Pos(40, 40).Sprite("lock").Size(24, 24).Depth(30).Active(false);
    heroui::PlainLabels(&o);
    cell.Active(true);
}

void BuildCost(eng::GameObject& o) {
    Node cell(&o);
    // Built inactive: the kit cells wake on the parts made for them.
    cell.Active(false);
    cell.Widget(100, 120);
    KitIcon(cell);
    heroui::PlainLabels(&o);
    cell.Active(true);
}

void BuildRight(Node r, HeroAwakening* w) {
    Node root = r.Child("Root").Pos(200, 0);
    w->m_Root = root.ref();
    Node left = root.Child("LeftHero").Pos(-200, 200).Widget(120, 150);
    HeroHead(left);
    Text(left, "Name", 0, -95, 20, 220);
    w->m_LeftHeroHead = left.ref();
    root.Child("Arrow").Pos(0, 200).Label(">>", 28).Size(60, 34);
    Node right = root.Child("RightHero").Pos(200, 200).Widget(120, 150);
    HeroHead(right);
    Text(right, "Name", 0, -95, 20, 220);
    w->m_RightHeroHead = right.ref();
    w->m_LeftAttr = eng::Ref<eng::ui::Label>(root.Child("LeftAttr").Pos(-200, 20).Label("", 18).Size(200, 110).Outline().Get<eng::ui::Label>());
    w->m_RightAttr = eng::Ref<eng::ui::Label>(root.Child("RightAttr").Pos(200, 20).Label("", 18).Size(200, 110).Outline().Get<eng::ui::Label>());
    Text(root, "StarLabel", -150, -60, 18, 260);
    Text(root, "HeroLabel", 150, -60, 18, 260);
    w->m_OtherAttr = Text(root, "OtherAttr", 0, -95, 18, 520);
    w->m_ItemGrid = root.Child("ItemGrid").Pos(-250, -160).Grid(110, 120, 0, eng::ui::Arrangement::Horizontal).ref();
    Node skills = root.Child("SkillGrid").Pos(100, -160);
    Node skill = skills.Child("0").Widget(300, 100);
    Node sprite = skill.Child("Sprite");
    sprite.Child("Icon").Pos(-110, 0).Sprite("ikuang").Size(64, 64);
    sprite.Child("LeftLabel").Pos(20, 24).Label("", 16).Size(200, 44).Outline();
    sprite.Child("Label").Pos(40, -24).Label("", 14).Size(240, 44).Outline();
    w->m_SkillGrid = skills.ref();
    Button(root, "ButtonReg", 0, -270, 180, "Awaken", eng::ui::Callback(w, &HeroAwakening::WakeButton));
    Node bar = root.Child("ScrollBar").Pos(290, 0).Widget(12, 500);
    w->m_ScrollBar = eng::Ref<eng::ui::ScrollBar>(bar.Add<eng::ui::ScrollBar>());
}

} // namespace

void HeroAwakening::Build(eng::GameObject& root) {
    Node r(&root);
    heroui::FullScreen(r, 42);
    auto* w = r.Add<HeroAwakening>();
    w->m_HeroGrid = r.Child("Grid").Pos(-560, 250).Grid(130, 160, 2).ref();
    w->focus = r.Child("Focus").Sprite("cell_focus").Size(120, 150).Depth(40).Active(false).ref();
    BuildRight(r, w);
    Node res = r.Child("Res").Pos(300, 320);
    res.Child("MoneyIcon").Pos(-150, 0).Sprite("jingbi").Size(28, 28);
    w->m_Money = Text(res, "Money", -80, 0, 18, 110);
    res.Child("GoldIcon").Pos(20, 0).Sprite("jingbi").Size(28, 28).Color(eng::Color{1, 0.85f, 0.3f, 1});
    w->m_Gold = Text(res, "Gold", 90, 0, 18, 110);
    Button(r, "ButtonHelp", -560, -320, 60, "?", eng::ui::Callback(w, &HeroAwakening::HelpButton));
    Button(r, "ButtonClose", 600, 320, 64, "X", eng::ui::Callback(w, &HeroAwakening::ButtonClose));
    heroui::PlainLabels(&root);
    r.Active(true);
}

void HeroAwakening::RegisterTemplate() {
    if (!eng::Templates::Has(CellTemplate)) eng::Templates::Register(CellTemplate, &BuildCell);
    if (!eng::Templates::Has("AwakeCostCell")) eng::Templates::Register("AwakeCostCell", &BuildCost);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &HeroAwakening::Build);
}

} // namespace Devozaz
