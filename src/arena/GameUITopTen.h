#pragma once
// GameUITopTen ("TopTenPanel"): the rankings. Nine tabs in a menu of three opening groups (1-3 the
// server's player rankings, 6-7 the top arena's lists, 5 and 8 the guild rankings; 0 the arena and
// 4 the levels always shown), each asking the server for its list. The rows are a recycling list,
// the player's own entry a fixed row under it (not on the top arena's tabs); a picked row shows the
// player's model and lets the look button open the player's card.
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
#include "src/arena/ArenaWindow.h"

namespace Devozaz {

class ShowData;
class ReceiveParse;

// One entry of a ranking.
class TopTenData {
public:
    // Below 1: not ranked.
    int32_t rank = 0;
    // The player (or guild leader) shown; none for an entry without a record.
    std::shared_ptr<ShowData> showData;
    int32_t guildLv = 0;
    // Guild members; on the top arena's tabs the reply's extra number.
    int32_t guildCurNum = 0;
    int32_t guildNum = 0;
};

class GameUITopTen : public ArenaWindow<GameUITopTen> {
public:
    GameUITopTen();
    ~GameUITopTen() override;

    static constexpr const char* TemplateName = "TopTenPanel";
    static constexpr const char* RowTemplate = "One_TopTen";
    static constexpr int32_t Tabs = 9;
    static constexpr int16_t CM_ARENA_INFO = 12200, SM_ARENA_INFO = 22100, CM_ARENA_TOP = 12212, SM_ARENA_TOP = 22105,
                             CM_RANK_INFO = 18100, SM_RANK_INFO = 28100;
    static constexpr int16_t CM_RANK_GUILD_INFO = 18111, SM_GUILD_RANK_INFO = 28111, CM_RANKGAME_TOP = 18620,
                             CM_SINGLEGAME_ONE = 18621, SM_RANKGAME_TOP = 28620, CM_WORKDGUILD_TOP = 18703,
                             SM_WORKDGUILD_TOP = 28703;
    // constantTemplate row of the length of the asked lists.
    static constexpr int32_t LengthRow = 33;


    int32_t index = 0;
    std::vector<std::shared_ptr<TopTenData>> dataList;
    std::shared_ptr<TopTenData> myData;
    std::shared_ptr<TopTenData> targetData;
    int32_t targetIndex = -1;
    std::vector<eng::Ref<eng::GameObject>> list;

    eng::Ref<eng::ui::WrapContent> wrapContent;
    eng::Ref<eng::ui::Grid> grid;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> rootMine;
    eng::Ref<eng::ui::Grid> toggleGrid;
    eng::Ref<eng::ui::Toggle> toggleList[Tabs];
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::GameObject> buttonLook;
    eng::Ref<eng::GameObject> avataPostion;

    // Opens on tab index; on the tab already current it asks again.
    static void ButtonOpen(int32_t index);
    // Shows the window without choosing a tab.
    static void ButtonOpen();
    static void ButtonClose();
    static void ButtonToggle0(bool on);
    static void ButtonToggle1(bool on);
    static void ButtonToggle2(bool on);
    static void ButtonToggle3(bool on);
    static void ButtonToggle4(bool on);
    static void ButtonToggle5(bool on);
    static void ButtonToggle6(bool on);
    static void ButtonToggle7(bool on);
    static void ButtonToggle8(bool on);
    void ButtonShowPage();
    void ButtonShowPage2();
    void ButtonShowPage3();
    void ButtonChoose(eng::GameObject* row);
    void ButtonChooseMine();
    void ButtonLook();
    void ButtonExit();
    int32_t GetToggleIndex() const { return index; }
    void ClearData();

    // Fills one row (or the own row) with an entry of tab.
    static void SetData(eng::GameObject* row, const std::shared_ptr<TopTenData>& data, int32_t tab);
    void OnWrapUpdated(eng::GameObject* row, int32_t wrapIndex, int32_t realIndex);
    void downHandler(const std::string& asset);

    // The replies.
    void Net22100_CallBack(const eng::Objs& args);
    void Net22105_CallBack(const eng::Objs& args);
    void Net28100_CallBack(const eng::Objs& args);
    void Net28111_CallBack(const eng::Objs& args);
    void Net28620_CallBack(const eng::Objs& args);
    void Net28703_CallBack(const eng::Objs& args);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open();
    void Shut();
    void Select(int32_t tab);
    void Init();
    void SendTab(int32_t tab);
    void Finish();
    void RefreshList();
    void RefreshMine();
    void RefreshFocus();
    void RefreshTarget(const std::shared_ptr<TopTenData>& data);
    void ClearModel();
    void ShowGroup(std::initializer_list<int32_t> open, std::initializer_list<int32_t> closed);
    void Toggle(int32_t tab, bool on);
};

} // namespace Devozaz
