#pragma once
// One_FightChange: a hero card of the formation window's lists: the hero's head cell and star row,
// his icon, optional life and power bars, and a dim cover with a mark while he is in the line-up.
// A click puts the hero into the window's line-up or takes him out of it. A card with a note label
// may be marked as fought (expedition) or as serving elsewhere (islands and ships), and then takes
// no click until it is drawn again; a card without one cannot be marked.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/battle/BattleEnums.h"

namespace Devozaz {

class HeroData;
class One_Head;
class One_Star;

class One_FightChange : public eng::Component {
public:
    eng::Ref<One_Head> oneHead;
    eng::Ref<One_Star> oneStar;
    eng::Ref<eng::GameObject> black; // may be absent
    eng::Ref<eng::GameObject> up;
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::ui::Label> fighted;                 // may be absent
    eng::Ref<eng::ui::Sprite> lifeSprite, powerSprite; // may be absent
    std::shared_ptr<HeroData> hd;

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
    // Writes the note (none: leaves it), takes the clicks away and dims the card.
    void Mark(std::optional<int32_t> note);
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
