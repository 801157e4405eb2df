#include "src/campaign/GameUIPassInfo.h"

#include <algorithm>

#include "src/app/NotBuilt.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"

namespace Devozaz {
namespace {

eng::Ref<eng::GameObject> panel;

void Enter(int32_t stage) {
    GameUIPassInfo::data = PassData(stage, false);
    GameUIPassInfo::difficulty = 0;
    GameUIPassInfo::ButtonEnter();
}

void Fight(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* player = NetData::playerData.get();
    if (!player || !GameUIPassInfo::data) return;
    player->unitNormal = newList;
    SendPackage p(GameUIPassInfo::CM_FIGHT_DUPLICATE);
    p.addInt(GameUIPassInfo::data->id);
    p.addByte(static_cast<uint8_t>(GameUIPassInfo::difficulty + 1));
    for (int32_t id : player->unitNormal) p.addInt(id);
    p.addInt(player->unitPetNormal);
    p.Send(NetData::SM_DUPLICATE_REWARD, eng::Handler(&GameUIPassInfo::Net22001_CallBack), true);
}

} // namespace

void GameUIPassInfo::ButtonOpen() {
    NotBuilt("GameUIPassInfo.ButtonOpen");
    if (!panel) {
        eng::Ref<eng::GameObject> parent = eng::GameObject::Find("UI Root/Camera");
        panel = eng::GameObject::Create(PanelName, parent);
        eng::ui::Node root(panel.Get());
        root.Panel(25).Widget(1280, 720).Touchable();
        eng::ui::Node list = root.Child("List").Grid(200, 60, 5);
        if (const Table* stages = XmlManager::GetTable(XmlType::duplicateTemplate))
            for (const auto& [id, row] : *stages) {
                list.Child(std::to_string(id)).Sprite("btn").Size(180, 50).Button([id]() { Enter(id); }).Child("Label").Label(std::to_string(id));
            }
        if (auto* g = list.Get<eng::ui::Grid>()) g->Reposition();
    }
    panel->SetActive(true);
}

void GameUIPassInfo::ButtonClose() {
    NotBuilt("GameUIPassInfo.ButtonClose");
    if (panel) panel->SetActive(false);
}

void GameUIPassInfo::ButtonEnter() {
    PlayerData* player = NetData::playerData.get();
    if (!player || !data) return;
    GameUIFightChange::ButtonOpen(BattleType::Normal, player->unitNormal, &Fight, {std::any(*data)});
}

void GameUIPassInfo::Net22001_CallBack(const eng::Objs&) {
    GameUIFightChange::ButtonClose();
    ButtonClose();
    NetWorkManager* net = NetWorkManager::existing();
    BattleManager::GoFight(data ? data->id : 0, BattleType::Normal, difficulty, net ? net->GetReceive() : nullptr);
}

} // namespace Devozaz
