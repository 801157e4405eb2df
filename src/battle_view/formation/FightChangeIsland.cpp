// The formation window's island and ship pane: the crew of an attack on a ship, the line-up of a
// guild island and the crew of an own transport ship with the cargo it will carry.
#include "src/battle_view/GameUIFightChange.h"

#include <algorithm>
#include <cmath>

#include "src/app/DevozazTools.h"
#include "src/battle_view/formation/One_FightChange.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShipInfo.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"

namespace Devozaz {
namespace {

PlayerData* Player() { return NetData::playerData.get(); }

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (eng::ui::Label* label = l.Get()) label->SetText(text);
}

// An id of 0 marks an empty slot, so {12, 0, 7, 0, 0, 0} counts as 2 placed heroes.
int32_t Placed(const std::vector<int32_t>& l) {
    return static_cast<int32_t>(std::count_if(l.begin(), l.end(), [](int32_t v) { return v != 0; }));
}

// Reads the window's first parameter as a shared T. The pointer form of any_cast yields null on
// another type instead of throwing, so a parameter of a different kind looks the same as an empty
// list, and callers have to test for null.
template <class T>
std::shared_ptr<T> Param(const eng::Objs& param) {
    if (param.empty()) return nullptr;
    const auto* p = std::any_cast<std::shared_ptr<T>>(&param[0]);
    return p ? *p : nullptr;
}

// A missing cell and text that is no number both read as 0, so a caller cannot tell them from a
// stored 0.
int32_t Cell(XmlType t, int32_t id, std::string_view column) {
    std::optional<std::string_view> v = XmlManager::GetValue(t, id, column, true);
    return v ? TableRead::TryInt(*v).value_or(0) : 0;
}

} // namespace

void GameUIFightChange::RefreshIslandFight() {
    int32_t title = -40900;
    switch (battleType()) {
    case BattleType::FightShip: title = -40899; break;
    case BattleType::DefaultShip: title = -40225; break;
    // An island held by the player's own guild gets -40900; one held by another guild, or no
    // island at all, gets -40931. A player without meetData is compared as guild 0.
    default: {
        std::shared_ptr<IslandData> island = Param<IslandData>(param);
        const PlayerData* player = Player();
        const int32_t guild = player && player->meetData ? player->meetData->meetId : 0;
        title = island && island->guildID == guild ? -40900 : -40931;
    }
    }
    SetText(islandTitleLabel, DevozazTools::GetLanguage(title));
    SetText(islandAllFightLabel, std::to_string(LineUpPower()));
}

void GameUIFightChange::RefreshIslandName() {
    PlayerData* player = Player();
    for (size_t i = 0; i < 6; ++i) {
        // An empty slot, a line-up shorter than six and an unknown hero all end as null, and the
        // label is then blanked so that a former name does not stay.
        std::shared_ptr<HeroData> h = player && i < unitList.size() && unitList[i] ? player->GetHero(unitList[i]) : nullptr;
        if (eng::GameObject* o = islandNameList[i] ? islandNameList[i]->FindChild("Name") : nullptr)
            if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(h ? h->name : std::string());
    }
}

void GameUIFightChange::InitIslandToggle() {
    // The first tab has to be on before the list is built, because RefreshIslandList picks its
    // heroes by GetIslandToggleFocus.
    eng::ui::Toggle* first = islandToggleList[0].Get();
    if (first && !first->value())
        first->Set(true, false);
    RefreshIslandList();
}

void GameUIFightChange::ButtonIslandToggle() {
    const eng::ui::Toggle* t = eng::ui::Toggle::current();
    // A toggle that has just gone off is ignored, so the list is rebuilt for the newly chosen tab
    // alone.
    if (!t || !t->value()) return;
    RefreshIslandList();
    if (eng::GameObject* s = islandGrid ? islandGrid->parent() : nullptr)
        if (auto* sv = s->GetComponent<eng::ui::ScrollView>()) sv->ResetPosition();
}

// The index of the first toggle that is on serves as the hero filter; with none on the filter is
// 0.
int32_t GameUIFightChange::GetIslandToggleFocus() const {
    for (size_t i = 0; i < islandToggleList.size(); ++i)
        if (islandToggleList[i] && islandToggleList[i]->value()) return static_cast<int32_t>(i);
    return 0;
}

// Fills the card row in two groups: free heroes of the current tab first, then heroes already
// posted elsewhere, drawn as in use. Which postings count depends on the window's kind; an attack
// on a ship has no second group.
void GameUIFightChange::RefreshIslandList() {
    PlayerData* player = Player();
    if (!player || !islandGrid) return;
    std::vector<int32_t> candidates = player->GetHaveHeroList(unitList, GetIslandToggleFocus(), false);
    if (player->heroData) std::erase(candidates, player->heroData->rid);
    std::vector<int32_t> used;
    const BattleType t = battleType();
    if (t == BattleType::FightIsland || t == BattleType::DefaultIsland) {
        for (const auto& [id, island] : player->islandList)
            if (island)
                for (const auto& [slot, heroes] : island->myList)
                    for (const auto& h : heroes)
                        if (h) {
                            std::erase(candidates, h->rid);
                            used.push_back(h->rid);
                        }
    } else if (t == BattleType::DefaultShip) {
        for (const auto& ship : GameUIMyShip::dataList)
            if (ship && ship->showData && ship->showData->unit)
                for (const auto& h : *ship->showData->unit)
                    if (h && std::find(candidates.begin(), candidates.end(), h->rid) != candidates.end()) {
                        // Moving the hero out of the candidates also stops a second ship with the
                        // same hero from listing it twice.
                        std::erase(candidates, h->rid);
                        used.push_back(h->rid);
                    }
    }
    if (t != BattleType::FightShip) DevozazTools::SortList(used);
    const size_t total = candidates.size() + used.size();
    for (size_t i = 0; i < total; ++i) {
        // Cards run through both lists with one index: with 5 candidates and 2 used heroes, cards
        // 0 to 4 are free and cards 5 and 6 show used[0] and used[1]. The in-use mark comes after
        // ShowCard, whose Init sets the card up for its hero.
        const bool inUse = i >= candidates.size();
        if (One_FightChange* card = ShowCard(islandList, islandGrid, i, player->GetHero(inUse ? used[i - candidates.size()] : candidates[i]));
            card && inUse)
            card->SetShipFighted(t);
    }
    // Cards left from a longer list are hidden and kept for the next one.
    HideCards(islandList, islandGrid, total);
}

void GameUIFightChange::RefreshIslandInfo() {
    const BattleType t = battleType();
    // Both sub-panes are switched on each refresh, so an island line-up shows neither.
    if (rootIslandFightShip) rootIslandFightShip->SetActive(t == BattleType::FightShip);
    if (rootIslandDefaultShip) rootIslandDefaultShip->SetActive(t == BattleType::DefaultShip);
    if (t == BattleType::FightShip) RefreshIslandFightShip();
    if (t == BattleType::DefaultShip) RefreshIslandDefaultShip();
}

void GameUIFightChange::RefreshIslandFightShip() {
    std::shared_ptr<ShipData> ship = Param<ShipData>(param);
    if (!ship) return;
    SetText(islandFightShipPeople, DevozazTools::GetLanguage(-40932, {std::to_string(ShipCrew(ship->rid))}));
    size_t i = 0;
    for (const auto& [res, amount] : ship->resList) {
        // The pane has a fixed number of resource places; further entries of resList are not
        // shown, and the loop below blanks the places left over.
        if (i >= islandFightShipResSprite.size()) break;
        if (eng::ui::Sprite* s = islandFightShipResSprite[i].Get()) {
            s->gameObject()->SetActive(true);
            s->SetSpriteName(DevozazTools::GetResString(res));
        }
        // Shows a tenth of the ship's stock with the fraction cut off: 57 becomes 5.
        SetText(islandFightShipResLabel[i], std::to_string(static_cast<int32_t>(static_cast<float>(amount) * 0.1f)));
        ++i;
    }
    for (; i < islandFightShipResSprite.size(); ++i) {
        if (eng::ui::Sprite* s = islandFightShipResSprite[i].Get()) s->gameObject()->SetActive(false);
        SetText(islandFightShipResLabel[i], "");
    }
}

void GameUIFightChange::RefreshIslandDefaultShip() {
    // Emptied before the early returns, so cargo of an earlier line-up cannot remain when the
    // player or the island is missing.
    payList.clear();
    PlayerData* player = Player();
    std::shared_ptr<IslandData> island = Param<IslandData>(param);
    if (!player) return;
    const int32_t ship = player->shipHomeShipRid;
    SetText(islandShipPeople, DevozazTools::GetLanguage(-40932, {std::to_string(ShipCrew(ship))}));
    // The bonus is kept in ten-thousandths: 1500 shows as 15%, and below it adds 1500/10000 of the
    // load.
    const int32_t bonus = Cell(XmlType::islandTransportTemplate, ship, "addPoint");
    SetText(islandShipResAdd, std::to_string(bonus / 100) + "%");
    // Constant 121: (resource type, k, v) triplets.
    std::map<int32_t, std::pair<float, float>> kv;
    if (std::optional<std::string_view> c = XmlManager::GetValue(XmlType::constantTemplate, 121, "value", true)) {
        std::vector<std::string_view> parts = TableRead::Split(*c, ',');
        // An incomplete triplet at the end is skipped. A number that cannot be read becomes 0, and
        // a v of 0 makes the heroes carry nothing of that resource.
        for (size_t i = 0; i + 2 < parts.size(); i += 3)
            kv[TableRead::TryInt(parts[i]).value_or(0)] = {TableRead::TryFloat(parts[i + 1]).value_or(0),
                                                           TableRead::TryFloat(parts[i + 2]).value_or(0)};
    }
    // Hidden before the island is looked at, so a missing island leaves no old icons; the loop
    // below shows again those it fills.
    for (auto& s : islandShipResSprite)
        if (s) s->gameObject()->SetActive(false);
    if (!island) return;
    std::optional<std::string_view> resource = XmlManager::GetValue(XmlType::guildIslandTemplate, island->id, "resource", true);
    const int32_t p = Cell(XmlType::guildIslandTemplate, island->id, "transportProbability");
    std::vector<std::string_view> pairs = resource ? TableRead::Split(*resource, '|') : std::vector<std::string_view>{};
    // The cell lists type and text in turn, so "3|500|4|800" gives type 3 with "500" and type 4
    // with "800". Two pairs at most are used, and an odd last part is dropped. Pair r fills places
    // r and r + 2: what remains on the island, and what the ship takes.
    for (size_t r = 0; 2 * r + 1 < pairs.size() && r < 2; ++r) {
        const int32_t resType = TableRead::TryInt(pairs[2 * r]).value_or(0);
        const std::string text(pairs[2 * r + 1]);
        const ResType R = static_cast<ResType>(resType);
        for (size_t s : {r, r + 2})
            if (eng::ui::Sprite* sprite = islandShipResSprite[s].Get()) {
                sprite->gameObject()->SetActive(true);
                sprite->SetSpriteName(DevozazTools::GetResString(R));
            }
        const auto has = island->res.find(R);
        const int32_t c = has == island->res.end() ? 0 : has->second;
        // A resource without a triplet in constant 121 falls back to k = 1 and v = 10.
        const auto [k, v] = kv.count(resType) ? kv[resType] : std::pair<float, float>{1, 10};
        int32_t L = 0;
        for (int32_t id : unitList) {
            std::shared_ptr<HeroData> h = id ? player->GetHero(id) : nullptr;
            if (!h) continue;
            // A power of 0 (or a table base that is no base) would make the logarithm infinite:
            // such a hero carries nothing.
            const float x = static_cast<float>(h->fightNum) * k;
            if (!(x >= 1.0f) || !(v > 0.0f) || v == 1.0f) continue;
            // The load grows with the logarithm of power: fightNum 50000 with k 1 and v 10 gives
            // 4.69, so H is 4. The cap at 1000000 keeps the cast in range when v is very close to
            // 1, and a v below 1 gives 0.
            const float lg = std::log(x) / std::log(v);
            const int32_t H = lg >= 1e6f ? 1000000 : lg <= 0.0f ? 0 : static_cast<int32_t>(lg);
            // Rounded down for each hero before adding: p 5000 and H 4 give 2, so three such
            // heroes carry 6. The 64-bit product keeps a large p times H from overflowing.
            L += static_cast<int32_t>(static_cast<int64_t>(p) * H / 10000);
        }
        // With bonus 1500 and L 20, E is 3; a stock c of 100 then shows 77 left, and the second
        // line reads 20+3.
        const int32_t E = static_cast<int32_t>(static_cast<int64_t>(bonus) * L / 10000);
        SetText(islandShipResLabel[r], "[00FF00]" + std::to_string(std::max(c - L - E, 0)) + "[-]/" + text);
        SetText(islandShipResLabel[r + 2], "[00FF00]" + std::to_string(L) + "[-]+[00E0FF]" + std::to_string(E) + "[-]");
        // Holds the load without the bonus E; ButtonDefaultShip passes this map on.
        payList[R] = L;
    }
}

void GameUIFightChange::RefreshIslandButton() {
    const BattleType t = battleType();
    if (buttonFightShip) buttonFightShip->SetActive(t == BattleType::FightShip);
    if (buttonIsland) buttonIsland->SetActive(t == BattleType::FightIsland || t == BattleType::DefaultIsland);
    if (buttonDeaultShip) buttonDeaultShip->SetActive(t == BattleType::DefaultShip);
}

void GameUIFightChange::ButtonIslandSave() {
    const int32_t least = Cell(XmlType::constantTemplate, 116, "value");
    // Constant 116 is a minimum here, while the two ship buttons ask for the exact crew.
    if (Placed(unitList) < least) {
        DevozazTools::ShowHead(-40933, false, {std::to_string(least)});
        return;
    }
    if (callBack) callBack(unitList, param);
}

void GameUIFightChange::ButtonDefaultShip() {
    const int32_t need = ShipCrew(Player() ? Player()->shipHomeShipRid : 0);
    if (Placed(unitList) != need) {
        DevozazTools::ShowHead(-40933, false, {std::to_string(need)});
        return;
    }
    if (!callBack) return;
    // The cargo map takes the island's place in param, so the callback finds payList there. It
    // matches the line-up because ChangeRefresh recomputes it after each change.
    param = {std::any(payList)};
    callBack(unitList, param);
}

void GameUIFightChange::ButtonFightShip() {
    // The crew size comes from the ship in GameUIShipInfo, the same source FightTeamIsFull uses
    // for this kind.
    const int32_t need = ShipCrew(GameUIShipInfo::data ? GameUIShipInfo::data->rid : 0);
    if (Placed(unitList) != need) {
        DevozazTools::ShowHead(-40933, false, {std::to_string(need)});
        return;
    }
    if (callBack) callBack(unitList, param);
}

} // namespace Devozaz
