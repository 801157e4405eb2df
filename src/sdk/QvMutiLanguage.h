#pragma once
// QvMutiLanguage: the SDK's own texts, separate from the game's language tables. One TAB-separated
// text packaged with the application ("QvLanguage": a header line, then key and one cell per SDK
// language) is loaded once, for the SDK language, when the facade starts the SDK. As a component on
// a label it sets the label's text from its key.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Devozaz {

class QvMutiLanguage : public eng::Component {
public:
    static constexpr std::string_view AssetName = "QvLanguage.txt";

    static inline std::map<std::string, std::optional<std::string>> language;
    static inline bool isLoad = false;

    // Loads the column of the SDK language (SdkBridge GetLanguage); a missing text leaves the table
    // empty, so every key shows as itself.
    static void LoadLanguage();
    // Loads from a text instead of the packaged one (tests, tools).
    static void LoadLanguageText(const std::optional<std::string>& text, int32_t lang);
    // The text of key; the key itself when the table has no such key; empty for a key whose line
    // lacks the language's cell.
    static std::string GetLang(const std::string& key);
    // Back to nothing loaded (tests).
    static void Reset();

    std::string languageKey;
    bool isInit = false;

protected:
    void OnEnable() override;
};

} // namespace Devozaz
