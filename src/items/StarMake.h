#pragma once
// StarMake: the synthesis tab. Three slots take gems from the list (or an automatic fill), the
// two result slots preview the normal and the variation gem of the next level with their chances,
// luck stones may raise the variation chance; the synthesis plays its result, and the fast
// synthesis fuses everything in the bag up to a chosen level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class ItemData;
class ReceiveParse;

// One synthesis slot.
class MakeItem : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::GameObject> add;
    std::shared_ptr<ItemData> data;

    void setData(const std::shared_ptr<ItemData>& item);
    void full(const std::shared_ptr<ItemData>& d);
    void onClickHandle();
};

// One result slot, with the press-and-hold tip.
class StoneItem : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::GameObject> WenHao;
    std::shared_ptr<ItemData> data;
    bool isNull = true;
    bool isQuestion = false;

    eng::ui::Sprite* StoneIcon() const;
    void setData(const std::shared_ptr<ItemData>& item);
    void setNull();
    void setQuestion();
    void ResetIcon();
    void OnMessage(std::string_view name, const std::any& arg) override;
};

// A result's tip box.
class StoneTip : public eng::Component {
public:
    static constexpr const char* COLOR_YELLOW = "[ffd301]";
    static constexpr const char* COLOR_WHITE = "[ffffff]";

    void ShowTip(const std::shared_ptr<ItemData>& item, bool isQuestion);
    void showNull();
    void Hide();
    static std::string GetStrByType(int32_t type);

private:
    void Set(const char* child, const std::string& text);
    void SetIcon(const std::string& sprite);
};

class StarMake : public eng::Component {
public:
    static constexpr float TIME_ALL = 2.0f;
    static constexpr int32_t TargetText = -41545;

    eng::Ref<eng::GameObject> LockPanel;
    eng::Ref<eng::ui::Label> top_percentLabel, bottom_percentLabel, stoneCountLabel, bianyiCountLabel;
    eng::Ref<StoneItem> StoneBianYi, StoneFeiBianYi;
    eng::Ref<eng::GameObject> Effect_ui_xingshi03, Effect_ui_xingshi, Effect_ui_01, Effect_ui_02;
    eng::Ref<eng::ui::Button> makeBtn;
    eng::Ref<eng::ui::Toggle> check;
    std::vector<eng::Ref<MakeItem>> makeItems, iconList;
    eng::Ref<eng::GameObject> btns, setPanel;
    eng::Ref<eng::ui::Label> setLabel;
    int32_t nowSetDex = 10;
    std::shared_ptr<ItemData> tempItem;
    eng::Ref<eng::GameObject> fastEffect;

    void Open();
    void Close();
    void SelectStoneItem(const std::shared_ptr<ItemData>& itemData, bool isSelect);
    void onMakeHandle();
    void onAutoHandle();
    void FastMake();
    void OpenSetPanel();
    void CloseSetPanel();
    void ChangeSet(eng::GameObject* obj);
    void onDelClickHandle();
    void UpdateCheck();
    void RefreshVarPercent();
    void UpdateFeturn();
    void CheckLuckStone();
    void StopAllAnim();
    void UnSelectAll();
    void CallBack_startMake(std::shared_ptr<ItemData> item);
    void FastMakeBack(const eng::Objs& objs);
    void FastMakeBack2(const eng::Objs& objs);
    // The gems of the slots in order (null for an empty slot).
    std::vector<std::shared_ptr<ItemData>> SlotGems() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InitEffect();
    void InitSetPanel();
    static eng::Routine PlaySucceed(eng::Ref<StarMake> self);
    static eng::Routine HideEffect(eng::Ref<StarMake> self, std::shared_ptr<ReceiveParse> rp);
    // The drops of a fast synthesis, shown and not stored, then the bag's gems reloaded.
    static void ShowFastDrops(ReceiveParse& rp);
    void StopFast();
    bool started_ = false;
    // The fast synthesis's copy of its 21003, until "HideEffect" has shown it.
    std::shared_ptr<ReceiveParse> fastReply_;
};

} // namespace Devozaz
