#pragma once
// One_BuildingElem: the building element of one homeland point: its picture by level, name and
// level, the countdown of a running operation with its effects, the output bubble once a cycle
// is complete, the bound hero's head and the equip-mode arrow. Two routines keep it current
// between map refreshes: "TimeCountDown" asks the server for the map again when the operation
// ends, "TimeRefresh" redraws the element when its output cycle completes.
// One_BuildStoreElem: a placing cell showing a building's first picture.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/data/FeatureRecords.h"

namespace Devozaz {

class HeroData;

class One_BuildingElem : public eng::Component {
public:
    static constexpr const char* TemplateName = "One_BuildingElem";

    eng::Ref<eng::ui::Sprite> dropSprite;
    eng::Ref<eng::GameObject> click;
    eng::Ref<eng::ui::Sprite> buildSprite;
    eng::Ref<eng::GameObject> time;
    eng::Ref<eng::ui::Label> timeLabel;
    int32_t buildId = 0;
    int32_t pointId = 0;
    std::shared_ptr<HeroData> hd;
    eng::Ref<eng::ui::Sprite> headSprite;
    eng::Ref<eng::ui::Label> buildNameLabel;
    eng::Ref<eng::GameObject> effect01, effect02, effect03;
    eng::Ref<eng::GameObject> jiantou;

    // The point at that index of the point list.
    void Init(int32_t index);
    void Refresh();
    void SetOutPut(const BuildPoint& bp);
    void SetHeroData(const std::shared_ptr<HeroData>& tHd);
    void HideEffect();
    void ShowEffect03();
    void ClosePanel();

    void OnClickBuild();
    void OnCollectOutput();
    void OnGetReward(const eng::Objs& objs);

    static void Build(eng::GameObject& root);

protected:
    void Start() override;

private:
    eng::GameObject* Bubble() const;
    static eng::Routine TimeCountDown(eng::Ref<One_BuildingElem> self);
    static eng::Routine TimeRefresh(eng::Ref<One_BuildingElem> self, int32_t seconds);
    static eng::Routine ShowEffect3(eng::Ref<One_BuildingElem> self);
    // The operation end the map was last asked about: a refresh bringing the same past end back
    // does not ask again.
    int32_t askedMakeCd = 0;
};

class One_BuildStoreElem : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> sprite;
    int32_t buildId = 0;

    void Init(int32_t key);
    void OnClick();
};

} // namespace Devozaz
