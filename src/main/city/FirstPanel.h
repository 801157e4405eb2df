#pragma once
// FirstPanel: the window "FirstPanel" of the first recharge's reward (the fixed drop of constant
// row 128) over its background picture. Before the first recharge it offers the recharge page;
// after it (firstPayState 1) it claims the reward with 16001, whose 26001 hands each drop to the
// award popup and marks the reward claimed. It shows only once its picture has loaded.
#include <array>
#include <cstdint>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class One_Item;

class FirstPanel : public UIBase<FirstPanel> {
public:
    static constexpr const char* TemplateName = "FirstPanel";
    static constexpr int16_t CM_EVENT_GET = 16001;
    static constexpr int16_t SM_EVENT_REWARD = 26001;
    static constexpr const char* BACK = "Icon_b11";
    static constexpr uint8_t AwardIndex = 10;
    static constexpr int32_t Cells = 4;

    std::array<eng::Ref<One_Item>, Cells> itemList;
    eng::Ref<eng::GameObject> buttonGet;
    eng::Ref<eng::GameObject> buttonPay;

    void ButtonOpen() override;
    void Init();
    void ButtonPay();
    void ButtonGet();
    void ButtonExit();
    void ButtonClose() override;
    void ClearData() override {}
    void Net26001_CallBack(const eng::Objs& objs);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void BackReady(const std::any& obj);
};

} // namespace Devozaz
