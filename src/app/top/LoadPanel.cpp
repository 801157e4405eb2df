/*
 * Shows the loading window: a background picture, a random tip and a bar with its percentage.
 * BeginProcess sets the bar to zero and lets Update run; each frame then blends download and scene
 * progress into a target that Advance follows. Every change of the bar goes through Show, which
 * keeps fill, text and light together. Build makes the widgets and hands the component its
 * references.
 */
#include "src/app/LoadPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "src/app/GameControl.h"
#include "src/app/DevozazTools.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

void LoadPanel::Awake() { UIBase::Awake(); }

void LoadPanel::Start() {
    // A window that opened before its first frame stays open.
    if (!opened) ButtonClose();
}

float LoadPanel::Fill() const { return process ? process->fillAmount() : 0.0f; }

void LoadPanel::Show(float fill) {
    if (process) process->SetFillAmount(fill);
    if (plabel) plabel->SetText(std::to_string(static_cast<int32_t>(fill * 100.0f)) + "%");
    // The light rides on the end of the filled part, measured from the bar's middle. At a fill of
    // 0.25 the label reads 25% and the light stands a quarter of BarWidth left of the middle.
    if (effect) effect->transform().SetLocalPosition(eng::Vec3{fill * BarWidth - BarWidth / 2, 0.0f, -500.0f});
}

void LoadPanel::ResetBar() { Show(0.0f); }

void LoadPanel::ButtonOpen() {
    // Tells Start not to close a window that was opened before its first frame. The bar then rests
    // at zero until BeginProcess.
    opened = true;
    RootShow(true);
    ResetBar();
    isBeginPlay = false;
}

void LoadPanel::ButtonClose() { RootShow(false); }

void LoadPanel::ChangeBack(const std::any& tex) {
    // An empty value, or one that holds no texture, keeps the present picture; the tip below
    // changes all the same.
    if (back)
        if (const auto* t = std::any_cast<std::shared_ptr<eng::Texture2D>>(&tex); t && *t) back->SetMainTexture(*t);
    const int32_t n = eng::Random::Range(FirstTip, LastTip + 1);
    // Tips are stored under negative language ids, so tip 3 is looked up as -3.
    if (label) label->SetText(DevozazTools::GetLanguage(-n));
}

void LoadPanel::BeginProcess() {
    ResetBar();
    isBeginPlay = true;
}

void LoadPanel::Advance(float target) {
    const float current = Fill();
    // The larger of the two values wins, so the bar never runs backwards when the target drops.
    // Only ResetBar takes it down.
    const float next = std::clamp(std::max(current, eng::Mathf::Lerp(current, target, Follow)), 0.0f, 1.0f);
    Show(next);
}

void LoadPanel::Update() {
    if (!isBeginPlay) return;
    DownloadManager* loader = DownloadManager::existing();
    // A missing loader counts as finished downloads, while a missing GameControl counts as no
    // scene progress. Before the scene load begins, the bar therefore heads for DownloadShare at
    // most.
    const float download = loader ? loader->GetCurrentPercent() : 1.0f;
    GameControl* root = GameControl::instance();
    const float scene = root ? root->GetScenePencent() : 0.0f;
    Advance(DownloadShare * download + SceneShare * scene);
}

void LoadPanel::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(30).Widget(1280, 720);
    r.Child("Back").Texture(1280, 720);
    // The tip runs as wide as the bar and grows upwards from just over the percentage, so a tip of
    // several lines never covers it.
    r.Child("Label").Pos(0, -256).Label("", 20).Size(1024, 24).Pivot(eng::ui::Pivot::Bottom).With([](eng::ui::Node& tip) {
        tip.Get<eng::ui::Label>()->SetOverflow(eng::ui::Overflow::ResizeHeight);
    });
    r.Child("Process").Pos(0, -300).Sprite("load_bar").Size(1024, 24).With([](eng::ui::Node& bar) {
        auto* s = bar.Get<eng::ui::Sprite>();
        s->SetType(eng::ui::SpriteType::Filled);
        s->SetFillDirection(eng::ui::FillDirection::Horizontal);
        // Starts at -512, half the bar's width of 1024 to the left, which is the light's place at
        // a fill of zero.
        bar.Child("Effect").Pos(-512, 0, -500).Sprite("load_bar_light").Size(32, 32);
    });
    r.Child("PLabel").Pos(0, -270).Label("0%", 20);
    auto* w = r.Add<LoadPanel>();
    // The lookups go by the child names given above and are used unchecked, so a renamed child
    // must be renamed here as well.
    w->back = eng::Ref<eng::ui::Texture>(root.FindChild("Back")->GetComponent<eng::ui::Texture>());
    w->label = eng::Ref<eng::ui::Label>(root.FindChild("Label")->GetComponent<eng::ui::Label>());
    w->process = eng::Ref<eng::ui::Sprite>(root.FindChild("Process")->GetComponent<eng::ui::Sprite>());
    w->plabel = eng::Ref<eng::ui::Label>(root.FindChild("PLabel")->GetComponent<eng::ui::Label>());
    w->effect = root.FindChild("Process/Effect")->Self();
}

void RegisterLoadPanelTemplate() {
    eng::Templates::Register(LoadPanel::TemplateName, &LoadPanel::Build);
}

} // namespace Devozaz
