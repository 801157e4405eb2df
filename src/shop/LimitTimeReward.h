#pragma once
// LimitTimeReward: the limited-time events window "LimitTimeReward": every operating-event entry
// of the limited-time panel, grouped by event with one tab button each. The selected event shows
// its banner, heading, remaining time, prize strip and a claim list, discount packs, exchanges or
// a ranking. Claims go out as 29003 with a count, so that packs and exchanges can be taken several
// times at once through the multi-claim box; the window takes the cost off when the answer comes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/shop/EventWindowParts.h"

namespace eng {
class Texture2D;
}

namespace Devozaz {

class One_Item;
class One_OaMutibuyBox;
class SomeDayFour;

class LimitTimeReward : public UIBase<LimitTimeReward> {
public:
    static constexpr const char* TemplateName = "LimitTimeReward";
    static constexpr const char* BACK2 = "Icon_b37";
    static constexpr const char* FuncBtnTemplate = "LimitTimeFuncBtn";
    static constexpr int32_t Banners = 10;
    // Cell objects of each recycling list.
    static constexpr int32_t ListCells = 6;

    eng::Ref<eng::ui::Texture> back2, img;
    std::map<std::string, std::shared_ptr<eng::Texture2D>> imgDic;
    eng::Ref<eng::ui::WrapContent> wrapContent1, wrapContent2, wrapContent3;
    OaEntries curData;
    eng::Ref<eng::ui::ScrollView> mScrollView;
    eng::Ref<eng::GameObject> funcBtnGrid;
    eng::Ref<eng::GameObject> funcGridOne, funcGridTwo, funcGridThree;
    std::vector<eng::Ref<eng::GameObject>> oneItemList, twoItemList, threeItemList;
    eng::Ref<SomeDayFour> someDayFour;
    eng::Ref<eng::ui::Label> tittleLabel;
    eng::Ref<One_OaMutibuyBox> mutiBuyBox;
    std::vector<eng::Ref<eng::GameObject>> btnList;
    int32_t nowFuncId = 0;
    OaGroups mOaDataDic;
    eng::Ref<eng::ui::Label> timeLabel;
    int32_t imgCount = 0;
    eng::Ref<eng::GameObject> tittleObj, tittleGrid;
    std::vector<eng::Ref<One_Item>> tittleList;
    eng::Ref<eng::ui::Label> tittleGold;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override;

    void Refresh();
    void InitOaDataDic();
    void InitFuncBtn();
    void ClickFuncBtn(eng::GameObject* button);
    void SelectFuncPanel(bool rePos);
    void RefreshPanelOne();
    void RefreshPanelTwo();
    void RefreshPanelThree();
    void OnWrapContent1Update(eng::GameObject* cell, int32_t wrapIndex, int32_t realIndex);
    void OnWrapContent2Update(eng::GameObject* cell, int32_t wrapIndex, int32_t realIndex);
    void OnWrapContent3Update(eng::GameObject* cell, int32_t wrapIndex, int32_t realIndex);
    void GetTime();
    void InitTittleInfo(const OAData& first);
    void ClickGetReward(std::shared_ptr<OAData> entry);
    void SendGetReward(const std::shared_ptr<OAData>& entry, int32_t count);
    void GetRewardBack(const eng::Objs& objs);
    void GetRewardRefused(const eng::Objs& objs);
    void DeletItem(const OAData& entry, int32_t count);
    void SendRank();
    void SendRankBack(const eng::Objs& objs);
    void SendRed();
    void SendRedBack(const eng::Objs& objs);
    void SetRed();
    void SetBack2();
    void SetImgBack(const std::string& name);

    // The list order: entries waiting for their claim first, then by state, then by arrival.
    static bool Msort(const OAData& a, const OAData& b);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void RefreshPanel(const eng::Ref<eng::GameObject>& grid, std::vector<eng::Ref<eng::GameObject>>& cells,
                      const eng::Ref<eng::ui::WrapContent>& wrap, const char* cellTemplate);
    std::shared_ptr<OAData> EntryAt(int32_t realIndex) const;
};

} // namespace Devozaz
