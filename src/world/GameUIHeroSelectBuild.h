#pragma once
// Buildings bound to heroes. GameUIHeroSelectBuild ("HeroSelectBuildPanel") lists the owned
// heroes, filtered by country, each in a One_HeroBuild cell with its two building slots (opened
// at the star counts of constant row 225). A free slot hides the picker and lets the player pick
// a marked building on the map; an occupied one opens GameUIBuildEquip ("BuildEquipPanel") to
// unbind it. The equip window sends the binding; the hero's slots change only on its reply.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class HeroData;
class One_Head;

class One_HeroBuild : public eng::Component {
public:
    static constexpr const char* TemplateName = "One_HeroBuild";

    eng::Ref<One_Head> head;
    std::array<eng::Ref<eng::GameObject>, 2> buildPos;
    std::shared_ptr<HeroData> hd;
    eng::Ref<eng::ui::Label> buildNameLabel1, buildNameLabel2;
    eng::Ref<eng::ui::Sprite> sp1, sp2;
    int32_t star1 = 0, star2 = 0;

    void Init(const std::shared_ptr<HeroData>& hero);
    void OnClickPosOne();
    void OnClickPosTwo();
    void OnClickPos(int32_t index);

    static void Build(eng::GameObject& root);

private:
    void DrawSlot(int32_t k);
};

class GameUIHeroSelectBuild : public UIBase<GameUIHeroSelectBuild> {
public:
    static constexpr const char* TemplateName = "HeroSelectBuildPanel";
    static constexpr int32_t StarRow = 225;
    // The toggle group of the country filter.
    static constexpr int32_t CountryGroup = 4;

    eng::Ref<eng::GameObject> wrapContent;
    std::vector<std::shared_ptr<HeroData>> curSelectHeros;
    eng::Ref<eng::GameObject> closeBtn;
    std::vector<eng::Ref<eng::ui::Toggle>> toggles;
    eng::Ref<One_HeroBuild> selectHeroBuild;
    int32_t selectIndex = 0;

    static void Open();
    // The map's quit button during the choice of a building.
    static void Back();
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    void Refresh();
    void OnInitalizeItem(eng::GameObject* go, int32_t wrapIndex, int32_t realIndex);
    void OnSelectToggle();
    void SelectHeroBuild(One_HeroBuild* tHeroBuild, const std::shared_ptr<HeroData>& tHeroData, int32_t index);
    void UnWearBuild(One_HeroBuild* tHeroBuild, int32_t index);
    void SelectHeroBuildBack();
    void UnWearBuildBack();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;
};

class GameUIBuildEquip : public UIBase<GameUIBuildEquip> {
public:
    static constexpr const char* TemplateName = "BuildEquipPanel";

    eng::Ref<eng::ui::Sprite> buildSprite;
    eng::Ref<eng::ui::Label> buildNameLabel, buildNowAttrLabel, buildNextAttrLabel;
    eng::Ref<eng::GameObject> lvUpBtn, closeBtn;
    eng::Ref<eng::ui::Label> wearBtnLabel;
    int32_t pointId = 0;
    bool iWear = false;

    static void OpenFor(int32_t posId, bool wear);
    void ButtonOpen() override;
    void ButtonOpen(int32_t posId, bool wear);
    void ButtonClose() override;
    void ClearData() override {}
    void Refresh();
    void OnClickBuildWear();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildWearSuccess(const eng::Objs& objs);
    void BackBuildUnWear(const eng::Objs& objs);
    // The hero and slot the request was sent for.
    std::shared_ptr<HeroData> sentHero;
    int32_t sentSlot = 0;
};

} // namespace Devozaz
