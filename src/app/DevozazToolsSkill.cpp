// The belt's table-driven services that several features share: skill descriptions with their
// values filled in, star-up previews, fixed drop bags, quest discovery and the order of hero
// lists. Table texts are read leniently: a cell that cannot be read leaves its placeholder or
// its entry out and is logged, so a broken table shows a visible gap, never a failure.
#include <climits>
#include <cmath>
#include <tuple>
#include <unordered_set>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

constexpr std::string_view Green = "[00FF00]";
constexpr std::string_view EndColour = "[-]";

// Whole part toward zero; NaN gives 0 and values beyond the 32-bit range saturate.
int32_t Truncate(float v) {
    // NaN has to be caught first because it compares false with both bounds and would reach the
    // cast, which is undefined for it.
    if (std::isnan(v))
        return 0;
    // 2147483648.0f is 2^31 exactly, while INT32_MAX has no exact float, so the upper test uses
    // >=. The lower bound, -2^31, does fit an int32_t, so it is tested with < and still goes
    // through the cast.
    if (v >= 2147483648.0f)
        return INT32_MAX;
    if (v < -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The search resumes after the inserted text, so a replacement that itself contains what is not
// replaced again and the loop ends. what must not be empty.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

bool Contains(const std::string& text, std::string_view what) { return text.find(what) != std::string::npos; }

// Builds the place named in log lines: table, row id and column.
std::string Where(XmlType type, int32_t id, std::string_view column) {
    return std::string(XmlTypeName(type)) + " " + std::to_string(id) + " " + std::string(column);
}

// A level-scaled value (base, then increments changing every 10 levels) at level, truncated.
std::optional<int32_t> LevelValue(int32_t level, std::optional<std::string_view> cell, const std::string& where) {
    if (!cell) {
        eng::Log::Warning("no value: " + where);
        return std::nullopt;
    }
    try {
        return Truncate(ValueToolAttr::GetSplitSum(level, *cell, 10));
    } catch (const std::exception& e) {
        eng::Log::Warning(where + ": " + e.what());
        return std::nullopt;
    }
}

// A missing cell and one that does not parse end the same way: one warning and nullopt.
std::optional<int32_t> WholeNumber(std::optional<std::string_view> cell, const std::string& where) {
    std::optional<int32_t> n = cell ? eng::ParseInt(*cell) : std::nullopt;
    if (!n)
        eng::Log::Warning("not a number: " + where);
    return n;
}

// Piece index of a "|" list.
std::optional<std::string> Field(std::optional<std::string_view> cell, size_t index, const std::string& where) {
    if (cell) {
        std::vector<std::string> parts = eng::Split(*cell, '|');
        if (index < parts.size())
            return parts[index];
    }
    eng::Log::Warning("no field " + std::to_string(index + 1) + ": " + where);
    return std::nullopt;
}

// Plain and Percent wrap the number in colour tags. EndColour closes what Green opens, so the text
// after the value keeps its own colour.
std::string Plain(int32_t v) { return std::string(Green) + std::to_string(v) + std::string(EndColour); }
std::string Percent(int32_t v) { return std::string(Green) + DevozazTools::FloatToString(v) + "%" + std::string(EndColour); }

// Replaces every occurrence of placeholder when the text holds it and a value can be made.
template <class MakeValue>
void Fill(std::string& text, std::string_view placeholder, MakeValue make) {
    if (!Contains(text, placeholder))
        return;
    if (std::optional<std::string> value = make())
        ReplaceAll(text, placeholder, *value);
}

void FillTriggerSkill(std::string& text, const Row& row, int32_t skillID, int32_t level) {
    const XmlType own = XmlType::skillTriggerTemplate;
    // The skill the trigger casts, read only when a placeholder needs it.
    std::optional<std::optional<Row>> cast;
    int32_t castId = 0;
    auto castRow = [&]() -> const std::optional<Row>& {
        if (!cast) {
            std::optional<int32_t> id = WholeNumber(row.Get("triggerSkillId"), Where(own, skillID, "triggerSkillId"));
            castId = id.value_or(0);
            cast = id ? XmlManager::GetRow(XmlType::skillTemplate, *id, true) : std::nullopt;
        }
        return *cast;
    };
    // Calling castRow() twice costs one lookup, since the second call returns the stored result.
    // Without a row the column counts as missing, and LevelValue, WholeNumber or Field logs it.
    auto castCell = [&](std::string_view column) { return castRow() ? castRow()->Get(column) : std::nullopt; };
    auto castWhere = [&](std::string_view column) { return Where(XmlType::skillTemplate, castId, column); };

    Fill(text, "{triggerPro}", [&]() -> std::optional<std::string> {
        auto v = LevelValue(level, row.Get("triggerPro"), Where(own, skillID, "triggerPro"));
        return v ? std::optional(Percent(*v)) : std::nullopt;
    });
    Fill(text, "{baseValue}", [&]() -> std::optional<std::string> {
        auto v = LevelValue(level, castCell("baseValue"), castWhere("baseValue"));
        return v ? std::optional(Plain(*v)) : std::nullopt;
    });
    Fill(text, "{hurt}", [&]() -> std::optional<std::string> {
        auto v = WholeNumber(castCell("hurt"), castWhere("hurt"));
        return v ? std::optional(Percent(*v)) : std::nullopt;
    });
    // The second piece of the cell goes in as written, without number parsing or a percent sign.
    Fill(text, "{deAttrCorrect}", [&]() -> std::optional<std::string> {
        auto f = Field(castCell("deAttrCorrect"), 1, castWhere("deAttrCorrect"));
        return f ? std::optional(std::string(Green) + *f + std::string(EndColour)) : std::nullopt;
    });

    std::optional<std::string_view> attribute = row.Get("attribute");
    if (!attribute)
        return;
    // The values fill "{0}", "{1}" ... in pair order; a pair that cannot be read keeps its
    // placeholder, so the later ones still land in their places.
    std::vector<std::string> parts = eng::Split(*attribute, '|');
    std::vector<eng::FormatArg> args;
    // Pieces come as type, value, type, value; a single piece left at the end is ignored.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::optional<int32_t> type = eng::ParseInt(parts[i]);
        std::optional<int32_t> v = LevelValue(level, parts[i + 1], Where(own, skillID, "attribute"));
        if (!type || !v) {
            // args.size() is the index of the current pair. If the second of three pairs is
            // unreadable, args holds one entry, "{1}" is put in as its own value, and the third
            // pair still lands in "{2}".
            args.emplace_back("{" + std::to_string(args.size()) + "}");
            continue;
        }
        // The attribute type decides only how the number is shown, with or without a percent sign.
        args.emplace_back(IsPercentAttribute(static_cast<AttributeType>(*type)) ? Percent(*v) : Plain(*v));
    }
    text = eng::Format(text, args);
}

void FillActiveSkill(std::string& text, const Row& row, int32_t skillID, int32_t level) {
    const XmlType own = XmlType::skillTemplate;
    Fill(text, "{hurt}", [&]() -> std::optional<std::string> {
        auto v = WholeNumber(row.Get("hurt"), Where(own, skillID, "hurt"));
        return v ? std::optional(Percent(*v)) : std::nullopt;
    });
    Fill(text, "{baseValue}", [&]() -> std::optional<std::string> {
        auto v = LevelValue(level, row.Get("baseValue"), Where(own, skillID, "baseValue"));
        return v ? std::optional(Plain(*v)) : std::nullopt;
    });
    // Reads one piece of "buff" and scales it by level. The string f outlives the LevelValue call,
    // so the view passed into it stays valid.
    auto buffField = [&](size_t index) -> std::optional<std::string> {
        std::string where = Where(own, skillID, "buff");
        std::optional<std::string> f = Field(row.Get("buff"), index, where);
        auto v = f ? LevelValue(level, std::string_view(*f), where) : std::nullopt;
        return v ? std::optional(Plain(*v)) : std::nullopt;
    };
    // Pieces 1 and 3, counted from 0, hold the two values: "7|10|8|20" hands "10" to {buffValue1}
    // and "20" to {buffValue2}.
    Fill(text, "{buffValue1}", [&] { return buffField(1); });
    Fill(text, "{buffValue2}", [&] { return buffField(3); });
}

// Each pair of whole numbers of a flat "|" list; a pair that cannot be read is left out.
template <class Each>
void ForEachPair(std::optional<std::string_view> cell, const std::string& where, Each each) {
    // A missing or blank cell means no entries, which is normal, so it returns without a warning.
    if (!cell || eng::Trim(*cell).empty())
        return;
    std::vector<std::string> parts = eng::Split(*cell, '|');
    // An odd count is logged but does not stop the work: "101|2|102" still calls each(101, 2), and
    // the lone 102 is dropped by the loop bound.
    if (parts.size() % 2 != 0)
        eng::Log::Warning(where + ": odd number of entries");
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::optional<int32_t> a = eng::ParseInt(parts[i]);
        std::optional<int32_t> b = eng::ParseInt(parts[i + 1]);
        if (!a || !b) {
            eng::Log::Warning(where + ": not a number pair \"" + parts[i] + "|" + parts[i + 1] + "\"");
            continue;
        }
        each(*a, *b);
    }
}

std::optional<ResType> ResourceKind(int32_t v, const std::string& where) {
    // Checks the range 0 to 255 only; a number inside it passes whether or not ResType names it.
    if (v < 0 || v > 255) {
        eng::Log::Warning(where + ": no resource kind " + std::to_string(v));
        return std::nullopt;
    }
    return static_cast<ResType>(v);
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
    // The sum of two 32-bit values always fits in 64 bits, so it is exact before clamping:
    // 2000000000 + 2000000000 gives 2147483647 instead of overflowing.
    int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

// ---- quests

// Every whole number written in a cell ("12,15" or "12|15"): the quests a row names.
std::vector<int32_t> NamedIds(std::string_view cell) {
    std::vector<int32_t> ids;
    size_t i = 0;
    while (i < cell.size()) {
        while (i < cell.size() && !(cell[i] >= '0' && cell[i] <= '9'))
            ++i;
        size_t start = i;
        while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9')
            ++i;
        // start equals i when the cell ended in separators, and then there is no number to read.
        if (i > start)
            if (std::optional<int32_t> n = eng::ParseInt(cell.substr(start, i - start)))
                ids.push_back(*n);
    }
    return ids;
}

// The quests that follow a quest, as its "backQuest" cell names them.
std::vector<int32_t> AfterQuestions(int32_t questionID) {
    std::optional<std::string_view> back = XmlManager::GetValue(XmlType::questTemplate, questionID, "backQuest", false);
    return back ? NamedIds(*back) : std::vector<int32_t>{};
}

// q must not be null. A record already listed under this id is kept rather than overwritten. The
// quest is in the list before QuestControl hears of it, and the begin report comes before the
// flush.
void Take(PlayerData& p, const std::shared_ptr<QuestionData>& q) {
    if (!p.questionList.Contains(q->id))
        p.questionList.Set(q->id, q);
    QuestControl::ReportTaskBegin(q);
    QuestControl::FlushQuest(q);
}

} // namespace

// ---- skill texts

std::string DevozazTools::ChangeSkillAbout(int32_t skillID, int32_t skillLv, const std::string& name) {
    // The first decimal digit of the id picks the table: 3001 is looked up among the trigger
    // skills, 1001 among the active ones.
    const bool trigger = std::to_string(skillID).front() == '3';
    const XmlType table = trigger ? XmlType::skillTriggerTemplate : XmlType::skillTemplate;
    std::optional<Row> row = XmlManager::GetRow(table, skillID, true);
    if (!row)
        return "";
    // Level 0 is shown with the values of level 1.
    const int32_t level = skillLv == 0 ? 1 : skillLv;
    // The cell holds the number of a language text, not the text itself. Without it there is
    // nothing to fill, so the result is empty.
    std::optional<int32_t> about = WholeNumber(row->Get("description_i18n"), Where(table, skillID, "description_i18n"));
    if (!about)
        return "";
    std::string text = GetLanguage(*about);
    ReplaceAll(text, "{N}", name);
    if (trigger)
        FillTriggerSkill(text, *row, skillID, level);
    else
        FillActiveSkill(text, *row, skillID, level);
    // Shared by both kinds of skill, with the cell taken from whichever table was chosen. The
    // closing brace is part of the match, so {buffValue1} and {buffValue2} are not touched here.
    Fill(text, "{buffValue}", [&]() -> std::optional<std::string> {
        auto v = LevelValue(level, row->Get("buffValue"), Where(table, skillID, "buffValue"));
        return v ? std::optional(Plain(*v)) : std::nullopt;
    });
    return text;
}

// ---- star-up previews

std::vector<StarUpDataBase> DevozazTools::GetStarUpInfo(const AttrDic& cur, const AttrDic* next) {
    std::vector<StarUpDataBase> rows;
    for (const auto& [type, value] : cur) {
        // A type that the next level lacks counts as 0 there.
        const float nextValue = next ? next->Get(type) : 0.0f;
        // A row is dropped only when both sides are zero. A value going from 0 to 50 is kept,
        // because the preview has to show the gain.
        if (value == 0 && (!next || nextValue == 0))
            continue;
        StarUpDataBase r;
        r.attributeType = type;
        r.name = GetAttrName(type);
        r.curValue = GetAttrValue(type, value);
        r.nextValue = next ? GetAttrValue(type, nextValue) : "0";
        rows.push_back(std::move(r));
    }
    return rows;
}

// ---- drop bags

void DevozazTools::GetDragBag(int32_t dropID, std::vector<std::shared_ptr<ItemData>>& itemList,
                              OrderedMap<ResType, int32_t>& resList) {
    // Both outputs are cleared before the lookup, so an unknown dropID leaves them empty instead
    // of holding an earlier bag.
    itemList.clear();
    resList.clear();
    std::optional<Row> row = XmlManager::GetRow(XmlType::dropFixedTemplate, dropID, true);
    if (!row)
        return;
    const std::string items = Where(XmlType::dropFixedTemplate, dropID, "item");
    // Items are appended one by one, so an id listed twice gives two entries.
    ForEachPair(row->Get("item"), items,
                [&](int32_t rid, int32_t count) { itemList.push_back(std::make_shared<ItemData>(0, rid, count)); });
    const std::string res = Where(XmlType::dropFixedTemplate, dropID, "resource");
    // Amounts of the same kind are added up: "2|100|2|50" gives one entry of 150 for kind 2,
    // capped at the int32_t limits.
    ForEachPair(row->Get("resource"), res, [&](int32_t type, int32_t amount) {
        if (std::optional<ResType> t = ResourceKind(type, res))
            resList[*t] = SaturatingAdd(resList[*t], amount);
    });
}

// Reads the same rows as GetDragBag but gives one flat list: items first, then resources, each in
// table order. Repeated resource kinds stay separate entries here.
std::vector<DragItemVO> DevozazTools::DragBagIdParse(int32_t dropBagId) {
    std::vector<DragItemVO> list;
    // 0 stands for no bag and returns before any table lookup.
    if (dropBagId == 0)
        return list;
    std::optional<Row> row = XmlManager::GetRow(XmlType::dropFixedTemplate, dropBagId, true);
    if (!row)
        return list;
    ForEachPair(row->Get("item"), Where(XmlType::dropFixedTemplate, dropBagId, "item"), [&](int32_t rid, int32_t count) {
        DragItemVO vo;
        vo.isItem = true;
        vo.itemBase = std::make_shared<ItemData>(0, rid, count);
        list.push_back(std::move(vo));
    });
    const std::string res = Where(XmlType::dropFixedTemplate, dropBagId, "resource");
    ForEachPair(row->Get("resource"), res, [&](int32_t type, int32_t amount) {
        // ResourceKind serves only as a filter here; the entry keeps the raw number.
        if (!ResourceKind(type, res))
            return;
        DragItemVO vo;
        vo.type = type;
        vo.value = amount;
        list.push_back(std::move(vo));
    });
    return list;
}

// ---- quests

void DevozazTools::FindQuestion(int32_t questionID) {
    PlayerData* p = NetData::playerData.get();
    if (!p)
        return;
    for (int32_t id : AfterQuestions(questionID)) {
        // A 0 in the cell is not a quest id and is skipped.
        if (id == 0)
            continue;
        std::shared_ptr<QuestionData> q;
        // A quest already listed keeps its record and its state. An id that is absent, or listed
        // with a null record, gets a fresh one in state 0. Both are then passed to Take.
        if (const std::shared_ptr<QuestionData>* known = p->questionList.Find(id); known && *known) {
            q = *known;
        } else {
            q = std::make_shared<QuestionData>(id);
            q->state = 0;
            p->questionList.Set(id, q);
        }
        Take(*p, q);
    }
}

// Opens the quests that start at the player's present level. All followers are collected before
// the second loop, because a row may name a quest that stands earlier in the table.
void DevozazTools::FindQuestion() {
    PlayerData* p = NetData::playerData.get();
    const Table* table = XmlManager::GetTable(XmlType::questTemplate);
    if (!p || !table)
        return;
    // A quest that some row names in "backQuest" follows that row's quest and opens after it
    // (FindQuestion(questionID)), not by level. Ids are matched whole: a row naming quest 12
    // says nothing about quest 1.
    std::unordered_set<int32_t> followers;
    for (const auto& [id, row] : *table)
        if (std::optional<std::string_view> back = row.Get("backQuest"))
            for (int32_t named : NamedIds(*back))
                followers.insert(named);
    for (const auto& [id, row] : *table) {
        // An unreadable type gives an empty optional, which equals no number, so such a row is not
        // taken for a guild quest.
        if (eng::ParseInt(row.Get("type").value_or("")) == EnumValue(QuestionType::Guild))
            continue;
        if (p->questionList.Contains(id))
            continue;
        // The level must match exactly: at level 10 a quest of level 9 is not opened here. An
        // unreadable level compares as different, so that row is skipped.
        if (eng::ParseInt(row.Get("level").value_or("")) != p->level)
            continue;
        if (followers.contains(id))
            continue;
        std::shared_ptr<QuestionData> q = std::make_shared<QuestionData>(id);
        q->state = 0;
        p->questionList.Set(id, q);
        Take(*p, q);
    }
}

// ---- hero order

void DevozazTools::SortList(std::vector<int32_t>& list) {
    using Key = std::tuple<int32_t, int32_t, int32_t, int32_t>;
    // Sorts in descending order. Tuples compare from left to right, so quality decides first, then
    // star, level and fightNum: quality 4 with star 1 comes before quality 3 with star 5. Without
    // player data all keys are equal and the list keeps its order.
    PlayerData* p = NetData::playerData.get();
    // A hero the player record does not know ranks below every known one.
    auto keyOf = [p](int32_t id) -> Key {
        std::shared_ptr<HeroData> h = p ? p->GetHero(id) : nullptr;
        if (!h)
            return {-1, -1, -1, INT32_MIN};
        return {EnumValue(h->quality), h->star, h->level, h->fightNum};
    };
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (int32_t id : list)
        keys.push_back(keyOf(id));
    // Exchange sort on keys worked out once per hero. Heroes with equal keys can change places:
    // keys 1a, 1b, 2 end as 2, 1b, 1a.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (keys[i] < keys[j]) {
                // list and keys are swapped together, since keys[i] must go on describing list[i].
                std::swap(list[i], list[j]);
                std::swap(keys[i], keys[j]);
            }
}

} // namespace Devozaz
