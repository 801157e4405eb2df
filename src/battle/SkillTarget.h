#pragma once
// SkillTarget: the fighters one cast of a skill touches, from the skill's side, area, choice rule
// and random count and the occupied sites of the battlefield. Made for one cast; it chooses in
// its constructor and is read once. Sites 1-3 are the front rank and 4-6 the back; the lane of a
// site is ((site - 1) mod 3) + 1, and lane k of one side faces lane k of the other.
#include "src/battle/BattleData.h"
#include "src/battle/Fwd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Devozaz {

class SkillTarget {
public:
    using Fighter = std::shared_ptr<FighterData>;
    using Fighters = std::vector<Fighter>;

    // On the running battle; focus (may be null) is the fighter the player picked.
    SkillTarget(const Fighter& fd, const std::shared_ptr<SkillData>& sd, const Fighter& focus);
    // On a battle data of the caller's own (the skill preview), without a focus.
    SkillTarget(const std::shared_ptr<BattleData>& bd, const Fighter& fd, const std::shared_ptr<SkillData>& sd);

    const Fighters& GetTargetList() const { return tdl; }

    std::shared_ptr<BattleData> battleData;
    std::shared_ptr<SkillData> sd;
    Fighter fd;
    Fighter td;      // the main target, once chosen
    Fighter focusFd; // the player's pick, or none
    Fighters tdl;    // the result

private:
    // The candidates by site while choosing: a later candidate of one site replaces the earlier.
    // The sites of a line-up (1-6) are indexed; any other is looked for along the candidates.
    // Both point into the side being chosen from, which outlives the choice.
    static constexpr int32_t kSites = 6;
    std::array<const Fighter*, kSites + 1> bySite{};
    const Fighters* candidates = nullptr;

    void GetTarget();
    void GetTarget_Range(const Fighters& candidates);
    void GetTarget_AI(const Fighters& candidates);

    Fighter GetNormalTarget(int32_t lane) const;
    Fighter FindKnight(const Fighter& picked) const;
    Fighter GetSiteBack(int32_t lane) const;
    Fighter GetHpLeast(const Fighters& candidates) const;
    Fighter GetAttackMost(const Fighters& candidates) const;

    Fighters GetRowTarget() const;
    Fighters GetLineTarget() const;
    Fighters GetCrossTarget() const;
    Fighters GetAroundTarget() const;
    Fighters GetRandomD(const Fighters& candidates) const;

    Fighter At(int32_t site) const;
    // Makes list the result; the storage of the one it replaces is kept for a later list.
    void Replace(Fighters list);
};

} // namespace Devozaz
