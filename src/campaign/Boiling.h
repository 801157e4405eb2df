#pragma once
// Boiling ("BoilingPanel"): the hero seats window. A row of seat views (BoilingHero), each with
// the seated hero's model and a countdown to the end of its seating; the reward of the selected
// seat; and three buttons acting on the selected seat: seat a hero from the picker
// (BoilingMyHeros), collect a finished seat's reward, take a hero out early. The server decides
// every outcome: each reply redraws the selected seat from the seat list as it then stands (the
// server pushes the changed list before it answers).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/BoilingDataManager.h"

namespace Devozaz {

class HeroData;
class One_Head;
class One_Item;

class BoilingHero;
class BoilingMyHeros;

class Boiling : public StaticWindow<Boiling> {
public:

    enum class BoilingState : int32_t { empty = 0, has = 1, get = 2, vip = 3 };

    static constexpr const char* TemplateName = "BoilingPanel";
    static constexpr const char* HeroCellTemplate = "BoilingMyHeroCell";
    static constexpr const char* BACK = "Icon_b9";
    static constexpr int32_t SeatRow = 189;
    static constexpr int32_t Seats = 4;

    eng::Ref<eng::GameObject> itemGrid;
    std::vector<eng::Ref<One_Item>> rewardList;
    std::vector<eng::Ref<Devozaz::BoilingHero>> bHeroList;
    eng::Ref<eng::GameObject> selectBtn, getBtn, stopBtn;
    eng::Ref<BoilingMyHeros> boilingMyHeros;
    eng::Ref<eng::ui::Label> smLabel, jlLabel;
    eng::Ref<Devozaz::BoilingHero> nowBoilingHero;
    BoilingDataManager* boilingDataManager = nullptr;
    int32_t cost = 0, time = 0, dropId = 0, suiNum = 0;

    static bool IsShow();
    static void ButtonOpen();
    static void ButtonClose();
    void ClearData() {}

    void OnClick(Devozaz::BoilingHero* bHero);
    void SelectBtn();
    void GetBtn();
    void StopBtn();
    // Sends the seating request of the selected seat for this hero; called by the picker.
    void BoilingHero(const std::shared_ptr<HeroData>& heroData);
    void OpenWhy();

    void BoilingHeroCallBack(const eng::Objs& objs);
    void GetBtnCallBack(const eng::Objs& objs);
    void GetBtnRefused(const eng::Objs& objs);
    void JumpReward(const eng::Objs& objs);
    void StopBtnYes(bool yes);
    void StopBtnCallBack(const eng::Objs& objs);
    void DownBack(const std::string& name);

    // Row 189: group 0 the reward and cost, group 1 the VIP level of each seat view.
    static std::vector<std::vector<int32_t>> SeatConstants();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void Open();
    void Close();
    void InitRewardList();
    void RefreshRewardHero();
    void Refresh();
    void SetEnergyLabel();
    // The selected seat's id, or none (no selection, or a seat view without an entry).
    const BoilingWineData* SelectedSeat() const;
};

// One seat view. dex selects its entry of the seat list and its VIP level.
class BoilingHero : public eng::Component {
public:
    int32_t dex = 0;
    eng::Ref<eng::GameObject> fouce, avatar, yinzi;
    eng::Ref<eng::ui::Label> tishi;
    std::shared_ptr<HeroData> heroBase;
    std::optional<BoilingWineData> boilingWineData; // a copy of the seat's entry; none without one
    bool showAvatar = false;
    double time = 0;
    int32_t needVip = 0;
    Boiling::BoilingState boilingState = Boiling::BoilingState::vip;
    int32_t hour = 0, min = 0, sec = 0;

    void Init();
    void Show();
    void SetAvator();
    void downHandler(const std::string& name);
    void Select(bool on);
    void deleteModel();
    void GetTime();
    void SetTimeStr();
    void TimeOut();
    void StopBoiling();

    void OnMessage(std::string_view name, const std::any& arg) override;

private:
    static eng::Routine ShowTime(eng::Ref<BoilingHero> self);
    std::string loading; // the model bundle asked for last
};

// The hero picker: the owned heroes that may be seated.
class BoilingMyHeros : public eng::Component {
public:
    std::vector<eng::Ref<One_Head>> haveList;
    eng::Ref<eng::GameObject> grid;

    void RefreshList();
    void SelectBtn(const std::shared_ptr<HeroData>& hero);
    void CloseBtn();
    // The heroes the picker offers, best first.
    static std::vector<int32_t> Offered();
};

} // namespace Devozaz
