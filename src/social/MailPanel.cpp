#include "src/social/MailPanel.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of the smallest record: mail id, title id, content id, attachment flag, time, read flag.
constexpr int32_t MailBytes = 4 + 4 + 4 + 1 + 8 + 1;

// The language text whose id stands in a table cell.
std::string TableName(XmlType type, int32_t id, std::string_view column) {
    std::optional<std::string_view> cell = XmlManager::GetValue(type, id, column, true);
    return cell ? DevozazTools::GetLanguage(TableRead::TryInt(*cell).value_or(0)) : std::string();
}

std::string TreasureBossName(int32_t boss) { return TableName(XmlType::treasureBossTemplate, boss, "name_i18n"); }

std::string TreasureBossLevel(int32_t boss) {
    std::optional<std::string_view> level = XmlManager::GetValue(XmlType::treasureBossTemplate, boss, "level", true);
    return "Lv." + std::to_string(level ? TableRead::TryInt(*level).value_or(0) : 0);
}

// The first monster of the boss's fight at the 1-based position.
std::string MonsterName(int32_t boss, int32_t position) {
    int32_t monster = 0;
    std::optional<std::string_view> fights = XmlManager::GetValue(XmlType::bossTemplate, boss, "fightId", true);
    std::optional<std::string_view> fight =
        fights && position >= 1 ? TableRead::Element(*fights, '@', static_cast<size_t>(position - 1)) : std::nullopt;
    if (fight) {
        const int32_t fightPosition = TableRead::TryInt(*fight).value_or(0);
        if (std::optional<std::string_view> slots = XmlManager::GetValue(XmlType::fightPositionTemplate, fightPosition, "position", true))
            for (std::string_view slot : TableRead::Split(*slots, '|'))
                if (slot != "0") {
                    monster = TableRead::TryInt(slot).value_or(0);
                    break;
                }
    }
    return TableName(XmlType::monsterTemplate, monster, "name_i18n");
}

// The language text of id formatted with the arguments, one by one: each field is read into a
// local first where a kind has several, as the order of a call's arguments is not fixed.
template <class... A>
std::string Text(int32_t id, A&&... a) {
    std::vector<eng::FormatArg> args;
    args.reserve(sizeof...(A));
    (args.emplace_back(std::forward<A>(a)), ...);
    return DevozazTools::GetLanguage(id, args);
}

// The records as far as they read: a record that runs past the body ends the list, and the
// records before it are kept; whole says whether every record read.
std::vector<MailPanel::MailData> ReadMails(ReceiveParse& rp, bool& whole) {
    whole = false;
    std::vector<MailPanel::MailData> mails;
    int32_t n = 0;
    try {
        n = rp.CheckCount(rp.getByte(), MailBytes);
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("mail list refused: ") + e.what());
        return mails;
    }
    mails.reserve(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        MailPanel::MailData m;
        try {
            m.fid = rp.getInt();
            const int32_t titleId = rp.getInt();
            if (titleId == MailPanel::SYSTEM_MAIL) {
                m.title = rp.getString();
                m.content = rp.getString();
            } else {
                m.title = DevozazTools::GetLanguage(titleId);
                m.content = MailPanel::GetContent(rp, rp.getInt());
            }
            if (rp.getByte() == 1) {
                m.reward = std::make_shared<RewardData>();
                m.reward->AnalysisNewDrop(rp);
            }
            m.time = TimeManager::FormatDate(DevozazTools::GetDateTime(static_cast<double>(rp.getLong())), "MM-dd HH:mm");
            m.read = rp.getByte() == 1;
            if (rp.ReadPastBody()) throw FrameReadError("the record runs past the body");
        } catch (const FrameReadError& e) {
            eng::Log::Error("mail list ends at record " + std::to_string(k + 1) + " of " + std::to_string(n) + ": " + e.what());
            break;
        }
        mails.push_back(std::move(m));
    }
    whole = static_cast<int32_t>(mails.size()) == n;
    return mails;
}

} // namespace

void MailPanel::GetMail(bool reset) {
    if (reset) allMail.clear();
    SendPackage p(CM_EMAIL_LIST);
    p.Send(SM_EMAIL_LIST, eng::Handler(&MailPanel::CallBack_SM_EMAIL_LIST), true);
}

void MailPanel::CallBack_SM_EMAIL_LIST(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_EMAIL_LIST, eng::Handler(&MailPanel::CallBack_SM_EMAIL_LIST));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    bool whole = false;
    std::vector<MailData> mails = ReadMails(*rp, whole);
    // A list cut short leaves the new-mail mark: the mails behind the cut are still to come.
    if (whole) newEmail = false;
    // A reply merges into the cache: mails it does not name stay.
    for (MailData& m : mails) allMail.insert_or_assign(m.fid, std::move(m));
    if (IsShow())
        if (MailPanel* w = instance()) {
            w->RefreshMailList();
            return;
        }
    RefreshRed();
}

std::string MailPanel::GetContent(ReceiveParse& rp, int32_t contentId) {
    PlayerData* player = NetData::playerData.get();
    const std::string name = player ? player->name : std::string();
    // Every field of a kind is read, placeholder or not, so that the next record starts in place.
    switch (contentId) {
    case -30069: {
        const int32_t a = rp.getInt(), b = rp.getInt();
        return Text(contentId, a, b);
    }
    case -30063: return Text(contentId, rp.getInt());
    case -30061: return DevozazTools::GetLanguage(contentId);
    case -30059: case -30054: case -30052: return Text(contentId, name, rp.getInt());
    case -30050: {
        const int32_t a = rp.getInt(), b = rp.getInt(), c = rp.getInt();
        return Text(contentId, name, a, b, c);
    }
    case -30046: case -30045: case -30042: case -30041: {
        std::string s = rp.getString();
        const int32_t a = rp.getInt();
        return Text(contentId, name, std::move(s), a);
    }
    case -30044: case -30043: return Text(contentId, name, rp.getString());
    case -30037: return Text(contentId, name, rp.getShort());
    case -30034: {
        std::vector<eng::FormatArg> args;
        args.emplace_back(name);
        for (int32_t k = 0; k < 6; ++k) args.emplace_back(rp.getInt());
        return DevozazTools::GetLanguage(contentId, args);
    }
    case -30032: return Text(contentId, TableName(XmlType::islandTransportTemplate, rp.getInt(), "name_i18n"));
    case -30031: {
        std::string s = rp.getString();
        const int32_t ship = rp.getInt();
        return Text(contentId, name, std::move(s), TableName(XmlType::islandTransportTemplate, ship, "name_i18n"));
    }
    case -30030: return Text(contentId, name, TableName(XmlType::islandTransportTemplate, rp.getInt(), "name_i18n"));
    case -30028: case -30027: {
        const int32_t island = rp.getInt();
        std::string s = rp.getString();
        if (s.empty()) s = TableName(XmlType::guildIslandTemplate, island, "monster_i18n");
        return Text(contentId, name, TableName(XmlType::guildIslandTemplate, island, "name_i18n"), std::move(s));
    }
    case -30026: {
        const int32_t a = rp.getInt(), island = rp.getInt();
        const uint8_t b = rp.getByte();
        return Text(contentId, name, a, TableName(XmlType::guildIslandTemplate, island, "name_i18n"), b);
    }
    case -30025: {
        const int32_t a = rp.getInt(), island = rp.getInt();
        return Text(contentId, name, a, TableName(XmlType::guildIslandTemplate, island, "name_i18n"));
    }
    case -30022: case -30021: return Text(contentId, name, TableName(XmlType::guildIslandTemplate, rp.getInt(), "name_i18n"));
    case -30015: return Text(contentId, name, rp.getByte());
    case -30013: {
        const int32_t boss = rp.getInt();
        return Text(contentId, name, name, TreasureBossName(boss), TreasureBossLevel(boss));
    }
    case -30012: case -30011: {
        std::string s = rp.getString();
        const int32_t boss = rp.getInt();
        return Text(contentId, name, std::move(s), TreasureBossName(boss), TreasureBossLevel(boss));
    }
    case -30009: {
        const int32_t boss = rp.getInt(), position = rp.getInt(), a = rp.getInt();
        const uint8_t b = rp.getByte();
        return Text(contentId, name, MonsterName(boss, position), a, b);
    }
    case -30008: {
        const int32_t boss = rp.getInt(), position = rp.getInt();
        return Text(contentId, name, MonsterName(boss, position));
    }
    case -30006: return Text(contentId, name, rp.getString());
    case -30005: case -30004: return Text(contentId, name, std::to_string(rp.getInt()));
    case -30002: return Text(contentId, name, TableName(XmlType::teamDuplicateTemplate, rp.getInt(), "name_i18n"));
    default: return Text(contentId, name); // -30019, -30018, -30017 and every id not named read no field
    }
}

void MailPanel::NewMail() {
    newEmail = true;
    RefreshRed();
    // An open window shows the new mail at once; a closed one asks when it opens.
    if (IsShow()) GetMail(false);
}

void MailPanel::RefreshRed() {
    bool on = newEmail;
    for (const auto& [fid, mail] : allMail) on = on || !mail.read;
    GameUIMain* m = GameUIMain::instance();
    if (eng::GameObject* dot = m && m->gameObject() ? m->gameObject()->FindChild("RootTopLeft/Grid2/Email/Red") : nullptr)
        dot->SetActive(on);
}

} // namespace Devozaz
