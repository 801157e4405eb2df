#pragma once
// The shared state and constants of the client: the game state, the version strings, the platform
// type, the two player display settings, scene names, layers and their masks, tags, separators and
// the non-player character id ranges.
#include <cstdint>
#include <string>
#include <string_view>

#include "src/app/GameState.h"

// The application's own version, used when the platform cannot name it.
#ifndef DEVOZAZ_VERSION_PACKAGE
#define DEVOZAZ_VERSION_PACKAGE "1.9.0"
#endif
// Application ids of the game-analytics service: one for the English login-server set, one for
// every other set.
#ifndef DEVOZAZ_ANALYTICS_APPID
#define DEVOZAZ_ANALYTICS_APPID "5D0C8F3A1B2E4D6F8A9B0C1D2E3F4A5B"
#endif
#ifndef DEVOZAZ_ANALYTICS_APPID_EN
#define DEVOZAZ_ANALYTICS_APPID_EN "A1B2C3D4E5F60718293A4B5C6D7E8F90"
#endif

namespace Devozaz {

class GameData {
public:
    GameData() = delete;

    static inline std::string VERSION_PACKAGE = DEVOZAZ_VERSION_PACKAGE;
    static inline std::string version = DEVOZAZ_VERSION_PACKAGE;
    static inline int32_t cacheVersion = 0;
    static inline uint8_t platformType = 0;
    // No member until the start scene's entry sets Logo.
    static inline GameState gameState = static_cast<GameState>(0);
    static inline GameState gameNextState = static_cast<GameState>(0);
    static inline GameState gameLastState = static_cast<GameState>(0);
    static inline bool saveQuility = false;
    static inline bool showPlayer = true;
    static inline bool isCheck = false;

    static constexpr int32_t LAYERMASK_TERRAIN = (1 << 8) | (1 << 15) | (1 << 16) | (1 << 17) | (1 << 18);
    static constexpr int32_t LAYERMASK_PLAYER = 1 << 9;
    static constexpr int32_t LAYERMASK_FOCUS = 1 << 11;
    static constexpr int32_t LAYERMASK_LIVE = (1 << 2) | (1 << 8);
    static constexpr int32_t LAYERMASK_UI = 1 << 5;
    static constexpr int32_t LAYERMASK_FIGHTER = 1 << 10;
    static constexpr int32_t LAYERMASK_DEFAULT = 1 << 0;
    static constexpr int32_t LAYERMASK_BLOCK = 1 << 12;
    static constexpr int32_t LAYERMASK_LOBBYNAV = 1 << 13;

    static constexpr std::string_view MAP_MAINCITY = "Map_MainCity";
    static constexpr std::string_view MAP_UNION = "Map_Union";
    static constexpr std::string_view MAP_CREATE = "Map_Create";
    static constexpr std::string_view MAP_UNIONISLAND = "Map_Union";
    static constexpr std::string_view checkVersion = "12";
    static constexpr float SHADOW = 2.5f;
    static constexpr float ROTATE_SPEED = 15.0f;
    static constexpr int32_t BATTLE_ROW = 3;
    static constexpr int32_t BATTLE_LINE = 2;
    static constexpr float RADIONUM = 0.0001f;
    static constexpr char SPLIT_ONE = ',';
    static constexpr char SPLIT_LINE = '|';
    static constexpr char SPLIT_ROW = '@';
    static constexpr std::string_view BLOOD = "life";
    static constexpr std::string_view BODY = "body";
    static constexpr std::string_view HomeScaleTag = "HomeScale";
    static constexpr std::string_view TAG_HIDE = "Hide";
    static constexpr std::string_view TAG_FIGHTER = "Fighter";
    static constexpr std::string_view TAG_CUT = "Cut";
    static constexpr std::string_view TAG_GATE = "Gate";
    static constexpr std::string_view TAG_NPC = "Npc";
    static constexpr std::string_view TAG_PLAYER = "Player";
    static constexpr char SKILL_SMALL = '2';
    static constexpr char SKILL_PASSIVE = '3';
    static constexpr char SKILL_BIG = '5';
    static constexpr int32_t NPC_BOSS = 3000;
    static constexpr int32_t NPC_GATE = 2000;
    static constexpr int32_t NPC_DIAOXIANG = 2010;
    static constexpr std::string_view AUDIO_SKILL = "Audio_Skill_";
    static constexpr std::string_view APPPATH = "";
    static constexpr std::string_view ANALYTICS_CHANNEL = "0";
    static constexpr int32_t LAYER_UI = 5;
    static constexpr int32_t LAYER_FOCUS = 11;
    static constexpr int32_t LAYER_FIGHTER = 10;

    // The analytics application id for the configured login-server set.
    static std::string_view ANALYTICS_APPID();

    // Takes the package version from the platform and sets the platform type (1 on this build).
    // A platform that cannot name a usable version leaves the build's own. Defined in
    // src/app/top/GameDataInit.cpp: it asks the account SDK's bridge.
    static void Init();
};

} // namespace Devozaz
