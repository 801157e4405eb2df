#pragma once
// The hero screen's skills page (One_HeroSkill).
#include <memory>

#include "engine/core/Component.h"

namespace Devozaz {

class HeroData;

class One_HeroSkill : public eng::Component {
public:
    std::shared_ptr<HeroData> hd;

    void Init(const std::shared_ptr<HeroData>& hd);
};

} // namespace Devozaz
