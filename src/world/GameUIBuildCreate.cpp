/*
 * Fills and runs a grid of building cells, one tab at a time. Opening the window or choosing a tab
 * leads to Refresh, which collects the ids of the template rows of that tab, makes or reuses up to
 * ItemCount cells and hands each its id through OnItemInitialed. A cell's Init then reads the
 * tables, the owned count and the main building's level, and stores the counts that CreatBtn tests
 * on a press. The two static Build methods assemble the nodes and store the references the other
 * methods use, so they have to run first.
 */
#include "src/world/GameUIBuildCreate.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/world/GameUIHomeland.h"
#include "src/world/HomelandTables.h"

namespace Devozaz {
namespace {

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void Text(const eng::Ref<eng::ui::Label>& l, const std::string& t) {
    if (l) l->SetText(t);
}

} // namespace

// ---- one cell

void One_BuildCreateElem::Init(int32_t key) {
    // GetMaxBuildCount and the create button read buildId, so it is stored before anything else.
    // Cells are reused between tabs, so every label is written again here, including one that ends
    // up empty.
    buildId = key;
    if (buildSprite) buildSprite->SetSpriteName(homeland::ExpImage(key, 0));
    Text(buildNameLabel, homeland::BuildName(key));
    nowCount = UserDataManager::Instance().mBuildDataManager->GetBuildCount(buildId);
    // Sets maxCount, which room depends on, and nextMainBuildLv where a higher level is needed.
    // With 1 owned and 2 allowed the count is green and the button works; with 2 of 2 it is red,
    // the button is disabled and the level text appears.
    GetMaxBuildCount();
    const bool room = nowCount < maxCount;
    Text(buildCountLabel, std::string(room ? "[00FF00]" : "[FF0000]") +
                              DevozazTools::GetLanguage(-41620, {std::to_string(nowCount), std::to_string(maxCount)}) + "[-]");
    Text(mainBuildLabel, room ? std::string() : DevozazTools::GetLanguage(-41647, {std::to_string(nextMainBuildLv)}));
    if (creatBtn) creatBtn->SetIsEnabled(room);
    // Index 0 of the per-level values is the step from nothing to level 1, so the catalogue reads
    // costs and time there.
    Text(costStoneCountLabel, std::to_string(homeland::ExpInt(key, "stone", 0)));
    Text(costWoodCountLabel, std::to_string(homeland::ExpInt(key, "wood", 0)));
    Text(buildDescLabel, DevozazTools::GetLanguage(homeland::BuildInt(key, "desc_i18n")));
    Text(buildNeedTimeLabel, TimeManager::GetTimeString(homeland::ExpInt(key, "time", 0), DevozazTools::GetLanguage(-41626)));
    // A reused cell may still show its description, so it is turned back to the picture side.
    ShowPreviewBtn();
}

void One_BuildCreateElem::GetMaxBuildCount() {
    GameUIHomeland* map = GameUIHomeland::instance();
    // A homeland without a main building counts as one at level 0.
    const int32_t mainLv = map && map->mainBuildPoint ? map->mainBuildPoint->lv : 0;
    // Each entry of the list is the main building level that allows one more copy. The loop stops
    // at the first level not yet reached, so the entries have to be in ascending order. With
    // "1,3,5" and a main building at level 3, the entries 1 and 3 are counted, maxCount becomes 2
    // and nextMainBuildLv 5.
    maxCount = 0;
    // Kept while its pieces are read: they are views into it.
    const std::string control = homeland::BuildText(buildId, "control");
    for (std::string_view e : TableRead::Split(control, ',')) {
        const int32_t lv = TableRead::TryInt(e).value_or(0);
        if (lv > mainLv) {
            nextMainBuildLv = lv;
            return;
        }
        ++maxCount;
    }
}

void One_BuildCreateElem::CreatBtn() {
    // Tests the counts stored by the last Init, and stops with a message before the map is asked
    // to place anything.
    if (nowCount >= maxCount) {
        DevozazTools::ShowHead(-41621, false);
        return;
    }
    if (GameUIHomeland* map = GameUIHomeland::instance()) map->PutBuilding(buildId);
}

void One_BuildCreateElem::ShowInfoBtn() {
    Show(preview, false);
    Show(info, true);
}

void One_BuildCreateElem::ShowPreviewBtn() {
    Show(preview, true);
    Show(info, false);
}

void One_BuildCreateElem::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Widget(260, 380).Sprite("cell_back").Size(260, 380);
    auto* e = r.Add<One_BuildCreateElem>();
    auto label = [](Node parent, const char* name, float x, float y, int size = 20) {
        Node n = parent.Child(name);
        n.Pos(x, y).Label("", size).Outline();
        return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
    };
    // A dark strip under the green and red figures, so they read on the cell.
    r.Child("FigureBack").Pos(0, -110).Sprite("bar_back").Size(240, 70);
    e->buildNameLabel = label(r, "Name", 0, 165, 24);
    Node preview = r.Child("Preview");
    e->preview = preview.ref();
    Node pic = preview.Child("Sprite");
    pic.Pos(0, 60).Sprite("").Size(160, 160);
    e->buildSprite = eng::Ref<eng::ui::Sprite>(pic.Get<eng::ui::Sprite>());
    preview.Child("InfoBtn").Pos(100, 130).Sprite("btn_info").Size(40, 40).Button(eng::ui::Callback(e, &One_BuildCreateElem::ShowInfoBtn));
    Node info = r.Child("Info");
    e->info = info.ref();
    e->buildDescLabel = label(info, "Desc", 0, 60, 18);
    info.Child("PreviewBtn").Pos(100, 130).Sprite("btn_back").Size(40, 40).Button(eng::ui::Callback(e, &One_BuildCreateElem::ShowPreviewBtn));
    info.Active(false);
    e->buildNeedTimeLabel = label(r, "Time", 0, -60);
    e->costWoodCountLabel = label(r, "Wood", -60, -95);
    e->costStoneCountLabel = label(r, "Stone", 60, -95);
    e->buildCountLabel = label(r, "Count", 0, -125);
    e->mainBuildLabel = label(r, "MainBuild", 0, -150, 16);
    Node create = r.Child("CreatBtn");
    create.Pos(0, -175).Sprite("btn").Size(160, 50).Button(eng::ui::Callback(e, &One_BuildCreateElem::CreatBtn));
    create.Child("Label").Label("Build", 22).Outline();
    e->creatBtn = eng::Ref<eng::ui::Button>(create.Get<eng::ui::Button>());
}

// ---- the catalogue

void GameUIBuildCreate::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void GameUIBuildCreate::Start() { RootShow(false); }

void GameUIBuildCreate::Open() {
    if (GameUIBuildCreate* w = instance()) w->ButtonOpen();
    else eng::Log::Warning("no building catalogue to open");
}

void GameUIBuildCreate::Close() {
    if (GameUIBuildCreate* w = instance(); w && w->IsShow()) w->ButtonClose();
}

void GameUIBuildCreate::ButtonOpen() {
    RootShow(true);
    Refresh();
}

void GameUIBuildCreate::ButtonClose() { RootShow(false); }

void GameUIBuildCreate::OnSelectToggle() {
    const eng::ui::Toggle* t = eng::ui::Toggle::current();
    // A toggle that is now off is passed over, so the list is rebuilt for the newly chosen tab
    // only. A hidden window is left alone, since ButtonOpen refreshes it anyway.
    if (t && t->value() && IsShow()) Refresh();
}

void GameUIBuildCreate::Refresh() {
    const eng::ui::Toggle* active = eng::ui::Toggle::GetActiveToggle(TabGroup);
    // The node name of the tab is the key: Build names the tabs 1 to 3, and a row belongs to the
    // tab whose name equals its tab text.
    const std::string tab = active ? active->gameObject()->name() : std::string();
    groupedbuilds.clear();
    if (const Table* table = XmlManager::GetTable(XmlType::BuildingTemplate))
        for (const auto& [id, row] : *table)
            if (homeland::BuildText(id, "tab") == tab) groupedbuilds.push_back(id);
    if (!grid) return;
    // Ids beyond ItemCount get no cell: 11 matching buildings give n = 8, and indices 0 to 7 are
    // filled.
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(groupedbuilds.size()), ItemCount);
    for (int32_t i = 0; i < n; ++i) {
        // A cell is made only when the grid has too few children, and is kept for later refreshes.
        if (grid->ChildCount() <= i) {
            eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(One_BuildCreateElem::TemplateName, grid);
            if (!made) return;
            made->transform().SetLocalScale(eng::Vec3::One());
        }
        grid->GetChild(i)->SetActive(true);
    }
    // Cells left from a longer tab are hidden rather than destroyed, and this happens before
    // Reposition so that the layout works on the final set.
    for (int i = n; i < grid->ChildCount(); ++i) grid->GetChild(i)->SetActive(false);
    if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    for (int32_t i = 0; i < n; ++i) OnItemInitialed(grid->GetChild(i), i, i);
}

void GameUIBuildCreate::OnItemInitialed(eng::GameObject* go, int32_t, int32_t realIndex) {
    if (!go || realIndex < 0 || static_cast<size_t>(realIndex) >= groupedbuilds.size()) return;
    if (auto* cell = go->GetComponent<One_BuildCreateElem>()) cell->Init(groupedbuilds[static_cast<size_t>(realIndex)]);
    go->SetName(std::to_string(realIndex));
}

void GameUIBuildCreate::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Panel(32).Widget(1280, 720);
    auto* w = r.Add<GameUIBuildCreate>();
    r.Child("Back").Sprite("box_back").Size(1180, 600).Touchable();
    Node tabs = r.Child("Tabs");
    tabs.Pos(-450, 250);
    for (int i = 1; i <= 3; ++i) {
        Node t = tabs.Child(std::to_string(i));
        // Only the first tab starts switched on, which gives Refresh an active toggle at the first
        // opening.
        t.Pos(static_cast<float>(150 * (i - 1)), 0).Sprite("tab").Size(140, 50).Toggle(TabGroup, i == 1);
        t.Child("Label").Label("Tab " + std::to_string(i), 20).Outline();
        if (auto* toggle = t.Get<eng::ui::Toggle>()) toggle->onChange.Add(eng::ui::Callback(w, &GameUIBuildCreate::OnSelectToggle));
        w->toggles.push_back(t.ref());
    }
    Node g = r.Child("Grid");
    g.Pos(-420, 20).Grid(280, 400, 4, eng::ui::Arrangement::Horizontal);
    w->grid = g.ref();
    Node close = r.Child("CloseBtn");
    close.Pos(560, 270).Sprite("btn_close").Size(60, 60).Button(eng::ui::Callback(w, &GameUIBuildCreate::ButtonClose));
    w->closeBtn = close.ref();
    root.SetActive(true);
}

} // namespace Devozaz
