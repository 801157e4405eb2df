#pragma once
// GameUIChoosePass: the full-screen campaign window. It shows one chapter at a time as a page of
// a horizontal strip of pages, in the normal or the elite view; from a page the player opens the
// stage popup, the field window, claims the star chests, unlocks the next chapter and starts the
// auto fight. It also hosts the campaign state the server sends at entering the world and the
// queries over the chapter lists that every campaign feature uses.
//
// Its entry points are static and act on the one window object made with the other persistent
// windows; without that object they open nothing and say so.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIInterface.h"
#include "src/data/Fwd.h"

namespace Devozaz {

class ReceiveParse;
class One_Chapter;
class One_Pass;

class GameUIChoosePass : public eng::Component {
public:
    GameUIChoosePass();
    ~GameUIChoosePass() override;
    using Node = eng::Ref<eng::GameObject>;
    static constexpr const char* TemplateName = "ChoosePassPanel";
    static constexpr int16_t CM_CHEST = 12001, CM_UNLOCK = 12007;
    static constexpr int16_t SM_CHEST = 22001, SM_ACK = 30001;
    // Width of a page: the strip moves by one page per chapter.
    static constexpr float PageWidth = 1280.0f;

    // ---- the campaign state at entering the world and the queries over the lists
    // Asks for the stage states (12000) and every field's state (12030 with 0), with the waiting
    // indicator; registers the daily reset of runs on the day tick once.
    static void GetInfo();
    static void Net22000_CallBack(const eng::Objs& objs);
    static void Net22030_CallBack(const eng::Objs& objs);
    // The records of one 22030 (also the field window's single-field reply).
    static void ReadFields(ReceiveParse& rp);
    // Stars earned over every normal and elite chapter.
    static int32_t GetAllStarNum();
    // The last open stage in chapter and map order, or none.
    static std::shared_ptr<PassData> GetLastPassData();
    static std::shared_ptr<PassData> GetLastHeroPassData();
    // The day tick: every stage's runs of the day start again.
    static void Hour_CallBack(const eng::Objs& args);

    // ---- opening and closing
    // Opens at a normal chapter, or with 0 at the player's progress (the view last used).
    static void ButtonOpen(int32_t chapterID);
    // Opens at the stage's chapter in the stage's view and, when the stage is open, its popup at
    // difficulty index difficult.
    static void ButtonOpen(int32_t chapterID, int32_t passID, int32_t difficult);
    // Opens where the current main quest points.
    static void ButtonOpenByQuestion();
    static void ButtonClose();
    // Inside the battle scene leaves the battle; elsewhere closes.
    static void ButtonBack();
    static bool IsShow();
    // The elite view is shown (the button back to the normal view is visible).
    static bool isJYPass();
    // Redraws the pages around the target (the stage popup calls it when it closes).
    static void RefreshChapter(bool isClose);
    // Redraws the field slots of the target normal page and the collect-all button.
    static void RefreshField();
    // Opens the stage popup for an open stage (also the auto fight's step).
    static void ButtonGoPass(const std::shared_ptr<PassData>& data);

    // The window, or null before it was made.
    static GameUIChoosePass* instance() { return _instance.Get(); }

    // ---- the window
    void Open();
    void Close();
    void ClearData() {}
    void SetJYButton(bool value);
    void ButtonPT();
    void ButtonJY();
    void Init();
    void ButtonLeft();
    void ButtonRight();
    void RefreshArray();
    bool isNextOpen(int32_t curChapter, bool isHeroChapter) const;
    void InitChapter(bool isClose);
    void InitHeroChapter(bool isClose);
    void RefreshTitle();
    void RefreshRes();
    void RefreshBox();
    void RefreshArrayRed();
    void RefreshAutoGetAll();
    void InitLock();
    void ButtonTong() { ButtonChest(0); }
    void ButtonYin() { ButtonChest(1); }
    void ButtonJin() { ButtonChest(2); }
    void CallBack_GetJYT(const std::shared_ptr<RewardData>& data);
    static void Net22001_CallBack(const eng::Objs& objs);
    static void Chest_Refused(const eng::Objs& objs);
    void ButtonOpenLock();
    static void Net30001_CallBack(const eng::Objs& objs);
    static void Unlock_Refused(const eng::Objs& objs);
    void AutoFightClick();
    void ClearMod();
    void ButtonOpenBox(const std::shared_ptr<PassData>& slot);
    void ButtonGet(const std::shared_ptr<PassData>& slot);
    void ButtonAutoGetField();
    void CallBack_UpdateRes(const eng::Objs&);

    int32_t targetChapterID = 0;
    int32_t targetHeroChapterID = 0;
    bool isFirst = true;
    bool isPlay = false;
    int32_t state = -1;
    uint8_t nowDif = 0;
    std::shared_ptr<PassData> focusPassData;
    std::shared_ptr<ChapterData> chapterData;
    std::vector<eng::Ref<One_Pass>> passList;
    std::vector<std::string> mapBack;
    std::vector<eng::Ref<One_Chapter>> chapterList, heroChapterList;

    Node autoFightBtn, autoFightBtnParent, buttonLeft, buttonRight, leftArrayRed, rightArrayRed;
    Node rootPT, rootButtonPT, rootButtonJY, buttonAutoGetAll, lockEffect, dontClick;
    Node chapterGrid, heroChapterGrid, chapterOne;
    eng::Ref<eng::ui::Label> title, phyLabel, starLabel, passSlider;
    eng::Ref<eng::ui::Sprite> passSliderSprite;
    std::array<eng::Ref<eng::ui::Sprite>, 3> boxSprite;
    std::array<Node, 3> boxButton;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    class Ui;
    void ButtonChest(int32_t chest);
    // Pages exist for every chapter of the tables (made once, when first needed).
    void InitBase();
    void InitPages(std::vector<eng::Ref<One_Chapter>>& pages, Node grid, int32_t target, bool hero);
    void MoveGrid(float x);
    eng::Routine StartLock();
    int32_t& Target();
    int32_t TargetOf(bool hero) const { return hero ? targetHeroChapterID : targetChapterID; }
    void PageDone();

    // Claims asked for, oldest first: the chapter and the chest each 22001 answers.
    std::deque<std::pair<std::shared_ptr<ChapterData>, int32_t>> claims;
    // The chapter an unlock was asked for.
    std::shared_ptr<ChapterData> unlocking;
    // The unlock routine is ending inside its own Init.
    bool unlockRunning = false;
    std::unique_ptr<Ui> ui;
    bool pagesMade = false;
    static inline eng::Ref<GameUIChoosePass> _instance;
};

void RegisterCampaignTemplates();

} // namespace Devozaz
