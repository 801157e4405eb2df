#pragma once
// An active skill from its skillTemplate row: what the battle rules need (damage factors, damage
// type, target side and area, preferred target, buffs, follow-ups) and, parsed from its action
// script, what one cast shows (moves, animations, effects, projectiles, camera paths, screen
// specials, sounds and their times).
//
// A battle's skills come from the cache: a row and its script are read once per (id, level, big,
// script). A fighter gets its own copy of the parsed record (Get) for the skills whose record it
// counts down or marks (cdNow, isChain); the skills it only reads (its attack and big skills, what
// its passives cast) are the cached record itself (Shared), as are follow-up skills and buffs.
#include "src/app/Act.h"
#include "src/battle/BattleEnums.h"
#include "src/battle/SkillBase.h"
#include "src/data/AttrDic.h"

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

class BuffData;

class SkillData : public SkillBase {
public:
    // The wind-up stage.
    struct Release {
        std::string effectNameF; // effect on the caster at the start
        Act actF = Act::none;
        SkillMoveType moveType = SkillMoveType::None;
        bool moveAct = false; // run animation while moving
        float moveDelay = 0;
        float moveTime = 0;
        float endTime = 0; // wait after the release
        std::string effectNameB; // effect on the caster after the move
        Act actB = Act::none;
    };
    // The hit stage: combo + 1 hits.
    struct Function {
        int32_t combo = 0;
        std::optional<std::vector<float>> deltaTime; // seconds between hits; present exactly when combo is not 0
        std::string effectFly; // projectile; empty for none
        float flyTime = 0;
        std::string effectAll; // effect at the first target when the stage starts
        float endTime = 0;     // before a single hit without projectile
    };
    // The result stage.
    struct Effect {
        std::vector<std::string> effectName; // hit effects, one per hit or one for all
        float endTime = 0;
        bool waitCamera = false;
        CameraBack cameraBack = CameraBack::none;
    };
    // Screen specials, three parallel lists; absent without specials.
    struct Special {
        std::optional<std::vector<SkillShowType>> type;
        std::optional<std::vector<float>> startTime;
        std::optional<std::vector<float>> endTime;
    };
    // Camera path groups, five parallel lists; groups of one index form one alternative.
    struct CameraWay {
        std::optional<std::vector<int32_t>> index;
        std::optional<std::vector<CameraType>> cameraType;
        std::optional<std::vector<float>> startTime;
        std::optional<std::vector<float>> frontStay;
        std::optional<std::vector<float>> BackStay;
    };
    struct Audio {
        std::string releaseAudio;
        float delayRelease = 0;
        std::string functionAudio;
        float delayFunction = 0;
        std::string effectAudio;
        float delayEffect = 0;
    };

    // For battle use: reads the row (an empty action means the row's own script), parses the
    // script and lists the downloads. A table error (a missing "icon", a script cut short, a cell
    // that is not a number) throws TableDataError: no cast may use a half-read skill.
    SkillData(int32_t id, int32_t lv, bool big, std::string_view action);
    // For screens outside the battle: the row only; no script, no downloads.
    SkillData(int32_t id, int32_t lv);

    // A battle's skill: the fighter's own copy of the parsed record of (id, lv, big, action),
    // read and parsed on first use. Queues the downloads of its follow-ups (the loader drops
    // bundles between scenes, so every battle asks again).
    static std::shared_ptr<SkillData> Get(int32_t id, int32_t lv, bool big = false, std::string_view action = {});
    // The cached record of (id, lv, big) itself, for a holder that never writes into it (a copy per
    // fighter of a big skill's camera paths and effects costs more than the rest of its set-up).
    // Queues the downloads as Get does.
    static std::shared_ptr<SkillData> Shared(int32_t id, int32_t lv, bool big = false);
    // Forgets every parsed skill (new tables).
    static void ClearCache();
    static size_t CacheSize();

    // Fills the record from the row; returns the script to parse.
    std::string InitData(int32_t id, int32_t lv, std::string_view action);
    void ParseAction(std::string_view ac);
    void ParseRelease(std::string_view section);
    void ParseFunction(std::string_view section);
    void ParseResult(std::string_view section);
    void ParseSpecial(std::string_view section);
    void ParseCamera(std::string_view section);
    void ParseAudio(std::string_view section);
    void GetDownloads();

    std::optional<std::vector<std::string>> downloadList; // bundles to load before it shows
    // The same for a record and every copy of it, and for no other record: a set-up takes a
    // list it has already taken no more.
    uint64_t downloadsId = 0;
    int32_t hurt = 0;    // damage factor in 1/10000
    float baseValue = 0; // fixed amount at this level
    std::optional<AttrDic> correctAttr;       // caster corrections while its rolls are made
    std::optional<AttrDic> correctTargetAttr; // target corrections
    std::optional<std::vector<std::shared_ptr<BuffData>>> buffList;
    SkillType skillType = static_cast<SkillType>(0);
    SkillTargetType targetType = static_cast<SkillTargetType>(0);
    SkillTargetRange targetRange = static_cast<SkillTargetRange>(0);
    int32_t randomCount = 0;
    SkillAIType ai = SkillAIType::None;
    bool isBig = false;
    bool isChain = false;
    eng::Vec3 effectColor{0, 0, 0}; // red, green, blue in 0-1
    bool canCounter = false;
    std::optional<std::vector<std::shared_ptr<SkillData>>> nextSkills;
    bool iNextSkill = false; // this record is a follow-up
    int32_t nextGailv = 0;   // chance in 1/10000 that this follow-up fires

    Release releasePart;
    Function functionPart;
    Effect effectPart;
    Special specialPart;
    CameraWay cameraPart;
    Audio audioPart;

private:
    // The follow-ups of nextSkill/skillGailv; a follow-up that leads back to a skill still being
    // built is cut there.
    void ReadNextSkills(std::string_view next, std::string_view chances);
};

} // namespace Devozaz
