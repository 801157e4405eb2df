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

eng::Ref<eng::ui::Sprite> SpriteAt(Node parent, const std::string& name, float x, float y) {
    Node n = parent.Child(name);
    n.Pos(x, y).Sprite("").Size(40, 40);
    return eng::Ref<eng::ui::Sprite>(n.Get<eng::ui::Sprite>());
}

eng::Ref<eng::ui::Button> ButtonRef(Node b) { return eng::Ref<eng::ui::Button>(b.Get<eng::ui::Button>()); }

void BuildSave(Node r, GameUIIslandInfo* w) {
    Node save = r.Child("RootSave");
    w->rootSave = save.ref();
    w->saveIslandName = LabelAt(save, "IslandName", 0, 200, 28);
    w->saveGuildName = LabelAt(save, "GuildName", 0, 160, 22);
    LabelAt(save, "FixTitle", -90, 120, 20)->SetText("Upkeep a day");
    w->saveFixNum = LabelAt(save, "FixNum", 60, 120, 20);
    for (size_t k = 0; k < GameUIIslandInfo::ResCells; ++k) {
        const float y = 60.0f - 50.0f * static_cast<float>(k);
        w->saveResSprite[k] = SpriteAt(save, "Res" + std::to_string(k), -120, y);
        w->saveResSprite[k]->gameObject()->SetActive(false);
        w->saveResLabel[k] = LabelAt(Node(w->saveResSprite[k]->gameObject()), "Value", 140, 0, 20);
    }
    w->buttonSave = ButtonRef(ButtonAt(save, "ButtonSave", -90, -170, "Ship home", eng::ui::Callback(w, &GameUIIslandInfo::ButtonSave)));
    ButtonAt(save, "ButtonIsland", 90, -170, "Teams", eng::ui::Callback(w, &GameUIIslandInfo::ButtonFight));
}

void BuildFight(Node r, GameUIIslandInfo* w) {
    Node fight = r.Child("RootFight");
    fight.Active(false);
    w->rootFight = fight.ref();
    w->fightIslandName = LabelAt(fight, "IslandName", 0, 200, 28);
    w->fightGuildName = LabelAt(fight, "GuildName", 0, 160, 22);
    w->fightTeamNum = LabelAt(fight, "TeamNum", 0, 125, 20);
    for (size_t k = 0; k < GameUIIslandInfo::YieldCells; ++k) {
        const float x = -150.0f + 170.0f * static_cast<float>(k);
        w->fightResSprite[k] = SpriteAt(fight, "Yield" + std::to_string(k), x, 80);
        w->fightResLabel[k] = LabelAt(Node(w->fightResSprite[k]->gameObject()), "Value", 70, 0, 20);
    }
    LabelAt(fight, "RewardTitle", -200, 30, 20)->SetText("Reward");
    Node rewards = fight.Child("Rewards");
    rewards.Pos(-120, 30);
    for (size_t k = 0; k < GameUIIslandInfo::RewardCells; ++k) {
        Node cell = rewards.Child("Reward" + std::to_string(k));
        cell.Pos(90.0f * static_cast<float>(k), 0).Widget(80, 80);
        w->fightRewardList[k] = eng::Ref<One_Item>(cell.Add<One_Item>());
    }
    LabelAt(fight, "JoinTitle", 0, -30, 20)->SetText("Declared guilds");
    for (size_t k = 0; k < GameUIIslandInfo::JoinCells; ++k) {
        Node row = fight.Child("Join" + std::to_string(k));
        row.Pos(0, -60.0f - 28.0f * static_cast<float>(k)).Active(false);
        w->fightJoinGuildName[k] = LabelAt(row, "Name", -80, 0, 18);
        w->fightJoinGuildNum[k] = LabelAt(row, "Num", 90, 0, 18);
    }
    w->buttonFightDefalut = ButtonRef(ButtonAt(fight, "ButtonDefault", -200, -200, "Defend", eng::ui::Callback(w, &GameUIIslandInfo::ButtonFight)));
    w->buttonFightFight = ButtonRef(ButtonAt(fight, "ButtonAttack", 200, -200, "Attack", eng::ui::Callback(w, &GameUIIslandInfo::ButtonFight)));
    w->buttonFightJoin = ButtonRef(ButtonAt(fight, "ButtonJoin", -90, -200, "Declare", eng::ui::Callback(w, &GameUIIslandInfo::ButtonJoin)));
    ButtonAt(fight, "ButtonTeams", 90, -200, "Teams", eng::ui::Callback(w, &GameUIIslandInfo::ButtonFight));
}

} // namespace

void GameUIIslandInfo::Build(eng::GameObject& rootObject) {
    Node r(&rootObject);
    r.Panel(42).Widget(1280, 720);
    auto* w = r.Add<GameUIIslandInfo>();
    Node back = r.Child("Back");
    back.Sprite("box_back").Size(620, 500).Touchable();
    Node texture = r.Child("Texture");
    texture.Texture(600, 480);
    w->texture = eng::Ref<eng::ui::Texture>(texture.Get<eng::ui::Texture>());
    BuildSave(r, w);
    BuildFight(r, w);
    ButtonAt(r, "ButtonClose", 280, 220, "X", eng::ui::Callback(w, &GameUIIslandInfo::ButtonClose), 50);
    ButtonAt(r, "ButtonHelp", -280, 220, "?", eng::ui::Callback(w, &GameUIIslandInfo::ButtonHelp), 50);
    rootObject.SetActive(true);
}

void GameUIIslandInfo::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIIslandInfo::Build);
}

} // namespace Devozaz
