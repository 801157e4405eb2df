#pragma once
// A reward bundle: resources, items, whole heroes and hero fragments, read from a drop block of
// a reply or expanded from a fixed-drop row, shown in item cells and applied to the player.
//
// The drop block on the wire (no length prefix, no terminator; fields follow it at once):
//   byte n, n x (byte ResType, int amount)
//   byte n, n x (int id, int rid, short num)
//   byte n, n x (int heroId, byte pieceFlag [, int id, int rid, short num when pieceFlag == 1])
#include "engine/core/Handler.h"
#include "src/data/ItemData.h"
#include "src/data/OrderedMap.h"
#include "src/data/PetData.h"
#include "src/net/ResType.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Devozaz {

class ReceiveParse;

enum class RewardItemType : int32_t {
    Res = 1,
    Item = 2,
    Pet = 3,
    Hero = 4,
    HeroPiece = 5,
};

// Handlers raised together, in the order they were combined in.
class HandlerChain {
public:
    HandlerChain& operator+=(const eng::Handler& h) {
        handlers.push_back(h);
        return *this;
    }
    explicit operator bool() const { return !handlers.empty(); }
    void operator()(const eng::Objs& objs) const {
        for (const eng::Handler& h : std::vector<eng::Handler>(handlers))
            h(objs);
    }
    void Clear() { handlers.clear(); }

private:
    std::vector<eng::Handler> handlers;
};

class RewardData {
public:
    RewardData() = default;

    HandlerChain Event_SaveBag; // raised at the end of SaveBag
    bool isTaskReward = false;
    OrderedMap<ResType, int32_t> resultRes; // in the order each type first arrived
    std::vector<std::shared_ptr<ItemData>> resultItem;
    std::vector<int32_t> resultHero;
    std::vector<std::shared_ptr<ItemData>> resultPieceHero;
    bool HideRes = false;

    // Reads one drop block at rp's position and adds it. A block that does not fit in the body
    // (a count larger than the bytes left, a fragment cut short) throws FrameReadError and adds
    // nothing: the bundle is as it was.
    void AnalysisAddDrop(ReceiveParse& rp);
    // Clear, then AnalysisAddDrop.
    void AnalysisNewDrop(ReceiveParse& rp);
    // Adds row dropID of dropFixedTemplate: its "item" pairs, then its "resource" pairs.
    void AnalysisDrop(int32_t dropID);
    // Applies the bundle to the logged-in player; the bundle keeps its content.
    void SaveBag(bool isShowHead);
    void Clear();
    int32_t Count() const;
    int32_t itemCount() const;
    void AddToReward(RewardData& allReward) const;

    // Fills cells in the order items, resources (unless HideRes), heroes, fragments; a cell
    // left over is hidden (isHideNull) or emptied. Cell needs InitFromItemData(shared_ptr<ItemData>)
    // (a cell keeps the record it shows), InitFromRes(ResType, int), InitFromHeroTempID(int),
    // Clear() and gameObject()->SetActive(bool).
    template <class Cell>
    void SetRewardItem(bool isHideNull, std::span<Cell* const> cells) const;

    // The fragment of the player's own main hero carries effectArg "0"; one that arrives in a
    // drop names its own template so that cells draw its own icon.
    static void FixPieceArg(ItemData& piece);
};

// One entry of a reward as a list cell shows it; nothing creates it yet.
struct RewardItemVO {
    RewardItemType itemType = RewardItemType::Res;
    int32_t resoureType = 0;
    int32_t resoureValue = 0;
    int32_t pet_id = 0;
    int32_t pet_templateId = 0;
    int32_t pet_star = 0;
    int32_t pet_skillSize = 0;
    int32_t itemID = 0;
    int32_t templateId = 0;
    int32_t count = 0;
    std::string mName;
    bool isPiece = false;
    bool isShowHero = false;
    std::string heroPrefab;
    int32_t heroStar = 0;
    std::shared_ptr<ItemData> itemBase;
    std::string quiltyIcon;
    int32_t HeroTemplateId = 0;
    std::string itemIcon;

    void parse();
};

// One entry of a fixed drop as the arena's reward preview lists it.
struct DropFixedVO {
    RewardItemType itemType = RewardItemType::Res;
    int32_t resoureType = 0;
    int32_t resoureValue = 0;
    std::shared_ptr<ItemData> itemData;
};

template <class Cell>
void RewardData::SetRewardItem(bool isHideNull, std::span<Cell* const> cells) const {
    size_t index = 0;
    auto next = [&]() -> Cell* {
        if (index >= cells.size())
            return nullptr;
        Cell* c = cells[index++];
        c->gameObject()->SetActive(true);
        return c;
    };
    for (const auto& item : resultItem) {
        Cell* c = next();
        if (!c)
            return;
        c->InitFromItemData(item);
    }
    if (!HideRes) {
        for (const auto& [type, value] : resultRes) {
            Cell* c = next();
            if (!c)
                return;
            c->InitFromRes(type, value);
        }
    }
    for (int32_t hero : resultHero) {
        Cell* c = next();
        if (!c)
            return;
        c->InitFromHeroTempID(hero);
    }
    for (const auto& piece : resultPieceHero) {
        Cell* c = next();
        if (!c)
            return;
        c->InitFromItemData(piece);
    }
    for (; index < cells.size(); ++index) {
        if (isHideNull) {
            cells[index]->gameObject()->SetActive(false);
        } else {
            cells[index]->Clear();
            cells[index]->gameObject()->SetActive(true);
        }
    }
}

} // namespace Devozaz
