#include "src/app/Services.h"

#include "engine/core/Log.h"

namespace Devozaz {

AppServices& Services() {
    static AppServices services;
    return services;
}

namespace Call {

std::string GetLanguage(int32_t id, const std::vector<std::string>& args) {
    if (Services().getLanguage) return Services().getLanguage(id, args);
    return std::to_string(id);
}

void ShowHead(int32_t languageId, bool same) {
    if (Services().showHead) {
        Services().showHead(languageId, same);
        return;
    }
    eng::Log::Info("tip " + std::to_string(languageId));
}

} // namespace Call
} // namespace Devozaz
