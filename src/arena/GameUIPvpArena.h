#pragma once
// GameUIPvpArena ("PvpArenaPanel"): the arena window. It shows the player's best and current rank
// through its detail pane, the list of opponents with their line-ups and the diamonds a new best
// rank would bring, sells a new list of opponents, spends energy on a challenge, sends it with the
// player's line-up and replays the server's record; a challenge's fixed drop comes from the tables.
// It hosts the record window and keeps the player-info popup hidden.
//
// The entry points are static and act on the one window object made with the other windows.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/arena/ArenaWindow.h"
#include "src/arena/PvpArenaData.h"

namespace Devozaz {

class PvpItem;
class PvpDetail;
class PvpWarRecordWindow;
class SendPackage;

class GameUIPvpArena : public ArenaWindow<GameUIPvpArena> {
public:
    GameUIPvpArena();
    ~GameUIPvpArena() override;

    static constexpr const char* TemplateName = "PvpArenaPanel";
    static constexpr const char* BACK = "Icon_b9";
    static constexpr int16_t CM_ARENA_INFO = 12200, SM_ARENA_INFO = 22100;
    static constexpr int16_t CM_ARENA_LIST = 12201, SM_ARENA_LIST = 22101;
    static constexpr int16_t CM_ARENA_FIGHT = 12202, SM_ARENA_FIGHT = 22104;
    static constexpr int16_t CM_ARENA_RECORD = 12203, SM_ARENA_RECORD = 22102;
    static constexpr int16_t CM_ARENA_SHARE = 12215;
    static constexpr int32_t RefreshPriceRow = 24, FightCostRow = 28, FixedDropRow = 19, RankRewardRow = 21,
                             DiamondRow = 156;
    static constexpr int32_t FixedDropEvent = 60003;


    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::ui::ScrollView> scrollView;
    eng::Ref<PvpItem> pvpItem;
    eng::Ref<PvpDetail> pvpDetail;
    eng::Ref<eng::GameObject> pvpInfoWindow;
    eng::Ref<PvpWarRecordWindow> pvpWarRecordWindow;
    eng::Ref<eng::GameObject> window;
    eng::Ref<eng::ui::Label> haveLabel, useLabel, moneyLabel;
    PvpDetailVO tempDetailVO;
    int32_t maxRank = 0, curRank = 0, OldMaxRank = 0, OldCurRank = 0;
    eng::Handler callBack_GetList;
    float arenaA = 0, arenaB = 0;

    static void ButtonOpen();
    static void ButtonClose();
    void ClearData() {}
    void onCloseHandle();

    // The power shown as the player's arena power: the defence line-up's, or the normal line-up's
    // while the player has neither a rank nor a defence.
    static int32_t RealFightNum();
    static bool getUnitIsEmpty();

    void GetFightList(uint8_t type, eng::Handler call);
    void refreshGroup();
    void startFight(int32_t id, int32_t rank);
    // The entries of the reward bracket of curRank, and of one fixed drop.
    static std::vector<DropFixedVO> GetItem(int32_t curRank);
    static std::vector<DropFixedVO> ParseDrop(int32_t drapID);
    float GetCurDiamond(int32_t rank) const;
    int32_t GetAllDiamond(int32_t rank) const;
    // The price of the next paid refresh: the ladder's entry at the refreshes made.
    static int32_t RefreshPrice();
    static int32_t FightCost();

    void openRank();
    void openRecord();
    void onHelpHandle();
    void OnJingLi();
    void BuyOpen(bool b);
    void OnCallOk(bool value);
    void UpdateDetail(const eng::Objs& objs);
    void InitData(const eng::Objs& objs);

    void Net22100_CallBack(const eng::Objs& objs);
    void Net22101_CallBack(const eng::Objs& objs);
    void Net22104_CallBack(const eng::Objs& objs);
    void Net22102_CallBack(const eng::Objs& objs);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open();
    void Close();
    void RefreshEnergy(const eng::Objs& objs);
    void RefreshMoney(const eng::Objs& objs);
    void ShowList(const std::vector<PvpItemVO>& list);
    void deleteResUpdateShop(const eng::Objs& objs);
    void FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
};

} // namespace Devozaz
