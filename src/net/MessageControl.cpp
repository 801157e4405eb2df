

/*
 * Sends the shared requests and handles their replies, along with the chat and notice pushes. A
 * request stores the caller's handler and registers a reply method; that method removes its
 * registration, reads the current message, updates the shared data and runs the stored handler.
 * Each handler slot holds one handler, so a new request using the same slot replaces one still
 * waiting. Bodies are read strictly in order, and counts are checked before their entries are
 * read. The push handlers are registered once in Awake and do not remove themselves.
 */
#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/util/Text.h"
#include "src/app/Debuger.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/arena/HolyPanel.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/heroes/GameUIHero.h"
#include "src/main/PhyManager.h"
#include "src/social/ChatManger.h"
#include "src/net/MessageControl.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/MailPanel.h"
#include <utility>
#include <any>
#include <string>

namespace Devozaz {
namespace {

using Ui = UIManager::MessageInfo;

// Smallest encodings, for checking counts read from a body against what it can hold.
constexpr int32_t ResEntryBytes = 1 + 4 + 4 + 1;
// 28 bytes: a record with an empty name (2 bytes), no looks, no guild name, no heroes and no pet.
// A field added to the record in Net23002_CallBack must be counted here.
constexpr int32_t PlayerRecordBytes = 4 + 2 + 1 + 4 + 1 + 4 + 1 + 1 + 4 + 1 + 4 + 1;
// Heroes have no optional part, so these 11 bytes are the exact size.
constexpr int32_t HeroEntryBytes = 4 + 1 + 1 + 1 + 4;
// 13 bytes with an empty name, so a count of 4 needs at least 52 bytes of body.
constexpr int32_t PersonBytes = 4 + 2 + 1 + 4 + 1 + 1;

NetWorkManager* Net() { return NetWorkManager::instance(); }

void UiEvent(Ui id, const eng::Objs& objs = {}) {
    if (UIManager* ui = UIManager::existing())
        ui->DoEvent(id, objs);
}

// The message being dispatched; a handler run without one has nothing to read.
std::shared_ptr<ReceiveParse> Current(int32_t id) {
    // The shared pointer keeps the message alive for as long as the handler holds it.
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp)
        eng::Log::Error("message " + std::to_string(id) + ": nothing received");
    return rp;
}

} // namespace

MessageControl* MessageControl::Create(eng::GameObject& host) {
    // A second component would register the pushes again in Awake, so a live one is reused.
    if (MessageControl* live = instance())
        return live;
    return host.AddComponent<MessageControl>();
}

void MessageControl::Awake() {
    // Set before the check below, so the component is recorded even when there is no connection
    // manager and no push gets registered.
    _instance = eng::Ref<MessageControl>(this);
    NetWorkManager* net = Net();
    if (!net) {
        eng::Log::Error("shared message handlers without a connection manager");
        return;
    }
    net->AddEvent(SM_CHAT, eng::Handler(this, &MessageControl::Net25001_CallBack), true);
    net->AddEvent(SM_NOTICE, eng::Handler(this, &MessageControl::Net30000_CallBack), true);
    net->AddEvent(SM_BROADCAST, eng::Handler(this, &MessageControl::Net30002_CallBack), true);
}

void MessageControl::RunCallBack(eng::Handler& stored) {
    // Cleared first: a callback that asks again stores its next callback.
    eng::Handler run = stored;
    stored = {};
    run({});
}

// ---- resources and sales

void MessageControl::Send20008(int16_t requestId, uint8_t type, void (MessageControl::*handler)(const eng::Objs&)) {
    // Refreshes, purchases and sales are all answered by SM_RESOURCE_REPLY. The method registered
    // for the reply decides which stored callback runs.
    SendPackage p(requestId);
    p.addByte(type);
    p.Send(SM_RESOURCE_REPLY, eng::Handler(this, handler), true);
}

void MessageControl::RefreshRes(ResType type, const eng::Handler& cb) {
    res_CallBack = cb;
    Send20008(CM_RESOURCE_REPLY, EnumValue(type), &MessageControl::Net20008_CallBack);
}

// Only one of the two callbacks runs for a purchase: the reply drops buy_Refused, and a refusal
// drops res_CallBack.
void MessageControl::BuyRes(ResType type, const eng::Handler& cb, const eng::Handler& refused) {
    res_CallBack = cb;
    buy_Refused = refused;
    SendPackage p(CM_RESOURCE_BUY);
    p.addByte(EnumValue(type));
    p.Send(SM_RESOURCE_REPLY, eng::Handler(this, &MessageControl::Net20008_CallBack),
           eng::Handler(this, &MessageControl::Net20008_Refused), true);
}

void MessageControl::Net20008_Refused(const eng::Objs&) {
    // The refused purchase's callback must not answer a later reply.
    res_CallBack = {};
    RunCallBack(buy_Refused);
}

void MessageControl::SellItem(int32_t id, int16_t count, const eng::Handler& cb, const eng::Handler& refused) {
    // A single sale has its own slot, so it leaves a callback waiting in res_CallBack alone.
    sell_CallBack = cb;
    SendPackage p(CM_SELL_ITEM);
    p.addInt(id);
    p.addShort(count);
    p.Send(SM_RESOURCE_REPLY, eng::Handler(this, &MessageControl::Net20008_CallBack_Ex1), refused, true);
}

// Sells the entries one at a time, each sent after the reply to the one before. With ids {11, 12,
// 13} and counts {1, 5}, only 11 and 12 are sold. An empty list sends nothing and runs the
// callback before returning.
void MessageControl::SellItem_Ex(std::vector<int32_t> ids, std::vector<int16_t> counts, const eng::Handler& cb) {
    res_CallBack = cb;
    if (ids.size() != counts.size()) {
        eng::Log::Error("sale of " + std::to_string(ids.size()) + " items with " + std::to_string(counts.size()) +
                        " counts; the shorter list decides");
        size_t n = std::min(ids.size(), counts.size());
        ids.resize(n);
        counts.resize(n);
    }
    idList = std::move(ids);
    countList = std::move(counts);
    // Keeps the starting length, since idList shrinks with each reply; the refusal handler needs
    // both.
    saleCount = static_cast<int32_t>(idList.size());
    if (!idList.empty()) {
        SendNextSale();
        return;
    }
    RunCallBack(res_CallBack);
}

// Needs a non-empty list. The front entry stays in the list until its reply arrives, so a refused
// one does not count as sold.
void MessageControl::SendNextSale() {
    SendPackage p(CM_SELL_ITEM);
    p.addInt(idList.front());
    p.addShort(countList.front());
    p.Send(SM_RESOURCE_REPLY, eng::Handler(this, &MessageControl::Net20008_CallBack_Ex),
           eng::Handler(this, &MessageControl::Net20008_Refused_Ex), true);
}

// With 5 entries and the third refused, idList still holds 3, so the caller gets 5 - 3 = 2.
void MessageControl::Net20008_Refused_Ex(const eng::Objs&) {
    // The chain ends at the refused item; the caller learns how many went before it.
    const int32_t sold = saleCount - static_cast<int32_t>(idList.size());
    idList.clear();
    countList.clear();
    // Emptied before the call, so the handler may start a new sale. It gets a count only here; a
    // chain that completes runs it without arguments.
    eng::Handler run = std::exchange(res_CallBack, {});
    run({sold});
}

void MessageControl::Net20008_CallBack(const eng::Objs&) {
    // Left registered, this method would also run for the reply to a later sale.
    Net()->RemoveEvent(SM_RESOURCE_REPLY, eng::Handler(this, &MessageControl::Net20008_CallBack));
    Analysis2008();
    // The purchase went through, so its refusal handler must not be left for a later one.
    buy_Refused = {};
    RunCallBack(res_CallBack);
}

void MessageControl::Net20008_CallBack_Ex1(const eng::Objs&) {
    Net()->RemoveEvent(SM_RESOURCE_REPLY, eng::Handler(this, &MessageControl::Net20008_CallBack_Ex1));
    Analysis2008();
    RunCallBack(sell_CallBack);
}

void MessageControl::Net20008_CallBack_Ex(const eng::Objs&) {
    // Removed for each reply; SendNextSale registers it again while entries remain.
    Net()->RemoveEvent(SM_RESOURCE_REPLY, eng::Handler(this, &MessageControl::Net20008_CallBack_Ex));
    Analysis2008();
    // The reply confirms the front entry. The callback runs only once the last entry has been
    // confirmed.
    if (!idList.empty()) {
        idList.erase(idList.begin());
        countList.erase(countList.begin());
        if (!idList.empty()) {
            SendNextSale();
            return;
        }
    }
    RunCallBack(res_CallBack);
}

void MessageControl::Analysis2008() {
    std::shared_ptr<ReceiveParse> rp = Current(SM_RESOURCE_REPLY);
    if (!rp)
        return;
    // Each entry is 10 bytes: type, value, time and count. All four are read whatever the type,
    // since skipping one would shift every later entry.
    const int32_t n = rp->CheckCount(rp->getByte(), ResEntryBytes);
    PlayerData* player = NetData::playerData.get();
    for (int32_t i = 0; i < n; ++i) {
        auto type = static_cast<ResType>(rp->getByte());
        int32_t value = rp->getInt();
        int32_t time = rp->getInt();
        uint8_t count = rp->getByte();
        DataTools::SetRes(type, value, false);
        switch (type) {
        case ResType::Gold:
            if (player)
                player->alchemyBuyTime = count;
            break;
        case ResType::Physical:
            // Without player data the resource itself and PhyManager are still updated.
            if (player) {
                player->physicalTime = time;
                player->physicalRefreshCount = count;
            }
            PhyManager::PhyTime = count;
            break;
        case ResType::Energy:
            if (player) {
                player->energyTime = time;
                player->energyRefreshCount = count;
            }
            PhyManager::EnergyTime = count;
            break;
        default: break;
        }
    }
    // One event after the loop covers all the entries, and it is sent before the caller's callback
    // runs.
    UiEvent(Ui::UpdateRes);
}

// ---- other players

void MessageControl::FindPlayerInfo(const eng::Handler& cb, const std::vector<int32_t>& fids) {
    callBack = cb;
    const float now = eng::Time::realtimeSinceStartup();
    std::vector<int32_t> ask;
    for (int32_t fid : fids) {
        auto it = bufferPlayer.find(fid);
        if (it != bufferPlayer.end()) {
            // An entry is still good at exactly infoTime + CLEARTIME. An older or null one is
            // erased, so GetPlayerInfo returns null for it until the reply arrives.
            if (it->second && now <= it->second->infoTime + CLEARTIME)
                continue;
            bufferPlayer.erase(it);
            ask.push_back(fid);
            continue;
        }
        if (fid < 1) {
            eng::Log::Error("请求玩家ID为" + std::to_string(fid) + "的信息");
            continue;
        }
        ask.push_back(fid);
    }
    // With nothing to ask for, the callback runs before this method returns, so callers must be
    // ready for that.
    if (ask.empty()) {
        callBack({});
        return;
    }
    // The count travels as one byte.
    if (ask.size() > 255) {
        eng::Log::Error("asked for " + std::to_string(ask.size()) + " players at once; the first 255 are asked");
        ask.resize(255);
    }
    SendPackage p(CM_VIEW_SIMPLE_PLAYER);
    p.addByte(static_cast<uint8_t>(ask.size()));
    for (int32_t fid : ask)
        p.addInt(fid);
    p.Send(SM_VIEW_PLAYER_SIMPLE_INFO, eng::Handler(this, &MessageControl::Net23002_CallBack), true);
}

// Does not check the record's age; null when the player is not buffered.
std::shared_ptr<ShowData> MessageControl::GetPlayerInfo(int32_t fid) const {
    auto it = bufferPlayer.find(fid);
    return it == bufferPlayer.end() ? nullptr : it->second;
}

void MessageControl::Net23002_CallBack(const eng::Objs&) {
    Net()->RemoveEvent(SM_VIEW_PLAYER_SIMPLE_INFO, eng::Handler(this, &MessageControl::Net23002_CallBack));
    std::shared_ptr<ReceiveParse> rp = Current(SM_VIEW_PLAYER_SIMPLE_INFO);
    if (!rp)
        return;
    const int32_t n = rp->CheckCount(rp->getByte(), PlayerRecordBytes);
    for (int32_t i = 0; i < n; ++i) {
        int32_t id = rp->getInt();
        std::string name = rp->getString();
        uint8_t level = rp->getByte();
        int32_t rid = rp->getInt();
        uint8_t vip = rp->getByte();
        int32_t power = rp->getInt();
        // Each look is a 4-byte id.
        const int32_t k = rp->CheckCount(rp->getByte(), 4);
        std::vector<int32_t> looks;
        looks.reserve(static_cast<size_t>(k));
        for (int32_t j = 0; j < k; ++j)
            looks.push_back(rp->getInt());
        auto record = std::make_shared<ShowData>(id, rid, level, vip, std::move(name), 0, 0, &looks);
        record->allPower = power;
        record->online = rp->getByte() == 1;
        record->guildID = rp->getInt();
        // The guild name is in the body only when the guild id is not 0. Reading it regardless
        // would swallow the hero count.
        if (record->guildID != 0)
            record->guildName = rp->getString();
        const int32_t m = rp->CheckCount(rp->getByte(), HeroEntryBytes);
        // Makes the list exist even for a player with no heroes.
        record->unit.emplace();
        std::shared_ptr<HeroData> mainHero;
        for (int32_t j = 0; j < m; ++j) {
            int32_t tid = rp->getInt();
            uint8_t star = rp->getByte();
            uint8_t wake = rp->getByte();
            uint8_t heroLevel = rp->getByte();
            int32_t fight = rp->getInt();
            auto hero = std::make_shared<HeroData>(tid, heroLevel, star, 0, wake);
            hero->fightNum = fight;
            record->unit->push_back(hero);
            // The hero whose id equals the player's rid is the main one; its star and wake are
            // copied to the record. With no match they keep their initial values.
            if (tid == rid) {
                mainHero = hero;
                record->star = star;
                record->wake = wake;
            }
        }
        int32_t petId = rp->getInt();
        // Star and level follow only a pet id other than 0, star first on the wire although the
        // constructor takes level first.
        if (petId != 0) {
            uint8_t petStar = rp->getByte();
            uint8_t petLevel = rp->getByte();
            record->pet = std::make_shared<PetData>(petId, petLevel, petStar, QualityType::White);
        }
        // The country comes after the heroes and the pet, so mainHero is remembered until it can
        // be set.
        auto country = static_cast<CountryType>(rp->getByte());
        record->country = country;
        if (mainHero)
            mainHero->country = country;
        bufferPlayer[id] = std::move(record);
    }
    RunCallBack(callBack);
}

// ---- chat

void MessageControl::Net25001_CallBack(const eng::Objs&) {
    if (std::shared_ptr<ReceiveParse> rp = Current(SM_CHAT))
        Net25001One(*rp);
}

// Only reads the body; TellChatLine does the storing and showing. The sender comes first, and a
// private line has the other party second.
MessageControl::ChatLine MessageControl::ReadChatLine(ReceiveParse& rp) {
    ChatLine line;
    line.channel = rp.getByte();
    const int32_t n = rp.CheckCount(rp.getByte(), PersonBytes);
    line.persons.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        auto c = std::make_shared<ChatData>();
        c->id = rp.getInt();
        c->name = rp.getString();
        c->lv = rp.getByte();
        c->rid = rp.getInt();
        // A hero without a table entry gets an empty icon.
        c->icon = std::string(XmlManager::GetValue(XmlType::heroBaseTemplate, c->rid, "headImg").value_or(""));
        c->cycleCount = rp.getByte();
        c->type = line.channel;
        c->country = static_cast<CountryType>(rp.getByte());
        line.persons.push_back(std::move(c));
    }
    // With no persons there is no one to hold the rest, so it is left unread.
    if (line.persons.empty()) return line;
    ChatData& first = *line.persons.front();
    // The end of the body belongs to the sender: flag 1 brings a time and a yyid, any other value
    // a text.
    if (rp.getByte() == 1) {
        first.time = rp.getByte();
        first.yyid = rp.getInt();
    } else {
        first.say = rp.getString();
    }
    return line;
}

void MessageControl::TellChatLine(const ChatLine& line) {
    const auto channel = static_cast<ChatManger::ChatType>(line.channel);
    const std::vector<std::shared_ptr<ChatData>>& persons = line.persons;
    if (persons.empty()) {
        SendPackage::SendMsg("Net25001_CallBack:type:" + std::to_string(line.channel) + ",num = 0");
        return;
    }
    const ChatData& first = *persons.front();
    const bool isPrivate = channel == ChatManger::ChatType::Oneself;
    std::shared_ptr<ChatData> second = persons.size() > 1 ? persons[1] : nullptr;
    PlayerData* player = NetData::playerData.get();
    const bool fromMe = player && first.id == player->id;
    if (isPrivate && player) {
        // The partner is whoever is not the player: for player 7, both {7, 12} and {12, 7} give
        // 12. It is null when the player's own line names no second person.
        std::shared_ptr<ChatData> partner = fromMe ? second : persons.front();
        if (partner) {
            // Other players' lines grow this list: it stays bounded, and a conversation going on
            // with the partner already in front writes nothing.
            const std::string key = "nearTalk" + std::to_string(player->id);
            const std::string before = SaveManager::ContainString(key) ? SaveManager::LoadString(key) : "";
            const std::string after = RecentPartners(before, partner->id);
            if (after != before) SaveManager::Save(key, after);
        }
    }
    if (ChatManger::instance)
        ChatManger::instance->AddHistory(channel, persons.front(), isPrivate ? second : nullptr);
    if (player) {
        // Stays empty for lines that are not private.
        std::any other;
        if (isPrivate) {
            std::shared_ptr<ChatData> party = fromMe ? second : persons.front();
            if (party)
                other = party;
        }
        UiEvent(Ui::Chat, {std::any(static_cast<int32_t>(channel)), other, std::any(int32_t{fromMe ? 1 : 0})});
    }
    if (isPrivate)
        UiEvent(Ui::FriendRed);
}

// Puts the partner in front and keeps the others in order, without duplicates or entries that are
// not numbers. "12@7@30@" with partner 7 becomes "7@12@30@" if the limit allows three.
std::string MessageControl::RecentPartners(std::string_view list, int32_t partner) {
    std::vector<int32_t> ids{partner};
    for (const std::string& entry : eng::Split(list, '@', true)) {
        // The partner is already in ids, so when the list is full it is the entries at the far end
        // that drop out.
        if (ids.size() >= MaxRecentPartners) break;
        std::optional<int32_t> id = eng::ParseInt(entry);
        if (id && std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    }
    std::string out;
    for (int32_t id : ids) out.append(std::to_string(id)).push_back('@');
    return out;
}

// ---- notices

void MessageControl::Net30000_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Current(SM_NOTICE);
    if (!rp)
        return;
    // Only the leading code is read here.
    switch (rp->getShort()) {
    case 600:
        MailPanel::NewMail();
        break;
    case 900:
        GameUIHero::RefreshTitleRed(true);
        break;
    case 901:
        HolyPanel::SetRed(true);
        break;
    case 902: UiEvent(Ui::TriggerFunction, {std::any(int32_t{0})}); break;
    default: break; // the features that listen to 30000 themselves
    }
}

} // namespace Devozaz
