#pragma once
// RootMeetMain ("MeetMainPanel"): the guild hall, the screen a member stands in. Six guild
// characters stand in a row, each opening one feature of the guild (the building overview, the
// guild shop, the sea map, the guild pet, prayer and the guild tasks); the hall shows and edits
// the notice and the declaration, keeps every character's red point and the main screen's guild
// dot, and opens a sub-panel at once when another feature left a pending jump. The requests whose
// replies must reach the hall after their sub-panel closed (prayer, the guild tasks) are kept here.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/DevozazToolsTypes.h"
#include "src/app/StaticWindow.h"
#include "src/net/SendPackage.h"

namespace eng::ui {
class InputField;
class Label;
class Toggle;
} // namespace eng::ui

namespace Devozaz {

class Assistant;
class MeetPet;
class MeetTask;
class OtherReward;
class Pray;
class ReceiveParse;
class RewardData;
struct PrayItemVO;

// One hall character: the slot it stands in (named by its NPC id) and its model.
struct MeetNpc {
    int32_t npcId = 0;
    std::string showName;
    std::string modelName; // the model's bundle; empty when the row names none
    eng::Ref<eng::GameObject> container;
    eng::Ref<eng::GameObject> mod;

    MeetNpc(int32_t id, eng::GameObject* slot);
    // Requests the model's bundle and places the model when it arrives.
    void DownLoad();
    void PlaceModel(eng::Ref<eng::GameObject> model);
    // Destroys the model and releases its bundle.
    void Clear();
    void ShowName();
    void HideName();
};

class RootMeetMain : public StaticWindow<RootMeetMain> {
public:
    static constexpr const char* TemplateName = "MeetMainPanel";
    static constexpr const char* BACK = "Icon_b25";
    static constexpr int16_t SM_SEND_14030_PROTOCOL = MeetIni::SM_SEND_14030_PROTOCOL;
    static constexpr int16_t SM_REC_24030_PROTOCOL = MeetIni::SM_REC_24030_PROTOCOL;
    // The guild arena's entry shows while duplicateTypeTemplate has this row.
    static constexpr int32_t ArenaRow = 11;
    static constexpr int32_t NpcCount = 6;

    eng::Ref<eng::GameObject> Top, TopLeft, TopRight, BottomLeft, BottomRight;
    eng::Ref<eng::GameObject> Tabs;
    eng::Ref<eng::GameObject> managerRed;
    eng::Ref<eng::ui::Label> titleLabel, levelLabel, TabLabel;
    eng::Ref<eng::ui::InputField> input;
    eng::Ref<Assistant> assistant;
    eng::Ref<MeetPet> meetPet;
    eng::Ref<Pray> pray;
    eng::Ref<OtherReward> otherReward;
    eng::Ref<MeetTask> meetTask;
    eng::Ref<eng::GameObject> Npc;
    std::vector<eng::Ref<eng::ui::Toggle>> toggleList;
    eng::Ref<eng::GameObject> gyEffect, dldEffect, tittleObj1, tittleObj2, guildArena;

    bool isPlacard = true;
    int32_t curNpcId = 0;
    // The six characters; none until first built and after the hall closes.
    std::unique_ptr<std::vector<MeetNpc>> _npcInfoList;
    MeetIni::ClientActionType clientActionType = MeetIni::ClientActionType::ModNotice;

    // ---- the window

    static void ButtonOpen();
    void ButtonClose();
    void ClearData() {}
    static bool IsShow();
    // The back button: the hall and the guild window close and the main screen comes back.
    static void onBackHandle();
    void ButtonExit();
    void onOtherMeet();
    void onManagerMeet();
    void OpenGuildArena();
    // A tap on a character's slot.
    void OnClickNpc(eng::GameObject* go);
    void OnToggleClickHandle();
    // A sub-panel has closed: the corner groups, the characters and their names come back.
    static void Back();
    static void UpdateView();
    void UpdateLevel();
    void UpdateHead();
    // Loads the guild's data without opening the hall: the task state (14030, reply 24030), the
    // guild pet and the guild arena.
    static void RequestData();
    // Recomputes the hall's red points, then the main screen's guild dot.
    static void RefreshRed();
    // Whether the main screen's guild button shows a red dot.
    static bool MeetMainRedPoint();
    // The building overview, the pet, prayer or task panel is up, or the sea map is shown.
    bool AnyWindowOpen() const;
    // The missing-diamonds box's answer: yes opens the recharge page.
    static void BuyOpen(bool b);
    // The settings key of the day of the month the player last opened the guild shop.
    static std::string ShopSeenKey(int32_t playerId);
    // The notice measure: one per ASCII byte, two per other character and per typed "?".
    static int32_t MeasureText(const std::string& text);
    void OnSubmitNotice();

    void HideExcept(int32_t id);
    void ShowAllNpc();
    void HideNameExcept(int32_t id);
    void ShowAllName();

    // ---- prayer

    static void OnPrapGet(const PrayItemVO& data, std::function<void(std::shared_ptr<RewardData>)> callBackSucceed);

    // ---- guild tasks

    // The task state of a 14030 (the hall, the panel or the main screen asked).
    static void Net24030_CallBack(const eng::Objs& objs);
    static void AcceptTask(int32_t taskId);
    // The redraw button: a redraw when the diamonds cover its price, else the missing-diamonds box.
    static void RefurbishMeetTask();
    static void RefurbishTask(int32_t price);
    static void CommitMeetTask(int32_t id);
    // Applies a 24030 body; false when it does not read (nothing changed).
    static bool ApplyTaskState(ReceiveParse& rp);

    // The guild pet wants the player, as RefreshRed last decided.
    static inline bool petRed = false;
    // The extra reward of the last committed task.
    static inline std::shared_ptr<RewardData> spec;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildCharacters();
    void BackReady(const std::any& obj);
    void ApplyJumps();
    void RefreshHallRed();
    void RefreshPetSlot();
    static bool PetWantsPlayer();
    eng::GameObject* Slot(int32_t id) const;
    static eng::Routine AwaitNotice(SendPackage request, int32_t fnc);
    static eng::Routine AwaitPray(SendPackage request, std::shared_ptr<PrayItemVO> data,
                                  std::function<void(std::shared_ptr<RewardData>)> done);
    static eng::Routine AwaitAccept(SendPackage request);
    static eng::Routine AwaitRefurbish(SendPackage request, int32_t price);
    static eng::Routine AwaitCommit(SendPackage request);
    static void ShowCommitReward(ReceiveParse& rp);
    static void CallBack_Spec();
    static void Event_PlayEnd();
};

} // namespace Devozaz
