#pragma once
// The item manager: the one writer of new bag items. It keeps the queue of items waiting for their
// details (new equipment and runes) and reads the details reply 21001, sends an item's use (11002)
// and reads the item result 21003 that about thirty requests of every feature are answered with.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handler.h"

namespace Devozaz {

class ItemData;
class ReceiveParse;

class ItemControl {
public:
    // Puts count items of a template into the bag: onto an item of the template that stacks, else
    // as a new item, which waits for its details unless it is a plain item or a gem.
    static void AddItem(int32_t itemId, int32_t templateId, int32_t count, bool isShowHead);
    // Asks for the details of the first queued items (11001, reply 21001); with none queued, has
    // the hero screen recheck its red dots.
    static void GetItemInfo();
    // The details reply: fills each named bag item, then asks for the next batch.
    static void Net21001_CallBack(const eng::Objs& objs);
    // Uses num pieces of the bag item id (on hero hid, 0 for none): keeps it as the pending use,
    // sends 11002 and hands its reply 21003 to the result reader with callBack; a refusal ends
    // the pending use with nothing consumed.
    static void UseItem(int32_t id, int32_t hid, int16_t num, eng::Handler callBack);

    static constexpr int16_t CM_ITEM_INFO = 11001;
    static constexpr int16_t SM_ITEM_INFO = 21001;
    static constexpr uint8_t MAX_GETITEM_COUNT = 20;
    static constexpr int16_t CM_USE_ITEM = 11002;
    static constexpr int16_t SM_ITEM_MESSAGE = 21003;
    static constexpr int16_t CM_USE_EQUIPMENT = 11003; // equip and unequip, sent by the change list
    static constexpr int16_t SM_ITEM_RESULT = SM_ITEM_MESSAGE;
    static constexpr uint8_t KindDrops = 1;
    static constexpr uint8_t KindOne = 2;     // a hero, or an item stack's new count
    static constexpr uint8_t KindShown = 3;   // an item stack's new count, shown as an award
    static constexpr uint8_t KindIgnored = 4; // two values nobody reads
    static constexpr uint8_t KindTreasureMap = 6;

    // Reads the item result of a feature's request (rp its 21003) and applies it: drop blocks
    // queued on the award display (kind 1 and every kind not named), one hero or item at once
    // (2), one item at once and shown (3), nothing (4), the treasure map's dig (6); then the quest
    // reports. callBack (may be empty) gets [6, result] after a dig, then an empty list. A body
    // whose count cannot fit ends the reading there (logged), with nothing applied.
    static void NetGetItem(ReceiveParse& rp, const eng::Handler& callBack);

    // Instance ids of bag items whose details have not arrived, in order of addition. Kept across
    // logins; ids no longer in the bag are dropped before a request.
    static inline std::vector<int32_t> getItemList;

    // The bag item whose use awaits its 21003, or none, how many of it were used, and the
    // caller's callback for that result.
    static inline std::shared_ptr<ItemData> chooseItem;
    static inline int32_t useCount = 0;
    static inline eng::Handler saveCallBack;

private:
    friend void ResetItemsStatics();
    static void Net21003_CallBack(const eng::Objs& objs);
    static void Net21003_Refused(const eng::Objs& objs);
    // The reader behind both entries: used (none for another feature's result) is consumed by
    // count after the kind is applied.
    static void Result(ReceiveParse& rp, const eng::Handler& callBack, const std::shared_ptr<ItemData>& used,
                       int32_t count);
    // The ids of the details request in flight.
    static inline std::vector<int32_t> askedItemList;
};

} // namespace Devozaz
