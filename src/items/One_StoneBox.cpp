/*
 * Prepares one lottery card, flies it in and turns it over to show its reward. Init sets the data
 * and hides the card, PlayReady starts the flight, and PlayShow starts the turn, even from a
 * flight that has not finished. PlayShowEnd runs at the end of both halves of the turn, and isHalf
 * tells it which half has ended.
 */
#include "src/items/One_StoneBox.h"

#include <array>
#include <span>

#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/cells/One_Item.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"

namespace Devozaz {

namespace {

void Shown(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

bool Above3(QualityType q) { return EnumValue(q) > 3; }

} // namespace

void One_StoneBox::Init(std::shared_ptr<RewardData> d) {
    data = std::move(d);
    turned = 0;
    if (data && oneItem) {
        std::array<One_Item*, 1> cells{oneItem.Get()};
        data->SetRewardItem(true, std::span<One_Item* const>(cells));
    }
    if (bg) bg->gameObject()->SetActive(true);
    if (oneItem) oneItem->gameObject()->SetActive(false);
    Shown(effect.Get(), false);
    for (eng::ui::Tweener* t : {static_cast<eng::ui::Tweener*>(tp.Get()), static_cast<eng::ui::Tweener*>(ts.Get()),
                                static_cast<eng::ui::Tweener*>(tr.Get())})
        if (t) t->SetEnabled(false);
    gameObject()->transform().SetLocalEulerAngles({});
    gameObject()->SetActive(false);
}

void One_StoneBox::PlayReady() {
    eng::GameObject* go = gameObject();
    // The card is put at the tweens' start before it is shown, so it doesn't appear for a moment
    // at its old place.
    if (tp) go->transform().SetLocalPosition(tp->from);
    if (ts) go->transform().SetLocalScale(ts->from);
    go->transform().SetLocalEulerAngles({});
    go->SetActive(true);
    for (eng::ui::Tweener* t : {static_cast<eng::ui::Tweener*>(tp.Get()), static_cast<eng::ui::Tweener*>(ts.Get())}) {
        if (!t) continue;
        t->duration = FlySeconds;
        t->SetEnabled(true);
        t->ResetToBeginning();
        t->PlayForward();
    }
    if (tr) tr->SetEnabled(false);
}

void One_StoneBox::Turn(float fromY, float toY) {
    // Without a rotation tween the half ends at once: PlayShow then runs both halves inside one
    // call, and turned still goes up by one.
    if (!tr) {
        PlayShowEnd();
        return;
    }
    tr->from = eng::Vec3{0, fromY, 0};
    tr->to = eng::Vec3{0, toY, 0};
    tr->duration = TurnSeconds;
    tr->SetEnabled(true);
    tr->Play(true);
    tr->ResetToBeginning();
}

void One_StoneBox::PlayShow() {
    isHalf = false;
    eng::GameObject* go = gameObject();
    if (tp) {
        // Jumps to the end of the flight, so a card turned early stands where a finished one does.
        go->transform().SetLocalPosition(tp->to);
        tp->SetEnabled(false);
    }
    if (ts) {
        go->transform().SetLocalScale(ts->to);
        ts->SetEnabled(false);
    }
    go->transform().SetLocalEulerAngles({});
    Turn(0, 90);
}

void One_StoneBox::PlayShowEnd() {
    if (!isHalf) {
        // Set before Turn, because Turn may call back here at once; otherwise the first half would
        // repeat without end.
        isHalf = true;
        if (bg) bg->gameObject()->SetActive(false);
        if (oneItem) oneItem->gameObject()->SetActive(true);
        gameObject()->transform().SetLocalEulerAngles({0, 90, 0});
        Turn(90, 0);
        return;
    }
    ++turned;
    Shown(effect.Get(), data && IsHigh(*data));
}

bool One_StoneBox::IsHigh(const RewardData& d) {
    // The hero is looked up by id in the player's list; if it isn't there, the item and the
    // fragment are still checked.
    if (!d.resultHero.empty()) {
        const PlayerData* p = NetData::playerData.get();
        const std::shared_ptr<HeroData>* hero = p ? p->heroList.Find(d.resultHero.front()) : nullptr;
        if (hero && *hero && Above3((*hero)->quality)) return true;
    }
    if (!d.resultItem.empty() && d.resultItem.front() && Above3(d.resultItem.front()->quality)) return true;
    return !d.resultPieceHero.empty() && d.resultPieceHero.front() && Above3(d.resultPieceHero.front()->quality);
}

} // namespace Devozaz
