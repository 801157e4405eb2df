#pragma once
// Small components on the list objects of window templates, working with the toolkit's scroll
// views, scroll bars, grids and sprites:
//   ScrollAutoHide     keeps only the items near the visible part of a long list active
//   GridBGAutoResize   sizes a background sprite to the grid it belongs to
//   ScrollTools        lays items out in pages of two rows
//   ScrollViewControl  fills a grid from a list of data objects through a callback
// Fields are set by the template; the parts that run "when created" read them in Awake, so the
// template sets them on an inactive object before it first becomes active.
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

namespace Devozaz {

class ScrollAutoHide : public eng::Component {
public:
    // Fill direction of the bar: left to right 0, right to left 1, bottom to top 2, top to bottom 3.
    int32_t way = 3;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::ui::ScrollBar> bar;
    int32_t lookOther = 10;
    std::vector<eng::Ref<eng::GameObject>> list;
    int32_t max = 0;

    void Init(std::vector<eng::Ref<eng::GameObject>> items, int32_t count);
    void OnChange(float value);

protected:
    void Awake() override;

private:
    void OnBarChange();
    bool hasList_ = false;
};

class GridBGAutoResize : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> sprite;
    eng::Ref<eng::ui::Grid> grid;
    int32_t xOffset = 10;
    int32_t yOffset = 10;

    void OnReposition();

protected:
    void Start() override;
};

class ScrollTools : public eng::Component {
public:
    eng::Ref<eng::GameObject> panelItem;
    eng::Ref<eng::ui::ScrollView> panelScrollView;
    eng::Ref<eng::GameObject> panelGrid;
    int32_t gap = 8;
    int32_t width = 213;
    int32_t height = 249;

    void Run();

protected:
    void Awake() override;
};

class ScrollViewControl : public eng::Component {
public:
    using CallBack = std::function<void(eng::GameObject* entry, const std::any& data)>;

    eng::Ref<eng::GameObject> item;
    CallBack callBack;
    eng::Ref<eng::ui::Grid> grid;
    bool isBuffer = false;

    void Fill(const std::vector<std::any>& list);
    void ResetPosition();
    int32_t Count() const;

protected:
    void Start() override;
};

} // namespace Devozaz
