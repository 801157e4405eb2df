#pragma once
// GameUIName ("MainNamePanel"): the name plates of the 3D scenes' units. A unit asks for a plate
// by raising the window event ShowName with its anchor, name, kind (0 the avatar, 1 a character,
// 2 another player, 3 the world boss) and icon; plates are pooled, kept over their anchor on
// screen, and freed when the anchor goes.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class GameUIName : public UIBase<GameUIName> {
public:
    static constexpr const char* TemplateName = "MainNamePanel";
    // The template of one plate: a follower with a child "Label" and a child "Icon".
    static constexpr const char* PlateTemplate = "OneName";
    static constexpr float IconScale = 0.8f;

    std::string oneName = PlateTemplate;
    std::vector<eng::Ref<eng::GameObject>> nameList;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    void CallBack_ShowName(const eng::Objs& objs);

    // The label colour of a kind; none for a kind outside 0 to 3.
    static std::optional<eng::Color> KindColour(int32_t kind);

    static void Build(eng::GameObject& root);
    static void BuildPlate(eng::GameObject& root);
    static void RegisterTemplates();

protected:
    void Start() override;
};

} // namespace Devozaz
