#pragma once
// HeroResult ("HeroResult"): the full-screen popup that presents a hero just obtained (or the
// fragments it came as when it was owned already) and a suit just combined: the model on the
// background picture with a short shake, the name, the stars. It shows one result at a time; a
// release of the pointer after its first second closes it and runs the caller's callback once,
// which may present the next result.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class HeroResult : public UIBase<HeroResult> {
public:
    static constexpr const char* TemplateName = "HeroResult";
    static constexpr const char* BACK = "Icon_b7";
    using CallBack = std::function<void()>;

    static void Show(int32_t heroTemplateId, bool isPiece, int32_t pieceCount, CallBack callBack_Ok);
    static void ShowSuit(int32_t suitId, int32_t suitStar, CallBack callBack_Ok);

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    // A release of the pointer on the popup's own widgets; the frame's check decides.
    void PointerReleased() { widgetReleased = true; }

    eng::Ref<eng::GameObject> avatar;
    eng::Ref<eng::ui::Label> heroName;
    eng::Ref<eng::GameObject> isConvert;
    eng::Ref<eng::ui::Label> heroNumLabel;
    eng::Ref<eng::GameObject> star;
    std::array<eng::Ref<eng::GameObject>, 5> starList;
    std::string prefab;
    float volume = 1.0f;
    CallBack callBack_Ok;
    float saveTime = 0;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void setHeroStar(int32_t n);
    void DownComplete();
    void ShowModel();
    // Waiting for the loads: a second opening before they finished finishes only once.
    bool waiting = false;
    bool pointerWasDown = false;
    bool widgetReleased = false;
};

} // namespace Devozaz
