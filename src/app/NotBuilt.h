#pragma once
// Stand-ins of subsystems that are not built yet do the least their callers need and say so:
//
//   void QuestControl::SetQuest(QuestionFinishType type, const eng::Objs& args) {
//       NotBuilt("QuestControl.SetQuest");
//   }
//
// The first call of an operation logs "not built: QuestControl.SetQuest" at warning level; later
// calls are silent. Building the subsystem replaces the stand-in class in place.
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

// How the log line of a stand-in begins.
inline constexpr std::string_view NotBuiltPrefix = "not built: ";

void NotBuilt(std::string_view operation);

// The operations met so far in this run, in the order they were first met.
const std::vector<std::string>& NotBuiltMet();

// Forgets what was met (a new client in the same process logs its stand-ins again).
void ResetNotBuilt();

} // namespace Devozaz
