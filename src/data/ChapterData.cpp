// Building the campaign's chapters and stages from the tables, their stars and the item-source
// index of the stages' shown drops.
#include "src/data/ChapterData.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

// A missing or unreadable piece counts as 0, so parallel columns of unequal length can be read by
// one index.
int32_t IntAt(const std::vector<std::string_view>& pieces, size_t j) {
    return j < pieces.size() ? TableRead::TryInt(pieces[j]).value_or(0) : 0;
}

// The pieces are views, not copies: they hold only while the text they were cut from lives. An
// absent cell gives no pieces.
std::vector<std::string_view> Pieces(const std::optional<Row>& row, std::string_view column, char sep) {
    auto cell = TableRead::Cell(row, column);
    return cell ? TableRead::Split(*cell, sep) : std::vector<std::string_view>{};
}

// The column holds a language id rather than the name itself; without a readable id the name is
// empty.
std::string LanguageOf(const std::optional<Row>& row) {
    auto cell = TableRead::Cell(row, "name_i18n");
    auto id = cell ? TableRead::TryInt(*cell) : std::nullopt;
    return id ? DevozazTools::GetLanguage(*id) : std::string();
}

} // namespace

PassData::PassData(int32_t id, bool isHero) : id(id), isHero(isHero) {
    auto row = XmlManager::GetRow(XmlType::duplicateTemplate, id);
    name = LanguageOf(row);
    physical = TableRead::IntOr(row, "consume", 0);
    question = TableRead::IntOr(row, "question", 0);
    gold = TableRead::IntOr(row, "gold", 0);
    teamExp = TableRead::IntOr(row, "teamExp", 0);
    heroExp = TableRead::IntOr(row, "exp", 0);
    maxCount = TableRead::IntOr(row, "maxEntryNum", 0);
    otherId = TableRead::IntOr(row, "mineId", 0);
    if (auto cell = TableRead::Cell(row, "bossAvata")) bossInfo = std::string(*cell);
    if (auto cell = TableRead::Cell(row, "passAvata")) passInfo = std::string(*cell);
    // An unreadable number is kept as 0, while an absent cell adds no element.
    for (const char* column : {"recommend1", "recommend2", "recommend3"})
        if (auto cell = TableRead::Cell(row, column)) bestFightNum.push_back(TableRead::TryInt(*cell).value_or(0));
    int32_t level = 0;
    // The level advances past an absent column too, so a key stays tied to its column: with only
    // showDrop1 and showDrop3 present, the keys are 0 and 2.
    for (const char* column : {"showDrop1", "showDrop2", "showDrop3"}) {
        if (auto cell = TableRead::Cell(row, column)) dropList[level] = std::string(*cell);
        ++level;
    }
}

bool PassData::ChapterIsOpen() const {
    if (!isNormalPass) return true;
    const PlayerData* player = NetData::playerData.get();
    // Chapter ids start at 1 and the list at 0, so chapter 3 is found at index 2. Ids outside the
    // list count as closed.
    if (!player || chapterID < 1 || static_cast<size_t>(chapterID) > player->chapterList.size()) return false;
    const auto& chapter = player->chapterList[static_cast<size_t>(chapterID - 1)];
    return chapter && chapter->isOpen;
}

ChapterData::ChapterData(int32_t id, bool isHeroChapter) : id(id), isOpen(isHeroChapter), isHeroChapter(isHeroChapter) {
    auto chapter = XmlManager::GetRow(XmlType::chapterTemplate, id);
    name = LanguageOf(chapter);
    openNum = TableRead::IntOr(chapter, "star", 0);
    map = TableRead::TextOr(chapter, "bgImg");
    // The cell lists the drops in the order tong, yin, jin: "5|6|7" gives tong 5, yin 6 and jin 7.
    std::vector<std::string_view> drops = Pieces(chapter, "drop", '|');
    tongDropId = IntAt(drops, 0);
    yinDropId = IntAt(drops, 1);
    jinDropId = IntAt(drops, 2);

    auto row = XmlManager::GetRow(isHeroChapter ? XmlType::heroPassPointTemplate : XmlType::passPointTemplate, id);
    // The four columns run in parallel, one piece per map entry. The type column alone sets how
    // many entries there are; a short x, y or passID column yields zeros.
    std::vector<std::string_view> kinds = Pieces(row, "type", '@');
    std::vector<std::string_view> xs = Pieces(row, "x", '@');
    std::vector<std::string_view> ys = Pieces(row, "y", '@');
    std::vector<std::string_view> ids = Pieces(row, "passID", '@');
    // The latest stage built so far, which a type 3 entry links back to. For types 1, 3, 2, 3 the
    // first slot gets the first stage and the second slot the boss stage; a slot ahead of the
    // first stage gets null.
    std::shared_ptr<PassData> stage;
    for (size_t j = 0; j < kinds.size(); ++j) {
        const int32_t t = IntAt(kinds, j);
        std::shared_ptr<PassData> pass;
        if (t == 1 || t == 2) {
            pass = std::make_shared<PassData>(IntAt(ids, j), isHeroChapter);
            stage = pass;
        } else {
            pass = std::make_shared<PassData>();
            if (t == 3) pass->boxPassData = stage;
        }
        pass->chapterID = id;
        pass->x = IntAt(xs, j);
        // The sign is flipped: 120 in the table becomes -120.
        pass->y = -IntAt(ys, j);
        pass->type = t;
        pass->isNormalPass = !isHeroChapter;
        passList.push_back(pass);
        // Must come after the type is set, because InitPassItemDrop rejects entries by type.
        // Without player data there is no index to fill.
        if (NetData::playerData) InitPassItemDrop(pass);
    }
}

// A difficulty of 2 adds 3 stars, and the uncleared -1 adds 0.
int32_t ChapterData::allStarNum() const {
    int32_t n = 0;
    for (const auto& pass : passList)
        if (pass && pass->isOpen) n += pass->difficulty + 1;
    return n;
}

// Counts closed entries as well; slots and markers have no drop levels and add nothing.
int32_t ChapterData::MaxStarNum() const {
    int32_t n = 0;
    for (const auto& pass : passList)
        if (pass) n += static_cast<int32_t>(pass->dropList.size());
    return n;
}

std::shared_ptr<PassData> ChapterData::GetPass(int32_t passId) const {
    for (const auto& pass : passList)
        if (pass && pass->id == passId) return pass;
    return nullptr;
}

void ChapterData::InitPassItemDrop(const std::shared_ptr<PassData>& data) {
    PlayerData* player = NetData::playerData.get();
    if (!player || !data || data->id == 0 || (data->type != 1 && data->type != 2)) return;
    for (const auto& [level, items] : data->dropList) {
        for (std::string_view item : TableRead::Split(items, ',')) {
            std::optional<int32_t> itemId = TableRead::TryInt(item);
            if (!itemId) continue;
            std::vector<std::shared_ptr<PassData>>& stages = player->itemPassDropDic[*itemId];
            // An item shown at several levels, or a second call for the same stage, must not list
            // the stage twice. The comparison is by pointer, so another object built for the same
            // stage id would count as a new one.
            if (std::find(stages.begin(), stages.end(), data) == stages.end()) stages.push_back(data);
        }
    }
}

} // namespace Devozaz
