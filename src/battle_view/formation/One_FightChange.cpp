/*
 * Builds and drives the formation window's hero cards and the site frames with three switchable
 * markers. Init binds a card to a hero and files it in the window's dictionary, and Refresh then
 * redraws it from that hero and the window's unitList. Clicks go back to the window by the hero's
 * rid. A mark set through Mark lasts until the next Refresh, which clears the note and enables the
 * button, so marks have to be applied after drawing.
 */
#include "src/battle_view/formation/One_FightChange.h"

#include "src/app/DevozazTools.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/HeroData.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace Devozaz {

// The dictionary is keyed by rid, so a second card for the same hero replaces the first there.
void One_FightChange::Init(std::shared_ptr<HeroData> data) {
    hd = std::move(data);
    if (GameUIFightChange* w = GameUIFightChange::instance(); w && hd)
        w->oneFightChangeDic[hd->rid] = eng::Ref<One_FightChange>(this);
    Refresh();
}

void One_FightChange::Refresh() {
    if (!hd) return;
    const GameUIFightChange* w = GameUIFightChange::instance();
    if (One_Head* h = oneHead.Get()) h->InitHeroData(hd);
    if (One_Star* s = oneStar.Get()) s->Init(hd->star);
    if (black) {
        // Without a window the hero counts as outside the line-up, so cover and arrow are hidden.
        const bool inLineUp = w && std::find(w->unitList.begin(), w->unitList.end(), hd->rid) != w->unitList.end();
        black->SetActive(inLineUp);
        if (up) up->SetActive(inLineUp);
    }
    if (eng::ui::Sprite* s = icon.Get()) s->SetSpriteName(hd->icon);
    // Undoes Mark. The same label guards both, so a card without it is neither locked nor unlocked
    // here.
    if (eng::ui::Label* l = fighted.Get()) {
        l->SetText("");
        SetPressable(true);
    }
    if (eng::ui::Sprite* s = lifeSprite.Get()) s->SetFillAmount(hd->hpPercent);
    // Power is on a scale of 100, so 45 fills the bar to 0.45.
    if (eng::ui::Sprite* s = powerSprite.Get()) s->SetFillAmount(static_cast<float>(hd->power) / 100.0f);
}

void One_FightChange::ButtonClick() {
    if (!hd || !Pressable()) return;
    if (GameUIFightChange* w = GameUIFightChange::instance()) w->ClickHero(hd->rid);
}

// The battle type makes no difference here.
void One_FightChange::SetFarFightFighted(BattleType) { Mark(-41014); }

// Types other than the three named still lock and dim the card, but its note text stays as it was.
void One_FightChange::SetShipFighted(BattleType type) {
    if (type == BattleType::FightIsland || type == BattleType::DefaultIsland)
        Mark(-41016);
    else if (type == BattleType::DefaultShip)
        Mark(-41015);
    else
        Mark(std::nullopt);
}

void One_FightChange::Mark(std::optional<int32_t> note) {
    eng::ui::Label* l = fighted.Get();
    if (!l) return;
    if (note) l->SetText(DevozazTools::GetLanguage(*note));
    SetPressable(false);
    if (black) black->SetActive(true);
}

// A card without a button counts as pressable.
bool One_FightChange::Pressable() const {
    const eng::ui::Button* b = gameObject()->GetComponent<eng::ui::Button>();
    return !b || b->isEnabled();
}

void One_FightChange::SetPressable(bool on) {
    if (eng::ui::Button* b = gameObject()->GetComponent<eng::ui::Button>()) b->SetIsEnabled(on);
}

One_FightChange* One_FightChange::Build(eng::GameObject& node) {
    eng::ui::Node n(&node);
    n.Sprite("card_back").Size(110, 130);
    eng::ui::Node headNode = n.Child("Head").Pos(0, 14).Scale(0.8f);
    eng::ui::Node iconNode = n.Child("Icon").Sprite("").Size(30, 30).Pos(-38, 48);
    // The row sets its own scale as it wakes, which it may do only once the window shows: the
    // card's smaller row is the scale of the row's parent.
    eng::ui::Node starNode = n.Child("Star").Pos(0, -52).Scale(0.5f).Child("Row");
    eng::ui::Node blackNode = n.Child("Black").Sprite("card_black").Size(110, 130).Active(false);
    eng::ui::Node upNode = n.Child("Up").Sprite("card_up").Size(40, 40).Pos(40, 50).Active(false);
    eng::ui::Node fightedNode = n.Child("Fighted").Label("", 18).Outline();
    // The component is added before the button because the click callback needs its pointer. No
    // life or power bars are built here, so those references stay empty and Refresh skips them.
    auto* c = n.Add<One_FightChange>();
    n.Button(eng::ui::Callback(c, &One_FightChange::ButtonClick));
    c->oneHead = eng::Ref<One_Head>(headNode.Add<One_Head>());
    c->icon = eng::Ref<eng::ui::Sprite>(iconNode.Get<eng::ui::Sprite>());
    c->oneStar = eng::Ref<One_Star>(starNode.Add<One_Star>());
    c->black = blackNode.ref();
    c->up = upNode.ref();
    c->fighted = eng::Ref<eng::ui::Label>(fightedNode.Get<eng::ui::Label>());
    return c;
}

// ---- One_FightEnemy

void One_FightEnemy::Awake() {
    static constexpr const char* names[3] = {"Effect_Site/Effect_Site02", "Effect_Site/Effect_Site03",
                                             "Effect_Site/Effect_Site04"};
    for (int i = 0; i < 3; ++i)
        if (eng::GameObject* o = gameObject()->FindChild(names[i])) markers[i] = o->Self();
}

// The marker must be 0 to 2, as it indexes the array directly. Calls before Awake has found the
// nodes do nothing.
void One_FightEnemy::Set(int marker, bool on) {
    if (markers[marker]) markers[marker]->SetActive(on);
}

bool One_FightEnemy::Shown(int marker) const { return markers[marker] && markers[marker]->activeSelf(); }

} // namespace Devozaz
