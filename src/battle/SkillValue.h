#pragma once
// SkillValue: the numbers of one cast. Made when the cast starts, it decides target by target
// whether the skill hits, how much each hit of its combo takes or gives and which of its buffs
// land, and runs the passive triggers of the caster, the targets and both sides in a fixed order,
// all drawing from the battle's random source in that order. At each hit moment the cast asks it
// to apply a stored hit (AddHurt); a trigger combo joins the fired passives' values (DoTriggle)
// and applies them after its mini game (AddComboHurt).
#include "src/battle/BattleEnums.h"
#include "src/battle/Fwd.h"

#include <algorithm>
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace Devozaz {

class SkillValue {
public:
    using Fighter = std::shared_ptr<FighterData>;
    using Fighters = std::vector<Fighter>;

    // One fired passive. Triggers that carry no damage (self and help triggers) leave the
    // targets and the lists absent.
    struct TriggleSkill {
        Fighter trigger; // the fighter whose passive fired
        std::shared_ptr<PassiveSkillData> triggerSkill;
        std::optional<Fighters> targets;
        std::optional<std::vector<bool>> isCrit;
        std::optional<std::vector<bool>> isWithstand;
        std::optional<std::vector<bool>> isIgnoreDefense;
        std::optional<std::vector<float>> hurtValue;
    };

    // Decides the cast on the targets tfds at once (InitHurtValue); the grids below follow their
    // order. The list itself is the caller's (the cast keeps it): only the decision is kept here.
    SkillValue(std::shared_ptr<BattleData> bd, Fighter m, const Fighters& tfds, std::shared_ptr<SkillData> sd);

    // Applies hit combo (from 0) on target index: its value to td, and the caster's life steal.
    // True when the hit landed; nothing is applied (and true) without a battle or for a Buff skill.
    bool AddHurt(FighterData* fd, FighterData* td, int32_t combo, int32_t index);
    // Starts the combo of this trigger kind: the fired passives of that kind leave triggleSkills;
    // those that name a trigger skill join the combo (EVENT_COMBO). False when none does.
    bool DoTriggle(SkillTriggerType triggerType);
    // Joins the values of a combo's entries, target position by target position.
    void ComboValue(const std::vector<TriggleSkill>& ts);
    // Applies the joined values after the combo's mini game: a float factor for HitFly and
    // CutWaterMelon, a list of floats added per target for Poison.
    void AddComboHurt(SkillTriggerType triggerType, const std::any& addValue);
    // Applies the special of sd (when it is one of sst) from fd on tds: the cleansing specials
    // clear buffs, Move and KillMove give fd an extra action with sd's trigger skill.
    static void JudgeSpeciel(const SkillBase& sd, FighterData* fd, const Fighters& tds,
                             std::initializer_list<SkillSpecielType> sst);

    // Self trigger: trigger's own passives of this kind (one draw each, cool-down or not).
    void JudgeTriggerSkillSelf(SkillTriggerType type, const Fighter& trigger);
    // Team trigger of the caster's side on tss (HitFly): the combo's values against each of tss.
    void JudgeTriggerSkill(SkillTriggerType type, const Fighters& tss);
    // Help trigger of the damaged fighters' side (Hurted).
    void JudgeHelpSkill(SkillTriggerType type, const Fighters& trigger);

    // A value per target (in the order of the targets) and per hit, read as grid[target][hit]. A
    // cast gives every target the same number of hits, so the grid is one block, not a list per
    // target; a cast's usual grid (six targets of up to four hits) is kept in place, so the five
    // grids of a cast take no allocation of their own.
    template <class T>
    class PerTarget {
    public:
        // One target's hits; reads like the list of them.
        template <class E>
        class RowOf {
        public:
            RowOf(E* at, size_t n) : at_(at), n_(n) {}
            size_t size() const { return n_; }
            bool empty() const { return n_ == 0; }
            E& operator[](size_t hit) const { return at_[hit]; }
            E* begin() const { return at_; }
            E* end() const { return at_ + n_; }
            template <class U>
            bool operator==(const std::vector<U>& list) const {
                return list.size() == n_ && std::equal(begin(), end(), list.begin(), [](T a, U b) { return a == b; });
            }

        private:
            E* at_;
            size_t n_;
        };
        using Row = RowOf<T>;
        using ConstRow = RowOf<const T>;

        PerTarget() = default;
        // The cells may live in the grid itself: a copy takes the values, not the place.
        PerTarget(const PerTarget& o) { *this = o; }
        PerTarget& operator=(const PerTarget& o) {
            if (this == &o)
                return *this;
            clear();
            reserve(o.rows_, o.hits_);
            std::copy(o.cells(), o.cells() + o.used_, cells());
            used_ = o.used_;
            rows_ = o.rows_;
            return *this;
        }

        size_t size() const { return rows_; }
        bool empty() const { return rows_ == 0; }
        Row operator[](size_t target) { return Row(cells() + target * hits_, hits_); }
        ConstRow operator[](size_t target) const { return ConstRow(cells() + target * hits_, hits_); }
        void clear() {
            heap_.clear();
            used_ = 0;
            rows_ = 0;
        }
        // Room for targets rows of hits each.
        void reserve(size_t targets, size_t hits) {
            hits_ = hits;
            Grow(targets * hits);
        }
        // A row of hits all of value v.
        void AddRow(T v) {
            Grow(used_ + hits_);
            // Most skills hit once: one store instead of a fill (a call for byte cells).
            if (hits_ == 1)
                cells()[used_] = v;
            else
                std::fill_n(cells() + used_, hits_, v);
            used_ += hits_;
            ++rows_;
        }

    private:
        static constexpr size_t kInPlace = 24;
        T* cells() { return heap_.empty() ? inPlace_.data() : heap_.data(); }
        const T* cells() const { return heap_.empty() ? inPlace_.data() : heap_.data(); }
        // Makes room for n cells, moving the grid out of place when it outgrows it.
        void Grow(size_t n) {
            if (heap_.empty()) {
                if (n <= kInPlace)
                    return;
                heap_.assign(inPlace_.begin(), inPlace_.begin() + static_cast<std::ptrdiff_t>(used_));
            }
            if (heap_.size() < n)
                heap_.resize(std::max(n, heap_.size() * 2));
        }

        std::array<T, kInPlace> inPlace_{};
        std::vector<T> heap_; // the cells once they outgrow the place; sized, not only reserved
        size_t used_ = 0;
        size_t hits_ = 0;
        size_t rows_ = 0;
    };
    // bool is kept as a byte: a grid row is then a plain run of values.
    using Flags = PerTarget<uint8_t>;

    Flags isHit, isCrit, isWithstand, isIgnoreDefense;
    PerTarget<float> isHurtValue;
    std::vector<TriggleSkill> triggleSkills; // passives fired in this cast
    std::shared_ptr<BattleData> battleData;
    std::shared_ptr<SkillData> skillData;
    Fighter myData;
    bool hasCrit = false;
    // A trigger combo's joined values, one entry per combo target.
    std::vector<bool> cCrit, cWithstand, cIgnoreDefense;
    std::vector<float> cHurtValue;
    Fighters cTarget;
    float comboTime = 0; // seconds before a trigger mini game starts

private:
    // Whether the cast replays a record's flow (its values are taken, nothing is rolled): the
    // same for the whole of the decision, so asked once.
    bool replayed_ = false;

    void InitHurtValue(const Fighters& targetData);
    // A passive's trigger roll for the fighter fid; a passive that fires starts its cool-down.
    static bool PassiveFires(PassiveSkillData& p, int32_t fid);
    // The passives of one side's combo table for a trigger kind, as they are now.
    std::vector<std::shared_ptr<PassiveSkillData>> ComboPassives(bool heroSide, SkillTriggerType type) const;
    // The rest of the cast's triggers once at least one target was hit.
    void HitTriggers(const Fighters& hitList, const Fighters& damaged, const Fighters& killed);
};

} // namespace Devozaz
