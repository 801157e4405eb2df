#pragma once
// The records of other features that the player record holds. Each feature owns and grows its
// own; the player record needs only the fields written here.
#include "src/data/ChapterData.h"
#include "src/data/PlayerBase.h"
#include "src/net/Enums.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Devozaz {

// The role's guild; meetId 0 while the role has none.
struct MeetData {
    int32_t meetId = 0;
    std::optional<std::string> name; // reads as empty text while there is no guild
};

struct IslandData {};

struct TeamData {
    bool isLeader = false;
};

// A friend: a player record whose id is the friend's player id.
class FriendData : public PlayerBase {};

// One chat or notice line.
struct ChatData {
    int32_t id = 0;
    int32_t rid = 0;
    int32_t type = 0;
    int32_t cycleCount = 0;
    std::string name;
    uint8_t lv = 0;
    std::string icon;
    std::string say;
    int32_t yyid = 0;
    int32_t time = 0;
    bool isRed = false;
    CountryType country = CountryType::None;
};

enum class QuestionType : int32_t {
    Main = 1,
    EveryDay = 2,
    Achievement = 3,
    Guild = 4,
    Active = 5,
    SEVEN = 6,
    MeetPetHit = 7,
    MeetPetKill = 8,
};

struct QuestionData {
    QuestionData() = default;
    // Quest id from its questTemplate row ("type"; Main when the row or the cell is missing), not
    // taken yet (state -1).
    explicit QuestionData(int32_t id);

    int32_t id = 0;
    QuestionType type = QuestionType::Main;
    bool isSmall = false;
    int32_t state = 0; // 2 = finished and handed in
};

class ShowData;

// An expedition stage's opponent: its record id and the opponent as shown, with its line-up.
struct FarFighterData {
    int32_t farID = 0;
    std::shared_ptr<ShowData> playerData;
};

// One expedition stage.
struct FarData {
    int32_t passID = 0;
    uint8_t state = 0;
    int32_t defaultID = 0;
    std::shared_ptr<FarFighterData> fighterData;
};

// One suit of the suit feature.
struct SuitData {
    int32_t id = 0; // suitTemplate row
    int32_t starLv = 0;
    bool isDress = false;
};

enum class BuildPointEnum : int32_t {
    statusNone = 0,
    statusBuildIng = 1,
    statusRemove = 2,
    statusFinish = 3,
    statusLvUp = 4,
};

// One building spot of the homeland.
struct BuildPoint {
    int32_t pointId = 0;
    int32_t buildId = 0; // BuildingExpTemplate row, 0 = empty
    int32_t lv = 1;
    BuildPointEnum status = BuildPointEnum::statusNone;
};

} // namespace Devozaz
