#pragma once
// The event tab cells shared by the limited-time, multi-day and first-recharge windows: one entry
// with its claim, jump or state marker (SomeDayOne), one exchange with its cost against what the
// player holds (SomeDayTwo), one discount pack priced in Money (SomeDayThree). A cell never talks
// to the server: its claim button calls the claim of the window that shows the entry.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

struct OAData;
class One_Item;

class SomeDayOne : public eng::Component {
public:
    static constexpr const char* TemplateName = "SomeDayOne";

    std::shared_ptr<OAData> oaData;
    eng::Ref<eng::GameObject> failObj;
    eng::Ref<eng::ui::Button> receiveBtn;
    eng::Ref<eng::GameObject> finishObj;
    eng::Ref<eng::GameObject> goBtn;
    eng::Ref<eng::ui::Label> workLabel;
    eng::Ref<eng::GameObject> itemGrid;
    eng::Ref<eng::ui::Label> titleLabel;
    std::vector<eng::Ref<One_Item>> itemList;

    void Init(std::shared_ptr<OAData> entry);
    void Refresh();
    void InitBtn();
    void InitReward();
    One_Item* GetItem(int32_t position);
    void ClickGetBtn();
    void ClickGoBtn();

    static void Build(eng::GameObject& root);
};

class SomeDayTwo : public eng::Component {
public:
    static constexpr const char* TemplateName = "SomeDayTwo";

    std::shared_ptr<OAData> oaData;
    eng::Ref<eng::ui::Button> receiveBtn;
    eng::Ref<eng::GameObject> lGrid, rGrid;
    eng::Ref<eng::ui::Label> numLabel;
    std::vector<eng::Ref<One_Item>> lItemList, rItemList;

    void Init(std::shared_ptr<OAData> entry);
    void Refresh();
    void InitBtn();
    void InitReward();
    void ClickGetBtn();

    static void Build(eng::GameObject& root);
};

class SomeDayThree : public eng::Component {
public:
    static constexpr const char* TemplateName = "SomeDayThree";

    std::shared_ptr<OAData> oaData;
    eng::Ref<eng::ui::Button> receiveBtn;
    eng::Ref<eng::GameObject> rGrid;
    eng::Ref<eng::ui::Label> zheLabel;
    eng::Ref<eng::ui::Label> numLabel;
    eng::Ref<One_Item> lItem;
    std::vector<eng::Ref<One_Item>> rItemList;

    void Init(std::shared_ptr<OAData> entry);
    void Refresh();
    void InitBtn();
    void InitReward();
    void ClickGetBtn();

    // The discount of full price P and price Q: in English the reduction as a whole percentage,
    // otherwise Q in tenths of P cut to three characters; empty when P is no number above 0.
    static std::string DiscountText(const std::vector<std::string>& values, bool english);

    static void Build(eng::GameObject& root);
};

// Placed reward icons of the exchange and discount cells (and so the rewards they can show).
inline constexpr int32_t PlacedIcons = 5;

void RegisterEventCellTemplates();

} // namespace Devozaz
