/*
 * Holds the battle still behind a dark overlay with a Continue button; play stops before the
 * overlay appears and resumes only after it is hidden.
 */
#include "src/battle_view/GameUIPause.h"

#include "src/battle_view/PauseManager.h"

#include "engine/ui/Builder.h"

namespace Devozaz {

void GameUIPause::ButtonOpen() {
    PauseManager::Pause();
    RootShow(true);
}

void GameUIPause::ButtonClose() {
    RootShow(false);
    PauseManager::Play();
}

void GameUIPause::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(30).Widget(1280, 720).Touchable();
    r.Child("Back").Sprite("black").Size(1280, 720).Alpha(0.5f);
    eng::ui::Node go = r.Child("ButtonContinue").Sprite("btn").Size(220, 70);
    go.Child("Label").Label("Continue", 26).Outline();
    auto* w = r.Add<GameUIPause>();
    go.Button(eng::ui::Callback(w, &GameUIPause::ButtonClose));
    // Switched on once so the component can wake, then off again so the panel starts hidden.
    root.SetActive(true);
    root.SetActive(false);
}

} // namespace Devozaz
