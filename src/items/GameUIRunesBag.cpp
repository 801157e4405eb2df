// The rune altar's temporary bag emptied: one slot or every slot into the bag, or every rune up to
// the rune tab's decompose quality into chips. The server answers each with the item result,
// which the window reads itself; a slot empties only when that answer arrives.
#include "src/items/GameUIRunes.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/app/InstanceManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipMake_Runes.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// The smallest drop block: three empty counts.
constexpr int32_t DropBytes = 3;

// [u8 kind][u8 n] n drop blocks into one bundle; a count past the body is logged and nothing of
// the blocks is kept.
std::shared_ptr<RewardData> ReadResult(const std::shared_ptr<ReceiveParse>& rp) {
    // The caller gets a bundle in every case, empty when the reply is missing or unreadable, so
    // the callbacks call SaveBag on it without a null test.
    auto rd = std::make_shared<RewardData>();
    if (!rp) return rd;
    // The kind byte is read only to step over it; the count follows directly behind.
    rp->getByte();
    const int32_t n = rp->getByte();
    // This is a lower bound: 4 drops need at least 12 bytes, so 11 left are refused. Filled blocks
    // are longer, which is why the reading below can still fail after this test has passed.
    if (n * DropBytes > rp->BodyRemaining()) {
        eng::Log::Error("rune altar item result: " + std::to_string(n) + " drops past the body");
        return rd;
    }
    try {
        for (int32_t k = 0; k < n; ++k) rd->AnalysisAddDrop(*rp);
    } catch (const std::exception& e) {
        // Blocks read before the failing one are thrown away too, so a result is taken whole or
        // not at all.
        eng::Log::Error(std::string("rune altar item result does not read: ") + e.what());
        rd->Clear();
    }
    return rd;
}

// Turns a cell's name back into its slot index. Text that is no number and negative numbers give
// nullopt, so callers can cast to size_t without wrapping; the upper bound against stoneList is
// theirs to test.
std::optional<int32_t> SlotOf(const std::string& id) {
    const std::optional<int32_t> s = TableRead::TryInt(id);
    if (!s || *s < 0) return std::nullopt;
    return s;
}

// The rune tab's decompose quality; the row's default while the workshop is not there.
QualityType DecomposeQuality() {
    // An open workshop's current choice wins. Otherwise the third value of the constant row is
    // used, or None when the row has fewer than three values.
    if (const GameUIEquipMake* make = GameUIEquipMake::instance(); make && make->rootRunes) return make->rootRunes->type;
    const std::vector<int32_t> v = TableRead::ConstantList(GameUIRunes::RuneRow);
    return v.size() > 2 ? static_cast<QualityType>(v[2]) : QualityType::None;
}

} // namespace

// Asks the server for a single slot, either from a click on its cell or from AutoClick. The slot
// stays filled here until Net21003_CallBack_GetOne runs.
void GameUIRunes::putInBag(const std::string& id) {
    const std::optional<int32_t> slot = SlotOf(id);
    if (!slot || static_cast<size_t>(*slot) >= stoneList.size()) {
        eng::Log::Warning("rune altar: no slot " + id + " to pick up");
        return;
    }
    const int32_t temp = stoneList[static_cast<size_t>(*slot)].first;
    // FreeRunes is the number held, since MAXBAG minus it is the room left. With no room, only
    // templates whose decimal id begins with 6 are stopped; other items may still be picked up.
    if (FreeRunes() >= MAXBAG && std::to_string(temp).starts_with("6")) {
        DevozazTools::ShowHead(-41174, false);
        return;
    }
    // The callback finds the slot to empty through putid, not through the reply, so it has to be
    // set before the request goes out.
    putid = id;
    SendPackage p(CM_RUNE_GET);
    // A first byte of 0 asks for the slot in the second byte; ButtonAutoPickUp sends 1 to ask for
    // all of them.
    p.addByte(0);
    p.addByte(static_cast<uint8_t>(*slot));
    p.Send(SM_ITEM_MESSAGE, eng::Handler(this, &GameUIRunes::Net21003_CallBack_GetOne), eng::Handler(this, &GameUIRunes::Net21003_Refused), true);
}

// Dropping the queue ends the chain of single pick-ups: the remaining slots are not asked for and
// keep their items.
void GameUIRunes::Net21003_Refused(const eng::Objs&) { saveAutoClick.clear(); }

void GameUIRunes::Net21003_CallBack_GetOne(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ITEM_MESSAGE, eng::Handler(this, &GameUIRunes::Net21003_CallBack_GetOne));
    // The slot can be zeroed before setBag starts because the routine takes the item from the
    // cell's One_Item, not from stoneList.
    if (const std::optional<int32_t> slot = SlotOf(putid); slot && static_cast<size_t>(*slot) < stoneList.size()) {
        stoneList[static_cast<size_t>(*slot)].first = 0;
        StartRoutine(setBag(eng::Ref<GameUIRunes>(this), putid));
    }
    ReadResult(rp)->SaveBag(false);
    RefreshBagRed();
    QuestControl::SetQuest(QuestionFinishType::RUNE_GET);
    // The next queued slot is requested only now, after putid has been used, because putid can
    // remember just one request.
    AutoClick();
}

// Chips need no room in the rune bag, so they are sorted apart from everything else. If all the
// others fit, one request takes the lot; otherwise slots go one by one through saveAutoClick,
// chips first. With room for 3, two chips and five others queue both chips and the first three
// others.
void GameUIRunes::ButtonAutoPickUp() {
    std::vector<int32_t> chips, others;
    for (size_t s = 0; s < stoneList.size(); ++s) {
        if (stoneList[s].first == 0) continue;
        (stoneList[s].first == CHIPID ? chips : others).push_back(static_cast<int32_t>(s));
    }
    const int32_t free = MAXBAG - FreeRunes();
    saveAutoClick.clear();
    // With a full bag chips are all that can still be taken; without them the player is told and
    // nothing is sent.
    if (free == 0) {
        if (chips.empty()) {
            DevozazTools::ShowHead(-10248, false);
            return;
        }
        saveAutoClick = chips;
        AutoClick();
        return;
    }
    if (static_cast<int32_t>(others.size()) <= free) {
        if (chips.empty() && others.empty()) return;
        SendPackage p(CM_RUNE_GET);
        p.addByte(1);
        p.addByte(0);
        p.Send(SM_ITEM_MESSAGE, eng::Handler(this, &GameUIRunes::Net21003_CallBack_GetAll), true);
        return;
    }
    saveAutoClick = chips;
    // The index stays in range because others holds more than free entries here. A negative free,
    // when more is held than MAXBAG, queues chips alone.
    for (int32_t k = 0; k < std::max(free, 0); ++k) saveAutoClick.push_back(others[static_cast<size_t>(k)]);
    AutoClick();
}

// Takes one slot off the queue before asking for it, so the answer's own call to this method moves
// on to the next; an empty queue ends the chain.
void GameUIRunes::AutoClick() {
    if (saveAutoClick.empty()) return;
    const int32_t slot = saveAutoClick.front();
    saveAutoClick.erase(saveAutoClick.begin());
    putInBag(std::to_string(slot));
}

// The reply to the request for all slots: each filled slot is emptied and gets its own flight, and
// these run side by side.
void GameUIRunes::Net21003_CallBack_GetAll(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ITEM_MESSAGE, eng::Handler(this, &GameUIRunes::Net21003_CallBack_GetAll));
    for (size_t s = 0; s < stoneList.size(); ++s) {
        if (stoneList[s].first == 0) continue;
        stoneList[s].first = 0;
        StartRoutine(setBag(eng::Ref<GameUIRunes>(this), std::to_string(s)));
    }
    ReadResult(rp)->SaveBag(false);
    QuestControl::SetQuest(QuestionFinishType::RUNE_GET);
}

// Flies a copy of the cell to the rune-bag button, then reports the item. Both parameters are
// taken by value and so live in the coroutine's frame: putid may already name the next slot while
// this one is waiting.
eng::Routine GameUIRunes::setBag(eng::Ref<GameUIRunes> self, std::string id) {
    const std::optional<int32_t> slot = SlotOf(id);
    eng::GameObject* cell = slot ? self->Cell(*slot) : nullptr;
    eng::GameObject* itemObject = cell ? cell->FindChild("One_Item") : nullptr;
    One_Item* shown = itemObject ? itemObject->GetComponent<One_Item>() : nullptr;
    InstanceManager* pool = InstanceManager::instance();
    if (!shown || !shown->item || !self->runesBag || !pool) co_return;
    // Holding the item here keeps it for the message after the wait, whatever the cell shows by
    // then.
    const std::shared_ptr<ItemData> item = shown->item;
    eng::Ref<eng::GameObject> copy = pool->Create(FlyCellTemplate);
    if (copy) {
        copy->SetParent(self->gameObject()->Self(), false);
        copy->transform().SetPosition(cell->transform().position());
        copy->transform().SetLocalScale({1, 1, 1});
        copy->SetActive(false);
        copy->SetActive(true);
        if (eng::GameObject* o = copy->FindChild("One_Item"))
            if (One_Item* one = o->GetComponent<One_Item>()) {
                one->InitFromItemData(item);
                cells::SetText(one->nameLabel, ColoredName(*item));
            }
        self->refreshAttr(copy.Get(), *item);
        // The copy is a child of the window, so the button's world position is converted into the
        // window's own space.
        const eng::Vec3 end = self->gameObject()->transform().InverseTransformPoint(self->runesBag->transform().position());
        eng::ui::TweenPosition::Begin(copy.Get(), 0.8f, end);
        eng::ui::TweenScale::Begin(copy.Get(), 0.8f, {0, 0, 0});
        // Taken back at 1.0, later than the 0.8 flight and the 0.6 wait, so the copy is still out
        // when it is hidden below.
        pool->DeCreate(copy, 1.0f);
    }
    cell->SetActive(false);
    co_await eng::WaitSeconds(0.6f);
    // The window may have been destroyed during the wait, so self is tested again before use.
    if (!self) co_return;
    if (copy) {
        // At 0.6 the tweens still have 0.2 to run; they are switched off so that they do not go on
        // moving a hidden copy.
        for (auto* t : copy->GetComponents<eng::ui::Tweener>()) t->SetEnabled(false);
        copy->SetActive(false);
    }
    self->RefreshRes();
    DevozazTools::ShowHead(-20021, true, {DevozazTools::GetQualityColor(item->quality), item->name, item->num});
}

// Counts the matching slots first, so that a request is sent only when at least one rune would be
// decomposed.
void GameUIRunes::AutoDecompose() {
    const QualityType q = DecomposeQuality();
    int32_t runes = 0;
    for (const auto& [temp, count] : stoneList) {
        // The id prefix is a cheap filter that avoids building an ItemData for other items; type
        // and quality decide afterwards.
        if (temp == 0 || !std::to_string(temp).starts_with("6")) continue;
        const ItemData item(0, temp, count);
        // Adds one for each matching slot, whatever its count, since only zero or not zero
        // matters.
        runes += item.type == ItemType::Runes && item.quality <= q;
    }
    if (runes == 0) {
        DevozazTools::ShowHead(-41176, false);
        return;
    }
    SendPackage p(ItemDataManager::CM_RUNE_SALE_NEW);
    p.addByte(1);
    p.addByte(1);
    p.addInt(static_cast<int32_t>(q));
    p.Send(SM_ITEM_MESSAGE, eng::Handler(this, &GameUIRunes::Net21003_CallBack_DecomposeAll), true);
}

void GameUIRunes::Net21003_CallBack_DecomposeAll(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ITEM_MESSAGE, eng::Handler(this, &GameUIRunes::Net21003_CallBack_DecomposeAll));
    const QualityType q = DecomposeQuality();
    std::vector<int32_t> noted;
    for (size_t s = 0; s < stoneList.size(); ++s) {
        // Bound by reference, so zeroing temp and count below empties the slot in stoneList
        // itself.
        auto& [temp, count] = stoneList[s];
        if (temp == 0) continue;
        const ItemData item(0, temp, count);
        const bool rune = item.type == ItemType::Runes && item.quality <= q;
        // Chip slots are emptied along with the runes, whatever their quality; other items and
        // better runes stay.
        if (!rune && temp != CHIPID) continue;
        QuestControl::SetQuest(QuestionFinishType::RUNE_SALE, {static_cast<int32_t>(item.quality)});
        temp = 0;
        count = 0;
        noted.push_back(static_cast<int32_t>(s));
    }
    std::shared_ptr<RewardData> rd = ReadResult(rp);
    rd->SaveBag(false);
    StartRoutine(DecomposeAllAction(eng::Ref<GameUIRunes>(this), rd, noted));
}

// Hides the items of the emptied slots and lights their glow for half a second before the bag is
// redrawn. The slot list and the rewards are the routine's own, so they outlast the callback that
// started it.
eng::Routine GameUIRunes::DecomposeAllAction(eng::Ref<GameUIRunes> self, std::shared_ptr<RewardData> rd, std::vector<int32_t> list) {
    for (int32_t s : list) {
        eng::GameObject* cell = self->Cell(s);
        if (!cell) continue;
        if (eng::GameObject* o = cell->FindChild("One_Item")) o->SetActive(false);
        if (eng::GameObject* o = cell->FindChild("Decompose")) o->SetActive(true);
    }
    co_await eng::WaitSeconds(0.5f);
    if (!self) co_return;
    DevozazTools::ShowHead(*rd);
    self->RefreshRes();
    self->RefreshBag();
}

} // namespace Devozaz
