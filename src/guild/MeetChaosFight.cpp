/*
 * Runs the chaos-fight window from opening to closing. Opening fills the two hero columns and the
 * log, then requests the background; the reply reaches SetBack, which makes the window visible.
 * Cells and lines are cloned from hidden originals made in Build, and their lists are pruned and
 * topped up, so reopening reuses what is still alive. Callbacks that may outlast the window hold a
 * Ref and test it before use. The line-up button works on the player's stored line-up and hands
 * control to the line-up window.
 */
#include "src/guild/MeetChaosFight.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "engine/util/Text.h"
#include "src/app/DevozazToolsUi.h"
#include "src/battle/BattleEnums.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/PlayerData.h"
#include "src/main/cells/One_Head.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// The numbers the frame's own log shows, one a line.
constexpr int32_t InfoNumbers[MeetChaosFight::InfoLines] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};

void Relayout(const eng::Ref<eng::GameObject>& grid) {
    if (auto* layout = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
}

} // namespace

// The head is given the stored member, since data is empty after the move. Without a head the data
// is still kept.
void MeetChaosHero::Init(std::shared_ptr<HeroData> data) {
    heroData = std::move(data);
    if (head) head->InitHeroData(heroData);
}

void MeetChaosFight::ButtonOpen() {
    MeetChaosFight* w = instance();
    if (!w) {
        eng::Log::Error("no chaos-fight window: it cannot open");
        return;
    }
    // Cells and lines are prepared while the window is still hidden, so it is already filled when
    // SetBack shows it.
    w->InitHero();
    w->InitInfo();
    if (DownloadManager* loader = DownloadManager::instance()) {
        eng::Ref<MeetChaosFight> self(w);
        // The picture may arrive after the window is gone; the Ref then yields null and the reply
        // is dropped.
        loader->AddDown(BACK, [self](const std::any& obj) {
            if (MeetChaosFight* p = self.Get()) p->SetBack(obj);
        });
    }
}

// The pointer form of any_cast gives null for a wrong type instead of throwing. The window is
// shown in either case: with no usable texture it keeps the picture it had.
void MeetChaosFight::SetBack(const std::any& obj) {
    if (const auto* texture = std::any_cast<std::shared_ptr<eng::Texture2D>>(&obj); texture && *texture && back)
        back->SetMainTexture(*texture);
    RootShow(true);
}

// Start calls this too, so it has to work on a window that was never opened and has requested no
// background.
void MeetChaosFight::ButtonClose() {
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
}

void MeetChaosFight::InitHero() {
    eng::GameObject* tmpl = heroPrefab ? heroPrefab->gameObject() : nullptr;
    auto column = [tmpl](const eng::Ref<eng::GameObject>& grid, std::vector<eng::Ref<MeetChaosHero>>& list) {
        // Dead references go first, so that the list's size counts only living cells and the loop
        // below makes just the shortfall.
        std::erase_if(list, [](const eng::Ref<MeetChaosHero>& c) { return !c; });
        // An empty list gets twelve cells named "0" to "11"; a second opening finds twelve and
        // makes none. Without a template or a grid nothing is cloned.
        for (int32_t i = static_cast<int32_t>(list.size()); i < ColumnCells && tmpl && grid; ++i) {
            eng::Ref<eng::GameObject> cell = DevozazToolsUi::cloneGameObject(tmpl, grid.Get(), true);
            auto* hero = cell ? cell->GetComponent<MeetChaosHero>() : nullptr;
            if (!hero) break;
            cell->SetName(std::to_string(i));
            list.emplace_back(hero);
        }
        // The original is switched off in Build, so the cells are switched on here, before the
        // grid is laid out.
        for (size_t i = 0; i < list.size(); ++i) list[i]->gameObject()->SetActive(static_cast<int32_t>(i) < ColumnCells);
        Relayout(grid);
    };
    column(leftGrid, leftPrefabList);
    column(rightGrid, rightPrefabList);
    // Both columns share this scroll view, so it is reset once, after the second one is laid out.
    if (heroScroll) heroScroll->ResetPosition();
}

void MeetChaosFight::InitInfo() {
    eng::GameObject* tmpl = infoPrefab.Get();
    std::erase_if(infoPrefabList, [](const eng::Ref<eng::ui::Label>& l) { return !l; });
    for (int32_t i = static_cast<int32_t>(infoPrefabList.size()); i < InfoLines && tmpl && infoGrid; ++i) {
        eng::Ref<eng::GameObject> line = DevozazToolsUi::cloneGameObject(tmpl, infoGrid.Get(), true);
        auto* label = line ? line->GetComponent<eng::ui::Label>() : nullptr;
        if (!label) break;
        infoPrefabList.emplace_back(label);
    }
    for (size_t i = 0; i < infoPrefabList.size(); ++i) {
        eng::GameObject* line = infoPrefabList[i]->gameObject();
        const bool used = static_cast<int32_t>(i) < InfoLines;
        line->SetActive(used);
        // InfoNumbers has exactly InfoLines entries, so a line past that must not reach the lookup
        // below.
        if (!used) continue;
        // The name is the line's index, while the text comes from InfoNumbers, which skips 5: line
        // "5" shows 6 and line "11" shows 12.
        line->SetName(std::to_string(i));
        infoPrefabList[i]->SetText(std::to_string(InfoNumbers[i]));
    }
    Relayout(infoGrid);
    eng::Ref<MeetChaosFight> self(this);
    // The scroll is moved 0.1 seconds later, not in the same call that lays out the lines.
    Invoke("InfoScrollDelay", [self] {
        if (MeetChaosFight* w = self.Get()) w->InfoScrollDelay();
    }, 0.1f);
}

void MeetChaosFight::InfoScrollDelay() {
    // A vertical amount of 1 is the far end, so the log opens at its last lines.
    if (infoScroll) infoScroll->SetDragAmount(0, 1);
}

void MeetChaosFight::ClickAddBtn() {
    const PlayerData* p = NetData::playerData.get();
    if (!p) return;
    eng::Ref<MeetChaosFight> self(this);
    // The line-up window starts from the stored chaos line-up, and its result comes back through
    // FightChange_CallBack if this window still lives.
    GameUIFightChange::ButtonOpen(BattleType::MeetChaos, p->unitMeetChaos,
                                  [self](std::vector<int32_t>& list, const eng::Objs&) {
                                      if (MeetChaosFight* w = self.Get()) w->FightChange_CallBack(list);
                                  },
                                  {});
}

// The line-up is kept for the chaos fight; it is not sent while the server's kind for it is not
// known, as the kind the arena defence uses would overwrite that line-up.
void MeetChaosFight::FightChange_CallBack(const std::vector<int32_t>& newList) {
    // The player data is fetched again, as it may have changed or gone while the line-up window
    // was open.
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    // Copying stops at the shorter of the two: a list of 3 over 5 slots changes slots 0 to 2 and
    // leaves 3 and 4 as they were.
    for (size_t i = 0; i < newList.size() && i < p->unitMeetChaos.size(); ++i) p->unitMeetChaos[i] = newList[i];
    eng::Log::Info("chaos-fight line-up kept, not sent: the server takes no kind for it");
    GameUIFightChange::ButtonClose();
}

// Each run waits one second, takes one step and starts the next run. With time at 2 the label
// shows 1, then 0, then the end text after the third second. Set time, not below zero, before
// starting it, and start it once: two chains would share the counter and count twice as fast.
eng::Routine MeetChaosFight::TimeDown() {
    co_await eng::WaitSeconds(1);
    if (time != 0) {
        --time;
        if (timeLabel) timeLabel->SetText("下一轮:" + std::to_string(time));
        StartRoutine(TimeDown());
    } else if (timeLabel) {
        timeLabel->SetText("结束");
    }
}

void MeetChaosFight::ClickInfo(eng::GameObject* line) {
    if (line) (void)eng::ParseInt(line->name());
}

// Only the hero cells are destroyed; the log lines stay. Clearing the lists makes the next
// InitHero build both columns anew.
void MeetChaosFight::ClearData() {
    for (auto* list : {&leftPrefabList, &rightPrefabList}) {
        for (const eng::Ref<MeetChaosHero>& cell : *list)
            if (cell) eng::Object::DestroyImmediate(cell->gameObject());
        list->clear();
    }
}

// ---- the template

void MeetChaosFight::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    // The window's panel is at depth 40; the hero area at 41 and the log at 42 draw over it in
    // that order.
    r.Panel(40).Widget(1280, 720).Touchable();
    auto* w = r.Add<MeetChaosFight>();
    w->back = eng::Ref<eng::ui::Texture>(r.Child("Back").Texture(1280, 720).Get<eng::ui::Texture>());
    auto label = [](Node n) { return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>()); };
    w->leftNameLabel = label(r.Child("LeftName").Pos(-460, 280).Label("", 24).Size(300, 36).Outline());
    w->rightNameLabel = label(r.Child("RightName").Pos(460, 280).Label("", 24).Size(300, 36).Outline());
    w->timeLabel = label(r.Child("Time").Pos(0, 280).Label("", 24).Size(300, 36).Outline());
    // Twelve cells at three a line make four rows of 100, which fit the clip height of 420.
    Node heroes = r.Child("HeroScroll").Pos(0, 20).Panel(41).Clip({0, 0}, {1280, 420});
    auto* hs = heroes.Add<eng::ui::ScrollView>();
    hs->movement = eng::ui::Movement::Vertical;
    w->heroScroll = eng::Ref<eng::ui::ScrollView>(hs);
    w->leftGrid = heroes.Child("LeftGrid").Pos(-560, 150).Grid(100, 100, 3).ref();
    w->rightGrid = heroes.Child("RightGrid").Pos(360, 150).Grid(100, 100, 3).ref();
    // This is a live, hidden object that InitHero clones. If HeroTemplate is not registered,
    // heroPrefab stays empty and the columns get no cells.
    eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(HeroTemplate, r.ref());
    if (cell) {
        // Copies are made by the template's name.
        cell->SetName(HeroTemplate);
        cell->SetActive(false);
        w->heroPrefab = eng::Ref<MeetChaosHero>(cell->GetComponent<MeetChaosHero>());
    }
    // Twelve lines of 30 take 360, just inside the clip height of 372.
    Node info = r.Child("InfoScroll").Pos(0, 20).Panel(42).Clip({0, 0}, {360, 372});
    auto* is = info.Add<eng::ui::ScrollView>();
    is->movement = eng::ui::Movement::Vertical;
    w->infoScroll = eng::Ref<eng::ui::ScrollView>(is);
    Node bar = r.Child("InfoBar").Pos(190, 20).Sprite("bar_back").Size(8, 372);
    auto* sb = bar.Add<eng::ui::ScrollBar>();
    is->verticalScrollBar = eng::Ref<eng::ui::ScrollBar>(sb);
    w->infoGrid = info.Child("Grid").Pos(0, 165).Grid(360, 30, 1).ref();
    w->infoPrefab = eng::Templates::Instantiate(InfoTemplate, r.ref());
    if (w->infoPrefab) {
        w->infoPrefab->SetName(InfoTemplate);
        w->infoPrefab->SetActive(false);
    }
    eng::Ref<MeetChaosFight> self(w);
    auto press = [self](void (MeetChaosFight::*m)()) {
        return eng::ui::Callback([self, m] {
            if (MeetChaosFight* x = self.Get()) (x->*m)();
        });
    };
    // The chain ends on the caption child, so b is returned by name; otherwise addBtn would hold
    // the caption and not the button.
    auto button = [](Node parent, const char* name, float x, float y, const char* text, eng::ui::Callback cb) {
        Node b = parent.Child(name);
        b.Pos(x, y).Sprite("btn").Size(140, 52).Button(std::move(cb)).Child("Label").Label(text, 20).Size(130, 36).Outline();
        return b;
    };
    w->addBtn = button(r, "AddBtn", 480, -290, "Line-up", press(&MeetChaosFight::ClickAddBtn)).ref();
    button(r, "AllInfo", -480, -290, "All", press(&MeetChaosFight::ClickAllInfo));
    button(r, "MyInfo", -320, -290, "Mine", press(&MeetChaosFight::ClickMyInfo));
    button(r, "Close", 560, 300, "X", press(&MeetChaosFight::ButtonClose));
    root.SetActive(true);
}

// Build instantiates the hero and log templates, so they must be registered before the panel is
// first instantiated. The Has checks allow repeated calls.
void MeetChaosFight::RegisterTemplate() {
    if (!eng::Templates::Has(HeroTemplate))
        eng::Templates::Register(HeroTemplate, [](eng::GameObject& o) {
            eng::ui::Node r(&o);
            r.Widget(96, 96);
            auto* hero = r.Add<MeetChaosHero>();
            hero->head = eng::Ref<One_Head>(r.Child("Head").Widget(90, 90).Add<One_Head>());
        });
    if (!eng::Templates::Has(InfoTemplate))
        eng::Templates::Register(InfoTemplate, [](eng::GameObject& o) { eng::ui::Node(&o).Label("", 20).Size(340, 28).Outline(); });
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &MeetChaosFight::Build);
}

} // namespace Devozaz
