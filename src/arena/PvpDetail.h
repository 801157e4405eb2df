#pragma once
// PvpDetail: the arena window's pane of the player's own arena state (rank, arena power,
// prestige, the rank bracket's reward, the defence line-up) with its buttons: edit the defence,
// refresh the opponents, the records, the rankings and the honour shop.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/arena/PvpArenaData.h"

namespace Devozaz {

class PeopleItem;
class DetailItem;

class PvpDetail : public eng::Component {
public:
    static constexpr int16_t CM_SAVE_UNIT = 10200;
    static constexpr uint8_t ArenaKind = 1;

    eng::Ref<eng::ui::Label> rankLabel, fightLabel, rongyuLabel, curJiangLiLabel, HeroListEmpty;
    eng::Ref<DetailItem> detailItem;
    eng::Ref<eng::GameObject> ItemGrid, HeroList;
    eng::Ref<PeopleItem> Head, peo;
    PvpDetailVO _data;
    bool hasData = false;

    void setValue(const PvpDetailVO& vo);
    void UpdateHonour(const eng::Objs& objs = {});
    void CallBack_UpdateFightNum(const eng::Objs& objs = {});
    void UpdateHeroList();
    void FillHeroList(const std::vector<int32_t>* list);
    void FillList();

    void onModiftyHandle();
    void onUpdateGroup();
    void onFightList();
    void onRank();
    void onShopHandle();
    void FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void Net30001_CallBack(const eng::Objs& objs);
    void Net30001_Refused(const eng::Objs& objs);


protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The defence as it was when the formation window opened, put back when its save is refused.
    std::vector<int32_t> savedArena;
    int32_t savedPet = 0;
    bool listening = false;
};

} // namespace Devozaz
