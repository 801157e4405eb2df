/*
 * Runs a window that lists the player's activity quests under three tabs and pays out reward boxes
 * as their points add up. Build lays out the objects, Awake and Start finish them, and the open
 * and refresh methods redraw from NetData::playerData, which holds both the quests and the keys of
 * claimed boxes. A tab fills doingList, and the scrolling wrap then asks OnWrapUpdated to paint a
 * cell for an index into that list. The boxes and the bar are drawn from currentActionValue, so it
 * has to be recomputed before they are. A claim goes to the server, and its reply records the key
 * and redraws the boxes.
 */
#include "src/campaign/GameUIEveryEvent.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/ButtonValue.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/TimeManager.h"
#include "src/app/UIMutiWrapContent.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

namespace {

constexpr int ToggleGroup = 36;
// Boxes made by Build. RefreshGetList hides a box whose key has no readable threshold, so the
// table may hold fewer rows than this.
constexpr int Boxes = 6;

// A missing row and a missing column both come back as nullopt, which leaves the fallback to the
// caller.
std::optional<std::string_view> Cell(int32_t key, std::string_view column) {
    std::optional<Row> row = XmlManager::GetRow(XmlType::everyDayAliveRewardTemplate, key, false);
    if (!row) return std::nullopt;
    std::optional<std::string_view> cell = row->Get(column);
    return cell;
}

// The points needed for box key, as a float so that the bar can be divided between two thresholds.
// It is nullopt when the row, the column or a readable number is missing.
std::optional<float> Alive(int32_t key) {
    std::optional<Row> row = XmlManager::GetRow(XmlType::everyDayAliveRewardTemplate, key, false);
    std::optional<std::string_view> cell = row ? row->Get("alive") : std::nullopt;
    return cell ? TableRead::TryFloat(*cell) : std::nullopt;
}

// A missing root, path or label is passed over silently, so one absent part does not stop the rest
// of a cell from being painted.
void SetLabel(eng::GameObject* root, const char* path, const std::string& text) {
    eng::GameObject* o = root ? root->FindChild(path) : nullptr;
    if (auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

void SetShown(eng::GameObject* root, const char* path, bool on) {
    if (eng::GameObject* o = root ? root->FindChild(path) : nullptr) o->SetActive(on);
}

} // namespace

// Summed afresh from the quest list on every call: quests of type Active with state 1 add their
// Active points, and a quest without such an entry adds nothing. Two of them worth 10 and 20 give
// 30. Without player data the sum is 0.
int32_t GameUIEveryEvent::ActiveValue() {
    int32_t sum = 0;
    if (PlayerData* p = NetData::playerData.get())
        for (const auto& [id, q] : p->questionList)
            if (q && q->type == QuestionType::Active && q->state == 1)
                if (const int32_t* points = q->resList.Find(ResType::Active)) sum += *points;
    return sum;
}

// ---- the window

void GameUIEveryEvent::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
    if (eng::GameObject* g = grid.Get()) {
        // The plain grid is upgraded to one that reuses its cells. The callback holds a Ref to the
        // window and tests it, so a call that comes after the window is gone does nothing.
        if (auto* layout = g->GetComponent<eng::ui::Grid>())
            wrapContent = eng::Ref<UIMutiWrapContent>(DevozazToolsUi::UpGradeGridToMutiWrapContent(
                layout, [self = eng::Ref<GameUIEveryEvent>(this)](eng::GameObject* cell, int32_t wrap, int32_t real) {
                    if (GameUIEveryEvent* w = self.Get()) w->OnWrapUpdated(cell, wrap, real);
                }));
        g->transform().SetLocalPosition({});
    }
}

void GameUIEveryEvent::Start() {
    for (const auto& box : activeList)
        if (eng::GameObject* item = box ? box->FindChild("Item") : nullptr; item && !item->FindChild("Focus"))
            eng::ui::Node(item).Child("Focus").Sprite("glow").Size(120, 120).Depth(1).Active(false);
    // The window is built active, so it is hidden here once its parts are complete and stays so
    // until ButtonOpen.
    ButtonClose();
    if (TimeManager* time = TimeManager::instance())
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(this, &GameUIEveryEvent::TimeCheck), false);
}

// Must name the same event and handler as the AddEvent in Start, or the day event would keep a
// handler to a destroyed window.
void GameUIEveryEvent::OnDestroy() {
    if (TimeManager* time = TimeManager::existing())
        time->RemoveEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(this, &GameUIEveryEvent::TimeCheck));
}

// RefreshActiveValue comes last because it updates currentActionValue and then redraws the boxes,
// which leaves them and the bar drawn with the current points.
void GameUIEveryEvent::ButtonOpen() {
    Xuhua(false);
    RootShow(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    InitToggle();
    RefreshGetList();
    RefreshActiveValue();
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void GameUIEveryEvent::Init() {
    InitToggle();
    RefreshGetList();
    RefreshActiveValue();
}

void GameUIEveryEvent::ButtonClose() {
    Xuhua(true);
    RootShow(false);
}

void GameUIEveryEvent::ButtonExit() { ButtonClose(); }

// Emptying the list after destroying the cells makes the next RefreshList build new ones instead
// of reusing dead references.
void GameUIEveryEvent::ClearData() {
    for (auto& cell : list)
        if (cell) eng::Object::DestroyImmediate(cell.Get());
    list.clear();
}

// Opening starts on the first tab. If that toggle is missing or already on, its handler is called
// directly; otherwise switching it on reaches the handler through onChange. Either way the list is
// filled again.
void GameUIEveryEvent::InitToggle() {
    eng::ui::Toggle* first = toggleList.empty() ? nullptr : toggleList[0].Get();
    if (!first || first->value()) ButtonToggle0(true);
    else first->Set(true);
}

void GameUIEveryEvent::ButtonToggle0(bool value) { Tab(0, value); }
void GameUIEveryEvent::ButtonToggle1(bool value) { Tab(1, value); }
void GameUIEveryEvent::ButtonToggle2(bool value) { Tab(2, value); }

void GameUIEveryEvent::Tab(int32_t type, bool value) {
    // onChange also reports a tab going off. Ignoring that keeps the tab being left from refilling
    // the list over the one just chosen.
    if (!value) return;
    RefreshList(type);
    if (eng::ui::ScrollView* s = scroll.Get()) s->ResetPosition();
}

// Collects the quests of a tab into doingList, then makes sure there are enough cells to show
// them. Quest text is not written here: new cells have empty labels until OnWrapUpdated paints
// them.
void GameUIEveryEvent::RefreshList(int32_t type) {
    PlayerData* p = NetData::playerData.get();
    std::vector<std::shared_ptr<QuestionData>> open, done;
    if (p)
        for (const auto& [id, q] : p->questionList) {
            if (!q || q->type != QuestionType::Active) continue;
            const bool locked = q->lv > p->level;
            // Tab 2 takes the quests above the player's level; tabs 0 and 1 split the rest by
            // isSmall. At level 20 a quest with lv 25 appears in tab 2 alone, while one with lv 20
            // goes to tab 1 if isSmall is set and to tab 0 if not.
            const bool shown = type == 2 ? locked : !locked && q->isSmall == (type == 1);
            if (!shown) continue;
            (q->curNum < q->AllNum ? open : done).push_back(q);
        }
    // The lowest required level comes first, so the quest that unlocks soonest leads. The stable
    // sort keeps quests of equal level in questionList order.
    if (type == 2)
        std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a->lv < b->lv; });
    // Unfinished quests go ahead of finished ones, so what is left to do is at the top.
    doingList = open;
    doingList.insert(doingList.end(), done.begin(), done.end());
    const int32_t count = static_cast<int32_t>(doingList.size());
    UIMutiWrapContent* wrap = wrapContent.Get();
    // The last valid index into doingList; an empty list gives -1.
    if (wrap) wrap->maxIndex = count - 1;
    // With the wrap, no more cells are made than it cycles through: 30 quests and an item count of
    // 10 need 10 cells. Without it there is one cell for each quest.
    const int32_t cells = std::min(count, wrap ? wrap->GetItemCount() : count);
    eng::GameObject* g = grid.Get();
    for (int32_t i = 0; i < cells && g; ++i) {
        // Cells are kept between refreshes. A new one is made past the end of the list or where a
        // stored reference has died, and in the latter case it takes over the same slot.
        if (static_cast<size_t>(i) >= list.size() || !list[static_cast<size_t>(i)]) {
            eng::Ref<eng::GameObject> cell = eng::GameObject::Create(std::to_string(i), g->Self());
            cell->SetLayer(g->layer());
            eng::ui::Node c(cell.Get());
            c.Add<ButtonValue>();
            c.Child("Back").Sprite("list_back").Size(420, 110).Depth(1);
            c.Child("RootIcon").Pos(-160, 0).Child("Icon").Sprite("").Size(80, 80).Depth(3);
            c.Child("NameLabel").Pos(-100, 28).Label("", 22).Pivot(eng::ui::Pivot::Left).Size(220, 28).Outline().Depth(4);
            eng::ui::Node openRoot = c.Child("RootOpen");
            openRoot.Child("Num").Pos(-100, -8).Label("", 20).Pivot(eng::ui::Pivot::Left).Size(120, 26).Outline().Depth(4);
            openRoot.Child("Value").Pos(-100, -36).Label("", 18).Pivot(eng::ui::Pivot::Left).Outline().Depth(4);
            c.Child("RootClose").Child("Value").Pos(-100, -20).Label("", 18).Pivot(eng::ui::Pivot::Left).Outline().Depth(4);
            eng::ui::Node go = c.Child("Button").Pos(140, 0).Sprite("btn").Size(110, 52).Depth(3);
            // The quest id is read from ButtonValue at the click and not captured, because the
            // same cell shows different quests as the list scrolls.
            go.Button([self = eng::Ref<GameUIEveryEvent>(this), value = eng::Ref<ButtonValue>(c.Get<ButtonValue>())] {
                if (GameUIEveryEvent* w = self.Get(); w && value) w->ButtonGo(value->a);
            });
            go.Child("Label").Label("", 18).Outline().Depth(4);
            if (static_cast<size_t>(i) < list.size()) list[static_cast<size_t>(i)] = cell;
            else list.push_back(cell);
        }
        eng::GameObject* cell = list[static_cast<size_t>(i)].Get();
        cell->transform().SetLocalScale(eng::Vec3::One());
        cell->transform().SetLocalPosition({});
        cell->SetActive(true);
    }
    // Hides cells left from a longer list. The max keeps a negative count from turning into a huge
    // unsigned index.
    for (size_t i = static_cast<size_t>(std::max(cells, 0)); i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(false);
    // Comes after maxIndex, doingList and the cells are all set, since repainting reads them.
    if (wrap) wrap->ReSetScroll(true);
}

// Paints one reused cell for the quest at realIndex. Whatever one branch sets, the other must set
// back, because the cell may have shown a quest of the other kind before.
void GameUIEveryEvent::OnWrapUpdated(eng::GameObject* cell, int32_t, int32_t realIndex) {
    if (!cell) return;
    const bool inList = realIndex >= 0 && static_cast<size_t>(realIndex) < doingList.size();
    // An index outside doingList hides the cell, and the return below keeps it from being used to
    // read the list.
    cell->SetActive(inList);
    if (!inList) return;
    const QuestionData& q = *doingList[static_cast<size_t>(realIndex)];
    PlayerData* p = NetData::playerData.get();
    if (eng::GameObject* icon = cell->FindChild("RootIcon/Icon"))
        if (auto* s = icon->GetComponent<eng::ui::Sprite>()) {
            s->SetSpriteName(GameUIQuestion::GetQuestionIcon(q));
            s->MakePixelPerfect();
        }
    if (auto* value = cell->GetComponent<ButtonValue>()) value->a = q.id;
    SetLabel(cell, "NameLabel", q.name);
    eng::GameObject* button = cell->FindChild("Button");
    auto* b = button ? button->GetComponent<eng::ui::Button>() : nullptr;
    // A quest above the player's level shows the level it needs in place of its progress, and its
    // button is disabled.
    if (p && q.lv > p->level) {
        SetShown(cell, "RootOpen", false);
        SetShown(cell, "RootClose", true);
        SetLabel(cell, "RootClose/Value", DevozazTools::GetLanguage(-40172, {q.lv}));
        if (b) b->SetIsEnabled(false);
        SetLabel(cell, "Button/Label", DevozazTools::GetLanguage(-40773));
        return;
    }
    // Undoes the disabling that a locked quest may have left on this cell.
    if (b) b->SetIsEnabled(true);
    SetShown(cell, "RootOpen", true);
    SetShown(cell, "RootClose", false);
    const bool done = q.curNum >= q.AllNum;
    // Only the current count is coloured: 2 of 5 becomes "[FF0000]2[-]/5", and 5 of 5 becomes
    // "[00FF00]5[-]/5".
    SetLabel(cell, "RootOpen/Num",
             std::string(done ? "[00FF00]" : "[FF0000]") + std::to_string(q.curNum) + "[-]/" + std::to_string(q.AllNum));
    const int32_t* points = q.resList.Find(ResType::Active);
    SetLabel(cell, "RootOpen/Value", std::to_string(points ? *points : 0));
    SetLabel(cell, "Button/Label", done ? "[00FF00]" + DevozazTools::GetLanguage(-40244) + "[-]" : DevozazTools::GetLanguage(-40773));
}

void GameUIEveryEvent::RefreshActiveValue() {
    currentActionValue = ActiveValue();
    const int32_t max = NetData::playerData ? NetData::playerData->activeMaxValue : 0;
    if (eng::ui::Label* l = activeLabel.Get()) l->SetText(std::to_string(currentActionValue) + "/" + std::to_string(max));
    RefreshGetList();
}

// Redraws the boxes and works out the bar in the same pass. A reached box overwrites fill, so the
// last reached one decides the bar, which relies on thresholds rising with the key. Below the
// first threshold the bar stays empty.
void GameUIEveryEvent::RefreshGetList() {
    float fill = 0;
    const std::vector<int32_t>* claimed = NetData::playerData ? &NetData::playerData->activeGetList : nullptr;
    for (size_t i = 0; i < activeList.size(); ++i) {
        eng::GameObject* box = activeList[i].Get();
        if (!box) continue;
        // Table keys start at 1 while the boxes are indexed from 0.
        const int32_t k = static_cast<int32_t>(i) + 1;
        const std::optional<float> a = Alive(k);
        if (!a) {
            box->SetActive(false);
            continue;
        }
        box->SetActive(true);
        eng::GameObject* geted = box->FindChild("Geted");
        eng::GameObject* itemObject = box->FindChild("Item");
        One_Item* item = itemObject ? itemObject->GetComponent<One_Item>() : tmpItem.Get();
        eng::GameObject* focus = item ? item->gameObject()->FindChild("Focus") : nullptr;
        eng::GameObject* valueObject = box->FindChild("ActiveValue");
        auto* valueLabel = valueObject ? valueObject->GetComponent<eng::ui::Label>() : nullptr;
        if (item) {
            RewardData drop;
            if (std::optional<std::string_view> bag = Cell(k, "dropBag"))
                drop.AnalysisDrop(TableRead::TryInt(*bag).value_or(0));
            One_Item* cells[] = {item};
            drop.SetRewardItem(true, std::span<One_Item* const>(cells, 1));
            // A box's cell is small: its count reads, a name under it would cover it.
            if (eng::ui::Label* name = item->nameLabel.Get()) name->gameObject()->SetActive(false);
        }
        if (valueLabel) valueLabel->SetText(std::string(Cell(k, "alive").value_or("")) + DevozazTools::GetLanguage(-40774));
        const bool reached = *a <= static_cast<float>(currentActionValue);
        if (reached) {
            fill = static_cast<float>(k) / BarParts;
            // Adds the way covered towards the next box. With thresholds 20 and 40 and 30 points,
            // box 1 gives one part plus (30 - 20) / (40 - 20) = 0.5 of a part, so 1.5 / BarParts.
            // Testing that next is above this threshold avoids dividing by zero or by a negative
            // step.
            if (fill < 1.0f && static_cast<float>(currentActionValue) > *a)
                if (std::optional<float> next = Alive(k + 1); next && *next > *a)
                    fill += (static_cast<float>(currentActionValue) - *a) / (*next - *a) / BarParts;
            if (valueLabel) valueLabel->SetColor(eng::Color{1, 0.92f, 0.016f, 1});
            // A reached box shows either the claimed mark or the glow that invites a claim, never
            // both; an unreached one shows neither.
            const bool got = claimed && std::find(claimed->begin(), claimed->end(), k) != claimed->end();
            if (geted) geted->SetActive(got);
            if (focus) focus->SetActive(!got);
        } else {
            if (valueLabel) valueLabel->SetColor(eng::Color::White());
            if (focus) focus->SetActive(false);
            if (geted) geted->SetActive(false);
        }
    }
    if (eng::ui::Sprite* bar = activeSprite.Get()) bar->SetFillAmount(fill);
}

// ---- claims

void GameUIEveryEvent::ButtonGet(eng::GameObject* box) {
    if (!box) return;
    // Build names the boxes "0", "1" and so on, so the object's name gives the table key: box "2"
    // claims key 3. Renaming the boxes would break claiming.
    const std::optional<int32_t> index = eng::ParseInt(box->name());
    if (!index) return;
    const int32_t k = *index + 1;
    // Uses a freshly summed value, not currentActionValue, which may date from the last refresh.
    if (std::optional<std::string_view> alive = Cell(k, "alive"))
        if (TableRead::TryInt(*alive).value_or(0) > ActiveValue()) return;
    PlayerData* p = NetData::playerData.get();
    if (p && std::find(p->activeGetList.begin(), p->activeGetList.end(), k) != p->activeGetList.end()) return;
    SendPackage pack(CM_ACTIVE_GET);
    pack.addInt(k);
    pack.Send(SM_ACTIVE_GET, eng::Handler(this, &GameUIEveryEvent::Net23201_CallBack), true);
}

// The reply to ButtonGet. It takes its own handler off first, since each claim adds it again.
void GameUIEveryEvent::Net23201_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_ACTIVE_GET, eng::Handler(this, &GameUIEveryEvent::Net23201_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    // The key precedes the reward in the message, so the two reads must stay in this order.
    const int32_t key = rp->getInt();
    auto reward = std::make_shared<RewardData>();
    reward->AnalysisNewDrop(*rp);
    // Recorded before RefreshGetList, which looks the key up to swap the glow for the claimed
    // mark.
    if (PlayerData* p = NetData::playerData.get()) p->activeGetList.push_back(key);
    RefreshGetList();
    MessageJumpPanel::ShowAward(reward, true);
    GameUIMain::EveryEventTip();
}

// The quest is looked up by id at the click, so one that has left the list since the cell was
// painted just closes the window.
void GameUIEveryEvent::ButtonGo(int32_t questionID) {
    PlayerData* p = NetData::playerData.get();
    const std::shared_ptr<QuestionData>* q = p ? p->questionList.Find(questionID) : nullptr;
    if (q && *q) GameUIQuestion::ButtonGoQuestion(**q);
    ButtonClose();
}

// On a new day the claimed keys are dropped, so the boxes can be claimed again, and the quest
// information is asked for anew.
void GameUIEveryEvent::TimeCheck(const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    p->activeGetList.clear();
    GameUIQuestion::GetInfo(false);
}

// ---- layout

void GameUIEveryEvent::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // Kept inactive until the last line of Build, because Awake and Start read the grid, the boxes
    // and the toggles that are filled in below.
    r.Active(false);
    r.Panel(30).Widget(1280, 720);
    auto* w = r.Add<GameUIEveryEvent>();
    r.Child("Back").Sprite("box_back").Size(1100, 640).Touchable();
    r.Child("Title").Pos(0, 285).Label("Daily activity", 30).Size(400, 40).Outline();
    const char* tabs[] = {"Tasks", "Extra", "Locked"};
    using Handler = void (GameUIEveryEvent::*)(bool);
    const Handler handlers[] = {&GameUIEveryEvent::ButtonToggle0, &GameUIEveryEvent::ButtonToggle1, &GameUIEveryEvent::ButtonToggle2};
    for (int i = 0; i < 3; ++i) {
        Node t = r.Child("Tab" + std::to_string(i)).Pos(-470, 120 - 90.0f * static_cast<float>(i)).Sprite("tab").Size(140, 70).Toggle(ToggleGroup, false);
        t.Child("Label").Label(tabs[i], 22).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        // The toggle is passed on with its new value whether it goes on or off; Tab sorts that
        // out. Both references are tested because the handler may outlive the objects.
        toggle->onChange.Add([self = eng::Ref<GameUIEveryEvent>(w), toggle = eng::Ref<eng::ui::Toggle>(toggle), h = handlers[i]] {
            if (GameUIEveryEvent* win = self.Get(); win && toggle) (win->*h)(toggle->value());
        });
        w->toggleList.emplace_back(toggle);
    }
    Node bar = r.Child("Bar").Pos(70, 200);
    bar.Child("Back").Sprite("bar_back").Size(840, 20);
    w->activeSprite = eng::Ref<eng::ui::Sprite>(bar.Child("Fill").Pos(-420, 0).Sprite("bar").Pivot(eng::ui::Pivot::Left).Size(840, 20).Depth(2).Get<eng::ui::Sprite>());
    // A filled sprite, so that the points' share of the bar is what shows of it.
    w->activeSprite->SetType(eng::ui::SpriteType::Filled);
    w->activeSprite->SetFillDirection(eng::ui::FillDirection::Horizontal);
    w->activeLabel = eng::Ref<eng::ui::Label>(bar.Child("Value").Pos(-500, 0).Label("", 22).Outline().Get<eng::ui::Label>());
    for (int i = 0; i < Boxes; ++i) {
        // Box i stands at (i + 1) / BarParts of a bar 840 wide that starts at -420. RefreshGetList
        // fills to k / BarParts with k = i + 1, so the bar ends exactly at a box when its
        // threshold is just met. Change both together.
        Node box = bar.Child(std::to_string(i)).Pos(-420 + 840.0f * static_cast<float>(i + 1) / BarParts, 0);
        box.Widget(90, 110).Button();
        if (auto* b = box.Get<eng::ui::Button>())
            b->onClick.Add([self = eng::Ref<GameUIEveryEvent>(w), o = box.ref()] {
                if (GameUIEveryEvent* win = self.Get()) win->ButtonGet(o.Get());
            });
        // The cell builds its own parts when it wakes empty; its glow is added once it has.
        box.Child("Item").Pos(0, 10).Scale(0.6f).Add<One_Item>();
        box.Child("Geted").Pos(0, 10).Sprite("geted").Size(60, 40).Depth(30).Active(false);
        box.Child("ActiveValue").Pos(0, -45).Label("", 18).Outline().Depth(31);
        w->activeList.push_back(box.ref());
    }
    Node view = r.Child("Scroll").Pos(70, -70);
    view.Panel(31).Clip({0, 0}, {900, 400});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    // The step of 440 by 120 leaves a gap of 20 across and 10 down between the 420 by 110 cell
    // backs.
    w->grid = view.Child("Grid").Grid(440, 120, 2).ref();
    Node close = r.Child("Close").Pos(520, 290).Sprite("btn").Size(64, 64).Button(eng::ui::Callback(w, &GameUIEveryEvent::ButtonExit));
    close.Child("Label").Label("X", 22).Outline();
    r.Active(true);
}

void GameUIEveryEvent::RegisterTemplate() {
    // The check makes a repeated call do nothing once the name is registered.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(std::string(TemplateName), &GameUIEveryEvent::Build);
}

} // namespace Devozaz
