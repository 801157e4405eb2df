#pragma once
// GameUIChat ("MainChatPanel"): the main screen's chat. Its small form is the chat bar with the
// five newest lines of the current channel; its big form has the world, guild and team tabs, the
// list of lines (One_Chat), the input line with its emoticons and share bag (One_ChatBag) and the
// hold-to-talk button. A line sent is shown only when the server pushes it back; the window
// follows the store through the window event Chat. Full-screen windows move it above or below
// themselves with AutoSetDepth.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/app/UIInterface.h"
#include "src/social/ChatManger.h"

namespace eng::ui {
class InputField;
class Toggle;
class Table;
}

namespace Devozaz {

class One_Chat;
class One_ChatBag;

// Opened by class (GameUIChat::ButtonOpen() from quests, jumps and talks), so the registry reaches
// it through an adapter, as the main screen's popups are.
class GameUIChat : public WindowSteps<GameUIChat> {
public:
    static constexpr const char* TemplateName = "MainChatPanel";
    static constexpr const char* NoSayAsset = "NoSayText";
    // The cells are copies of these templates.
    static constexpr const char* FeelTemplate = "ChatFeel";
    static constexpr const char* LineTemplate = "One_Chat";
    static constexpr const char* BagTemplate = "One_ChatBag";
    static constexpr int16_t CM_CHAT = 15001;
    static constexpr int16_t CM_YY = 15002;
    static constexpr int32_t LevelRow = 148;
    static constexpr int32_t BagTabs = 7;
    static constexpr float SlideSeconds = 0.5f;

    std::string resNoSayText;
    std::vector<std::string> noSayList;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::ui::Table> table;
    std::vector<eng::Ref<eng::GameObject>> list;
    eng::Ref<eng::ui::Toggle> toggleList[3];
    eng::Ref<eng::ui::InputField> input;
    eng::Ref<eng::GameObject> rootSecond, rootFeel, rootBag, rootYYInfo, rootSmall, rootBig, rootMin, rootMax;
    eng::Ref<eng::ui::Grid> feelGrid;
    eng::Ref<eng::ui::ScrollView> feelScroll;
    eng::Ref<eng::ui::Toggle> bagToggleList[BagTabs];
    eng::Ref<eng::ui::ScrollView> bagScroll;
    eng::Ref<eng::ui::Grid> bagGrid;
    std::vector<eng::Ref<One_ChatBag>> bagList;
    eng::Ref<eng::ui::Label> say;
    eng::Ref<eng::ui::Panel> panel, panel1;
    int32_t maxDepth = 92;
    int32_t minDepth = 51;

    // The small form with its newest lines, at the low depth.
    static void ButtonOpen();
    // Whether the big form is shown.
    static bool IsBigShown();
    void ButtonOpen(bool isBig);
    void ButtonClose();
    void ClearData();

    void ButtonInput() { ButtonOpen(true); }
    void ButtonExit() { ButtonOpen(false); }
    void ButtonToggle0(bool value);
    void ButtonToggle1(bool value);
    void ButtonToggle2(bool value);
    void Init();
    void RefreshList();
    void Reposition();
    void RefreshRed();
    void RefreshSay();
    void ButtonSend();
    bool CheckSend(ChatManger::ChatType type);
    void ButtonSecondOpen();
    void ButtonSecondClose();
    void ButtonSmile();
    void ButtonFeelClose();
    void ButtonChooseFeel(const std::string& str);
    void ButtonUp();
    void ButtonBagClose();
    void ButtonBagChooseToggle(bool value);
    int32_t GetBagFocusToggle() const;
    void ButtonChooseBag(const std::string& str);
    void ButtonYYPress();
    void ButtonYYRelease();
    void RecordCallBack(const eng::Objs& objs);
    void ButtonMin();
    void ButtonMax();
    void AutoSetDepth(bool ibase);
    void CallBack_Chat(const eng::Objs& objs);

    // The emoticon texts in cell order: "#01" to "#62", then "#99".
    static std::vector<std::string> FeelCodes();
    // One line of the small form.
    static std::string SayLine(const ChatData& data);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();
    // One line cell (One_Chat) of the given width; the chat window's lines are LineWidth wide.
    static constexpr int LineWidth = 560;
    static void BuildLine(eng::GameObject& o, int width);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Adapter : UIInterface {
        void ButtonOpen() override { GameUIChat::ButtonOpen(); }
        void ButtonClose() override {
            if (GameUIChat* t = instance()) t->ButtonClose();
        }
        void ClearData() override {
            if (GameUIChat* t = instance()) t->ClearData();
        }
    } adapter;
    void MakeFeels();
    void RefreshBag();
    void SetShownForm(bool isBig);
    void Slide(float fromX, float toX);
    static float SlideOut();
};

} // namespace Devozaz
