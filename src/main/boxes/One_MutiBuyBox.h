#pragma once
// The counters with -1, +1, -10 and +10 and a typed count: One_MutiBuyBox buys up to a limit (99
// with none) of one item priced in a resource or an item, and answers (bought?, count);
// One_OaMutibuyBox claims an operating event's reward several times at once and belongs to its
// event window, never to the host.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ItemData;
class One_Item;
struct OAData;

class One_MutiBuyBox : public eng::Component {
public:
    using CallBack = std::function<void(bool value, int32_t buyCount)>;

    CallBack callBack;
    eng::Ref<eng::ui::InputField> numInput;
    eng::Ref<eng::ui::Button> subOneButton, addOneButton, subTenButton, addTenButton;
    eng::Ref<eng::ui::Button> buyButton, closeButton;
    eng::Ref<eng::ui::Label> curNum;
    eng::Ref<eng::ui::Label> allPrice;
    eng::Ref<eng::ui::Label> canBuyCount;
    eng::Ref<eng::ui::Label> hasCount;
    eng::Ref<One_Item> itemShow;
    std::shared_ptr<ItemData> item;
    int32_t maxNum = 0;
    int32_t inputNum = 0;
    int32_t price = 0;
    eng::Ref<eng::ui::Sprite> iconSprite;

    void Show(std::shared_ptr<ItemData> item, int32_t limitNum, ResType resType, int32_t price, CallBack callBack);
    void Show(std::shared_ptr<ItemData> item, int32_t limitNum, std::shared_ptr<ItemData> cost, int32_t price,
              CallBack callBack);
    void SetNum();
    void OnSubOne() { Step(-1); }
    void OnAddOne() { Step(1); }
    void OnSubTen() { Step(-10); }
    void OnAddTen() { Step(10); }
    void OnSubmitNum();
    void OnBuyBtn();
    void OnCloseBtn();

    static One_MutiBuyBox* Build(eng::ui::Node parent);

protected:
    void Start() override;

private:
    void Step(int32_t by);
    void Fill(const std::shared_ptr<ItemData>& item, int32_t limitNum, const std::string& icon, int32_t price, CallBack cb);
    void Answer(bool value);
};

class One_OaMutibuyBox : public eng::Component {
public:
    using CallBack = std::function<void(std::shared_ptr<OAData> oaData, int32_t num)>;

    CallBack callBack;
    std::shared_ptr<OAData> oaData;
    eng::Ref<eng::ui::InputField> numInput;
    eng::Ref<eng::ui::Button> subOneButton, addOneButton, subTenButton, addTenButton;
    eng::Ref<eng::ui::Button> buyButton, closeButton;
    eng::Ref<eng::ui::Label> canBuyCount;
    int32_t maxNum = 0;
    int32_t inputNum = 0;

    void Show(std::shared_ptr<OAData> tData, CallBack callBack);
    void SetNum();
    void OnSubOne() { Step(-1); }
    void OnAddOne() { Step(1); }
    void OnSubTen() { Step(-10); }
    void OnAddTen() { Step(10); }
    void OnSubmitNum();
    void OnBuyBtn();
    void OnCloseBtn();

    // The box under its event window (hidden).
    static One_OaMutibuyBox* Build(eng::ui::Node parent);

protected:
    void Start() override;

private:
    void Step(int32_t by);
};

// The whole number typed in a count input; anything else counts as 0.
int32_t TypedCount(const std::string& text);

} // namespace Devozaz
