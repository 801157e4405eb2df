// The hero screen's layout: the owned heroes on the left (the main hero's head above the list),
// the shown hero's name, stars, model holders and six equipment slots in the middle, the four
// page toggles and pages on the right, the counters and buttons around them, and the pet picker
// over everything.
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroUp.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazToolsUi.h"
#include "src/heroes/CombinatItem.h"
#include "src/heroes/HeroAttrPage.h"
#include "src/heroes/HeroCells.h"
#include "src/heroes/HeroSkillPage.h"
#include "src/heroes/HeroUpPage.h"
#include "src/heroes/HeroResult.h"
#include "src/heroes/PetPanel.h"
#include "src/heroes/SuitPanel.h"
#include "src/heroes/TitlePanel.h"
#include "src/heroes/GameUIHeroList.h"
#include "src/heroes/GameUILookHero.h"
#include "src/heroes/RecommendTeam.h"
#include "src/heroes/Rebirth.h"
#include "src/heroes/AssistantHeroPanel.h"
#include "src/heroes/HeroAwakening.h"
#include "src/heroes/HeroTrialPanel.h"
#include "src/heroes/FasionPanel.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"
#include "src/net/AttributeType.h"
#include "src/net/ItemEnums.h"

namespace Devozaz {
namespace {

using eng::ui::Node;

constexpr const char* HeadCell = GameUIHero::HeadCellTemplate;
constexpr const char* PetCell = GameUIHero::PetCellTemplate;
constexpr const char* BondRow = GameUIHero::BondRowTemplate;
// The page tabs use this group and the skill selectors the next number, 61. In a shared group,
// picking a skill would compete with the page tab that is on.
constexpr int ToggleGroup = 60;

// A tap on a picker cell binds the cell's pet.
class HeroPetCellClick : public eng::Component {
public:
    // The cell carries no pet of its own here: it hands its game object to the window, which has
    // to find the pet from that. With no window open the tap does nothing.
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (GameUIHero* w = GameUIHero::instance()) w->EquipPet(gameObject());
    }
};

// The pointer going down on an experience item feeds it.
class EatCellPress : public eng::Component {
public:
    // Set by AttrPage right after the component is added; a press is ignored while it is empty.
    eng::Ref<One_HeroAttr> page;
    void OnMessage(std::string_view name, const std::any& arg) override {
        // The pointer form of any_cast gives null for an argument of another type instead of
        // throwing, so a message without a bool is ignored. A release arrives as false and is
        // ignored too.
        const auto* down = std::any_cast<bool>(&arg);
        if (name == "OnPress" && down && *down && page) page->ButtonEatDown(gameObject());
    }
};

using heroui::Button;
using heroui::RedMark;
using heroui::Text;

// Used twice by BuildLeft, for the main hero's head and for the cell in the list's grid. The parts
// are stored in One_HeroHead's fields, so whoever fills the cell needs no lookup by name.
void BuildHeadCell(eng::GameObject& o) {
    Node cell(&o);
    cell.Widget(120, 150).Touchable();
    auto* c = cell.Add<One_HeroHead>();
    c->head = eng::Ref<One_Head>(cell.Child("Head").Pos(0, 10).Widget(100, 100).Add<One_Head>());
    c->star = eng::Ref<One_Star>(cell.Child("Star").Pos(0, -52).Add<One_Star>());
    // Starts hidden, so a fresh cell does not look selected.
    c->focus = eng::Ref<eng::ui::Sprite>(cell.Child("Focus").Sprite("cell_focus").Size(116, 126).Active(false).Get<eng::ui::Sprite>());
    c->oc = eng::Ref<eng::ui::Sprite>(cell.Child("Oc").Pos(-42, 48).Sprite("wei").Size(24, 24).Get<eng::ui::Sprite>());
    c->lv = Text(cell, "Lv", 0, -66, 16, 110);
    c->red = RedMark(cell, 48, 52);
}

// Unlike the head cell, this one has no component holding its parts, so the code that fills it
// must find them by child name. Renaming a child here means changing that code as well.
void BuildPetCell(eng::GameObject& o) {
    Node cell(&o);
    cell.Widget(560, 120).Sprite("cell_back").Size(560, 120).Touchable();
    cell.Add<HeroPetCellClick>();
    Node head = cell.Child("Head").Pos(-210, 0);
    head.Child("Quality").Sprite("ikuang").Size(100, 100);
    head.Child("Icon").Sprite("ikuang").Size(90, 90);
    Text(head, "lv", 0, 40, 16, 100);
    head.Child("Star").Pos(0, -42).Add<One_Star>();
    Text(head, "Name", 140, 36, 20, 180);
    // Stays empty here. The 26-unit step equals the height of a skill line, so lines placed in it
    // stack without a gap.
    cell.Child("Grid").Pos(110, 20).Grid(320, 26, 0, eng::ui::Arrangement::Vertical);
    // The four marks lie on the same spot and start hidden; showing two at once would print them
    // over each other.
    for (const char* mark : {"Equip", "NoEquip", "Equiped", "Equiped1"})
        cell.Child(mark).Pos(230, -30).Label(mark, 16).Size(110, 24).Active(false);
}

// One line per passive skill of a picker cell: "1" the unlocked look, "0" the locked one.
void BuildPetSkillLine(eng::GameObject& l) {
    Node line(&l);
    line.Widget(320, 26);
    // Both looks fill the same place and both start shown with no text, so the filling code has to
    // choose one for the line.
    line.Child("1").Label("", 16).Size(320, 24);
    line.Child("0").Label("", 16).Size(320, 24).Color(eng::Color{0.6f, 0.6f, 0.6f, 1});
}

void BuildBondRow(eng::GameObject& o) {
    Node row(&o);
    row.Widget(620, 150);
    auto* c = row.Add<CombinatItem>();
    c->name = Text(row, "Name", -150, 52, 20, 280);
    c->tittleStar = eng::Ref<One_Star>(row.Child("Star").Pos(150, 52).Add<One_Star>());
    // Heroes and items use two grids at the same position, so a row is meant to show one of them
    // at a time. Both are built in full because the row does not yet know its bond.
    Node heroes = row.Child("Hero").Pos(-240, -10).Grid(96, 96, 0, eng::ui::Arrangement::Horizontal);
    Node items = row.Child("Item").Pos(-240, -10).Grid(96, 96, 0, eng::ui::Arrangement::Horizontal);
    // Five places are built in both grids, named 0 to 4. At a step of 96 from x -240, the last one
    // sits at 144 if the grid starts at its own origin.
    for (int k = 0; k < 5; ++k) {
        Node h = heroes.Child(std::to_string(k)).Widget(90, 90).Scale(0.85f);
        KitHead(h);
        // The dark cover lies over the picture and starts hidden, so a place looks present until
        // the cover is switched on.
        h.Child("None").Sprite("mask_black").Size(90, 90).Alpha(0.6f).Active(false);
        Node it = items.Child(std::to_string(k)).Widget(90, 90).Scale(0.85f);
        KitItem(it);
        it.Child("None").Sprite("mask_black").Size(90, 90).Alpha(0.6f).Active(false);
    }
    c->hero = heroes.ref();
    c->item = items.ref();
    c->valueLabel = Text(row, "Value", 150, -10, 18, 300);
    // The caption is left empty because the label is kept in nextBtnLabel and can be written
    // later.
    Node next = Button(row, "NextBtn", 240, -50, 120, "", eng::ui::Callback(c, &CombinatItem::NextBtn));
    // Relies on Button making a child named Label that carries a Label component; both results are
    // used without a check.
    c->nextBtnLabel = eng::Ref<eng::ui::Label>(next.ref()->FindChild("Label")->GetComponent<eng::ui::Label>());
}

} // namespace

// Takes no window and returns the page component, so the caller decides where to keep it;
// BuildRight stores it in rootAttr. The fields set here are the page's whole link to its widgets.
One_HeroAttr* heroui::AttrPage(Node page) {
    auto* a = page.Add<One_HeroAttr>();
    a->attrText = Text(page, "AttrText", 0, 250, 22, 400);
    a->fightNum = Text(page, "FightNum", -100, 210, 22, 200);
    a->lv = Text(page, "Lv", 100, 210, 22, 200);
    a->zhiye = Text(page, "Zhiye", -180, 250, 20, 120);
    a->exp = Text(page, "Exp", 0, 175, 18, 300);
    a->expSprite = eng::Ref<eng::ui::Sprite>(page.Child("ExpBar").Pos(0, 150).Sprite("logo_bar").Size(360, 14).Get<eng::ui::Sprite>());
    // A filled sprite is cut to a share of its width, so the bar can show progress without being
    // resized or having its picture squeezed.
    a->expSprite->SetType(eng::ui::SpriteType::Filled);
    a->expSprite->SetFillDirection(eng::ui::FillDirection::Horizontal);
    // The order here is the order on screen and in the attr vector. The child name is the enum's
    // number, so a label can be found by attribute type as well as by position.
    const AttributeType rows[] = {AttributeType::hp, AttributeType::attack, AttributeType::phyDefense,
                                  AttributeType::magicDefense, AttributeType::speed};
    Node attrs = page.Child("Attr").Pos(0, 110);
    // Rows step down by 32, so the fifth, speed, sits at -128 below the Attr node.
    for (size_t k = 0; k < std::size(rows); ++k)
        a->attr.push_back(Text(attrs, std::to_string(static_cast<int32_t>(rows[k])), 0, -32.0f * static_cast<float>(k), 20, 400));
    Node ability = page.Child("Ability").Pos(-120, -80);
    // The count comes from the page's own array, so a change of its size changes the icons built
    // here. They stand 60 apart, which leaves 12 between pictures 48 wide.
    for (size_t k = 0; k < a->abilitySprite.size(); ++k)
        a->abilitySprite[k] = eng::Ref<eng::ui::Sprite>(
            ability.Child(std::to_string(k)).Pos(60.0f * static_cast<float>(k), 0).Sprite("ikuang").Size(48, 48).Get<eng::ui::Sprite>());
    a->abilityAbout = Text(page, "AbilityAbout", 60, -80, 16, 220);
    Node paired = page.Child("Paired").Pos(0, -160);
    auto* p = paired.Add<HeroPairedUI>();
    a->heroPairedUI = eng::Ref<HeroPairedUI>(p);
    p->noLabel = Text(paired, "No", 0, 40, 18, 360);
    p->xinxiLabel = Text(paired, "Xinxi", 0, -50, 16, 400);
    Node heads = paired.Child("Grid").Pos(-160, 0).Grid(80, 80, 0, eng::ui::Arrangement::Horizontal);
    p->grid = eng::Ref<eng::ui::Grid>(heads.Get<eng::ui::Grid>());
    // Five heads are built once and kept in headList in grid order. A pairing with fewer members
    // has to hide the rest.
    for (int k = 0; k < 5; ++k) p->headList.emplace_back(heads.Child(std::to_string(k)).Scale(0.7f).Widget(100, 100).Add<One_Head>());
    // This button and the talent button share one position and size, and both start shown. The
    // page has to hide one of them, or they would overlap and the upper one would take the taps.
    a->buttonUp = Button(page, "ButtonUp", 120, -250, 160, "Level up", eng::ui::Callback(a, &One_HeroAttr::ButtonUp)).ref();
    a->buttonTianfu = Button(page, "ButtonTianfu", 120, -250, 160, "Talent", eng::ui::Callback(a, &One_HeroAttr::ButtonTianFu)).ref();
    Button(page, "ButtonHelp", -160, -250, 60, "?", eng::ui::Callback(a, &One_HeroAttr::ButtonAttrHelp));
    // Hidden until a level-up shows it. The tween grows it from half to full size in 0.6 seconds
    // and then calls HideLvUpEffect, so the glow puts itself away.
    a->tween = page.Child("LvUpEffect").Pos(0, 210).Sprite("glow").Size(120, 60).Active(false).ref();
    auto* effect = a->tween->AddComponent<eng::ui::TweenScale>();
    effect->from = eng::Vec3{0.5f, 0.5f, 1};
    effect->to = eng::Vec3::One();
    effect->duration = 0.6f;
    effect->onFinished.Add(eng::ui::Callback(a, &One_HeroAttr::HideLvUpEffect));
    // A panel of its own, numbered 32, laid over the attribute page. The numbers in this layout
    // run from 30 for the window through 31 to 35 for its inner panels to 40 and 41 for the pet
    // picker.
    Node eat = page.Child("RootEat").Pos(0, -40).Panel(32).Widget(460, 200);
    // Touchable so that a tap between the items stops at the box and does not reach the page's
    // buttons behind it.
    eat.Child("Back").Sprite("box_back").Size(460, 200).Touchable();
    a->rootEat = eat.ref();
    Node grid = eat.Child("Grid").Pos(-150, 10).Grid(100, 100, 0, eng::ui::Arrangement::Horizontal);
    for (int k = 0; k < 4; ++k) {
        Node cell = grid.Child(std::to_string(k)).Widget(90, 90).Touchable();
        a->eatList.emplace_back(KitItem(cell));
        // The press component is added to the same object that gets the touch area, since it is
        // that object which receives OnPress. Feeding starts on the press itself, not on a
        // completed click.
        cell.Add<EatCellPress>()->page = eng::Ref<One_HeroAttr>(a);
        cell.Child("Mask").Sprite("mask_black").Size(90, 90).Alpha(0.6f).Active(false);
    }
    Button(eat, "ButtonEatClose", 200, 80, 50, "X", eng::ui::Callback(a, &One_HeroAttr::ButtonEatClose));
    // Hidden last, after its cells have been made under a shown parent.
    eat.Active(false);
    return a;
}

namespace {

void BuildStarDescRow(eng::GameObject& o) {
    Node row(&o);
    row.Widget(560, 28);
    row.Child("Label").Label("", 18).Size(560, 26);
}

void BuildUpPage(Node page, GameUIHero* w) {
    auto* u = page.Add<One_HeroUp>();
    w->rootUp = eng::Ref<One_HeroUp>(u);
    u->curLvLabel = Text(page, "CurLv", -120, 240, 26, 80);
    page.Child("Arrow").Pos(0, 240).Label(">>", 24).Size(60, 30);
    u->nextLvLabel = Text(page, "NextLv", 120, 240, 26, 80);
    const char* rows[] = {"Attack", "PhyDefense", "MagicDefense", "Hp"};
    // The loop runs over the page's own array and reads a name for each place, so attrInfos must
    // not be longer than the four names. Rows go down by 34: 195, 161, 127 and 93.
    for (size_t k = 0; k < u->attrInfos.size(); ++k) {
        Node info = page.Child(rows[k]).Pos(0, 195.0f - 34.0f * static_cast<float>(k));
        info.Child("Name").Pos(-200, 0).Label(rows[k], 18).Size(140, 26);
        Text(info, "lvLeft", -60, 0, 18, 120);
        Text(info, "lvRight", 120, 0, 18, 120);
        u->attrInfos[k] = info.ref();
    }
    Node part = page.Child("Part").Pos(-80, 20);
    // Part is centred on the pair: with its own x of -80, the cells end up at -80 and 80. Cell 0
    // is for one cost and cell 1 for the other, told apart by their names.
    for (int k = 0; k < 2; ++k) {
        Node cell = part.Child(std::to_string(k)).Pos(160.0f * static_cast<float>(k), 0).Widget(90, 90);
        KitItem(cell);
        // The second cell gets an extra picture named icon on top of what KitItem made; the first
        // does without it.
        if (k == 1) cell.Child("icon").Sprite("ikuang").Size(60, 60);
        Text(cell, "num", 0, -60, 18, 150);
    }
    u->rootPart = part.ref();
    Node view = page.Child("Desc").Pos(0, -150);
    // The clip is 180 high around its centre, so it reaches from -90 to 90. The table starts at
    // 70, which leaves the first line, 28 high, inside the upper edge.
    view.Panel(34).Clip({0, 0}, {580, 180});
    u->starDescTabel = view.Child("Table").Pos(0, 70).Table(1).ref();
    u->rootButton = Button(page, "ButtonUp", 0, -275, 180, "Raise star", eng::ui::Callback(u, &One_HeroUp::ButtonUp)).ref();
}

} // namespace

// The toggle group is a parameter so that a caller can pick a number its other toggles do not use.
// Like AttrPage, it takes no window and hands back the component.
One_HeroSkill* heroui::SkillPage(Node page, int group) {
    auto* k = page.Add<One_HeroSkill>();
    Node list = page.Child("Right").Child("Scroll View").Pos(0, 170);
    list.Panel(35).Clip({0, 0}, {600, 200});
    list.Add<eng::ui::ScrollView>()->movement = eng::ui::Movement::Vertical;
    Node table = list.Child("Table").Pos(0, 70).Table(1);
    // One row per place in skillItem, all made at once. A hero with fewer skills to list needs the
    // spare rows hidden.
    for (size_t i = 0; i < k->skillItem.size(); ++i) {
        Node row = table.Child(std::to_string(i)).Widget(580, 64);
        auto* item = row.Add<SkillItem>();
        item->skillIconSprite = eng::Ref<eng::ui::Sprite>(row.Child("Icon").Pos(-250, 0).Sprite("ikuang").Size(56, 56).Get<eng::ui::Sprite>());
        item->skillTypeSprite = eng::Ref<eng::ui::Sprite>(row.Child("Type").Pos(-250, 24).Sprite("ikuang").Size(40, 18).Get<eng::ui::Sprite>());
        item->skillNameLabel = Text(row, "Name", -120, 16, 18, 200);
        item->skillDescLabel = Text(row, "Desc", 80, -10, 16, 420);
        k->skillItem[i] = eng::Ref<SkillItem>(item);
    }
    Node selectors = page.Child("Selectors").Pos(-225, 40);
    // The four selectors sit at -225, -75, 75 and 225 on the page, and the first starts on. The
    // index i links icon, level, lock, stars and toggle, so these arrays must keep the same order.
    for (int32_t i = 0; i < 4; ++i) {
        Node t = selectors.Child(std::to_string(i)).Pos(150.0f * static_cast<float>(i), 0).Sprite("tab").Size(110, 96).Toggle(group, i == 0);
        k->icon[static_cast<size_t>(i)] = eng::Ref<eng::ui::Sprite>(t.Child("Icon").Sprite("ikuang").Size(64, 64).Get<eng::ui::Sprite>());
        k->lv[static_cast<size_t>(i)] = Text(t, "Lv", 30, -34, 16, 60);
        k->suo[static_cast<size_t>(i)] = t.Child("Suo").Sprite("lock").Size(32, 32).Active(false).ref();
        k->star[static_cast<size_t>(i)] = eng::Ref<One_Star>(t.Child("Star").Pos(0, 40).Scale(0.6f).Add<One_Star>());
        auto* toggle = t.Get<eng::ui::Toggle>();
        // The callback holds engine references, not raw pointers, and checks them when it runs,
        // because a toggle may still report a change after the page is gone. The value is passed
        // on, so ButtonToggle hears of switching off as well as on.
        toggle->onChange.Add([self = eng::Ref<One_HeroSkill>(k), toggle = eng::Ref<eng::ui::Toggle>(toggle), i] {
            if (One_HeroSkill* page = self.Get(); page && toggle) page->ButtonToggle(i, toggle->value());
        });
        k->toggle[static_cast<size_t>(i)] = eng::Ref<eng::ui::Toggle>(toggle);
    }
    // Names take two lines (name, then kind), descriptions up to four.
    auto block = [&](const char* name, float x, float y, int size, int width, int height) {
        return eng::Ref<eng::ui::Label>(page.Child(name).Pos(x, y).Label("", size).Outline().Size(width, height).Get<eng::ui::Label>());
    };
    k->skillName = block("SkillName", -150, -40, 18, 260, 56);
    k->skillAbout = block("SkillAbout", 60, -115, 16, 480, 80);
    k->skillName1 = block("SkillName1", -150, -185, 18, 260, 56);
    k->skillAbout1 = block("SkillAbout1", 150, -215, 16, 300, 36);
    Node area = page.Child("Root").Pos(0, -275);
    k->root = area.ref();
    // Gold and Part lie in the same corner of the bottom row. Part starts hidden, so the price in
    // gold is what shows first; showing both would make them overlap.
    Node goldRow = area.Child("Gold").Pos(-200, 0);
    goldRow.Child("Icon").Sprite("jingbi").Size(28, 28);
    k->gold.push_back(Text(goldRow, "Price", 70, 0, 18, 110));
    Node part = area.Child("Part").Pos(-240, 0).Grid(110, 60, 0, eng::ui::Arrangement::Horizontal);
    for (int c = 0; c < 2; ++c) {
        Node cell = part.Child(std::to_string(c)).Widget(100, 50);
        cell.Child("icon").Pos(-30, 0).Sprite("ikuang").Size(40, 40);
        Text(cell, "num", 25, 0, 16, 70);
    }
    // Set after both cells are built, so the grid and its children are complete when it is first
    // shown.
    part.Active(false);
    Button(area, "ButtonSkill", 60, 0, 130, "Upgrade", eng::ui::Callback(k, &One_HeroSkill::ButtonSkill));
    Button(area, "ButtonAutoSkill", 210, 0, 130, "Upgrade all", eng::ui::Callback(k, &One_HeroSkill::ButtonAutoSkill));
    return k;
}

namespace {

// Apart from the page root, nothing is kept in the window, so the head, the text and the grid must
// be reached by the names given here.
void BuildTeamPage(Node page, GameUIHero* w) {
    w->rootTeam = page.ref();
    page.Child("Head").Pos(-230, 230).Widget(100, 100).Add<One_Head>();
    page.Child("Back").Pos(60, 230).Widget(420, 90).Child("Label").Label("", 18).Size(420, 90);
    Node view = page.Child("Scroll").Pos(0, -60);
    view.Panel(33).Clip({0, 0}, {640, 460});
    view.Add<eng::ui::ScrollView>()->movement = eng::ui::Movement::Vertical;
    // The step of 156 leaves 6 between bond rows, which are 150 high. The grid starts empty and is
    // filled with rows made from the BondRow template.
    view.Child("Grid").Pos(0, 150).Grid(640, 156, 0, eng::ui::Arrangement::Vertical);
}

void BuildLeft(Node r, GameUIHero* w) {
    Node left = r.Child("Left").Pos(-560, 0);
    // Instantiate may give nothing, for instance when the head cell is not registered; w->hero
    // then stays empty and the rest of the column is still built.
    if (eng::Ref<eng::GameObject> me = eng::Templates::Instantiate(HeadCell, left.ref())) {
        me->SetName("Hero");
        me->transform().SetLocalPosition({0, 260, 0});
        w->hero = eng::Ref<One_HeroHead>(me->GetComponent<One_HeroHead>());
    }
    Node view = left.Child("Scroll").Pos(0, -90);
    view.Panel(31).Clip({0, 0}, {140, 450});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    // Cells are 120 by 150, so a step of 160 leaves 10 between heads. The first one lies at 180,
    // inside the clip's upper edge of 225.
    Node grid = view.Child("Grid").Pos(0, 180).Grid(130, 160, 0, eng::ui::Arrangement::Vertical);
    w->grid = grid.ref();
    // Kept inactive in the grid and remembered in w->one, so it takes part in the layout's objects
    // without being shown as a hero.
    if (eng::Ref<eng::GameObject> one = eng::Templates::Instantiate(HeadCell, grid.ref())) {
        one->SetName(HeadCell);
        one->SetActive(false);
        w->one = one;
    }
}

void BuildMiddle(Node r, GameUIHero* w) {
    Node mid = r.Child("Middle").Pos(-250, 0);
    w->nameLabel = Text(mid, "Name", 0, 290, 26, 360);
    w->star = eng::Ref<One_Star>(mid.Child("Star").Pos(0, 250).Add<One_Star>());
    w->avata = mid.Child("Avata").Pos(-20, -140).Touchable().Widget(220, 300).ref();
    w->avataPet = mid.Child("AvataPet").Pos(150, -160).ref();
    mid.Child("Avata").Button(eng::ui::Callback(w, &GameUIHero::ClickAvata));
    Node equip = mid.Child("Equip");
    // The same order as WornParts in GameUIHero.cpp. The slot's index is both its child name and
    // its place in equipList, and cell->part tells which item belongs there.
    const EquipPart parts[] = {EquipPart::Weapon, EquipPart::Body, EquipPart::Head,
                               EquipPart::Accessory, EquipPart::Badge, EquipPart::Contract};
    for (int k = 0; k < 6; ++k) {
        // The first three parts go down the left side, the others down the right. Slot 4 gives x
        // 170 and y 150 - 140 * 1 = 10, level with slot 1 on the left.
        const float x = k < 3 ? -170.0f : 170.0f, y = 150.0f - 140.0f * static_cast<float>(k % 3);
        Node slot = equip.Child(std::to_string(k)).Pos(x, y).Widget(100, 100).Touchable();
        auto* cell = slot.Add<One_HeroItem>();
        cell->part = parts[k];
        cell->partSprite = eng::Ref<eng::ui::Sprite>(slot.Child("Part").Sprite("ikuang").Size(96, 96).Get<eng::ui::Sprite>());
        cell->quality = eng::Ref<eng::ui::Sprite>(slot.Child("Quality").Sprite("ikuang").Size(100, 100).Get<eng::ui::Sprite>());
        cell->icon = eng::Ref<eng::ui::Sprite>(slot.Child("Icon").Sprite("ikuang").Size(88, 88).Get<eng::ui::Sprite>());
        cell->strengLevel = Text(slot, "Streng", 24, 34, 16, 60);
        cell->add = slot.Child("Add").Pos(30, -30).Sprite("red_dot").Size(26, 26).Active(false).ref();
        slot.Child("Star").Pos(0, -44).Scale(0.6f).Add<One_Star>();
        RedMark(slot, 40, 40);
        w->equipList.emplace_back(cell);
    }
    w->buttonPet = Button(mid, "ButtonPet", 150, -250, 110, "Pet", eng::ui::Callback(w, &GameUIHero::OpenPetChoose)).ref();
    w->buttonStrength = Button(mid, "ButtonStrength", 10, -250, 150, "Strengthen", eng::ui::Callback(w, &GameUIHero::ButtonAutoStreng)).ref();
    Node autoEquip = Button(mid, "ButtonAutoEquip", -150, -250, 150, "Equip all", eng::ui::Callback(w, &GameUIHero::ButtonAutoEquip));
    // Kept as a member because the window switches this mark itself, while the marks on the slots
    // are reached through their cells.
    w->red_autoEquip = RedMark(autoEquip, 64, 24);
    Node title = Button(mid, "ButtonTitle", -170, 290, 100, "Titles", eng::ui::Callback(w, &GameUIHero::OpenTitle));
    w->buttonTitle = title.ref();
    // Starts hidden even if the static titleRed is already set, so the window has to apply that
    // flag after it is made.
    w->titleEffect = title.Child("Effect").Sprite("glow").Size(100, 60).Active(false).ref();
    Node suit = Button(mid, "ButtonFasion", 170, 290, 100, "Suits", eng::ui::Callback(w, &GameUIHero::OpenFasion));
    w->buttonFasion = suit.ref();
    suit.Child("Fasion").Child("Effect").Sprite("glow").Size(100, 60).Active(false);
}

void BuildRight(Node r, GameUIHero* w) {
    Node right = r.Child("Right").Pos(330, 0);
    right.Child("Back").Sprite("panel_back").Size(640, 600).Pos(0, -20);
    // The captions follow the page numbers: tab k calls ButtonToggle k and shows pageRoots[k]. A
    // new order has to be made in the captions, the switch and pageRoots together.
    const char* captions[] = {"Attributes", "Skills", "Star-up", "Bonds"};
    Node strip = right.Child("Toggles").Pos(-270, 290);
    for (int k = 0; k < 4; ++k) {
        Node t = strip.Child("Toggle" + std::to_string(k)).Pos(145.0f * static_cast<float>(k), 0).Sprite("tab").Size(140, 56).Toggle(ToggleGroup, k == 0);
        t.Child("Label").Label(captions[k], 20).Size(130, 28).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        // k is captured by value, since the loop variable is gone by the time the tab is tapped.
        // The window is held by reference and checked, so a late change does nothing once it has
        // been destroyed.
        toggle->onChange.Add([self = eng::Ref<GameUIHero>(w), toggle = eng::Ref<eng::ui::Toggle>(toggle), k] {
            GameUIHero* win = self.Get();
            if (!win || !toggle) return;
            const bool on = toggle->value();
            switch (k) {
            case 0: win->ButtonToggle0(on); break;
            case 1: win->ButtonToggle1(on); break;
            case 2: win->ButtonToggle2(on); break;
            default: win->ButtonToggle3(on);
            }
        });
        w->toggleList.emplace_back(toggle);
        // Tab 2 is Star-up, the page that the hero's UpRed mark concerns.
        if (k == 2) w->red_up = RedMark(t, 70, 24);
    }
    Node attr = right.Child("RootAttr");
    w->rootAttr = eng::Ref<One_HeroAttr>(heroui::AttrPage(attr));
    // Every page is made shown so that its cells wake; the window hides the others when it starts.
    Node skill = right.Child("RootSkill");
    w->rootSkill = eng::Ref<One_HeroSkill>(heroui::SkillPage(skill, ToggleGroup + 1));
    Node up = right.Child("RootUp");
    BuildUpPage(up, w);
    Node team = right.Child("RootTeam");
    BuildTeamPage(team, w);
    // Filled once the four pages exist, in tab order; PageHandler's number is the index here.
    w->pageRoots = {attr.ref(), skill.ref(), up.ref(), team.ref()};
}

void BuildBottom(Node r, GameUIHero* w) {
    Node down = r.Child("Down").Pos(0, -330);
    // CheckUpHero finds this button's mark by the path Down/ButtonAll/Red, so renaming the Down
    // node or the button would leave the mark unswitched without an error.
    Node all = Button(down, "ButtonAll", -480, 0, 140, "All heroes", eng::ui::Callback(w, &GameUIHero::ButtonAll));
    RedMark(all, 64, 24);
    Node wake = Button(down, "ButtonAwakeing", -330, 0, 140, "Awaken", eng::ui::Callback(w, &GameUIHero::ButtonHeroAwakeing));
    RedMark(wake, 64, 24);
    Button(down, "ButtonChange", -180, 0, 140, "Formation", eng::ui::Callback(w, &GameUIHero::ButtonOpenChange));
    Node res = r.Child("Res").Pos(330, 330);
    res.Child("MoneyIcon").Pos(40, 0).Sprite("zuanshi").Size(32, 32);
    w->money = Text(res, "Money", 120, 0, 20, 120);
    res.Child("GoldIcon").Pos(-140, 0).Sprite("jingbi").Size(32, 32);
    w->gold = Text(res, "Gold", -60, 0, 20, 120);
}

void BuildPetPicker(Node r) {
    // Covers the full 1280 by 720 screen with the highest panel numbers, so it lies over the hero
    // screen. The touchable mask keeps taps away from the buttons beneath while the picker is
    // open.
    Node pet = r.Child("Pet").Panel(40).Widget(1280, 720);
    pet.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    pet.Child("Back").Sprite("box_back").Size(640, 560).Touchable();
    Node panel = pet.Child("Panel");
    panel.Panel(41).Clip({0, 0}, {600, 480});
    panel.Add<eng::ui::ScrollView>()->movement = eng::ui::Movement::Vertical;
    // Pet cells are 120 high and the step is 126. The grid is left empty, as the pets on offer
    // depend on the shown hero.
    panel.Child("Grid").Pos(0, 170).Grid(600, 126, 0, eng::ui::Arrangement::Vertical);
    // This function is not given the window, so the callback asks for the current instance at the
    // time of the tap and does nothing if there is none.
    Button(pet, "Close", 290, 250, 60, "X", eng::ui::Callback([] {
               if (GameUIHero* w = GameUIHero::instance()) w->ClosePetChoose();
           }));
    pet.Active(false);
}

} // namespace

void GameUIHero::Build(eng::GameObject& root) {
    Node r(&root);
    heroui::FullScreen(r, 30);
    // The window component is added before the parts are built because their callbacks and fields
    // refer to it. The helpers fill different fields, apart from the toggle and slot lists, which
    // a second run would lengthen.
    auto* w = r.Add<GameUIHero>();
    BuildLeft(r, w);
    BuildMiddle(r, w);
    BuildRight(r, w);
    BuildBottom(r, w);
    Button(r, "ButtonClose", 600, 320, 64, "X", eng::ui::Callback(w, &GameUIHero::ButtonClose));
    BuildPetPicker(r);
    r.Active(true);
}

// The check before each registration lets this be called again without registering a name twice.
// It must have run before the window is made, since BuildLeft instantiates the head cell by name
// while building.
void GameUIHero::RegisterTemplate() {
    if (!eng::Templates::Has(HeadCell)) eng::Templates::Register(HeadCell, &BuildHeadCell);
    if (!eng::Templates::Has(PetCell)) eng::Templates::Register(PetCell, &BuildPetCell);
    if (!eng::Templates::Has(BondRow)) eng::Templates::Register(BondRow, &BuildBondRow);
    if (!eng::Templates::Has(StarDescTemplate)) eng::Templates::Register(StarDescTemplate, &BuildStarDescRow);
    if (!eng::Templates::Has(PetSkillLineTemplate)) eng::Templates::Register(PetSkillLineTemplate, &BuildPetSkillLine);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIHero::Build);
    // The panels reached from the hero screen register their own templates here, so one call
    // prepares the screen and what opens from it.
    GameUIHeroUp::RegisterTemplate();
    PetPanel::RegisterTemplate();
    HeroResult::RegisterTemplate();
    SuitPanel::RegisterTemplate();
    TitlePanel::RegisterTemplate();
    FasionPanel::RegisterTemplate();
    GameUIHeroList::RegisterTemplate();
    GameUILookHero::RegisterTemplate();
    RecommendTeam::RegisterTemplate();
    Rebirth::RegisterTemplate();
    AssistantHeroPanel::RegisterTemplate();
    HeroAwakening::RegisterTemplate();
    HeroTrialPanel::RegisterTemplate();
}

} // namespace Devozaz
