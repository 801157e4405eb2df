#pragma once
// The client's language: fixed per build by the build configuration's "languageEnum", never by
// the device. The language names the table of texts that the store keeps as kind `language`.
#include <cstdint>
#include <string_view>

namespace Devozaz {

enum class LanguageEnum : int32_t {
    SystemDefault = 0,
    ChineseSimplified = 1,
    English = 2,
    ChineseTraditional = 3,
    Japanese = 4,
    Korean = 5,
    Max = 6,
};

class Language {
public:
    Language() = delete;

    // The configured language (Config.language). A number outside the members is kept as it is:
    // it still selects the plain "language" table.
    static LanguageEnum Current();
    // The entry name of a language's table in the packed archive (and its packaged file name
    // without ".xml"); values without a table of their own name "language".
    static std::string_view TableName(LanguageEnum language);
    // The table name of the configured language.
    static std::string_view CurrentTableName() { return TableName(Current()); }
};

} // namespace Devozaz
