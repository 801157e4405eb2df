#pragma once
// PlayerInfo: the member card of the management view: the member's heroes, power, name and
// contribution, and one button per action the player's post allows on that member.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/data/FeatureRecords.h"

namespace Devozaz {

class GameUIGrp_Meet;
class One_Head;
class One_Star;

class PlayerInfo : public eng::Component {
public:
    static constexpr size_t Heads = 6;
    // The action buttons by name, in the order the card offers them.
    static constexpr std::array<int32_t, 6> Order{8, 1, 9, 10, 2, 11};

    eng::Ref<eng::ui::Label> FightLabel, NameLabel, GongXiangLabel;
    eng::Ref<eng::GameObject> buttonFriend;
    eng::Ref<eng::ui::Sprite> bg;
    eng::Ref<eng::GameObject> btnGrid, tmp, grid, p_ui;
    std::vector<eng::Ref<eng::GameObject>> btnlist;
    MeetPlayerItemData meetPlayerData;
    std::array<eng::Ref<One_Head>, Heads> headList;
    std::array<eng::Ref<One_Star>, Heads> starList;

    void Open(const MeetPlayerItemData& data);
    void onCloseHandle();
    void FindPlayerInfo_CallBack(const eng::Objs& objs);
    void createBtns(const MeetPlayerItemData& data);
    static std::vector<int32_t> Sort(const std::vector<int32_t>& targetList);
    static std::string getStringByType(int32_t watchType);
    void onClickHandle(eng::GameObject* go);
    // The buttons shown, in grid order.
    std::vector<std::string> Offered() const;
};

void BuildPlayerInfo(eng::ui::Node card, GameUIGrp_Meet* window);

} // namespace Devozaz
