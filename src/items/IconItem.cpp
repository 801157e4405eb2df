/*
 * Fills one reward slot and moves it between its place and the centre of the magic box. The
 * setters for money, items and heroes turn their data into sprite names and a count text, and all
 * end in Show, which writes the widgets. The two flights share Fly, which runs a position tween
 * and a scale tween side by side on the slot's own object. The index given to Reset decides the
 * slot's place, so Reset has to come before a flight.
 */
#include "src/items/IconItem.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/TableRead.h"
#include "src/items/MagicBox.h"
#include "src/items/MagicBoxManager.h"

namespace Devozaz {

namespace {

void Shown(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// An index outside posList gives the centre, so such a slot's flight has the same start and end
// point and only its scale changes.
eng::Vec3 Slot(int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < MagicBoxManager::posList.size()
               ? MagicBoxManager::posList[static_cast<size_t>(index)]
               : MagicBoxManager::center;
}

} // namespace

void IconItem::Awake() {
    // Does nothing when no glow is named or when one is already set, so a glow assigned beforehand
    // is kept.
    if (MagicBox::effect_UI06_02.empty() || effect) return;
    // The glow becomes a child of the slot and so moves and shrinks with it.
    if (eng::Ref<eng::GameObject> glow = eng::Templates::Instantiate(MagicBox::effect_UI06_02, gameObject()->Self())) {
        glow->transform().SetLocalScale(eng::Vec3::One());
        glow->transform().SetLocalPosition(eng::Vec3{0, 0, -50});
        DevozazToolsUi::SetRenderQ(glow.Get(), GlowQueue);
        effect = glow;
    }
}

// Switching a tween off leaves the object wherever the tween had brought it, so callers set
// position and scale again afterwards. A slot that has never flown has no tweens, hence the null
// checks.
void IconItem::StopAnimation() {
    if (auto* move = gameObject()->GetComponent<eng::ui::TweenPosition>()) move->SetEnabled(false);
    if (auto* scale = gameObject()->GetComponent<eng::ui::TweenScale>()) scale->SetEnabled(false);
}

void IconItem::Reset(int32_t i) {
    index = i;
    Shown(effect.Get(), false);
    // Stopped before the scale and position are written, or a running tween would overwrite them
    // on its next step.
    StopAnimation();
    gameObject()->transform().SetLocalScale(eng::Vec3::One());
    if (Icon) Icon->gameObject()->SetActive(false);
    if (Count) Count->gameObject()->SetActive(false);
    gameObject()->transform().SetLocalPosition(Slot(index));
}

// The start pose is set directly, so the slot does not show at its old place before the first
// tween step. The from values are also written after Begin, so the flight does not depend on what
// Begin took as its start.
void IconItem::Fly(float time, eng::Vec3 fromPos, eng::Vec3 toPos, float fromScale, float toScale) {
    eng::GameObject* go = gameObject();
    go->transform().SetLocalPosition(fromPos);
    go->transform().SetLocalScale(eng::Vec3::One() * fromScale);
    auto* move = eng::ui::TweenPosition::Begin(go, time, toPos);
    move->from = fromPos;
    auto* scale = eng::ui::TweenScale::Begin(go, time, eng::Vec3::One() * toScale);
    scale->from = eng::Vec3::One() * fromScale;
}

void IconItem::animAbsorb() {
    StopAnimation();
    Reset(index);
    gameObject()->SetActive(true);
    // Goes from full size in the slot to a tenth of it at the centre, in half a second.
    Fly(AbsorbSeconds, Slot(index), MagicBoxManager::center, 1.0f, Small);
}

void IconItem::animHide() { StopAnimation(); }

void IconItem::AnimEmanate(float time) {
    StopAnimation();
    // The reverse path of animAbsorb, from the centre at a tenth to the slot at full size; here
    // the caller chooses the duration.
    Fly(time, MagicBoxManager::center, Slot(index), Small, 1.0f);
}

// Glow and mark are written on every call, off as well as on, so a slot that showed a hero loses
// its glow when it next shows money or an item.
void IconItem::Show(bool glow, bool mark, std::string icon, std::string frame, std::string count) {
    Shown(effect.Get(), glow);
    Shown(Sui.Get(), mark);
    if (Icon) {
        Icon->SetSpriteName(std::move(icon));
        Icon->gameObject()->SetActive(true);
    }
    if (quitly) {
        quitly->SetSpriteName(std::move(frame));
        quitly->gameObject()->SetActive(true);
    }
    if (Count) {
        Count->SetText(std::move(count));
        Count->gameObject()->SetActive(true);
    }
}

void IconItem::SetMoney(ResType type, int32_t value) {
    Show(false, false, DevozazTools::GetResString(type), DevozazTools::GetQualitySpriteName(QualityType::None, 0),
         std::to_string(value));
}

void IconItem::SetItemData(const std::shared_ptr<ItemData>& item) {
    if (!item) return;
    // A single piece shows no number: num 1 gives an empty text, num 5 gives "x5". Money above is
    // written as the bare value.
    Show(false, item->effectType == 9, item->icon, DevozazTools::GetQualitySpriteName(item->quality, 0),
         item->num < 2 ? "" : "x" + std::to_string(item->num));
}

void IconItem::SetHero(int32_t hid) {
    // A hero without a row or a headImg cell still goes through Show, with an empty picture name
    // and quality 0 when that is missing too.
    std::optional<Row> row = XmlManager::GetRow(XmlType::heroBaseTemplate, hid, true);
    const auto head = TableRead::Cell(row, "headImg");
    const auto quality = static_cast<QualityType>(TableRead::IntOr(row, "quality", 0));
    Show(true, false, head ? std::string(*head) : "", DevozazTools::GetQualitySpriteName(quality, 0), "");
}

// A fragment of a hero looks like the hero itself.
void IconItem::SetHeroPiece(int32_t hid) { SetHero(hid); }

} // namespace Devozaz
