#pragma once
// The hero screen's star-up page (One_HeroUp).
#include <memory>

#include "engine/core/Component.h"

namespace Devozaz {

class HeroData;

class One_HeroUp : public eng::Component {
public:
    std::shared_ptr<HeroData> hd;

    void Init(const std::shared_ptr<HeroData>& hd);
};

} // namespace Devozaz
