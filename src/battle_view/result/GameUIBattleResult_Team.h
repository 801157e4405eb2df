#pragma once
// GameUIBattleResult_Team: the result view of a co-op team battle. It shows the other members
// with a befriend control each and, after a win, a row of treasure boxes with a seven-second
// countdown: a picked box opens on the player's own reward; when the time is up the other boxes
// open on the other members' rewards in random order. The server decides every reward (the tail
// of the battle's record); the pick decides only where the player's shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Devozaz {

class RewardData;

class GameUIBattleResult_Team : public eng::Component {
public:
    using Node = eng::Ref<eng::GameObject>;

    static constexpr int16_t CM_FRIEND_ADD_REQUEST = 14501;
    static constexpr int32_t TextNoReward = -20034;
    static constexpr int32_t TextOtherServer = -40652;

    std::vector<int32_t> rewardPlayerIds;
    std::vector<std::shared_ptr<RewardData>> rewardItems;
    std::vector<int32_t> poistionList;
    Node rootExitWin;
    Node rootWin;
    Node rootFail;
    bool receiveReward = false;
    std::vector<Node> teamListWin;
    std::vector<Node> teamListFail;
    eng::Ref<eng::ui::Label> timeLabel;
    float curTime = 0;
    int32_t maxTime = 7;
    std::vector<Node> boxList;

    void ButtonOpen();
    void ButtonClose();
    void Init();
    void RefreshTeam();
    void RefreshTime();
    void StopTime();
    void InitBox();
    void OpenBoxCollider();
    void CloseBoxCollider();
    void SetBoxItem(const RewardData& reward, int32_t index, int32_t id, const std::string& name);
    void ButtonChooseBox(eng::GameObject* box);
    void ButtonAddFriend(eng::GameObject* slot);
    void ButtonExit();
    // The three steps the layouts' animations call: the end of the win layout's opening, of the
    // fail layout's, and of a box's scale tween.
    void RefreshWin();
    void RefreshFail() {}
    // Shows the sparkle under the object of the tween whose finish calls it.
    void EffectEnable();

private:
    // The members' rewards after the record: byte n, n x (int member id, drop block).
    void ReadRewards();
};

} // namespace Devozaz
