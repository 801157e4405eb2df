/*
 * Edits the object tree under the component in place, with one pass for each switch that is set.
 * Start removes the component when the developer tools are off, so Update checks that it is still
 * alive before it runs the passes. Each pass recurses depth first over a snapshot of an object's
 * children, which keeps the loop valid while the tree changes. The label and atlas passes clear
 * their switch so that they run once; the other two end by destroying the component.
 */
#include "src/devtools/Check.h"

#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/res/Packaged.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "src/devtools/DeveloperSwitch.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {

namespace {

// Children are collected first: a pass may add children (the effect pass does).
std::vector<eng::GameObject*> ChildrenOf(const eng::GameObject& object) {
    std::vector<eng::GameObject*> out;
    out.reserve(static_cast<size_t>(object.ChildCount()));
    for (int i = 0; i < object.ChildCount(); ++i)
        out.push_back(object.GetChild(i));
    return out;
}

} // namespace

void Check::Start() {
    if (!DeveloperToolsOn("Check"))
        RemoveSelf();
}

void Check::Update() {
    if (!IsAlive())
        return;
    RunPasses();
}

void Check::RunPasses() {
    // This pass returns at once because RemoveSelf destroys the component, and the code below
    // would read its members. Other switches set in the same frame are therefore not acted on.
    if (changeRenderQueue) {
        num = 0;
        eng::Log::Info("开始");
        CheckDepth(*gameObject());
        eng::Log::Info("结束" + std::to_string(num));
        changeRenderQueue = false;
        RemoveSelf();
        return;
    }
    if (changeLabel) {
        eng::Log::Info("开始");
        ChangeLabel(*gameObject());
        eng::Log::Info("结束");
        changeLabel = false;
    }
    if (changeAtals) {
        eng::Log::Info("开始");
        oldAtlas = eng::res::Packaged::LoadAtlas(kOldAtlasName);
        newAtlas = eng::res::Packaged::LoadAtlas(kNewAtlasName);
        CheckAtlas(*gameObject(), oldAtlas, newAtlas);
        eng::Log::Info("结束");
        changeAtals = false;
    }
    if (changeItemEffect) {
        ChangeEffect(*gameObject());
        RemoveSelf();
    }
}

void Check::RemoveSelf() { eng::Object::DestroyImmediate(this); }

void Check::CheckDepth(eng::GameObject& t) {
    if (auto* panel = t.GetComponent<eng::ui::Panel>()) {
        // The count runs across the whole recursion, so RunPasses zeroes it first and logs it
        // afterwards. A panel at depth 3 gets queue 300.
        ++num;
        // The engine's panels always start at their own queue: setting it is the start-at mode.
        panel->SetStartingRenderQueue(panel->depth() * 100);
        eng::Log::Info("找到Depth = " + std::to_string(panel->depth()));
        ErrorPath(t);
    }
    for (eng::GameObject* child : ChildrenOf(t))
        CheckDepth(*child);
}

void Check::ChangeLabel(eng::GameObject& tf) {
    if (auto* label = tf.GetComponent<eng::ui::Label>()) {
        label->SetEffectStyle(eng::ui::LabelEffect::Outline8);
        label->SetEffectColor(eng::Color{0, 0, 0, 0.6f});
        label->SetEffectDistance(eng::Vec2{2, 2});
    }
    for (eng::GameObject* child : ChildrenOf(tf))
        ChangeLabel(*child);
}

void Check::CheckAtlas(eng::GameObject& t, const std::shared_ptr<eng::ui::Atlas>& from,
                       const std::shared_ptr<eng::ui::Atlas>& to) {
    if (auto* sprite = t.GetComponent<eng::ui::Sprite>()) {
        if (!sprite->atlas()) {
            ErrorPath(t);
        } else {
            // The old atlas is needed only once a sprite with an atlas turns up, so a tree without
            // such a sprite passes even when it failed to load.
            if (!from)
                throw eng::NullReferenceError(std::string(kOldAtlasName) + " is not among the built-in resources");
            // Compared by name: a template may hold another copy of the same atlas.
            if (sprite->atlas()->name() == from->name())
                sprite->SetAtlas(to);
        }
    }
    for (eng::GameObject* child : ChildrenOf(t))
        CheckAtlas(*child, from, to);
}

void Check::ChangeEffect(eng::GameObject& tf) {
    for (eng::GameObject* child : ChildrenOf(tf)) {
        // Cells are looked for on children, so one on the starting object itself is not handled. A
        // cell that receives a copy is not searched further, while one that already has an effect
        // is still descended into.
        auto* cell = child->GetComponent<One_Item>();
        if (cell && !cell->effect) {
            if (effect.empty())
                throw eng::NullReferenceError("Check: no effect template set");
            eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(effect, child->Self());
            if (!copy)
                throw eng::EngineError("Check: the effect template \"" + effect + "\" cannot be made");
            copy->SetName("effect");
            copy->transform().SetLocalScale(eng::Vec3{1, 1, 1});
            copy->transform().SetLocalPosition(eng::Vec3{0, 0, 0});
            cell->effect = copy;
            continue;
        }
        ChangeEffect(*child);
    }
}

void Check::ErrorPath(const eng::GameObject& target) {
    std::string path;
    // Prepending while climbing puts the root first: an object Item under Root is logged as
    // "Root/Item/".
    for (const eng::GameObject* at = &target; at; at = at->parent())
        path.insert(0, at->name() + "/");
    eng::Log::Error(path);
}

} // namespace Devozaz
