#pragma once
// AutoFindBox: the auto treasure hunt and its small popup. While iAuto is on the hunt walks to the
// dig point of its map, presses dig, closes each reward display a second after it opened and
// walks on to the next map of the same template until none is left or the player stops it. iAuto
// outlives the popup (a guard battle closes every window), so the main city reopens it after.
#include <cstdint>
#include <memory>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class ItemData;
class One_Item;

class AutoFindBox : public UIBase<AutoFindBox> {
public:
    static constexpr const char* TemplateName = "AutoFindBox";
    static constexpr float Wait = 1.0f;
    static constexpr int32_t MaxDots = 6;

    // The hunt is on.
    static inline bool iAuto = false;

    std::shared_ptr<ItemData> itemData;
    eng::Ref<One_Item> one_item;
    eng::Ref<eng::ui::Label> mLabel;
    int32_t labelDian = 0;

    // Starts or continues the hunt with this map.
    void ButtonOpen(std::shared_ptr<ItemData> map);
    // Switches the hunt on and shows the popup.
    void ButtonOpen() override;
    // Hides the popup; the hunt stays as it is.
    void ButtonClose() override;
    void ClearData() override {}

    void StopAutoFind();
    void ClickUse();
    void StartFind();
    void Refresh();
    void CallBack_FindWayOver(const eng::Objs& objs);

    // Called by the treasure window whenever its dig view opens: presses dig a second later.
    static void ClickWakuan();
    // Called whenever a reward is queued: closes it a second later and goes on.
    static void CloseRewardBox();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    static eng::Routine LabelAnimat(eng::Ref<AutoFindBox> self);
    static eng::Routine AutoWakuan(eng::Ref<AutoFindBox> self);
    static eng::Routine AutoCloseReward(eng::Ref<AutoFindBox> self);
    void SetLabel();
};

} // namespace Devozaz
