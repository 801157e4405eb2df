// One constellation slot: its state from the hero's level and inlaid gems, its frame and tooltip,
// the glow after an inlay and the tap that takes a gem out or names the gem type that fits.
#include "src/items/InlayItemView.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "src/app/DevozazTools.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/items/StarStone.h"
#include "src/items/StarStoneManager.h"

namespace Devozaz {

void InlayItemView::Awake() {
    eng::GameObject* self = gameObject();
    if (eng::GameObject* s = self->FindChild("stone")) _stone = eng::Ref<eng::ui::Sprite>(s->GetComponent<eng::ui::Sprite>());
    _lock = eng::ChildAt(self, "lock");
    if (eng::ui::Sprite* s = _stone.Get()) {
        // Hidden until a gem is filled in. This matters beyond looks: onClickHandle takes a
        // visible stone to mean that the slot is filled.
        s->gameObject()->SetActive(false);
        s->SetSpriteName("");
    }
    stoneItem.reset();
    // The handler holds a Ref to the slot and tests it on each tap, rather than keeping a bare
    // pointer.
    if (auto* b = self->GetComponent<eng::ui::Button>())
        b->onClick.Add([me = eng::Ref<InlayItemView>(this)] {
            if (InlayItemView* v = me.Get()) v->onClickHandle(v->gameObject());
        });
    if (eng::GameObject* e = effect.Get()) {
        // The glow gets its own render queue and is then moved under the slot, centred, unscaled
        // and switched off until setStoneData shows it.
        for (eng::Renderer* r : e->GetComponentsInChildren<eng::Renderer>(true))
            if (eng::Material* m = r->material()) m->renderQueue = StarStoneIni::RENDER_Q_02;
        e->SetParent(self->Self(), false);
        e->transform().SetLocalPosition({});
        e->transform().SetLocalScale(eng::Vec3::One());
        e->SetActive(false);
    }
}

// Takes the state again from the hero and opening level that FillData stored. The gem found on the
// way is dropped, so stoneItem stays the caller's to set. Without a hero the slot counts as
// locked.
void InlayItemView::RecomputeType() {
    std::shared_ptr<ItemData> gem;
    type = _heroData ? StarStoneManager::GetStarState(*_heroData, _openLevel, index, gem) : StarStoneIni::LOCK;
}

void InlayItemView::FillData(std::shared_ptr<HeroData> hero, int32_t openLevel, int32_t gemType) {
    // Kept for later: RecomputeType needs the hero and the level, and a tap needs the hero and the
    // gem type.
    _heroData = std::move(hero);
    _openLevel = openLevel;
    _gemType = gemType;
    eng::GameObject* self = gameObject();
    eng::GameObject* bg = self->FindChild("bg");
    std::shared_ptr<ItemData> gem;
    type = _heroData ? StarStoneManager::GetStarState(*_heroData, openLevel, index, gem) : StarStoneIni::LOCK;
    stoneItem = gem;
    eng::ui::Sprite* stone = _stone.Get();
    // A filled state without a gem does not pass this test and ends in the last branch, where the
    // slot is drawn as locked.
    if (type == StarStoneIni::UNLOCK_HAVE && gem) {
        if (_lock) _lock->SetActive(false);
        if (stone) {
            stone->gameObject()->SetActive(true);
            stone->SetSpriteName(gem->icon);
        }
        ShowMyTips(StarStoneManager::buildTips(gem));
    } else if (type == StarStoneIni::UNLOCK_EMPTY) {
        if (_lock) _lock->SetActive(false);
        if (stone) stone->gameObject()->SetActive(false);
        ShowMyTips("");
    } else {
        if (_lock) _lock->SetActive(true);
        if (stone) stone->gameObject()->SetActive(false);
        // The colour tag is not closed, so the whole hint is red; it is given the level at which
        // the slot opens.
        ShowMyTips("[FF0000]" + DevozazTools::GetLanguage(-40692, {openLevel}));
    }
    if (auto* frame = bg ? bg->GetComponent<eng::ui::Sprite>() : nullptr) {
        // The frame follows the gem type, although the function's name speaks of a level. Type 0
        // gets the larger frame, 105 by 103; the others get 84 by 82.
        frame->SetSpriteName(StarStoneManager::GetIconByLevel(gemType));
        if (gemType != 0) frame->SetSize(84, 82);
        else frame->SetSize(105, 103);
    }
}

// An empty text hides the tooltip node altogether, which is how the callers clear it.
void InlayItemView::ShowMyTips(const std::string& str) {
    eng::GameObject* tips = gameObject()->FindChild("MyTips");
    if (!tips) return;
    if (str.empty()) {
        tips->SetActive(false);
        return;
    }
    tips->SetActive(true);
    if (eng::GameObject* l = tips->FindChild("Tips"))
        if (auto* label = l->GetComponent<eng::ui::Label>()) label->SetText(str);
}

void InlayItemView::setStoneData(std::shared_ptr<ItemData> item) {
    if (!item) return;
    if (_lock) _lock->SetActive(false);
    if (eng::ui::Sprite* stone = _stone.Get()) {
        stone->gameObject()->SetActive(true);
        stone->SetSpriteName(item->icon);
    }
    stoneItem = std::move(item);
    // The type is worked out from the hero data, not from the item passed in, so the hero has to
    // hold the gem already for the type to reflect it.
    RecomputeType();
    ShowMyTips(StarStoneManager::buildTips(stoneItem));
    if (eng::GameObject* e = effect.Get()) {
        // Switching off first restarts a glow that is still showing from an earlier inlay.
        e->SetActive(false);
        e->SetActive(true);
        // The earlier timer must go, or it would cut the new glow short. With inlays at 0 s and
        // 0.6 s the old timer would hide the glow at 1.0 s; now it stays until 1.6 s.
        StopRoutine("HideEffect");
        StartRoutine(HideEffect(), "HideEffect");
    }
}

eng::Routine InlayItemView::HideEffect() {
    co_await eng::WaitSeconds(EffectSeconds);
    if (eng::GameObject* e = effect.Get()) e->SetActive(false);
}

// Ends the glow at once. The timer is stopped too, so that it cannot hide a glow started later.
void InlayItemView::Stop() {
    StopRoutine("HideEffect");
    if (eng::GameObject* e = effect.Get()) e->SetActive(false);
}

void InlayItemView::Del() {
    if (eng::ui::Sprite* stone = _stone.Get()) stone->SetSpriteName("");
    stoneItem.reset();
    ShowMyTips("");
    RecomputeType();
}

void InlayItemView::onClickHandle(eng::GameObject*) {
    eng::ui::Sprite* stone = _stone.Get();
    // The stone's visibility, not the type field, decides between taking the gem out and naming
    // the one that fits.
    if (stone && stone->gameObject()->activeSelf()) {
        if (_heroData) StarStone::SendStar(_heroData, index, false, stoneItem);
        DevozazTools::DeleteItemNumByItemBase(stoneItem, -1);
        // Hidden without waiting for an answer, so a second tap goes to the message below and
        // sends no second request.
        stone->gameObject()->SetActive(false);
        return;
    }
    // The name of the gem type is found by counting down from a base text id: type 3 gives -(40677
    // + 3) = -40680.
    DevozazTools::ShowHead(-40691, true, {DevozazTools::GetLanguage(-(40677 + _gemType))});
}

} // namespace Devozaz
