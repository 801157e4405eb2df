/*
 * Draws one ship, keeps its remaining time ticking and carries a robbery from the button to the
 * battle. ButtonOpen stores the ship in the static data before drawing, and the later steps read
 * it from there. A robbery passes the Energy test in ButtonFight, then the formation window, then
 * the request, and ends in Net22104_CallBack, which closes the sea windows and starts the fight.
 * RefreshGate sets the robbery button when the ship is drawn; after that the clock can only switch
 * it off.
 */
#include "src/world/GameUIShipInfo.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/ShipData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GameUIMyIsland.h"
#include "src/world/GameUIShip.h"
#include "src/world/GameUIShipHome.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

// Takes the first number of a constant row; an empty row counts as 0.
int32_t Constant(int32_t row) {
    const std::vector<int32_t> v = TableRead::ConstantList(row);
    return v.empty() ? 0 : v[0];
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& t) {
    if (eng::ui::Label* label = l.Get()) label->SetText(t);
}

// The difference is clamped before it is narrowed to int32_t, so a ship 30 seconds past its end is
// formatted as 0, not as -30, and a far end time cannot overflow.
std::string TimeLeft(const ShipData& ship) {
    return ValueTool::GetFormatTimeBig(static_cast<int32_t>(std::clamp<int64_t>(SecondsFromNow(ship.endTime), 0, INT32_MAX)));
}

} // namespace

// An empty row gives a limit of 0. RefreshGate tests getNum >= max, so a ship with a count of 0 is
// then already closed to robbery.
int32_t GameUIShipInfo::MaxRobbed() { return Constant(MaxRobbedRow); }

void GameUIShipInfo::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIShipInfo::Start() { RootShow(false); }

// The handler is on the clock only while the window is enabled; OnDisable removes the same one, so
// a disabled window does not redraw its time each second.
void GameUIShipInfo::OnEnable() {
    if (TimeManager* clock = TimeManager::existing())
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &GameUIShipInfo::EVENT_TIMEFLOW_CallBack), false);
}

void GameUIShipInfo::OnDisable() {
    if (TimeManager* clock = TimeManager::existing())
        clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &GameUIShipInfo::EVENT_TIMEFLOW_CallBack));
}

void GameUIShipInfo::ButtonOpen() {
    if (GameUIShipInfo* w = instance()) w->RootShow(true);
}

void GameUIShipInfo::ButtonOpen(std::shared_ptr<ShipData> shown) {
    GameUIShipInfo* w = instance();
    if (!w) {
        eng::Log::Warning("no ship window to open");
        return;
    }
    data = std::move(shown);
    w->RootShow(true);
    w->Refresh();
}

void GameUIShipInfo::ButtonClose() {
    if (GameUIShipInfo* w = instance()) w->RootShow(false);
}

void GameUIShipInfo::Refresh() {
    if (!data) return;
    const PlayerData* p = NetData::playerData.get();
    const std::optional<Row> grade = XmlManager::GetRow(XmlType::islandTransportTemplate, data->rid, false);
    if (eng::ui::Sprite* s = ship.Get()) {
        s->SetSpriteName(TableRead::TextOr(grade, "icon"));
        s->MakePixelPerfect();
    }
    SetText(shipName, DevozazTools::GetLanguage(TableRead::IntOr(grade, "name_i18n", 0)));
    const bool sameGuild = data->showData && data->showData->guildID == worldui::MyGuild();
    const bool mine = p && data->showData && data->showData->id == p->id;
    // The own ship's name is green, a guild mate's has the guild chat colour, or green when there
    // is no ChatManger, and others get color_strength. Ownership counts here only once the guild
    // matches.
    std::string colour = ChatManger::color_strength;
    if (sameGuild)
        colour = mine ? "[00FF00]" : ChatManger::instance ? ChatManger::instance->GetChatColor(ChatManger::ChatType::Guild) : "[00FF00]";
    SetText(nameLabel, colour + (data->showData ? data->showData->name : ""));
    SetText(guildName, (sameGuild ? std::string("[00FF00]") : std::string(ChatManger::color_strength)) +
                           (data->showData ? data->showData->guildName : ""));
    RefreshGate();
    worldui::FillCargo(data->resList, resTypeSprite, resValueLabel);
    SetText(haveTime, TimeLeft(*data));
    SetText(fightNum, std::to_string(data->showData ? data->showData->allPower : 0));
    const std::vector<std::shared_ptr<HeroData>> crew =
        data->showData && data->showData->unit ? *data->showData->unit : std::vector<std::shared_ptr<HeroData>>{};
    // The loop covers all slots, not just the crew, because the heads may still show the ship
    // opened before. With a crew of four, heads 0 to 3 are filled and 4 and 5 are hidden. A null
    // hero hides its slot, and heroes past the sixth are not shown.
    for (size_t h = 0; h < CrewSlots; ++h) {
        One_Head* head = teamHead[h].Get();
        if (!head) continue;
        const bool shown = h < crew.size() && crew[h];
        head->gameObject()->SetActive(shown);
        if (!shown) continue;
        head->InitHeroData(crew[h]);
        if (One_Star* s = star[h].Get()) s->Init(crew[h]->star);
    }
}

// Which robbery the ship allows, and how many are left of it.
void GameUIShipInfo::RefreshGate() {
    const PlayerData* p = NetData::playerData.get();
    const int32_t max = MaxRobbed();
    const bool mine = p && data->showData && data->showData->id == p->id;
    const bool sameGuild = data->showData && data->showData->guildID == worldui::MyGuild();
    // This is the one text that leaves the button enabled. The first matching test wins, so a ship
    // at its limit reads as full even when it is the player's own. With max 5 and getNum 2 the
    // label ends in 3/5. data must be set here; Refresh returns early without it.
    int32_t text = -40865;
    if (data->getNum >= max) text = -40740;
    else if (mine || sameGuild) text = -40863;
    else if (data->isFighted) text = -40864;
    const bool open = text == -40865;
    if (buttonFight) buttonFight->SetIsEnabled(open);
    SetText(getInfo, (open ? "[00FF00]" : "[FF0000]") + DevozazTools::GetLanguage(text) + " " + std::to_string(max - data->getNum) +
                         "/" + std::to_string(max));
}

void GameUIShipInfo::EVENT_TIMEFLOW_CallBack(const eng::Objs&) {
    if (!data) return;
    // The voyage is over, so the button goes off while the window is still open. Nothing in this
    // handler turns it on again; that takes another Refresh.
    if (SecondsFromNow(data->endTime) < 1) {
        const int32_t max = MaxRobbed();
        if (buttonFight) buttonFight->SetIsEnabled(false);
        SetText(getInfo, DevozazTools::GetLanguage(-40863) + " " + std::to_string(max - data->getNum) + "/" + std::to_string(max));
    }
    SetText(haveTime, TimeLeft(*data));
}

void GameUIShipInfo::ButtonFight() {
    if (!data) return;
    // Energy equal to the cost is enough. This only tests the amount; the deduction is made in
    // Net22104_CallBack.
    if (DevozazTools::GetRes(ResType::Energy) < Constant(EnergyRow)) {
        DevozazTools::ShowHead(-10016, false);
        GameUIPhysical::ButtonOpen(0);
        return;
    }
    eng::Ref<GameUIShipInfo> self(this);
    GameUIFightChange::ButtonOpen(
        BattleType::FightShip, {},
        [self](std::vector<int32_t>& newList, const eng::Objs& objs) {
            if (self) self->ButtonFight_CallBack(newList, objs);
        },
        {std::any(data)});
}

void GameUIShipInfo::ButtonFight_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    if (!data) return;
    const PlayerData* p = NetData::playerData.get();
    // The request is the ship id, the hero ids in the order of newList, then unitPetNormal, or 0
    // without a player. No hero count is written, so the length and order of newList are part of
    // the format.
    SendPackage pkg(CM_SHIP_FIGHT);
    pkg.addInt(data->id);
    for (int32_t hero : newList) pkg.addInt(hero);
    pkg.addInt(p ? p->unitPetNormal : 0);
    pkg.Send(SM_BATTLE_RECORD, eng::Handler(this, &GameUIShipInfo::Net22104_CallBack), true);
}

void GameUIShipInfo::Net22104_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_BATTLE_RECORD, eng::Handler(this, &GameUIShipInfo::Net22104_CallBack));
    QuestControl::SetQuest(QuestionFinishType::SHIP_FIGHT_COUNT);
    GameUIFightChange::ButtonClose();
    ButtonClose();
    GameUIShipHome::ButtonClose();
    GameUIShip::ButtonClose();
    if (GameUIIsland* map = GameUIIsland::instance()) map->ButtonClose();
    CloseMyIslands();
    DevozazTools::ChangeRes(ResType::Energy, -Constant(EnergyRow), false);
    if (!rp) return;
    // The int is not used but must be read to reach the byte behind it, where 1 means the robber
    // won.
    rp->getInt();
    const bool won = rp->getByte() == 1;
    std::shared_ptr<RewardData> reward;
    if (won && data) {
        // The robber's share, as the client shows it: a tenth of each shown cargo amount.
        reward = std::make_shared<RewardData>();
        // Whole-number division drops the remainder: 259 gives 25, and 9 gives an entry of 0.
        for (const auto& [type, amount] : data->resList) reward->resultRes[type] = amount / 10;
    }
    // A fight begun from within a battle goes through GoFightAgain. The reward is attached after
    // this call, so it goes on the battleData present once the fight has been started.
    if (GameData::gameState == GameState::Battle) BattleManager::GoFightAgain(0, BattleType::FightShip, 1, nullptr);
    else BattleManager::GoFight(0, BattleType::FightShip, 0, nullptr);
    if (!reward) return;
    if (BattleManager::battleData) BattleManager::battleData->rewardData = reward;
    reward->SaveBag(false);
}

void GameUIShipInfo::CloseMyIslands() {
    if (GameUIMyIsland* w = GameUIMyIsland::instance()) w->ButtonClose();
}

void GameUIShipInfo::ButtonHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40866), DevozazTools::GetLanguage(-40122), {});
}

} // namespace Devozaz
