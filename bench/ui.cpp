// Widget layer costs: laying out a grid of 1,000 cells and dispatching 1,000 clicks through the
// depth-ordered hit test.
#include <benchmark/benchmark.h>

#include "engine/backend/UiDriver.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"

namespace {

using namespace eng;
using namespace eng::ui;

// A list window: a panel with a 25-column grid of 1,000 cells, each a touchable sprite with a label.
GameObject* BuildGrid(int cells) {
    Node root(GameObject::Create("ListPanel").Get());
    root.Panel(10);
    Node grid = root.Child("Grid");
    // Cells sit on a 48 by 20 pitch and the sprites below are 46 by 18, so neighbours don't
    // overlap; 1,000 cells at 25 a row make 40 rows.
    grid.Pos(-600, 340).Grid(48, 20, 25);
    for (int i = 0; i < cells; ++i) {
        Node cell = grid.Child(std::to_string(i));
        cell.Sprite("cell_bg").Size(46, 18).Depth(1).Button();
        cell.Child("Label").Label(std::to_string(i), 12).Depth(2);
    }
    return grid.go();
}

void GridLayout1000(benchmark::State& state) {
    UiDriver driver;
    GameObject* grid = BuildGrid(1000);
    auto* g = grid->GetComponent<Grid>();
    for (auto _ : state) {
        g->Reposition();
        // Reading the last cell's position keeps the layout's result in use; index 999 relies on
        // the 1,000 cells built above.
        benchmark::DoNotOptimize(grid->GetChild(999)->transform().localPosition());
    }
    // Counted per cell, so the reported rate is cells laid out a second, not whole grids.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(GridLayout1000);

void Clicks1000(benchmark::State& state) {
    UiDriver driver;
    GameObject* grid = BuildGrid(1000);
    // Must come before the click points are taken below, since they are read from where the cells
    // stand.
    grid->GetComponent<Grid>()->Reposition();
    int clicks = 0;
    for (int i = 0; i < grid->ChildCount(); ++i)
        grid->GetChild(i)->GetComponent<Button>()->onClick.Add(Callback([&clicks] { ++clicks; }));
    // Worked out once, outside the timed loop, so only the dispatch is measured.
    std::vector<Vec2> points;
    for (int i = 0; i < 1000; ++i) points.push_back(EventSystem::ScreenPointOf(*grid->GetChild(i)));
    for (auto _ : state) {
        for (const Vec2& p : points) EventSystem::Click(p);
    }
    // Checks the total over all passes: 3 iterations must give exactly 3,000 callbacks.
    if (clicks != static_cast<int>(state.iterations()) * 1000) state.SkipWithError("a click missed its cell");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Clicks1000)->Unit(benchmark::kMillisecond);

} // namespace
