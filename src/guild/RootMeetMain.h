#pragma once
// RootMeetMain: the guild main window; a stand-in until the guild is built. It keeps the role's
// guild task state from the task info reply.
#include <array>
#include <cstdint>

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
    // Loads the guild's data without opening the window: the task state (14030, reply 24030),
    // the guild pet and the guild arena.
    static void RequestData();
    // The task state: redraws and tasks done today, and the taken task or the three offered.
    static void Net24030_CallBack(const eng::Objs& objs);
    // Whether the guild button shows a red dot: so far only for applications waiting.
    static bool MeetMainRedPoint();
    // Recomputes the hall's red points (the hall is a stand-in: none to recompute yet).
    static void RefreshRed();

    // The guild task state as the last 24030 gave it.
    static inline MeetTaskState task;

    // ---- kept by the stand-in: shown from its opening on
    static inline bool shown = false;
};

} // namespace Devozaz
