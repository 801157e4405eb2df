// The broadcast push 30002: a placard row of systemPlacardTemplate and the values for its text.
// The ids in it become coloured names, the row's language text is filled with them, and the line
// goes to the world chat and, when the row says so, to the scrolling banner.
#include <any>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/util/Text.h"
#include "src/app/EventDispatcher.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/login/NoticePanel.h"
#include "src/social/ChatManger.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

// A cell the broadcast needs; a missing row or column fails the broadcast.
std::string_view Need(XmlType type, int32_t id, std::string_view column) {
    Row row = TableRead::NeedRow(type, id, true);
    return TableRead::NeedCell(row, column, type);
}

int32_t NeedInt(XmlType type, int32_t id, std::string_view column) {
    return TableRead::IntCell(Need(type, id, column), type, id, column);
}

// The cell holds the number of a language text, not the text itself, so a name takes two lookups:
// the table row, then the language.
std::string Language(XmlType type, int32_t id, std::string_view column) {
    return DataTools::GetLanguage(NeedInt(type, id, column));
}

// The quality's colour code opens the name and "[-]" closes it; without the close the colour would
// run on into the rest of the placard.
std::string QualityName(XmlType type, int32_t id) {
    auto quality = static_cast<QualityType>(NeedInt(type, id, "quality"));
    return DataTools::GetQualityColor(quality) + Language(type, id, "name_i18n") + "[-]";
}

// The placard's text with its values; every value is already text (numbers in decimal).
std::string Fill(std::string_view format, std::initializer_list<std::string> values) {
    // The values keep their list order as arguments, so a caller must list them in the order the
    // placard's text expects.
    std::vector<eng::FormatArg> args;
    args.reserve(values.size());
    for (const std::string& v : values)
        args.emplace_back(v);
    return eng::Format(format, args);
}

// Placards that announce something the player did stay out of the player's own banner.
bool AboutThePlayer(int32_t id) {
    // Each of these ids fills firstName in ParseNet30002, which the comparison with the player's
    // name depends on. An id added here must fill it too.
    switch (id) {
    case 7: case 8: case 9: case 12: case 13: case 14: return true;
    default: return false;
    }
}

} // namespace

std::string MessageControl::changePlayerName(const std::string& name) {
    // With no chat manager alive, a temporary one supplies its default colour.
    std::string colour = ChatManger::instance ? ChatManger::instance->color_name : ChatManger().color_name;
    return colour + name + "[-]";
}

std::string MessageControl::changeMonsterName(int32_t monsterID) { return QualityName(XmlType::monsterTemplate, monsterID); }

std::string MessageControl::changeHeroName(int32_t heroID) { return QualityName(XmlType::heroBaseTemplate, heroID); }

// A temporary item is built just to read its name; no colour code is added here.
std::string MessageControl::changeItemName(int32_t itemID) { return ItemData(1, itemID, 1).name; }

std::string MessageControl::changeFindBoxName(int32_t passID) {
    return Language(XmlType::treasureBossTemplate, passID, "name_i18n");
}

// Finds a boss's name through three tables: the boss row lists one fight per difficulty, the fight
// lists its positions, and the first occupied position gives the monster whose name is shown.
std::string MessageControl::changeBossName(int32_t bossID, int32_t difficult) {
    std::string_view fights = Need(XmlType::bossTemplate, bossID, "fightId");
    // Difficulties count from 1 and elements from 0: with fightId "101@102@103", difficulty 2
    // takes element 1, which is 102. A difficulty below 1 is caught before the subtraction could
    // wrap round as a size_t.
    std::optional<std::string_view> fight =
        difficult >= 1 ? TableRead::Element(fights, '@', static_cast<size_t>(difficult - 1)) : std::nullopt;
    if (!fight)
        throw TableDataError("boss " + std::to_string(bossID) + " has no fight for difficulty " + std::to_string(difficult));
    int32_t positionId = TableRead::IntCell(*fight, XmlType::bossTemplate, bossID, "fightId");
    int32_t monster = 0;
    for (std::string_view entry : TableRead::Split(Need(XmlType::fightPositionTemplate, positionId, "position"), '|')) {
        // "0" marks an empty position: "0|0|5012|5013" gives monster 5012.
        if (entry == "0")
            continue;
        monster = TableRead::IntCell(entry, XmlType::fightPositionTemplate, positionId, "position");
        break;
    }
    return "[FF9600]" + Language(XmlType::monsterTemplate, monster, "name_i18n") + "[-]";
}

// Joins resources, items and heroes in that order, separated by commas. A resource is its amount
// directly followed by its name; a null item adds an empty name but keeps its comma.
std::string MessageControl::changeItems(const RewardData& reward) {
    std::string s;
    for (const auto& [type, amount] : reward.resultRes)
        s += std::to_string(amount) + DataTools::GetResLanguage(type) + ",";
    for (const auto& item : reward.resultItem)
        s += (item ? item->name : std::string()) + ",";
    for (int32_t hero : reward.resultHero)
        s += changeHeroName(hero) + ",";
    // Each entry ends in a comma, so the last one is cut off. An empty reward has none, and
    // pop_back on an empty string is undefined.
    if (!s.empty())
        s.pop_back();
    return s;
}

// The id is declared outside the try so that the report can name the broadcast; it is still 0 if
// reading it is what failed. Whatever is thrown while parsing or showing the line ends here, so
// one bad broadcast is reported and dropped without reaching the caller.
void MessageControl::Net30002_CallBack(const eng::Objs&) {
    int32_t id = 0;
    try {
        NetWorkManager* net = NetWorkManager::existing();
        std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
        if (!rp) {
            eng::Log::Error("message 30002: nothing received");
            return;
        }
        id = rp->getInt();
        ParseNet30002(*rp, id);
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        std::string report = HandlerFailureReport(error, eng::Handler(this, &MessageControl::Net30002_CallBack));
        eng::Analytics::ReportError(BroadcastErrorTitle, std::to_string(id) + "\n" + report);
        eng::Analytics::Upload();
        eng::Log::Error("broadcast " + std::to_string(id) + " dropped");
    }
}

void MessageControl::ParseNet30002(ReceiveParse& rp, int32_t id) {
    // An id with no row is given up before its values are read, and nothing is shown.
    std::optional<Row> row = XmlManager::GetRow(XmlType::systemPlacardTemplate, id, true);
    auto record = std::make_shared<ChatData>();
    record->type = static_cast<int32_t>(ChatManger::ChatType::System);
    if (!row)
        return;
    // The record's id carries the row's level, not the placard's id.
    record->id = TableRead::IntOr(row, "level", 0);
    // Placard 1 brings its whole text in the message, so no language text is looked up for it.
    std::string format = id == 1 ? std::string() : Language(XmlType::systemPlacardTemplate, id, "info_i18n");

    std::string text;
    std::string firstName; // as received, for the banner rule
    // Each case must read its values in the order they lie in the body, because every read moves
    // the position for the next.
    switch (id) {
    case 1: text = rp.getString(); break;
    case 2: {
        int32_t boss = rp.getInt();
        int32_t difficulty = rp.getInt();
        text = Fill(format, {changeBossName(boss, difficulty)});
        break;
    }
    case 3: {
        firstName = rp.getString();
        int32_t monster = rp.getInt();
        RewardData drop;
        // The drop reads itself from the same body, so it has to come after the monster id.
        drop.AnalysisAddDrop(rp);
        text = Fill(format, {changePlayerName(firstName), changeMonsterName(monster), changeItems(drop)});
        break;
    }
    case 4: {
        firstName = rp.getString();
        int32_t a = rp.getInt();
        int32_t b = rp.getInt();
        RewardData drop;
        drop.AnalysisAddDrop(rp);
        text = Fill(format, {changePlayerName(firstName), std::to_string(a), std::to_string(b), changeItems(drop)});
        break;
    }
    case 5: case 8:
        firstName = rp.getString();
        text = Fill(format, {changePlayerName(firstName), changeItemName(rp.getInt())});
        break;
    case 6:
        firstName = rp.getString();
        text = Fill(format, {changePlayerName(firstName), changeFindBoxName(rp.getInt())});
        break;
    case 7: case 12: case 14: case 15:
        firstName = rp.getString();
        text = Fill(format, {changePlayerName(firstName), changeHeroName(rp.getInt())});
        break;
    case 9: {
        firstName = rp.getString();
        std::string second = rp.getString();
        int32_t n = rp.getInt();
        text = Fill(format, {changePlayerName(firstName), changePlayerName(second), std::to_string(n)});
        break;
    }
    case 10: {
        std::string occupant = rp.getString();
        int32_t island = rp.getInt();
        // An empty occupant means the island is still held by its monster, whose name then comes
        // from the table.
        std::string who = occupant.empty() ? Language(XmlType::guildIslandTemplate, island, "monster_i18n") : occupant;
        text = Fill(format, {who, Language(XmlType::guildIslandTemplate, island, "name_i18n")});
        break;
    }
    case 11:
        firstName = rp.getString();
        text = Fill(format, {changePlayerName(firstName), QualityName(XmlType::islandTransportTemplate, rp.getInt())});
        break;
    case 13:
        firstName = rp.getString();
        text = Fill(format, {changePlayerName(firstName), std::to_string(rp.getInt())});
        break;
    // Other ids are taken to carry a single string for their text.
    default: text = Fill(format, {rp.getString()}); break;
    }
    record->say = text;

    // The line is stored in the World history, but the event names the channel currently selected
    // in the chat, or World when there is no chat manager.
    ChatManger::ChatType channel = ChatManger::ChatType::World;
    if (ChatManger::instance) {
        ChatManger::instance->AddHistory(ChatManger::ChatType::World, record, nullptr);
        channel = ChatManger::instance->curChatType;
    }
    if (UIManager* ui = UIManager::existing())
        ui->DoEvent(UIManager::MessageInfo::Chat, {std::any(static_cast<int32_t>(channel)), std::any(record)});

    if (TableRead::IntOr(row, "show", 0) != 1)
        return;
    // By now the chat already has the line; only the banner is skipped. Without player data the
    // banner is shown.
    if (AboutThePlayer(id) && NetData::playerData && firstName == NetData::playerData->name)
        return;
    // Without this cell the record keeps the cycleCount it was made with.
    if (TableRead::Cell(row, "cycle"))
        record->cycleCount = TableRead::IntOr(row, "cycle", 0);
    if (RunMessage* banner = RunMessage::instance())
        banner->AddNotice(record);
    else
        eng::Log::Info("banner: " + record->say);
}

} // namespace Devozaz
