#pragma once
// GameUIFindBox ("FindBoxPanel"): the treasure window. Its dig view turns a treasure map into a
// reward or a guard battle: dig runs a 2-second fill and then uses the map through the item
// manager; a treasure's reward is shown by the reward display and, when it brought a boss, the
// boss is announced. Its boss view lists the treasure bosses the server lets the player see, one
// at a time: fight (own boss for energy, another's as a helper), call the guild for help, and end
// the help cool-down early with diamonds.
//
// The fields that callers set before opening (state, item, bossID) and the guard battle's pending
// reward are class-wide: the battle result and the main screen reach them without a window.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/data/Fwd.h"

namespace Devozaz {

class ReceiveParse;
class One_Item;

// One treasure boss of the list.
struct FindBoxBoss {
    int32_t id = 0;
    std::string name; // the finder; the player's own name marks the player's own boss
    int32_t tempID = 0; // treasureBossTemplate row
    double time = 0; // end of its life, in seconds of real time since start-up
    int32_t life = 0;
    bool isAll = false; // the finder has called the guild for help
    std::string bossName; // model bundle
    float volume = 1;
};

class GameUIFindBox : public UIBase<GameUIFindBox> {
public:
    static constexpr const char* TemplateName = "FindBoxPanel";
    static constexpr const char* FillAnimation = "ButtonFindBox";
    static constexpr float FillSeconds = 2.0f;
    static constexpr int16_t CM_BOSS_LIST = 12501;
    static constexpr int16_t SM_BOSS_LIST = 22501;
    static constexpr int16_t CM_BOSS_FIGHT = 12502;
    static constexpr int16_t CM_BOSS_HELP = 12503;
    static constexpr int16_t CM_BOSS_QUICK = 12504;
    static constexpr int32_t RewardCells = 4;

    // 0 the dig view for item, 1 the boss view (focusing bossID when listed); set before opening.
    static inline int32_t state = 0;
    static inline std::shared_ptr<ItemData> item;
    static inline int32_t bossID = 0;
    // A reward waiting to be shown after a battle (guard battle, help fight); none otherwise.
    static inline std::shared_ptr<RewardData> fightRewardData;

    eng::Ref<eng::GameObject> rootFindBox, rootFight, rootButtonStart, rootIng;
    eng::Ref<eng::ui::Sprite> boxFocus;
    bool isPlay = false;
    std::shared_ptr<FindBoxBoss> focus;
    double cd = 0; // end of the help cool-down, real time since start-up
    eng::Ref<eng::ui::Label> findPlayerName, myFind, bossLifePoint, haveTime, payItemNum, bossNameLabel,
        helpKillRewardLabel, infoNum_label, YourTime;
    eng::Ref<eng::ui::Sprite> bossLifeFillSprite;
    std::array<eng::Ref<One_Item>, RewardCells> rewards;
    eng::Ref<eng::GameObject> rootMine, buttonHelp, rootYour, rootHelp, rootCD, bossAvatar;
    eng::Ref<One_Item> helpFightReward;
    std::vector<std::shared_ptr<FindBoxBoss>> dataList;

    // Stores the three values and opens.
    static void ButtonOpen(int32_t state, std::shared_ptr<ItemData> item, int32_t bossID);
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    // ---- dig view
    void ButtonFindBox();
    // A dig found a treasure: the dig view hides and the reward's storing calls back here.
    static void ShowFind(const std::shared_ptr<RewardData>& data);
    // After a battle: shows the pending reward (or lets the auto hunt go on).
    static void ShowReward();
    void Reward_CallBack(const eng::Objs& objs);
    void OnUsedCallBack(const eng::Objs& args);
    void ButtonScreenHelp();
    void ButtonBack();

    // ---- boss view
    void InitBoss();
    void RefreshInfo();
    void RefreshTime(const eng::Objs& objs);
    void ButtonChoose(int32_t id);
    void ButtonLeft();
    void ButtonRight();
    void ButtonFight();
    void ButtonHelp();
    void ButtonQuick();
    void Net22501_CallBack(const eng::Objs& objs);
    void Net22501_OneCallBack(const eng::Objs& objs);
    void Net30001_CallBack(const eng::Objs& objs);
    void Net30001_12503CallBack(const eng::Objs& objs);
    void Net30001_12504CallBack(const eng::Objs& objs);
    void ButtonHelp_CallBack(bool value, const std::string& inputValue);
    void ButtonQuick_CallBack(bool value);
    void BuyOpen(bool b);
    void FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);

    // Diamonds for ending the help cool-down now: constant 92 per started minute.
    int32_t QuickPrice() const;
    bool IsMine(const FindBoxBoss& boss) const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void InitFindBox();
    void OnPlayValueOver();
    void YesNo_CallBack(bool value);
    void ClearAvatar();
    void downHandler(const std::string& name);
    // Reads a boss list body; every entry goes to each (fresh) and cd is set.
    static void BuildBossView(eng::GameObject& root, GameUIFindBox& w);
    static void ReadBosses(ReceiveParse& rp, std::vector<std::shared_ptr<FindBoxBoss>>& out, double& cd);
    bool closing = false;
    // The price shown in the open quick-kill box.
    int32_t shownPrice = 0;
    int32_t helpBossID = 0;
    std::string helpText;
};

void RegisterTreasureTemplates();

} // namespace Devozaz
