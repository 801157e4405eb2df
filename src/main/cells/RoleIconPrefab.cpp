/*
 * Turns a flat list of key and value texts into calls of the Show methods, through a table from
 * key to member function. Text keys end in ShowText and picture keys in ShowSprite, while the star
 * row has its own path because it must parse a number. Refresh hides all children first and Part
 * turns each one back on as it is filled, so a child that the list does not name stays hidden.
 */
#include "src/main/cells/RoleIconPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/TableRead.h"
#include "src/main/cells/CellParts.h"

namespace Devozaz {
namespace {

// The direct child named key, shown; null (logged) when the template has none.
eng::GameObject* Part(eng::GameObject& widget, const char* key) {
    eng::GameObject* child = widget.FindChild(key);
    if (!child) {
        eng::Log::Warning("RoleIconPrefab " + widget.name() + ": no child \"" + key + "\"");
        return nullptr;
    }
    child->SetActive(true);
    return child;
}

} // namespace

void RoleIconPrefab::Refresh(const std::vector<std::optional<std::string>>& showInfo) {
    eng::GameObject& self = *gameObject();
    for (int i = 0; i < self.ChildCount(); ++i) self.GetChild(i)->SetActive(false);
    using Show = void (RoleIconPrefab::*)(const std::string&);
    static const std::pair<std::string_view, Show> shows[] = {
        {"lv", &RoleIconPrefab::ShowLv},       {"name", &RoleIconPrefab::ShowName},
        {"oc", &RoleIconPrefab::ShowOC},       {"star", &RoleIconPrefab::ShowStar},
        {"power", &RoleIconPrefab::ShowPower}, {"icon", &RoleIconPrefab::ShowIcon},
        {"quality", &RoleIconPrefab::ShowQuality}, {"label", &RoleIconPrefab::ShowLabel},
    };
    // Example: "lv", "12", null, "x", "star" fills lv with 12, skips the pair at 2 and 3, and logs
    // star, whose value would stand at position 5.
    for (size_t i = 0; i < showInfo.size(); i += 2) {
        if (!showInfo[i]) continue;
        const std::string& key = *showInfo[i];
        if (i + 1 >= showInfo.size() || !showInfo[i + 1]) {
            eng::Log::Warning("RoleIconPrefab: no value for \"" + key + "\"");
            continue;
        }
        // A key without a row in the table is dropped without a log. A key given twice runs twice,
        // in list order.
        for (const auto& [name, show] : shows)
            if (name == key) (this->*show)(*showInfo[i + 1]);
    }
}

void RoleIconPrefab::ShowText(const char* key, const std::string& value) {
    // The child is shown even when it carries no Label; only the text is left out then.
    if (eng::GameObject* child = Part(*gameObject(), key))
        if (auto* l = child->GetComponent<eng::ui::Label>()) l->SetText(value);
}

void RoleIconPrefab::ShowSprite(const char* key, const std::string& value) {
    if (eng::GameObject* child = Part(*gameObject(), key))
        if (auto* s = child->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(value);
}

void RoleIconPrefab::ShowLv(const std::string& value) { ShowText("lv", value); }
void RoleIconPrefab::ShowName(const std::string& value) { ShowText("name", value); }
void RoleIconPrefab::ShowPower(const std::string& value) { ShowText("power", value); }
void RoleIconPrefab::ShowLabel(const std::string& value) { ShowText("label", value); }
void RoleIconPrefab::ShowOC(const std::string& value) { ShowSprite("oc", value); }
void RoleIconPrefab::ShowIcon(const std::string& value) { ShowSprite("icon", value); }
void RoleIconPrefab::ShowQuality(const std::string& value) { ShowSprite("quality", value); }

void RoleIconPrefab::ShowStar(const std::string& value) {
    // Parsed before Part shows the child, so after Refresh has hidden everything a text that is no
    // number leaves the row hidden.
    const std::optional<int32_t> n = TableRead::TryInt(value);
    if (!n) {
        eng::Log::Warning("RoleIconPrefab: star \"" + value + "\" is no number");
        return;
    }
    eng::GameObject* row = Part(*gameObject(), "star");
    if (!row) return;
    const cells::StarTier tier = cells::StarTierOf(*n);
    for (int k = 0; k < row->ChildCount(); ++k) {
        eng::GameObject* slot = row->GetChild(k);
        if (auto* s = slot->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(tier.sprite);
        slot->SetActive(k < tier.shown);
    }
    if (auto* g = row->GetComponent<eng::ui::Grid>()) {
        // Two shown stars give 34 - 6 = 28, six give 34 - 18 = 16. The width must be set before
        // Reposition, which places the slots by it.
        g->cellWidth = static_cast<float>(row->ChildCount() == 0 ? 34 : 34 - 3 * tier.shown);
        g->Reposition();
    }
}

} // namespace Devozaz
