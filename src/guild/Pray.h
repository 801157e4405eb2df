#pragma once
// Pray: the guild hall's prayer panel at the effigy, three prayers side by side (one in gold, two
// in diamonds) with their prices and the rewards they may give; a member prays once a day. The
// request and its reply are the hall's (RootMeetMain::OnPrapGet), so that the reply reaches the
// hall's prayer red point after the panel has closed. PrayDragItem is the reward cell that the
// guild tasks show too.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "src/app/DevozazToolsTypes.h"
#include "src/app/GridItem.h"

namespace eng::ui {
class Button;
class Label;
class Sprite;
} // namespace eng::ui

namespace Devozaz {

class One_Item;
class RewardData;

struct PrayItemVO {
    MeetIni::PrayType prayType = MeetIni::PrayType::Gold;
    int32_t type = 0;
    int32_t value = 0; // the price
    int32_t dragBagId = 0;
    std::vector<DragItemVO> dragList;
};

class PrayDragItem : public GridItem {
public:
    eng::Ref<One_Item> oneItem;
    // A DragItemVO: an item or an amount of a resource.
    void Fill(const std::any& obj) override;
};

class PrayItem : public GridItem {
public:
    eng::Ref<eng::ui::Sprite> Icon, MoneyIcon;
    eng::Ref<eng::ui::Label> MoneyLabel;
    eng::Ref<eng::GameObject> grid, prayDragItem, btn;
    eng::Ref<eng::GameObject> Effect_ui_gonghui03, Effect_ui_gonghui04, Effect_ui_gonghui05;
    PrayItemVO _data;

    // A PrayItemVO.
    void Fill(const std::any& obj) override;
    void OnClickHandle();
    // The prayer went through: the row's effect, then the reward display.
    void CallBack_playEffect(std::shared_ptr<RewardData> reward);
};

class Pray : public eng::Component {
public:
    // constantTemplate row of the prayers: triples of type, price and drop bag.
    static constexpr int32_t ConfigRow = 101;

    eng::Ref<eng::GameObject> prayItem, Grid;
    // The parsed prayers; none until first opened, then kept for the run.
    std::unique_ptr<std::vector<PrayItemVO>> _prayList;

    void Open();
    void UpdateView();
    void OnCloseHandle();
    // The prayers of row 101's numbers: every whole triple, in order.
    static std::vector<PrayItemVO> Parse(std::string_view value);
};

} // namespace Devozaz
