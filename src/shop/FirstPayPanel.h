#pragma once
// FirstPayPanel: the first-recharge window "FirstPayPanel": one row per operating-event entry of
// the first-recharge panel, and a 3D preview of the heroes the first recharge promises, turned
// through with two arrows and opened in the hero look window. Claims are plain 29000 requests;
// the window deducts nothing, the goods come with the item result.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/shop/EventWindowParts.h"

namespace Devozaz {

class FirstPayPanel : public UIBase<FirstPayPanel> {
public:
    static constexpr const char* TemplateName = "FirstPayPanel";
    static constexpr const char* BACK = "Icon_b36";

    eng::Ref<eng::ui::Texture> back;
    eng::Ref<eng::GameObject> funcGridOne;
    eng::Ref<eng::GameObject> avatarParent;
    eng::Ref<eng::ui::Label> avatarNameLabel;
    eng::Ref<eng::GameObject> mod;
    int32_t avatarDex = 0;
    std::vector<std::string> heroNameList;
    std::vector<std::string> avatarNameList;
    std::vector<eng::Ref<eng::GameObject>> oneItemList;
    OaEntries mOaDataList;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override;

    void Refresh();
    void InitOaDataDic();
    void RefreshPanelOne();
    void CreatAvatar();
    void DeletMod();
    // The model of the request numbered request arrived; one asked for before the last request
    // or the closing is released, never placed.
    void downHandler(uint64_t request, const std::string& name, const std::any& model);
    void RefreshTexture();
    void ClickRightBtn();
    void ClickLeftBtn();
    void ShowHeroInfo();
    void ClickGetReward(int32_t tIndex, int32_t tSubIndex);
    void GetRewardBack(const eng::Objs& objs);
    void GetRewardRefused(const eng::Objs& objs);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<int32_t> heroIds; // the hero list, in the order of the two name lists
    uint64_t modelRequest = 0;    // raised by every model request and every closing
    bool opening = false;         // waiting for the downloads in flight before showing
};

} // namespace Devozaz
