#pragma once
// LoadPanel: the loading window of every change of state: a picture, a random tip and a progress
// bar that mixes bundle progress (80 %) and scene-load progress (20 %) and never moves back.
// Declared here for every caller; the bodies are in src/app/top/LoadPanel.cpp, since the bar
// reads the resource update's download manager.
#include <any>

#include "engine/core/Ref.h"
#include "src/app/UIBase.h"

namespace eng::ui {
class Label;
class Sprite;
class Texture;
} // namespace eng::ui

namespace Devozaz {

class LoadPanel : public UIBase<LoadPanel> {
public:
    static constexpr const char* TemplateName = "LoadPanel";
    static constexpr float DownloadShare = 0.8f;
    static constexpr float SceneShare = 0.2f;
    static constexpr float Follow = 0.2f;
    static constexpr float BarWidth = 1024.0f;
    // Tips are language ids -20001 to -20020.
    static constexpr int32_t FirstTip = 20001;
    static constexpr int32_t LastTip = 20020;

    eng::Ref<eng::ui::Texture> back;
    eng::Ref<eng::ui::Label> label;
    eng::Ref<eng::ui::Sprite> process;
    eng::Ref<eng::ui::Label> plabel;
    eng::Ref<eng::GameObject> effect;
    bool isBeginPlay = false;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    // The loading picture has arrived (a texture, or nothing when it failed).
    void ChangeBack(const std::any& tex);
    void BeginProcess();

    float Fill() const;
    // One step of the bar towards target (0..1): it only grows.
    void Advance(float target);

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ResetBar();
    void Show(float fill);
    bool opened = false;
};

// Registers the template "LoadPanel" and hands the loading picture's hook to it.
void RegisterLoadPanelTemplate();

} // namespace Devozaz
