#pragma once
// GameUIIslandInfo ("IslandInfoPanel"): the card of one guild island. The player's own guild's
// island shows the owner view (name, owner, daily upkeep against the guild funds, stored
// resources, shipping them home); any other island the enemy view (name, owner or its monsters,
// teams, yield, the reward for taking it, the guilds that declared on it, declaring). The card
// asks the island's state on opening and again every ten seconds of minute ticks while shown.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/IslandRecords.h"
#include "src/net/ResType.h"

namespace Devozaz {

class One_Item;

class GameUIIslandInfo : public StaticWindow<GameUIIslandInfo> {
public:
    static constexpr const char* TemplateName = "IslandInfoPanel";
    static constexpr const char* BACK = "Icon_b16";
    static constexpr int16_t CM_ISLAND_INFO = 14044;
    static constexpr int16_t SM_ISLAND_INFO = 24044;
    static constexpr int16_t CM_ISLAND_DECLARE = 14040;
    static constexpr int16_t SM_ACK = 30001;
    static constexpr size_t ResCells = 4, YieldCells = 2, RewardCells = 4, JoinCells = 4;

    std::shared_ptr<IslandData> data;
    eng::Ref<eng::GameObject> rootSave, rootFight;
    eng::Ref<eng::ui::Texture> texture;
    eng::Ref<eng::ui::Label> fightIslandName, fightGuildName, fightTeamNum;
    std::array<eng::Ref<eng::ui::Sprite>, YieldCells> fightResSprite;
    std::array<eng::Ref<eng::ui::Label>, YieldCells> fightResLabel;
    std::array<eng::Ref<One_Item>, RewardCells> fightRewardList;
    std::array<eng::Ref<eng::ui::Label>, JoinCells> fightJoinGuildName, fightJoinGuildNum;
    eng::Ref<eng::ui::Button> buttonFightDefalut, buttonFightFight, buttonFightJoin;
    eng::Ref<eng::ui::Label> saveIslandName, saveGuildName, saveFixNum;
    std::array<eng::Ref<eng::ui::Sprite>, ResCells> saveResSprite;
    std::array<eng::Ref<eng::ui::Label>, ResCells> saveResLabel;
    eng::Ref<eng::ui::Button> buttonSave;

    static void ButtonOpen(std::shared_ptr<IslandData> data);
    // The registry's open: the guild's own island.
    static void ButtonOpen();
    static bool IsShow();
    void ButtonClose();
    void ButtonExit() { ButtonClose(); }
    void ClearData() {}
    void Init();
    void RefreshBg();
    void UpdateIslandInfo(const eng::Objs& objs);
    void Net24044_CallBack(const eng::Objs& objs);
    void ButtonSave();
    void ButtonJoin();
    void ButtonJoin_CallBack(bool yes);
    void Net30001_14040CallBack(const eng::Objs& objs);
    void ButtonFight();
    void ButtonHelp();
    // The player's guild has declared on an island of islandList.
    static bool IsHaveTarget();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void SendInfo();
    void InitSave();
    void InitFight();
    void InitFightReward();
    void InitJoinGuilds();
    // The island's declaration price from guildIslandTemplate.
    std::pair<ResType, int32_t> DeclarePrice() const;
};

} // namespace Devozaz
