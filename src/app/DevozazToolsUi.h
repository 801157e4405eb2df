#pragma once
// DevozazToolsUi: the scene-graph side of the helper belt. Operations on the object tree that
// many windows repeat: layers and render order of models shown between widgets, model fixes and
// clean-up, copying cells from a template object, filling and upgrading grids to recycling lists,
// centring a list on a cell, the standard entrance animations, and the packaged atlases and font.
// Every operation works on what the caller passes and keeps nothing.
//
// A template object is copied by making the registered template of its name (eng::Templates),
// the way the object pool copies models.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/WrapContent.h"
#include "src/data/Fwd.h"

namespace eng::ui {
class Atlas;
class Font;
class Grid;
class Panel;
class SpringPanel;
} // namespace eng::ui

namespace Devozaz {

class UIMutiWrapContent;

class DevozazToolsUi {
public:
    DevozazToolsUi() = delete;

    using Node = eng::Ref<eng::GameObject>;
    using WrapCallback = eng::ui::WrapContent::OnInitializeItem;

    // F and all its descendants get layer L; an absent F is logged ("Layer None " L).
    static void SetLayer(eng::GameObject* F, int32_t L);
    // The render queue of the own material of go's renderer and of every descendant's.
    static void SetRenderQ(eng::GameObject* go, int32_t queue);
    // The position, rotation or scale fix some models need, by template name.
    static void ModCheck(std::string_view templateName, eng::GameObject* tf);
    // Releases and destroys the models under parent; the hero's (pet's) model reference is cleared.
    static void ClearMod(eng::GameObject* parent, HeroBase* heroBase);
    static void ClearMod(eng::GameObject* parent, PetData* petData);
    // Destroys every model under mount at once, each releasing one reference of the cached model
    // of its name, so a new model can take the mount in the same frame.
    static void ReleaseModels(eng::GameObject* mount);

    // A copy of item under parent at zero position and unit scale, shown or hidden.
    static Node cloneGameObject(eng::GameObject* item, eng::GameObject* parent, bool isShow);
    // Cell i of list, made from one under father (named i) when the list is shorter.
    static Node GetGameObjectFromList(int32_t i, eng::GameObject* one, eng::GameObject* father,
                                      std::vector<Node>& list);
    // The first descendant named n, depth first; nullptr when none.
    static eng::GameObject* GetChild(eng::GameObject* F, std::string_view n);
    // Child k is active exactly when k < num.
    static void setChildShow(eng::GameObject* parent, int32_t num);
    // Shows num cells under grid (num 0: one per list element), copying obj where cells are
    // missing, fills each cell's GridItem from the list, hides the rest and re-lays the grid.
    static void FillGrid(eng::GameObject* grid, const std::vector<std::any>* list, eng::GameObject* obj,
                         int32_t num);
    // Turns a grid into the toolkit's recycling list (or the multi-column one) on its object.
    static eng::ui::WrapContent* UpGradeGridToWrapContent(eng::ui::Grid* grid, WrapCallback onWrapUpdated);
    static UIMutiWrapContent* UpGradeGridToMutiWrapContent(eng::ui::Grid* grid, WrapCallback onWrapUpdated);
    // Springs the scroll view of panel so that target sits in the middle of the view.
    static eng::ui::SpringPanel* SpringPanelToPos(eng::ui::Panel* panel, eng::GameObject* target);

    // Entrance animations: pop in, drop from above, slide in from the left or the right.
    static void PlayAnimator_Scale(eng::GameObject* go);
    static void PlayAnimator_Position_UpDown(eng::GameObject* go);
    static void PlayAnimator_Position_LeftRight(eng::GameObject* go);
    static void PlayAnimator_Position_RightLeft(eng::GameObject* go);

    // Direction from point 1 to point 2 in degrees, in (-180, 180]; 0 for two equal points.
    static float GetAngleTwoPoint(float px1, float py1, float px2, float py2);

    // The packaged main and face atlases and the system font; none when the package lacks them.
    static std::shared_ptr<eng::ui::Atlas> GetNewMainAtlas();
    static std::shared_ptr<eng::ui::Atlas> GetFaceAtlas();
    static std::shared_ptr<eng::ui::Font> GetSystemFont();
};

} // namespace Devozaz
