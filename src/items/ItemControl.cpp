#include "src/items/ItemControl.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/battle/BattleManager.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/heroes/FasionPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/PetPanel.h"
#include "src/main/city/InputControl.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of a details record without its tail, and of one attribute pair of a tail.
constexpr int32_t RecordBytes = 10;
constexpr int32_t PairBytes = 5;

// One record of the details reply as read, applied once the whole reply has read.
struct Detail {
    std::shared_ptr<ItemData> item;
    int16_t count = 0;
    uint8_t strengthLv = 0;
    std::vector<std::pair<uint8_t, int32_t>> pairs; // attribute type (0: an inlaid rune's id), value
    uint8_t star = 0;
};

struct Details {
    std::vector<Detail> records;
    int32_t unknownId = 0; // a record for an item the bag lacks ended the reading
};

// Reads the reply without touching the bag, so that a body that does not read changes no item.
// A record's tail follows the kind of the bag's item of its id, so the reading stops at an id the
// bag lacks.
std::optional<Details> ReadDetails(ReceiveParse& rp, const PlayerData& player, std::string& error) {
    Details out;
    try {
        const int32_t n = rp.CheckCount(rp.getByte(), RecordBytes);
        out.records.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const int32_t id = rp.getInt();
            Detail d;
            d.count = rp.getShort();
            rp.getInt(); // the template id, known from the bag
            d.item = player.GetItemByFid(id);
            if (!d.item) {
                out.unknownId = id;
                break;
            }
            if (d.item->type == ItemType::Stone) {
                const int32_t m = rp.CheckCount(rp.getByte(), PairBytes);
                for (int32_t k = 0; k < m; ++k) {
                    const uint8_t type = rp.getByte();
                    d.pairs.emplace_back(type, rp.getInt());
                }
            } else if (d.item->type == ItemType::Equip) {
                d.strengthLv = rp.getByte();
                rp.getInt();
                const int32_t m = rp.CheckCount(rp.getByte(), PairBytes);
                for (int32_t k = 0; k < m; ++k) {
                    const uint8_t type = rp.getByte();
                    d.pairs.emplace_back(type, rp.getInt());
                }
                d.star = rp.getByte();
            }
            out.records.push_back(std::move(d));
        }
    } catch (const FrameReadError& e) {
        error = e.what();
        return std::nullopt;
    }
    // A field read from the zero tail behind the body means the reply was cut short.
    if (rp.ReadPastBody()) {
        error = "the reply runs past the body";
        return std::nullopt;
    }
    return out;
}

void Apply(const Detail& d, PlayerData& player) {
    ItemData& item = *d.item;
    item.isCheck = true;
    item.num = d.count;
    if (item.type == ItemType::Stone) {
        item.attributeStoneExList.clear();
        for (const auto& [type, value] : d.pairs)
            item.attributeStoneExList.Set(static_cast<AttributeType>(type), static_cast<float>(value));
        item.gs = ValueToolAttr::GetPower(item.attributeStoneExList);
    } else if (item.type == ItemType::Equip) {
        item.SetStrengthLv(d.strengthLv);
        item.attributeRuneList.clear();
        item.attributeAddList.clear();
        item.attributeAddValueList.clear();
        for (const auto& [type, value] : d.pairs) {
            if (type == 0) {
                item.attributeRuneList.push_back(value);
            } else {
                item.attributeAddList.push_back(static_cast<AttributeType>(type));
                item.attributeAddValueList.push_back(static_cast<float>(value));
            }
        }
        item.star = d.star;
    }
    player.AddBackItem(d.item);
    if (item.type != ItemType::Equip) return;
    try {
        ValueToolAttr::GetEquipPower(item);
    } catch (const TableDataError& e) {
        eng::Log::Warning("item " + std::to_string(item.id) + " has no score: " + e.what());
    }
}

void Unqueue(std::vector<int32_t>& queue, int32_t id) {
    if (auto at = std::find(queue.begin(), queue.end(), id); at != queue.end()) queue.erase(at);
}

} // namespace

void ItemControl::AddItem(int32_t itemId, int32_t templateId, int32_t count, bool isShowHead) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    std::shared_ptr<ItemData> item = p->GetItemByRid(templateId);
    if (item && item->amount != 1) {
        item->num += count;
    } else {
        item = std::make_shared<ItemData>(itemId, templateId, count);
        p->AddBackItem(item);
        p->AddBag(item->id);
        // The queue outlives a login, whose new bag names the same items again: each is asked for once.
        if (item->type != ItemType::Item && item->type != ItemType::Stone &&
            std::find(getItemList.begin(), getItemList.end(), itemId) == getItemList.end())
            getItemList.push_back(itemId);
    }
    // At the world's entry the login road recomputes all of this once every reply is in.
    if (GameData::gameState == GameState::Main) {
        if (item->equipPart >= EquipPart::FasionWeapon) {
            p->RefreshFasion();
            p->RefreshPower();
        } else if (item->smallType == 1 && item->effectType == 8) {
            FasionPanel::RefreshRed();
        } else if (item->smallType == 7) {
            PetPanel::CheckRed();
        }
    }
    if (isShowHead)
        DevozazTools::ShowHead(-20021, false, FormatArgs(DevozazTools::GetQualityColor(item->quality), item->name, count));
}

void ItemControl::GetItemInfo() {
    // Ids left from an earlier bag cannot be read back: a record's layout follows the bag item.
    PlayerData* p = NetData::playerData.get();
    std::erase_if(getItemList, [p](int32_t id) {
        if (p && p->GetItemByFid(id)) return false;
        eng::Log::Warning("item details: item " + std::to_string(id) + " is not in the bag; not asked for");
        return true;
    });
    if (getItemList.empty()) {
        GameUIHero::CheckUpHero();
        return;
    }
    const size_t n = std::min<size_t>(getItemList.size(), MAX_GETITEM_COUNT);
    askedItemList.assign(getItemList.begin(), getItemList.begin() + static_cast<std::ptrdiff_t>(n));
    SendPackage package(CM_ITEM_INFO);
    package.addByte(static_cast<uint8_t>(n));
    for (int32_t id : askedItemList) package.addInt(id);
    package.Send(SM_ITEM_INFO, eng::Handler(&ItemControl::Net21001_CallBack), true);
}

void ItemControl::Net21001_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_ITEM_INFO, eng::Handler(&ItemControl::Net21001_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    std::string error;
    std::optional<Details> details = ReadDetails(*rp, *p, error);
    if (!details) {
        // As a refused request: the ids stay queued for the next call.
        eng::Log::Error("item details refused, no item changed: " + error);
        return;
    }
    bool answered = false;
    for (const Detail& d : details->records) {
        answered = answered || std::find(askedItemList.begin(), askedItemList.end(), d.item->id) != askedItemList.end();
        Unqueue(getItemList, d.item->id);
        Apply(d, *p);
    }
    if (details->unknownId != 0) {
        eng::Log::Error("item details: item " + std::to_string(details->unknownId) +
                        " is not in the bag; the rest of the reply is not read");
        Unqueue(getItemList, details->unknownId);
    }
    // Ids a reply leaves out are asked for again while the replies go on answering some of those
    // asked; a reply that answers none of them ends that, or a server that never answers an id
    // would be asked for it forever.
    if (!answered) {
        for (int32_t id : askedItemList) {
            if (std::find(getItemList.begin(), getItemList.end(), id) == getItemList.end()) continue;
            eng::Log::Warning("item details: item " + std::to_string(id) + " was not answered; not asked for again");
            Unqueue(getItemList, id);
        }
    }
    askedItemList.clear();
    GetItemInfo();
}

void ItemControl::UseItem(int32_t id, int32_t hid, int16_t num, eng::Handler callBack) {
    PlayerData* p = NetData::playerData.get();
    chooseItem = p ? p->GetItemByFid(id) : nullptr;
    useCount = num;
    saveCallBack = std::move(callBack);
    SendPackage package(CM_USE_ITEM);
    package.addInt(id);
    package.addInt(hid);
    package.addShort(num);
    package.Send(SM_ITEM_RESULT, eng::Handler(&ItemControl::Net21003_CallBack),
                 eng::Handler(&ItemControl::Net21003_Refused), true);
}

void ItemControl::Net21003_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_ITEM_RESULT, eng::Handler(&ItemControl::Net21003_CallBack));
    // Taken first: a callback that uses again keeps its own.
    eng::Handler run = std::exchange(saveCallBack, {});
    std::shared_ptr<ItemData> used = std::exchange(chooseItem, nullptr);
    const int32_t count = std::exchange(useCount, 0);
    // Only this result answers the use: another feature's 21003 that arrives while the use is out
    // (a seat's or a worship's reward) takes nothing off the item.
    if (std::shared_ptr<ReceiveParse> rp = net->GetReceive()) Result(*rp, run, used, count);
}

void ItemControl::Net21003_Refused(const eng::Objs&) {
    // Nothing was used: no use is pending any more.
    saveCallBack = {};
    chooseItem.reset();
    useCount = 0;
}

void ItemControl::NetGetItem(ReceiveParse& rp, const eng::Handler& callBack) { Result(rp, callBack, nullptr, 0); }

namespace {

// Bytes of the smallest drop block (three empty lists).
constexpr int32_t DropBytes = 3;

void Report(std::initializer_list<QuestionFinishType> types) {
    for (QuestionFinishType t : types) QuestControl::SetQuest(t);
}

// Kind 1 and every kind not named: n drop blocks, each its own award, stored when it closes. All
// are read before the first is queued, so a block that does not read queues none.
void Drops(ReceiveParse& rp) {
    const int32_t n = rp.CheckCount(rp.getByte(), DropBytes);
    std::vector<std::shared_ptr<RewardData>> rewards;
    rewards.reserve(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        auto reward = std::make_shared<RewardData>();
        reward->AnalysisNewDrop(rp);
        rewards.push_back(std::move(reward));
    }
    for (const auto& reward : rewards) MessageJumpPanel::ShowAward(reward, true);
}

// The bag stack of instance id takes count as its new count, or the item is added.
void SetStack(PlayerData* p, int32_t itemId, int32_t templateId, int16_t count) {
    if (std::shared_ptr<ItemData> item = p ? p->GetItemByFid(itemId) : nullptr) item->num = count;
    else ItemControl::AddItem(itemId, templateId, count, false);
}

// Kind 2: one hero obtained, or one item whose stack now holds the count; nothing shown.
void One(ReceiveParse& rp) {
    const int32_t heroId = rp.getInt();
    PlayerData* p = NetData::playerData.get();
    if (rp.getByte() == 1) {
        const int32_t itemId = rp.getInt();
        const int32_t templateId = rp.getInt();
        SetStack(p, itemId, templateId, rp.getShort());
        Report({QuestionFinishType::GetItemMore});
    } else if (std::shared_ptr<HeroData> hero = p ? p->GetHero(heroId) : nullptr) {
        hero->have = true;
        Report({QuestionFinishType::HeroNum, QuestionFinishType::GetHero, QuestionFinishType::GetHeroMore});
    } else {
        eng::Log::Warning("item result: hero " + std::to_string(heroId) + " is not in the hero list; skipped");
    }
    ItemControl::GetItemInfo();
}

// Kind 3: one item whose stack now holds the count, in the bag at once and shown in an award that
// does not store it again.
void Shown(ReceiveParse& rp) {
    auto reward = std::make_shared<RewardData>();
    const int32_t itemId = rp.getInt();
    const int32_t templateId = rp.getInt();
    const int16_t count = rp.getShort();
    auto shown = std::make_shared<ItemData>(itemId, templateId, count);
    SetStack(NetData::playerData.get(), itemId, templateId, count);
    ItemControl::GetItemInfo();
    reward->resultItem.push_back(std::move(shown));
    MessageJumpPanel::ShowAward(reward, false);
    Report({QuestionFinishType::GetItemMore});
}

// Kind 6: the dig's result; the map used is the pending item.
void TreasureMap(ReceiveParse& rp, const std::shared_ptr<ItemData>& map, const eng::Handler& callBack) {
    const uint8_t result = rp.getByte();
    // The next map of this template walks to a newly drawn point. Without the map no key can be
    // formed: "MapPoint0" is no map's point.
    if (map) InputControl::ForgetMapPoint(map->rid);
    else eng::Log::Warning("treasure map result without a map in use: no dig point is reset");
    PlayerData* p = NetData::playerData.get();
    if (result == 2) {
        const int32_t battle = rp.getInt();
        const int32_t difficulty = rp.getInt();
        if (p) p->findBoxBossTempID = p->findBoxBossID = 0;
        BattleManager::GoFight(battle, BattleType::Treasure, difficulty, nullptr);
    } else if (result == 1) {
        auto reward = std::make_shared<RewardData>();
        reward->AnalysisNewDrop(rp);
        const int32_t boss = rp.getInt();
        const int32_t bossTemplate = boss != 0 ? rp.getInt() : 0;
        if (p) {
            p->findBoxBossID = boss;
            if (boss != 0) p->findBoxBossTempID = bossTemplate;
        }
        GameUIFindBox::ShowFind(reward);
        MessageJumpPanel::ShowAward(reward, true);
    } else {
        eng::Log::Warning("treasure map result " + std::to_string(result) + " is not known");
    }
    callBack({std::any(int32_t{ItemControl::KindTreasureMap}), std::any(int32_t{result})});
}

} // namespace

void ItemControl::Result(ReceiveParse& rp, const eng::Handler& callBack, const std::shared_ptr<ItemData>& used,
                         int32_t count) {
    const uint8_t kind = rp.getByte();
    try {
        if (kind == KindOne) One(rp);
        else if (kind == KindShown) Shown(rp);
        else if (kind == KindIgnored) {
            rp.getInt();
            rp.getInt();
            Report({QuestionFinishType::HeroQualityNumLv});
        } else if (kind == KindTreasureMap) TreasureMap(rp, used, callBack);
        else Drops(rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("item result of kind " + std::to_string(kind) + " does not read: " + e.what());
        return;
    }
    if (used) {
        PlayerData* p = NetData::playerData.get();
        if (p && used->type == ItemType::Item) p->UseItem(*used, count);
        DevozazTools::DeleteItemNumByItemBase(used, count);
        if (kind == KindShown) GameUIMain::BagRed();
    }
    callBack({});
}

} // namespace Devozaz
