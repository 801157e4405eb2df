/*
 * Keeps the player's quest list in step with the server, shows it by tab, and sends the player to
 * the place where a quest is done or claimed. GetInfo asks for the list, Net23200_CallBack stores
 * it in the player's questionList, and BuildList picks, sorts and copies the chosen tab's quests
 * into curData. The wrapping list then calls OnWrapContentUpdate to fill a few reused rows from
 * curData, so the rows and curData must change together. Claiming and going to a quest are static,
 * work without the window, and close it if it is shown.
 */
#include "src/campaign/GameUIQuestion.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WrapContent.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/arena/BossPanel.h"
#include "src/arena/DailyPanel.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/GameUITower.h"
#include "src/arena/HolyPanel.h"
#include "src/campaign/DailyTrialPanel.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/GameUIPeoplePass.h"
#include "src/campaign/One_Question.h"
#include "src/campaign/QuestControl.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetManager.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroList.h"
#include "src/heroes/PetPanel.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUICompose.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIRunes.h"
#include "src/items/GameUIStoneBox.h"
#include "src/items/MainAlchemy.h"
#include "src/items/StarStone.h"
#include "src/main/city/InputControl.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/VIPPanel.h"
#include "src/social/GameUIChat.h"
#include "src/world/GameUILandCity.h"

namespace Devozaz {

namespace {

constexpr int ToggleGroup = 35;

// Element 0 of the quest's finish arguments.
std::string FirstArg(const QuestionData& qb) {
    // "4,2" gives "4"; no arguments at all give an empty string.
    std::vector<std::string> args = eng::Split(qb.finishArgs, ',');
    return args.empty() ? std::string() : args[0];
}

void WalkTo(int32_t npc) {
    // Does nothing where no walker exists.
    if (InputControl* walker = InputControl::instance) walker->FindNpc(npc);
}

void Tip(int32_t id) { DevozazTools::ShowHead(id, false); }

void ToMainState() {
    if (GameControl* gc = GameControl::instance()) gc->LoadScene(GameState::Main);
}

bool InGuild() {
    PlayerData* p = NetData::playerData.get();
    // A meetId of 0 stands for no guild, the same as missing meet data.
    return p && p->meetData && p->meetData->meetId != 0;
}

} // namespace

// ---- the list from the server

void GameUIQuestion::GetInfo(bool clear) {
    needClear = clear;
    // The reply skips ids that are already held, so without clearing, known quests keep their
    // local state and just the new ones are added.
    if (clear && NetData::playerData) NetData::playerData->questionList.clear();
    SendPackage p(CM_QUEST_LIST);
    p.Send(QuestControl::SM_QUEST_STATE, eng::Handler(&GameUIQuestion::Net23200_CallBack), true);
}

void GameUIQuestion::Net23200_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    // Removed at once, so that later messages of this kind do not run this list parser.
    net->RemoveEvent(QuestControl::SM_QUEST_STATE, eng::Handler(&GameUIQuestion::Net23200_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    // Entry: int id, byte state, and a short count in state 0.
    const int32_t n = rp->CheckCount(rp->getShort(), 5);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = rp->getInt();
        const uint8_t state = rp->getByte();
        // The count is in the message in state 0 alone. All fields of an entry are read before the
        // entry may be skipped, or the next one would be read from the wrong byte.
        const int32_t count = state == 0 ? rp->getShort() : 0;
        // Without player data the entries are read and dropped. A quest already held keeps its
        // present progress.
        if (!p || p->questionList.Contains(id)) continue;
        auto q = std::make_shared<QuestionData>(id);
        q->state = state;
        // In state 0 the server's count is the progress and in state 3 it is 0; any other state
        // shows the full amount. With AllNum 10 and a count of 4, state 0 gives 4 and state 1
        // gives 10.
        q->curNum = state == 0 ? count : state == 3 ? 0 : q->AllNum;
        p->questionList.Set(id, q);
    }
    // A hidden window is left alone, since opening it rebuilds the list.
    if (GameUIQuestion* w = instance(); w && w->IsShow()) w->BuildList();
}

// ---- the shown list

void GameUIQuestion::RefreshList() {
    if (GameUIQuestion* w = instance()) w->BuildList();
}

void GameUIQuestion::Refresh() {
    GameUIQuestion* w = instance();
    if (!w) return;
    w->BuildList();
    // The old offset belongs to the previous list and could point past the end of a shorter one.
    if (eng::ui::ScrollView* s = w->scroll.Get()) s->ResetPosition();
}

void GameUIQuestion::RefreshQuestionScreen() {
    if (GameUIQuestion* w = instance(); w && w->IsShow()) Refresh();
}

int32_t GameUIQuestion::GetToggle() const {
    for (size_t i = 0; i < toggleList.size(); ++i)
        if (toggleList[i] && toggleList[i]->value()) return static_cast<int32_t>(i);
    // With no tab switched on, the first one counts as chosen.
    return 0;
}

void GameUIQuestion::BuildList() {
    const int32_t t = GetToggle();
    // Tabs count from 0 and quest types from 1, so tab 0 lists type 1 and tab 2 lists type 3.
    const auto tabType = static_cast<QuestionType>(t + 1);
    // All dots go dark first and are lit again by the finished quests met in the loop.
    for (const auto& red : redObjs)
        if (red) red->SetActive(false);
    auto light = [&](int32_t tab) {
        // The bounds test lets callers pass type - 1 unchecked; a type without a tab lights
        // nothing.
        if (tab >= 0 && static_cast<size_t>(tab) < redObjs.size() && redObjs[static_cast<size_t>(tab)])
            redObjs[static_cast<size_t>(tab)]->SetActive(true);
    };
    PlayerData* p = NetData::playerData.get();
    std::shared_ptr<QuestionData> head;
    std::vector<std::shared_ptr<QuestionData>> finished, doing, claimed;
    if (p)
        for (const auto& [id, q] : p->questionList) {
            if (!q) continue;
            const int32_t type = static_cast<int32_t>(q->type);
            // Types 4 to 8 and quests above the player's level are left out before anything else,
            // so they neither appear nor light a dot.
            if ((type >= 4 && type <= 8) || q->lv > p->level) continue;
            // On the first tab, quests that are not small do not get rows of their own; they
            // merely compete for the single head place.
            if (t == 0 && !q->isSmall) {
                // The current main-line quest: the last one met that is not claimed.
                if (q->state != 2) head = q;
                continue;
            }
            if (q->type == tabType) {
                // State 1 is finished and waiting to be claimed, state 2 is claimed, and the rest,
                // 0 and 3, go under doing.
                if (q->state == 1) {
                    light(t);
                    finished.push_back(q);
                } else if (q->state == 2) {
                    claimed.push_back(q);
                } else {
                    doing.push_back(q);
                }
            } else if (q->state == 1) {
                // A finished quest of another tab is not listed here but lights that tab's dot.
                light(type - 1);
            }
        }
    auto byId = [](const std::shared_ptr<QuestionData>& a, const std::shared_ptr<QuestionData>& b) { return a->id < b->id; };
    // Doing and claimed are ordered by id, while finished quests keep the order of questionList.
    std::stable_sort(doing.begin(), doing.end(), byId);
    std::stable_sort(claimed.begin(), claimed.end(), byId);
    // The order on screen is head, finished, doing, claimed, so what can be claimed comes near the
    // top. With 7 finished, 3 and 5 doing and 2 claimed, the second tab shows 7, 3, 5, 2. The
    // first tab leaves claimed quests out.
    curData.clear();
    if (head) curData.push_back(head);
    curData.insert(curData.end(), finished.begin(), finished.end());
    curData.insert(curData.end(), doing.begin(), doing.end());
    if (t != 0) curData.insert(curData.end(), claimed.begin(), claimed.end());

    eng::ui::WrapContent* wrap = wrapContent.Get();
    const int32_t count = static_cast<int32_t>(curData.size());
    // The last valid index; an empty list gives -1.
    if (wrap) wrap->maxIndex = count - 1;
    // Rows needed at once: no more than the wrapper asks for and no more than there are quests.
    const int32_t c = std::min(count, wrap ? wrap->GetItemCount() : count);
    eng::GameObject* g = grid.Get();
    // Makes c + 2 rows, two of them spare. For 20 quests and an item count of 5, rows 0 to 6 are
    // used; for 2 quests there are 4 rows, and OnWrapContentUpdate hides those past the end.
    for (int32_t i = 0; i <= c + 1 && g; ++i) {
        // Rows from earlier builds are reused, moved back to the origin and shown again. A slot
        // whose row was destroyed gets a new one in the same place.
        if (static_cast<size_t>(i) < list.size() && list[static_cast<size_t>(i)]) {
            list[static_cast<size_t>(i)]->transform().SetLocalPosition({});
            list[static_cast<size_t>(i)]->SetActive(true);
            continue;
        }
        eng::Ref<eng::GameObject> row = eng::GameObject::Create(std::to_string(i), g->Self());
        row->SetLayer(g->layer());
        One_Question::Build(*row);
        row->transform().SetLocalPosition({});
        row->transform().SetLocalScale(eng::Vec3::One());
        if (static_cast<size_t>(i) < list.size()) list[static_cast<size_t>(i)] = row;
        else list.push_back(row);
    }
    // c + 2 is the first index the loop above did not use; rows left from a longer list are hidden
    // from there on.
    for (size_t i = static_cast<size_t>(c) + 2; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(false);
    // Comes last, because curData, maxIndex and the rows must be ready before the wrapper lays
    // them out again.
    if (wrap) wrap->ResetScroll();
}

// Called by the wrapper when a row takes on another place in the list; realIndex is an index into
// curData, and the row's own number does not matter.
void GameUIQuestion::OnWrapContentUpdate(eng::GameObject* row, int32_t, int32_t realIndex) {
    if (!row) return;
    // The spare rows beyond the list's end stay out of sight rather than show a template.
    const bool inList = realIndex >= 0 && static_cast<size_t>(realIndex) < curData.size();
    row->SetActive(inList);
    // A hidden window's rows are not filled: their item cells are made when first shown, and
    // opening the window refreshes the list.
    if (!inList || !row->activeInHierarchy()) return;
    row->SetName(std::to_string(realIndex));
    if (auto* cell = row->GetComponent<One_Question>()) cell->Init(curData[static_cast<size_t>(realIndex)]);
}

void GameUIQuestion::ButtonToggle(bool value) {
    // A change of tab reports both the tab going off and the one coming on; rebuilding for the
    // latter alone avoids doing the work twice.
    if (value) Refresh();
}

// ---- claim and go-to

void GameUIQuestion::ButtonFinishQuestion(const QuestionData& qb) {
    SaveManager::AnalyticsDayEvent("endQuest");
    // A copy of its own, so focus does not depend on how long the caller's quest lives.
    if (GameUIQuestion* w = instance()) w->focus = std::make_shared<QuestionData>(qb);
    // A quest with an npc is claimed by walking there, so no request is sent here; without one the
    // server is asked directly.
    if (qb.npcID != 0) {
        WalkTo(qb.npcID);
        CloseShown();
        return;
    }
    QuestControl::AskFinishQuest(qb.id);
}

void GameUIQuestion::CloseShown() {
    if (GameUIQuestion* w = instance(); w && w->IsShow()) w->ButtonClose();
}

void GameUIQuestion::ButtonGoQuestion(const QuestionData& qb) {
    if (GameUIQuestion* w = instance()) w->focus = std::make_shared<QuestionData>(qb);
    // The finish type picks the destination, and the first argument, read as a number, refines it
    // for some types. Text that is not a number counts as 0.
    const int32_t ft = static_cast<int32_t>(qb.finishType);
    const std::string a0 = FirstArg(qb);
    const int32_t a0i = eng::ParseInt(a0).value_or(0);
    // Opens when the gate is open; else the tip, after which the window stays open unless told.
    auto gated = [](bool open, int32_t tip, auto&& action, bool closeAnyway = false) {
        // With closeAnyway a shut gate shows the tip and still closes the window, as types 48, 49,
        // 53 and 54 do.
        if (open) {
            action();
        } else {
            Tip(tip);
            if (!closeAnyway) return;
        }
        CloseShown();
    };
    auto always = [](auto&& action) {
        // The destination opens before this window closes.
        action();
        CloseShown();
    };
    switch (ft) {
    case 1:
        // Outside the main state this just returns there; the walk takes another press once the
        // scene is loaded.
        if (GameData::gameState == GameState::Main) WalkTo(2006);
        else ToMainState();
        CloseShown();
        return;
    case 11: return always([] { WalkTo(2006); });
    case 2: case 3: case 5: return gated(DevozazTools::isSystemOpen(4), -10003, [] { GameUIEquipMake::ButtonOpen(0); });
    case 4: case 7: return always([] { GameUIHero::ButtonOpen(nullptr, 0); });
    case 8: case 18: case 29: return gated(DevozazTools::isSystemOpen(2), -10003, [] { GameUIStoneBox::ButtonOpen(); });
    case 9: return always([] { GameUIHeroList::ButtonOpen(); });
    case 12: return always([] { GameUIBag::ButtonOpen(); });
    case 13: {
        // Reads the whole argument string as the npc id, not its first element.
        const int32_t npc = eng::ParseInt(qb.finishArgs).value_or(0);
        return always([npc] { WalkTo(npc); });
    }
    case 14: case 15: case 16: case 17: case 47:
        return always([] { GameUIHero::ButtonOpen(NetData::playerData ? NetData::playerData->heroData : nullptr, 0); });
    case 19: case 20: case 21: case 22: case 23: case 24: case 25:
        return gated(DevozazTools::isSystemOpen(3), -10003, [] { PetPanel::ButtonOpen(); });
    case 30: return gated(DevozazTools::IsDayEventOpen(101), -10003, [] { GameUIPeoplePass::Open(); });
    case 31: case 37: return gated(DevozazTools::IsDayEventOpen(102), -10003, [] { GameUIFindBox::ButtonOpen(1, nullptr, 0); });
    case 32: case 33: return always([] { VIPPanel::ButtonOpen(true); });
    case 35:
        return always([a0i] {
            // Arguments 4, 3 and 1 lead somewhere; any other value simply closes the window.
            if (a0i == 4) GameUIPhysical::ButtonOpen(0);
            else if (a0i == 3) GameUIPhysical::ButtonOpen(1);
            else if (a0i == 1) MainAlchemy::ButtonOpen();
        });
    case 36: return gated(DevozazTools::isSystemOpen(28), 20111, [] { GameUIPvpArena::ButtonOpen(); });
    case 38:
        return gated(DevozazTools::isSystemOpen(21), 20111, [a0i] {
            // A first argument other than 0 goes straight to that trial, while 0 or none opens the
            // general panel.
            if (a0i != 0) DailyTrialPanel::ButtonOpen(a0i);
            else DailyPanel::ButtonOpen();
        });
    case 39: case 55: return gated(DevozazTools::IsDayEventOpen(5), 20111, [] { GameUITower::ButtonOpen(); });
    case 40: return gated(BossPanel::isBossShow, 10061, [] { WalkTo(3000); });
    case 41: return gated(DevozazTools::isSystemOpen(9), 20111, [] { GameUICompose::ButtonOpen(); });
    case 42: return gated(DevozazTools::isSystemOpen(8), 20111, [] { StarStone::ButtonOpen(); });
    case 43: {
        // The gate is open if the bag holds an item of type Item whose effectType equals the first
        // argument; otherwise the tip is shown and the window stays.
        bool has = false;
        if (PlayerData* p = NetData::playerData.get())
            for (const auto& [id, item] : p->backItemList)
                if (item && item->type == ItemType::Item && item->effectType == a0i) has = true;
        return gated(has, -10031, [] {
            if (GameData::gameState == GameState::Main) GameUIBag::ButtonOpen();
            else ToMainState();
        });
    }
    case 48:
        return gated(InGuild(), -20119, [] {
            // Set before the window opens, so the flag is already in place when its opening code
            // runs; SeaMove in case 54 is handled likewise.
            MeetManager::IslandFight = true;
            GameUIGrp_Meet::ButtonOpen();
        }, true);
    case 49: return gated(InGuild(), -20119, [] { GameUIGrp_Meet::ButtonOpen(); }, true);
    case 50: case 51: return always([] { GameUILandCity::ButtonOpen(); });
    case 52: return always([] { GameUIFindBox::ButtonOpen(1, nullptr, 0); });
    // The same destination as type 40, but this window closes even if the boss is not there.
    case 53: return gated(BossPanel::isBossShow, 10061, [] { WalkTo(3000); }, true);
    case 54:
        return gated(InGuild(), -20119, [] {
            MeetManager::SeaMove = true;
            GameUIGrp_Meet::ButtonOpen();
        }, true);
    case 56: case 63: return always([] { GameUIFarFight::ButtonOpen(); });
    case 57: return always([] { HolyPanel::ButtonOpen(); });
    case 58: return always([] { GameUIChat::ButtonOpen(); });
    case 59: case 60: case 61: return always([] { GameUIRunes::ButtonOpen(); });
    case 62: return always([] { GameUIEquipMake::ButtonOpen(2); });
    case 64: case 65: return always([] { ActivityPanel::ButtonOpen(4); });
    // Types without a destination, such as 6 or 10, still close the window.
    default: CloseShown(); return;
    }
}

std::string GameUIQuestion::GetQuestionIcon(const QuestionData& qb) {
    // Ranges are tested first and single types after them, so a type inside a range does not reach
    // the switch: 9 falls in 7 to 17, whereas 6 lies between two ranges and ends in the default.
    // An empty result means there is no icon for the type or its argument.
    const int32_t ft = static_cast<int32_t>(qb.finishType);
    const std::string a0 = FirstArg(qb);
    if (ft == 1) return a0 == "2" ? "renwu_icon_jingyingguanqia" : "renwu_icon_putongguanqia";
    if (ft >= 2 && ft <= 5) return "ui_button_icon1_zhuangbei";
    if (ft >= 7 && ft <= 17) return "renwu_icon_yingxiong";
    if (ft >= 18 && ft <= 25) return "renwu_icon_huanshou";
    if (ft >= 59 && ft <= 62) return "renwu_icon_fuwen";
    switch (ft) {
    case 29: return "renwu_icon_zhaohuan";
    case 30: return "renwu_icon_duorenzudui";
    case 31: case 37: return "renwu_icon_mijingzuzhen";
    case 35:
        // Compared as text, unlike in ButtonGoQuestion, so the argument must match exactly.
        if (a0 == "1") return "renwu_icon_lianjinshu";
        if (a0 == "3") return "renwu_icon_goumaitili";
        if (a0 == "4") return "renwu_icon_goumaijingli";
        return {};
    case 36: return "renwu_icon_jingjichang";
    case 38:
        if (a0 == "1") return "renwu_icon_jingmoshangu";
        if (a0 == "2") return "renwu_icon_duanjianpingyuan";
        if (a0 == "3") return "renwu_icon_jinjishenyaun";
        return {};
    case 39: case 55: return "renwu_icon_shilianta";
    case 40: return "renwu_icon_shijieboss";
    case 41: return "renwu_icon_rongliandaoju";
    case 42: return "renwu_icon_xingshihecheng";
    case 43: return "renwu_icon_shiyongcangbaotu";
    case 48: case 54: return "renwu_icon_haishangjielve";
    case 49: return "renwu_icon_gonghuirenwu";
    case 50: case 51: return "renwu_icon_dixiacheng";
    case 56: case 63: return "renwu_icon_yuanzheng";
    case 57: return "renwu_icon_shengwu";
    case 58: return "renwu_icon_shijiefayan";
    case 64: return "yuekarenwu_2";
    case 65: return "yuekarenwu_1";
    default: return {};
    }
}

// ---- the window

void GameUIQuestion::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
    // Turns the plain grid into a wrapping one, which BuildList relies on for the item count and
    // for having its rows filled. The callback holds a checked reference, as it may be called
    // after the window is gone.
    if (eng::GameObject* g = grid.Get())
        if (auto* layout = g->GetComponent<eng::ui::Grid>())
            wrapContent = eng::Ref<eng::ui::WrapContent>(DevozazToolsUi::UpGradeGridToWrapContent(
                layout, [self = eng::Ref<GameUIQuestion>(this)](eng::GameObject* row, int wrap, int real) {
                    if (GameUIQuestion* w = self.Get()) w->OnWrapContentUpdate(row, wrap, real);
                }));
}

// Build ends with the root active, so the window closes itself here and waits for ButtonOpen.
void GameUIQuestion::Start() { ButtonClose(); }

void GameUIQuestion::ButtonOpen() {
    Xuhua(false);
    // Must come before the list is refreshed, because rows of a hidden window are not filled.
    RootShow(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    // The second tab is the one shown on opening. If it is already on, setting it would report no
    // change, so the list is refreshed directly; otherwise its change event does so through
    // ButtonToggle.
    eng::ui::Toggle* everyDay = toggleList.size() > 1 ? toggleList[1].Get() : nullptr;
    if (!everyDay || everyDay->value()) Refresh();
    else everyDay->Set(true);
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void GameUIQuestion::ButtonClose() {
    Xuhua(true);
    RootShow(false);
}

void GameUIQuestion::ClearData() {
    // Destroyed at once instead of at the end of the frame; the emptied list makes the next
    // BuildList create new rows.
    for (auto& row : list)
        if (row) eng::Object::DestroyImmediate(row.Get());
    list.clear();
}

void GameUIQuestion::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // Kept inactive while it is put together, so that Awake, which reads grid, runs after grid has
    // been set at the end of the method.
    r.Active(false);
    r.Panel(30).Widget(1280, 720);
    auto* w = r.Add<GameUIQuestion>();
    r.Child("Back").Sprite("box_back").Size(1100, 640).Touchable();
    r.Child("Title").Pos(0, 285).Label("Quests", 30).Outline();
    const char* tabs[] = {"Main", "Daily", "Achievements"};
    Node strip = r.Child("Tabs").Pos(-455, 160);
    for (int i = 0; i < 3; ++i) {
        // The order of the tabs carries meaning: BuildList takes index + 1 as the quest type, so
        // moving a tab changes what it lists.
        Node t = strip.Child("Tab" + std::to_string(i)).Pos(0, -90.0f * static_cast<float>(i)).Sprite("tab").Size(170, 70).Toggle(ToggleGroup, false);
        // As wide as the tab, so that a long title keeps its word on one line.
        t.Child("Label").Label(tabs[i], 22).Size(160, 30).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        toggle->onChange.Add([self = eng::Ref<GameUIQuestion>(w), toggle = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (GameUIQuestion* win = self.Get(); win && toggle) win->ButtonToggle(toggle->value());
        });
        w->toggleList.emplace_back(toggle);
        // Added in step with toggleList, so one index serves for a tab and its dot.
        w->redObjs.push_back(t.Child("Red").Pos(75, 28).Sprite("red_dot").Size(22, 22).Color(eng::Color::Red()).Active(false).ref());
    }
    Node view = r.Child("Scroll").Pos(70, -30);
    // The clip is 520 high and a row 130, so four rows fit. The grid starts at y = 195, which is
    // half the clip, 260, less half a row, 65, and puts the first row flush with the top edge.
    view.Panel(31).Clip({0, 0}, {900, 520});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    w->grid = view.Child("Grid").Pos(0, 195).Grid(900, 130, 0, eng::ui::Arrangement::Vertical).ref();
    Node close = r.Child("Close").Pos(520, 290).Sprite("btn").Size(64, 64).Button(eng::ui::Callback(w, &GameUIQuestion::ButtonClose));
    close.Child("Label").Label("X", 22).Outline();
    // Activated last, when all the references that Awake and Start use are in place.
    r.Active(true);
}

void GameUIQuestion::RegisterTemplate() {
    // The first registration stays; calling this again changes nothing.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(std::string(TemplateName), &GameUIQuestion::Build);
}

} // namespace Devozaz
