// The main screen's red dots, the quest button, the next-function hint and the event slots.
#include <limits>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/arena/BossPanel.h"
#include "src/arena/TopArenaPanel.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/QuestControl.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/guild/RootMeetMain.h"
#include "src/items/MagicBoxManager.h"
#include "src/main/hud/GameUIMain.h"
#include "src/social/ChatManger.h"
#include "src/net/NetData.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/shop/OADataManager.h"
#include "src/world/GameUIHomeland.h"
#include "src/world/GuildSmallCity.h"

namespace Devozaz {

namespace {

// The path starts at the main screen's root and must match the node names built in BuildMenus.
// "peiyang" stands twice because the training group and the button inside it share that name.
constexpr const char* TrainingDot = "RootBottomRight/Grid/peiyang/peiyang/Red";
// The sub-menu's grid of training buttons. RefreshPeyYangRed looks up button dots beneath it by
// name, so renaming a node on this path makes those lookups come back null.
constexpr const char* TrainingGrid = "RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid";

// Gives a borrowed pointer that is null while there is no player data, so callers test it before
// use.
PlayerData* Player() { return NetData::playerData.get(); }

// An empty reference is skipped, so a refresh may name an object that is not there.
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Null counts as off, which lets a failed lookup go straight into an "any dot lit" test.
bool Active(const eng::GameObject* o) { return o && o->activeSelf(); }

// Keeps one entry per comma piece, so positions hold even when a piece does not parse: "3,x,5"
// gives three entries, with 5 still at index 2.
std::vector<int32_t> Ints(std::string_view text) {
    std::vector<int32_t> out;
    for (std::string_view piece : TableRead::Split(text, ','))
        if (std::optional<int32_t> v = TableRead::TryInt(piece)) out.push_back(*v);
        else out.push_back(std::numeric_limits<int32_t>::max()); // a broken value is never met
    return out;
}

// Whether some boiling seat is ready: a seated hero whose time is over, or a free seat the
// player may fill. A seat beyond the table's VIP list counts as unmet.
bool BoilingReady() {
    PlayerData* p = Player();
    if (!p) return false;
    // The value holds two lists parted by '|': first the costs, then the VIP level each seat
    // needs. With "10,20,30|0,2,5" a free seat costs cost[2] = 30 energy, and seat 2 needs VIP 2.
    std::optional<std::string_view> value = XmlManager::GetValue(XmlType::constantTemplate, 189, "value", true);
    std::vector<std::string_view> groups = value ? TableRead::Split(*value, '|') : std::vector<std::string_view>{};
    // A missing group becomes an empty list. Seated heroes can still light the dot then, but no
    // free seat passes the size checks below.
    const std::vector<int32_t> cost = groups.size() > 0 ? Ints(groups[0]) : std::vector<int32_t>{};
    const std::vector<int32_t> vipNeed = groups.size() > 1 ? Ints(groups[1]) : std::vector<int32_t>{};
    const int64_t now = TimeManager::GetEpochSyn();
    for (const BoilingWineData& seat : UserDataManager::Instance().mBoilingDataManager->mBoilingWineDataList) {
        // A taken seat is judged by its time alone and never reaches the checks for a free seat.
        if (seat.heroTemplateId != 0) {
            // The comparison is strict: a seat whose time equals the current second is not ready
            // yet.
            if (seat.time < now) return true;
            continue;
        }
        // Seat ids count from 1. With three VIP entries, seat 1 reads index 0 and seat 3 reads
        // index 2, while seat 4 falls outside. An id of 0 or less is mapped to the list's size, so
        // the next line rejects it instead of the cast wrapping round.
        const size_t index = seat.seatId >= 1 ? static_cast<size_t>(seat.seatId - 1) : vipNeed.size();
        if (index >= vipNeed.size() || cost.size() < 3) continue;
        if (p->vip >= vipNeed[index] && p->GetRes(ResType::Energy) >= cost[2]) return true;
    }
    return false;
}

} // namespace

void GameUIMain::CallBack_BoilingChanged(const eng::Objs&) {
    // A closed system ends the test before the seats are walked. This dot must be set before the
    // next call, which reads it from the screen.
    Show(boilingRed, DevozazTools::isSystemOpen(35) && BoilingReady());
    RefreshPeyYangRed();
}

// Lights the training button's dot from dots already on the screen instead of working their rules
// out again. Whoever changes one of those dots must set it first and call this afterwards, or the
// summary shows the old state.
void GameUIMain::RefreshPeyYangRed() {
    GameUIMain* m = instance();
    if (!m) return;
    eng::GameObject* grid = m->Find(TrainingGrid);
    auto child = [grid](const char* path) { return grid ? grid->FindChild(path) : nullptr; };
    if (eng::GameObject* dot = m->Find(TrainingDot))
        dot->SetActive(Active(child("huanshou/Red")) || Active(child("shengwu/Red")) || Active(m->boilingRed.Get()) ||
                       Active(m->shilianRed.Get()) || Active(m->buildRed.Get()));
    // This dot has its own rule, worked out here, and is not one of the five dots read above.
    eng::GameObject* mobai = child("mobai");
    if (eng::GameObject* dot = mobai ? mobai->FindChild("Red") : nullptr) {
        const CelebrithDataManager& fame = *UserDataManager::Instance().mCelebrithDataManager;
        std::optional<std::string_view> v = XmlManager::GetValue(XmlType::constantTemplate, 217, "value", true);
        // Index 1 of the list is the daily limit. With "5,3" the dot can show while the day's
        // count is 0 to 2 and goes out at 3.
        std::vector<int32_t> values = v ? Ints(*v) : std::vector<int32_t>{};
        const bool left = values.size() > 1 && fame.tDailyCeleNum < values[1];
        // Remaining tries are not enough: the button itself must be switched on and the list must
        // hold somebody.
        dot->SetActive(left && mobai->activeSelf() && !fame.mCelebrithList.empty());
    }
}

// The trial table's row ids serve as hero keys. The dot lights when an owned hero's trailLevel
// differs from the number of entries in trailBag, for example level 3 with two entries. Without
// the table it goes out.
void GameUIMain::SetShilianRed() {
    GameUIMain* m = instance();
    PlayerData* p = Player();
    if (!m || !p) return;
    bool on = false;
    if (const Table* trial = XmlManager::GetTable(XmlType::heroTrialTemplate))
        for (const auto& [id, row] : *trial) {
            // Two tests are needed: the lookup may find no entry, and a found entry may hold an
            // empty pointer.
            const std::shared_ptr<HeroData>* hero = p->heroList.Find(id);
            if (hero && *hero && (*hero)->trailLevel != static_cast<int32_t>((*hero)->trailBag.size())) on = true;
        }
    // Comes before the training refresh, which reads this very dot.
    Show(m->shilianRed, on);
    RefreshPeyYangRed();
}

void GameUIMain::SetBuildRed() {
    if (GameUIMain* m = instance()) Show(m->buildRed, GameUIHomeland::ShowRed() && DevozazTools::isSystemOpen(42));
}

// Lights the bag's dot when some item of effect type 6 is held in the number it asks for. The
// first such item settles it.
void GameUIMain::BagRed() {
    GameUIMain* m = instance();
    PlayerData* p = Player();
    if (!m || !p) return;
    bool on = false;
    for (int32_t id : p->itemList) {
        std::shared_ptr<ItemData> item = p->GetItemByFid(id);
        if (!item || item->type != ItemType::Item || item->effectType != 6) continue;
        // The first number of effectArg is the amount needed: with "20,301" a stack of 20 lights
        // the dot and 19 does not. If that piece is not a number, the item is passed over.
        std::optional<int32_t> need = TableRead::TryInt(TableRead::Split(item->effectArg, ',').front());
        if (need && item->num >= *need) {
            on = true;
            break;
        }
    }
    Show(m->bagRed, on);
}

void GameUIMain::QuestTip() {
    if (GameUIMain* m = instance()) Show(m->questRead, QuestControl::HasFinishQuest());
}

// The dot stays lit while the id of at least one reward row is absent from activeGetList. A
// missing or empty table turns it off.
void GameUIMain::EveryEventTip() {
    GameUIMain* m = instance();
    PlayerData* p = Player();
    if (!m || !p) return;
    bool on = false;
    if (const Table* rewards = XmlManager::GetTable(XmlType::everyDayAliveRewardTemplate))
        for (const auto& [id, row] : *rewards)
            if (std::find(p->activeGetList.begin(), p->activeGetList.end(), id) == p->activeGetList.end()) on = true;
    Show(m->huodongzhiyingRed, on);
}

void GameUIMain::MeetRed() {
    GameUIMain* m = instance();
    if (!m || !m->redPoint_meet) return;
    const bool on = RootMeetMain::MeetMainRedPoint();
    // The object is touched only when its state really changes.
    if (m->redPoint_meet->activeSelf() != on) m->redPoint_meet->SetActive(on);
}

// Any one of the four chat flags is enough, and without a chat manager the dot goes out. friendRed
// refers to a sprite, so the switch goes through its game object.
void GameUIMain::FriendTip() {
    GameUIMain* m = instance();
    if (!m || !m->friendRed) return;
    const ChatManger* chat = ChatManger::instance.get();
    const bool on = chat && (chat->isOneselfRed || chat->isRequestRed || chat->isHasEnergy || chat->isFriendRed);
    m->friendRed->gameObject()->SetActive(on);
}

// Shared rule for the event buttons: the dot is on when an entry that belongs to the given panel
// has its tIndex as a key in redDic. Only the key's presence counts, not the value stored under
// it. The dot is found by the name "Red", which the template gives it.
void GameUIMain::EventRed(eng::GameObject* button, EnterPannel panel) {
    eng::GameObject* red = button ? button->FindChild("Red") : nullptr;
    if (!red) return;
    const OADataManager& oa = *UserDataManager::Instance().mOADataManager;
    bool on = false;
    for (const std::shared_ptr<OAData>& e : oa.mOADataList)
        if (e && e->tEnterPannel == static_cast<int32_t>(panel) && oa.redDic.contains(e->tIndex)) {
            on = true;
            break;
        }
    red->SetActive(on);
}

void GameUIMain::SomeDayRed() {
    if (GameUIMain* m = instance()) EventRed(m->someDayButton.Get(), EnterPannel::EnterPannelDay7);
}

void GameUIMain::LimitTimeRed() {
    if (GameUIMain* m = instance()) EventRed(m->limitTimeButton.Get(), EnterPannel::EnterPannelNormal);
}

void GameUIMain::FirstPayRed() {
    if (GameUIMain* m = instance()) EventRed(m->shouChong.Get(), EnterPannel::EnterPannelFirstPay);
}

void GameUIMain::HuodongRed() {
    SomeDayRed();
    LimitTimeRed();
    FirstPayRed();
}

// Switches the whole button, not a dot: it appears from the VIP level returned by CanWatchVipLevel
// upwards.
void GameUIMain::RefreshMoFang() {
    GameUIMain* m = instance();
    PlayerData* p = Player();
    if (m && p) Show(m->buttonMofang, p->vip >= MagicBoxManager::CanWatchVipLevel());
}

// Fills the quest button from the main quest. A quest above the player's level shows the level
// needed, and any other shows its name with a portrait or an icon.
void GameUIMain::RefreshQuestionScreen() {
    GameUIMain* m = instance();
    PlayerData* p = Player();
    if (!m || !p) return;
    // Done before the quest is looked up, so with no main quest the icon drops to depth 29 while
    // its sprite and the label keep their last content.
    if (m->questionIcon) m->questionIcon->SetDepth(29);
    std::shared_ptr<QuestionData> quest = p->GetMainQuestion();
    if (!quest) {
        eng::Log::Error("没有找到主线任务");
        return;
    }
    auto setIcon = [m](const std::string& sprite, int depth) {
        if (!m->questionIcon) return;
        m->questionIcon->SetSpriteName(sprite);
        m->questionIcon->SetDepth(depth);
        m->questionIcon->SetType(eng::ui::SpriteType::Simple);
    };
    // Portraits are drawn at depth 30, one above the plain icons at 29. An NPC without a
    // "headImg2" value gets an empty sprite name.
    auto portrait = [&setIcon](int32_t npc) {
        std::optional<std::string_view> head = XmlManager::GetValue(XmlType::NPCTemplate, npc, "headImg2", true);
        setIcon(std::string(head.value_or("")), 30);
    };
    if (p->level < quest->lv) {
        if (m->questionLabel) m->questionLabel->SetText(DevozazTools::GetLanguage(-40976, {std::to_string(quest->lv)}));
        setIcon("ui_button_icon1_fuben", 29);
        return;
    }
    if (m->questionLabel) m->questionLabel->SetText(quest->name);
    // The order of the cases matters: in state 1 a non-zero npcID wins, even for a Talk quest.
    // Otherwise a Talk quest takes the NPC id from finishArgs, with 0 when that is not a number,
    // and other quests use their own icon.
    if (quest->state == 1 && quest->npcID != 0) portrait(quest->npcID);
    else if (quest->finishType == QuestionFinishType::Talk) portrait(TableRead::TryInt(quest->finishArgs).value_or(0));
    else setIcon(GameUIQuestion::GetQuestionIcon(*quest), 29);
}

// Refreshes the left column: first the trigger button, then the hint about the next function to
// open, chosen by the main quest's id.
void GameUIMain::RefreshMsgInfo() {
    GameUIMain* m = instance();
    PlayerData* p = Player();
    if (!m || !p) return;
    RefreshTrigger();
    std::shared_ptr<QuestionData> quest = p->GetMainQuestion();
    if (!quest) {
        Show(m->newFunObj, false);
        m->RepositionMessageGrids();
        return;
    }
    // The row whose "quest" is the smallest at or above the main quest; the first of equals.
    std::optional<Row> best;
    // Starting at the largest value lets the first fitting row win. For main quest 120 and rows
    // 100, 150 and 130, row 100 is skipped, 150 is taken and then 130 replaces it.
    int32_t bestQuest = std::numeric_limits<int32_t>::max();
    if (const Table* systems = XmlManager::GetTable(XmlType::systemTemplate))
        for (const auto& [id, row] : *systems) {
            std::optional<int32_t> q = TableRead::TryInt(row.Get("quest").value_or(""));
            if (q && *q >= quest->id && *q < bestQuest) {
                bestQuest = *q;
                best = row;
            }
        }
    // Hidden first, so that a hint from an earlier quest does not stay when no row fits now.
    Show(m->newFunObj, false);
    const std::optional<int32_t> level = best ? TableRead::TryInt(best->Get("level").value_or("")) : std::nullopt;
    // A chosen row still gives no hint when its level is unreadable or above 998.
    if (best && level && *level <= 998 && m->newFunObj) {
        eng::GameObject* hint = m->newFunObj.Get();
        hint->SetActive(true);
        auto label = [hint](const char* path) -> eng::ui::Label* {
            eng::GameObject* o = hint->FindChild(path);
            return o ? o->GetComponent<eng::ui::Label>() : nullptr;
        };
        // Below the row's level the note names that level. From that level on, a text without a
        // number is used.
        if (eng::ui::Label* note = label("Bg/Label2"))
            note->SetText(p->level < *level ? DevozazTools::GetLanguage(-40172, {std::to_string(*level)})
                                            : DevozazTools::GetLanguage(-41119));
        const std::string sprite(best->Get("icon").value_or(""));
        // The button's normal sprite is set along with the icon's, so both carry the row's
        // picture.
        if (auto* b = hint->GetComponent<eng::ui::Button>()) b->normalSprite = sprite;
        if (eng::GameObject* iconObject = hint->FindChild("Icon"))
            if (auto* s = iconObject->GetComponent<eng::ui::Sprite>()) {
                // The sprite name goes first because the pixel-perfect size is taken from the
                // current sprite.
                s->SetSpriteName(sprite);
                s->MakePixelPerfect();
            }
        if (eng::ui::Label* about = label("Bg/Label"))
            about->SetText(DevozazTools::GetLanguage(TableRead::TryInt(best->Get("about_i18n").value_or("")).value_or(0)));
    }
    // The hint may have appeared or gone, so the grids are laid out again in either case.
    m->RepositionMessageGrids();
}

void GameUIMain::RefreshTrigger() {
    GameUIMain* m = instance();
    PlayerData* p = Player();
    if (!m || !p) return;
    const std::vector<int32_t>& list = p->triggerFunList;
    // Function id 0 is the one that owns this button. Other ids in the list change nothing here.
    Show(m->miJingObj, std::find(list.begin(), list.end(), 0) != list.end());
    m->RepositionMessageGrids();
}

void GameUIMain::CallBack_TriggerFunction(const eng::Objs& objs) {
    PlayerData* p = Player();
    // The pointer form of any_cast gives null for another type instead of throwing, so an argument
    // that is not exactly int32_t is ignored.
    const int32_t* id = objs.empty() ? nullptr : std::any_cast<int32_t>(&objs[0]);
    if (!p || !id) return;
    // An id is stored once, however often the event arrives.
    if (std::find(p->triggerFunList.begin(), p->triggerFunList.end(), *id) == p->triggerFunList.end())
        p->triggerFunList.push_back(*id);
    // The list is updated in every game state, but the screen only in Main. A later RefreshMsgInfo
    // shows what was added in between.
    if (GameData::gameState == GameState::Main) RefreshTrigger();
}

void GameUIMain::RemoveTrigger(int32_t id) {
    GameUIMain* m = instance();
    PlayerData* p = Player();
    if (!m || !p) return;
    std::erase(p->triggerFunList, id);
    if (id == 0) Show(m->miJingObj, false);
    m->RepositionMessageGrids();
}

// Rebuilds the first three event slots from scratch: all go off, then each running event switches
// its own slot on and sets its text.
void GameUIMain::EventShowCheck() {
    GameUIMain* m = instance();
    if (!m) return;
    // The template makes four slots, and the last is left alone here.
    for (size_t i = 0; i < 3 && i < m->EventObj.size(); ++i) Show(m->EventObj[i], false);
    auto about = [m](size_t slot, const std::string& text) {
        if (slot >= m->EventObj.size() || !m->EventObj[slot]) return;
        m->EventObj[slot]->SetActive(true);
        if (eng::GameObject* label = m->EventObj[slot]->FindChild("About"))
            if (auto* l = label->GetComponent<eng::ui::Label>()) l->SetText(text);
    };
    if (BossPanel::isBossShow) about(0, DevozazTools::GetLanguage(-41017, {BossPanel::GetCurBossName()}));
    // Called before iFighting is read, so that a change it makes already counts in the next test.
    GuildSmallCity::IfStartFight();
    PlayerData* p = Player();
    // The empty text clears the caption under the icon, and the slot is still switched on. A
    // player whose meetId is 0 does not see it.
    if (GuildSmallCity::iFighting && p && p->meetData->meetId != 0) about(1, std::string());
    // The three arena cases share slot 2 and at most one applies. In state 2 with weedState 2 the
    // slot shows only while votes are fewer than teams: 8 teams and 7 votes show it, 8 votes leave
    // it off.
    if (TopArenaPanel::nowState == 1 && TopArenaPanel::fightNum >= 1)
        about(2, "[F7F000]" + DevozazTools::GetLanguage(-41043) + "[-]");
    else if (TopArenaPanel::nowState == 2 && TopArenaPanel::weedState == 2 &&
             static_cast<float>(TopArenaPanel::allTeamCount) - TopArenaPanel::voteNum > 0)
        about(2, "[00ff00]" + DevozazTools::GetLanguage(-41562) + "[-]");
    else if (TopArenaPanel::nowState == 2 && TopArenaPanel::weedState != 2 && TopArenaPanel::isJoin)
        about(2, "[F7F000]" + DevozazTools::GetLanguage(-40237) + "[-]");
    // Laid out last, once it is settled which slots are on.
    if (m->grid3) m->grid3->Reposition();
}

// Without an SDK both the button and its dot are hidden. The button sits in msgGrid2, which is why
// that grid is laid out again.
void GameUIMain::RefreshFBState() {
    GameUIMain* m = instance();
    SDKManagerAdapter* sdk = SDKManagerAdapter::Current();
    if (!m) return;
    Show(m->fbBtn, sdk && sdk->isNeedShowFb);
    Show(m->fbTips, sdk && sdk->fbTipsCount > 0);
    if (m->msgGrid2) m->msgGrid2->Reposition();
}

void GameUIMain::OpenGift() {
    if (SDKManagerAdapter* sdk = SDKManagerAdapter::Current()) sdk->ShowFB();
}

void GameUIMain::SetFiveStarState(bool state) {
    GameUIMain* m = instance();
    if (!m || !m->msgGrid2) return;
    // No field keeps this button, so it is found by the name given to it in BuildTopBar. The two
    // names must stay equal.
    if (eng::GameObject* rating = m->msgGrid2->gameObject()->FindChild("haoping1")) rating->SetActive(state);
    m->msgGrid2->Reposition();
}

void GameUIMain::ButtonGood() {
    if (SDKManagerAdapter* sdk = SDKManagerAdapter::Current()) sdk->OpenFiveStar();
}

} // namespace Devozaz
