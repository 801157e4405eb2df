#pragma once
// GameUIGrp_Meet ("MeetPanel"): the guild window, the entry to everything about membership and the
// one place that talks to the server about it. A player without a guild sees the guild list (with
// search, application and the founding dialog); a member is handed on to the guild hall. It reads
// the guild info and the applicants, hears the guild's pushes (30000, sub-codes 1 to 8) and tells
// each acknowledgement apart by the request that awaited it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/DevozazToolsTypes.h"
#include "src/app/StaticWindow.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

class CreateMeet;
class ExitMeet;
class FnManager;
class MeetManagerUI;
class PlayerInfo;
class MeetList;
class PlayerData;
struct MeetData;
struct MeetItemData;
struct MeetPlayerItemData;

class GameUIGrp_Meet : public StaticWindow<GameUIGrp_Meet> {
public:
    static constexpr const char* TemplateName = "MeetPanel";
    static constexpr int16_t SM_SEND_14003_PROTOCOL = MeetIni::SM_SEND_14003_PROTOCOL;
    static constexpr int16_t SM_SEND_14009_PROTOCOL = MeetIni::SM_SEND_14009_PROTOCOL;
    static constexpr int16_t SM_REC_24003_PROTOCOL = MeetIni::SM_REC_24003_PROTOCOL;
    static constexpr int16_t SM_REC_24004_PROTOCOL = MeetIni::SM_REC_24004_PROTOCOL;
    // constantTemplate rows: founding level and price; the value the leave confirmation shows.
    static constexpr int32_t CreateRow = 30;
    static constexpr int32_t ExitRow = 31;

    // Guilds of a list reply, in reply order, one entry per guild id.
    using GuildMap = std::vector<std::shared_ptr<MeetItemData>>;

    eng::Ref<MeetList> meetList;
    eng::Ref<CreateMeet> createMeet;
    eng::Ref<MeetManagerUI> meetManager;
    eng::Ref<ExitMeet> exitMeet;
    eng::Ref<PlayerInfo> playInfo;

    // First guild index of the next page; -1 once a page came back short.
    static inline int32_t CurIndex = 1;
    static inline int32_t ProtocolType = MeetIni::LIST_TYPE_NORMAL;
    static inline std::shared_ptr<MeetItemData> curMeetSelData;
    static inline MeetIni::ExistType curExistTpye = MeetIni::ExistType::ExistMeet;
    static inline eng::Handler callBack_getInfo;
    static inline eng::Handler CallBackSeach;
    static inline int32_t CurMoney = 0;
    static inline int32_t tempPostlevel = 0;
    // The player a member or applicant action concerns.
    static inline int32_t curPlayerId = 0;

    // ---- the window

    // The entry: asks for the guild info, then shows the guild list or hands on to the hall.
    static void ButtonOpen();
    void ButtonClose();
    void ClearData() {}
    // list: the window on the guild list from its first page; other values do nothing.
    static void Open(MeetIni::WinType type);
    void closeAllScreen();
    bool IsAnyWindowOpen() const;
    // The guild list's close button: every sub-panel and the window close; without a guild the
    // main screen comes back.
    static void onExistPlayerList();

    // ---- guild info and applicants

    // Asks for the role's guild (14003, reply 24003); call, replacing any earlier one, runs once
    // when a reply has been read, with (wait, members, guild id), then is forgotten.
    static void GetMeetInfo(const eng::Handler& call);
    static void Net24003_CallBack(const eng::Objs& objs);
    // Asks for the applicants (14009, reply 24004) when the role's post may decide them.
    static void CallBack_GetData(const eng::Objs& objs);
    static void Net24004_CallBack(const eng::Objs& objs);
    // The application red dot follows the applicant list.
    static void UpdateRedPoint();
    static bool GetCanLevelUpBuilding();
    static bool HaveFunction(MeetIni::WatchType type);
    // The kept rights table, built on first use.
    static FnManager& fman();
    // The kept rights table; none until first used.
    static inline std::shared_ptr<FnManager> rights;
    // The guild's pushes of notice 30000, sub-codes 1 to 8.
    static void Net30000_CallBack(const eng::Objs& objs);
    // Registers the push handler once for the run (it survives a reconnect).
    static void InitNetWork();

    // ---- acknowledgements

    // What an acknowledged request changes: id the request, fnc its 14004 action, applyType its
    // 14002 byte; target the player or guild it named.
    static void ClientParse30001(int16_t id, int32_t fnc, int32_t applyType, int32_t target);
    // Sends the request and hands its own acknowledgement to ClientParse30001; a refusal ends
    // only this request.
    static void SendAwaitingAck(SendPackage request, int32_t fnc, int32_t applyType, int32_t target);

    // ---- the guild list, search, application and founding

    static void OpenMeetList();
    static void GetList(int32_t start, int32_t end);
    static void OpenNextList();
    static void SeachMeet(const std::string& str, const eng::Handler& handle);
    static void Net24000_CallBack(const eng::Objs& objs);
    static void wantToAddMeet(std::shared_ptr<MeetItemData> itemData);
    static void CallBack_SubTime(const eng::Objs& objs);
    static void onAddMeetHandle(int32_t state);
    static void RequestCreateMeet();
    static void CallBack_createMeet(const eng::Objs& objs);
    static void onCreateCallBack(int32_t value, const std::string& inputStr, int32_t money);
    static void BuyOpen(bool b);
    // Hands the guild hall on once the guild info after a founding names the guild.
    static void CallBack_Founded(const eng::Objs& objs);
    static void CallBack_Open(const eng::Objs& objs);

    // ---- the management view

    static void openManager();
    static void onExistMeetManager();
    // A tab's request: the guild info for the members, 14009 for the applicants, 14008 for the log.
    static void updateByMeetType(int32_t meetType);
    static void Callback_updatePlayerList(const eng::Objs& objs);
    static void Net24008_CallBack(const eng::Objs& objs);
    // 1 accepts the applicant, anything else refuses.
    static void ApplyMeet(int32_t st, const MeetPlayerItemData& data);
    static void OnAllOk() { batAgree(true); }
    static void OnALlNo() { batAgree(false); }
    static void batAgree(bool isAgree);
    // The quit button: disband for a leader alone, a tip for a leader with members, else leave.
    static void onExistMeet();
    // The tabs a post sees: members, applicants when it decides them, the log.
    static std::vector<int32_t> createTabList(int32_t myPostLevel);
    static std::vector<int32_t> getFns(int32_t targetPlayerId, int32_t tPostid);
    // The member card of a member row.
    static void getPlayerInfo(const MeetPlayerItemData& data);
    static void CallBackFind(const eng::Objs& objs);
    // A card button by its name: "chat", "exit", "friend", "level", "low", "give".
    static void ClickBtn(const std::string& name);
    static int32_t getFnByType(const std::string& name);
    static void onClickByType(const MeetPlayerItemData& data, int32_t watchType);
    static void view_delMemItemByPlayerId(int32_t playerId);
    static void view_updateMemberListView(int32_t playerId);

    static std::string ToYellowColor(const std::optional<std::string>& text);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    static void Parse14004(MeetData& meet, const PlayerData& p, int32_t fnc, int32_t target);
    static eng::Routine AwaitAck(SendPackage request, int32_t fnc, int32_t applyType, int32_t target);
    // Element of constant row 30: 0 the founding level, 1 the price.
    static int32_t CreateValue(size_t index);
};

} // namespace Devozaz
