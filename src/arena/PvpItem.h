#pragma once
// PvpItem: one opponent card of the arena: name, power, rank, the main hero, the other heroes and
// the diamonds a new best rank against this opponent would bring.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/arena/PvpArenaData.h"

namespace Devozaz {

class PeopleItem;

class PvpItem : public eng::Component {
public:
    eng::Ref<PeopleItem> peopleItem; // template of the line-up grid's cells, hidden
    eng::Ref<PeopleItem> head;
    eng::Ref<eng::GameObject> Grid;
    eng::Ref<eng::ui::Label> nameLabel, fightLabel, rankLabel, QiangJingJiangli;
    eng::Ref<eng::GameObject> JiangLi;
    PvpItemVO _data;

    void setValue(const PvpItemVO& vo);
    void updateList(const std::vector<std::shared_ptr<HeroData>>& list);
    void onFightHandle();

    // The main hero of a line-up: the last whose template is an avatar hero or an avatar's suit.
    static std::shared_ptr<HeroData> MainHero(const std::vector<std::shared_ptr<HeroData>>& list);
    // A rank from 1 to 2000 as its number, any other as the text for no rank.
    static std::string RankText(int32_t rank);

};

} // namespace Devozaz
