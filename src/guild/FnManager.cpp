/*
 * Spreads pairs of a guild function and its lowest post over four per-post tables, then filters a
 * post's action list against one concrete target. The constructor numbers the posts 1 to 4, and
 * Init must run before the queries give useful results: it fills every fnList first and derives
 * btnFnc from the finished lists. The target filter also needs the player's own entry among the
 * guild's members, read through NetData.
 */
#include "src/guild/FnManager.h"

#include <algorithm>

#include "src/app/DevozazTools.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

constexpr int32_t Chat = static_cast<int32_t>(MeetIni::WatchType::Chat);
constexpr int32_t KillMeet = static_cast<int32_t>(MeetIni::WatchType::KillMeet);
constexpr int32_t Watch = static_cast<int32_t>(MeetIni::WatchType::CL_Watch);
constexpr int32_t AddFriend = static_cast<int32_t>(MeetIni::WatchType::CL_AddFriend);
constexpr int32_t LevelUpJob = static_cast<int32_t>(MeetIni::WatchType::CL_LevelUpJob);
constexpr int32_t SubJob = static_cast<int32_t>(MeetIni::WatchType::CL_SubJog);
constexpr int32_t ConvertBoss = static_cast<int32_t>(MeetIni::WatchType::CL_ConvertBoss);

} // namespace

void FnVO::addFn(int32_t fn) {
    if (!canUse(fn)) fnList.push_back(fn);
}

bool FnVO::canUse(int32_t type) const { return std::find(fnList.begin(), fnList.end(), type) != fnList.end(); }

std::vector<int32_t> FnVO::addBtnfn() const {
    std::vector<int32_t> list;
    for (int32_t fn : fnList)
        if (fn == Chat || fn == KillMeet) list.push_back(fn);
    maxAdd(list);
    return list;
}

void FnVO::maxAdd(std::vector<int32_t>& list) const {
    // Added without looking at fnList, so btnFnc can offer an action for which canUse is false.
    list.insert(list.end(), {Watch, AddFriend, LevelUpJob, SubJob});
    if (postLevel == 4) list.push_back(ConvertBoss);
}

FnManager::FnManager() {
    member.postLevel = 1;
    elites.postLevel = 2;
    deputyBoss.postLevel = 3;
    boss.postLevel = 4;
}

void FnManager::Init() {
    for (const auto& [fn, lowest] : DevozazTools::GuildFunctionPairs()) addFn(fn, lowest);
    // Runs after the grants because btnFnc is a copy: a later addFn reaches fnList but not btnFnc.
    for (FnVO* vo : {&member, &elites, &deputyBoss, &boss}) vo->init();
}

bool FnManager::isCanDo(int32_t postLevel, int32_t type) const {
    const FnVO* vo = getFnByType(postLevel);
    return vo && vo->canUse(type);
}

const FnVO* FnManager::getFnByType(int32_t postLevel) const {
    switch (postLevel) {
    case 1: return &member;
    case 2: return &elites;
    case 3: return &deputyBoss;
    case 4: return &boss;
    default: return nullptr;
    }
}

std::vector<FnVO*> FnManager::getFnList(int32_t postlevel) {
    std::vector<FnVO*> out;
    FnVO* all[] = {&member, &elites, &deputyBoss, &boss};
    if (postlevel < 1 || postlevel > 4) return out;
    // Post p sits at index p - 1, so postlevel 3 returns deputyBoss, then boss.
    for (int32_t p = postlevel; p <= 4; ++p) out.push_back(all[p - 1]);
    return out;
}

void FnManager::addFn(int32_t fn, int32_t postLevel) {
    for (FnVO* vo : getFnList(postLevel)) vo->addFn(fn);
}

std::vector<int32_t> FnManager::getFnList_By_targetPostlevel(int32_t targetPlayerId, int32_t tPostid) const {
    std::vector<int32_t> out;
    const PlayerData* p = NetData::playerData.get();
    if (!p || !p->meetData || targetPlayerId == p->id) return out;
    const MeetPlayerItemData* self = p->meetData->seachByPlayerId(p->id);
    const FnVO* own = self ? getFnByType(self->postLevel) : nullptr;
    if (!own) return out;
    const int32_t post = own->postLevel;
    // The target's post decides. A leader (4) facing a post 2 member keeps LevelUpJob, as 2 + 1 <
    // 4, and SubJob; facing a deputy (3) the promotion drops out, as 3 + 1 is not below 4. Chat,
    // Watch and ConvertBoss pass unfiltered.
    for (int32_t fn : own->btnFnc) {
        bool keep = true;
        if (fn == KillMeet) keep = tPostid < post;
        else if (fn == AddFriend) keep = !p->IsMyFriend(targetPlayerId);
        else if (fn == LevelUpJob) keep = tPostid + 1 < post;
        else if (fn == SubJob) keep = tPostid >= 2 && tPostid < post;
        if (keep) out.push_back(fn);
    }
    return out;
}

} // namespace Devozaz
