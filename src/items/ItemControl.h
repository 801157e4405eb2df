#pragma once
// The item manager: a stand-in until the items are built. It reads what the built windows need
// of the item result 21003: the treasure map's result (kind 6).
#include <cstdint>

#include "engine/core/Handler.h"

namespace Devozaz {

class ReceiveParse;

class ItemControl {
public:
    // Puts count items of a template into the bag: onto an item of the template that stacks, else
    // as a new item.
    static void AddItem(int32_t itemId, int32_t templateId, int32_t count, bool isShowHead);
    // Asks for the details of the items received without them.
    static void GetItemInfo();
    // Uses num pieces of the bag item id (on hero hid, 0 for none): sends 11002 and hands its
    // reply 21003 to NetGetItem with callBack.
    static void UseItem(int32_t id, int32_t hid, int16_t num, eng::Handler callBack);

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

private:
    static void Net21003_CallBack(const eng::Objs& objs);
    static void Read(ReceiveParse& rp, int32_t templateId, const eng::Handler& callBack);
    static void Drops(ReceiveParse& rp);
    static void TreasureMap(ReceiveParse& rp, int32_t templateId, const eng::Handler& callBack);
    static inline eng::Handler useCallBack;
    static inline int32_t useId = 0;
    static inline int16_t useNum = 0;
};

} // namespace Devozaz
