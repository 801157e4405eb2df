#include "src/config/Language.h"

#include "src/config/Config.h"
#include "src/config/XmlType.h"

namespace Devozaz {

LanguageEnum Language::Current() { return static_cast<LanguageEnum>(Config::Instance().language()); }

std::string_view Language::TableName(LanguageEnum language) {
    // One table of names for the archive reader and the start-up load alike.
    return LanguageTableName(static_cast<int32_t>(language));
}

} // namespace Devozaz
