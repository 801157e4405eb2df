// The rankings' requests and replies, one reader per reply layout; a reply whose counts do not fit
// its body is logged and left out (the tab stays as its selection reset it).
#include "src/arena/GameUITopTen.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Least bytes of one hero entry (template, level, star, wake) and of the shortest entries.
constexpr int32_t HeroBytes = 4 + 2 + 1 + 1;
// Each sum follows its reader field by field, a string counting 2 and a list 1 for its count, as
// if both were empty. Here that makes 24 bytes, so a claimed count of 100 entries needs at least
// 2400. A field added to a reader has to be added here too.
constexpr int32_t ArenaEntryBytes = 4 + 4 + 2 + 2 + 1 + 4 + 4 + 1 + 1 + 1;
constexpr int32_t RankEntryBytes = 2 + 4 + 2 + 1 + 1 + 1 + 1 + 4 + 4 + 1 + 1;
constexpr int32_t GuildEntryBytes = 4 + 2 + 4 + 1 + 2 + 4 + 2 + 4 + 1;
constexpr int32_t TopArenaEntryBytes = 4 + 2 + 1 + 4 + 4 + 1 + 4 + 1 + 1;
constexpr int32_t CrossGuildEntryBytes = 4 + 2 + 4 + 2 + 2 + 2 + 4 + 4 + 1 + 1;

// May be null; the callbacks that use it test it before reading from it.
PlayerData* Player() { return NetData::playerData.get(); }

// Narrowed to 16 bits because the requests carry the length as a short.
int16_t Length() { return static_cast<int16_t>(TableRead::ConstantInt(GameUITopTen::LengthRow)); }

// A count byte followed by that many 4-byte ints. The count is checked against the body before the
// loop trusts it.
std::vector<int32_t> Looks(ReceiveParse& rp) {
    const int32_t m = rp.CheckCount(rp.getByte(), 4);
    std::vector<int32_t> looks;
    for (int32_t k = 0; k < m; ++k) looks.push_back(rp.getInt());
    return looks;
}

// The values are read in separate statements because C++ does not fix the order in which function
// arguments are evaluated; reads placed inside the make_shared call could come out swapped.
std::vector<std::shared_ptr<HeroData>> Heroes(ReceiveParse& rp) {
    const int32_t c = rp.CheckCount(rp.getByte(), HeroBytes);
    std::vector<std::shared_ptr<HeroData>> heroes;
    for (int32_t k = 0; k < c; ++k) {
        const int32_t tmpl = rp.getInt();
        const int16_t level = rp.getShort();
        const uint8_t star = rp.getByte();
        const uint8_t wake = rp.getByte();
        heroes.push_back(std::make_shared<HeroData>(tmpl, level, star, 0, wake));
    }
    return heroes;
}

// Finds the first hero whose rid is the look shown for the player, or null if none matches. The
// result is the same object as in the list, so a change made through it is seen in the record's
// unit as well.
std::shared_ptr<HeroData> MainHero(const std::vector<std::shared_ptr<HeroData>>& heroes, int32_t look) {
    for (const auto& h : heroes)
        if (h && h->rid == look) return h;
    return nullptr;
}

// The guild numbers stay 0 until the reader sets them. Without a record, SetData shows the bare
// badge for a rank of 1 or more and the None text below that.
std::shared_ptr<TopTenData> Entry(int32_t rank, std::shared_ptr<ShowData> record = nullptr) {
    auto d = std::make_shared<TopTenData>();
    d->rank = rank;
    d->showData = std::move(record);
    return d;
}

// Reads a whole reply; a reply that does not fit is logged and none of it is kept.
template <class F>
bool ReadAll(const std::shared_ptr<ReceiveParse>& rp, const char* what, F read) {
    // A null reply ends here without a log line. The callers collect into local variables and
    // touch the window's members only after true is returned, so a read that throws halfway leaves
    // no partial list behind. Exceptions other than FrameReadError pass through.
    if (!rp) return false;
    try {
        read(*rp);
        return true;
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("rankings: ") + what + " refused, the tab stays empty: " + e.what());
        return false;
    }
}

} // namespace

// Sends the request of one tab and names the reply and the callback that will take it. Tabs 1 to 4
// share one request and differ in its tab byte; tab 0 needs two round trips, the second sent from
// Net22100_CallBack.
void GameUITopTen::SendTab(int32_t tab) {
    if (tab == 0) {
        SendPackage(CM_ARENA_INFO).Send(SM_ARENA_INFO, eng::Handler(this, &GameUITopTen::Net22100_CallBack), true);
    } else if (tab <= 4) {
        SendPackage p(CM_RANK_INFO);
        p.addByte(static_cast<uint8_t>(tab));
        p.addShort(1);
        p.addShort(Length());
        p.Send(SM_RANK_INFO, eng::Handler(this, &GameUITopTen::Net28100_CallBack), true);
    } else if (tab == 5) {
        SendPackage p(CM_RANK_GUILD_INFO);
        p.addShort(1);
        p.addShort(Length());
        p.Send(SM_GUILD_RANK_INFO, eng::Handler(this, &GameUITopTen::Net28111_CallBack), true);
    } else if (tab == 6 || tab == 7) {
        // The two tabs ask with different requests but get the same reply number, so one callback
        // serves both and picks the tab from index.
        SendPackage(tab == 6 ? CM_RANKGAME_TOP : CM_SINGLEGAME_ONE)
            .Send(SM_RANKGAME_TOP, eng::Handler(this, &GameUITopTen::Net28620_CallBack), true);
    } else {
        SendPackage(CM_WORKDGUILD_TOP).Send(SM_WORKDGUILD_TOP, eng::Handler(this, &GameUITopTen::Net28703_CallBack), true);
    }
}

// First half of the arena tab: takes the player's rank, makes the own entry and then asks for the
// list. Finish is not called here but by Net22105_CallBack, once the list is in.
void GameUITopTen::Net22100_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ARENA_INFO, eng::Handler(this, &GameUITopTen::Net22100_CallBack));
    PlayerData* p = Player();
    if (!rp || !p) return;
    // Fields can only be read in order, so this one has to be consumed to reach the current rank
    // behind it.
    rp->getInt(); // the best rank
    const int32_t rank = rp->getInt();
    const std::shared_ptr<HeroData>& main = p->heroData;
    // A player without a main hero gets three zeros here, and star and wake of 0 below.
    const std::vector<int32_t> looks{main ? main->weaponID : 0, main ? main->bodyID : 0, main ? main->wingID : 0};
    auto record = std::make_shared<ShowData>(p->id, p->rid(), p->level, p->vip, p->name, main ? main->star : 0,
                                             main ? main->wakeLv : 0, p->country, &looks);
    // The reply holds no power for the player, so it is worked out locally from the arena line-up
    // and the arena pet.
    record->allPower = ValueToolAttr::GetAllPower(p->unitArena, p->GetPet(p->unitPetArena).get());
    // Set before the list is requested, because the list's callback fills dataList and leaves the
    // own entry alone.
    myData = Entry(rank, std::move(record));
    SendPackage sp(CM_ARENA_TOP);
    sp.addShort(1);
    sp.addShort(Length());
    sp.Send(SM_ARENA_TOP, eng::Handler(this, &GameUITopTen::Net22105_CallBack), true);
}

void GameUITopTen::Net22105_CallBack(const eng::Objs&) {
    std::vector<std::shared_ptr<TopTenData>> entries;
    const bool whole = ReadAll(NetWorkManager::ReplyTo(SM_ARENA_TOP, eng::Handler(this, &GameUITopTen::Net22105_CallBack)), "arena ranking", [&](ReceiveParse& rp) {
        // The count is a short in this reply; the other ranking lists send a byte.
        const int32_t n = rp.CheckCount(rp.getShort(), ArenaEntryBytes);
        for (int32_t k = 0; k < n; ++k) {
            // Declarators in one statement are initialised from left to right, so their order is
            // the order of the fields in the reply. Rearranging them would misread the rest of the
            // body.
            const int32_t rank = rp.getInt(), id = rp.getInt();
            std::string name = rp.getString();
            const int16_t level = rp.getShort();
            const uint8_t vip = rp.getByte();
            const int32_t look = rp.getInt(), power = rp.getInt();
            const std::vector<int32_t> looks = Looks(rp);
            std::vector<std::shared_ptr<HeroData>> heroes = Heroes(rp);
            const auto country = static_cast<CountryType>(rp.getByte());
            // The entry has no star or wake of its own. Both start at 0 and are taken from the
            // hero matching the look, staying 0 when that hero is not in the list.
            auto record = std::make_shared<ShowData>(id, look, level, vip, std::move(name), 0, 0, &looks);
            record->allPower = power;
            record->country = country;
            if (std::shared_ptr<HeroData> h = MainHero(heroes, look)) {
                record->star = h->star;
                record->wake = h->wakeLv;
                h->country = country;
            }
            // Moved only after MainHero has searched the list, since the move empties it. The hero
            // found there is shared and now carries the country inside unit too.
            record->unit = std::move(heroes);
            entries.push_back(Entry(rank, std::move(record)));
        }
    });
    if (!whole) return;
    // Appends and does not replace, so dataList must already have been emptied when the tab was
    // selected.
    dataList.insert(dataList.end(), entries.begin(), entries.end());
    Finish();
}

// Serves tabs 1 to 4. The reply puts the player's own entry first and the ranking after it, in one
// layout.
void GameUITopTen::Net28100_CallBack(const eng::Objs&) {
    std::vector<std::shared_ptr<TopTenData>> entries;
    const bool whole = ReadAll(NetWorkManager::ReplyTo(SM_RANK_INFO, eng::Handler(this, &GameUITopTen::Net28100_CallBack)), "player ranking", [&](ReceiveParse& rp) {
        const int32_t n = rp.CheckCount(rp.getByte(), RankEntryBytes);
        for (int32_t k = 0; k < n; ++k) {
            const int16_t rank = rp.getShort();
            const int32_t id = rp.getInt();
            std::string name = rp.getString();
            // Level is a single byte in this reply, where the arena list sends a short.
            const uint8_t vip = rp.getByte(), level = rp.getByte(), star = rp.getByte(), wake = rp.getByte();
            const int32_t look = rp.getInt(), power = rp.getInt();
            const std::vector<int32_t> looks = Looks(rp);
            const auto country = static_cast<CountryType>(rp.getByte());
            std::shared_ptr<ShowData> record;
            // Rank 0 means no record. The entry's fields have still been read above, because the
            // next entry begins right after them.
            if (rank != 0) {
                record = std::make_shared<ShowData>(id, look, level, vip, std::move(name), star, wake, country, &looks);
                record->allPower = power;
            }
            entries.push_back(Entry(rank, std::move(record)));
        }
    });
    if (!whole) return;
    // Of 51 entries the first becomes myData and the other 50 the rows. An empty reply leaves
    // myData as it was, and the test keeps front() and begin() + 1 off an empty vector.
    if (!entries.empty()) {
        myData = entries.front();
        dataList.insert(dataList.end(), entries.begin() + 1, entries.end());
    }
    Finish();
}

void GameUITopTen::Net28111_CallBack(const eng::Objs&) {
    PlayerData* p = Player();
    const int32_t own = p && p->meetData ? p->meetData->meetId : 0;
    // A player without a guild gets rank 0, which SetData shows as not ranked. A player whose
    // guild is missing from the list keeps null, which leaves the row without badge or text.
    std::shared_ptr<TopTenData> mine = own == 0 ? Entry(0) : nullptr;
    std::vector<std::shared_ptr<TopTenData>> entries;
    const bool whole = ReadAll(NetWorkManager::ReplyTo(SM_GUILD_RANK_INFO, eng::Handler(this, &GameUITopTen::Net28111_CallBack)), "guild ranking", [&](ReceiveParse& rp) {
        const int32_t n = rp.CheckCount(rp.getByte(), GuildEntryBytes);
        for (int32_t k = 0; k < n; ++k) {
            const int32_t guild = rp.getInt();
            std::string guildName = rp.getString();
            const int32_t number = rp.getInt();
            const uint8_t level = rp.getByte();
            const int16_t members = rp.getShort();
            const int32_t leader = rp.getInt();
            std::string name = rp.getString();
            const int32_t look = rp.getInt();
            const std::vector<int32_t> looks = Looks(rp);
            // The reply has no level or vip for the leader, so fixed values stand in; the guild
            // block displays neither.
            auto record = std::make_shared<ShowData>(leader, look, 1, 0, std::move(name), 0, 0, &looks);
            record->guildID = guild;
            record->guildName = std::move(guildName);
            // No rank is sent: the place in the reply is the rank, so the first guild, at k = 0,
            // gets 1.
            std::shared_ptr<TopTenData> d = Entry(k + 1, std::move(record));
            d->guildNum = number;
            d->guildLv = level;
            d->guildCurNum = members;
            // The own row and the list row share this one entry; it is not a copy.
            if (own != 0 && guild == own) mine = d;
            entries.push_back(std::move(d));
        }
    });
    if (!whole) return;
    // Assigned even when null, so an own entry from earlier does not remain.
    myData = mine;
    dataList.insert(dataList.end(), entries.begin(), entries.end());
    Finish();
}

void GameUITopTen::Net28620_CallBack(const eng::Objs&) {
    // Tabs 6 and 7 both end up here and no field read below tells them apart, so the window's
    // current tab decides how the number is used.
    const int32_t tab = index;
    std::vector<std::shared_ptr<TopTenData>> entries;
    const bool whole = ReadAll(NetWorkManager::ReplyTo(SM_RANKGAME_TOP, eng::Handler(this, &GameUITopTen::Net28620_CallBack)), "top arena list", [&](ReceiveParse& rp) {
        const int32_t n = rp.CheckCount(rp.getByte(), TopArenaEntryBytes);
        for (int32_t k = 0; k < n; ++k) {
            const int32_t server = rp.getInt();
            std::string name = rp.getString();
            const uint8_t vip = rp.getByte();
            const int32_t look = rp.getInt(), power = rp.getInt();
            const std::vector<int32_t> looks = Looks(rp);
            const int32_t number = rp.getInt();
            std::vector<std::shared_ptr<HeroData>> heroes = Heroes(rp);
            const auto country = static_cast<CountryType>(rp.getByte());
            // The entry carries no player id and no level, so both start at 0; the level is then
            // taken from the hero matching the look, if there is one.
            auto record = std::make_shared<ShowData>(0, look, 0, vip, std::move(name), 0, 0, &looks);
            record->serverID = server;
            record->allPower = power;
            record->country = country;
            if (std::shared_ptr<HeroData> h = MainHero(heroes, look)) {
                record->star = h->star;
                record->level = h->level;
                record->wake = h->wakeLv;
                h->country = country;
            }
            record->unit = std::move(heroes);
            // For the third entry with a number of 5, tab 6 gives rank 3 and shows the 5 at the
            // row's end, while tab 7 gives rank 5, which SetData writes into its text.
            std::shared_ptr<TopTenData> d = Entry(tab == 7 ? number : k + 1, std::move(record));
            d->guildCurNum = number;
            entries.push_back(std::move(d));
        }
    });
    if (!whole) return;
    dataList.insert(dataList.end(), entries.begin(), entries.end());
    Finish();
}

void GameUITopTen::Net28703_CallBack(const eng::Objs&) {
    PlayerData* p = Player();
    const bool guildless = !p || !p->meetData || p->meetData->meetId == 0;
    std::shared_ptr<TopTenData> mine;
    std::vector<std::shared_ptr<TopTenData>> entries;
    const bool whole = ReadAll(NetWorkManager::ReplyTo(SM_WORKDGUILD_TOP, eng::Handler(this, &GameUITopTen::Net28703_CallBack)), "cross-server guild ranking", [&](ReceiveParse& rp) {
        // Read for every player because it stands before the list, but used just for the
        // guildless, whose entry has no record. For the others the own entry is the matching one
        // from the list, or null if their guild is not in it.
        const int32_t ownRank = rp.getInt();
        if (guildless) mine = Entry(ownRank);
        const int32_t n = rp.CheckCount(rp.getByte(), CrossGuildEntryBytes);
        for (int32_t k = 0; k < n; ++k) {
            const int32_t server = rp.getInt();
            std::string guildName = rp.getString();
            const int32_t number = rp.getInt();
            const int16_t level = rp.getShort(), members = rp.getShort();
            std::string name = rp.getString();
            const int32_t look = rp.getInt(), power = rp.getInt();
            // In this reply the heroes come before the looks, the reverse of the arena and top
            // arena lists. The two reads must not be swapped to match those.
            std::vector<std::shared_ptr<HeroData>> heroes = Heroes(rp);
            const std::vector<int32_t> looks = Looks(rp);
            const std::shared_ptr<HeroData> h = MainHero(heroes, look);
            // The matching hero is looked up before the record is made, so level, star and wake go
            // straight into the constructor, as 0 when there is no match.
            auto record = std::make_shared<ShowData>(0, look, h ? h->level : 0, 0, std::move(name), h ? h->star : 0,
                                                     h ? h->wakeLv : 0, &looks);
            record->serverID = server;
            record->allPower = power;
            record->unit = std::move(heroes);
            // No guild id is read from this reply, so the own guild is recognised by server and
            // name together. guildless is tested first: when it is false, both p and meetData are
            // known to be set, and the rest of the line reads through them.
            const bool own = !guildless && server == p->serverID && guildName == p->meetData->name.value_or("");
            // Added after the comparison above, which needs the bare name. Wolves of server 12
            // becomes "Wolves[FFFF00].S12[-]".
            record->guildName = guildName + "[FFFF00].S" + std::to_string(server) + "[-]";
            std::shared_ptr<TopTenData> d = Entry(k + 1, std::move(record));
            d->guildNum = number;
            d->guildLv = level;
            d->guildCurNum = members;
            if (own) mine = d;
            entries.push_back(std::move(d));
        }
    });
    if (!whole) return;
    // As in the other guild ranking, null is assigned too, so the own row follows this reply and
    // not an earlier one.
    myData = mine;
    dataList.insert(dataList.end(), entries.begin(), entries.end());
    Finish();
}

} // namespace Devozaz
