#pragma once
// BattleManager: the battle controller. It holds the battle in progress (battleData), the shared
// buff engine, the player's battle settings, the flow queues and the chain-skill state, reads the
// battle tuning of constant row 51 at the first table load, and raises the battle events on its
// own dispatcher. Event arguments name fighters by pointer: handlers run at once, in the raising
// call, and keep no pointer past it.
#include "src/app/ManagerBase.h"
#include "src/battle/BattleData.h"
#include "src/battle/CachedNames.h"
#include "src/battle/BattleEnums.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/Fwd.h"
#include "src/config/XmlType.h"
#include "src/data/Fwd.h"

#include "engine/anim/CameraPathAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/time/Routine.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Texture2D;
}

namespace Devozaz {

class BuffControl;
class ReceiveParse;

class BattleManager : public ManagerBase<BattleManager> {
public:
    using Node = eng::Ref<eng::GameObject>;
    using Fighter = std::shared_ptr<FighterData>;
    using Fighters = std::vector<Fighter>;

    static constexpr int16_t CM_BATTLE_REPLAYER = 12214;
    static constexpr int16_t SM_BATTLE_INFO = 22104;

    // Battle events, raised on this dispatcher.
    static constexpr int32_t EVENT_BATTLEEND = -20001;
    static constexpr int32_t EVENT_POWERCHANGE = -20002; // fighter; or fighter, int added
    static constexpr int32_t EVENT_TURNCHANGE = -20003;
    static constexpr int32_t EVENT_BATTLECHANGE = -20004;
    // fighter, bool hit, bool critical, bool withstood, bool defence ignored, float value; or
    // fighter, int 0 when a fighter that cannot act loses its action
    static constexpr int32_t EVENT_HURT = -20005;
    static constexpr int32_t EVENT_BATTLERESULT = -20006;
    static constexpr int32_t EVENT_UIHIDE = -20007;     // bool hide
    static constexpr int32_t EVENT_DEAD = -20008;       // fighter
    static constexpr int32_t EVENT_HPUIHIDE = -20009;   // bool hide
    static constexpr int32_t EVENT_BUFF = -20010;       // fighter
    static constexpr int32_t EVENT_BOSSINFO = -20011;
    static constexpr int32_t EVENT_COMBO = -20012;      // triggering fighters, triggered skills' names
    static constexpr int32_t EVENT_COMBONUM = -20013;   // int cut count
    static constexpr int32_t EVENT_BIGSKILL = -20014;   // bool side, skill name, model name, OCType, float volume
    static constexpr int32_t EVENT_FLOWEND = -20015;
    static constexpr int32_t EVENT_ICONFLY = -20016;    // world positions, fighter
    static constexpr int32_t EVENT_TASKTALK = -20017;   // int talk id
    static constexpr int32_t EVENT_TALK = -20018;       // fighter, line, float seconds
    static constexpr int32_t EVENT_SKILLFOCUS = -20019; // fighter, skill
    static constexpr int32_t EVENT_CHAINSKILL = -20020; // chain hero, skill name, callback when shown

    // ---- statics
    static inline std::shared_ptr<BattleData> battleData; // the battle; none before the first
    static inline Node battleSite;                        // carries the six sites of each side
    static inline float battleSpeed = 1.5f;
    static inline bool battleMaxSpeed = false;
    static inline bool battleAuto = false;
    static inline std::shared_ptr<BuffControl> buffControl; // made by Init
    // The shared effects every battle loads, taken by position; position 6 is empty and skipped.
    static inline const std::array<std::string_view, 14> useEffect = {
        "Effect_xuanyun", "Effect_dongjie",        "Effect_zhongdu", "Effect_dubao",  "Effect_chenmo",
        "Effect_ui_boli", "",                      "Effect_monsterdie01_B", "Effect_wudi", "Effect_cut",
        "Effect_cut_end", "Effect_zhuoshao",       "Effect_chuchang01", "Effect_chuchang02"};
    static inline Fighter boss; // the wave's boss fighter, or none
    static inline const std::array<std::string_view, 2> useAudio = {"liansuo02", "liansuo01"};

    // ---- flow queues and scene state
    Fighters deadCall, bigFighters, counters, acters, flowers;
    uint32_t flowPass = 0; // counts the turn order's looks at flowers (GetFastestFight)
    std::shared_ptr<eng::Texture2D> clip; // dissolve texture, from the scene
    eng::Ref<eng::Camera> skillCamera;
    Node effect_Site;
    eng::Ref<eng::CameraPathAnimator> wanderPathAni;
    bool isTaskTalk = false;
    CachedNames cachedObjs;
    Fighter lastFighter, lastComboHero;
    BattleType prepareBattleType = BattleType::None;
    std::shared_ptr<RewardData> prepareBattleReward;
    bool haveBox = false;
    Node boxPrefab;
    std::optional<std::map<int32_t, std::vector<int32_t>>> helpHeroDic;
    std::optional<std::vector<int32_t>> nowHelpHeroList;
    float delayShowChainSkill = 2, deCreateEffect = 2, waitChangeModle = 1, baseWaitTime = 2.5f, addTime = 0.6f;
    Fighter ChainLeader;
    int32_t chainComboHeroId = 0;
    std::optional<Fighters> ts;
    std::shared_ptr<SkillData> nowSkill;
    BattleRecord::FlowInfo nowFlowInfo; // the record flow being replayed

    // ---- manager
    // Makes the shared buff engine and reads the tuning once the tables have loaded.
    void Init() override;
    // Runs once, at the first table load: unsubscribes itself, reads constant row 51, then the
    // help heroes. A row with fewer than five numbers keeps the values before the failing one,
    // skips the help heroes and throws TableDataError to the dispatcher's error handling.
    void InitData(const eng::Objs& args);
    // Reads constant row 51 into BattleData's tuning (throws as above).
    static void ReadTuning();
    // Help heroes by campaign stage, from constant row 187 ("stage,monster,...|...").
    void InitHelpHeros();

    // ---- rules the other parts of the battle call
    // True when the fighter's power is full and it may cast its big skill now.
    bool CanBig(FighterData* fd);
    // True when the fighter cannot act in a flow of that kind (frozen, stunned, turned to stone;
    // silenced for a big skill); a blocked fighter loses its pending extra and forced big skill.
    bool ControlMe(FlowType ftype, FighterData* fd);
    // Every change of hit points: negative value damage, positive healing. A shield takes damage
    // first; hit points stay within 0 and hpMax; raises EVENT_HURT (and EVENT_BOSSINFO for the
    // boss). Never kills: the death check decides.
    void AddHurt(FighterData* fd, bool isHit, bool isCrit, bool isWithstand, bool isIgnoreDefense, float value);
    // Changes power by mode (3: + value, 2: + kill power, 1: + the power attribute, other: to 0)
    // and raises EVENT_POWERCHANGE; ordinary monsters keep their power.
    void PowerChange(FighterData* fd, uint8_t mode, int32_t value);
    // Queues the fighter's big skill: power to 0, the full-power marker shown.
    void AddBig(const Fighter& fd);
    // Gives the fighter an extra action (a skill's or a passive's Move or KillMove).
    void AddAction(const Fighter& fd);
    // The rim of the fighter's body: with a width, that colour and width (a hit flash); with
    // width 0 the fighter's current rim (rimcNow, which poison and burning tint) and own width.
    void ColorChange(FighterData* fd, eng::Color color, float width);
    // Offers a line for the fighter at that moment: one of its lines of that moment (a draw when
    // there are several), its chance, then one of the line's "|" variants, raised as EVENT_TALK.
    void TriggleTalk(TalkIF type, FighterData* fd);

    // ---- task talks
    // The battle's task talks from "key,id,key,id..."; an absent or empty text changes nothing.
    void InitTaskTalk(std::string_view talk);
    // Enters or leaves a task talk: the battle screen and the life bars hide, the camera blurs.
    void SetTaskTalk(bool b);
    // Raises the talk id and waits, frame by frame, until the talk window has closed.
    eng::Routine ShowTaskTalk(int32_t id);

    // ---- set-up of a simulated battle (throw TableDataError naming an inconsistent row)
    // The set-up of each kind: music, our side, the level scene, the enemies, the pet.
    void PrepareNormal();
    void PrepareTrial();
    void PrepareTower();
    void PrepareBoss();
    void PrepareGuildBoss();
    void PrepareTreasure();
    void PrepareTreasureBoss();
    void PrepareLandCity();
    void PrepareHeroTrial();
    void PrepareFarFight();
    // The opening show: the point log's "prepared", its music, and the script component on this
    // object, which builds both sides and the scenes from its table.
    void PrepareShow();
    // Where a kind's row puts the level scene and the enemies: column split at sep (0: the whole
    // cell), entry index; without a fight column the index is the fight position itself.
    struct KindRow {
        const char* music;
        XmlType table;
        int32_t row;
        const char* scene;
        char sceneSep;
        int32_t sceneIndex;
        const char* fight;
        char fightSep;
        int32_t fightIndex;
    };
    // Music, our side from the normal line-up, the scene and the enemies of the kind's row.
    void PrepareFromRow(const KindRow& k);
    // The player's six-place line-up of hero template ids (0 empty); an id the player has no
    // hero of is skipped.
    void InitHero(const std::vector<int32_t>& unit);
    // The player's guardian pet of the normal line-up.
    void InitPet();
    void AddCachedObjs(const std::string& n);
    void AddSkillCachedObjs(const SkillData* sd);
    // AddSkillCachedObjs for every active skill of the fighter.
    void CacheSkills(const FighterData& fd);
    // Monsters, waves, scene markers and wander flags of fightPositionTemplate row battleID.
    void InitEnemy(int32_t battleID);
    // Side-wide passives of one side for the wave (ours first): team passives into the side's
    // trigger table, Forever halos into the sides' attribute changes or, for Self, the base.
    void GetHaloEffect(bool we);
    // Takes a dead fighter's halos and team passives away again.
    void RemoveHalo(const Fighter& fd);
    // Gives each drop of the battle to an enemy drawn at random (the fight position's step
    // between its sites and wander flags). Drops without an enemy refuse the battle, naming
    // `from`.
    void SpreadDrops(const std::string& from);
    // Waves split at "@", sites at "|"; "0" leaves a site empty.
    void AddMonsterFighter(std::string_view ms);
    // One monster of monsterTemplate row k with its skills, hit points by the formula (not added).
    Fighter MonsterFighter(int32_t k, int32_t site, bool we, int32_t power, uint8_t star, int32_t turn);
    void AddHeroFighter(int32_t site, HeroData& hd, bool we);
    void AddFight(const Fighter& fd);

    // ---- waves, turns and flows
    FlowType nowFlowType = FlowType::Normal; // the kind of the flow being played
    // A replay of a server record (not built: battles are simulated here). Asked at nearly every
    // step of a cast, so it is a read of the kind in place rather than a call.
    static bool isOnline() {
        const BattleData* bd = battleData.get();
        if (!bd)
            return false;
        const BattleType type = bd->battleType;
        return OnlinePVP(type) || type == BattleType::Multiplayer || type == BattleType::Show;
    }
    // The battle replays a player-versus-player record.
    static bool isOnlinePVP() {
        const BattleData* bd = battleData.get();
        return bd && OnlinePVP(bd->battleType);
    }
    // The entrance of the current wave: its enemies stand, the heroes' hit points, power and
    // skill orders are set (the first wave), then the wave's opening starts.
    eng::Routine PrepareBattleWait();
    eng::Routine BattleBegin();
    eng::Routine CheckBossShow();
    // The boss's entrance on screen: the camera's "Boss" path at its model and its show.
    void BossEntrance(FighterData& boss);
    // The opening show battle's film, until it ends or a touch cancels it.
    eng::Routine PlayMovie();
    // The first wave's opening effects: the glass over the camera and the pets' guard markers.
    eng::Routine BattleBeginShow();
    void TurnBegin();
    // Decides and starts the next flow; the only place that does.
    void NextFlow();
    // The fastest fighter without its action in speed order this turn; ties go to our side,
    // then to the earlier fighter.
    Fighter GetFastestFight();
    std::shared_ptr<SkillData> GetSkill(FighterData* fd);
    eng::Routine BattleTurnFlow(Fighter fd);
    eng::Routine DoBig(Fighter fd);
    eng::Routine DoCounter(Fighter fd);
    void DoDeadCall(const Fighter& fd);
    eng::Routine CannotAct(Fighter fd, FlowType ftype);
    void FlowEnd();
    void FlowEndTrue();
    void FlowNextSkillEndTrue();
    void AddCounter(const Fighter& fd);
    void AddDeadCall(const Fighter& fd);
    void ActionStop();
    // The start power by star (constant row 188), added without clamp or event.
    void AddPowBeforeBattle(FighterData* fd);
    // After a cast: the targets at 0 hit points die in order (their killer gains kill power
    // first), then the killer when its own hit points are gone.
    void CheckDead(const Fighter& killer, const Fighters& targets);
    void Dead(const Fighter& fd);
    bool Resurgence(const Fighter& fd);
    eng::Routine ShowResurgence(Fighter fd, int32_t value);
    // A dead monster's body dissolves into the ground (about 2 s, a second after its death).
    eng::Routine DeadDisappear(Fighter fd);
    // A box for each of the dead's drops, thrown out around it; EVENT_ICONFLY with their landings.
    eng::Routine BuildBox(Fighter fd);
    // The end of a wave: the next wave, or the end of the battle.
    eng::Routine BattleResult(bool win);
    void BattleEndCute();
    void BattleClear();

    // ---- replays of server records
    // Asks the server for the stored record id (12214); its reply 22104 is replayed as type,
    // with rd as the battle's reward.
    void GoFight(int32_t id, BattleType type, std::shared_ptr<RewardData> rd);
    // The reply handler of that request.
    void BattleRecordInfo(const eng::Objs& ob);
    // Plays the next recorded flow, or starts the next turn, or ends the battle with the record.
    void RecordTurnFlow();
    // Starts the flow routine of nowFlowInfo by its type.
    void NextFlowNet();
    // Skips a replay: the flow being played finishes, then the record is over.
    void ForceEndBattle();
    // The record's battle: both sides and the flows from the kept reply.
    void PrepareArena();
    // A co-op stage: the stage's monsters, then the team and the flows from the kept push.
    void PrepareMultiplayer();
    // PrepareArena or PrepareMultiplayer; a record that fails here is logged and dropped.
    void PrepareFromRecord();
    // The whole record of a new battle read into a scratch battle first, so that a bad record
    // starts nothing: false (logged, naming the offset) when it is refused.
    static bool CheckRecord(const BattleData& next);
    // A record kind or Multiplayer: its course comes from a server record.
    static bool IsRecordKind(BattleType type);

    // ---- chain combos and help heroes
    void AddChainComboHero(int32_t site, HeroData& hd, bool we);
    std::shared_ptr<SkillData> ChainSkill();
    void GetChainHeroId(FighterData* fd);
    eng::Routine DoChainSkill(Fighter fd, int32_t chainHeroId);
    void ChangeChainMod(FighterData* fd, int32_t chainHeroId);
    eng::Routine DelayToShowChainSkill();
    void ChainNextSkill();
    void ChainComboFlowEnd();
    eng::Routine WaitToInit();
    // Starts "DelayToShowChainSkill" by name; the chain banner calls it when it is done.
    void BackCall(const eng::Objs& args = {});
    eng::Routine HelpHero();
    void AddHelpHero(int32_t siteId);
    eng::Routine HelpHeroMove(std::vector<int32_t> siteList);

    // ---- battle start
    static void ClearMod();
    // Builds the battle of battleData by its kind (both sides, scene, pet; the record kinds from
    // their record) and queues what it loads. A battle the tables cannot build is refused
    // (logged, nothing loaded) and the game goes back.
    static void PrepareData();
    // PrepareData's set-up by kind, which throws TableDataError naming the row when the kind's
    // tables do not fit.
    static void PrepareKind();
    // Starts a battle of level id from outside the battle scene. A record kind keeps the reply
    // being handled as its record, refused (nothing changes) when the record does not read.
    static void GoFight(int32_t id, BattleType type, int32_t dif, std::shared_ptr<ReceiveParse> rp);
    // Starts a battle inside the loaded battle scene; a record kind reads its record again from
    // the start (the kept one for dif 0, the reply being handled for dif 1).
    static void GoFightAgain(int32_t id, BattleType type, int32_t dif, std::shared_ptr<ReceiveParse> rp);

    // Leaves the battle for the state the game was in before it; the opening show instead logs
    // its end, drops its script and enters the main city.
    static void BattleEnd();

    // ---- the scene
    // The running speed (the engine's time scale); the top speed when it is chosen and allowed.
    void SetBattleSpeed(float v);
    // Moves the rig to the current wave's marker "S..." of the level scene.
    void PlaceRig();
    // Shows the fighter's site in the rig, makes its model there when asked, and keeps the site's
    // position as the fighter's own.
    void StandFighter(FighterData& fd, bool createModel);
    void CreateMod(FighterData& fd, const Node& site);
    // The pet's model in the rig's child siteName (first wave only); no pet hides the site.
    void CreatePet(const std::shared_ptr<PetData>& pet, const std::string& siteName);
    // Returns the enemy sites' models to the pool and hides the sites; all: our side's too.
    void ClearBattle(bool all);
    // Hands every child of node but the site's own parts back to the pool at once, then hides it.
    static void SiteDeCreate(eng::GameObject* node);
    // The site marker under a fighter: a copy of effect_Site (b true) or back to the pool.
    void ShowGrid(FighterData* fd, bool b);
    // Heroes and pet run forward for st seconds, then stand in their sites again.
    eng::Routine AllMove(float st);
    // The camera's wander along the level's path before a wave.
    eng::Routine SceneWander();
    // The way to a later wave: a black fade while the heroes run on.
    eng::Routine NextWaveFade();

private:
    // The kinds that replay a player-versus-player record.
    static bool OnlinePVP(BattleType type) {
        switch (type) {
        case BattleType::Arena:
        case BattleType::FightShip:
        case BattleType::FightIsland:
        case BattleType::Holy:
        case BattleType::TopArena:
        case BattleType::GuildArena:
        case BattleType::Record:
        case BattleType::City: return true;
        default: return false;
        }
    }
};

} // namespace Devozaz
