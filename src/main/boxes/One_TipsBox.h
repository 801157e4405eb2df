#pragma once
// One_TipsBox: describes one item: its cell, name (with the strengthening level of equipment),
// description, the power and attribute sections of equipment, rune attributes, a price row and an
// optional action button. It answers true for the action button and false for exit.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ItemData;
class One_Item;

class One_TipsBox : public eng::Component {
public:
    using CallBack = std::function<void(bool value)>;

    std::shared_ptr<ItemData> item;
    ResType resType = ResType::None;
    int32_t resValue = 0;
    bool isShowButton = false;
    CallBack callBack;
    eng::Ref<eng::ui::Panel> panel;
    eng::Ref<eng::ui::Panel> downPanel;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::ui::Table> table;
    eng::Ref<One_Item> oneItem;
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::ui::Sprite> fightSprite;
    eng::Ref<eng::ui::Label> fightNum;
    eng::Ref<eng::GameObject> rootBase;
    eng::Ref<eng::ui::Label> baseAttr;
    eng::Ref<eng::GameObject> rootAdd;
    eng::Ref<eng::ui::Label> addAttr;
    eng::Ref<eng::GameObject> rootRunes;
    eng::Ref<eng::ui::Label> addRunesAttr;
    eng::Ref<eng::GameObject> rootSell;
    eng::Ref<eng::ui::Sprite> sellSprite;
    eng::Ref<eng::ui::Label> sell;
    eng::Ref<eng::GameObject> rootNotSell;
    eng::Ref<eng::ui::Label> about;
    eng::Ref<eng::GameObject> rootButton;
    eng::Ref<eng::ui::Label> buttonLabel;

    void Show(std::shared_ptr<ItemData> item, ResType resType, int32_t resValue, bool isShowButton, CallBack callBack);
    void Refresh();
    void ButtonChoose() { Answer(true); }
    void ButtonExit() { Answer(false); }

    static constexpr int32_t TextBuy = -40260;
    static constexpr int32_t TextCompose = -40262;
    static constexpr int32_t TextWish = -40415;

    static One_TipsBox* Build(eng::ui::Node parent);

protected:
    void OnEnable() override;

private:
    void Answer(bool value);
    void RefreshEquip();
    void RefreshOther();
    void Reposition();
};

} // namespace Devozaz
