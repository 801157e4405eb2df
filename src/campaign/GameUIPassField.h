#pragma once
// GameUIPassField: the resource-field window of a campaign stage, where the player builds a
// field for stars, raises its level and collects its store; and the one-second production timer
// that counts every built field down while the client runs, whether the window is shown or not.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

struct PassData;

enum class FieldType : int32_t { Gold = 1, Drop = 2, Strength = 3, Pet = 4 };

class GameUIPassField : public StaticWindow<GameUIPassField> {
public:
    using Node = eng::Ref<eng::GameObject>;
    using LabelRef = eng::Ref<eng::ui::Label>;
    static constexpr const char* TemplateName = "PassFieldPanel";
    static constexpr int16_t CM_FIELD_INFO = 12030, CM_FIELD_COLLECT = 12031, CM_FIELD_LEVEL = 12032;
    static constexpr int16_t SM_FIELD = 22030, SM_COLLECT = 22420;

    // The stage whose field is shown (the campaign map sets it before collecting from the map).
    static inline std::shared_ptr<PassData> data;
    // 1 while a build or level-up waits for its reply.
    static inline int32_t state = 0;

    Node rootNormal, rootCur, rootNext, rootOpen, rootButtonGet, rootButtonLvUp, rootButtonOpen, effect;
    eng::Ref<eng::ui::Sprite> titleIcon;
    std::array<eng::Ref<eng::ui::Sprite>, 3> icon;
    LabelRef noOpenLabel, noOpenProduct, noOpenUse, openLabel, openCurProduct, openCurSave, openNextProduct, openNextUse, timeLabel;

    static bool IsShow();
    void ClearData() {}
    static void ButtonOpen(const std::shared_ptr<PassData>& stage);
    static void ButtonOpen();
    static void ButtonClose();
    static void ButtonExit();
    static void ButtonHelp();
    static void ButtonGet();
    static void ButtonAutoGetAll();
    static void ButtonLvUp();
    static void GetInfo(int32_t id);
    static std::string GetResString(FieldType type);
    static void Init();
    static void Net22030_CallBack(const eng::Objs&);
    static void Net22420_Get_CallBack(const eng::Objs&);
    static void Net22420_Auto_CallBack(const eng::Objs&);
    // The one-second tick: every built field of the normal chapters counts down.
    static void EVENT_TIMEFLOW_CallBack(const eng::Objs&);

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;

private:
    void InitState();
    void InitIcons();
    void InitNotBuilt();
    void InitBuilt();
    void InitStatus();
};

} // namespace Devozaz
