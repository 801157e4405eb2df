/*
 * Supplies the building blocks of the hero windows and the behaviour of their cells. The kit and
 * heroui helpers assemble nodes while a window or cell is being built, and ShowCells later
 * stretches a container to the number of entries needed. A cell keeps the hero it was given and
 * redraws from it. Head cells also share state with the hero screen, whose data and focusOne say
 * which hero is selected and which cell carries the highlight, so a tap must update both before
 * the screen is redrawn.
 */
#include "src/heroes/HeroCells.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/FeatureRecords.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIEquipSmall.h"
#include "src/items/GameUIUpDownEquip.h"
#include "src/items/StarStone.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

// An item cell or a head cell that carries children of its own (a "None" or "Mask" mark, a count
// label): such a cell binds its parts rather than building them when it wakes, so they are made
// here first. On an object already active the cell has woken, on no children, and made them.
One_Item* KitItem(eng::ui::Node n) {
    auto* c = n.Add<One_Item>();
    c->BuildParts();
    return c;
}

// An item cell without its name. The parts are built first so that there is a label to remove, and
// the reference is cleared so that the cell does not keep pointing at the destroyed one.
One_Item* KitIcon(eng::ui::Node n) {
    One_Item* c = KitItem(n);
    if (eng::ui::Label* name = c->nameLabel.Get()) eng::Object::DestroyImmediate(name->gameObject());
    c->nameLabel = {};
    return c;
}

One_Head* KitHead(eng::ui::Node n) {
    auto* c = n.Add<One_Head>();
    c->BuildParts();
    return c;
}

namespace heroui {

// The label starts empty and its box is ten units taller than the font, so size 16 gives a height
// of 26. The returned reference is what the window keeps for setting the text later.
eng::Ref<eng::ui::Label> Text(eng::ui::Node parent, const std::string& name, float x, float y, int size, int width) {
    eng::ui::Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Outline().Size(width, size + 10);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// The height is fixed at 60 and the caption box is 8 narrower than the button: a width of 180
// leaves 172 for the text.
eng::ui::Node Button(eng::ui::Node parent, const std::string& name, float x, float y, int width, const std::string& caption, eng::ui::Callback cb) {
    eng::ui::Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 60).Button(std::move(cb));
    b.Child("Label").Label(caption, 20).Size(width - 8, 28).Outline();
    return b;
}

// Starts hidden; whoever keeps the reference switches it on.
eng::Ref<eng::GameObject> RedMark(eng::ui::Node parent, float x, float y) {
    return parent.Child("Red").Pos(x, y).Sprite("red_dot").Size(22, 22).Color(eng::Color::Red()).Active(false).ref();
}

// Puts a model under the parent, turned half round and scaled up for the interface. The parent's
// own rotation is cleared first, so a turn left from an earlier model does not carry over. An
// empty reference comes back when there is no parent or the template cannot be made.
eng::Ref<eng::GameObject> StandModel(const std::string& name, eng::GameObject* parent, eng::Vec3 position, int32_t queue) {
    if (!parent) return {};
    parent->transform().SetLocalEulerAngles({});
    eng::Ref<eng::GameObject> mod = eng::Templates::Instantiate(name, parent->Self());
    if (!mod) return {};
    mod->transform().SetLocalEulerAngles({0, 180, 0});
    mod->transform().SetLocalPosition(position);
    mod->transform().SetLocalScale({180, 180, 180});
    mod->SetName(name);
    DevozazToolsUi::ModCheck(name, mod.Get());
    DevozazToolsUi::SetLayer(mod.Get(), 5);
    DevozazToolsUi::SetRenderQ(mod.Get(), queue);
    return mod;
}

// Removes outlines only; labels with another effect keep it. It has to run after the labels are
// added, since it changes just those already under the root.
void PlainLabels(eng::GameObject* root) {
    if (!root) return;
    for (eng::ui::Label* l : root->GetComponentsInChildren<eng::ui::Label>(true))
        if (l->effectStyle() == eng::ui::LabelEffect::Outline) l->SetEffectStyle(eng::ui::LabelEffect::None);
}

// Leaves the root inactive, so the caller adds its content and then has to activate it, as
// HeroAwakening::Build does at its end.
void FullScreen(eng::ui::Node root, int depth) {
    root.Active(false);
    root.Panel(depth).Widget(1280, 720);
    root.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    root.Child("Back").Sprite("panel_back").Size(1280, 720).Touchable();
}

// The child name "Texture" is what ShowBack searches for, and the fade from 0 to 1 over half a
// second is the tween it restarts.
void FadingBack(eng::ui::Node window) {
    eng::ui::Node back = window.Child("Texture").Texture(1280, 720);
    auto* fade = back.Add<eng::ui::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.5f;
}

// Asks for the background picture and restarts the fade at once, without waiting for the picture.
// A window without a "Texture" child is left as it is.
void ShowBack(eng::GameObject* window, const std::string& bundle) {
    eng::GameObject* texture = window ? window->FindChild("Texture") : nullptr;
    if (!texture) return;
    if (DownloadManager* loader = DownloadManager::instance()) {
        eng::Ref<eng::GameObject> target = texture->Self();
        // The reference and the bundle name are captured by value, because the callback may run
        // after this function has returned.
        loader->AddDown(bundle, [target, bundle](const std::any&) {
            DownloadManager* l = DownloadManager::existing();
            // The window may have been destroyed while the picture was loading, so the target is
            // tested again here.
            if (!target || !l) return;
            std::any got = l->GetDownloadedTexture(bundle);
            // The pointer form of any_cast gives null for a value of another type instead of
            // throwing, so a failed download leaves the old picture.
            if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got))
                if (auto* widget = target->GetComponent<eng::ui::Texture>()) widget->SetMainTexture(*tex);
        });
    }
    for (eng::ui::Tweener* t : texture->GetComponents<eng::ui::Tweener>()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

} // namespace heroui

// Makes the first n children visible, adding cells when there are too few. Surplus cells are
// hidden and kept for reuse: with five children and n = 3, children 0 to 2 show and 3 and 4 do
// not. Callers fill the cells themselves and should not assume that n of them exist.
void ShowCells(eng::GameObject* parent, const char* cell, int32_t n) {
    if (!parent) return;
    while (parent->ChildCount() < n) {
        eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(cell, parent->Self());
        // Without this exit a template that cannot be made would keep the loop running forever, as
        // the child count would not grow.
        if (!made) break;
        made->transform().SetLocalPosition({});
        made->transform().SetLocalScale(eng::Vec3::One());
        // The new cell is already counted as a child, so the count less one is its own index.
        made->SetName(std::to_string(parent->ChildCount() - 1));
    }
    for (int32_t k = 0; k < parent->ChildCount(); ++k) parent->GetChild(k)->SetActive(k < n);
}

void One_HeroHead::Init(const std::shared_ptr<HeroData>& h) {
    hd = h;
    Refresh();
}

// Redraws the whole cell from the stored hero; before the first Init there is none and nothing
// happens.
void One_HeroHead::Refresh() {
    if (!hd) return;
    if (head) {
        head->InitHeroData(hd);
        // The cell's own level label stands for the head's; a list head shows no name.
        cells::SetShown(head->lvLabel, false);
        cells::SetShown(head->nameLabel, false);
    }
    if (star) star->Init(hd->star);
    cells::SetSprite(oc, DevozazTools::GetCountrySpriteName(hd->country));
    RefreshTemp();
    GameUIHero* screen = GameUIHero::instance();
    // Compares the objects, not the hero ids, so a clone such as the awakening preview does not
    // match the hero selected on the screen.
    const bool current = screen && screen->data == hd;
    cells::SetShown(focus, current);
    // Cells are reused for other heroes, so the one now showing the selected hero registers
    // itself; OnClick needs it to clear the old highlight.
    if (current) screen->focusOne = eng::Ref<One_HeroHead>(this);
    if (red) red->SetActive(hd->UpRed || hd->EquipRed || GameUIHero::HeroEquipRed(hd.get()));
}

void One_HeroHead::SetFocus(bool on) { cells::SetShown(focus, on); }

// Updates the level text alone, for when the rest of the cell is still right.
void One_HeroHead::RefreshTemp() {
    if (hd) cells::SetText(lv, "[FFBE00]Lv.[-]" + std::to_string(hd->level));
}

// With an owned hero and a hero screen present, a tap selects that hero on the screen; otherwise
// it only lights this cell.
void One_HeroHead::OnClick() {
    GameUIHero* screen = GameUIHero::instance();
    if (hd && hd->have && screen) {
        // The old highlight goes off before the new one comes on, so tapping the selected cell
        // again still ends with it lit.
        if (One_HeroHead* old = screen->focusOne.Get()) old->SetFocus(false);
        screen->focusOne = eng::Ref<One_HeroHead>(this);
        // Set before the screen's Refresh, because the cells compare their hero with this value
        // when they redraw.
        screen->data = hd;
        screen->Refresh();
        screen->ButtonToggle();
        if (eng::ui::ScrollView* view = screen->scroll.Get()) view->Press(false);
    }
    SetFocus(true);
}

void One_HeroHead::OnMessage(std::string_view name, const std::any&) {
    if (name == "OnClick") OnClick();
}

// Shows the item worn in this cell's part, or an empty slot when there is no item or no hero. Both
// branches set the same marks, so nothing stays behind when the cell is reused.
void One_HeroItem::Init(const std::shared_ptr<HeroData>& h) {
    hd = h;
    eng::GameObject* self = gameObject();
    eng::GameObject* starObject = self ? self->FindChild("Star") : nullptr;
    One_Star* stars = starObject ? starObject->GetComponent<One_Star>() : nullptr;
    eng::GameObject* redMark = starObject ? starObject->FindChild("Red") : nullptr;
    // The red mark may sit under the stars or directly under the cell; the first place wins.
    if (!redMark && self) redMark = self->FindChild("Red");
    const std::shared_ptr<ItemData> item = hd ? hd->GetPartEquip(part) : nullptr;
    if (item) {
        cells::SetSprite(icon, item->icon);
        cells::SetSprite(quality, DevozazTools::GetQualitySpriteName(item->quality, 0));
        cells::SetShown(icon, true);
        cells::SetShown(quality, true);
        cells::SetShown(partSprite, false);
        cells::SetShown(add, false);
        // The label appears from level 1 on: level 3 reads "+3", level 0 shows nothing.
        cells::SetShown(strengLevel, item->strengthLv() >= 1);
        if (item->strengthLv() >= 1) cells::SetText(strengLevel, "[FFBE00]+" + std::to_string(item->strengthLv()));
        if (stars) stars->Init(item->star);
        if (redMark) redMark->SetActive(item->IsShowRed());
        return;
    }
    cells::SetShown(icon, false);
    cells::SetShown(quality, false);
    cells::SetShown(strengLevel, false);
    cells::SetShown(partSprite, true);
    bool fits = false;
    if (const PlayerData* player = NetData::playerData.get())
        for (const auto& [fid, bagItem] : player->backItemList)
            fits = fits || (bagItem && bagItem->heroTempID == 0 && bagItem->equipPart == part);
    cells::SetShown(add, fits);
    if (stars) stars->Init(0);
    if (redMark) redMark->SetActive(false);
}

// An occupied slot opens the item's own window, an empty one the window for choosing equipment.
// Slots of heroes not owned ignore the tap.
void One_HeroItem::OnClick() {
    if (!hd || !hd->have) return;
    if (std::shared_ptr<ItemData> item = hd->GetPartEquip(part)) GameUIEquipSmall::ButtonOpen(hd, item);
    else GameUIUpDownEquip::ButtonOpen(hd, part);
}

void One_HeroItem::OnMessage(std::string_view name, const std::any&) {
    if (name == "OnClick") OnClick();
}

// The value has to hold a non-null shared pointer to HeroData; with anything else the icon keeps
// its former content.
void HeroIcon::Fill(const std::any& value) {
    const auto* hero = std::any_cast<std::shared_ptr<HeroData>>(&value);
    if (!hero || !*hero) return;
    heroData = *hero;
    cells::SetSprite(icon, heroData->icon);
    cells::SetSprite(quitly, DevozazTools::GetQualitySpriteName(heroData->quality, heroData->wakeLv));
    cells::SetText(level, std::to_string(heroData->level));
    cells::SetSprite(job, DevozazTools::GetCountrySpriteName(heroData->country));
    SetStar(star.Get(), heroData->star);
}

void HeroIcon::SetIsSelect(bool value) {
    // An unchanged state returns early, so Select is touched only when the selection really flips.
    if (value == isSelect) return;
    isSelect = value;
    cells::SetShown(Select, value);
}

void HeroIcon::onClickHandle() { StarStone::SelectHero(heroData); }

void HeroIcon::SetStar(eng::GameObject* container, int32_t s) {
    if (!container) return;
    // Stars count in rounds of six: 6 shows six of the first sprite, 7 shows one of the second, 12
    // shows six of it. Zero or less shows none.
    const int32_t n = s >= 1 ? ((s - 1) % 6) + 1 : 0;
    const std::string sprite = s < 7 ? "xingxing" : "yueliang";
    for (int32_t k = 0; k < container->ChildCount(); ++k) {
        eng::GameObject* child = container->GetChild(k);
        child->SetActive(k < n);
        if (k >= n) continue;
        if (auto* picture = child->GetComponent<eng::ui::Sprite>()) picture->SetSpriteName(sprite);
    }
    if (auto* grid = container->GetComponent<eng::ui::Grid>()) grid->Reposition();
}

// Accepts only a FighterItemVO; another type leaves the cell unchanged.
void HeroItem::Fill(const std::any& value) {
    if (const auto* vo = std::any_cast<FighterItemVO>(&value)) setValue(*vo);
}

void HeroItem::setValue(const FighterItemVO& vo) {
    SetStar(vo.starLevel);
    if (eng::GameObject* headObject = gameObject()->FindChild("head"))
        if (auto* picture = headObject->GetComponent<eng::ui::Sprite>())
            picture->SetSpriteName(TableRead::TextOr(XmlManager::GetRow(XmlType::heroBaseTemplate, vo.templateId, true), "headImg"));
    cells::SetSprite(job, DevozazTools::GetCountrySpriteName(vo.country));
}

// Passes the count on as it is, without the rounds of six that HeroIcon uses.
void HeroItem::SetStar(int32_t value) {
    if (eng::GameObject* stars = gameObject()->FindChild("star")) DevozazToolsUi::setChildShow(stars, value);
}

} // namespace Devozaz
