#pragma once
// One_Friend: one row of the friends window: the player's head, level, power, name with the
// online state and the last time online, the unread dot of the private conversation, and the
// buttons the shown tab offers (add; accept and refuse; give; take).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/data/FeatureRecords.h"

namespace Devozaz {

class One_Head;

class One_Friend : public eng::Component {
public:
    eng::Ref<One_Head> head;
    eng::Ref<eng::ui::Label> lv, fight, nameLabel, lastOnlineTime;
    eng::Ref<eng::GameObject> red;
    eng::Ref<eng::GameObject> buttonAddFriend, buttonAgree, buttonPut, buttonGet;
    std::shared_ptr<FriendData> fb;

    void Init(std::shared_ptr<FriendData> data);
    void Refresh();
    void RefreshRed();
    void RefreshButton();

    void ButtonChoose();
    void ButtonInfo();
    void ButtonAddFriend();
    void ButtonAgree();
    void ButtonUnAgree();
    void ButtonPut();
    void ButtonGet();

    void AddFriend_CallBack(const eng::Objs& args);
    void Put_CallBack(const eng::Objs& args);
    void Get_CallBack(const eng::Objs& args);

    static void Build(eng::GameObject& root);
};

} // namespace Devozaz
