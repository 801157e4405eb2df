#include "src/sdk/QvMutiLanguage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "src/config/GetStreamingAssets.h"
#include "src/sdk/QvStringReader.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz {

void QvMutiLanguage::LoadLanguage() {
    std::optional<std::vector<uint8_t>> bytes = GetStreamingAssets::GetAsset(AssetName);
    std::optional<std::string> text;
    if (bytes) text = std::string(bytes->begin(), bytes->end());
    LoadLanguageText(text, SdkBridge::Instance()->GetLanguage());
}

void QvMutiLanguage::LoadLanguageText(const std::optional<std::string>& text, int32_t lang) {
    if (text) {
        QvStringReader reader(*text);
        std::optional<std::string> header = reader.ReadLine();
        int32_t cells = 0;
        if (header) {
            QvStringReader h(*header);
            while (h.ReadTab()) ++cells;
        }
        const int32_t columns = cells - 1;
        if (lang > columns || lang < 1) lang = 1;
        while (std::optional<std::string> line = reader.ReadLine()) {
            if (line->empty()) continue;
            QvStringReader cellsOfLine(*line);
            std::optional<std::string> key = cellsOfLine.ReadTab();
            if (!key || key->empty()) continue;
            std::optional<std::string> cell = cellsOfLine.ReadTab();
            for (int32_t i = 2; i <= lang; ++i) cell = cellsOfLine.ReadTab();
            language[*key] = cell;
        }
    }
    isLoad = true;
}

std::string QvMutiLanguage::GetLang(const std::string& key) {
    auto it = language.find(key);
    if (it == language.end()) return key;
    return it->second.value_or("");
}

void QvMutiLanguage::Reset() {
    language.clear();
    isLoad = false;
}

void QvMutiLanguage::OnEnable() {
    if (isInit) return;
    if (isLoad) isInit = true;
    if (auto* label = GetComponent<eng::ui::Label>()) label->SetText(GetLang(languageKey));
}

} // namespace Devozaz
