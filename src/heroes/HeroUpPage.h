#pragma once
// The hero screen's star-up page (One_HeroUp): the growth per level at the current star against
// the next, one description per star, the fragments and star material the next star asks, and
// the advance through 10102; on the server's acknowledgement the client applies the advance to
// its own copy and opens the result popup (GameUIHeroUp).
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class HeroData;

class One_HeroUp : public eng::Component {
public:
    static constexpr int16_t CM_HERO_STAR = 10102;
    static constexpr int16_t SM_ACK = 30001;
    // The item the material cell is filled as; its icon is the material's own.
    static constexpr int32_t MaterialCell = 226099;

    std::shared_ptr<HeroData> hd;
    int32_t useNum = 0;
    eng::Ref<eng::GameObject> rootButton;
    eng::Ref<eng::ui::Label> curLvLabel, nextLvLabel;
    // Attack, physical defence, magic defence, hit points: each with "lvLeft" and "lvRight".
    std::array<eng::Ref<eng::GameObject>, 4> attrInfos;
    eng::Ref<eng::GameObject> rootPart;
    eng::Ref<eng::GameObject> starDescTabel;

    void Init(const std::shared_ptr<HeroData>& hd);
    void ButtonUp();
    void Net30001_CallBack(const eng::Objs& objs);

    // The highest star of hero template rid: the number of entries of its "starLv".
    static int32_t MaxStar(int32_t rid);
    // Entry s of constant 153 (the material a rise from star s asks), 0 when missing or below 1.
    static int32_t MaterialNeed(int32_t s);
    // "[FF0000]have[-]/need" when short, green when enough, "[FF0000]0[-]/need" without the item.
    static std::string CountText(int32_t rid, int32_t need);
};

} // namespace Devozaz
