#pragma once
// GuildSmallCity ("GuildSmallCityPanel"): one city of the city war over the picture "Icon_b38":
// its name and owner, its main reward, the city's guild ranking and a cell per field. During the
// war a field's pop-up attacks another guild's holder (the battle is the server's record, played
// at once) or occupies an empty field, with the campaign line-up; outside it the owning guild
// takes the main reward, each field's rewards on their timers, or everything at once. The panel
// also owns the war window test that every city-war view reads.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/data/CityRecords.h"
#include "src/app/StaticWindow.h"
#include "src/world/GuildSmallCityPrefab.h"

namespace Devozaz {

class One_Island;
class One_Item;

class GuildSmallCity : public StaticWindow<GuildSmallCity> {
public:
    static constexpr const char* TemplateName = "GuildSmallCityPanel";
    static constexpr const char* BACK = "Icon_b38";
    static constexpr int32_t FieldCells = 6, RewardCells = 4;
    static constexpr int16_t SM_BATTLE_RECORD = 22104;
    static constexpr int16_t SM_ITEM_RESULT = 21003;

    // The city war is under way, as IfStartFight last found it.
    static inline bool iFighting = false;
    // On from the war's start time until its end time (exclusive), by the server's clock.
    static void IfStartFight();

    eng::Ref<eng::ui::Texture> back;
    eng::Ref<eng::ui::Label> guildNameLabel;
    eng::Ref<eng::GameObject> rewardBtn;
    eng::Ref<eng::ui::Label> cityNameLabel;
    std::array<eng::Ref<One_Item>, RewardCells> rewardObjList;
    std::array<eng::Ref<GuildSmallCityPrefab>, FieldCells> cityList;
    eng::Ref<eng::GameObject> infoPrefab;
    eng::Ref<eng::ui::Grid> infoGrid;
    eng::Ref<eng::GameObject> infoObj;
    eng::Ref<GuildSmallCityLook> cityLook;
    std::vector<eng::Ref<eng::ui::Label>> infoObjList;
    bool infoBtnOut = false;
    eng::Ref<One_Island> island;
    City city;
    eng::Ref<eng::GameObject> rewardExplainObj;
    eng::Ref<eng::ui::Label> rewardExplainLabel;
    eng::Ref<eng::ui::Label> cdLabel;
    eng::Ref<eng::GameObject> tittleObj;
    eng::Ref<eng::ui::Label> fightNumLabel;
    eng::Ref<eng::GameObject> fightNumObj;
    int32_t refreshInfoCd = 0;
    eng::Ref<eng::ui::Button> freshInfoBtn;
    int32_t cd = 0;
    eng::Ref<eng::GameObject> autoGetBtn;

    static void ButtonOpen(One_Island* from);
    static void ButtonOpen();
    void ButtonClose();
    void ClearData();
    void ReSet();
    void ClickInfoBtn();
    void ClickCity(GuildSmallCityPrefab* cell);
    void SendFightCity(const Field& field);
    void ComeinCity(const Field& field);
    void GetMainReward();
    void ClickAutoGetBtn();
    void RefreshInfo();

    void SeverReset(const eng::Objs& objs);
    void BackFightCity(const eng::Objs& objs);
    void Net29035_CallBack(const eng::Objs& objs);
    void Net21003_MainCallBack(const eng::Objs& objs);
    void Net21003_AllCallBack(const eng::Objs& objs);
    void Net29030_CallBack(const eng::Objs& objs);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void SetBack();
    void SetRanking();
    void SetMainReward();
    void ShowRewardExplain(GuildSmallCityPrefab* cell);
    bool MayAct();
    void SendWithLineUp(int16_t id, const Field& field, int16_t reply, eng::Handler handler);
    static eng::Routine TimeDown(eng::Ref<GuildSmallCity> self);
    static eng::Routine RefreshDown(eng::Ref<GuildSmallCity> self);
};

} // namespace Devozaz
