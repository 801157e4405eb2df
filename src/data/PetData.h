#pragma once
// One pet: template, level and experience, star, quality, the line-up positions it guards with
// the attributes it gives there, its passive skills and the hero it is bound to. Everything that
// depends on star, quality and level is derived from the tables whenever one of them changes.
#include "src/data/AttrDic.h"
#include "src/net/ItemEnums.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Devozaz {

class HeroData;

class PetData {
public:
    PetData(int32_t rid, int32_t l, int32_t s, QualityType q);

    int32_t rid = 0;
    std::string name;
    std::vector<int32_t> guardRange; // line-up positions, counted from 1
    std::string guardName;
    AttrDic guardAttr;
    int32_t partID = 0;
    int32_t needPartNum = 0;
    std::weak_ptr<HeroData> bindHero; // the hero's bindPet points back here
    eng::Ref<eng::GameObject> mod;
    std::vector<int32_t> soul;
    QualityType qualityMax = QualityType::None;
    int32_t levelMax = 0;
    int32_t starMax = 0;
    bool have = false;
    std::string icon;
    std::string prefab;
    std::vector<int32_t> skillPassive; // one per star; the first star of them take effect
    int32_t expMax = 0;

    int32_t star() const { return star_; }
    void SetStar(int32_t value);
    QualityType quality() const { return quality_; }
    void SetQuality(QualityType value);
    int32_t level() const { return level_; }
    void SetLevel(int32_t value);
    int32_t exp() const { return exp_; }
    // Experience with level-ups carried over level by level; 0 at the level cap.
    void SetExp(int32_t value);

    void Refreshlevel();
    void RefreshGuardAttr();

private:
    QualityType quality_ = QualityType::White;
    int32_t level_ = 1;
    int32_t star_ = 1;
    int32_t exp_ = 0;
};

} // namespace Devozaz
