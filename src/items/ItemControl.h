#pragma once
// The item manager: a stand-in until the items are built. It keeps the queue of items waiting
// for their details (new equipment and runes) and reads the details reply 21001, and it reads what
// the built windows need of the item result 21003: the treasure map's result (kind 6).
#include <cstdint>
#include <vector>

#include "engine/core/Handler.h"

namespace Devozaz {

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
    // Uses num pieces of the bag item id (on hero hid, 0 for none): sends 11002 and hands its
    // reply 21003 to NetGetItem with callBack.
    static void UseItem(int32_t id, int32_t hid, int16_t num, eng::Handler callBack);

    static constexpr int16_t CM_ITEM_INFO = 11001;
    static constexpr int16_t SM_ITEM_INFO = 21001;
    static constexpr uint8_t MAX_GETITEM_COUNT = 20;
    static constexpr int16_t CM_ITEM_USE = 11002;
    static constexpr int16_t SM_ITEM_MESSAGE = 21003;
    static constexpr int16_t SM_ITEM_RESULT = SM_ITEM_MESSAGE;
    static constexpr uint8_t KindTreasureMap = 6;
    static constexpr uint8_t KindDrops = 1;

    // Reads an item result (kind 1: a count and that many drop blocks, each queued on the award
    // display; kind 6: the treasure map's result); callBack (may be empty) gets [kind, result] where
    // the kind gives one, then an empty list. The result of UseItem's own request also takes the
    // used count off the item before that empty list.
    static void NetGetItem(ReceiveParse& rp, const eng::Handler& callBack);

    // Instance ids of bag items whose details have not arrived, in order of addition. Kept across
    // logins; ids no longer in the bag are dropped before a request.
    static inline std::vector<int32_t> getItemList;

private:
    friend void ResetItemsStatics();
    static void Net21003_CallBack(const eng::Objs& objs);
    static void Read(ReceiveParse& rp, int32_t templateId, const eng::Handler& callBack);
    static void Drops(ReceiveParse& rp);
    static void TreasureMap(ReceiveParse& rp, int32_t templateId, const eng::Handler& callBack);
    // The ids of the details request in flight.
    static inline std::vector<int32_t> askedItemList;
    static inline eng::Handler useCallBack;
    static inline int32_t useId = 0;
    static inline int16_t useNum = 0;
};

} // namespace Devozaz
