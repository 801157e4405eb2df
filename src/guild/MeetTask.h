#pragma once
// MeetTask: the guild hall's task panel. Without a taken task it offers three cards chosen by the
// server, redrawn free a number of times a day and then for diamonds; with one it shows the
// task's progress, rewards and, for some tasks, the countdown of an extra reward. The requests
// and replies are the hall's (RootMeetMain), which stays open while the panel comes and goes.
#include <any>
#include <cstdint>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/GridItem.h"

namespace eng::ui {
class Label;
class Sprite;
} // namespace eng::ui

namespace Devozaz {

class One_Item;
class ItemData;

struct TaskItemVO {
    int32_t taskId = 0;
};

class MeetTaskItem : public GridItem {
public:
    eng::Ref<eng::GameObject> prayDragItem, grid, bgClick, Effect_ui_gonghui01, Effect_ui_gonghui02;
    eng::Ref<eng::ui::Label> DescLabel, TitleLabel;
    int32_t taskId = 0;
    bool _isHigh = false;

    bool isHigh() const { return _isHigh; }
    // A TaskItemVO.
    void Fill(const std::any& obj) override;
    // The card's click: the task is taken.
    void OnClick();
};

class TaskDetailItem : public eng::Component {
public:
    eng::Ref<eng::ui::Label> needLabel;
    eng::Ref<One_Item> oneItem;
    void Fill(std::shared_ptr<ItemData> item);
};

class MeetTask : public eng::Component {
public:
    // constantTemplate rows: the redraw prices; the tasks a member may commit a day.
    static constexpr int32_t PriceRow = 105;
    static constexpr int32_t DailyRow = 106;

    eng::Ref<eng::GameObject> taskThree, threeGrid, meetTaskItem, money, freeLabel, BgCollider, prayDragItem;
    eng::Ref<eng::ui::Label> countLabel, moneyLabel;
    eng::Ref<eng::GameObject> taskDetail, detailGrid, need, time, btn, special, freeBtn;
    eng::Ref<eng::ui::Label> descLabel, timeLabel, nameLabel, curLabel, btnlabel;
    eng::Ref<eng::ui::Sprite> detailBg;
    eng::Ref<TaskDetailItem> taskDetailItem;
    int32_t _curTicketr = 0;

    // Shows the panel and asks for the task state (14030).
    void Open();
    void Show();
    void FinishTask();
    void OnCloseHandle();
    void UpdateMoneyLabel();
    void ShowDetail();
    void StartTime(int32_t sub);
    void StopThreeAnim();
    // The one-second tick of the extra-reward countdown.
    void OnSecond(const eng::Objs& objs);

    // The taken task is finished and not yet committed: its quest is in state 1.
    static bool passGet();

protected:
    void OnDisable() override;

private:
    static eng::Routine OpenDetail(eng::Ref<eng::GameObject> detail);
    void StopTime();
};

} // namespace Devozaz
