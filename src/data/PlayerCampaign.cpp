// The player record's side of the campaign: finding a stage, raising a won stage, opening the
// next stage behind the story gates, the current main quest and the expedition reset.
#include "src/data/PlayerData.h"

#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/TableRead.h"

namespace Devozaz {
namespace {

std::shared_ptr<PassData> FindPass(const std::vector<std::shared_ptr<ChapterData>>& chapters, int32_t passID) {
    for (const auto& chapter : chapters)
        if (chapter)
            for (const auto& pass : chapter->passList)
                if (pass && pass->id == passID)
                    return pass;
    return nullptr;
}

// The stage's story gate: the main quest that must be behind the player, 0 for none.
int32_t StoryGate(int32_t passID) {
    auto q = XmlManager::GetValue(XmlType::duplicateTemplate, passID, "question", true);
    return q ? TableRead::TryInt(*q).value_or(0) : 0;
}

enum class Walk { Decided, Next };

// One chapter's entries in map order: an open stage not yet cleared ends the walk; the first
// unopened stage decides and ends it.
Walk WalkChapter(ChapterData& chapter, bool heroChapter, const std::shared_ptr<QuestionData>& q) {
    for (const auto& pass : chapter.passList) {
        if (!pass)
            continue;
        if (pass->isOpen && pass->difficulty == -1)
            return Walk::Decided;
        if ((pass->type != 1 && pass->type != 2) || pass->isOpen)
            continue;
        int32_t g = StoryGate(pass->id);
        if (g == 0 || (heroChapter && !q) || (q && g < q->id))
            pass->isOpen = true;
        return Walk::Decided;
    }
    return Walk::Next;
}

} // namespace

std::shared_ptr<PassData> PlayerData::GetPassData(int32_t passID) const {
    if (std::shared_ptr<PassData> p = FindPass(chapterList, passID))
        return p;
    return FindPass(heroChapterList, passID);
}

std::shared_ptr<QuestionData> PlayerData::GetMainQuestion() const {
    for (const auto& [id, q] : questionList)
        if (q && q->type == QuestionType::Main && !q->isSmall && q->state != 2)
            return q;
    return nullptr;
}

void PlayerData::SetPassDifficulty(int32_t id, int32_t diff) {
    std::shared_ptr<PassData> pass = FindPass(chapterList, id);
    if (!pass)
        pass = FindPass(heroChapterList, id);
    if (!pass || pass->difficulty >= diff)
        return;
    pass->difficulty = diff;
    ChangeRes(ResType::Star, 1, false);
    QuestControl::SetQuest(QuestionFinishType::STAR_MAX_NUM);
}

void PlayerData::RefreshChapterList() {
    std::shared_ptr<QuestionData> q = GetMainQuestion();
    for (const auto& chapter : chapterList) {
        if (!chapter || !chapter->isOpen)
            break;
        if (WalkChapter(*chapter, false, q) == Walk::Decided)
            break;
    }
    for (const auto& chapter : heroChapterList) {
        if (chapter && WalkChapter(*chapter, true, q) == Walk::Decided)
            break;
    }
}

void PlayerData::ResetFarFight() {
    for (const auto& far : farFightList) {
        if (!far)
            continue;
        far->state = 0;
        far->defaultID = 0;
        far->fighterData.reset();
    }
    ResetHeroListHP();
}

} // namespace Devozaz
