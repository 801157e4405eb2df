/*
 * Writes SDK lines to the engine's log while one shared switch is on, and masks secret values by
 * walking a parsed JSON text.
 */
#include "src/sdk/SDKLog.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/util/Text.h"
#include "src/sdk/SdkJson.h"

namespace Devozaz {

void SDKLog::Log(std::string_view text) {
    if (isLog) eng::Log::Info(text);
}

void SDKLog::LogError(std::string_view text) {
    if (isLog) eng::Log::Error(text);
}

std::string MaskSecret(std::string_view value) { return std::string(eng::Utf8Length(value), '*'); }

namespace {

// Edits the tree in place and returns whether a value was replaced. A listed member is masked
// whole, so nothing inside it is visited.
bool MaskIn(SdkJson::Value& v, std::span<const std::string_view> members) {
    bool changed = false;
    if (v.is_object()) {
        for (auto& [key, item] : v.items()) {
            if (std::find(members.begin(), members.end(), key) != members.end()) {
                item = MaskSecret(SdkJson::AsText(item));
                changed = true;
            } else {
                // The recursive call stands before the || on purpose: after a first hit,
                // short-circuiting would skip the remaining siblings and leave their secrets
                // readable.
                changed = MaskIn(item, members) || changed;
            }
        }
    } else if (v.is_array()) {
        for (auto& item : v) changed = MaskIn(item, members) || changed;
    }
    return changed;
}

} // namespace

std::string MaskJsonMembers(const std::string& text, std::span<const std::string_view> members) {
    std::optional<SdkJson::Value> v = SdkJson::TryParse(text);
    // With nothing masked the input is returned as it came, not re-serialised.
    if (!v || !MaskIn(*v, members)) return text;
    return SdkJson::Dump(*v);
}

} // namespace Devozaz
