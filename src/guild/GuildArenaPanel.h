#pragma once
// GuildArenaPanel ("GuildArenaPanel"): the guild arena between servers. A contest runs in three
// phases the server announces: a match phase in which the guild signs up for a match type with
// horns (page "0"), a troop phase in which members set their defence and see the opposing guild,
// and a battle phase in which each member attacks the opposing members a few times (page "1").
// Every battle is the server's record, replayed. The window keeps nothing beyond what the last
// replies carried; the guild hall asks for the arena state too, so that its red dots follow the
// phase with the window closed.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/StaticWindow.h"

namespace eng::ui {
class Label;
} // namespace eng::ui

namespace Devozaz {

class ReceiveParse;
class ShowData;

// One row of the history (28704).
struct GuildArenaHistory {
    int32_t server = 0;
    std::string name;
    int32_t ownScore = 0;
    int32_t otherScore = 0;
    int64_t time = 0;
};

// One record of the record view (28705).
struct GuildArenaRecord {
    struct Side {
        std::string name;
        int16_t level = 0;
        uint8_t star = 0;
        uint8_t wake = 0;
        int32_t rid = 0;
        bool win = false;
        int16_t change = 0;
    };
    int32_t id = 0;
    Side own, other;
};

// 28700 as read: the whole reply, applied only once it has read.
struct GuildArenaInfo {
    int32_t horns = 0;
    int32_t num = 0;
    int32_t rank = 0;
    uint8_t state = 0;
    int32_t chosen = -1; // state 1: the match type signed up for, 0-based as sent
    // States 2 and 3: the battle page.
    int32_t server = 0;
    std::string otherName;
    int32_t ownScore = 0, otherScore = 0;
    // In the order received; key = player id for the own guild, minus it for the opposing one.
    std::vector<std::pair<int32_t, std::shared_ptr<ShowData>>> members;
    int32_t times[6] = {};

    // Throws FrameReadError (bad counts too) with nothing applied.
    static GuildArenaInfo Read(ReceiveParse& rp);
};

class GuildArenaPanel : public StaticWindow<GuildArenaPanel> {
public:
    static constexpr const char* TemplateName = "GuildArenaPanel";
    static constexpr const char* BACK = "Icon_b7";
    static constexpr int16_t CM_WORKDGUILD_INFO = 18700;
    static constexpr int16_t CM_WORKGUILD_MATCH = 18701;
    static constexpr int16_t CM_WORKDGUILD_FIGHT = 18702;
    static constexpr int16_t CM_WORKDGUILD_HISTORY = 18704;
    static constexpr int16_t CM_WORKDGUILD_BATTLE_LIST = 18705;
    static constexpr int16_t SM_WORKDGUILD_INFO = 28700;
    static constexpr int16_t SM_WORKDGUILD_HISTORY = 28704;
    static constexpr int16_t SM_WORKDGUILD_BATTLE_LIST = 28705;
    static constexpr int16_t CM_LINEUP = 10200, SM_ACK = 30001, SM_FIGHT = 22104;
    static constexpr int16_t CM_CHAT = 15001, CM_SHARE = 12215;
    // The defence line-up's kind in 10200.
    static constexpr uint8_t DefenceKind = 6;
    // constantTemplate: per match type a triple of guild level, an unused number and horn cost.
    static constexpr int32_t MatchRow = 168;

    bool open = false;
    eng::Ref<eng::ui::Label> moneyLabel, tMoneyLabel;
    // 0 not signed up, 1 signed up, 2 troops, 3 battle: as the last 28700 gave it.
    static inline uint8_t nowState = 0;
    // The match type chosen on the match page (0-based); in state 1 the one signed up for.
    static inline int32_t chooseType = 0;
    eng::Ref<eng::GameObject> chooseGrid, cantFightLabel;
    std::vector<std::pair<int32_t, std::shared_ptr<ShowData>>> saveList;
    int32_t saveServer = 0;
    int32_t changeTime = 0;
    int32_t saveFighterIndex = 0;
    eng::Ref<eng::GameObject> recordGird;
    std::map<int32_t, std::string> battleRecord;
    int32_t shareRecord = 0;
    eng::Ref<eng::GameObject> historyGrid;
    // The timer asked once at the battle start while the page showed the troop phase.
    bool battleAsked = false;

    // ---- the window
    static void ButtonOpen();
    void ButtonClose();
    void ButtonExit();
    void ClearData();

    // ---- the state (also asked by the guild hall)
    static void AskInfo();
    static void RefreshInfo(const eng::Objs& objs);
    void RefreshList(const GuildArenaInfo& info);
    void RefreshRes(const eng::Objs& objs = {});
    // The match page's types, each a (required guild level, horn cost) of row 168.
    static std::vector<std::pair<int32_t, int32_t>> MatchTypes();

    // ---- the match page
    void ChooseType(const std::string& n);
    void Match();
    static void MatchSuccess(const eng::Objs& objs);

    // ---- the battle page
    void RefreshTime();
    void LookHero(const std::string& n);
    void FightHero(const std::string& n);
    void FightChange_CallBack(const std::vector<int32_t>& newList);
    static void Net22104_CallBack(const eng::Objs& objs);
    static void FightFail(const eng::Objs& objs);
    void OpenArray();
    void ChangeArray(const std::vector<int32_t>& newList);
    static void SureChange(const eng::Objs& objs);
    void OpenRank();
    void OpenHelp();

    // ---- records and history
    void OpenRecord();
    static void RefreshRecord(const eng::Objs& objs);
    void CloseRecord();
    void ShowRecord(const std::string& n);
    void ShareRecord(const std::string& n);
    void ButtonPvPShareWorld_CallBack(bool value, const std::string& inputStr);
    void OpenHistory();
    static void RefreshHistory(const eng::Objs& objs);
    void CloseHistory();
    static std::vector<GuildArenaRecord> ReadRecords(ReceiveParse& rp);
    static std::vector<GuildArenaHistory> ReadHistory(ReceiveParse& rp);
    // The score change as shown: empty for 0, else "+" and the change.
    static std::string ChangeText(int32_t change);

    // ---- red dots
    static void ShowRed();
    static bool CanShowRed();

    // The entry to the chaos-fight panel.
    void OpenChaos();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

    // The pages from replies as read (the handlers' second half).
    void FillRecords(const std::vector<GuildArenaRecord>& list);
    void FillHistory(const std::vector<GuildArenaHistory>& list);
    void FillMatchPage(const GuildArenaInfo& info);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void DownBack(const std::any& obj);
    void FillCell(eng::GameObject* cell, int32_t key, const ShowData& data, bool own, int32_t number);
};

} // namespace Devozaz
