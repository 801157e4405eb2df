#pragma once
// RootMeetMain: the guild main window; a stand-in until the guild is built.
namespace Devozaz {

class RootMeetMain {
public:
    static void ButtonOpen();
    static bool IsShow();
    // Loads the guild's data (its pet and its arena).
    static void RequestData();
    // Whether the guild button shows a red dot.
    static bool MeetMainRedPoint();

    // ---- kept by the stand-in: shown from its opening on
    static inline bool shown = false;
};

} // namespace Devozaz
