#pragma once
// GameUIFarFightInfo: the expedition stage popup, a panel inside the expedition map. It shows the
// stage's opponent with the health and power each hero has left and, on the current unbeaten
// stage, the fight button that leads through the formation window into the battle.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

struct FarData;
class One_Head;
class One_Star;

class GameUIFarFightInfo : public eng::Component {
public:
    static constexpr int16_t CM_EXPEDITION_LINEUP = 18303;

    std::shared_ptr<FarData> data;
    eng::Ref<One_Head> head;
    eng::Ref<One_Star> star;
    eng::Ref<eng::ui::Label> info;
    std::vector<eng::Ref<eng::GameObject>> teamList;
    eng::Ref<eng::GameObject> buttonFight;

    void ButtonOpen(std::shared_ptr<FarData> d);
    void ButtonOpen();
    void ButtonClose();
    void ButtonExit() { ButtonClose(); }
    void Init() { Refresh(); }
    void Refresh();
    void ButtonFight();
    void ButtonFight_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void Net22001_CallBack(const eng::Objs& objs);

private:
    eng::Routine WaitJumpTime();
    // The line-up confirmed in the formation window, kept until the server accepts it.
    std::vector<int32_t> pendingList;
};

} // namespace Devozaz
