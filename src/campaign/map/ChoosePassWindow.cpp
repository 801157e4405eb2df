// The campaign window's behaviour: opening, the views, the pages around the target chapter,
// paging, the counters, the star chests, the lock overlay and its unlock, the field buttons and
// the auto fight.
#include "src/campaign/GameUIChoosePass.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/res/Templates.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/app/UIBase.h"
#include "src/app/UIManager.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/campaign/GameUIPassField.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/campaign/map/ChoosePassParts.h"
#include "src/campaign/map/One_Chapter.h"
#include "src/campaign/map/One_Pass.h"
#include "src/config/XmlManager.h"
#include "src/data/ChapterData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/rewards/GameUIReward.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

// Passes the generic window calls on to the campaign window. The window owns this object through
// ui, so the bare pointer back to it never outlasts its target.
class GameUIChoosePass::Ui : public UIInterface {
public:
    explicit Ui(GameUIChoosePass* w) : window(w) {}
    void ButtonOpen() override { window->Open(); }
    void ButtonClose() override { window->Close(); }
    void ClearData() override { window->ClearData(); }

private:
    GameUIChoosePass* window;
};

GameUIChoosePass::GameUIChoosePass() = default;
// Defined here because Ui is complete only in this source file, and destroying ui needs the
// complete type.
GameUIChoosePass::~GameUIChoosePass() = default;


using namespace choosepass;


// ---- the window object

void GameUIChoosePass::Awake() {
    _instance = eng::Ref<GameUIChoosePass>(this);
    ui = std::make_unique<Ui>(this);
    window::Register(this, ui.get());
    window::HasUIBlack(gameObject(), true);
}

void GameUIChoosePass::Start() {
    if (TimeManager* clock = TimeManager::instance())
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(&GameUIChoosePass::Hour_CallBack), true);
}

void GameUIChoosePass::OnEnable() {
    // The listener lasts only as long as the object is active. An opening redraws the counters
    // anyway through Init, so changes made while it is hidden aren't lost.
    if (UIManager* m = UIManager::instance()) m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIChoosePass::CallBack_UpdateRes));
}

void GameUIChoosePass::OnDisable() {
    if (UIManager* m = UIManager::existing()) m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIChoosePass::CallBack_UpdateRes));
}

void GameUIChoosePass::OnDestroy() {
    // The check keeps a window that goes away late from clearing the reference to a newer one.
    if (_instance.Get() == this) _instance = {};
}

void GameUIChoosePass::CallBack_UpdateRes(const eng::Objs&) {
    if (IsShow()) RefreshRes();
}

bool GameUIChoosePass::IsShow() {
    GameUIChoosePass* w = instance();
    return w && w->gameObject()->activeSelf();
}

// The view has no variable of its own: the elite view is on when the Normal button is active.
// Hiding or showing rootButtonPT anywhere therefore changes the view, and SetJYButton is the place
// to do it.
bool GameUIChoosePass::isJYPass() {
    GameUIChoosePass* w = instance();
    return w && Shown(w->rootButtonPT);
}

// Returns a reference to the target of the current view, so the arrows can change it in place.
// Switch the view first, or the other view's chapter is read or changed.
int32_t& GameUIChoosePass::Target() { return isJYPass() ? targetHeroChapterID : targetChapterID; }

// Makes one page for each row of the chapter tables, once. Without the chapter table pagesMade
// stays false, and the next opening tries again.
void GameUIChoosePass::InitBase() {
    if (pagesMade) return;
    const Table* chapters = XmlManager::GetTable(XmlType::chapterTemplate);
    const Table* heroMaps = XmlManager::GetTable(XmlType::heroPassPointTemplate);
    if (!chapters) return;
    pagesMade = true;
    auto make = [this](std::vector<eng::Ref<One_Chapter>>& pages, Node grid, int32_t rows, bool hero) {
        for (int32_t i = 1; i <= rows; ++i) {
            ChapterData built(i, hero);
            // Existing pages are reused and only new slots are filled. If a page can't be made the
            // loop ends, so the list has no gaps and page i stays at index i - 1.
            if (static_cast<size_t>(i) > pages.size()) {
                eng::Ref<eng::GameObject> page = eng::Templates::Instantiate(One_Chapter::TemplateName, grid);
                if (!page) return;
                page->SetName(std::to_string(i));
                // Pages stand side by side: page 1 at 0, page 2 at one PageWidth, page 3 at two.
                // InitPages later activates those around the target.
                page->transform().SetLocalPosition({PageWidth * static_cast<float>(i - 1), 0, 0});
                page->SetActive(false);
                pages.emplace_back(page->GetComponent<One_Chapter>());
            }
            if (One_Chapter* p = pages[static_cast<size_t>(i - 1)].Get()) p->InitData(built);
        }
    };
    make(chapterList, chapterGrid, static_cast<int32_t>(chapters->size()), false);
    make(heroChapterList, heroChapterGrid, heroMaps ? static_cast<int32_t>(heroMaps->size()) : 0, true);
}

// ---- opening

void GameUIChoosePass::ButtonOpen(int32_t chapterID) {
    GameUIChoosePass* w = instance();
    if (!w) {
        eng::Log::Error("campaign window: opened before it was made");
        return;
    }
    if (chapterID != 0) {
        w->targetChapterID = chapterID;
        w->Open();
        return;
    }
    // The first opening starts in the normal view, and later ones keep the view that was last
    // shown.
    w->SetJYButton(!w->isFirst && isJYPass());
    // A target of 0 means that none was chosen yet. It becomes the chapter of the player's latest
    // stage, or chapter 1 if there is no such stage.
    if (isJYPass() && w->targetHeroChapterID == 0) {
        w->focusPassData = GetLastHeroPassData();
        w->targetHeroChapterID = w->focusPassData ? w->focusPassData->chapterID : 1;
    } else if (!isJYPass() && w->targetChapterID == 0) {
        w->focusPassData = GetLastPassData();
        w->targetChapterID = w->focusPassData ? w->focusPassData->chapterID : 1;
    }
    w->Open();
}

// Opens the map at a given stage and, if the stage is open, its info window as well. Without a
// window or a known stage it falls back to opening the chapter alone.
void GameUIChoosePass::ButtonOpen(int32_t chapterID, int32_t passID, int32_t difficult) {
    GameUIChoosePass* w = instance();
    PlayerData* player = Player();
    std::shared_ptr<PassData> s = player ? player->GetPassData(passID) : nullptr;
    if (!w || !s) {
        ButtonOpen(chapterID);
        return;
    }
    w->focusPassData = s->isOpen ? s : nullptr;
    if (!s->isHero) {
        w->targetChapterID = chapterID;
        // The view has to be set before Open, because Init draws the pages of whichever view is
        // on.
        w->SetJYButton(false);
    } else {
        w->targetHeroChapterID = chapterID;
        w->SetJYButton(true);
    }
    w->Open();
    if (!s->isOpen) return;
    if (!s->isHero) {
        // A normal stage's info window opens only if the chapter before it is open. Chapter 1 has
        // none before it and is exempt.
        std::shared_ptr<ChapterData> before = ChapterAt(player->chapterList, s->chapterID - 1);
        if (s->chapterID == 1 || (before && before->isOpen)) GameUIPassInfo::ButtonOpen(s, difficult);
    } else {
        GameUIPassInfo::ButtonOpenJY(s);
    }
}

void GameUIChoosePass::ButtonOpenByQuestion() {
    PlayerData* player = Player();
    std::shared_ptr<QuestionData> m = player ? player->GetMainQuestion() : nullptr;
    if (!m) {
        DevozazTools::ShowHead("没有主线任务", false);
        return;
    }
    if (m->finishType != QuestionFinishType::Pass) {
        ButtonOpen(0);
        return;
    }
    auto args = TableRead::Split(m->finishArgs, ',');
    // A missing or non-numeric argument reads as 0. The second value is the stage id and the third
    // the wanted level.
    auto arg = [&](size_t i) { return i < args.size() ? TableRead::TryInt(args[i]).value_or(0) : 0; };
    const int32_t p = arg(1);
    std::shared_ptr<PassData> s = p != 0 ? player->GetPassData(p) : nullptr;
    // A stage no map holds opens at the player's progress.
    if (!s) {
        ButtonOpen(0);
        return;
    }
    GameUIChoosePass* w = instance();
    if (s->isOpen) {
        const int32_t a = arg(2), d = s->difficulty + 1;
        // Takes the wanted level less one, lowered by one or two more if the stage's difficulty
        // doesn't reach it. With a = 3, difficulty 1 gives d = 2 and level 2, difficulty 0 gives
        // level 1, and difficulty -1 gives level 0. A missing a counts as 0 and normally gives -1,
        // the value that ButtonGoPass passes.
        const int32_t level = a - 1 <= d ? a - 1 : a - 2 <= d ? a - 2 : a - 3;
        ButtonOpen(s->chapterID, s->id, level);
        return;
    }
    // The quest's elite stage is still closed, so the player is taken to the latest elite stage
    // instead.
    if (s->isHero) {
        if (w) w->SetJYButton(true);
        std::shared_ptr<PassData> l = GetLastHeroPassData();
        if (l) ButtonOpen(l->chapterID, l->id, 0);
        else ButtonOpen(0);
        return;
    }
    if (w) w->SetJYButton(false);
    std::shared_ptr<PassData> l = GetLastPassData();
    if (!l) {
        ButtonOpen(0);
        return;
    }
    // The player's latest stage is shown as long as there is more to do in its chapter or the
    // quest's chapter is open. If that stage ends its chapter and the quest's chapter is locked,
    // the next chapter's page opens instead, which is where a lock overlay would appear. From the
    // end of chapter 4 this opens chapter 5, or chapter 4 again if the list ends there.
    if (s->ChapterIsOpen() || l->id != LastStageOf(l->chapterID)) ButtonOpen(l->chapterID, l->id, 0);
    else if (static_cast<size_t>(l->chapterID) < player->chapterList.size()) ButtonOpen(l->chapterID + 1);
    else ButtonOpen(l->chapterID);
}

void GameUIChoosePass::Open() {
    // The pages must exist before Init below, which activates and fills them.
    InitBase();
    mapBack.clear();
    window::CameraToggle(gameObject(), false);
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    SaveManager::AnalyticsDayEvent("nomalDuplicate");
    // Both targets are filled whichever view opens, because ButtonPT and ButtonJY only switch the
    // view and call Init, without choosing a chapter.
    if (targetChapterID == 0) {
        std::shared_ptr<PassData> l = GetLastPassData();
        targetChapterID = l ? l->chapterID : 1;
    }
    if (targetHeroChapterID == 0) {
        std::shared_ptr<PassData> l = GetLastHeroPassData();
        targetHeroChapterID = l ? l->chapterID : 1;
    }
    isFirst = false;
    Init();
}

void GameUIChoosePass::ButtonClose() {
    // Does nothing when the window isn't showing, so a repeated close doesn't run the clean-up or
    // toggle the camera again.
    if (GameUIChoosePass* w = instance(); w && IsShow()) w->Close();
}

void GameUIChoosePass::Close() {
    if (DownloadManager* loader = DownloadManager::existing()) {
        // mapBack holds the background names that InitPages collected since the opening. They are
        // released here, before the list is emptied below.
        for (const std::string& name : mapBack) loader->Clear(name, true);
        loader->Clear(std::string(One_Chapter::Clouds), true);
    }
    ClearMod();
    mapBack.clear();
    window::CameraToggle(gameObject(), true);
    window::RootShowObject(gameObject(), false);
    ClearData();
}

void GameUIChoosePass::ButtonBack() {
    // During a battle the same button ends the battle and leaves closing to that path.
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    else ButtonClose();
}

void GameUIChoosePass::ClearMod() {
    // The target page of both views is told, since the player may have looked at either one. The
    // range check covers targets that are still 0 and page lists that were never filled.
    for (auto [pages, t] : {std::pair{&chapterList, targetChapterID}, std::pair{&heroChapterList, targetHeroChapterID}})
        if (t >= 1 && static_cast<size_t>(t) <= pages->size())
            if (One_Chapter* p = (*pages)[static_cast<size_t>(t - 1)].Get()) p->OnClose();
}

// ---- views and pages

void GameUIChoosePass::SetJYButton(bool value) {
    // This line is the actual change of view, since isJYPass reads the button's state. The pages
    // aren't redrawn here, so callers run Init or Open afterwards.
    Show(rootButtonPT, value);
    Show(rootPT, !value);
    // In the normal view the Elite button also needs its system to be open, so both view buttons
    // can be hidden at once.
    Show(rootButtonJY, !value && DevozazTools::isSystemOpen(13));
}

void GameUIChoosePass::ButtonPT() {
    SetJYButton(false);
    Init();
}

void GameUIChoosePass::ButtonJY() {
    SetJYButton(true);
    SaveManager::AnalyticsDayEvent("heroDuplicate");
    Init();
}

// Redraws the whole window for the current view and target. The order counts: the pages are active
// before InitLock hangs the overlay on one of them, and InitLock runs after RefreshAutoGetAll so
// that it can hide the collect-all button again. It also ends paging and forgets the chosen chest.
void GameUIChoosePass::Init() {
    isPlay = false;
    state = -1;
    RefreshChapter(false);
    RefreshRes();
    RefreshTitle();
    RefreshBox();
    RefreshArray();
    // Page t stands at (t - 1) x PageWidth, so moving the grid by (1 - t) x PageWidth brings it to
    // 0. For chapter 3 the grid moves two widths to the left.
    MoveGrid((1.0f - static_cast<float>(Target())) * PageWidth);
    RefreshAutoGetAll();
    InitLock();
    RefreshArrayRed();
}

void GameUIChoosePass::RefreshChapter(bool isClose) {
    GameUIChoosePass* w = instance();
    if (!w) return;
    if (isJYPass()) w->InitHeroChapter(isClose);
    else w->InitChapter(isClose);
}

void GameUIChoosePass::InitPages(std::vector<eng::Ref<One_Chapter>>& pages, Node grid, int32_t target, bool hero) {
    PlayerData* player = Player();
    const Chapters* chapters = player ? (hero ? &player->heroChapterList : &player->chapterList) : nullptr;
    Show(grid, true);
    for (size_t i = 0; i < pages.size(); ++i) {
        One_Chapter* page = pages[i].Get();
        if (!page) continue;
        const auto at = static_cast<int32_t>(i);
        // Keeps the target and its two neighbours active, so that a neighbour is already drawn
        // when the grid slides. The target counts from 1 and the index from 0: target 3 activates
        // the indexes 1 to 3, which are chapters 2 to 4.
        const bool near = at >= target - 2 && at <= target && chapters && i < chapters->size();
        page->gameObject()->SetActive(near);
        if (!near) continue;
        page->Init((*chapters)[i], at, target, false);
        const std::string& bg = (*chapters)[i]->map;
        // Chapters can share a map, and each name is kept once so that Close releases it once.
        if (std::find(mapBack.begin(), mapBack.end(), bg) == mapBack.end()) mapBack.push_back(bg);
    }
}

void GameUIChoosePass::InitChapter(bool) {
    Show(heroChapterGrid, false);
    InitPages(chapterList, chapterGrid, targetChapterID, false);
}

void GameUIChoosePass::InitHeroChapter(bool) {
    Show(chapterGrid, false);
    InitPages(heroChapterList, heroChapterGrid, targetHeroChapterID, true);
}

void GameUIChoosePass::MoveGrid(float x) {
    Node grid = isJYPass() ? heroChapterGrid : chapterGrid;
    if (grid) grid->transform().SetLocalPosition({x, 0, 0});
}

void GameUIChoosePass::RefreshRes() {
    PlayerData* player = Player();
    SetText(phyLabel, std::to_string(DevozazTools::GetRes(ResType::Physical)) + "/" + std::to_string(player ? player->physicalFull : 0));
    SetText(starLabel, std::to_string(DevozazTools::GetRes(ResType::Star)) + "/" + std::to_string(GetAllStarNum()));
    for (const auto& l : {phyLabel, starLabel})
        if (l && l->gameObject()->parent()) l->gameObject()->parent()->SetActive(true);
}

void GameUIChoosePass::RefreshTitle() {
    PlayerData* player = Player();
    const bool hero = isJYPass();
    // An id outside the list gives no chapter, and the title is then emptied instead of keeping
    // the old name.
    std::shared_ptr<ChapterData> c = player ? ChapterAt(hero ? player->heroChapterList : player->chapterList, TargetOf(hero)) : nullptr;
    SetText(title, c ? c->name : std::string());
}

void GameUIChoosePass::RefreshBox() {
    // Only the normal view has star chests, so the elite view leaves them as they were.
    if (isJYPass()) return;
    PlayerData* player = Player();
    std::shared_ptr<ChapterData> c = player ? ChapterAt(player->chapterList, targetChapterID) : nullptr;
    if (!c) return;
    const int32_t s = c->allStarNum(), m = c->MaxStarNum();
    // A chapter without stars has a maximum of 0 and gets an empty bar instead of a division by
    // zero. The label cuts off decimals, so 1 of 3 stars reads 33%.
    const float fill = m > 0 ? static_cast<float>(s) / static_cast<float>(m) : 0.0f;
    if (passSliderSprite) passSliderSprite->SetFillAmount(fill);
    SetText(passSlider, std::to_string(static_cast<int32_t>(fill * 100.0f)) + "%");
    for (int32_t chest = 0; chest < 3; ++chest) {
        eng::ui::Sprite* icon = boxSprite[static_cast<size_t>(chest)].Get();
        if (!icon) continue;
        const bool taken = Taken(*c, chest);
        // Ready only means that the chest glows and pulses; whether it can be claimed is decided
        // by ClaimAt when it is clicked.
        const bool ready = !taken && s >= ShownAt(chest, m);
        icon->SetSpriteName(ChestSprites[chest][taken ? 1 : 0]);
        if (icon->gameObject()->ChildCount() > 0) icon->gameObject()->GetChild(0)->SetActive(ready);
        // The pulse loops without end and this method runs on each redraw. The old tween is
        // stopped and the size reset first, so pulses don't pile up and a chest just taken doesn't
        // stay enlarged.
        eng::Tween::Stop(icon->gameObject());
        icon->gameObject()->transform().SetLocalScale({1, 1, 1});
        if (ready) eng::Tween::ScaleTo(icon->gameObject(), {1.1f, 1.1f, 1}, 0.5f).Loops(eng::LoopType::PingPong);
        // The button is given the icon's current sprite name, so its normal look follows a chest
        // from untaken to taken.
        if (Node b = boxButton[static_cast<size_t>(chest)])
            if (auto* button = b->GetComponent<eng::ui::Button>()) button->normalSprite = icon->spriteName();
    }
}

// Tells whether the right arrow may lead on from curChapter. The id counts from 1, so used as an
// index it already points at the next chapter: 3 is the slot of chapter 4. Both its page and its
// data must exist.
bool GameUIChoosePass::isNextOpen(int32_t curChapter, bool isHeroChapter) const {
    PlayerData* player = Player();
    if (!player) return false;
    const Chapters& list = isHeroChapter ? player->heroChapterList : player->chapterList;
    const auto& pages = isHeroChapter ? heroChapterList : chapterList;
    if (curChapter < 0 || static_cast<size_t>(curChapter) >= pages.size() || static_cast<size_t>(curChapter) >= list.size()) return false;
    if (isHeroChapter) {
        // The next elite chapter is open if its first stage of type 1 or 2 is; the later ones
        // aren't looked at.
        for (const auto& e : list[static_cast<size_t>(curChapter)]->passList)
            if (e && (e->type == 1 || e->type == 2)) return e->isOpen;
        return false;
    }
    std::shared_ptr<ChapterData> cur = ChapterAt(list, curChapter);
    if (!cur) return false;
    std::shared_ptr<PassData> last;
    // Keeps the last finished stage in list order, which must be the chapter's final stage. The
    // next chapter itself may still be locked: the arrow then leads to its lock overlay.
    for (const auto& e : cur->passList)
        if (e && (e->type == 1 || e->type == 2) && e->isOpen && e->difficulty >= 0) last = e;
    return last && last->id == LastStageOf(curChapter);
}

void GameUIChoosePass::RefreshArray() {
    const int32_t t = TargetOf(isJYPass());
    Show(buttonLeft, t > 1);
    Show(buttonRight, isNextOpen(t, isJYPass()));
}

void GameUIChoosePass::ButtonLeft() {
    // isPlay swallows clicks while the grid is sliding. Init clears it when the slide ends.
    if (isPlay || Target() < 2) return;
    isPlay = true;
    // The grid is first set exactly on the old page, so the slide starts from there; the target
    // must not change before this line.
    MoveGrid((1.0f - static_cast<float>(Target())) * PageWidth);
    Target() -= 1;
    PageDone();
}

void GameUIChoosePass::ButtonRight() {
    if (isPlay || !isNextOpen(Target(), isJYPass())) return;
    isPlay = true;
    MoveGrid((1.0f - static_cast<float>(Target())) * PageWidth);
    Target() += 1;
    PageDone();
}

// Slides to the page of the new target and then redraws everything through Init, which also allows
// paging again. From chapter 3 to 2 the grid goes from -2 to -1 page widths. Without a grid there
// is no tween to wait for, so Init runs at once.
void GameUIChoosePass::PageDone() {
    Node grid = isJYPass() ? heroChapterGrid : chapterGrid;
    if (!grid) {
        Init();
        return;
    }
    // The window can be destroyed during the half second of the slide, so the callback checks its
    // reference.
    eng::Ref<GameUIChoosePass> self(this);
    eng::Tween::MoveTo(grid.Get(), {(1.0f - static_cast<float>(Target())) * PageWidth, 0, 0}, 0.5f).Local().OnComplete([self] {
        if (GameUIChoosePass* w = self.Get()) w->Init();
    });
}

void GameUIChoosePass::RefreshArrayRed() {
    // Both dots are cleared first, so the elite view and missing player data leave none from an
    // earlier page.
    Show(leftArrayRed, false);
    Show(rightArrayRed, false);
    PlayerData* player = Player();
    if (isJYPass() || !player) return;
    if (targetChapterID > 1)
        if (auto c = ChapterAt(player->chapterList, targetChapterID - 1)) Show(leftArrayRed, HasSomethingToCollect(*c));
    // Only the direct neighbours are looked at: on chapter 5 these are 4 and 6. After the last
    // chapter ChapterAt gives null and the dot stays off.
    if (auto c = ChapterAt(player->chapterList, targetChapterID + 1)) Show(rightArrayRed, HasSomethingToCollect(*c));
}

void GameUIChoosePass::RefreshAutoGetAll() {
    // InitLock hides the button on a locked chapter. This early return keeps a later call, such as
    // the one from RefreshField, from showing it again under the overlay.
    if (Shown(lockEffect)) return;
    PlayerData* player = Player();
    if (isJYPass() || !DevozazTools::isVipOpen("mine") || !player) {
        Show(buttonAutoGetAll, false);
        return;
    }
    bool any = false;
    // Looks through the fields of all chapters and not just the one in view, since the button
    // collects from all of them. One field with otherLv of at least 1 and something in otherNum is
    // enough.
    for (const auto& c : player->chapterList)
        for (const auto& e : c ? c->passList : std::vector<std::shared_ptr<PassData>>{})
            any = any || (e && e->type == 3 && e->boxPassData && e->boxPassData->otherLv >= 1 && e->boxPassData->otherNum > 0);
    Show(buttonAutoGetAll, any);
}

void GameUIChoosePass::RefreshField() {
    GameUIChoosePass* w = instance();
    if (!w || !IsShow()) return;
    const int32_t t = w->targetChapterID;
    // Only the page in view is redrawn; the others are filled again when Init next makes them
    // active.
    if (!isJYPass() && t >= 1 && static_cast<size_t>(t) <= w->chapterList.size())
        if (One_Chapter* p = w->chapterList[static_cast<size_t>(t - 1)].Get()) p->RefreshField();
    w->RefreshAutoGetAll();
}

// ---- stages, fields, auto fight

void GameUIChoosePass::ButtonGoPass(const std::shared_ptr<PassData>& data) {
    GameUIChoosePass* w = instance();
    if (!data || !data->isOpen) return;
    // Going to a stage drops the chest that was chosen before, so a late answer from the reward
    // window makes no claim.
    if (w) w->state = -1;
    if (isJYPass()) GameUIPassInfo::ButtonOpenJY(data);
    else GameUIPassInfo::ButtonOpen(data, -1);
}

void GameUIChoosePass::ButtonOpenBox(const std::shared_ptr<PassData>& slot) {
    PlayerData* player = Player();
    // A slot after a stage without a field (row 0) has no field to show or ask for.
    if (!slot || !slot->boxPassData || slot->boxPassData->otherId == 0 || isJYPass() || !player) return;
    // The chapter is taken from the slot itself, and its field opens only once that chapter is
    // open.
    std::shared_ptr<ChapterData> c = ChapterAt(player->chapterList, slot->chapterID);
    if (c && c->isOpen) GameUIPassField::ButtonOpen(slot->boxPassData);
}

void GameUIChoosePass::ButtonGet(const std::shared_ptr<PassData>& slot) {
    if (!slot || !slot->boxPassData) return;
    // The field window's ButtonGet takes no argument, so the field has to be put into its shared
    // data first.
    GameUIPassField::data = slot->boxPassData;
    GameUIPassField::ButtonGet();
}

void GameUIChoosePass::ButtonAutoGetField() { GameUIPassField::ButtonAutoGetAll(); }

void GameUIChoosePass::AutoFightClick() {
    PlayerData* player = Player();
    // Auto fight depends on the player's VIP row. A missing row or column, a 0 or a value that
    // isn't a number all refuse it with a message.
    auto allowed = player ? XmlManager::GetValue(XmlType::vipTemplate, player->vip, "duplicateAuto", true) : std::nullopt;
    if (!allowed || TableRead::TryInt(*allowed).value_or(0) == 0) {
        DevozazTools::ShowHead(-29078, false);
        return;
    }
    // The auto fight runs through the chapter in view.
    const bool hero = isJYPass();
    // The chapter is handed over through a static field, so it must be set before ButtonOpen and
    // InitFight are called.
    AutoFightMan::chapterData = ChapterAt(hero ? player->heroChapterList : player->chapterList, TargetOf(hero));
    if (AutoFightMan* autoFight = AutoFightMan::instance()) autoFight->ButtonOpen();
    AutoFightMan::InitFight();
}

} // namespace Devozaz
