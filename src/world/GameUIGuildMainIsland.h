#pragma once
// GameUIGuildMainIsland ("GuildMainIslandPanel"): the main-island battle, driven by the server's
// pushes alone. 24050 lays out both sides (or ends the battle with its winner), every 24051 brings
// a round's fights and the new grids, 30000 sub-code 801 announces revived teams. Each side is a
// grid of 3 lines by 3 slots on the beach stage, with an avatar for every team; each round is
// replayed: the front teams fight, winners and losers play their ends, survivors move on.
// GameUIGuildMainIslandMyTeam lists the player's own teams and buys revives;
// GameUIGuildMainIslandRecode asks for the battle log.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/data/GuildMainIslandData.h"
#include "src/world/IslandPeopleAction.h"

namespace Devozaz {

class ReceiveParse;

class GameUIGuildMainIslandMyTeam : public eng::Component {
public:
    static constexpr const char* CellTemplate = "GuildMainIslandTeam";
    static constexpr int16_t CM_TEAMS = 14042, SM_TEAMS = 24042, CM_REVIVE = 14052, SM_RIGHT = 30001;
    static constexpr int32_t RevivePriceRow = 127;

    std::shared_ptr<IslandData> data;
    std::shared_ptr<GuildMainIslandData> gmd;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::ui::Grid> grid;
    eng::Ref<eng::GameObject> one;
    std::vector<eng::Ref<eng::GameObject>> list;
    std::shared_ptr<IslandPeopleData> pb;
    int32_t pay = 0;

    void ButtonOpen(std::shared_ptr<IslandData> island, std::shared_ptr<GuildMainIslandData> side);
    void ButtonOpen();
    void ButtonClose();
    void ButtonExit() { ButtonClose(); }
    void Init();
    void RefreshList();
    void ButtonLife(eng::GameObject* obj);
    void BuyOpen(bool b);
    void Net30001_CallBack(const eng::Objs&);
    // The price of a team's next revive after lifeNum revives.
    static int32_t RevivePrice(int32_t lifeNum);
};

class GameUIGuildMainIslandRecode : public eng::Component {
public:
    static constexpr int16_t CM_RECODE = 14055, SM_RECODE = 22102;
    eng::Ref<eng::ui::Label> label;

    void ButtonOpen();
    void ButtonClose();
    void ButtonExit() { ButtonClose(); }
    void Init() {}
    void Net22102_CallBack(const eng::Objs&);
};

class GameUIGuildMainIsland : public UIBase<GameUIGuildMainIsland> {
public:
    static constexpr const char* TemplateName = "GuildMainIslandPanel";
    static constexpr int16_t SM_BATTLE = 24050, SM_ROUND = 24051, SM_NOTICTION = 30000, CM_LEAVE = 14051, SM_RIGHT = 30001;
    static constexpr int16_t ReviveCode = 801;
    static constexpr int32_t ScenesRow = 26;
    using Grid = GuildMainIslandData::Grid;

    eng::Ref<GameUIGuildMainIslandMyTeam> islandMyTeam;
    eng::Ref<GameUIGuildMainIslandRecode> islandRecode;
    std::map<int32_t, std::vector<int32_t>> lifeList;
    std::shared_ptr<IslandData> data;
    std::vector<std::shared_ptr<GuildMainIslandData>> list;
    // Per line: (left side won, (value, winner leaves)).
    std::array<std::pair<bool, std::pair<int32_t, bool>>, 3> recode{};
    int32_t waitTime = -1;
    int32_t leftNum = 0, rightNum = 0;
    eng::Ref<eng::ui::Label> timeLabel, leftGuildName, rightGuildName, leftNumLabel, rightNumLabel;
    eng::Ref<eng::GameObject> buttonMyTeam;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    // The opener's handler of 24050: registered with the island as data while the island card shows.
    void Net24050_OpenCallBack(const eng::Objs& args);
    // The island card opens the view: while it shows an island, the battle's first 24050 opens the
    // view on that island.
    static void ListenFor(std::shared_ptr<IslandData> island);
    static void StopListening();
    void Net24050_CallBack(const eng::Objs& args);
    void Net24051_CallBack(const eng::Objs& args);
    void Net30000_CallBack(const eng::Objs& args);
    void Net30001_CallBack(const eng::Objs& args);
    void ButtonExit();
    void ButtonRecode();
    void ButtonMyTeam();
    void Init();

    static std::shared_ptr<IslandPeopleData> FindPlayerBase(const GuildMainIslandData& side, int32_t teamID);
    static std::optional<std::array<int32_t, 2>> FindPosition(const Grid& line, int32_t teamID);
    void SetAction(const GuildMainIslandData& gmd, int32_t oldX, int32_t oldY, IslandPeopleAction action, int32_t newX, int32_t newY);
    static bool isNull(const Grid& line);
    static bool isHaveOneNullAndSet(Grid& line, int32_t teamID);
    // The text of the end box for that winner.
    std::string EndText(int32_t winner) const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();
    // The battle stage "Island" (its camera anchor and both sides' grids with their "Out" nodes),
    // made in the scene when it is not there.
    static void BuildStage();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowUI();
    void Read24050(ReceiveParse& rp);
    void CopyOldData();
    void InitPosition();
    void DeleteAvata();
    void AddPosition(const GuildMainIslandData& side);
    void RefreshGuildName();
    void RefreshNum();
    void RefreshTime();
    void RefreshButton();
    std::string SideName(int32_t guild, const eng::Ref<eng::ui::Label>& keep) const;
    void DownLoadFightScene(const std::string& level);
    static void PlaceCamera(const char* anchor);
    eng::Routine HandleFightScene(std::string level);
    eng::Routine AutoTime();
    eng::Routine PlayAnimtor();
    eng::Routine PlayOver();
    void WinOver();
    // The 24050 that opened the view, read by ShowUI and not again by the push handler.
    const ReceiveParse* openedBy = nullptr;
    int64_t openedAt = -1;
};

} // namespace Devozaz
