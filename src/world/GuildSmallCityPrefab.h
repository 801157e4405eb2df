#pragma once
// A field cell of the city panel (GuildSmallCityPrefab): during the war the holder with his blood
// bar and the score his hold has earned; outside it, for the owning guild, the field's reward and
// its timer. GuildSmallCityLook is the pop-up of a tapped field: attack or occupy.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/data/CityRecords.h"

namespace Devozaz {

class GuildSmallCityPrefab : public eng::Component {
public:
    // The score rule's row of constantTemplate: "a|b|c|seconds,score".
    static constexpr int32_t ScoreRow = 195;

    eng::Ref<eng::ui::Sprite> headSprite;
    eng::Ref<eng::ui::Label> lvLabel, meetLabel, nameLabel, zdlLabel, timeLabel;
    eng::Ref<eng::ui::Sprite> bloodSprite;
    eng::Ref<eng::GameObject> reward;
    eng::Ref<eng::GameObject> heroObj, bloodObj;
    Field field;
    City city;
    int32_t nowTime = 0;
    int32_t getNum = 0;
    eng::Ref<eng::ui::Sprite> headBlack;
    int32_t addScoreTime = 0;
    eng::Ref<eng::ui::Label> jifen;
    int32_t everyScre = 0;

    void Init(const Field& f, const City& c);
    void Reset();
    void ClickCity();
    void GetReward();
    void StopCorout();
    // One second of the score routine: the score so far and the head's clock.
    void ShowScore();
    // The reward and its timer, from the field and the server's clock.
    void SetReward();

    void Net21003_CallBack(const eng::Objs& objs);

private:
    void SetHero();
    static eng::Routine TimeDown(eng::Ref<GuildSmallCityPrefab> self);
    static eng::Routine ScoreTimeDown(eng::Ref<GuildSmallCityPrefab> self);
};

class GuildSmallCityLook : public eng::Component {
public:
    eng::Ref<eng::ui::Button> fightBtn, comeBtn;
    eng::Ref<eng::GameObject> tObj;
    Field field;

    void Show(GuildSmallCityPrefab* cell);
    void ClickFightBtn();
    void ClickComeBtn();
    void ClickCloseBtn();
};

} // namespace Devozaz
