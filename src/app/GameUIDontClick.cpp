/*
 * Derives the blocker's visibility, position and draw order anew from the open blocking windows on
 * each AutoSetDepth call, keeping nothing from the call before. It starts closed in Awake.
 */
#include "src/app/GameUIDontClick.h"

#include <algorithm>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "src/app/UIManager.h"

namespace Devozaz {

void GameUIDontClick::Awake() {
    UIBase::Awake();
    if (!panel)
        if (auto* p = GetComponent<eng::ui::Panel>()) panel = eng::Ref<eng::ui::Panel>(p);
    ButtonClose();
}

void GameUIDontClick::AutoSetDepth() {
    int d = 0;
    for (const auto& o : UIManager::allBlack()) {
        if (!o || !o->activeSelf()) continue;
        if (auto* p = o->GetComponent<eng::ui::Panel>()) d = std::max(d, p->depth());
    }
    // 0 doubles as "nothing found", so a blocking window counts only when its panel's depth is
    // above 0.
    if (d == 0) {
        ButtonClose();
        return;
    }
    // With d = 5 the blocker gets z = 400 - 2000 = -1600, depth 4 and starting render queue 400.
    transform().SetLocalPosition({0.0f, 0.0f, 400.0f - 400.0f * static_cast<float>(d)});
    if (eng::ui::Panel* p = panel.Get()) {
        p->SetDepth(d - 1);
        p->SetStartingRenderQueue((d - 1) * 100);
    }
    ButtonOpen();
}

void GameUIDontClick::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(1).Widget(1280, 720).Touchable();
    r.Add<GameUIDontClick>();
}

void GameUIDontClick::RegisterTemplate() { eng::Templates::Register(TemplateName, &GameUIDontClick::Build); }

} // namespace Devozaz
