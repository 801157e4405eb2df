#include "src/campaign/QuestControl.h"

#include <string>

#include "engine/platform/Analytics.h"
#include "src/app/Debuger.h"
#include "src/app/NotBuilt.h"
#include "src/data/FeatureRecords.h"

namespace Devozaz {

void QuestControl::SetQuest(QuestionFinishType qft, const eng::Objs& objs) {
    NotBuilt("QuestControl.SetQuest");
    std::string values;
    for (const std::any& v : objs) {
        const int32_t* n = std::any_cast<int32_t>(&v);
        values += (values.empty() ? "" : ", ") + (n ? std::to_string(*n) : std::string("?"));
    }
    Debuger::Log("quest event " + std::to_string(static_cast<int32_t>(qft)) + " [" + values + "]");
}

void QuestControl::DCTaskBegin(const std::shared_ptr<QuestionData>& data) {
    NotBuilt("QuestControl.DCTaskBegin");
    // Every quest counts as a task of kind 3 until the quest types are told apart.
    if (data) eng::Analytics::TaskBegin(std::to_string(data->id), 3);
}

void QuestControl::FlushQuest(const std::shared_ptr<QuestionData>&) { NotBuilt("QuestControl.FlushQuest"); }

} // namespace Devozaz
