#pragma once
// GameUIFriend ("FriendPanel"): the friends window. Four tabs (recent private-talk partners,
// friends, recommendations, requests) over one recycling list of friend rows (One_Friend), the
// name search, the answers to requests, the energy gifts, and the private chat panel inside it
// (GameUIFriend_Chat). It shows the lists the friend manager keeps in the player record and
// keeps the friend dots of its tabs and of the main screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/data/FeatureRecords.h"
#include "src/app/StaticWindow.h"

namespace eng::ui {
class InputField;
class Toggle;
class WrapContent;
}

namespace Devozaz {

class One_Friend;
class GameUIFriend_Chat;
class ShowData;

class GameUIFriend : public StaticWindow<GameUIFriend> {
public:
    static constexpr const char* TemplateName = "FriendPanel";
    static constexpr const char* RowTemplate = "One_Friend";
    // A line of the private chat, its children "my" and "you" each a chat line cell.
    static constexpr const char* LineTemplate = "One_FriendChat";
    static constexpr const char* FeelTemplate = "FriendFeel";
    static constexpr int16_t CM_FIND_PLAYER = 13003;
    static constexpr int16_t SM_FIND_PLAYER = 23002;
    static constexpr int32_t Tabs = 4;

    eng::Ref<eng::ui::Toggle> toggleList[Tabs];
    eng::Ref<eng::GameObject> redList[Tabs];
    eng::Ref<eng::GameObject> root[Tabs];
    eng::Ref<eng::ui::Label> msgLabel, haveNumLabel;
    eng::Ref<eng::ui::InputField> searchInput;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::ui::Grid> grid;
    eng::Ref<eng::ui::WrapContent> wrapContent;
    std::vector<eng::Ref<One_Friend>> list;
    // The list shown, copied from the player record at each RefreshList.
    std::vector<std::shared_ptr<FriendData>> nowShowList;
    eng::Ref<One_Friend> chooseOne;
    bool isAll = false;
    eng::Ref<GameUIFriend_Chat> chat;

    // ---- entries of other features
    // Opens on the friends tab.
    static void ButtonOpen();
    // Records the partner and opens the private chat with player id on the recent tab.
    static void ButtonOpen(int32_t id);
    static bool IsShow();
    // Entering the world: the friend list, then whether requests are waiting.
    static void GetInfo();
    static void Net24501_CallBack(const eng::Objs& args);
    // Tabs' dots, energy flag and the main screen's friend dot.
    static void RefreshRed();
    // Redraws the list when shown, the dots always.
    static void RefreshList();
    static void RefreshHaveNum();
    // Closes the private chat when the window shows it on player id.
    static void ClosePrivateChatOn(int32_t id);

    void ButtonClose();
    void ClearData();
    void ButtonChooseToggle0(bool value);
    void ButtonChooseToggle1(bool value);
    void ButtonChooseToggle2(bool value);
    void ButtonChooseToggle3(bool value);
    // The first tab whose toggle is on; -1 when none.
    int32_t GetFocusToggle() const;
    void ButtonChoose(One_Friend* one);
    void ButtonRemove(One_Friend* one);
    void ButtonAgreeAll();
    void ButtonUnAgreeAll();
    void ButtonFind();
    void Net23002_CallBack(const eng::Objs& args);
    void ButtonChange();
    void ButtonAutoPutAndGet();
    void ButtonCleanNearList();
    void CallBack_FriendRed(const eng::Objs& args);
    void CallBack_Chat(const eng::Objs& args);
    void OnWrapUpdated(eng::GameObject* row, int32_t wrapIndex, int32_t realIndex);
    // Opens the private chat with the cached information of id, when there is some.
    void OpenChat(int32_t id);
    void ChooseInfo_CallBack(const eng::Objs& args);

    // The number of friends with a gift waiting; sets the energy flag.
    static int32_t GetFriendSend();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RunTab(int32_t tab);
    void Open(bool toFriends);
    void DrawList();
    void RefreshRedDots();
};

} // namespace Devozaz
