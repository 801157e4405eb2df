/*
 * Runs the panel of one city in the guild war: opens it over its picture, fills it, sends the
 * player's requests and redraws on the replies. ButtonOpen keeps the chosen city and asks for the
 * picture; SetBack then shows the panel and calls ReSet. ReSet is the shared redraw: it takes the
 * city again from CityDataManager, tests the war window, refills the cells and restarts the
 * cool-down, and the replies for occupying, rewards and refreshing end in it. The reply to an
 * attack closes the world windows and starts the battle instead. The static iFighting steers cells
 * and taps, so it must be current before cells are filled.
 */
#include "src/world/GuildSmallCity.h"

#include <any>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/items/ItemControl.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GameUIMyIsland.h"
#include "src/world/GameUIShip.h"
#include "src/world/GameUIShipHome.h"
#include "src/world/One_Island.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

CityDataManager& Holder() { return *UserDataManager::Instance().mCityDataManager; }

using worldui::MyGuild;

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Passes the package held by the network manager to ItemControl for both of the panel's reward
// replies; with no manager or no package it does nothing.
void ReadItems() {
    NetWorkManager* net = NetWorkManager::existing();
    if (std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr) ItemControl::NetGetItem(*rp, {});
}

} // namespace

// iFighting is a stored answer, not a live one: a panel left open past the start or the end keeps
// the old state until this runs again. With a start of 1000 and an end of 1600, second 1000 counts
// as war and second 1600 does not.
void GuildSmallCity::IfStartFight() {
    const CityDataManager& c = Holder();
    const int32_t now = TimeManager::GetEpochSyn();
    iFighting = c.tCityWarStartTime <= now && now < c.tCityWarEndTime;
}

void GuildSmallCity::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GuildSmallCity::Start() {
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
}

void GuildSmallCity::ButtonOpen(One_Island* from) {
    GuildSmallCity* w = instance();
    if (!w || !from) {
        eng::Log::Warning("no city panel to open");
        return;
    }
    // Island and city are stored before the opening call, because without a loader SetBack runs
    // inside that call and ReSet looks the city up by its tCityTemplateId.
    w->island = eng::Ref<One_Island>(from);
    w->city = from->city;
    ButtonOpen();
    w->refreshInfoCd = 0;
}

void GuildSmallCity::ButtonOpen() {
    GuildSmallCity* w = instance();
    if (!w) return;
    if (DownloadManager* loader = DownloadManager::instance()) {
        // The callback holds a Ref instead of the bare pointer and tests it on arrival, since the
        // panel may be gone by the time the picture comes.
        eng::Ref<GuildSmallCity> self(w);
        loader->AddDown(BACK, [self](const std::any&) {
            if (GuildSmallCity* p = self.Get()) p->SetBack();
        });
    } else {
        // With no loader there is no callback to wait for, so the panel is shown straight away.
        w->SetBack();
    }
}

// A picture that fails to come still shows the panel, without it.
void GuildSmallCity::SetBack() {
    // From here a field refresh sent by the server redraws the open panel through SeverReset;
    // ButtonClose takes the same handler off again.
    if (NetWorkManager* net = NetWorkManager::instance())
        net->AddEvent(CityDataManager::SM_CITY_FIELD_REFRESH, eng::Handler(this, &GuildSmallCity::SeverReset), false);
    if (GameUIIsland* map = GameUIIsland::instance()) {
        map->infoBtnOut = false;
        map->InfoTween();
    }
    worldui::ShowBack(back.Get(), BACK, "the city panel");
    RootShow(true);
    ReSet();
    if (cityLook) cityLook->gameObject()->SetActive(false);
    if (PlayerData* p = NetData::playerData.get(); p && p->meetData) p->meetData->lastOne_Island = city.tCityTemplateId;
    IfStartFight();
    // The title and the player's power share the state of the war: one of them is shown, the other
    // hidden.
    Shown(tittleObj, !iFighting);
    Shown(fightNumObj, iFighting);
    const PlayerData* p = NetData::playerData.get();
    if (fightNumLabel) fightNumLabel->SetText(std::to_string(p ? p->allPower : 0));
}

void GuildSmallCity::ReSet() {
    const CityDataManager& h = Holder();
    // The panel works on its own copy of the city, so each redraw takes the record again by id. If
    // the list has no such city, the earlier copy stays.
    for (const City& c : h.mCityList)
        if (c.tCityTemplateId == city.tCityTemplateId) city = c;
    // This must come before the cells' Init, which branches on iFighting to show either the
    // holder's score or the reward.
    IfStartFight();
    for (size_t i = 0; i < h.mFieldList.size(); ++i) {
        // Fields go to cells by their position in the list. A seventh field has no cell: it is
        // logged and it and those after it are left out.
        if (i >= cityList.size()) {
            eng::Log::Warning("city " + std::to_string(city.tCityTemplateId) + " has more fields than cells");
            break;
        }
        if (GuildSmallCityPrefab* cell = cityList[i].Get()) cell->Init(h.mFieldList[i], city);
    }
    SetMainReward();
    const int32_t now = TimeManager::GetEpochSyn();
    // The main reward needs an owned city, the player's own guild as owner, a passed cool-down and
    // the server's flag. The test against 0 keeps an unowned city from matching a player whose
    // guild number is 0.
    const bool mainReward = city.tGuildId != 0 && city.tGuildId == MyGuild() && now >= city.tGetRewardCd && city.tIsCanGetReward;
    Shown(rewardBtn, mainReward);
    SetRanking();
    // Collect-all appears when the main reward or at least one cell's reward can be taken. It
    // reads the cells' visible state, so it has to follow their Init above.
    bool any = mainReward;
    for (const auto& cell : cityList)
        if (cell && cell->reward && cell->reward->activeSelf()) any = true;
    Shown(autoGetBtn, any);
    const std::optional<Row> row = XmlManager::GetRow(XmlType::cityTemplate, city.tCityTemplateId, false);
    if (cityNameLabel) cityNameLabel->SetText(DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)));
    if (guildNameLabel) guildNameLabel->SetText(city.tGuildId == 0 ? DevozazTools::GetLanguage(-41431) : city.tGuildName);
    Shown(rewardExplainObj, false);
    // ReSet runs many times while the panel is open; the old countdown is stopped first so that a
    // single one drives cd and its label.
    StopRoutine("TimeDown");
    StartRoutine(TimeDown(eng::Ref<GuildSmallCity>(this)), "TimeDown");
}

void GuildSmallCity::SetMainReward() {
    RewardData rd;
    const int32_t drop = TableRead::IntOr(XmlManager::GetRow(XmlType::cityTemplate, city.tCityTemplateId, false), "reward", 0);
    if (drop != 0) rd.AnalysisDrop(drop);
    size_t k = 0;
    // Hands out the next bound cell, switched on, and moves k past it; unbound cells are skipped
    // and null means the row is full. Heroes come first, then items, then resources. With four
    // cells, one hero, two items and three resources fill the row with the hero, both items and
    // the first resource, and the other two resources are dropped.
    auto next = [&]() -> One_Item* {
        while (k < rewardObjList.size()) {
            One_Item* cell = rewardObjList[k++].Get();
            if (cell) {
                cell->gameObject()->SetActive(true);
                return cell;
            }
        }
        return nullptr;
    };
    for (int32_t hero : rd.resultHero)
        if (One_Item* c = next()) c->InitFromHeroTempID(hero);
    for (const auto& item : rd.resultItem)
        if (One_Item* c = next()) c->InitFromItemData(item);
    for (const auto& [type, amount] : rd.resultRes)
        if (One_Item* c = next()) c->InitFromRes(type, amount);
    // k still stands behind the last cell handed out, so this hides what an earlier, longer reward
    // may have left on. A city without a drop hides the whole row.
    for (; k < rewardObjList.size(); ++k)
        if (One_Item* c = rewardObjList[k].Get()) c->gameObject()->SetActive(false);
    // The row is too narrow for names beside the counts: the icons and counts tell the reward.
    for (const eng::Ref<One_Item>& c : rewardObjList)
        if (c && c->nameLabel) c->nameLabel->gameObject()->SetActive(false);
}

void GuildSmallCity::SetRanking() {
    worldui::ShowRanking(Holder().mCityScoreList, &CityScore::tGuildScore, infoPrefab.Get(), infoGrid.Get(), infoObjList);
}

eng::Routine GuildSmallCity::TimeDown(eng::Ref<GuildSmallCity> self) {
    while (self) {
        // cd is also what MayAct reads, so this routine keeps the block on attacks current and not
        // just the label. With tAtkCd 90 seconds ahead it starts at 90, and at 0 the label is
        // hidden and the loop ends; the next ReSet starts it anew.
        self->cd = Holder().tAtkCd - TimeManager::GetEpochSyn();
        if (self->cdLabel) {
            self->cdLabel->gameObject()->SetActive(self->cd >= 1);
            if (self->cd >= 1) self->cdLabel->SetText(DevozazTools::GetLanguage(-41536, {self->cd}));
        }
        if (self->cd <= 0) break;
        co_await eng::WaitSeconds(1);
    }
}

void GuildSmallCity::ClickInfoBtn() {
    infoBtnOut = !infoBtnOut;
    // The ranking slides between local x 0 when out and 360 when in, over half a second.
    if (infoObj) eng::Tween::MoveTo(infoObj.Get(), {infoBtnOut ? 0.0f : 360.0f, 37, 0}, 0.5f).Local().Ease(eng::EaseType::OutExpo);
}

void GuildSmallCity::ClickCity(GuildSmallCityPrefab* cell) {
    if (!cell) return;
    // During the war a tap opens the attack or occupy pop-up; otherwise it explains the field's
    // reward.
    if (iFighting) {
        if (cityLook) cityLook->Show(cell);
        return;
    }
    ShowRewardExplain(cell);
}

void GuildSmallCity::ShowRewardExplain(GuildSmallCityPrefab* cell) {
    Shown(rewardExplainObj, true);
    // The note is placed from the cell's parent, not from the cell itself: a parent at (100, 50)
    // puts it at (80, 94). Without a parent it lands at (-20, 44).
    eng::GameObject* up = cell->gameObject()->parent();
    const eng::Vec3 at = up ? up->transform().localPosition() : eng::Vec3{};
    if (rewardExplainObj) rewardExplainObj->transform().SetLocalPosition({at.x - 20, at.y + 44, 0});
    const int32_t text = TableRead::IntOr(XmlManager::GetRow(XmlType::fieldTemplate, cell->field.tFieldTemplateId, false), "rewardExplain_i18n", 0);
    if (rewardExplainLabel) rewardExplainLabel->SetText(DevozazTools::GetLanguage(text));
}

// No attack left blocks silently; a running cool-down says so.
bool GuildSmallCity::MayAct() {
    if (Holder().tAtkNum == 0) return false;
    // cd is the value of the last TimeDown tick, so it can trail the server's clock by about a
    // second.
    if (cd > 0) {
        DevozazTools::ShowHead(-41544, false);
        return false;
    }
    return true;
}

void GuildSmallCity::SendWithLineUp(int16_t id, const Field& field, int16_t reply, eng::Handler handler) {
    // Attack and occupation share one package layout, whose order must be kept: city, field, the
    // heroes of the campaign line-up, then the pet. Without player data no hero is written and the
    // pet is 0.
    if (cityLook) cityLook->ClickCloseBtn();
    const PlayerData* p = NetData::playerData.get();
    SendPackage pkg(id);
    pkg.addInt(city.tCityTemplateId);
    pkg.addInt(field.tFieldTemplateId);
    if (p)
        for (int32_t hero : p->unitNormal) pkg.addInt(hero);
    pkg.addInt(p ? p->unitPetNormal : 0);
    pkg.Send(reply, handler, true);
}

void GuildSmallCity::SendFightCity(const Field& field) {
    if (!MayAct()) return;
    SendWithLineUp(CityDataManager::CM_CITY_WAR_FIGHT, field, SM_BATTLE_RECORD, eng::Handler(this, &GuildSmallCity::BackFightCity));
}

void GuildSmallCity::ComeinCity(const Field& field) {
    if (!MayAct()) return;
    SendWithLineUp(CityDataManager::CM_CITY_WAR_GET_NULL, field, CityDataManager::SM_CITY_WAR_GET_NULL,
                   eng::Handler(this, &GuildSmallCity::Net29035_CallBack));
}

void GuildSmallCity::BackFightCity(const eng::Objs&) {
    // The world windows are closed before the battle starts, so none of them stays open over it.
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    GameUIShipHome::ButtonClose();
    GameUIShip::ButtonClose();
    if (GameUIIsland* map = GameUIIsland::instance()) map->ButtonClose();
    if (GameUIMyIsland* my = GameUIMyIsland::instance()) my->ButtonClose();
    // A city battle can be asked for while another battle is still on screen; then its result
    // window is closed and GoFightAgain is used in place of GoFight.
    if (GameData::gameState == GameState::Battle) {
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        BattleManager::GoFightAgain(0, BattleType::City, 1, nullptr);
    } else BattleManager::GoFight(0, BattleType::City, 0, nullptr);
}

void GuildSmallCity::Net29035_CallBack(const eng::Objs&) { ReSet(); }

void GuildSmallCity::SeverReset(const eng::Objs&) { ReSet(); }

void GuildSmallCity::GetMainReward() {
    SendPackage pkg(CityDataManager::CM_CITY_WAR_GET_MAIN_REWARD);
    pkg.addInt(city.tCityTemplateId);
    pkg.Send(SM_ITEM_RESULT, eng::Handler(this, &GuildSmallCity::Net21003_MainCallBack), true);
}

void GuildSmallCity::Net21003_MainCallBack(const eng::Objs&) {
    // The button goes at once, but ReSet has the last word: if the city's record still allows the
    // reward, the button comes back.
    Shown(rewardBtn, false);
    ReadItems();
    ReSet();
}

void GuildSmallCity::ClickAutoGetBtn() {
    SendPackage pkg(CityDataManager::CM_CITY_GET_REWARD_ALL);
    pkg.addInt(city.tCityTemplateId);
    pkg.Send(SM_ITEM_RESULT, eng::Handler(this, &GuildSmallCity::Net21003_AllCallBack), true);
}

void GuildSmallCity::Net21003_AllCallBack(const eng::Objs&) {
    Shown(rewardBtn, false);
    // Cells with a waiting reward are cleared by hand before the redraw. ReSet then fills them
    // again from the field list, so what shows in the end depends on those records.
    for (const auto& cell : cityList)
        if (cell && cell->reward && cell->reward->activeSelf()) {
            cell->StopCorout();
            cell->reward->SetActive(false);
        }
    ReadItems();
    ReSet();
}

void GuildSmallCity::RefreshInfo() {
    // The button is locked while RefreshDown runs, which limits how often the city data can be
    // asked for; the reply redraws through ReSet.
    if (freshInfoBtn) freshInfoBtn->SetIsEnabled(false);
    StartRoutine(RefreshDown(eng::Ref<GuildSmallCity>(this)), "RefreshDown");
    SendPackage(CityDataManager::CM_CITY_WAR_ENTER)
        .Send(CityDataManager::SM_CITY_WAR_ENTER, eng::Handler(this, &GuildSmallCity::Net29030_CallBack), true);
}

void GuildSmallCity::Net29030_CallBack(const eng::Objs&) { ReSet(); }

eng::Routine GuildSmallCity::RefreshDown(eng::Ref<GuildSmallCity> self) {
    while (self) {
        co_await eng::WaitSeconds(1);
        // The panel may have been destroyed during the wait, so the Ref is tested again before a
        // member is touched.
        if (!self) break;
        self->refreshInfoCd -= 1;
        if (self->refreshInfoCd < 1) {
            if (self->freshInfoBtn) self->freshInfoBtn->SetIsEnabled(true);
            break;
        }
    }
}

void GuildSmallCity::ButtonClose() {
    StopRoutine("TimeDown");
    StopRoutine("RefreshDown");
    // RefreshDown was just stopped and can no longer unlock the button, so it is done here;
    // otherwise the panel would reopen with refreshing locked.
    if (freshInfoBtn) freshInfoBtn->SetIsEnabled(true);
    RootShow(false);
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(CityDataManager::SM_CITY_FIELD_REFRESH, eng::Handler(this, &GuildSmallCity::SeverReset));
    GameUIIsland::ButtonOpen();
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
}

void GuildSmallCity::ClearData() {
    // The whole game object of each ranking line is destroyed, not just its label, and the list is
    // then emptied so that no dead entries remain.
    for (const eng::Ref<eng::ui::Label>& l : infoObjList)
        if (eng::ui::Label* label = l.Get()) eng::Object::Destroy(label->gameObject());
    infoObjList.clear();
}

} // namespace Devozaz
