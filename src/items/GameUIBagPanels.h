#pragma once
// The side panels that show one item beside a grid of items (the bag, the item tips, the worship
// picker): an equipment piece, a consumable, a material, a fragment, and the sources list of the
// bag's focused item. Each host builds its own set with BuildBagPanels and opens the panel that
// fits the item with its Init. Uses and sales go through the item manager and the bag's sell box,
// with the bag's redraw as the callback.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class ItemData;
class HeroData;
class One_Item;

// What the four item panels share: the item, the scroll and table of blocks, the item cell and
// the sell block.
class BagItemPanel : public eng::Component {
public:
    std::shared_ptr<ItemData> item;
    eng::Ref<eng::GameObject> scroll, table;
    eng::Ref<One_Item> oneItem;
    eng::Ref<eng::GameObject> rootSell, rootNotSell;
    eng::Ref<eng::ui::Label> sell, about;
    eng::Ref<eng::GameObject> rootOld, buttonOldSell;

    void Init(const std::shared_ptr<ItemData>& item);
    virtual void Refresh() = 0;
    void ButtonOpen();
    void ButtonClose();
    void ButtonSell();

protected:
    // The sell block; the extra sell buttons beside buttonOldSell follow the price too.
    void SellBlock(std::initializer_list<eng::Ref<eng::GameObject>> more = {});
    bool IsShown() const { return gameObject() && gameObject()->activeSelf(); }
    virtual void BeforeInit() {}
};

class GameUIBag_Equip : public BagItemPanel {
public:
    eng::Ref<eng::ui::Label> nameLabel, fightNum;
    eng::Ref<eng::GameObject> rootBase, rootAdd, rootRunesAdd;
    eng::Ref<eng::ui::Label> baseAttr, addAttr, addRunesAttr;
    eng::Ref<eng::GameObject> buttonEquip;
    void Refresh() override;

protected:
    void BeforeInit() override;
};

class GameUIBag_Item : public BagItemPanel {
public:
    static constexpr int32_t MaxUse = 100;
    eng::Ref<eng::ui::Label> num;
    eng::Ref<eng::GameObject> rootMap, rootNew, buttonNewSell;
    void Refresh() override;
    void ButtonGet();
    void ButtonGuaji();
};

class GameUIBag_Material : public BagItemPanel {
public:
    eng::Ref<eng::ui::Label> num;
    void Refresh() override;
    void ButtonGet();
};

class GameUIBag_Part : public BagItemPanel {
public:
    static constexpr int32_t StarRow = 2;
    static constexpr int32_t RecruitRow = 141;
    eng::Ref<eng::ui::Label> makeNum;
    eng::Ref<eng::GameObject> rootNew, buttonNewSell, rootNew2, buttonNew2Sell;
    void Refresh() override;
    void ButtonGet();

    // The hero of hero fragments and what the next step needs: the count, whether the hero is
    // owned and whether its star is at the cap (the length of the star row).
    struct HeroNeed {
        std::shared_ptr<HeroData> hero;
        int32_t need = 0;
        bool atMax = false;
    };
    static HeroNeed NeedOf(const ItemData& item);
    // Fragments needed to combine an equipment fragment: the first number of its argument.
    static int32_t PieceNeed(const ItemData& item);
};

class GameUIBag_From : public eng::Component {
public:
    eng::Ref<eng::GameObject> scroll, table;
    void ButtonOpen();
    void ButtonClose();
};

// A host's set of panels, built under parent at a position.
struct BagPanels {
    eng::Ref<GameUIBag_Equip> equip;
    eng::Ref<GameUIBag_Part> part;
    eng::Ref<GameUIBag_Item> item;
    eng::Ref<GameUIBag_Material> material;
    eng::Ref<GameUIBag_From> from;
};
BagPanels BuildBagPanels(eng::ui::Node parent, eng::Vec2 at = {});

// The panel that shows an item, as its hosts number them: 1 equipment, 2 fragment, 3 consumable,
// 4 material; 0 for none.
int32_t LookOf(const ItemData& item);

// A host's panels (its rootEquip, rootPart, rootItem and rootMaterial) all closed.
template <class Host>
void ClosePanels(Host& host) {
    if (host.rootEquip) host.rootEquip->ButtonClose();
    if (host.rootPart) host.rootPart->ButtonClose();
    if (host.rootItem) host.rootItem->ButtonClose();
    if (host.rootMaterial) host.rootMaterial->ButtonClose();
}

// The host's panel of a look opened on item; nothing for another look.
template <class Host>
void OpenLook(Host& host, int32_t look, const std::shared_ptr<ItemData>& item) {
    switch (look) {
    case 1: if (host.rootEquip) host.rootEquip->Init(item); break;
    case 2: if (host.rootPart) host.rootPart->Init(item); break;
    case 3: if (host.rootItem) host.rootItem->Init(item); break;
    case 4: if (host.rootMaterial) host.rootMaterial->Init(item); break;
    default: break;
    }
}

// The panels' side shown, sliding in when it was hidden.
void SlideIn(const eng::Ref<eng::GameObject>& side);

} // namespace Devozaz
