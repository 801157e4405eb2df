#pragma once
// MessageJumpPanel: the overlay window "MessageJump", open in every game state, that shows the
// floating one-line texts (window event HeadInfo), the rise or fall of the line-up's fight power,
// and the award popup: a queue of reward bundles shown one at a time. Closing an award flies its
// cells to the main screen's bag button and stores the reward when its caller asked for it.
// The close flow runs on the root object, so an award whose close has begun is stored even when
// the window hides meanwhile (as while a scene loads).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace eng::ui {
class FloatingText;
}

namespace Devozaz {

class RewardData;
class One_Item;

class MessageJumpPanel : public UIBase<MessageJumpPanel> {
public:
    static constexpr const char* TemplateName = "MessageJump";
    static constexpr float SHOWDELAY = 0.5f;
    static constexpr float FLYTIME = 0.8f;
    static constexpr int32_t FixedCells = 5;

    eng::Ref<eng::ui::FloatingText> headInfo;
    bool isShowHead = false;
    std::vector<std::string> infoList;
    eng::Ref<eng::GameObject> powerChange;
    eng::Ref<eng::ui::Label> powerValue;
    float OpenTime = 0;
    // The award queue, the award on screen first; isAdd holds each award's store flag beside it.
    // Both outlive the window's hiding (the window lives for the whole run).
    static inline std::vector<std::shared_ptr<RewardData>> awardList;
    static inline std::vector<bool> isAdd;
    eng::Ref<eng::GameObject> awardBox;
    std::array<eng::Ref<One_Item>, FixedCells> items;

    // Queues rd; with add the popup stores it into the player's data when it closes. With no
    // window (a client without the overlay) the award is stored at once.
    static void ShowAward(const std::shared_ptr<RewardData>& rd, bool add);
    // Closes the award on screen, at least SHOWDELAY seconds of real time after it opened, once.
    static void CloseAward();
    // Shows the change of the line-up's power since the previous call.
    static void ShowPowerChange();

    void ButtonOpen() override;
    void ButtonClose() override;
    // Destroys the copies of the scrolling list but its template.
    void ClearData() override;

    void HeadInfo(const eng::Objs& objs);
    // The award in front is on screen (its box active).
    bool AwardOpen() const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void NextHead();
    void OpenAward();
    // Fills a resource strip: one active child per type of res that it holds.
    static void SetRes(const RewardData& rd, eng::GameObject* strip);
    eng::GameObject* Box(const char* path) const;
    static eng::Routine CloseAwardFlow(eng::Ref<MessageJumpPanel> panel);
    static eng::Routine PowerChangeValue(eng::Ref<eng::ui::Label> label, int32_t oldPower, int32_t newPower);
    // The front award's close: store it, refresh the figures and open the next one.
    void FinishFront();
    eng::RoutineHandle countRoutine;
};

} // namespace Devozaz
