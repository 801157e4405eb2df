#pragma once
// StarStone ("StarStonePanel"): the full-screen star-stone window. Left tabs switch between the
// chosen hero's constellation (inlay) and the synthesis panel; beside them the heroes; on the
// right the bag's gems filtered by kind. A gem tapped on the inlay tab goes into the first free
// slot that takes its kind, a tapped filled slot gives its gem back; both are asked of the server
// (11100) and applied when its confirmation arrives. The window also sends the synthesis (11101)
// and reloads the bag's gems (11000).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/GridItem.h"
#include "src/app/StaticWindow.h"
#include "src/items/StarStoneManager.h"

namespace Devozaz {

class HeroData;
class HeroIcon;
class ItemData;
class ScrollAutoHide;
class StarMake;
class StarView;

// One gem cell of the list.
class StarItemView : public GridItem {
public:
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::ui::Label> namelabel, attrLabel, numLabel;
    eng::Ref<eng::GameObject> select;
    std::shared_ptr<ItemData> data;

    void Fill(const std::any& value) override;
    bool IsSelect() const;
    void SetSelect(bool on);
    void onClickHandle();
};

class StarStone : public StaticWindow<StarStone> {
public:
    static constexpr const char* TemplateName = "StarStonePanel";
    static constexpr const char* CellTemplate = "StarItemView";
    static constexpr const char* HeroTemplate = "StarStoneHero";
    static constexpr const char* BACK = "Icon_b6";
    static constexpr int16_t CM_ITEM_LIST = 11000;
    static constexpr int16_t SM_ITEM_LIST = 21000;
    // Kept for the slot views' request, the same message as CM_PROTOCOL_STAR.
    static constexpr int16_t CM_STAR_STONE = StarStoneIni::CM_PROTOCOL_STAR;
    static constexpr int16_t SM_ITEM_INFO = StarStoneIni::SM_ITEM_INFO;
    static constexpr int32_t LevelRefusedText = -10036;
    static constexpr int32_t HelpTitleText = -40689;
    static constexpr int32_t HelpText = -40127;

    std::shared_ptr<HeroData> nowHeroData;
    StarStoneIni::StoneType stoneType = StarStoneIni::ALL;
    std::vector<std::shared_ptr<ItemData>> currentStarStoneList;
    std::vector<eng::Ref<eng::GameObject>> list;
    std::vector<eng::Ref<HeroIcon>> tHeroList;
    std::vector<eng::Ref<eng::ui::Toggle>> leftCheckList, rightCheckList;
    std::shared_ptr<ItemData> tempItem;
    int32_t _starIndex = 0;
    bool _mosaic = false;
    // The synthesis: chosen templates, those of the pending 11101, and its panel's handler.
    std::vector<int32_t> itemlist;
    std::vector<int32_t> tempIds;
    std::function<void(std::shared_ptr<ItemData>)> _callBack_startMake;

    eng::Ref<eng::ui::Label> starMoneyLabel;
    eng::Ref<HeroIcon> MyHero;
    eng::Ref<eng::GameObject> heroGrid, heroIcon, starItem, stoneGrid;
    eng::Ref<eng::ui::ScrollView> stoneScrollView;
    eng::Ref<ScrollAutoHide> autoHide;
    eng::Ref<eng::ui::Texture> back, back2;
    eng::Ref<StarMake> starMake;
    eng::Ref<StarView> starView;
    // The tips of the synthesis results.
    eng::Ref<eng::GameObject> MaskContainer, tip0, tip1, tipsbtn0, tipsbtn1;

    static void ButtonOpen();
    void ButtonClose();
    void ClearData();
    static void SelectHero(const std::shared_ptr<HeroData>& focusHero);
    void OnTabsChange();
    void OnRightTab();
    void onHelpClick();
    void UpdateView();
    void updateRightList();
    void UpdateStarLabel();
    void UpdateHeroList();
    void SelectStone(const std::shared_ptr<ItemData>& itemData, bool isSelect);
    // Inlays gem into slot starIndex of the shown hero's constellation (mosaic) or takes the
    // slot's gem out.
    static void SendStar(const std::shared_ptr<HeroData>& hero, int32_t starIndex, bool mosaic, const std::shared_ptr<ItemData>& gem);
    void Net21001_ADD_CallBack(const eng::Objs& objs);
    void Net21001_Refused(const eng::Objs& objs);
    static void GetBagInfo();
    static void RefrehsBagInfo(const eng::Objs& objs);
    int32_t GetLeftFocusToggle() const;
    int32_t GetRightFocusToggle() const;

    void SelectMake(int32_t rid);
    void UnSelectMake(int32_t id);
    void ClearSelectList();
    bool IsSelected(int32_t id) const;
    void updateMakeStoneItems();
    void StartMake(const std::vector<int32_t>& ids, std::function<void(std::shared_ptr<ItemData>)> callBack);
    void Net21101_CallBack(const eng::Objs& objs);
    void ShowTips(const std::shared_ptr<ItemData>& itemdata, const std::string& name, bool isQuestion);
    void HideTips();
    void onMaskHandle() { HideTips(); }

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void SetTab(std::vector<eng::Ref<eng::ui::Toggle>>& tabs, int32_t index);
};

} // namespace Devozaz
