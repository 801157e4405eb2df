#pragma once
// The city war's records as the server pushes them: the cities of the sea map, the fields of the
// city entered last with their holders, the two score rankings and the battle-record log.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Devozaz {

class City {
public:
    int32_t tGuildId = 0;
    std::string tGuildName;
    int32_t tCityTemplateId = 0;
    bool tIsCanGetReward = false;
    int32_t tGetRewardCd = 0;
    int32_t tScore = 0;
    bool tRed = false;
};

// The player holding a field.
class FieldDefence {
public:
    int32_t tUserId = 0;
    int32_t tGuildId = 0;
    std::string tGuildName;
    std::string tNickName;
    int32_t tHeroTemplateId = 0;
    int32_t tLv = 0;
    int32_t tBattleEffect = 0;
    int32_t tTotleHp = 0;
    int32_t tNowHp = 0;
    int32_t tDefenceTime = 0; // server seconds at which the holder took the field
};

class Field {
public:
    int32_t tFieldTemplateId = 0;
    bool tIsCanGetReward = false;
    int32_t tGetRewardCd = 0;
    int32_t tGetRewardNum = 0;
    int32_t tDefenceTime = 0; // no message carries it
    std::optional<FieldDefence> fieldDefence;
};

class CityScore {
public:
    int32_t tGuildId = 0;
    std::string tGuildName;
    int32_t tGuildScore = 0;
    int32_t tRank = 0;
};

class CityPlayerScore {
public:
    int32_t tGuildId = 0;
    std::string tGuildName;
    int32_t tScore = 0;
    int32_t tRank = 0;
};

class CityWarBattleRecord {
public:
    int32_t tId = 0;
    int32_t tTime = 0;
    int32_t tLanguageId = 0; // sent without its sign
    int32_t tArgsNum = 0;
    std::vector<std::string> tValueVec;
    std::string tType;
    std::string tSubType;

    // The line of the log: the language text with "(0)".."(tArgsNum-1)" filled from the values;
    // placeholders past the values sent stay as text.
    std::string Text() const;
};

} // namespace Devozaz
