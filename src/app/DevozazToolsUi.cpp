/*
 * Works on the scene tree: walks and changes whole subtrees, makes and reuses copies of templates,
 * turns grids into wrapping lists, and starts scroll and entrance movements. Nodes come in as raw
 * pointers, and a null one ends a call early, mostly with an empty result. Copies are instantiated
 * by the source object's name, and FillGrid builds its missing cells through cloneGameObject.
 * Models leave a mount through ReleaseModels, which gives back the loader's reference before
 * destroying each one.
 */
#include "src/app/DevozazToolsUi.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/res/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/res/Atlas.h"
#include "engine/res/Packaged.h"
#include "engine/ui/Font.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelClip.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "src/app/GridItem.h"
#include "src/app/UIMutiWrapContent.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
// Applies L to F and, by recursion, to everything below it. A null F is logged and otherwise
// ignored.
void DevozazToolsUi::SetLayer(eng::GameObject* F, int32_t L) {
    if (!F) {
        eng::Log::Info("Layer None " + std::to_string(L));
        return;
    }
    F->SetLayer(L);
    for (int i = 0; i < F->ChildCount(); ++i) SetLayer(F->GetChild(i), L);
}

void DevozazToolsUi::SetRenderQ(eng::GameObject* go, int32_t queue) {
    if (!go) return;
    // A node without a renderer or material is passed over, but its children are still visited.
    if (auto* r = go->GetComponent<eng::Renderer>(); r && r->hasMaterial()) r->material()->renderQueue = queue;
    for (int i = 0; i < go->ChildCount(); ++i) SetRenderQ(go->GetChild(i), queue);
}

// Adjusts particular models by exact name; other names are left unchanged.
void DevozazToolsUi::ModCheck(std::string_view name, eng::GameObject* tf) {
    if (!tf) return;
    eng::Transform& t = tf->transform();
    if (name == "role_1211") {
        t.SetLocalPosition({0, -80, 0});
    } else if (name == "role_1191" || name == "role_1192" || name == "role_1193") {
        t.SetLocalPosition({0, -20, 0});
        t.SetLocalEulerAngles({0, -220, 0});
    } else if (name == "role_1221") {
        // This multiplies the current scale instead of setting it, so a second call on the same
        // model gives 1.2 * 1.2 = 1.44.
        t.SetLocalScale(t.localScale() * 1.2f);
    }
}

void DevozazToolsUi::ClearMod(eng::GameObject* parent, HeroBase* heroBase) {
    ReleaseModels(parent);
    // The record's mod is reset along with the models, so it does not go on referring to a
    // destroyed one.
    if (heroBase) heroBase->mod = {};
}

void DevozazToolsUi::ClearMod(eng::GameObject* parent, PetData* petData) {
    ReleaseModels(parent);
    if (petData) petData->mod = {};
}

void DevozazToolsUi::ReleaseModels(eng::GameObject* mount) {
    if (!mount) return;
    DownloadManager* loader = DownloadManager::existing();
    // Takes child 0 until none is left. This relies on DestroyImmediate detaching the model at
    // once; with a deferred destroy the count would not fall and the loop would not end.
    while (mount->ChildCount() > 0) {
        eng::GameObject* model = mount->GetChild(0);
        // The reference is released under the model's name, which has to be read before the model
        // is destroyed. Without a loader the models are still destroyed.
        if (loader) loader->RemoveRef(model->name());
        eng::Object::DestroyImmediate(model);
    }
}

DevozazToolsUi::Node DevozazToolsUi::cloneGameObject(eng::GameObject* item, eng::GameObject* parent, bool isShow) {
    if (!item) return {};
    // The copy comes from the template with item's name, so changes made to item itself are not
    // carried over. The result is empty if no copy can be made.
    Node copy = eng::Templates::Instantiate(item->name(), parent ? parent->Self() : Node());
    if (!copy) return {};
    copy->transform().SetLocalScale(eng::Vec3::One());
    copy->transform().SetLocalPosition({});
    copy->SetActive(isShow);
    return copy;
}

// Uses list as a pool: an index inside it returns the stored node untouched, a larger one appends
// a single new copy. The copy lands at index i only when i equals list.size(), so ask for indexes
// upward from 0 without gaps.
DevozazToolsUi::Node DevozazToolsUi::GetGameObjectFromList(int32_t i, eng::GameObject* one, eng::GameObject* father,
                                                          std::vector<Node>& list) {
    if (i < 0) return {};
    if (static_cast<size_t>(i) < list.size()) return list[static_cast<size_t>(i)];
    if (!one) return {};
    Node copy = eng::Templates::Instantiate(one->name(), father ? father->Self() : Node());
    if (!copy) return {};
    copy->SetName(std::to_string(i));
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalRotation(eng::Quat::Identity());
    copy->transform().SetLocalScale(eng::Vec3::One());
    // The copy takes over whether one itself is active, unlike cloneGameObject, where the caller
    // decides.
    copy->SetActive(one->activeSelf());
    list.push_back(copy);
    return copy;
}

// Depth-first search below F; F itself is not compared. The whole subtree of one child is searched
// before the next child, so a deep match under the first child wins over a direct second child of
// that name.
eng::GameObject* DevozazToolsUi::GetChild(eng::GameObject* F, std::string_view n) {
    if (!F) return nullptr;
    for (int i = 0; i < F->ChildCount(); ++i) {
        eng::GameObject* c = F->GetChild(i);
        if (c->name() == n) return c;
        if (eng::GameObject* deep = GetChild(c, n)) return deep;
    }
    return nullptr;
}

void DevozazToolsUi::setChildShow(eng::GameObject* parent, int32_t num) {
    if (!parent) return;
    // Shows the first num children and hides the others; 0 or less hides them all.
    for (int k = 0; k < parent->ChildCount(); ++k) parent->GetChild(k)->SetActive(k < num);
}

void DevozazToolsUi::FillGrid(eng::GameObject* grid, const std::vector<std::any>* list, eng::GameObject* obj,
                              int32_t num) {
    if (!grid) return;
    // A num of 0 means the size of list, so it hides everything only when list is null or empty. A
    // negative num skips the filling loop and hides all cells.
    if (num == 0) num = list ? static_cast<int32_t>(list->size()) : 0;
    grid->SetActive(true);
    for (int32_t k = 0; k < num; ++k) {
        eng::GameObject* cell = nullptr;
        if (grid->ChildCount() <= k) {
            cell = cloneGameObject(obj, grid, true).Get();
            // A copy that cannot be made leaves the cells from here on missing.
            if (!cell || grid->ChildCount() <= k) break;
        } else {
            cell = grid->GetChild(k);
            cell->SetActive(true);
        }
        // When num is larger than the list, the extra cells are shown but not filled, so reused
        // ones keep their earlier content.
        if (auto* item = cell->GetComponent<GridItem>(); item && list && static_cast<size_t>(k) < list->size())
            item->Fill((*list)[static_cast<size_t>(k)]);
    }
    // Surplus cells are hidden, not destroyed, so a later, longer fill can use them again.
    // Reposition comes last, once the active states are settled.
    for (int k = std::max(num, 0); k < grid->ChildCount(); ++k) grid->GetChild(k)->SetActive(false);
    if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

eng::ui::WrapContent* DevozazToolsUi::UpGradeGridToWrapContent(eng::ui::Grid* grid, WrapCallback onWrapUpdated) {
    if (!grid) return nullptr;
    eng::GameObject* go = grid->gameObject();
    auto* wrap = go->GetComponent<eng::ui::WrapContent>();
    if (!wrap) wrap = go->AddComponent<eng::ui::WrapContent>();
    wrap->CacheScrollView();
    wrap->itemSize = static_cast<int>(wrap->horizontal() ? grid->cellWidth : grid->cellHeight);
    // The grid is switched off so that it does not lay out the same children as the wrap
    // component.
    grid->SetEnabled(false);
    wrap->minIndex = 0;
    // The callback is added to those already there, so calling this again on the same grid makes
    // both run.
    wrap->onInitializeItem.push_back(std::move(onWrapUpdated));
    wrap->cullContent = false;
    return wrap;
}

UIMutiWrapContent* DevozazToolsUi::UpGradeGridToMutiWrapContent(eng::ui::Grid* grid, WrapCallback onWrapUpdated) {
    if (!grid) return nullptr;
    eng::GameObject* go = grid->gameObject();
    auto* wrap = go->GetComponent<UIMutiWrapContent>();
    if (!wrap) wrap = go->AddComponent<UIMutiWrapContent>();
    // Direction and line length come from the grid, and both cell dimensions are kept, since this
    // variant places several cells per line.
    wrap->mHorizontal = grid->arrangement == eng::ui::Arrangement::Horizontal;
    wrap->maxPerLine = grid->maxPerLine;
    wrap->width = grid->cellWidth;
    wrap->height = grid->cellHeight;
    grid->SetEnabled(false);
    wrap->minIndex = 0;
    wrap->onInitializeItem.push_back(std::move(onWrapUpdated));
    wrap->cullContent = false;
    return wrap;
}

eng::ui::SpringPanel* DevozazToolsUi::SpringPanelToPos(eng::ui::Panel* panel, eng::GameObject* target) {
    if (!panel || !target) return nullptr;
    auto corners = eng::ui::PanelWorldCorners(*panel);
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre of the panel.
    eng::Vec3 center = (corners[0] + corners[2]) * 0.5f;
    auto* sv = panel->GetComponent<eng::ui::ScrollView>();
    if (!sv || !sv->panel()) return nullptr;
    eng::Transform& T = sv->panel()->transform();
    // Both points are converted to the panel's local space before subtracting. The panel then
    // moves against the offset: a target 120 units right of the centre sends it 120 units left.
    // Axes that cannot scroll are set to 0 below.
    eng::Vec3 offset = T.InverseTransformPoint(target->transform().position()) - T.InverseTransformPoint(center);
    if (!sv->canMoveHorizontally()) offset.x = 0;
    if (!sv->canMoveVertically()) offset.y = 0;
    offset.z = 0;
    return eng::ui::SpringPanel::Begin(T.gameObject(), T.localPosition() - offset, 8.0f);
}

void DevozazToolsUi::PlayAnimator_Scale(eng::GameObject* go) {
    if (!go) return;
    // Starts from nothing and ends at scale one, whatever scale the object had before. OutBack
    // overshoots slightly before settling.
    go->transform().SetLocalScale({0, 0, 0});
    eng::Tween::ScaleTo(go, eng::Vec3::One(), 0.5f).Ease(eng::EaseType::OutBack);
}

void DevozazToolsUi::PlayAnimator_Position_UpDown(eng::GameObject* go) {
    if (!go) return;
    const int h = eng::Screen::height();
    eng::Vec3 p = go->transform().localPosition();
    // Starts one and a half screen heights up, 1080 for a height of 720, and ends at local y 0,
    // not at the earlier y.
    p.y = static_cast<float>(h + h / 2);
    go->transform().SetLocalPosition(p);
    eng::Tween::MoveTo(go, {p.x, 0, p.z}, 0.5f).Local().Ease(eng::EaseType::OutExpo);
}

void DevozazToolsUi::PlayAnimator_Position_LeftRight(eng::GameObject* go) {
    if (!go) return;
    const int w = eng::Screen::width();
    eng::Vec3 p = go->transform().localPosition();
    // Starts at -1920 for a width of 1280 and ends at local x 0; y and z are kept.
    p.x = static_cast<float>(-(w + w / 2));
    go->transform().SetLocalPosition(p);
    eng::Tween::MoveTo(go, {0, p.y, p.z}, 0.5f).Local().Ease(eng::EaseType::OutExpo);
}

void DevozazToolsUi::PlayAnimator_Position_RightLeft(eng::GameObject* go) {
    if (!go) return;
    const int w = eng::Screen::width();
    eng::Vec3 p = go->transform().localPosition();
    // The mirror image of PlayAnimator_Position_LeftRight, starting at the positive x.
    p.x = static_cast<float>(w + w / 2);
    go->transform().SetLocalPosition(p);
    eng::Tween::MoveTo(go, {0, p.y, p.z}, 0.5f).Local().Ease(eng::EaseType::OutExpo);
}

// Direction from the first point to the second in degrees, above -180 and up to 180. acos covers
// only 0 to 180, so the sign comes from dy: from (0,0) to (0,-5) acos gives 90 and the result is
// -90. Coinciding points give 0.
float DevozazToolsUi::GetAngleTwoPoint(float px1, float py1, float px2, float py2) {
    float dx = px2 - px1, dy = py2 - py1;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d <= 0) return 0.0f;
    // The clamp keeps a quotient that rounding pushed just past 1 from turning acos into NaN.
    float angle = std::acos(eng::Mathf::Clamp(dx / d, -1.0f, 1.0f)) * eng::Mathf::Rad2Deg;
    if (dy < 0) angle = -angle;
    if (dy == 0 && dx < 0) angle = 180.0f;
    return angle;
}

std::shared_ptr<eng::ui::Atlas> DevozazToolsUi::GetNewMainAtlas() {
    return eng::res::Packaged::LoadAtlas("Atlas/NewMainAtlas");
}
std::shared_ptr<eng::ui::Atlas> DevozazToolsUi::GetFaceAtlas() { return eng::res::Packaged::LoadAtlas("Atlas/FaceAtlas"); }
std::shared_ptr<eng::ui::Font> DevozazToolsUi::GetSystemFont() {
    std::optional<std::string> name = eng::res::Packaged::FontName("Atlas/Font");
    // Each call makes a new Font object; the result is null when no font name is found.
    return name ? std::make_shared<eng::ui::Font>(*name) : nullptr;
}

} // namespace Devozaz
