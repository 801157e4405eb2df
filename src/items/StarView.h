#pragma once
// StarView: the chosen hero's constellation on the inlay tab: its name and picture, one slot view
// per position of the constellation, and the total of the inlaid gems' attributes.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class HeroData;
class ItemData;
class InlayItemView;

class StarView : public eng::Component {
public:
    eng::Ref<eng::ui::Label> TitleLabel, attrTip;
    std::vector<eng::Ref<InlayItemView>> inlayList;
    eng::Ref<eng::ui::Texture> starBg;
    std::vector<std::string> freeList;

    // The slot positions of a constellation ("x,y|x,y"), y turned upward.
    static std::vector<std::pair<int32_t, int32_t>> ReadPos(int32_t constellation);

    void SelectHero(const std::shared_ptr<HeroData>& hero);
    void Inlay(const std::shared_ptr<HeroData>& heroData, const std::shared_ptr<ItemData>& itemData);
    void StartInlay(const std::vector<int32_t>& posVec, const std::shared_ptr<HeroData>& heroData, const std::shared_ptr<ItemData>& itemData);
    void AddSucceed(int32_t starIndex, const std::shared_ptr<HeroData>& tempHero, const std::shared_ptr<ItemData>& tempItem);
    void SubSucceed(int32_t starIndex);
    void RefreshTip(const HeroData& hd);
    void Open();
    void Close();
    void FreeStar();

private:
    void CallBack_Stone(const std::shared_ptr<HeroData>& hero, int32_t pos, int32_t openLevel, int32_t gemType);
    void CallBack_DownMap(const std::string& name);
};

} // namespace Devozaz
