#pragma once
// MagicBox ("MagicBoxPanel"): a VIP draw at a fixed diamond price. Opening asks which heroes the
// box shows; a draw asks for a reward bundle, applies it at once, takes the price and plays the
// show: the six reward icons gather into the spinning box and fly out with the rewards on them;
// then each drawn hero and hero fragment is shown full size, one per close.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class IconItem;
class MagicEffect;
class RewardData;

// A hero or hero fragment waiting to be shown full size.
struct MagicHeroVO {
    MagicHeroVO(int32_t hid, bool isPiece, int32_t pieceCount) : hid(hid), isPiece(isPiece), pieceCount(pieceCount) {}
    int32_t hid = 0;
    bool isPiece = false;
    int32_t pieceCount = 0;
};

struct MagicBoxIni {
    static constexpr int16_t SM_PROTOCOL_SEND_MAGIC_INFO = 16600;
    static constexpr int16_t SM_PROTOCOL_SEND_BUY = 16601;
    static constexpr int16_t SM_PROTOCOL_REV_SHOP_BOX_INFO = 26600;
    static constexpr int16_t SM_PROTOCOL_REV_GETLIST = 24101;
    static constexpr const char* BOX_MODEL = "role_ui101";
    static constexpr const char* EFFECT_UI_MOFANG = "Effect_ui_mofang";
    static constexpr int32_t EFFECT_LAYER_01 = 6000;
    static constexpr int32_t MAX_ITEM_COUNT = 6;
};

class MagicBox : public StaticWindow<MagicBox> {
public:
    static constexpr const char* TemplateName = "MagicBoxPanel";
    static constexpr const char* GlowTemplate = "MagicBoxGlow";
    static constexpr const char* BACK = "Icon_b6";

    static void ButtonOpen();
    void ButtonClose();
    void ClearData() {}

    void StartMake();
    void OnOkHandle() { Reset(); }
    void OnAgainHandle() { StartMake(); }
    void BuyOpen(bool yes);
    void CallBack_boxInfo(const eng::Objs& objs);
    void CallBack_GetList(const eng::Objs& objs);
    void updateList(std::shared_ptr<RewardData> rd);
    static eng::Routine Anim(eng::Ref<MagicBox> self, std::shared_ptr<RewardData> rd);
    void fillIcons(const RewardData& rd);
    IconItem* GetItem(int32_t m) const;
    void CallBack_Next();
    void PlayFinish();
    void Reset();
    void HideAllBtns();
    void UpdateRes();
    void RefreshRes(const eng::Objs& objs) { UpdateRes(); }
    void ShowHeroInfo(eng::GameObject* tapped);
    void ShowHelp();

    // The template of the hero glow the slots copy; empty while no window has set it.
    static inline std::string effect_UI06_02;

    std::vector<MagicHeroVO> _magHeros;
    std::string iconItem = "MagicBoxIcon"; // the template of one reward icon
    eng::Ref<eng::GameObject> ItemList;
    std::vector<eng::Ref<eng::ui::Sprite>> IconList;
    eng::Ref<eng::ui::Label> UseMoneyLabel, MoneyLabel, GoldLabel;
    eng::Ref<eng::GameObject> ChoujiangBtn, AgainBtns, closeBtn, BottomWindow;
    eng::Ref<eng::ui::Texture> texture;
    eng::Ref<eng::GameObject> effect;
    eng::Ref<MagicEffect> magicEffect;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;
};

} // namespace Devozaz
