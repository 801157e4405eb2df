#pragma once
// The private chat inside the friends window: GameUIFriend_Chat shows the conversation the chat
// store keeps with one partner and sends text (15001) and voice (15002) on the private channel;
// its two choosers append to the input line: the share bag GameUIFriend_Bag (heroes and four
// kinds of bag items as share links) and the emoticon chooser GameUIFriend_Feel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace eng::ui {
class InputField;
class Toggle;
class Table;
}

namespace Devozaz {

class ShowData;
class One_ChatBag;

class GameUIFriend_Bag : public eng::Component {
public:
    static constexpr int32_t Tabs = 5;
    eng::Ref<eng::ui::Toggle> bagToggleList[Tabs];
    eng::Ref<eng::ui::ScrollView> bagScroll;
    eng::Ref<eng::ui::Grid> bagGrid;
    std::vector<eng::Ref<One_ChatBag>> bagList;

    void ButtonOpen();
    void ButtonClose();
    void ButtonBagClose() { ButtonClose(); }
    void ButtonBagChooseToggle(int32_t tab, bool value);
    // Called by a share cell with its link's placeholder.
    void ButtonChooseBag(const std::string& placeholder);
    int32_t GetFocusToggle() const;
};

class GameUIFriend_Feel : public eng::Component {
public:
    eng::Ref<eng::ui::ScrollView> fellScroll;
    eng::Ref<eng::ui::Grid> feelGrid;

    void ButtonOpen();
    void ButtonClose();
    void ButtonFeelClose() { ButtonClose(); }
    void ButtonChooseFeel(const std::string& code);

protected:
    void Start() override { InitFell(); }

private:
    void InitFell();
};

class GameUIFriend_Chat : public eng::Component {
public:
    static constexpr int16_t CM_CHAT = 15001;
    static constexpr int16_t CM_YY = 15002;
    static constexpr uint8_t Private = 10;

    std::shared_ptr<ShowData> data;
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::ui::ScrollView> yyScroll;
    eng::Ref<eng::ui::Table> yyTable;
    std::vector<eng::Ref<eng::GameObject>> yyList;
    eng::Ref<eng::ui::InputField> input;
    eng::Ref<eng::GameObject> rootSecond, rootYYInfo;
    eng::Ref<GameUIFriend_Bag> bag;
    eng::Ref<GameUIFriend_Feel> feel;

    void ButtonOpen(std::shared_ptr<ShowData> partner);
    void ButtonClose();
    void Init();
    // The partner shown, 0 while closed.
    int32_t PartnerId() const;
    bool IsOpenOn(int32_t id) const;
    void RefreshYYList();
    void RefreshName();
    void Reposition();
    void ButtonSend();
    void ButtonYYPress();
    void ButtonYYRelease();
    void RecordCallBack(const eng::Objs& objs);
    void ButtonSecondOpen();
    void ButtonSecondClose();
    void ButtonSmile();
    void ButtonUp();
    void CallBack_Chat(const eng::Objs& objs);
    void AppendInput(const std::string& text);

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace Devozaz
