#pragma once
// DevozazTools: the belt of static operations that every screen uses. It keeps no state of its
// own: each operation reads the table store, the logged-in player (NetData::playerData) or
// server time at the moment it is called.
//
//   DevozazTools.cpp       language texts, floating tips, player resources, name and sprite
//                          tables, text width, dates and rounding
//   DevozazToolsOpen.cpp   open checks of systems, VIP and guild functions, day events
//   DevozazToolsSkill.cpp  skill texts, star-up previews, drop bags, quest discovery, hero order
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/Text.h"
#include "src/app/DevozazToolsTypes.h"
#include "src/app/TimeManager.h"
#include "src/data/AttrDic.h"
#include "src/data/DataTools.h" // FormatArgs, for argument lists of texts and tips
#include "src/data/OrderedMap.h"
#include "src/net/AttributeType.h"
#include "src/net/HeroEnums.h"
#include "src/net/ItemEnums.h"
#include "src/net/ResType.h"

namespace Devozaz {

class RewardData;

class DevozazTools {
public:
    DevozazTools() = delete;

    // Window event ids the belt raises on the window registry.
    static constexpr int32_t EVENT_HEADINFO = -89992;
    static constexpr int32_t EVENT_UPDATERES = -89998;

    // ---- language texts and floating tips

    // Text of language id n, with each backslash-n as a line break; a missing id gives its
    // decimal text (and the line "language no id:" n in the log).
    static std::string GetLanguage(int32_t n);
    // The same with "{0}", "{1}" ... filled from args. Placeholders that are broken or beyond
    // args stay as written; a missing id gives its decimal text unformatted.
    static std::string GetLanguage(int32_t n, const std::vector<eng::FormatArg>& args);

    // A floating tip from a language id (a positive id is negated), filled from args when given.
    static void ShowHead(int32_t languageId, bool same, const std::vector<eng::FormatArg>& args = {});
    // Raises HeadInfo with [str, same] on the window registry; the floating-text panel queues it
    // (with same false, a text already queued is dropped).
    static void ShowHead(const std::string& str, bool same);
    // One tip per resource, then one per item of a reward.
    static void ShowHead(const RewardData& rd);

    // ---- player resources and the bag

    static int32_t GetRes(ResType type);
    // Stores max(value, 0); with send, raises UpdateRes. No per-type rule.
    static void SetRes(ResType type, int32_t value, bool send);
    // Adds value with the type's own rule (caps, team level, line-up experience, VIP refresh),
    // an optional tip and UpdateRes. A value of 0 does nothing.
    static void ChangeRes(ResType type, int32_t value, bool isShowHead);
    static void DeleteItemNumByTempID(int32_t tempID, int32_t num);
    static void DeleteItemNumByID(int32_t id, int32_t num);
    static void DeleteItemNumByItemBase(const std::shared_ptr<ItemData>& itemBase, int32_t num);

    // ---- names, colours and sprites

    static std::string GetResLanguage(ResType type);
    static std::string GetResSm(ResType type);
    static std::string GetResString(ResType type);
    static std::string GetAttrName(AttributeType type);
    static std::string GetAttrValue(AttributeType type, float value);
    static int32_t GetAttributeTypeState(AttributeType type);
    static std::string FloatToString(int32_t point);
    static std::string GetQualityColor(QualityType quality);
    static std::string GetQualitySpriteName(QualityType quality, int32_t wakeLv);
    static std::string GetCountryNameString(CountryType ct);
    static std::string GetCountrySpriteName(CountryType oc);
    static std::string GetOCShortName(OCType oc);
    static std::string GetOCStarSpriteName(OCType oc);

    // ---- text width, dates, rounding

    // Without "{", "}", '"' and "'", cut from the end to at most charCount display columns.
    static std::string CharLimit(std::string_view text, int32_t charCount);
    // 1 for a 16-bit character in 0x00..0xFF, else 2.
    static int32_t GetTextLength(char16_t c);
    // 1970-01-01 00:00:00 plus milliseconds (no time zone).
    static DateTime GetDateTime(double milliseconds);
    static std::string GetDateTimeFomate(double milliseconds, double milliseconds2);
    static std::string GetDateTimeLast(double milliseconds);
    static double Round(double d, int32_t i);
    // Server time now (TimeManager.serverTime; the device clock while there is no manager).
    static DateTime ServerNow();

    // ---- open checks and day events

    static bool isSystemOpen(int32_t systemId);
    static bool isVipOpen(std::string_view key);
    static bool IsGuildFunctionOpen(MeetIni::MeetPlayerType type, MeetIni::WatchType funType);
    // Constant row 35 as (guild function, lowest post) pairs, a trailing unpaired entry dropped;
    // empty when the row is missing or does not read. The one reader of the guild's rights.
    static std::vector<std::pair<int32_t, int32_t>> GuildFunctionPairs();
    static bool IsDayEventOpen(int32_t id);
    // 0 closed, 1 fighting, 2 within 10 minutes after a window of daily event 103.
    static int32_t GetGuildIslandFightState();
    static bool CanMaxSpeed();
    static std::string GetMeetTypeName(int32_t t);

    // ---- skill texts, star-up previews, drop bags, quests, hero order

    static std::string ChangeSkillAbout(int32_t skillID, int32_t skillLv, const std::string& name);
    // next may be null (no next level).
    static std::vector<StarUpDataBase> GetStarUpInfo(const AttrDic& cur, const AttrDic* next);
    static void GetDragBag(int32_t dropID, std::vector<std::shared_ptr<ItemData>>& itemList,
                           OrderedMap<ResType, int32_t>& resList);
    static std::vector<DragItemVO> DragBagIdParse(int32_t dropBagId);
    // Takes the quests that follow a finished quest.
    static void FindQuestion(int32_t questionID);
    // Takes the quests that open at the player's new level.
    static void FindQuestion();
    // Hero ids in descending order of quality, star, level and fight power.
    static void SortList(std::vector<int32_t>& list);
};

} // namespace Devozaz
