#pragma once
// Check: a tool component a developer puts on the root of a window template to bulk-edit it.
// Each pass is started by its switch and runs once, on the next frame:
//   changeRenderQueue  every panel starts its render queue at depth x 100 (then Check removes itself)
//   changeLabel        every label gets the same bold eight-way black outline
//   changeAtals        sprites of "Atlas/ItemAtlas" move to "Atlas/NewMainAtlas"; atlas-less ones are logged
//   changeItemEffect   item cells without an effect get a copy of the effect template (then Check removes itself)
// Only in a test build; elsewhere the component removes itself without touching the template.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/res/Atlas.h"

namespace Devozaz {

class Check : public eng::Component {
public:
    static constexpr std::string_view kOldAtlasName = "Atlas/ItemAtlas";
    static constexpr std::string_view kNewAtlasName = "Atlas/NewMainAtlas";

    bool changeRenderQueue = false;
    bool changeLabel = false;
    bool changeAtals = false;
    bool changeItemEffect = false;
    std::string effect; // name of the effect object's template
    int32_t num = 0;
    std::shared_ptr<eng::ui::Atlas> oldAtlas;
    std::shared_ptr<eng::ui::Atlas> newAtlas;

    void Start() override;
    void Update() override;

    void CheckDepth(eng::GameObject& t);
    void ChangeLabel(eng::GameObject& tf);
    void CheckAtlas(eng::GameObject& t, const std::shared_ptr<eng::ui::Atlas>& oldAtlas,
                    const std::shared_ptr<eng::ui::Atlas>& newAtlas);
    void ChangeEffect(eng::GameObject& tf);
    static void ErrorPath(const eng::GameObject& target);

private:
    void RunPasses();
    void RemoveSelf();
};

} // namespace Devozaz
