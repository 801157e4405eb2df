#pragma once
// One_FightChange: a hero card of the formation window's lists. A click puts the hero into the
// window's line-up or takes him out of it; a card may be marked as fought (expedition) or as in
// use (islands and ships), and then takes no click.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/battle/BattleEnums.h"

namespace eng {
class GameObject;
namespace ui {
class Label;
class Sprite;
class Button;
} // namespace ui
} // namespace eng

namespace Devozaz {

class HeroData;
class One_Star;

class One_FightChange : public eng::Component {
public:
    std::shared_ptr<HeroData> hd;
    eng::Ref<eng::ui::Sprite> head, icon;
    eng::Ref<One_Star> star;
    eng::Ref<eng::GameObject> black, up;
    eng::Ref<eng::ui::Label> fighted;
    eng::Ref<eng::ui::Sprite> lifeSprite, powerSprite;

    // Binds the card to the hero, records it in the window and redraws it.
    void Init(std::shared_ptr<HeroData> data);
    void Refresh();
    void ButtonClick();
    void SetFarFightFighted(BattleType type);
    void SetShipFighted(BattleType type);
    // Whether a click reaches the card.
    bool Pressable() const;

    // Builds a card's children and its component on node.
    static One_FightChange* Build(eng::GameObject& node);

private:
    void SetPressable(bool on);
};

// A site frame: three markers under "Effect_Site": pet guard (02), swap (03), empty site (04).
class One_FightEnemy : public eng::Component {
public:
    void PetBuffOpen() { Set(0, true); }
    void PetBuffClose() { Set(0, false); }
    void ChangeBuffOpen() { Set(1, true); }
    void ChangeBuffClose() { Set(1, false); }
    void AddBuffOpen() { Set(2, true); }
    void AddBuffClose() { Set(2, false); }
    bool Shown(int marker) const;

protected:
    void Awake() override;

private:
    void Set(int marker, bool on);
    eng::Ref<eng::GameObject> markers[3];
};

} // namespace Devozaz
