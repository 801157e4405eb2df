#pragma once
// GameUIPause: the battle's pause window. Opening it pauses the battle (every timed step of a cast
// stands still); its button closes it and the battle goes on.
#include "src/app/UIBase.h"

namespace Devozaz {

class GameUIPause : public UIBase<GameUIPause> {
public:
    static constexpr const char* TemplateName = "PausePanel";

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    static void Build(eng::GameObject& root);
};

} // namespace Devozaz
