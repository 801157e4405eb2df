#pragma once
// SomeDayPanel: the multi-day events window "SomeDayPanel": the operating events of the
// multi-day panel, spread by the server over days 1 to 7. A row of day buttons, a row of event
// buttons for the chosen day and the chosen event's content in the tab cells; entries of days
// after the current one are looked at, never claimed.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/shop/EventWindowParts.h"

namespace Devozaz {

class SomeDayFour;

class SomeDayPanel : public UIBase<SomeDayPanel> {
public:
    static constexpr const char* TemplateName = "SomeDayPanel";
    static constexpr const char* BACK = "Icon_b33";
    static constexpr const char* BACK2 = "Icon_b37";
    static constexpr const char* DayBtnTemplate = "SomeDayDayBtn";
    static constexpr const char* FuncBtnTemplate = "SomeDayFuncBtn";
    static constexpr int32_t Days = 7;

    eng::Ref<eng::ui::Texture> back, back2;
    eng::Ref<eng::ui::ScrollView> mScrollView, btnScroll;
    eng::Ref<eng::ui::Label> timeLabel;
    eng::Ref<eng::GameObject> focus;
    eng::Ref<eng::GameObject> dayGrid, funcBtnGrid;
    eng::Ref<eng::GameObject> funcGridOne, funcGridTwo, funcGridThree;
    std::vector<eng::Ref<eng::GameObject>> oneItemList, twoItemList, threeItemList;
    eng::Ref<SomeDayFour> someDayFour;
    int32_t clickDay = 0;
    int32_t lastShowDay = 1;
    std::vector<eng::Ref<eng::GameObject>> btnList;
    int32_t nowFuncId = 0;
    std::map<int32_t, OaGroups> mOaDataDic; // day to its events

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override;

    void ClickDayBtn(eng::GameObject* button);
    void ClickFuncBtn(eng::GameObject* button);
    void ClickGetReward(int32_t index, int32_t subIndex);
    void Refresh();

    void InitOaDataDic();
    void InitDayBtn();
    void InitFuncBtn();
    void SelectFuncPanel();
    void RefreshPanelOne();
    void RefreshPanelTwo();
    void RefreshPanelThree();
    void GetTime();
    void SetBack();
    void SetBack2();
    void SetRed();
    void SendRed();
    void SendRedBack(const eng::Objs& objs);
    void SendRank();
    void SendRankBack(const eng::Objs& objs);
    void GetRewardBack(const eng::Objs& objs);
    void GetRewardRefused(const eng::Objs& objs);
    void DeletItem(const OAData& entry);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    // The days, the events of the chosen day and its content, from the entries as they are now.
    void Draw();
    const OaEntries* Chosen() const;
    eng::GameObject* DayButton(int32_t day) const;
    std::vector<eng::Ref<eng::GameObject>> dayBtns; // day k at k - 1
};

} // namespace Devozaz
