/*
 * Builds battle fighters from a hero's record or from template rows, and turns comma and bar
 * separated cells into immunities, skill orders and talk lines. The hero constructor copies values
 * from the record it is given, while the other one starts from its arguments and, for monsters,
 * reads the row. Parsed cells are kept in static memos shared by all fighters, and each fighter
 * then copies or resolves them for itself. Skill orders resolve to the fighter's own skill
 * records, so attackData and skillData must be filled before SetSkillOrder or GetSkillOrder is
 * called.
 */
#include "src/battle/FighterData.h"

#include "src/battle/KeptCell.h"
#include "src/battle/PassiveSkillData.h"
#include "src/battle/SkillData.h"
#include "src/config/TableMemo.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/TableRead.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

FighterData::FighterData() {
    star = 1;
    level = 1;
    volume = 1;
}

FighterData::FighterData(int32_t site, HeroData& hd, bool we) : FighterData() {
    hd.RefreshAttr();
    this->we = we;
    fid = we ? site : 100 + site;
    rid = hd.rid;
    level = hd.level;
    star = hd.star;
    this->site = site;
    name = hd.name;
    wakeLv = hd.wakeLv;
    wakeLvMax = hd.wakeLvMax;
    turn = 1;
    hpPercent = hd.hpPercent;
    power = hd.power;
    GetHeroData();
    // Assigned after GetHeroData, so the hero's own country and equipment stand whatever that call
    // sets.
    country = hd.country;
    weaponID = hd.weaponID;
    bodyID = hd.bodyID;
    wingID = hd.wingID;
    // attrBase starts empty, so summing the hero's entries into it gives the hero's dictionary.
    attrBase = hd.attrBase;
    static constexpr std::pair<AttributeType, BuffType> kImmunities[] = {
        {AttributeType::bdImmune, BuffType::Frozen},  {AttributeType::xyImmune, BuffType::Stun},
        {AttributeType::shImmune, BuffType::Stone},   {AttributeType::zdImmune, BuffType::Poison},
        {AttributeType::cmImmune, BuffType::Silence}, {AttributeType::jfImmune, BuffType::Fat},
    };
    // Having the attribute is enough for the immunity; its value is not looked at.
    for (const auto& [attr, kind] : kImmunities)
        if (hd.attr.Contains(attr))
            buffImmunity.push_back(kind);
}

FighterData::FighterData(int32_t rid, int32_t site, bool we, int32_t power, uint8_t lv, uint8_t star, FighterType ft,
                         int32_t turn)
    : FighterData() {
    this->rid = rid;
    this->we = we;
    this->site = site;
    attrBase.Set(AttributeType::power, static_cast<float>(power));
    level = lv;
    this->star = star;
    this->turn = turn;
    // Each enemy wave gets its own hundred: site 3 in wave 2 has fid 203.
    fid = we ? site : site + 100 * turn;
    type = ft;
    // Heroes stop here, because the talk, type, immunity and attribute steps below work from a
    // monster row.
    if (ft == FighterType::Hero) {
        GetHeroData();
        return;
    }
    std::optional<Row> row = GetMonsterData();
    // Each wave of each battle builds its monsters from the same few rows: their cells are read
    // once per row and table version. A bad cell keeps its error, raised where it was met.
    struct Cells {
        std::optional<KeptInt> talk, type;
        std::vector<KeptInt> immunity;
    };
    static TableMemo<int32_t, Cells> read;
    const Cells& c = read.Get(rid, [&] {
        constexpr XmlType kTable = XmlType::monsterTemplate;
        Cells out;
        if (auto v = TableRead::Cell(row, "talk"))
            out.talk = KeptInt::Cell(*v, kTable, rid, "talk");
        if (auto v = TableRead::Cell(row, "type"))
            out.type = KeptInt::Cell(*v, kTable, rid, "type");
        if (auto v = TableRead::Cell(row, "buffImmunity"))
            for (std::string_view k : TableRead::Split(*v, ','))
                out.immunity.push_back(KeptInt::Cell(k, kTable, rid, "buffImmunity"));
        return out;
    });
    if (c.talk)
        AddTalk(c.talk->Value());
    // The row's type replaces the ft passed in; without that column ft stays.
    if (c.type)
        type = static_cast<FighterType>(c.type->Value());
    buffImmunity.reserve(c.immunity.size());
    for (const KeptInt& k : c.immunity)
        buffImmunity.push_back(static_cast<BuffType>(k.Value()));
    ValueToolAttr::GetMonsterAttribute(*this);
}

void FighterData::AddDown() {
    if (DownloadManager* loader = DownloadManager::existing())
        loader->AddDown(prefab);
}

namespace {

// The positions of an order cell, one per comma part; 0 for a part that is not a number.
std::vector<int32_t> OrderPositions(std::string_view n) {
    std::vector<int32_t> out;
    for (std::string_view part : TableRead::Split(n, ','))
        out.push_back(TableRead::TryInt(part).value_or(0));
    return out;
}

std::vector<std::shared_ptr<SkillData>> SkillsAt(const FighterData& fd, const std::vector<int32_t>& positions) {
    std::vector<std::shared_ptr<SkillData>> order;
    order.reserve(positions.size());
    for (const int32_t k : positions) {
        // Position 2 is the first active skill. With three skills, 2 to 4 pick indexes 0 to 2,
        // while 5, 1 and 0 fall to the normal attack. Testing k >= 2 first keeps the subtraction
        // from going negative before the cast to size_t.
        if (k >= 2 && static_cast<size_t>(k - 2) < fd.skillData.size())
            order.push_back(fd.skillData[static_cast<size_t>(k - 2)]);
        else
            order.push_back(fd.attackData);
    }
    return order;
}

// row tells a missing template row from a row that merely lacks the columns: the first is logged,
// the second just leaves the orders unset.
struct Orders {
    bool row = false;
    std::optional<std::vector<int32_t>> begin, cycle;
};

} // namespace

void FighterData::SetSkillOrder() {
    const XmlType table = type == FighterType::Hero ? XmlType::heroBaseTemplate : XmlType::monsterTemplate;
    // Every set-up reads the same fighters' orders: their cells are parsed once per table version.
    static TableMemo<std::pair<XmlType, int32_t>, Orders> read;
    // The table is part of the key because a hero and a monster may carry the same rid in
    // different tables.
    const Orders& orders = read.Get({table, rid}, [&] {
        Orders o;
        std::optional<Row> row = XmlManager::GetRow(table, rid, false);
        if (!row)
            return o;
        o.row = true;
        if (auto v = row->Get("skillOrder"))
            o.begin = OrderPositions(*v);
        if (auto v = row->Get("skillCycleOrder"))
            o.cycle = OrderPositions(*v);
        return o;
    });
    if (!orders.row) {
        XmlManager::GetRow(table, rid, true); // the missing row is logged at every set-up
        return;
    }
    // The memo holds positions and not skills, since it is shared by every fighter with this
    // template while the skill records belong to one fighter. Resolving them has to happen again
    // for each.
    if (orders.begin)
        skillBeginOrder = SkillsAt(*this, *orders.begin);
    if (orders.cycle)
        skillCycleOrder = SkillsAt(*this, *orders.cycle);
}

std::vector<std::shared_ptr<SkillData>> FighterData::GetSkillOrder(std::string_view n) const {
    return SkillsAt(*this, OrderPositions(n));
}

void FighterData::SkillRefresh() {
    for (const auto& sd : skillData)
        if (sd)
            sd->CDFlow();
    for (const auto& p : passiveData)
        if (p)
            p->CDFlow();
}

void FighterData::AddTalk(int32_t mid) {
    struct Lines {
        std::vector<TalkIF> moments;
        std::vector<float> chances;
        std::vector<std::string> texts;
    };
    // Cleared before the lookup, so a row without lines leaves the fighter silent instead of
    // keeping its earlier talk.
    talkIF.clear();
    talkProbability.clear();
    talk.clear();
    auto cell = XmlManager::GetValue(XmlType::monsterTalkTemplate, mid, "talk", true);
    if (!cell)
        return;
    // Every set-up of a stage reads its monsters' lines again: parsed once per row and tables.
    static TableMemo<int32_t, Lines> read;
    const Lines& lines = read.Get(mid, [&] {
        Lines out;
        std::vector<std::string_view> parts = TableRead::Split(*cell, '|');
        // Each triple fills the same index in all three lists, which must stay equally long. An
        // incomplete triple at the end is dropped: seven parts give two lines and the seventh is
        // ignored.
        for (size_t i = 0; i + 2 < parts.size(); i += 3) {
            const int32_t moment = TableRead::IntCell(parts[i], XmlType::monsterTalkTemplate, mid, "talk");
            const float chance = TableRead::FloatCell(parts[i + 1], XmlType::monsterTalkTemplate, mid, "talk");
            const int32_t text = TableRead::IntCell(parts[i + 2], XmlType::monsterTalkTemplate, mid, "talk");
            out.moments.push_back(static_cast<TalkIF>(moment));
            // The cell holds percent and the list a fraction: 25 becomes 0.25.
            out.chances.push_back(chance * 0.01f);
            out.texts.push_back(DataTools::GetLanguage(text));
        }
        return out;
    });
    talkIF = lines.moments;
    talkProbability = lines.chances;
    talk = lines.texts;
}

} // namespace Devozaz
