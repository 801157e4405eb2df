#pragma once
// GameUIEquipSmall ("EquipSmallPanel"): the popup over the hero screen for a piece a hero wears:
// its name with the strengthen level, its power and four blocks of attributes (base, washed,
// runes, star), and four actions: strengthen and star-up open the workshop for this hero and part,
// change opens the change list, take off asks the server (11003 with byte 0, answered by 30001).
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class HeroData;
class ItemData;
class One_Item;

class GameUIEquipSmall : public UIBase<GameUIEquipSmall> {
public:
    static constexpr const char* TemplateName = "EquipSmallPanel";
    static constexpr int16_t CM_USE_EQUIPMENT = 11003; // [i32 hero][i32 piece][u8 0 take off, 1 put on]
    static constexpr int16_t SM_ACK = 30001;

    // Opens the popup for a piece hd wears.
    static void ButtonOpen(const std::shared_ptr<HeroData>& hd, const std::shared_ptr<ItemData>& item);

    eng::Ref<One_Item> oneItem;
    eng::Ref<eng::ui::Label> nameLabel, fight;
    eng::Ref<eng::GameObject> baseRoot, washRoot, runeRoot, starUpRoot;
    eng::Ref<eng::ui::Label> baseLabel, washLabel, runeLabel, starUpLabel;
    std::shared_ptr<ItemData> item;
    std::shared_ptr<HeroData> hd;
    eng::Ref<eng::GameObject> starUpBtn;

    // Shows the popup with the stored hero and piece.
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    void Refresh();
    void ButtonStrength();
    void ButtonStarUp();
    void ButtonChange();
    void ButtonDrop();
    void Net30001_CallBack(const eng::Objs& objs);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Devozaz
