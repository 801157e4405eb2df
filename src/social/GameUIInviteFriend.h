#pragma once
// GameUIInviteFriend ("InviteFriendPanel"): the player's friends, offline ones too, from which the
// co-op room's formation window picks the friend to invite; One_InviteFriend is one row. A pick
// calls callBack once with the friend and closes the list.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/data/FeatureRecords.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class One_Head;

class One_InviteFriend : public eng::Component {
public:
    eng::Ref<eng::ui::Label> lvLabel, nameLabel, fightLabel;
    eng::Ref<One_Head> head;
    std::shared_ptr<FriendData> fd;

    void Init(std::shared_ptr<FriendData> data);
    void ButtonInvite();
    static void Build(eng::GameObject& root);
};

class GameUIInviteFriend : public StaticWindow<GameUIInviteFriend> {
public:
    static constexpr const char* TemplateName = "InviteFriendPanel";
    static constexpr const char* RowTemplate = "One_InviteFriend";
    using CallBack = std::function<void(const FriendData&)>;

    static inline CallBack callBack;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::ui::Grid> grid;
    std::vector<eng::Ref<One_InviteFriend>> list;

    // Stores the callback and opens the list.
    static void ButtonOpen(CallBack cb);
    // Opens the list with the stored callback.
    static void ButtonOpen();
    void ButtonClose();
    void ClearData();
    void Init();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override { ButtonClose(); }
};

} // namespace Devozaz
