#include "src/guild/MeetTask.h"

#include <memory>

#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/guild/RootMeetMain.h"
#include "src/net/NetData.h"

namespace Devozaz {

bool MeetTask::passGet() {
    const PlayerData* p = NetData::playerData.get();
    if (!p || RootMeetMain::task.questId == 0) return false;
    const std::shared_ptr<QuestionData>* q = p->questionList.Find(RootMeetMain::task.questId);
    return q && *q && (*q)->state == 1;
}

} // namespace Devozaz
