#pragma once
// SetPanel: the settings window "SetPanel": the player's name, level, experience and id beside a
// model of the main hero; the sound, quality and other-players switches (kept in the settings
// store), the gift-code entry, the bug report, logging out and leaving the game.
//
// The panel opens at scale zero and grows once the hero model is there; a model that cannot be
// loaded is logged and the panel grows without it, so it never stays invisible over the city.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class SetPanel : public UIBase<SetPanel> {
public:
    static constexpr const char* TemplateName = "SetPanel";
    static constexpr int16_t CM_GIFT = 102;
    static constexpr int16_t CM_LEVEL_WORLD = 103;
    static constexpr int16_t SM_GIFT = 22420;
    static constexpr int32_t GiftCodeUnits = 10;

    eng::Ref<eng::GameObject> avatarParent;
    eng::Ref<eng::GameObject> mod;
    bool open = false;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    void Audio();
    void Quality();
    void Player();
    void Activation();
    void Active();
    void Net22420_CallBack(const eng::Objs& objs);
    void Cancel();
    void Quit();
    void OnExitCallBack();
    // The account SDK has logged out: leave the world and go back to login.
    static void LogoutCallBack();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void Refresh();
    void RefreshSwitches();
    void DeletMod();
    void ModelReady(const std::string& name);
    void Grow();
};

} // namespace Devozaz
