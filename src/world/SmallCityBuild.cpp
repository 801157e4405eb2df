// The city panel's template: the picture, the title and fight-power blocks, the main reward, the
// field cells, the sliding guild ranking, the reward bubble and the attack pop-up.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "src/main/cells/One_Item.h"
#include "src/world/GuildSmallCity.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

using worldui::ButtonAt;
using worldui::Hidden;
using worldui::LabelAt;
using worldui::Node;

// One name for two uses: RegisterTemplate registers the ranking row under it and Build passes it
// to the ranking panel.
constexpr const char* InfoRow = "SmallCityInfoRow";

// The node must already have a sprite, because the result of Get is used unchecked. The Filled
// type lets a part of the picture be drawn, as a bar or a shade needs.
eng::Ref<eng::ui::Sprite> Filled(Node n) {
    auto* s = n.Get<eng::ui::Sprite>();
    s->SetType(eng::ui::SpriteType::Filled);
    return eng::Ref<eng::ui::Sprite>(s);
}

// Links both ways: the panel keeps the cell at index k of cityList, and the cell's component
// receives its own clicks.
void BuildCell(Node cell, GuildSmallCity* w, size_t k) {
    cell.Sprite("cell_back").Size(220, 150).Touchable();
    auto* c = cell.Add<GuildSmallCityPrefab>();
    cell.Button(eng::ui::Callback(c, &GuildSmallCityPrefab::ClickCity));
    w->cityList[k] = eng::Ref<GuildSmallCityPrefab>(c);
    // Indexes start at 0 and the names shown at 1, so cell 0 reads "Field 1".
    LabelAt(cell, "FieldName", 0, 60, 18)->SetText("Field " + std::to_string(k + 1));
    cell.Active(false);
    // What belongs to the defender hangs under Hero and can be switched off in one go. The blood
    // bar, the time and the reward are children of the cell instead, so they can show without a
    // hero.
    Node hero = cell.Child("Hero");
    c->heroObj = hero.ref();
    Node head = hero.Child("Head");
    head.Pos(-60, 0).Sprite("").Size(72, 72);
    c->headSprite = eng::Ref<eng::ui::Sprite>(head.Get<eng::ui::Sprite>());
    // Covers the head exactly, at half opacity, and as a filled sprite can darken just a part of
    // it.
    c->headBlack = Filled(head.Child("Black").Sprite("cell_back").Size(72, 72).Alpha(0.5f));
    c->lvLabel = LabelAt(hero, "Lv", -60, -44, 16);
    c->nameLabel = LabelAt(hero, "Name", 40, 30, 18);
    c->meetLabel = LabelAt(hero, "Meet", 40, 6, 16);
    c->zdlLabel = LabelAt(hero, "Zdl", 40, -18, 16);
    c->jifen = LabelAt(hero, "Jifen", -60, 44, 18);
    Node blood = cell.Child("Blood");
    blood.Pos(0, -58).Sprite("bar_back").Size(200, 14).Active(false);
    c->bloodObj = blood.ref();
    // The fill is 4 smaller than its back both ways, which leaves a rim of 2 all round.
    c->bloodSprite = Filled(blood.Child("Fill").Sprite("bar_fill").Size(196, 10));
    c->timeLabel = LabelAt(cell, "Time", 0, -40, 18);
    c->timeLabel->SetWidth(210);
    Node reward = cell.Child("Reward");
    // The chest has its own click, GetReward, apart from the cell's ClickCity, and stays hidden
    // until it is switched on.
    reward.Pos(70, 30).Sprite("baoxiang5").Size(56, 56).Button(eng::ui::Callback(c, &GuildSmallCityPrefab::GetReward)).Active(false);
    reward.Child("Sprite").Pos(0, -20).Sprite("").Size(28, 28);
    c->reward = reward.ref();
}

// Look is the pop-up as a whole and starts hidden. Body is a separate node inside it, so the
// buttons can be moved to a cell together while Look stays put.
void BuildLook(Node r, GuildSmallCity* w) {
    Node look = r.Child("Look");
    look.Active(false);
    auto* l = look.Add<GuildSmallCityLook>();
    w->cityLook = eng::Ref<GuildSmallCityLook>(l);
    // The body stands on the tapped cell; its buttons sit along the cell's foot, clear of its texts.
    Node body = look.Child("Body");
    l->tObj = body.ref();
    // The strip is 330 wide and holds the three buttons at -95, 45 and 140. Being touchable, it
    // takes the taps that fall between them.
    body.Child("Back").Pos(0, -90).Sprite("popup_back").Size(330, 64).Touchable();
    l->fightBtn = eng::Ref<eng::ui::Button>(
        ButtonAt(body, "Fight", -95, -90, "Fight", eng::ui::Callback(l, &GuildSmallCityLook::ClickFightBtn), 120).Get<eng::ui::Button>());
    l->comeBtn = eng::Ref<eng::ui::Button>(
        ButtonAt(body, "Come", 45, -90, "Come in", eng::ui::Callback(l, &GuildSmallCityLook::ClickComeBtn), 120).Get<eng::ui::Button>());
    ButtonAt(body, "Close", 140, -90, "X", eng::ui::Callback(l, &GuildSmallCityLook::ClickCloseBtn), 40);
}

} // namespace

// Lays out the whole panel and fills the component's references. Parts that depend on the city's
// state start hidden, and their texts stay empty until the component sets them.
void GuildSmallCity::Build(eng::GameObject& rootObject) {
    Node r(&rootObject);
    r.Panel(39).Widget(1280, 720);
    auto* w = r.Add<GuildSmallCity>();
    // The backing keeps the sea map hidden where the picture does not come.
    r.Child("Backing").Sprite("box_back").Size(1280, 720).Touchable();
    Node back = r.Child("Texture");
    back.Texture(1280, 720);
    w->back = eng::Ref<eng::ui::Texture>(back.Get<eng::ui::Texture>());
    Node title = r.Child("Title");
    title.Pos(0, 300);
    w->tittleObj = title.ref();
    w->cityNameLabel = LabelAt(r, "CityName", -400, 300, 28);
    w->guildNameLabel = LabelAt(r, "GuildName", -400, 260, 22);
    eng::Ref<eng::ui::Label> titleText = LabelAt(title, "Text", 0, 0, 22);
    titleText->SetWidth(400);
    titleText->SetText("Rewards of the fields");
    Node power = r.Child("FightNum");
    // Stands at (0, 300), the same place as the title block, and starts hidden. The two are meant
    // to take turns, since shown together they would overlap.
    power.Pos(0, 300).Active(false);
    w->fightNumObj = power.ref();
    w->fightNumLabel = LabelAt(power, "Label", 0, 0, 24);
    w->cdLabel = LabelAt(r, "Cd", 0, 260, 20);
    Node rewards = r.Child("Rewards");
    rewards.Pos(-560, 190);
    // The component's list sets the number of cells. They are 130 apart, so index 2 is at 260 in
    // the row and at -300 in the window.
    for (size_t k = 0; k < w->rewardObjList.size(); ++k) {
        Node cell = rewards.Child("Reward" + std::to_string(k));
        cell.Pos(130.0f * static_cast<float>(k), 0);
        w->rewardObjList[k] = eng::Ref<One_Item>(cell.Add<One_Item>());
    }
    w->rewardBtn = ButtonAt(r, "RewardBtn", -540, 60, "Take", eng::ui::Callback(w, &GuildSmallCity::GetMainReward)).ref();
    w->autoGetBtn = ButtonAt(r, "AutoGetBtn", -540, -10, "Take all", eng::ui::Callback(w, &GuildSmallCity::ClickAutoGetBtn)).ref();
    Node fields = r.Child("Fields");
    fields.Pos(-330, 0);
    for (size_t k = 0; k < w->cityList.size(); ++k) {
        Node holder = fields.Child("Pos" + std::to_string(k));
        // Three columns 240 apart in two rows at 60 and -120. Index 4 falls in column 1 of the
        // lower row, at (240, -120), or (-90, -120) in the window. The layout has room for six:
        // index 6 would land on index 3.
        holder.Pos(240.0f * static_cast<float>(k % 3), k < 3 ? 60.0f : -120.0f);
        // The holder carries the position and the cell sits at its origin, so the cell can be
        // changed without touching the layout.
        BuildCell(holder.Child("Cell"), w, k);
    }
    // The row template named here must be registered before the panel is built, which
    // RegisterTemplate sees to.
    w->infoObj = worldui::RankingPanel(r, 37, 0, "Guilds", InfoRow, eng::ui::Callback(w, &GuildSmallCity::ClickInfoBtn),
                                       w->infoGrid, w->infoPrefab).ref();
    Node bubble = r.Child("RewardExplain");
    // Hidden until there is a reward to explain; the panel keeps both the bubble and its label.
    bubble.Sprite("popup_back").Size(260, 90).Active(false);
    w->rewardExplainObj = bubble.ref();
    w->rewardExplainLabel = LabelAt(bubble, "Label", 0, 0, 18);
    w->freshInfoBtn = eng::Ref<eng::ui::Button>(
        ButtonAt(r, "FreshInfoBtn", 440, 320, "Refresh", eng::ui::Callback(w, &GuildSmallCity::RefreshInfo), 120).Get<eng::ui::Button>());
    ButtonAt(r, "ButtonClose", 590, 320, "X", eng::ui::Callback(w, &GuildSmallCity::ButtonClose), 60);
    // The pop-up is added after the cells it is placed over.
    BuildLook(r, w);
    rootObject.SetActive(true);
}

// The ranking row comes first because Build refers to it by name. The panel's own template is
// registered once, and later calls skip it.
void GuildSmallCity::RegisterTemplate() {
    worldui::RegisterRankingRow(InfoRow);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GuildSmallCity::Build);
}

} // namespace Devozaz
