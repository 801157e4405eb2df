/*
 * Shows a single item in a popup made of the bag's own detail panels. ShowItem stores the item and
 * opens the window; Init then closes whichever panel was up and opens the one that LookOf picks
 * for the item. Build wires the panels into the window once, and RegisterTemplate makes that
 * builder known under the window's name.
 */
#include "src/items/ItemTipsPanel.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "src/app/AudioManager.h"
#include "src/data/ItemData.h"
#include "src/items/GameUIBagPanels.h"
#include "src/items/WindowParts.h"

namespace Devozaz {

void ItemTipsPanel::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void ItemTipsPanel::Start() { ButtonClose(); }

void ItemTipsPanel::ShowItem(std::shared_ptr<ItemData> item) {
    ItemTipsPanel* w = instance();
    if (!w) {
        eng::Log::Warning("no item tip window to open");
        return;
    }
    // The item has to be stored before ButtonOpen, which returns at once when there is none.
    w->itemData = std::move(item);
    w->ButtonOpen();
}

void ItemTipsPanel::ButtonOpen() {
    if (!itemData) return;
    RootShow(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    Init();
}

void ItemTipsPanel::ButtonClose() { RootShow(false); }

void ItemTipsPanel::CloseScreen() { ClosePanels(*this); }

void ItemTipsPanel::Init() {
    // The panels share one place in the window, so the previous item's panel is closed before the
    // next opens.
    CloseScreen();
    if (itemData) OpenLook(*this, LookOf(*itemData), itemData);
}

void ItemTipsPanel::Build(eng::GameObject& root) {
    eng::ui::Node r = itemui::PopupRoot(root, 70);
    auto* w = r.Add<ItemTipsPanel>();
    r.Child("Back").Pos(0, 20).Sprite("popup_back").Size(380, 600).Touchable();
    eng::ui::Node close = r.Child("ButtonClose");
    close.Pos(160, 285).Sprite("btn").Size(56, 56).Depth(90).Button(eng::ui::Callback(w, &ItemTipsPanel::ButtonClose));
    close.Child("Label").Label("X", 20).Outline().Depth(91);
    const BagPanels panels = BuildBagPanels(r, {0, 0});
    w->rootEquip = panels.equip;
    w->rootPart = panels.part;
    w->rootItem = panels.item;
    w->rootMaterial = panels.material;
    // The bag's source list comes with the shared panels but has no field here, so it is switched
    // off.
    if (panels.from) panels.from->gameObject()->SetActive(false);
    r.Active(true);
}

void ItemTipsPanel::RegisterTemplate() {
    // The check lets this be called repeatedly with a single registration.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &ItemTipsPanel::Build);
}

} // namespace Devozaz
