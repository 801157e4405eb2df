#pragma once
// The management view of the own guild (MeetManagerUI): the guild and the player's standing on the
// left, three tabs on the right (members, applicants for the posts that decide them, the activity
// log), the quit button and, for the leader, the admission conditions (AutoJoinPlayer); with its
// rows, the post popup (MeetJob) and the quit confirmation (ExitMeet).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/data/FeatureRecords.h"
#include "src/guild/MeetItemData.h"

namespace Devozaz {

class GameUIGrp_Meet;
class One_Star;

class MeetPlayerItem : public eng::Component {
public:
    MeetPlayerItemData data;
    eng::Ref<eng::ui::Sprite> Head;
    eng::Ref<One_Star> Star;
    eng::Ref<eng::ui::Label> NameLabel, LevelLabel, GxLabel, JobLabel, TimeLabel, lastOnlineTime;
    eng::Ref<eng::ui::Sprite> JobIcon;

    void setValue(const MeetPlayerItemData& vo);
    void onClickSelect();
    void ShowPlayInfo();
};

class MeetApplyItem : public eng::Component {
public:
    MeetPlayerItemData data;
    eng::Ref<eng::ui::Sprite> Head, JobIcon;
    eng::Ref<eng::GameObject> Star; // its first n children are the stars
    eng::Ref<eng::ui::Label> NameLabel, LevelLabel, FightLabel;

    void setValue(const MeetPlayerItemData& vo);
    void Decide(bool accept);
};

class MeetMsgItem : public eng::Component {
public:
    void setValue(const MeetDynamicItemVO& vo);
};

class MeetJob : public eng::Component {
public:
    eng::Ref<eng::ui::Label> JobLabel, DescLabel;
    eng::Ref<eng::GameObject> p_ui;

    void Show(const std::string& job, const std::string& desc);
    void OnCloseHandle();
};

class AutoJoinPlayer : public eng::Component {
public:
    using ResultHandler = void (*)(int32_t set, AutoJoinPlayer& picker);

    eng::Ref<eng::GameObject> levelChoose, powerChoose;
    eng::Ref<eng::ui::Label> levelValueLab, powerValueLab;
    eng::Ref<eng::GameObject> uiTransfrom;
    float press_speed = 0.15f;
    ResultHandler callBack = nullptr;
    float nextClick = 0;
    bool isPress = false;
    eng::Ref<eng::GameObject> clickTF;
    eng::Ref<eng::ui::Label> changeLab;

    void ButtonOpen(bool level, int32_t levelValue, bool power, int32_t powerValue, ResultHandler handler);
    void Choose(eng::GameObject* target);
    void ChangeValueOnPress(eng::GameObject* click, eng::ui::Label* label);
    void ChangeValueOnRelease();
    void ChangeValue(eng::GameObject* click, eng::ui::Label* label);
    // The label's value plus the step the button's name holds: never below 0, the level at most 100.
    static void Change(eng::GameObject* click, eng::ui::Label* label);
    void Submit();
    void Close();

protected:
    void Update() override;
};

class ExitMeet : public eng::Component {
public:
    eng::Ref<eng::GameObject> Ok, Canel, p_ui;
    eng::Ref<eng::ui::Label> destLabel, titleLabel;

    // 1: disband, 0: leave; other values change nothing.
    void Exit(int32_t statType);
    void onButtonClick(bool ok);
    void close();
};

class MeetManagerUI : public eng::Component {
public:
    static constexpr const char* MemberRow = "MeetPlayerItem";
    static constexpr const char* ApplyRow = "MeetApplyItem";
    static constexpr const char* MsgRow = "MeetMsgItem";

    std::array<eng::Ref<eng::GameObject>, 3> checkList; // the tabs "0", "1", "2"
    eng::Ref<eng::GameObject> tabs, Exit, OK, NO;
    eng::Ref<eng::GameObject> ChengYuang, ChengYuangGrid, ShengQing, ShengQingGrid, DongTai, DongTaiGrid;
    eng::Ref<eng::ui::ScrollView> ChengYuangScrollView, ShengQingScrollView, DongTaiScrollView;
    eng::Ref<eng::ui::Label> MeetMoneyLabel;
    eng::Ref<MeetJob> meetJob;
    eng::Ref<AutoJoinPlayer> autoJoinPanel;
    eng::Ref<eng::GameObject> ApplyRed;
    eng::Ref<eng::ui::Label> NameLabel, BossLabel, LevelLabel, PeoLabel;
    eng::Ref<eng::ui::Label> PlayerLable, JobLabel, GxLabel, ZongGxLabel;
    int32_t curTab = 0; // the tab that is on

    void Open();
    void Close();
    void close();
    void onCloseHandle();
    int32_t getCheckIndex() const { return curTab; }
    void CheckByType(int32_t type);
    void updateLeftView();
    void UpdateBtns(const std::vector<int32_t>& btnList);
    void UpdateMeetMoney();
    void UpdateMembers(const std::vector<MeetPlayerItemData>& list);
    void UpdateApplicants(const std::vector<MeetPlayerItemData>& list);
    void UpdateDynamic(const std::vector<MeetDynamicItemVO>& list);
    void updateMember(const MeetPlayerItemData* md);
    void delPlayerByid(int32_t playerId);
    void DelApplyByPlayerId(int32_t playerId);
    void DeleteApplyAll();
    void OnMeetMoneyHandle();
    void OnMyJobHandle();
    void OpenSetJoinPanel();
    static void AutoSet(int32_t set, AutoJoinPlayer& autoJoin);

    template <class Row>
    std::vector<Row*> Rows(const eng::Ref<eng::GameObject>& grid) const;

private:
    void Reposition(const eng::Ref<eng::GameObject>& grid, const eng::Ref<eng::ui::ScrollView>& view);
};

// The guild window's template parts of this view (MeetManagerBuild.cpp).
void BuildMeetManager(eng::ui::Node view, GameUIGrp_Meet* window);
void BuildExitMeet(eng::ui::Node dialog, GameUIGrp_Meet* window);
void RegisterMeetManagerRows();

} // namespace Devozaz
