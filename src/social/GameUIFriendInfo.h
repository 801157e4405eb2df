#pragma once
// GameUIFriendInfo ("FriendInfoPanel"): the popup that shows another player: name, power and the
// heroes of his line-up with their stars (the main hero in slot 0), and four actions: ask to
// become friends (14501), private chat, delete the friend, apply to join his guild (14002). A
// callback given with the opening runs once after a successful add, join or chat.
// One_Friend_Look is the smaller panel with the same content and the level, for a screen to embed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class One_Head;
class One_Star;
class ShowData;

namespace friendlook {
// The head cells, star rows, labels and four buttons the popup and the look panel share.
struct Parts {
    static constexpr int32_t Slots = 6;
    eng::Ref<eng::ui::Label> nameLabel, fightNum;
    eng::Ref<One_Head> headList[Slots];
    eng::Ref<One_Star> starList[Slots];
    eng::Ref<eng::ui::Button> friendBox, oneselfBox, deleteBox, meetBox;

    void RefreshEmpty();
    // Heads and stars of the line-up: the main hero in slot 0, the others from slot 1 on, those
    // beyond the cells left out.
    void RefreshHeads(const ShowData& data);
    // Add or delete by friendship, join when the player has no guild and guildId is not 0, chat.
    void RefreshButtons(int32_t id, int32_t guildId);
};
} // namespace friendlook

class GameUIFriendInfo : public StaticWindow<GameUIFriendInfo> {
public:
    static constexpr const char* TemplateName = "FriendInfoPanel";
    static constexpr int16_t CM_FRIEND_ADD_REQUEST = 14501;
    static constexpr int16_t CM_GUILD_JOIN = 14002;
    using CallBack = std::function<void()>;

    std::shared_ptr<ShowData> data;
    int32_t id = 0;
    CallBack callback;
    friendlook::Parts parts;

    static void ButtonOpen();
    static void ButtonOpen(int32_t id, CallBack callback = {});
    static void ButtonOpen(std::shared_ptr<ShowData> data, CallBack callback = {});
    // Closes the popup whatever it shows (a friend's deletion acknowledged).
    static void Close();
    void ButtonClose();
    void ClearData() {}
    void Refresh();
    void ButtonAddFriend();
    void ButtonOneself();
    void ButtonDeleteFriend();
    void ButtonAddGuild();
    void Info_CallBack(const eng::Objs& args);
    void AddFriend_CallBack(const eng::Objs& args);
    void AddGuild_CallBack(const eng::Objs& args);
    void Chat_CallBack(const eng::Objs& args);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override { ButtonClose(); }

private:
    void Show();
    void CallOnce();
};

class One_Friend_Look : public eng::Component {
public:
    static constexpr int16_t CM_FRIEND_ADD_REQUEST = 14501;
    static constexpr int16_t CM_GUILD_JOIN = 14002;

    friendlook::Parts parts;
    eng::Ref<eng::ui::Label> lv;
    int32_t id = 0;
    int32_t guildid = 0;

    void Init(int32_t id);
    void ButtonOpen();
    void ButtonClose();
    void Refresh();
    void RefreshEmpty();
    void ButtonAddFriend();
    void ButtonOneself() { ButtonClose(); }
    void ButtonDeleteFriend();
    void ButtonAddGuild();
    void Info_CallBack(const eng::Objs& args);
    void AddFriend_CallBack(const eng::Objs& args);
    void AddGuild_CallBack(const eng::Objs& args);

    // The panel's layout on root (it is no window).
    static void Build(eng::GameObject& root);
};

} // namespace Devozaz
