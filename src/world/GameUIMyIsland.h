#pragma once
// GameUIMyIsland ("MyIslandPanel"): the guild's islands as cards (One_MyIsland) with the guild
// funds and the daily upkeep of the islands it owns; a card opens the island's card, and the
// window opens the island battle log.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/IslandRecords.h"

namespace Devozaz {

class One_MyIsland : public eng::Component {
public:
    static constexpr size_t ResCells = 2;

    eng::Ref<eng::ui::Sprite> island, qi;
    eng::Ref<eng::ui::Label> islandName;
    eng::Ref<eng::GameObject> rootFight;
    eng::Ref<eng::ui::Label> fightState, fightGuildTeamNum, fightMyTeamNum;
    eng::Ref<eng::GameObject> rootSafe;
    eng::Ref<eng::ui::Label> safeState;
    std::array<eng::Ref<eng::ui::Sprite>, ResCells> safeResType;
    std::array<eng::Ref<eng::ui::Label>, ResCells> safeResValue;
    eng::Ref<eng::ui::Label> safeDayPay;
    std::shared_ptr<IslandData> data;

    void Init(std::shared_ptr<IslandData> d);
    void Refresh();
    void OnClick();

protected:
    void Awake() override;
};

class GameUIMyIsland : public StaticWindow<GameUIMyIsland> {
public:
    static constexpr const char* TemplateName = "MyIslandPanel";
    static constexpr const char* CardTemplate = "MyIslandCard";

    std::vector<std::shared_ptr<IslandData>> dataList;
    eng::Ref<eng::ui::Label> guildZiJin, dayPayLabel;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::ui::Grid> grid;
    std::vector<eng::Ref<eng::GameObject>> list;

    static void ButtonOpen();
    static bool IsShow();
    // After a 24042 while shown: the islands the guild owns or declared on.
    void Net24043_CallBack();
    void Init();
    void ButtonFightList();
    void ButtonExit() { ButtonClose(); }
    void ButtonClose();
    void ClearData() {}

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void RefreshRes();
    void RefreshDayPay();
    void RefreshList();
};

} // namespace Devozaz
