/*
 * Builds a log line by putting a record's values into the numbered placeholders of a language
 * text.
 */
#include "src/data/CityRecords.h"

#include "src/app/DevozazTools.h"

namespace Devozaz {

std::string CityWarBattleRecord::Text() const {
    std::string text = DevozazTools::GetLanguage(-tLanguageId);
    for (int32_t i = 0; i < tArgsNum && static_cast<size_t>(i) < tValueVec.size(); ++i) {
        const std::string mark = "(" + std::to_string(i) + ")";
        const std::string& value = tValueVec[static_cast<size_t>(i)];
        // The search resumes behind the inserted value, so a value that itself contains "(0)" is
        // not replaced endlessly.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

} // namespace Devozaz
