#pragma once
// The campaign's records: a chapter of the normal or the elite campaign and the entries of its
// map (stages, field slots, markers), built from the chapter, map and stage tables.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Devozaz {

// One entry of a campaign chapter's map: a stage (type 1), a boss stage (2), a field slot (3) or a
// marker (4).
struct PassData {
    PassData() = default;
    // Stage id from its duplicateTemplate row, closed.
    PassData(int32_t id, bool isHero);

    int32_t id = 0; // duplicateTemplate row; 0 for entries that are no stage
    int32_t chapterID = 0;
    bool isNormalPass = false;
    std::string name;
    int32_t physical = 0;
    int32_t question = 0; // main quest that must be passed before the stage opens; 0 none
    int32_t gold = 0;
    int32_t teamExp = 0;
    int32_t heroExp = 0;
    int32_t difficulty = -1; // highest difficulty cleared, from 0; -1 not cleared
    int32_t otherId = 0;     // mineTemplate row of the field attached to the stage; 0 none
    int32_t otherLv = 0;
    int32_t otherNum = 0;
    int32_t otherTime = 0; // seconds left in the field's production cycle
    std::vector<int32_t> bestFightNum;
    std::map<int32_t, std::string> dropList; // difficulty -> comma-separated item template ids
    bool isOpen = false;
    int32_t curCount = 0;
    int32_t maxCount = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t type = 0;
    std::shared_ptr<PassData> boxPassData; // a field slot's stage before it
    std::optional<std::string> bossInfo;
    std::optional<std::string> passInfo;
    bool isHero = false;
    uint8_t restNum = 0;

    // An elite entry always; a normal one while its chapter is open.
    bool ChapterIsOpen() const;
};

// One campaign chapter with its map entries.
class ChapterData {
public:
    ChapterData(int32_t id, bool isHeroChapter);

    int32_t id = 0;
    std::string name;
    int32_t openNum = 0;
    bool isJinFinish = false;
    bool isYinFinish = false;
    bool isTongFinish = false;
    bool isOpen = false;
    int32_t jinDropId = 0;
    int32_t yinDropId = 0;
    int32_t tongDropId = 0;
    std::string map;
    std::vector<std::shared_ptr<PassData>> passList;
    bool isHeroChapter = false;

    // Stars earned: difficulty + 1 over the open entries.
    int32_t allStarNum() const;
    // Stars obtainable: the difficulty levels of every entry.
    int32_t MaxStarNum() const;
    std::shared_ptr<PassData> GetPass(int32_t id) const;
    // Enters a stage into the player's item-source index.
    static void InitPassItemDrop(const std::shared_ptr<PassData>& data);
};

} // namespace Devozaz
