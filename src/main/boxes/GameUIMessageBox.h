#pragma once
// GameUIMessageBox: the box host, the persistent window "MessageBox" that holds every modal box of
// the game. It keeps one pool per box kind, reuses the first hidden box of a pool before it makes
// a new one (named by its index in the pool), stacks each box it shows above every box open and
// hides once the last counted box has closed. It wants the click blocker under it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/main/boxes/One_ChangeName.h"
#include "src/main/boxes/One_HelpBox.h"
#include "src/main/boxes/One_InviteBox.h"
#include "src/main/boxes/One_MutiBuyBox.h"
#include "src/main/boxes/One_PayMoneyBox.h"
#include "src/main/boxes/One_SellBox.h"
#include "src/main/boxes/One_TipsBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ItemData;

class GameUIMessageBox : public UIBase<GameUIMessageBox> {
public:
    static constexpr const char* TemplateName = "MessageBox";

    std::vector<eng::Ref<One_MessageBox>> messageBoxlist;
    std::vector<eng::Ref<One_YesNoBox>> yesNoBoxlist;
    std::vector<eng::Ref<One_SellBox>> sellBoxlist;
    std::vector<eng::Ref<One_UseBox>> useBoxlist;
    std::vector<eng::Ref<One_InviteBox>> inviteBoxlist;
    std::vector<eng::Ref<One_InviteChatBox>> inviteChatBoxlist;
    std::vector<eng::Ref<One_HelpBox>> helpBoxlist;
    std::vector<eng::Ref<One_TipsBox>> tipsBoxlist;
    std::vector<eng::Ref<One_PayMoneyBox>> payMoneylist;
    eng::Ref<eng::GameObject> resPanel;
    eng::Ref<eng::ui::Sprite> resIcon;
    eng::Ref<eng::ui::Label> resNameLabel;
    eng::Ref<eng::ui::Label> resSmLabel;
    std::vector<eng::Ref<One_MutiBuyBox>> mutiBuyBoxlist;
    eng::Ref<One_ChangeName> changeNamePanel;

    // The show operations reach the host through its instance; with no host they show nothing,
    // answer nothing and log a warning naming the box (a null result where there is one).
    static One_YesNoBox* ShowYesNoBox(const std::string& title, const std::string& str, One_YesNoBox::CallBack callBack);
    static void ShowMessageBox(const std::string& str, One_MessageBox::CallBack callBack);
    static void ShowHelpBox(const std::string& title, const std::string& str, One_HelpBox::CallBack callBack);
    static One_PayMoneyBox* ShowPayMoneyBox(const std::string& title, const std::string& str, ResType resType, int32_t pay,
                                            One_PayMoneyBox::CallBack callBack);
    static void ShowSellBox(std::shared_ptr<ItemData> item, int32_t num, One_SellBox::CallBack callBack);
    static void ShowUseBox(std::shared_ptr<ItemData> item, int32_t num, eng::Handler callBack);
    // Priced in a resource.
    static void ShowMutiBuyBox(int32_t itemID, int32_t itemNum, int32_t limitCount, ResType resType, int32_t price,
                               One_MutiBuyBox::CallBack callBack);
    // Priced in an item.
    static void ShowMutiBuyBox(int32_t itemID, int32_t costId, int32_t itemNum, int32_t limitCount, int32_t price,
                               One_MutiBuyBox::CallBack callBack);
    static void ShowTipsBox(std::shared_ptr<ItemData> item, ResType resType, int32_t resValue, bool isShowButton,
                            One_TipsBox::CallBack callBack);
    static void ShowInviteBox(int32_t friendID, int32_t passID, int32_t teamID, One_InviteBox::CallBack callBack);
    static void ShowInviteChatBox(ChatManger::ChatType type, const std::string& info, One_InviteChatBox::CallBack callBack);
    static void ShowChangeName(std::shared_ptr<ItemData> itemData);
    static void ShowResBox(ResType resType);
    // Answers and hides the open boxes of every pool but the use and multi-buy boxes, then closes.
    static void CloseAll();

    // Shows the host and plays the window sound (for every box shown).
    void ButtonOpen() override;
    // Hides the host when no counted box is open; otherwise nothing.
    void ButtonClose() override;
    void ClearData() override {}

    // No box of the counted pools is open (multi-buy, rename, resource and reading panels are not counted).
    bool IsClose() const;
    // The depth above which the next box goes: the host's own panel, the open message, yes/no, sell
    // and help boxes, one more, then the open invitation, tips, pay and use boxes, and the second
    // panels of the help and tips boxes.
    int32_t GetPanelMax() const;
    void CloseResBox();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    static GameUIMessageBox* Host(const std::string& what);
    template <class T>
    T* Take(std::vector<eng::Ref<T>>& pool);
};

} // namespace Devozaz
