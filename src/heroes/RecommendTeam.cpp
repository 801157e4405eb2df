/*
 * Fills the line-up window from the recommendTeam table and builds its objects. A tab handler
 * stores its country number in dex and calls Init, which collects the matching row ids in nowDic;
 * RefreshList then makes a cell per id and SetData writes the texts and five heads into it.
 * ButtonOpen reaches the same Init through a short routine. SetData finds its targets by child
 * name, so the names given in BuildRow and the paths used there have to change together.
 */
#include "src/heroes/RecommendTeam.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/One_Head.h"

namespace Devozaz {

// Build leaves the window active, so it hides itself here and waits for ButtonOpen.
void RecommendTeam::Start() {
    hasUIBlack(true);
    RootShow(false);
}

void RecommendTeam::ButtonOpen() {
    RecommendTeam* w = instance();
    if (!w) {
        eng::Log::Warning("no recommended line-ups to open");
        return;
    }
    w->RootShow(true);
    w->nowDic.emplace();
    // The routine gets a Ref instead of a bare pointer: the window may be destroyed during the
    // wait, and Get then yields null and nothing is drawn.
    w->StartRoutine(WaitMo(eng::Ref<RecommendTeam>(w)));
    DevozazToolsUi::PlayAnimator_Position_UpDown(w->gameObject());
}

eng::Routine RecommendTeam::WaitMo(eng::Ref<RecommendTeam> self) {
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    if (RecommendTeam* w = self.Get()) {
        w->dex = 0;
        w->Init();
    }
}

void RecommendTeam::ButtonToggle0() { dex = 0, Init(); }
void RecommendTeam::ButtonToggle1() { dex = 1, Init(); }
void RecommendTeam::ButtonToggle2() { dex = 2, Init(); }
void RecommendTeam::ButtonToggle3() { dex = 3, Init(); }

void RecommendTeam::Init() {
    if (!nowDic) nowDic.emplace();
    nowDic->clear();
    // A row whose country is missing or not a number reads as -1 and so matches none of the tabs 0
    // to 3. Without the table nowDic stays empty and the list is drawn with no rows.
    if (const Table* rows = XmlManager::GetTable(XmlType::recommendTeam))
        for (const auto& [id, row] : *rows)
            if (TableRead::TryInt(row.Get("country").value_or("")).value_or(-1) == dex) nowDic->push_back(id);
    RefreshList();
}

void RecommendTeam::RefreshList() {
    list.clear();
    eng::GameObject* g = grid.Get();
    if (!g || !nowDic) return;
    ShowCells(g, RowTemplate, static_cast<int32_t>(nowDic->size()));
    for (size_t i = 0; i < nowDic->size() && static_cast<int32_t>(i) < g->ChildCount(); ++i) {
        eng::GameObject* row = g->GetChild(static_cast<int32_t>(i));
        list.push_back(row->Self());
        SetData(row, (*nowDic)[i]);
    }
    // The layout runs once the rows are filled, and the scroll returns to its start after that,
    // since the new tab may be shorter than the old.
    if (auto* layout = g->GetComponent<eng::ui::Grid>()) layout->Reposition();
    if (scroll) scroll->ResetPosition();
}

void RecommendTeam::SetData(eng::GameObject* obj, int32_t id) {
    const std::optional<Row> data = XmlManager::GetRow(XmlType::recommendTeam, id, false);
    auto text = [&](const char* child, const char* column) {
        eng::GameObject* o = obj->FindChild(child);
        if (auto* label = o ? o->GetComponent<eng::ui::Label>() : nullptr) label->SetText(TableRead::TextOr(data, column));
    };
    text("tittle", "tittle");
    text("content", "content");
    const std::string heroes = TableRead::TextOr(data, "hero");
    const std::vector<std::string_view> ids = heroes.empty() ? std::vector<std::string_view>{} : TableRead::Split(heroes, ',');
    // Heads without an id are set too, so a reused row keeps no hero of the line-up it showed
    // before. With hero "101,205" heads 0 and 1 get these ids and heads 2 to 4 get 0.
    for (size_t i = 0; i < 5; ++i) {
        eng::GameObject* cell = obj->FindChild("Grid/" + std::to_string(i) + "/Head");
        auto* head = cell ? cell->GetComponent<One_Head>() : nullptr;
        if (head) head->InitHero(i < ids.size() ? TableRead::TryInt(ids[i]).value_or(0) : 0, 1, 0);
    }
}

void RecommendTeam::ButtonClose() {
    nowDic.reset();
    RootShow(false);
}

void RecommendTeam::ClearData() {
    list.clear();
    eng::GameObject* g = grid.Get();
    if (!g) return;
    // Counts down because a destroyed child shifts the ones after it. Child 0 is kept, and an
    // empty grid starts at -1 and skips the loop.
    for (int32_t k = g->ChildCount() - 1; k >= 1; --k) eng::Object::DestroyImmediate(g->GetChild(k));
}

namespace {

using eng::ui::Node;

void BuildRow(eng::GameObject& o) {
    Node row(&o);
    // Built inactive: the kit cells wake on the parts made for them.
    row.Active(false);
    row.Sprite("cell_back").Size(896, 146);
    row.Child("tittle").Pos(-330, 40).Label("", 22).Size(220, 30).Outline();
    row.Child("content").Pos(-330, -20).Label("", 16).Size(220, 70).Outline();
    Node heads = row.Child("Grid").Pos(-140, 0);
    for (int i = 0; i < 5; ++i) KitHead(heads.Child(std::to_string(i)).Pos(120.0f * static_cast<float>(i), 0).Child("Head").Widget(100, 100));
    heroui::PlainLabels(&o);
    row.Active(true);
}

} // namespace

void RecommendTeam::Build(eng::GameObject& root) {
    Node r(&root);
    r.Active(false);
    r.Panel(42).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Alpha(0.7f).Touchable();
    auto* w = r.Add<RecommendTeam>();
    r.Child("Back").Sprite("box_back").Size(1000, 640).Touchable();
    Node tabs = r.Child("Toggle").Pos(-330, 270);
    const char* captions[] = {"Wei", "Shu", "Wu", "Qun"};
    // Position i ties caption, handler and dex together: the third tab, "Wu", calls ButtonToggle2
    // and lists the rows with country 2. Reordering one array alone would mismatch them.
    void (RecommendTeam::*pick[])() = {&RecommendTeam::ButtonToggle0, &RecommendTeam::ButtonToggle1, &RecommendTeam::ButtonToggle2,
                                       &RecommendTeam::ButtonToggle3};
    for (int i = 0; i < 4; ++i) {
        Node t = tabs.Child(std::to_string(i)).Pos(150.0f * static_cast<float>(i), 0).Sprite("tab").Size(140, 50).Toggle(96, i == 0);
        t.Child("Label").Label(captions[i], 20).Size(130, 28).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        toggle->onChange.Add([self = eng::Ref<RecommendTeam>(w), toggle = eng::Ref<eng::ui::Toggle>(toggle), f = pick[i]] {
            // The tab being switched off must not act, or it would load its own country again;
            // only the one now on calls its handler.
            if (RecommendTeam* p = self.Get(); p && toggle && toggle->value()) (p->*f)();
        });
    }
    Node view = r.Child("Scroll").Pos(0, -40).Panel(43).Clip({0, 0}, {920, 500});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    w->grid = view.Child("Grid").Pos(0, 170).Grid(900, 160, 1).ref();
    heroui::Button(r, "ButtonClose", 470, 290, 64, "X", eng::ui::Callback(w, &RecommendTeam::ButtonClose));
    heroui::PlainLabels(&root);
    r.Active(true);
}

void RecommendTeam::RegisterTemplate() {
    if (!eng::Templates::Has(RowTemplate)) eng::Templates::Register(RowTemplate, &BuildRow);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &RecommendTeam::Build);
}

} // namespace Devozaz
