// The look panel's layout: the model on the left over the name and stars, the attribute page and
// the bond rows in a scrolling column, the skill page on the right.
#include "src/heroes/GameUILookHero.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "src/heroes/HeroAttrPage.h"
#include "src/heroes/HeroCells.h"
#include "src/heroes/HeroSkillPage.h"
#include "src/main/cells/One_Star.h"

namespace Devozaz {
namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::Text;

constexpr int SkillGroup = 95;

// Touching the model plays its show action.
class LookAvataClick : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (GameUILookHero* w = GameUILookHero::instance()) w->ClickAvata();
    }
};

void BuildBond(eng::GameObject& o) {
    Node row(&o);
    // Built inactive: the kit cells wake on the parts made for them.
    row.Active(false);
    row.Widget(520, 130);
    row.Child("Back").Sprite("cell_back").Size(516, 126);
    Text(row, "name", -120, 46, 20, 260);
    Text(row, "value", 120, 46, 16, 260);
    Node heroes = row.Child("Hero").Pos(-200, -14).Grid(96, 96, 0, eng::ui::Arrangement::Horizontal);
    Node items = row.Child("Item").Pos(-200, -14).Grid(96, 96, 0, eng::ui::Arrangement::Horizontal);
    for (int k = 0; k < 5; ++k) {
        Node h = heroes.Child(std::to_string(k)).Widget(90, 90).Scale(0.8f);
        KitHead(h);
        h.Child("None").Sprite("mask_black").Size(90, 90).Alpha(0.6f).Depth(20).Active(false);
        Node it = items.Child(std::to_string(k)).Widget(90, 90).Scale(0.8f);
        KitIcon(it);
        it.Child("None").Sprite("mask_black").Size(90, 90).Alpha(0.6f).Depth(20).Active(false);
    }
    heroui::PlainLabels(&o);
    row.Active(true);
}

} // namespace

void GameUILookHero::Build(eng::GameObject& root) {
    Node r(&root);
    r.Active(false);
    r.Panel(46).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Alpha(0.7f).Touchable();
    auto* w = r.Add<GameUILookHero>();
    r.Child("Back").Sprite("box_back").Size(1200, 660).Touchable();
    Node left = r.Child("Left").Pos(-450, 0);
    w->avata = left.Child("Avata").Pos(0, -80).Widget(260, 360).Touchable().With([](Node& n) { n.Add<LookAvataClick>(); }).ref();
    w->nameLabel = Text(left, "Name", 0, 270, 26, 260);
    w->star = eng::Ref<One_Star>(left.Child("Star").Pos(0, 230).Add<One_Star>());
    Node attr = r.Child("Attr").Pos(-90, 90).Scale(0.8f);
    w->attr = eng::Ref<One_HeroAttr>(heroui::AttrPage(attr));
    // The ability text has the width the hidden feeding panel leaves.
    if (eng::GameObject* about = attr.ref()->FindChild("AbilityAbout")) Node(about).Size(300, 48);
    // The bonds scroll below the attributes.
    Node view = r.Child("Scroll").Pos(-90, -210).Panel(47).Clip({0, 0}, {500, 220});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    w->rootTeam = view.Child("RootTeam").Pos(0, 40).Scale(0.9f).Grid(520, 136, 1).ref();
    Node skill = r.Child("Skill").Pos(370, 40).Scale(0.62f);
    w->skill = eng::Ref<One_HeroSkill>(heroui::SkillPage(skill, SkillGroup));
    Button(r, "ButtonClose", 570, 300, 64, "X", eng::ui::Callback(w, &GameUILookHero::ButtonClose));
    // The pages' own panels sit above the hero screen's; here they go above this window's.
    for (eng::GameObject* page : {attr.ref().Get(), skill.ref().Get()})
        for (eng::ui::Panel* p : page->GetComponentsInChildren<eng::ui::Panel>(true)) p->SetDepth(p->depth() + 16);
    heroui::PlainLabels(&root);
    r.Active(true);
}

void GameUILookHero::RegisterTemplate() {
    if (!eng::Templates::Has(BondTemplate)) eng::Templates::Register(BondTemplate, &BuildBond);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUILookHero::Build);
}

} // namespace Devozaz
