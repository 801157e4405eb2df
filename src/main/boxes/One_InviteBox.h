#pragma once
// The host's two invitation boxes: One_InviteBox invites into a team duplicate from a friend (it
// shows nothing for a player not in the friend list), One_InviteChatBox asks to send a chat
// invitation with an editable text.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"
#include "src/social/ChatManger.h"

namespace Devozaz {

class One_InviteBox : public eng::Component {
public:
    using CallBack = std::function<void(bool value)>;

    eng::Ref<eng::ui::Panel> panel;
    CallBack callBack;
    int32_t teamID = 0;
    // The inviting friend's role icon: head, name, level and power, and the duplicate's name.
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::ui::Label> nameLabel, levelLabel, powerLabel, passLabel;

    void Show(int32_t friendID, int32_t passID, int32_t teamID, CallBack callBack);
    void ButtonYes();
    void ButtonNo();

    static One_InviteBox* Build(eng::ui::Node parent);

private:
    void Answer(bool value);
};

class One_InviteChatBox : public eng::Component {
public:
    using CallBack = std::function<void(bool value, std::string inputStr)>;

    static constexpr int32_t TextGuild = -40232;
    static constexpr int32_t TextOther = -40231;

    eng::Ref<eng::ui::Panel> panel;
    eng::Ref<eng::ui::InputField> input;
    eng::Ref<eng::ui::Label> titleLabel;
    CallBack callBack;

    void Show(ChatManger::ChatType type, const std::string& info, CallBack callBack);
    void ButtonYes() { Answer(true); }
    void ButtonNo() { Answer(false); }

    static One_InviteChatBox* Build(eng::ui::Node parent);

private:
    void Answer(bool value);
};

} // namespace Devozaz
