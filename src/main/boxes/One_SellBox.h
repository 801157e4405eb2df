#pragma once
// The slider boxes over a bag stack: One_SellBox sells the chosen count itself and answers after
// the server's reply (a refused sale leaves it open for another try); One_UseBox uses the chosen
// count with the caller's reply handler. The slider's range 0 to 1 maps onto the counts 1 to num.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class ItemData;

class One_SellBox : public eng::Component {
public:
    using CallBack = std::function<void(bool value, std::shared_ptr<ItemData> item)>;

    CallBack callBack;
    eng::Ref<eng::ui::Panel> panel;
    eng::Ref<eng::ui::Label> nameLabel, numLabel;
    eng::Ref<eng::ui::Slider> slider;
    eng::Ref<eng::ui::Label> curPrice, allPrice;
    std::shared_ptr<ItemData> item;
    float maxNum = 0;
    float radio = 0;
    int32_t realNum = 0;

    void Show(std::shared_ptr<ItemData> item, int32_t num, CallBack callBack);
    void SetValue();
    void ButtonAdd();
    void ButtonDelete();
    void ButtonYes();
    void ButtonNo();
    // The sale's reply.
    void CallBack_RefreshRes(const eng::Objs& objs);
    // The sale was refused: the box stays open and a new yes sends again.
    void SaleRefused(const eng::Objs& objs);

    static One_SellBox* Build(eng::ui::Node parent);

private:
    void Answer(bool value);
    bool waiting = false; // a sale is sent and not answered
};

class One_UseBox : public eng::Component {
public:
    eng::Handler callBack;
    eng::Ref<eng::ui::Panel> panel;
    eng::Ref<eng::ui::Label> nameLabel, numLabel;
    eng::Ref<eng::ui::Slider> slider;
    std::shared_ptr<ItemData> item;
    float maxNum = 0;
    float radio = 0;
    int32_t realNum = 0;

    void Show(std::shared_ptr<ItemData> item, int32_t num, eng::Handler callBack);
    void SetValue();
    void ButtonAdd();
    void ButtonDelete();
    void ButtonYes();
    void ButtonNo();

    static One_UseBox* Build(eng::ui::Node parent);
};

// The count a slider position picks out of 1 .. maxNum + 1.
int32_t SliderCount(float maxNum, float value);
// One slider step for a stack of num; a stack of one takes the whole range in one step.
float SliderStep(int32_t num);

} // namespace Devozaz
