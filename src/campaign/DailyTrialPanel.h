#pragma once
// DailyTrialPanel: the daily trials, three kinds of repeatable stages with a ladder of
// difficulties each. It shows one kind at a time in pages of eight difficulty cells, starts a run
// through the formation window (or, for a sweep, an auto-run that skips the battles while entries
// and stamina last), books a won trial and sells new sets of the day's entries.
//
// The entry points are static and act on the one window object made with the other windows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class RewardData;

class DailyTrialPanel : public StaticWindow<DailyTrialPanel> {
public:
    using Node = eng::Ref<eng::GameObject>;
    using LabelRef = eng::Ref<eng::ui::Label>;
    static constexpr const char* TemplateName = "DailyTrialPanel";
    static constexpr int16_t CM_CHAPTER_REWARD = 12011, SM_CHAPTER_REWARD = 22001;
    static constexpr int16_t CM_FIGHT_RESULT = 12003;
    static constexpr int16_t CM_VIP_PROGROM_RESET = 17001;
    static constexpr const char* FIRST_TYPE_1 = "TrialOne";
    static constexpr const char* FIRST_TYPE_2 = "TrialTwo";
    static constexpr const char* FIRST_TYPE_3 = "TrialThree";
    static constexpr int32_t PageCells = 8;

    static bool IsShow();

    int32_t levelId = 1;
    LabelRef titleLabel, payLabel, numLabel;
    Node buttonLeft, buttonRight;
    LabelRef msgLabel;
    eng::Ref<eng::ui::ScrollView> scroll;
    Node grid;
    Node page, one;
    std::vector<Node> pageList, oneList;
    std::string firstKey = FIRST_TYPE_1;
    int32_t nowLevel = 0;
    int32_t nowCost = 0;
    int32_t haveCount = 0;
    bool isAuto = false;
    std::vector<std::shared_ptr<RewardData>> audoRewardList;
    int32_t lastLv = -1;
    int32_t needPay = 0;

    // Opens on one kind (the quest go-to, an item's sources).
    static void ButtonOpen(int32_t id);
    // Opens on the kind already set (the hub, the result screen's way back).
    static void ButtonOpen();
    static void ButtonClose();
    void ClearData() {}
    void Refresh();
    void Play(const std::string& dif);
    void ClickAutoFight(const std::string& dif);
    // The result screen's continue: the same difficulty again.
    static void PlayContinue();
    void ClickSaodan() {}
    void FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void Net22001_CallBack(const eng::Objs& objs);
    void AutoNet22001_CallBack(const eng::Objs& objs);
    void AutoFight();
    void AutoRefresh(const eng::Objs& objs);
    // After the server acknowledged a won trial battle.
    static void BattleEnd_Win();
    void RefreshCount();
    void PayCount(int32_t b);
    void BuyOpen(int32_t b);
    void AddCount(const eng::Objs& objs);
    std::string SetSaodanColor(int32_t level) const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void Open();
    void Close();
    void SendRun(const std::vector<int32_t>& unit);
    Node PageAt(size_t p);
    Node CellAt(size_t i, const Node& pageObject);
    std::vector<int32_t> Column(std::string_view name) const;
    std::string LevelName() const;
    bool started = false;
};

} // namespace Devozaz
