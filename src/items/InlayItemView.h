#pragma once
// InlayItemView: one slot of a hero's constellation: locked below its opening level, empty, or
// holding a gem; framed by the gem type it takes, with a tooltip and a short glow after an inlay.
// A tap on a filled slot asks the star-stone window to take the gem out; on an empty one it says
// which gem type fits.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class HeroData;
class ItemData;

class InlayItemView : public eng::Component {
public:
    static constexpr float EffectSeconds = 1.0f;

    int32_t index = 0;
    std::shared_ptr<HeroData> _heroData;
    int32_t _openLevel = 0;
    int32_t _gemType = 0;
    eng::Ref<eng::ui::Sprite> _stone;
    eng::Ref<eng::GameObject> _lock;
    std::shared_ptr<ItemData> stoneItem;
    eng::Ref<eng::GameObject> effect;
    int32_t type = 0;

    void FillData(std::shared_ptr<HeroData> hero, int32_t openLevel, int32_t gemType);
    void setStoneData(std::shared_ptr<ItemData> item);
    void Del();
    void Stop();
    void ShowMyTips(const std::string& str);
    void onClickHandle(eng::GameObject* obj);

protected:
    void Awake() override;

private:
    eng::Routine HideEffect();
    void RecomputeType();
};

} // namespace Devozaz
