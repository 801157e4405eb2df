/*
 * Parses a JSON table of sprite faces into one process-wide state and answers lookups from it.
 * Load empties the state first and fills it entry by entry; the first bad entry goes through Fail,
 * which empties it again, so a refused table leaves no partial rows. Clear and Load both discard
 * the faces, so a pointer from Find must not be kept across them. The text lookup survives both.
 */
#include "engine/ui/SpriteFaces.h"

#include <charconv>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/util/Json.h"

namespace eng::SpriteFaces {
namespace {

struct State {
    std::map<std::string, SpriteFace, std::less<>> faces;
    std::set<std::string, std::less<>> noted;
    std::function<std::string(int32_t)> lookup;
};

// Built on first use, so a call made during static initialisation finds it ready.
State& S() {
    static State s;
    return s;
}

std::optional<SpriteKind> KindOf(std::string_view k) {
    static const std::map<std::string_view, SpriteKind> kinds{{"panel", SpriteKind::Panel}, {"button", SpriteKind::Button},
                                                              {"icon", SpriteKind::Icon},   {"mask", SpriteKind::Mask},
                                                              {"decoration", SpriteKind::Mask}, {"bar", SpriteKind::Bar},
                                                              {"frame", SpriteKind::Frame}};
    auto it = kinds.find(k);
    return it == kinds.end() ? std::nullopt : std::optional(it->second);
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    S().faces.clear();
    return false;
}

} // namespace

bool Load(std::string_view text, std::string* error) {
    S().faces.clear();
    // Forgetting the noted names lets a new table report its own gaps.
    S().noted.clear();
    // With exceptions off, malformed text gives a discarded value instead of throwing.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* sprites = json::Member(doc, "sprites");
    if (!sprites || !sprites->is_object()) return Fail(error, "the table has no \"sprites\" object");
    for (const auto& [name, entry] : sprites->items()) {
        SpriteFace face;
        // An entry that is no object gets an empty kind, which KindOf refuses below.
        const std::string kind = entry.is_object() ? json::Or(entry, "kind", json::String{}, "") : "";
        const std::optional<SpriteKind> k = KindOf(kind);
        if (!k) return Fail(error, name + ": unknown kind \"" + kind + "\"");
        face.kind = *k;
        if (const nlohmann::json* c = json::Member(entry, "caption")) {
            if (c->is_number_integer()) face.captionId = c->get<int32_t>();
            else if (c->is_string()) face.caption = c->get<std::string>();
        }
        const std::string glyph = json::Or(entry, "glyph", json::String{}, "");
        if (!glyph.empty()) {
            // The whole string must be hex digits without a 0x prefix: "f0e0" gives 0xF0E0, while
            // "f0g0" stops at the g and is refused.
            const auto [end, ec] = std::from_chars(glyph.data(), glyph.data() + glyph.size(), face.glyph, 16);
            if (ec != std::errc{} || end != glyph.data() + glyph.size() || face.glyph > 0x10FFFF)
                return Fail(error, name + ": glyph \"" + glyph + "\" is no code point");
        }
        S().faces.emplace(name, std::move(face));
    }
    return true;
}

void Clear() { S().faces.clear(); }

const SpriteFace* Find(std::string_view name) {
    auto it = S().faces.find(name);
    return it == S().faces.end() ? nullptr : &it->second;
}

size_t size() { return S().faces.size(); }

void SetTextLookup(std::function<std::string(int32_t)> lookup) { S().lookup = std::move(lookup); }

std::string CaptionOf(const SpriteFace& face) {
    // A text id wins over the word, even when the lookup is unset and the caption comes out empty.
    if (face.captionId) return S().lookup ? S().lookup(*face.captionId) : std::string();
    return face.caption;
}

void NoteMissing(std::string_view name) {
    // Without a table every sprite would be listed: there is nothing to keep complete then.
    if (name.empty() || S().faces.empty() || !S().noted.emplace(name).second) return;
    Log::Info("sprite without a face: " + std::string(name));
}

} // namespace eng::SpriteFaces
