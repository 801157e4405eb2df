#pragma once
// MeetTask: the guild task panel; a stand-in until the guild is built. The hall's red points ask
// whether the taken task waits to be handed in.
namespace Devozaz {

class MeetTask {
public:
    // The taken guild task is finished and not yet committed: the player's quest list holds its
    // quest in state 1.
    static bool passGet();
};

} // namespace Devozaz
