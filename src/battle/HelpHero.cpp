// Help heroes: on the first play of some campaign stages, monsters join the player's side in the
// empty places after the first flow and walk in.
#include "src/battle/BattleManager.h"

#include "src/battle/BattleData.h"
#include "src/battle/FighterData.h"
#include "src/battle/PassiveSkillData.h"
#include "src/battle/ValueToolBattle.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Devozaz {
namespace {

// The key is the battle index with the moment straight after it, so battle 2 and "HB" look up
// "2HB". A battle with no talk table and a moment with no entry both give nullopt, and HelpHero
// then skips the talk and its wait.
std::optional<int32_t> TalkKey(const BattleData& bd, std::string_view moment) {
    if (!bd.battleTalk)
        return std::nullopt;
    auto it = bd.battleTalk->find(std::to_string(bd.battleIndex) + std::string(moment));
    if (it == bd.battleTalk->end())
        return std::nullopt;
    return it->second;
}

// Longest wait between two moves of the walk, in seconds.
constexpr double kWalkStep = 1.0 / 30;

BattleManager::Fighter OnSite(const BattleData& bd, int32_t site) {
    for (const BattleManager::Fighter& f : bd.hero)
        if (f && f->site == site)
            return f;
    return nullptr;
}

} // namespace

// Each '|' group is a stage followed by its monsters: "3,501,502|7,601" gives 3 -> {501, 502} and
// 7 -> {601}. The map is created before the cell is read, so it exists, empty, even without the
// cell. A later group for the same stage replaces the earlier one.
void BattleManager::InitHelpHeros() {
    helpHeroDic.emplace();
    auto cell = XmlManager::GetValue(XmlType::constantTemplate, 187, "value", false);
    if (!cell)
        return;
    for (std::string_view group : TableRead::Split(*cell, '|')) {
        std::vector<int32_t> ids;
        for (std::string_view n : TableRead::Split(group, ',')) {
            std::optional<int32_t> v = TableRead::TryInt(n);
            if (!v) {
                eng::Log::Error(TableRead::ContextOf(XmlType::constantTemplate, 187, "value") + ": \"" +
                                std::string(n) + "\" is not a number; the group is left out");
                // Emptying the list makes the check after the loop drop the whole group, not just
                // the bad number.
                ids.clear();
                break;
            }
            ids.push_back(*v);
        }
        if (ids.empty())
            continue;
        (*helpHeroDic)[ids.front()] = std::vector<int32_t>(ids.begin() + 1, ids.end());
    }
    eng::Log::Info("help heroes of " + std::to_string(helpHeroDic->size()) + " campaign stages");
}

// Runs as a routine in a fixed order: opening talk, fighters built, downloads awaited, fighters
// placed, walk, closing talk, a second's pause, then the next flow. Models are created only after
// the loader is idle.
eng::Routine BattleManager::HelpHero() {
    BattleData& bd = *battleData;
    if (std::optional<int32_t> talk = TalkKey(bd, "HB")) {
        DoEvent(EVENT_TASKTALK, {*talk});
        isTaskTalk = true;
        const bool* talking = &isTaskTalk;
        // Resumes once isTaskTalk has been cleared from elsewhere; the pointer reads the manager's
        // own flag, so the manager must outlive the wait.
        co_await eng::WaitWhile([talking] { return *talking; });
    }
    const PlayerData* player = NetData::playerData.get();
    // Without player data six places are tried, and only the fid check below can rule one out.
    const size_t places = player ? player->unitNormal.size() : 6;
    std::vector<int32_t> sites;
    for (size_t j = 0; j < places && nowHelpHeroList && !nowHelpHeroList->empty(); ++j) {
        const auto site = static_cast<int32_t>(j) + 1;
        // An empty place of the line-up whose fid no fighter holds: a fallen hero or an earlier
        // help hero keeps its fid in the battle.
        if ((player && player->unitNormal[j] != 0) || bd.allFighters.Contains(site))
            continue;
        const int32_t m = nowHelpHeroList->front();
        // Taken off before the fighter is built, so a monster with bad table data is not tried
        // again at the next place.
        nowHelpHeroList->erase(nowHelpHeroList->begin());
        try {
            AddFight(MonsterFighter(m, site, true, 100, 10, 1));
            // Reached only when the fighter was built, so sites never names a place whose monster
            // failed.
            sites.push_back(site);
        } catch (const TableDataError& e) {
            eng::Log::Error(std::string("help hero left out: ") + e.what());
        }
    }
    // The loader is looked up again each frame, so the wait also ends if it goes away meanwhile.
    while (DownloadManager* loader = DownloadManager::existing()) {
        if (!loader->isDownloading())
            break;
        co_await eng::NextFrame();
    }
    for (int32_t site : sites)
        AddHelpHero(site);
    co_await HelpHeroMove(sites);
    if (std::optional<int32_t> talk = TalkKey(bd, "HE")) {
        DoEvent(EVENT_TASKTALK, {*talk});
        isTaskTalk = true;
        const bool* talking = &isTaskTalk;
        co_await eng::WaitWhile([talking] { return *talking; });
    }
    co_await eng::WaitSeconds(1);
    DoEvent(EVENT_FLOWEND);
    NextFlow();
}

// Puts a built fighter on its site, ready to act, and sets the site back by the length of the
// walk.
void BattleManager::AddHelpHero(int32_t siteId) {
    BattleData& bd = *battleData;
    Fighter fd = OnSite(bd, siteId);
    if (!fd)
        return;
    eng::GameObject* siteObject = battleSite ? battleSite->FindChild("Hero/" + std::to_string(siteId)) : nullptr;
    // Model, hit points and power are set up here only in the first battle.
    if (bd.battleIndex == 1) {
        if (siteObject)
            CreateMod(*fd, siteObject->Self());
        if (fd->hp == 0) {
            // The cast through int32_t drops the fraction: 1234.7 becomes 1234.
            fd->hp = fd->hpMax = static_cast<float>(static_cast<int32_t>(ValueToolBattle::GetFighterHP(*fd)));
        }
        fd->power = 100;
    }
    for (const auto& p : fd->passiveData)
        p->CDClear();
    fd->skillBeginOrderIndex = 0;
    fd->skillCycleOrderIndex = 0;
    if (!siteObject)
        return;
    // The standing place must be saved before the site is moved back; HelpHeroMove ends the walk
    // on it.
    fd->position = siteObject->transform().position();
    eng::Transform& t = siteObject->transform();
    // Ten units back along the site's own z axis, which the walk covers in one second at ten units
    // a second.
    t.SetLocalPosition(t.localPosition() - t.localRotation() * eng::Vec3{0, 0, 10});
    siteObject->SetActive(true);
}

eng::Routine BattleManager::HelpHeroMove(std::vector<int32_t> siteList) {
    Fighters walkers;
    for (int32_t site : siteList)
        if (Fighter fd = OnSite(*battleData, site))
            walkers.push_back(fd);
    for (const Fighter& fd : walkers)
        if (fd->ani)
            fd->ani->SetFloat("speed", 1);
    // Steps of a known length, so that a battle on a clock that jumps walks in too.
    const double start = eng::Time::timeAsDouble();
    for (double last = start; last - start < 1;) {
        // The last wait is cut to what is left of the second: with 0.98 s gone it asks for 0.02 s.
        co_await eng::WaitSeconds(static_cast<float>(std::min(kWalkStep, 1 - (last - start))));
        const double now = eng::Time::timeAsDouble();
        // The distance follows the time that really passed, not the time asked for: 0.05 s moves a
        // walker half a unit.
        const auto dt = static_cast<float>(now - last);
        last = now;
        for (const Fighter& fd : walkers)
            if (eng::GameObject* frame = fd->frame.Get())
                frame->transform().SetPosition(frame->transform().position() +
                                               frame->transform().rotation() * eng::Vec3{0, 0, 10 * dt});
    }
    for (const Fighter& fd : walkers) {
        if (fd->ani)
            fd->ani->SetFloat("speed", 0);
        // The last step can run past the full second, so the walker is set exactly on its saved
        // place.
        if (eng::GameObject* frame = fd->frame.Get())
            frame->transform().SetPosition(fd->position);
    }
}

} // namespace Devozaz
