/*
 * Shows the pause window of a battle and answers its buttons for sound, leaving and going on.
 * Build lays out the nodes and binds the buttons to the component's methods; ButtonOpen later
 * shows the root and has Refresh bring the sound button up to date. The sound state is kept in
 * AudioManager::AudioOpen and not in the window, so Refresh reads it again on opening and after a
 * toggle.
 */
#include "src/battle_view/GameUIPause.h"

#include "src/app/AudioManager.h"
#include "src/app/DevozazToolsUi.h"
#include "src/battle/BattleManager.h"

#include "engine/ui/Builder.h"
#include "engine/ui/Sprite.h"

namespace Devozaz {

void GameUIPause::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void GameUIPause::ButtonOpen() {
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayAudio(UIAudioType::OpenUI);
    RootShow(true);
    Refresh();
    DevozazToolsUi::PlayAnimator_Scale(gameObject()->FindChild("Window"));
}

// Label1 and Label2 are opposites, so one of them shows at a time. A missing node or sprite is
// skipped, and without Window/Audio nothing changes.
void GameUIPause::Refresh() {
    eng::GameObject* root = gameObject();
    eng::GameObject* audio = root ? root->FindChild("Window/Audio") : nullptr;
    if (!audio)
        return;
    const bool on = AudioManager::AudioOpen;
    if (eng::GameObject* one = audio->FindChild("Label1"))
        one->SetActive(on);
    if (eng::GameObject* two = audio->FindChild("Label2"))
        two->SetActive(!on);
    if (auto* sprite = audio->GetComponent<eng::ui::Sprite>())
        sprite->SetSpriteName(on ? "yinxiao_kai" : "yinxiao_guan");
}

void GameUIPause::ButtonSound() {
    if (AudioManager* audio = AudioManager::instance())
        audio->AudioToggle();
    // Must follow the toggle, since Refresh draws whatever AudioOpen holds at that moment.
    Refresh();
}

void GameUIPause::ButtonExit() { BattleManager::BattleEnd(); }

void GameUIPause::ButtonClose() { RootShow(false); }

void GameUIPause::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(30).Widget(1280, 720).Touchable();
    r.Child("Back").Sprite("black").Size(1280, 720).Alpha(0.5f);
    // At the side, so the fight stays in view behind it.
    eng::ui::Node window = r.Child("Window").Pos(-400, 0);
    window.Child("Frame").Sprite("pause_back").Size(320, 360);
    window.Child("Title").Pos(0, 140).Label("Pause", 30).Outline();
    // Added before the buttons because their callbacks need the component's pointer.
    auto* w = r.Add<GameUIPause>();
    // The three buttons are 70 high and stand 90 apart (60, -30, -120), which leaves gaps of 20.
    eng::ui::Node audio = window.Child("Audio").Pos(0, 60).Sprite("yinxiao_kai").Size(220, 70).Button(
        eng::ui::Callback(w, &GameUIPause::ButtonSound));
    audio.Child("Label1").Label("Sound on", 24).Size(200, 40).Outline();
    audio.Child("Label2").Label("Sound off", 24).Size(200, 40).Outline().Active(false);
    window.Child("ButtonExit").Pos(0, -30).Sprite("btn").Size(220, 70).Button(eng::ui::Callback(w, &GameUIPause::ButtonExit))
        .Child("Label").Label("Leave", 26).Size(200, 40).Outline();
    window.Child("ButtonClose").Pos(0, -120).Sprite("btn").Size(220, 70).Button(
        eng::ui::Callback(w, &GameUIPause::ButtonClose))
        .Child("Label").Label("Continue", 26).Size(200, 40).Outline();
    root.SetActive(true);
    root.SetActive(false);
}

} // namespace Devozaz
