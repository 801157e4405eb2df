#pragma once
// GameUIEveryEvent: the daily liveness window. The day's liveness quests in three tabs with a
// go button each, the points they gave (the finished ones' liveness rewards), the bar and its
// reward boxes at the table's thresholds, each claimed once a day from the server (13210, reply
// 23201); the day tick makes every box claimable again.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class One_Item;
class QuestionData;
class UIMutiWrapContent;

class GameUIEveryEvent : public UIBase<GameUIEveryEvent> {
public:
    static constexpr std::string_view TemplateName = "EveryEventPanel";
    static constexpr int16_t CM_ACTIVE_GET = 13210;
    static constexpr int16_t SM_ACTIVE_GET = 23201;
    // The bar is divided in sixths: the box of row k sits at k/6.
    static constexpr float BarParts = 6.0f;

    int32_t currentActionValue = 0;
    std::vector<std::shared_ptr<QuestionData>> doingList;
    std::vector<eng::Ref<eng::GameObject>> list;
    std::vector<eng::Ref<eng::ui::Toggle>> toggleList;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> grid;
    eng::Ref<UIMutiWrapContent> wrapContent;
    eng::Ref<eng::ui::Label> activeLabel;
    eng::Ref<eng::ui::Sprite> activeSprite;
    std::vector<eng::Ref<eng::GameObject>> activeList;
    eng::Ref<One_Item> tmpItem;

    // The points: the liveness rewards of the finished liveness quests.
    static int32_t ActiveValue();

    void ButtonOpen() override;
    // Rebuilds tabs, boxes and points without opening.
    void Init();
    void ButtonClose() override;
    void ButtonExit();
    void ClearData() override;
    void ButtonToggle0(bool value);
    void ButtonToggle1(bool value);
    void ButtonToggle2(bool value);
    void ButtonGo(int32_t questionID);
    // A box's claim control; box is the box object (named by its index).
    void ButtonGet(eng::GameObject* box);
    void Net23201_CallBack(const eng::Objs& objs);
    // The day tick: every box can be claimed again; the quests are asked for again.
    void TimeCheck(const eng::Objs& obj);
    void RefreshList(int32_t type);
    void RefreshActiveValue();
    void RefreshGetList();
    void OnWrapUpdated(eng::GameObject* cell, int32_t wrapIndex, int32_t realIndex);
    void InitToggle();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Tab(int32_t type, bool value);
};

} // namespace Devozaz
