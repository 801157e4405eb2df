#pragma once
// IconItem: one reward slot of the magic box. It shows a resource, an item, a hero or a hero
// fragment with its quality frame, and plays the draw's two flights: into the centre, shrinking
// (absorb), and out of the centre to its slot, growing (emanate).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/net/ResType.h"

#include <memory>

namespace Devozaz {

class ItemData;

class IconItem : public eng::Component {
public:
    static constexpr float AbsorbSeconds = 0.5f;
    static constexpr float Small = 0.1f;
    static constexpr int32_t GlowQueue = 6000;

    int32_t index = 0;
    eng::Ref<eng::ui::Sprite> Icon;
    eng::Ref<eng::ui::Label> Count;
    eng::Ref<eng::ui::Sprite> quitly;
    eng::Ref<eng::GameObject> Sui;
    eng::Ref<eng::GameObject> effect;

    void Reset(int32_t index);
    void animAbsorb();
    void animHide();
    void AnimEmanate(float time);
    void SetMoney(ResType type, int32_t value);
    void SetItemData(const std::shared_ptr<ItemData>& item);
    void SetHero(int32_t hid);
    void SetHeroPiece(int32_t hid);
    void StopAnimation();

protected:
    void Awake() override;

private:
    void Show(bool glow, bool mark, std::string icon, std::string frame, std::string count);
    void Fly(float time, eng::Vec3 fromPos, eng::Vec3 toPos, float fromScale, float toScale);
};

} // namespace Devozaz
