#pragma once
// SevenPanel: the seven-day event window "SevenPanel". Each of the seven days offers quests in
// tabs (the quest engine's own entries, claimed through it), a discounted offer bought a limited
// number of times and a free gift. The event's state (current day, counts left, end) comes with
// the world's entry and is then kept by the client: purchases and gifts lower the counts, and
// the server day's tick advances the day. The window shows one day at a time, marks every day up
// to the current one that has something to take, and lights the main screen's event dot.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class SevenPanel : public UIBase<SevenPanel> {
public:
    static constexpr const char* TemplateName = "SevenPanel";
    static constexpr const char* BACK = "Icon_b33";
    static constexpr const char* QuestRowTemplate = "SevenQuestRow";
    static constexpr int16_t CM_SEVEN_INFO = 16020;
    static constexpr int16_t SM_SEVEN_INFO = 26020;
    static constexpr int16_t CM_SEVEN_BUY_SHOP = 16021;
    static constexpr int32_t Days = 7;

    // ---- the event's state: 0 not running, 1 to 7 its day, 8 past the last day
    static inline int32_t nowDay = 1;
    static inline int32_t focusDay = 1;
    static inline std::vector<int32_t> canBuyNum;     // per day (index day - 1): purchases left
    static inline std::vector<int32_t> canReceiveNum; // per day: gift claims left
    static inline int64_t saveTime = 0;               // end of the event, epoch milliseconds
    // The day dots as RefreshRed last decided them, day 1 first.
    static inline std::array<bool, Days> dayRed{};

    std::string nowAB = "A";
    eng::Ref<eng::ui::Texture> back;
    eng::Ref<eng::GameObject> focus;
    std::vector<eng::Ref<eng::GameObject>> grids;       // a quest list per quest tab
    std::vector<eng::Ref<eng::GameObject>> openToggles; // a tab button per quest tab
    eng::Ref<eng::GameObject> B, D;
    std::array<eng::Ref<eng::ui::Sprite>, Days> dayIcons{};
    std::array<eng::Ref<eng::ui::Label>, Days> dayNames{};

    static void GetSevenInfo();
    static void InfoRefresh(const eng::Objs& objs);
    // Whether the window is shown.
    static bool IsShow();
    // Redraws the shown window for the focused day (the dots whatever it shows).
    static void Refresh();
    static void RefreshRed();

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    void RefreshTexture();
    void InitDayInfo();
    void ShowQuestInfo();
    void ShowRewardShopInfo();
    void ShowFreeInfo();
    void ChooseDay(eng::GameObject* dayButton);
    void ChooseAB(eng::GameObject* tab);
    void FinishQuest(eng::GameObject* tf);
    void Buy();
    void BuyResult(const eng::Objs& objs);
    void FreeBuy();
    void FreeBuyResult(const eng::Objs& objs);
    void RefreshOneDay(const eng::Objs& objs);
    void BuyRefused(const eng::Objs& objs);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Draw();
    void DrawDots();
    void MoveFocus();
    void SendBuy(uint8_t kind, void (SevenPanel::*result)(const eng::Objs&));
    eng::GameObject* Find(const std::string& path) const;
    bool opening = false;
};

} // namespace Devozaz
