#pragma once
// RootMeetMain: the guild main window; a stand-in until the guild is built. It keeps the role's
// guild task state from the task info reply.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Handler.h"

namespace Devozaz {

// The role's guild task: redraws and tasks done today, and the taken task or the cards offered.
struct MeetTaskState {
    uint8_t flushCount = 0;
    uint8_t finishCount = 0;
    int32_t questId = 0; // the taken task, 0 for none
    uint8_t curNum = 0;
    uint8_t state = 0;
    int64_t createTime = 0;
    std::array<int32_t, 3> offered{}; // the cards offered while no task is taken
};

class RootMeetMain {
public:
    static constexpr int16_t SM_SEND_14030_PROTOCOL = 14030;
    static constexpr int16_t SM_REC_24030_PROTOCOL = 24030;

    static void ButtonOpen();
    static bool IsShow();
    // Closes the hall and shows the main screen.
    static void onBackHandle();
    // Redraws the hall from the guild record.
    static void UpdateView();
    // Loads the guild's data without opening the window: the task state (14030, reply 24030),
    // the guild pet and the guild arena.
    static void RequestData();
    // The task state: redraws and tasks done today, and the taken task or the three offered.
    static void Net24030_CallBack(const eng::Objs& objs);
    // Whether the main screen's guild button shows a red dot: applications or a guild task to
    // hand in, no prayer today, the guild shop not seen today, a building the post may raise
    // and the funds cover, the guild pet, or the guild arena.
    static bool MeetMainRedPoint();
    // Recomputes the hall's red points that outlive the hall (the guild pet's), then the main
    // screen's guild dot.
    static void RefreshRed();
    // The settings key of the day of the month the player last opened the guild shop.
    static std::string ShopSeenKey(int32_t playerId);

    // The guild pet wants the player: food to give while it is fed, a fight left while it may be
    // fought, or a pet task reward to claim; as RefreshRed last decided.
    static inline bool petRed = false;

    // The guild task state as the last 24030 gave it.
    static inline MeetTaskState task;

    // ---- kept by the stand-in: shown from its opening on
    static inline bool shown = false;
};

} // namespace Devozaz
