/*
 * Builds the sweep result window and pays out its rewards on a timer. ButtonOpen() stores the
 * rewards and callbacks, Begin() lays out a hidden row for each reward, and Step() then pays one
 * reward, shows its row and schedules itself again until End(). The fields index and ended record
 * how far the run has come, and both the timed path and the catch-up path in Finish() work from
 * them. Hiding the object leads through OnDisable() to Finish(), so closing early pays the
 * remaining rewards without the delays.
 */
#include "src/campaign/GameUIQuickFight.h"

#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIBase.h"
#include "src/data/RewardData.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {

// Adapter handed to the window registry. The window's own ButtonClose() is static and so could not
// override the interface's virtual of the same signature; this object forwards the calls instead.
// It holds a plain pointer, which stays valid because the window owns it.
class GameUIQuickFight::Ui : public UIInterface {
public:
    explicit Ui(GameUIQuickFight* w) : window(w) {}
    void ButtonOpen() override { window->Open(); }
    void ButtonClose() override { GameUIQuickFight::ButtonClose(); }
    void ClearData() override { window->ClearData(); }

private:
    GameUIQuickFight* window;
};

// Constructor and destructor are defined here because the header merely declares Ui, and
// unique_ptr needs the complete type to destroy it.
GameUIQuickFight::GameUIQuickFight() = default;
GameUIQuickFight::~GameUIQuickFight() = default;

namespace {

using B = eng::ui::Node;
// Row pitch: rows are 120 high, so 130 leaves a gap of 10 between them.
constexpr float RowHeight = 130.0f;

constexpr const char* RowTemplate = "QuickFightRow";
constexpr const char* CellTemplate = "QuickFightCell";

void BuildCell(eng::GameObject& root) { root.AddComponent<One_Item>(); }

// A row starts with a single cell named "0"; Begin() adds more when a reward needs them. The cell
// template must be registered before a row is instantiated.
void BuildRow(eng::GameObject& root) {
    B row(&root);
    row.Widget(800, 120);
    row.Child("Back").Sprite("row_back").Size(800, 120);
    row.Child("Title").Pos(-300, 0).Child("Num").Label("", 22).Outline();
    B grid = row.Child("Grid").Pos(-180, 0).Grid(130, 100);
    if (eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(CellTemplate, grid.ref())) cell->SetName("0");
}

// Child i of parent, made from the template when missing.
eng::GameObject* RowAt(eng::GameObject* parent, int32_t i, const char* templateName) {
    // Fills up to index i, naming each copy after its own index: with one child present and i = 2
    // it adds "1" and "2". A failed instantiation must return here, since the child count would
    // never grow and the loop would not end.
    while (parent->ChildCount() <= i) {
        eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(templateName, parent->Self());
        if (!copy) return nullptr;
        copy->SetName(std::to_string(parent->ChildCount() - 1));
    }
    return parent->GetChild(i);
}

} // namespace

void GameUIQuickFight::Build(eng::GameObject& object) {
    B r(&object);
    r.Panel(40).Widget(1280, 720).Touchable();
    object.SetActive(false);
    auto* w = r.Add<GameUIQuickFight>();
    r.Child("Back").Sprite("popup_back").Size(880, 620);
    r.Child("Title").Pos(0, 280).Label("Sweep", 28).Outline();
    // The two templates are registered together, so testing for one covers both, and a second
    // Build() does not register them again.
    if (!eng::Templates::Has(RowTemplate)) {
        eng::Templates::Register(CellTemplate, &BuildCell);
        eng::Templates::Register(RowTemplate, &BuildRow);
    }
    B table = r.Child("Table").Pos(0, 180);
    w->table = table.ref();
    if (eng::Ref<eng::GameObject> row = eng::Templates::Instantiate(RowTemplate, table.ref())) row->SetName("0");
    B exit = r.Child("Exit").Pos(0, -270).Active(false);
    w->exit = exit.ref();
    exit.Child("Button").Sprite("btn").Size(150, 56).Button(eng::ui::Callback([] { GameUIQuickFight::ButtonClose(); })).Child("Label").Label("OK").Outline();
    // Awake (the instance and its registration), then hidden until opened.
    object.SetActive(true);
    object.SetActive(false);
}

void GameUIQuickFight::Awake() {
    _instance = eng::Ref<GameUIQuickFight>(this);
    ui = std::make_unique<Ui>(this);
    window::Register(this, ui.get());
    window::HasUIBlack(gameObject(), true);
}

void GameUIQuickFight::OnDisable() {
    // Hidden with steps left (a state change, a disconnect): what the server granted still lands.
    Finish();
}

// Clears the instance if it is still this window, so that destroying an old window does not drop a
// newer one that has taken its place.
void GameUIQuickFight::OnDestroy() {
    if (_instance.Get() == this) _instance = {};
}

bool GameUIQuickFight::IsShow() {
    GameUIQuickFight* w = instance();
    return w && w->gameObject()->activeSelf();
}

// The previous run is finished before anything is overwritten, so its leftover rewards go to its
// own callbacks and not to the new ones. This happens even when rs is empty.
void GameUIQuickFight::ButtonOpen(std::vector<std::shared_ptr<RewardData>> rs, eng::Handler step, eng::Handler end) {
    GameUIQuickFight* w = instance();
    if (w) w->Finish(); // a window reopened with steps left runs them first
    if (rs.empty()) {
        end({});
        return;
    }
    if (!w) {
        eng::Log::Error("sweep window: opened before it was made; its rewards are stored at once");
        // Keeps the order of a shown run: save, step, save, step, then end. A null reward saves
        // nothing but still counts as a step.
        for (const auto& r : rs) {
            if (r) r->SaveBag(false);
            step({});
        }
        end({});
        return;
    }
    // The run state must be complete before Open(), which starts the timer. While ended is true,
    // both Step() and Finish() do nothing.
    w->index = 0;
    w->rewards = std::move(rs);
    w->stepCall = std::move(step);
    w->endCall = std::move(end);
    w->ended = false;
    w->Open();
}

void GameUIQuickFight::Open() {
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
    Begin();
}

void GameUIQuickFight::ButtonClose() {
    GameUIQuickFight* w = instance();
    if (!w || !IsShow()) return;
    window::RootShowObject(w->gameObject(), false);
    w->ClearData();
}

// Walks backwards because each removal shifts the later indices. Row 0 stays for the next run.
void GameUIQuickFight::ClearData() {
    if (!table) return;
    for (int i = table->ChildCount() - 1; i >= 1; --i) eng::Object::DestroyImmediate(table->GetChild(i));
}

// Rows are filled in reverse: reward i goes to child n-1-i at height -130 * i. With three rewards,
// reward 0 uses child 2 at 0 and reward 2 uses child 0 at -260. Step() relies on the same mapping
// to find the row to reveal.
void GameUIQuickFight::Begin() {
    if (exit) exit->SetActive(false);
    const auto n = static_cast<int32_t>(rewards.size());
    if (!table || n == 0) return;
    for (int32_t i = 0; i < n; ++i) RowAt(table.Get(), i, RowTemplate);
    // Rows beyond n, left from a longer run, are switched off; the first n stay on while they are
    // filled and are hidden again at the end of the loop below.
    for (int32_t i = 0; i < table->ChildCount(); ++i) table->GetChild(i)->SetActive(i < n);
    for (int32_t i = 0; i < n; ++i) {
        eng::GameObject* row = table->GetChild(n - 1 - i);
        row->transform().SetLocalPosition({0, -RowHeight * static_cast<float>(i), 0});
        if (eng::GameObject* num = row->FindChild("Title/Num"))
            if (auto* l = num->GetComponent<eng::ui::Label>()) l->SetText(DevozazTools::GetLanguage(-40832, {std::to_string(i + 1)}));
        eng::GameObject* grid = row->FindChild("Grid");
        const RewardData* reward = rewards[static_cast<size_t>(i)].get();
        // A null reward counts as having no cells. At least one cell is still kept in the row, and
        // all of them are hidden below.
        const int32_t cells = reward ? reward->Count() : 0;
        std::vector<One_Item*> items;
        if (grid) {
            for (int32_t c = 0; c < std::max(cells, 1); ++c) RowAt(grid, c, CellTemplate);
            for (int32_t c = 0; c < grid->ChildCount(); ++c)
                if (One_Item* item = grid->GetChild(c)->GetComponent<One_Item>()) items.push_back(item);
            if (reward) reward->SetRewardItem<One_Item>(true, std::span<One_Item* const>(items.data(), items.size()));
            if (cells == 0)
                for (One_Item* item : items) item->gameObject()->SetActive(false);
            if (auto* g = grid->GetComponent<eng::ui::Grid>()) {
                g->Reposition();
                g->repositionNow = true;
            }
        }
        row->SetActive(false);
    }
    eng::Ref<GameUIQuickFight> self(this);
    Invoke("Step", [self] { if (GameUIQuickFight* w = self.Get()) w->Step(); }, FirstStep);
}

// The index moves on before the reward is saved and the callback runs. If the callback closes the
// window, Finish() continues with the next reward and does not pay this one twice.
void GameUIQuickFight::Step() {
    const auto n = static_cast<int32_t>(rewards.size());
    if (ended || index >= n) return;
    const int32_t i = index++;
    if (rewards[static_cast<size_t>(i)]) rewards[static_cast<size_t>(i)]->SaveBag(false);
    // With n = 3, the first step has index 1 by now and shows child 2, the row Begin() filled with
    // reward 0.
    if (table && n - index < table->ChildCount()) table->GetChild(n - index)->SetActive(true);
    stepCall({});
    if (index == n) {
        End();
        return;
    }
    eng::Ref<GameUIQuickFight> self(this);
    Invoke("Step", [self] { if (GameUIQuickFight* w = self.Get()) w->Step(); }, NextStep);
}

// The flag is set before endCall runs, so a callback that closes the window finds the run over and
// the end is not reported twice.
void GameUIQuickFight::End() {
    if (ended) return;
    ended = true;
    CancelInvoke("Step");
    endCall({});
    if (exit) exit->SetActive(true);
    rewards.clear();
}

// Catches up without delays or rows: with five rewards and index 2 it pays 2, 3 and 4, then ends.
// The pending timer is cancelled first, and ended is tested on each pass because a step callback
// can itself lead to the end.
void GameUIQuickFight::Finish() {
    if (ended) return;
    CancelInvoke("Step");
    while (!ended && index < static_cast<int32_t>(rewards.size())) {
        const int32_t i = index++;
        if (rewards[static_cast<size_t>(i)]) rewards[static_cast<size_t>(i)]->SaveBag(false);
        stepCall({});
    }
    End();
}

} // namespace Devozaz
