/*
 * Turns one questTemplate row into a quest with its target, follow-ups, texts and rewards. The
 * constructor stores the id and runs Load, which copies the cells, then hands over to LoadRewards
 * for the reward lists and to TargetOf for the number to reach. Both work on fields Load has
 * already filled, so the order of its steps matters. Cells that are absent or hold no number fall
 * back to defaults instead of stopping the load.
 */
#include "src/data/QuestionData.h"

#include "src/data/DataTools.h"
#include "src/data/ItemData.h"
#include "src/data/TableRead.h"

namespace Devozaz {

namespace {

// Text that is no number becomes 0 rather than being skipped, so a bad reward piece cannot shift
// the pairs behind it.
int32_t IntOf(std::string_view text) { return TableRead::TryInt(text).value_or(0); }

// Element k of the arguments as an integer; the default target when it is missing or no number.
int32_t ElementTarget(std::string_view args, size_t k) {
    std::optional<std::string_view> e = TableRead::Element(args, ',', k);
    return e ? TableRead::TryInt(*e).value_or(1) : 1;
}

// Text id 0 is a row without that text.
std::string TextOf(int32_t textId) { return textId != 0 ? DataTools::GetLanguage(textId) : std::string(); }

} // namespace

QuestionData::QuestionData(int32_t id) : id(id) { Load(); }

// Depends on its two arguments alone, so a target can be worked out without building a quest.
int32_t QuestionData::TargetOf(QuestionFinishType type, std::string_view args) {
    using F = QuestionFinishType;
    const int32_t count = static_cast<int32_t>(TableRead::Count(args, ','));
    switch (type) {
    case F::Pass:
        return ElementTarget(args, 3);
    case F::HeroQualityNumLv:
    case F::LAND_CITY_TARGET:
        return ElementTarget(args, 0);
    case F::StrengthNum: case F::StrengthLv: case F::EquipNum: case F::EquipUp: case F::HeroUpNum:
    case F::HeroStar: case F::HeroSkillUpNum: case F::HeroSkillLv: case F::PetQuality: case F::PetStar:
    case F::PetLvNum: case F::PetLv: case F::Box: case F::BuyResource: case F::EveryDuplicate: case F::Stone:
    case F::ItemEffectUse: case F::STONE_LEVEL: case F::QUALITY_HERO_STAR: case F::FIND_BOX_KILL_COUNT:
    case F::CHAT_TYPE: case F::RUNE_ALTAR: case F::RUNE_GET: case F::RUNE_SALE: case F::RUNE_LEVELUP:
        return ElementTarget(args, 1);
    // The first piece is not counted: "5,11,12" gives 2, and a single piece gives 0.
    case F::HeroEquip:
        return count - 1;
    // The target is how many pieces are listed, whatever they hold: "101,102,103" gives 3.
    case F::GetHero: case F::FightHero: case F::Talk: case F::GetPet: case F::GetHeroMore:
    case F::GetItemMore: case F::GetPetMore:
        return count;
    // The whole argument text is the target: "20" gives 20, and text that is no number gives 1.
    case F::HeroNum: case F::TeamLv: case F::PeoplePassNum: case F::TreasureFightNum: case F::BuyMonthCard:
    case F::VipLevelReward: case F::PVPFight: case F::TreasureHelp: case F::TowerReset: case F::WorldBoss:
    case F::Compose: case F::STAR_MAX_NUM: case F::HERO_TEAM_POWER: case F::ISLAND_TRANSPORT_COUNT:
    case F::GUILD_QUEST_FINISH_COUNT: case F::LAND_CITY_COUNT: case F::BOSS_KILL_COUNT: case F::SHIP_FIGHT_COUNT:
    case F::TOWER_LEVEL: case F::FarFight_LEVEL: case F::FIGHT_SACRED: case F::FAR_FIGHT_NUM:
    case F::MONTH_CARD_REWARD: case F::YEAR_CARD_REWARD: case F::MEET_PET_HIT_BLOOD: case F::MEET_PET_HIT_COUNT:
        return TableRead::TryInt(args).value_or(1);
    // Types without a case, such as PetGuard and GiveEquip, and table numbers outside the enum are
    // met by a count of 1.
    default:
        return 1;
    }
}

void QuestionData::Load() {
    std::optional<Row> row = XmlManager::GetRow(XmlType::questTemplate, id, true);
    if (!row)
        return;
    type = static_cast<QuestionType>(TableRead::IntOr(row, "type", 1));
    finishType = static_cast<QuestionFinishType>(TableRead::IntOr(row, "condition_task", 0));
    finishArgs = TableRead::TextOr(row, "args");
    // An empty first piece means no follow-ups. Without that check an empty cell would add quest
    // id 0 through IntOf.
    if (std::optional<std::string_view> back = TableRead::Cell(row, "backQuest")) {
        std::vector<std::string_view> ids = TableRead::Split(*back, ',');
        if (!ids.front().empty())
            for (std::string_view e : ids)
                afterQuestionIDList.push_back(IntOf(e));
    }
    extraRewardLimit = TableRead::IntOr(row, "extraRewardLimit", 0);
    extraRewardArg = TableRead::IntOr(row, "extraRewardArg", 0);
    quality = TableRead::IntOr(row, "quality", 0);
    isSmall = TableRead::IntOr(row, "branch", 0) == 1;
    lv = TableRead::IntOr(row, "level", 0);
    dropID = TableRead::IntOr(row, "dropBagId", 0);
    about = TextOf(TableRead::IntOr(row, "description_i18n", 0));
    name = TextOf(TableRead::IntOr(row, "name_i18n", 0));
    npcID = TableRead::IntOr(row, "npcID", 0);
    talkID = TableRead::IntOr(row, "talkID", 0);
    // Needs type and dropID from above: type decides whether dropID is a bag or an amount of
    // points.
    LoadRewards();
    AllNum = TargetOf(finishType, finishArgs);
}

void QuestionData::LoadRewards() {
    // For this type dropID is itself the amount shown, so no bag row is looked up.
    if (type == QuestionType::Active) {
        resList.Set(ResType::Active, dropID);
        return;
    }
    // A quest without a reward bag (0 or no row) shows no reward.
    std::optional<Row> bag = dropID != 0 ? XmlManager::GetRow(XmlType::dropFixedTemplate, dropID, true) : std::nullopt;
    itemList.clear();
    if (std::optional<std::string_view> items = TableRead::Cell(bag, "item")) {
        // Pieces alternate template and count: "101|2|102|1" shows two of 101 and one of 102. The
        // record id is 0 because the table names no owned item.
        std::vector<std::string_view> pieces = TableRead::Split(*items, '|');
        // An unpaired last piece names no reward.
        for (size_t i = 0; i + 1 < pieces.size(); i += 2)
            itemList.push_back(std::make_shared<ItemData>(0, IntOf(pieces[i]), IntOf(pieces[i + 1])));
    }
    resList.clear();
    if (std::optional<std::string_view> res = TableRead::Cell(bag, "resource")) {
        std::vector<std::string_view> pieces = TableRead::Split(*res, '|');
        for (size_t i = 0; i + 1 < pieces.size(); i += 2)
            resList.Set(static_cast<ResType>(IntOf(pieces[i])), IntOf(pieces[i + 1]));
    }
}

} // namespace Devozaz
