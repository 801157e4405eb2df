// The island card's template: the background, the owner view (name, owner, upkeep, stored
// resources, shipping home, the team list) and the enemy view (name, owner, teams, yield, the
// reward for taking it, the declared guilds, declaring, the team list).
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "src/main/cells/One_Item.h"
#include "src/world/GameUIIslandInfo.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

using worldui::ButtonAt;
using worldui::LabelAt;
using worldui::Node;

// Makes a 40 by 40 icon and returns its sprite, so the caller can keep it and set the picture
// without looking the node up.
eng::Ref<eng::ui::Sprite> SpriteAt(Node parent, const std::string& name, float x, float y) {
    Node n = parent.Child(name);
    n.Pos(x, y).Sprite("").Size(40, 40);
    return eng::Ref<eng::ui::Sprite>(n.Get<eng::ui::Sprite>());
}

// Takes the button component off a node made by ButtonAt, for fields that need the button itself
// and not its object.
eng::Ref<eng::ui::Button> ButtonRef(Node b) { return eng::Ref<eng::ui::Button>(b.Get<eng::ui::Button>()); }

// Builds the owner view. It is left active while BuildFight hides its own root, so the owner view
// is the one showing straight after the build.
void BuildSave(Node r, GameUIIslandInfo* w) {
    Node save = r.Child("RootSave");
    w->rootSave = save.ref();
    w->saveIslandName = LabelAt(save, "IslandName", 0, 205, 28);
    w->saveIslandName->SetWidth(420);
    w->saveGuildName = LabelAt(save, "GuildName", 0, 155, 24, false);
    w->saveGuildName->SetWidth(300);
    eng::Ref<eng::ui::Label> fixTitle = LabelAt(save, "FixTitle", -80, 110, 20);
    fixTitle->SetWidth(200);
    fixTitle->SetText("Upkeep a day");
    w->saveFixNum = LabelAt(save, "FixNum", 90, 110, 20);
    w->saveFixNum->SetWidth(120);
    // Rows go down in steps of 50 from 60, so row 2 is at 60 - 100 = -40. The icon and label
    // arrays share the index k, which keeps a figure with its own icon.
    for (size_t k = 0; k < GameUIIslandInfo::ResCells; ++k) {
        const float y = 60.0f - 50.0f * static_cast<float>(k);
        // The figure stands beside its icon, not on it: an icon's own label would stand for its caption.
        Node cell = save.Child("Res" + std::to_string(k));
        cell.Pos(-120, y);
        w->saveResSprite[k] = SpriteAt(cell, "Icon", 0, 0);
        w->saveResLabel[k] = LabelAt(cell, "Value", 150, 0, 20);
        w->saveResLabel[k]->SetWidth(200);
    }
    // The button is kept in a field so that the window can change it; "Teams" next to it is not
    // kept and stays as built.
    w->buttonSave = ButtonRef(ButtonAt(save, "ButtonSave", -90, -170, "Ship home", eng::ui::Callback(w, &GameUIIslandInfo::ButtonSave)));
    ButtonAt(save, "ButtonIsland", 90, -170, "Teams", eng::ui::Callback(w, &GameUIIslandInfo::ButtonFight));
}

// Builds the enemy view under its own root, so the two views can be switched by showing one root
// and hiding the other. Both use child names such as "IslandName", and the separate roots keep
// those apart.
void BuildFight(Node r, GameUIIslandInfo* w) {
    Node fight = r.Child("RootFight");
    fight.Active(false);
    w->rootFight = fight.ref();
    w->fightIslandName = LabelAt(fight, "IslandName", 0, 205, 28);
    w->fightIslandName->SetWidth(420);
    w->fightGuildName = LabelAt(fight, "GuildName", 0, 165, 22, false);
    w->fightGuildName->SetWidth(300);
    w->fightTeamNum = LabelAt(fight, "TeamNum", 0, 130, 20);
    w->fightTeamNum->SetWidth(200);
    // Yields stand side by side in steps of 200: the first icon is at -150, the second at 50, each
    // with its figure 80 to the right.
    for (size_t k = 0; k < GameUIIslandInfo::YieldCells; ++k) {
        const float x = -150.0f + 200.0f * static_cast<float>(k);
        Node cell = fight.Child("Yield" + std::to_string(k));
        cell.Pos(x, 85);
        w->fightResSprite[k] = SpriteAt(cell, "Icon", 0, 0);
        w->fightResLabel[k] = LabelAt(cell, "Value", 80, 0, 20);
        w->fightResLabel[k]->SetWidth(110);
    }
    LabelAt(fight, "RewardTitle", 0, 45, 20)->SetText("Reward");
    Node rewards = fight.Child("Rewards");
    // The row starts at -195 and steps by 130, so four cells would reach 195 and sit centred.
    // Another number of cells needs another start.
    rewards.Pos(-195, -5);
    for (size_t k = 0; k < GameUIIslandInfo::RewardCells; ++k) {
        Node cell = rewards.Child("Reward" + std::to_string(k));
        cell.Pos(130.0f * static_cast<float>(k), 0);
        w->fightRewardList[k] = eng::Ref<One_Item>(cell.Add<One_Item>());
    }
    eng::Ref<eng::ui::Label> joinTitle = LabelAt(fight, "JoinTitle", 0, -85, 20);
    joinTitle->SetWidth(300);
    joinTitle->SetText("Declared guilds");
    for (size_t k = 0; k < GameUIIslandInfo::JoinCells; ++k) {
        Node row = fight.Child("Join" + std::to_string(k));
        // Rows start hidden, so a place without a guild shows nothing until the window turns it
        // on. They step down by 24 from -112, which puts row 2 at -160; many more rows would run
        // into the buttons at -215.
        row.Pos(0, -112.0f - 24.0f * static_cast<float>(k)).Active(false);
        w->fightJoinGuildName[k] = LabelAt(row, "Name", -80, 0, 18);
        w->fightJoinGuildName[k]->SetWidth(200);
        w->fightJoinGuildNum[k] = LabelAt(row, "Num", 100, 0, 18);
        w->fightJoinGuildNum[k]->SetWidth(140);
    }
    // Defend, Attack and Teams all call ButtonFight, so that handler can't tell from the call
    // which of them was pressed. Declare alone has its own handler in this row.
    w->buttonFightDefalut = ButtonRef(ButtonAt(fight, "ButtonDefault", -200, -215, "Defend", eng::ui::Callback(w, &GameUIIslandInfo::ButtonFight)));
    w->buttonFightFight = ButtonRef(ButtonAt(fight, "ButtonAttack", 200, -215, "Attack", eng::ui::Callback(w, &GameUIIslandInfo::ButtonFight)));
    w->buttonFightJoin = ButtonRef(ButtonAt(fight, "ButtonJoin", -90, -215, "Declare", eng::ui::Callback(w, &GameUIIslandInfo::ButtonJoin)));
    ButtonAt(fight, "ButtonTeams", 90, -215, "Teams", eng::ui::Callback(w, &GameUIIslandInfo::ButtonFight));
}

} // namespace

// The backgrounds are made first and the two views after them, under one root. The texture is 600
// by 480 on a box of 620 by 500, so the box shows as a frame 10 wide.
void GameUIIslandInfo::Build(eng::GameObject& rootObject) {
    Node r(&rootObject);
    r.Panel(42).Widget(1280, 720);
    auto* w = r.Add<GameUIIslandInfo>();
    Node back = r.Child("Back");
    back.Sprite("box_back").Size(620, 500).Touchable();
    Node texture = r.Child("Texture");
    texture.Texture(600, 480);
    w->texture = eng::Ref<eng::ui::Texture>(texture.Get<eng::ui::Texture>());
    // Both views get the same window component and fill separate fields of it, so later updates
    // must write to the fields of the view being shown.
    BuildSave(r, w);
    BuildFight(r, w);
    ButtonAt(r, "ButtonClose", 280, 220, "X", eng::ui::Callback(w, &GameUIIslandInfo::ButtonClose), 50);
    ButtonAt(r, "ButtonHelp", -280, 220, "?", eng::ui::Callback(w, &GameUIIslandInfo::ButtonHelp), 50);
    rootObject.SetActive(true);
}

// The Has test makes a second call do nothing.
void GameUIIslandInfo::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIIslandInfo::Build);
}

} // namespace Devozaz
