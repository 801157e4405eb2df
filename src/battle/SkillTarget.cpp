/*
 * Turns a skill's side, area and choice rule into the list of fighters the cast touches, all
 * inside the constructor. GetTarget picks the side, GetTarget_Range the area, and for areas built
 * around a main target GetTarget_AI first indexes the candidates by site and sets td. The area
 * helpers then read td and that index, so they must run after it. An empty side or an unmatched
 * choice ends in an empty list, not an error.
 */
#include "src/battle/SkillTarget.h"

#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/FighterData.h"
#include "src/battle/SkillData.h"
#include "src/battle/SpareLists.h"
#include "src/battle/ValueToolBattle.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

namespace Devozaz {
namespace {

// Site 5 gives 4 % 3 + 1 = 2, the same lane as site 2.
int32_t LaneOf(int32_t site) { return (site - 1) % 3 + 1; }
// The site just before the first one of the rank: sites 1-3 give 0, sites 4-6 give 3 because 4 / 4
// to 6 / 4 all truncate to 1.
int32_t RankBaseOf(int32_t site) { return site / 4 * 3; }

// The candidate whose score is better than every earlier one's: ties go to the earliest.
template <class Score, class Better>
SkillTarget::Fighter BestOf(const SkillTarget::Fighters& list, Score score, Better better) {
    // Doubles as the mark that nothing was scored yet, so bestScore's starting 0 is not compared
    // with a real score. The result stays null when the list holds no fighter.
    SkillTarget::Fighter best;
    float bestScore = 0;
    for (const SkillTarget::Fighter& f : list) {
        if (!f)
            continue;
        const float s = score(*f);
        if (!best || better(s, bestScore)) {
            best = f;
            bestScore = s;
        }
    }
    return best;
}

bool Holds(const SkillTarget::Fighters& list, const SkillTarget::Fighter& f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}

} // namespace

// The battle data is taken from the manager at this moment; when there is none, the Enemy, Team
// and All choices come out empty.
SkillTarget::SkillTarget(const Fighter& fd, const std::shared_ptr<SkillData>& sd, const Fighter& focus)
    : battleData(BattleManager::battleData), sd(sd), fd(fd), focusFd(focus), tdl(SpareLists<Fighters>::Take()) {
    GetTarget();
}

SkillTarget::SkillTarget(const std::shared_ptr<BattleData>& bd, const Fighter& fd, const std::shared_ptr<SkillData>& sd)
    : battleData(bd), sd(sd), fd(fd), tdl(SpareLists<Fighters>::Take()) {
    GetTarget();
}

void SkillTarget::GetTarget() {
    tdl.clear();
    if (!fd || !sd)
        return;
    switch (sd->targetType) {
    case SkillTargetType::Self:
        tdl.push_back(fd);
        return;
    case SkillTargetType::Enemy:
    case SkillTargetType::Team: {
        static const Fighters kNone;
        // The side is read in place: only the chosen fighters are copied out of it.
        const bool enemySide = (sd->targetType == SkillTargetType::Enemy) == fd->we;
        // The flag is true for the enemy list: a fighter with we set aiming at Enemy, or one
        // without it aiming at Team (false == false), both read battleData->enemy.
        GetTarget_Range(!battleData ? kNone : enemySide ? battleData->enemy : battleData->hero);
        return;
    }
    case SkillTargetType::All:
        if (battleData) {
            // Room for both sides up front, so the copy and the insert need no second allocation.
            tdl.reserve(battleData->hero.size() + battleData->enemy.size());
            tdl = battleData->hero;
            tdl.insert(tdl.end(), battleData->enemy.begin(), battleData->enemy.end());
        }
        return;
    }
}

void SkillTarget::GetTarget_Range(const Fighters& candidates) {
    switch (sd->targetRange) {
    case SkillTargetRange::One:
    case SkillTargetRange::Line:
    case SkillTargetRange::Row:
    case SkillTargetRange::Cross:
    case SkillTargetRange::Around:
        GetTarget_AI(candidates);
        break;
    case SkillTargetRange::RandomD:
        // Random choice has no main target, so it returns before the test of td below.
        Replace(GetRandomD(candidates));
        return;
    default: // All, RandomS and any other area take every candidate
        tdl = candidates;
        return;
    }
    if (!td) {
        tdl.clear();
        return;
    }
    switch (sd->targetRange) {
    case SkillTargetRange::One: tdl.assign(1, td); break;
    case SkillTargetRange::Line: Replace(GetLineTarget()); break;
    case SkillTargetRange::Row: Replace(GetRowTarget()); break;
    case SkillTargetRange::Cross: Replace(GetCrossTarget()); break;
    default: Replace(GetAroundTarget()); break;
    }
}

void SkillTarget::GetTarget_AI(const Fighters& candidates) {
    // The index is filled even when a focus settles the target, since the area helpers look up the
    // neighbours through it.
    bySite.fill(nullptr);
    this->candidates = &candidates;
    for (const Fighter& f : candidates)
        if (f && f->site >= 1 && f->site <= kSites)
            bySite[static_cast<size_t>(f->site)] = &f;
    // The player's pick overrides the skill's choice rule and is not passed through FindKnight.
    if (focusFd) {
        td = focusFd;
        return;
    }
    const int32_t lane = LaneOf(fd->site);
    switch (sd->ai) {
    case SkillAIType::Most_attack: td = GetAttackMost(candidates); break;
    case SkillAIType::Site_Back: td = GetSiteBack(lane); break;
    case SkillAIType::Least_HP: td = GetHpLeast(candidates); break;
    default: td = FindKnight(GetNormalTarget(lane)); break;
    }
}

SkillTarget::Fighter SkillTarget::At(int32_t site) const {
    if (site >= 1 && site <= kSites) {
        const Fighter* f = bySite[static_cast<size_t>(site)];
        return f ? *f : nullptr;
    }
    if (!candidates)
        return nullptr;
    // Searching from the back makes the last candidate of a site win, as it does in the index.
    auto it = std::find_if(candidates->rbegin(), candidates->rend(),
                           [site](const Fighter& f) { return f && f->site == site; });
    return it == candidates->rend() ? nullptr : *it;
}

// Nearest lane first, front before back within a lane, lower lane before higher at equal distance.
// From lane 2 the sites are tried as 2, 5, 1, 4, 3, 6; from lane 1 as 1, 4, 2, 5, 3, 6.
SkillTarget::Fighter SkillTarget::GetNormalTarget(int32_t lane) const {
    for (int32_t d = 0; d <= 2; ++d) {
        for (int32_t l : {lane - d, lane + d}) {
            if (l < 1 || l > 3)
                continue;
            if (Fighter f = At(l))
                return f;
            if (Fighter f = At(l + 3))
                return f;
        }
    }
    return nullptr;
}

// A pick in the back rank is swapped for the first QiShi standing on sites 1 to 3; a front rank
// pick stays as it is.
SkillTarget::Fighter SkillTarget::FindKnight(const Fighter& picked) const {
    if (!picked || picked->site <= 3)
        return picked;
    for (int32_t s = 1; s <= 3; ++s)
        if (Fighter f = At(s); f && f->oc == OCType::QiShi)
            return f;
    return picked;
}

// The whole back rank is tried before the front. From lane 3 the order is 6, 5, 4, 3, 2, 1.
SkillTarget::Fighter SkillTarget::GetSiteBack(int32_t lane) const {
    for (int32_t base : {3, 0})
        for (int32_t l : {lane, lane - 1, lane + 1, lane - 2, lane + 2})
            if (l >= 1 && l <= 3)
                if (Fighter f = At(base + l))
                    return f;
    return nullptr;
}

// Compares hp as a part of hpMax, so a fighter with more hp can still be chosen when its maximum
// is larger.
SkillTarget::Fighter SkillTarget::GetHpLeast(const Fighters& candidates) const {
    return BestOf(candidates, [](const FighterData& f) { return f.hp / f.hpMax; }, std::less<float>());
}

SkillTarget::Fighter SkillTarget::GetAttackMost(const Fighters& candidates) const {
    return BestOf(candidates, [](const FighterData& f) { return ValueToolBattle::GetFighterAttack(f); }, std::greater<float>());
}

void SkillTarget::Replace(Fighters list) { SpareLists<Fighters>::Give(std::exchange(tdl, std::move(list))); }

// Both ranks of the main target's lane: a target on 5 gives sites 2 and 5, front first.
SkillTarget::Fighters SkillTarget::GetRowTarget() const {
    Fighters out = SpareLists<Fighters>::Take();
    const int32_t lane = LaneOf(td->site);
    for (int32_t s : {lane, lane + 3})
        if (Fighter f = At(s))
            out.push_back(f);
    return out;
}

// The main target's whole rank: a target on 5 gives sites 4, 5 and 6.
SkillTarget::Fighters SkillTarget::GetLineTarget() const {
    Fighters out = SpareLists<Fighters>::Take();
    const int32_t base = RankBaseOf(td->site);
    for (int32_t s = base + 1; s <= base + 3; ++s)
        if (Fighter f = At(s))
            out.push_back(f);
    return out;
}

SkillTarget::Fighters SkillTarget::GetCrossTarget() const {
    Fighters out = GetRowTarget();
    Fighters line = GetLineTarget();
    // The main target is in both lists and must be touched once: around site 5 the result is 2, 5,
    // 4, 6.
    for (const Fighter& f : line)
        if (!Holds(out, f))
            out.push_back(f);
    SpareLists<Fighters>::Give(std::move(line));
    return out;
}

// Lanes at most one away, in both ranks. A target in lane 1 gives sites 1, 2, 4, 5; one in lane 2
// reaches all six.
SkillTarget::Fighters SkillTarget::GetAroundTarget() const {
    Fighters out = SpareLists<Fighters>::Take();
    const int32_t lane = LaneOf(td->site);
    for (int32_t s = 1; s <= 6; ++s)
        if (std::abs(LaneOf(s) - lane) <= 1)
            if (Fighter f = At(s))
                out.push_back(f);
    return out;
}

// Removes random candidates until randomCount are left, keeping the order of the rest. Five
// candidates with a count of 2 take three draws, over 5, 4 and 3 fighters. A negative count keeps
// nobody, and a count of the list's size or more draws nothing.
SkillTarget::Fighters SkillTarget::GetRandomD(const Fighters& candidates) const {
    Fighters out = SpareLists<Fighters>::Take();
    out = candidates;
    const int32_t n = static_cast<int32_t>(out.size());
    const int32_t keep = std::max(sd->randomCount, 0);
    for (int32_t removed = 0; removed < n - keep; ++removed) {
        // Read again on each pass, because the drawn index has to fit the list as already
        // shortened.
        const int32_t left = static_cast<int32_t>(out.size());
        const int32_t i = BattleRandom::Pick(RollWhat::randomD, fd->fid, 0, sd->id, left);
        out.erase(out.begin() + i);
    }
    return out;
}

} // namespace Devozaz
